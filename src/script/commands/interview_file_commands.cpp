#include "script/commands/interview_file_commands.h"

#include <fnmatch.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "script/commands/pdf_files.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/computed/resolver_neighbours.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

std::optional<std::string> DetailsOf(Engine& engine, const std::string& path) {
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    const std::optional<std::string> bytes = file ? ReadWholeFile(*file) : std::nullopt;
    return bytes ? InterviewFileDetails(*bytes) : std::nullopt;
}

// The names of the file list's folder that match its pattern, in name order.
std::vector<std::string> ListedFiles(Engine& engine, const FileListModel& list) {
    std::vector<std::string> names;
    const std::optional<std::filesystem::path> folder = ConfinedHostPath(engine, list.Folder);
    if (!folder) return names;
    const std::string pattern = list.Pattern.empty() ? "*" : list.Pattern;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
        if (entry.is_regular_file(error) &&
            ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string ReadInterviewFileDetail(Engine& engine, const std::string& path, const std::string& name, bool& readable) {
    const std::optional<std::string> details = DetailsOf(engine, path);
    readable = details.has_value();
    if (!details) return {};
    FileDetailLists lists;
    lists.FileDetails = *details;
    return lists.GetFileDetail(name);
}

void NewDocument(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string name = CleanFileNamePart(Trim(argument));
    engine.session().CurrentFileName = (name.empty() ? std::string("Unnamed") : name) + "." +
                                       engine.session().ProductCode +
                                       std::to_string(engine.sessions().CurrentPerson);
}

void ResetFilename(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    Session& session = engine.session();
    const std::string prefix = session.TestMode == "t" ? "Test " : "";
    const std::string folder = engine.company().ReadProductIni("Default Paths", prefix + "Source Path");
    if (!folder.empty()) session.SourcePath = folder;
    session.CurrentFileName = "Unnamed." + session.ProductCode + "1";
}

void LoadNextFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Session& session = engine.session();
    FileListModel& list = context.scripts.FileList;
    engine.document().tables().ClearDocument();
    std::string folder = list.Folder;
    if (!folder.empty() && Right(folder, 1) != "\\") folder += "\\";
    const std::vector<std::string> files = folder.empty() ? std::vector<std::string>{} : ListedFiles(engine, list);
    ++list.Position;
    if (list.Position >= static_cast<int>(files.size())) {
        context.Fail();
        return;
    }
    const std::string name = files[static_cast<std::size_t>(list.Position)];
    context.Succeed();
    if (Trim(argument) == "LIVEDATA") {
        const std::optional<std::string> details = DetailsOf(engine, folder + name);
        if (!details) {
            context.Fail();
            return;
        }
        engine.fileDetails().NextFileDetails = *details;
        return;
    }
    const std::string savedFolder = session.SourcePath;
    session.CurrentFileName = name;
    session.SourcePath = folder;
    session.PendingAction = "read silent";
    std::string path = folder + name;
    LoadInterviewFile(engine, path);
    if (!IsListedCode("d2 b1", session.CompanyCode)) engine.scripts().RunScript("FILEGT", "NO MESSAGE");
    session.SourcePath = savedFolder;
    session.PendingAction.clear();
}

void DirPsn2(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    bool readable = false;
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const std::string name = ReadInterviewFileDetail(engine, path, "1st Name", readable);
    engine.store().computedNames().neighbours().commands.DirPsn2Text = readable ? name : "Client 2";
}

}  // namespace torvaline
