#include "app/commands/help_commands.h"

#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

constexpr const char* commonHelpFile = "torvaline.hlp";

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The folder of the help's pages: the file's name without its extension, beside it.
std::filesystem::path pagesFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file;
    folder.replace_extension();
    return FindEntryNoCase(folder.parent_path(), folder.filename().string());
}

}  // namespace

std::string ChooseHelpFile(Engine& engine) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const std::string& data = session.NewDataPath;
    if (edition == "f8" || edition == "h2" || edition == "g3" || edition == "h5") return data + "torvaline1.hlp";
    if (edition == "f9") return data + "torvaline2.hlp";
    if (edition == "f2") return data + "gorvane.hlp";
    const std::filesystem::path folder = engine.paths().toHost(data);
    for (const char* extension : {".chm", ".hlp"}) {
        const std::string name = edition + "torv" + extension;
        std::error_code error;
        // A help file counts when it, or the folder of its pages, is there.
        if (isFile(FindEntryNoCase(folder, name)) || std::filesystem::is_directory(pagesFolder(folder / name), error))
            return data + name;
    }
    return data + commonHelpFile;
}

bool OpenHelpFile(Engine& engine, const std::string& storedPath, int context) {
    const std::filesystem::path file = engine.paths().toHost(storedPath);
    const std::filesystem::path folder = pagesFolder(file);
    const std::string page = context == 0 ? std::string("index.html") : std::to_string(context) + ".html";
    for (const std::string& name : {page, std::string("4000.html")}) {
        const std::filesystem::path found = FindEntryNoCase(folder, name);
        if (isFile(found)) {
            engine.ui().showHelpPage(found.string());
            return true;
        }
    }
    const std::filesystem::path own = FindEntryNoCase(file.parent_path(), file.filename().string());
    if (!isFile(own)) return false;
    // The desktop's viewer gets the file as one argument, never through a shell.
    return engine.processes().start({"xdg-open", {own.string()}, {}, {}}).has_value();
}

void ShowHelp(Engine& engine, const std::string& storedPath, int context) {
    if (OpenHelpFile(engine, storedPath, context)) return;
    engine.messages().ShowMessage("Help File Error", "Could not locate help file " + storedPath, 48);
}

std::string DataFileInNewDataPath(Engine& engine, const std::string& name) {
    const std::string trimmed = Trim(name);
    if (trimmed.empty() || trimmed.find_first_of("\\/:") != std::string::npos || trimmed == "." || trimmed == "..")
        return {};
    const std::filesystem::path folder = engine.paths().toHost(engine.session().NewDataPath);
    const std::filesystem::path found = FindEntryNoCase(folder, trimmed);
    return isFile(found) ? found.string() : std::string{};
}

}  // namespace torvaline
