// The help file chosen for the edition, its pages' folder found beside it, and a context's
// page shown in the help window.
#include "app/commands/help_commands.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

constexpr const char* commonHelpFile = "torvaline.hlp";

// The editions that share a help file of the data folder instead of their own.
struct SharedHelpFile {
    CodeList editions;
    std::string_view file;
};
constexpr SharedHelpFile sharedHelpFiles[] = {
    {"f8 h2 g3 h5", "torvaline1.hlp"},
    {"f9", "torvaline2.hlp"},
    {"f2", "gorvane.hlp"},
};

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
    for (const SharedHelpFile& shared : sharedHelpFiles)
        if (CodeIsOneOf(edition, shared.editions)) return data + std::string(shared.file);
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
