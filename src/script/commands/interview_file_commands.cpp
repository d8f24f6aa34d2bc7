/*
 * Script statements that name, save, reset and load interview files, and read single details from
 * a file without opening it. They share the session's CurrentFileName, SourcePath and
 * PendingAction. A name starting with "Unnamed." marks a questionnaire whose file name is still to
 * be chosen: NewDocument and ResetFilename can set it, and CmdSaveFile then picks a name and
 * reserves it on disk before saving. LoadNextFile steps through the script's file list, one file a
 * call, with the position kept in the list.
 */
#include "script/commands/interview_file_commands.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/computed/resolver_neighbours.h"
#include "store/files/interview_file.h"
#include "store/files/interview_folder.h"

namespace torvaline {

namespace {

// A path that does not resolve, a file that cannot be read and bytes without details all give the
// same empty result.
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
    // An empty pattern lists every regular file. Matching ignores case, so "*.D2" also finds
    // "will.d2". A folder that cannot be opened gives an empty list through the error code instead
    // of an exception.
    const std::string pattern = list.Pattern.empty() ? "*" : list.Pattern;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
        if (entry.is_regular_file(error) &&
            ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0)
            names.push_back(entry.path().filename().string());
    // The directory is read in no fixed order. LoadNextFile makes this list anew on each call and
    // indexes it by position, so it needs the same order every time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Callers must test `readable` and not the text, which is empty when no details could be read.
std::string ReadInterviewFileDetail(Engine& engine, const std::string& path, const std::string& name, bool& readable) {
    const std::optional<std::string> details = DetailsOf(engine, path);
    readable = details.has_value();
    if (!details) return {};
    FileDetailLists lists;
    lists.FileDetails = *details;
    return lists.GetFileDetail(name);
}

// Sets only the session's name; no file is created. "will" with product "d2" and person 1 gives
// "will.d21", and an empty name gives "Unnamed.d21".
void NewDocument(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string name = CleanFileNamePart(Trim(argument));
    engine.session().CurrentFileName = (name.empty() ? std::string("Unnamed") : name) + "." +
                                       engine.session().ProductCode +
                                       std::to_string(engine.sessions().CurrentPerson);
}

namespace {

// ReserveName writes this line and StillReserved looks for it, so both must keep using the same
// text.
constexpr std::string_view ReservationText = "New file in use";

// The will number's last eight characters as a file name with the name's extension.
std::string WillNumberName(Engine& engine, const std::string& numberName, const std::string& fileName) {
    std::string number = engine.store().Look(numberName, "ANY");
    // The prefix goes before the last eight characters are taken; otherwise a short number such as
    // ">*12345" would keep it in the file name.
    if (Left(number, 2) == ">*" || Left(number, 2) == ">a") number = Mid(number, 3);
    // InStr counts from 1 and gives 0 for no dot. "Unnamed.d21" has its dot at 8, so the number
    // "0012345678" becomes "12345678.d21".
    const int dot = InStr(fileName, ".");
    return LCase(CleanFileNamePart(Right(number, 8)) + (dot > 0 ? Mid(fileName, dot) : std::string()));
}

// Reserves the name by creating its file with one line; false when a file of that name is
// there already.
bool ReserveName(const std::filesystem::path& file) {
    // O_EXCL makes the test for an existing file and its creation one step. Other open errors,
    // such as a missing folder, give false too.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    const std::string line = std::string(ReservationText) + "\r\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

// A missing file gives an empty first line and so counts as not reserved.
bool StillReserved(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    return RTrim(first) == ReservationText;
}

}  // namespace

bool CmdSaveFile(Engine& engine) {
    Session& session = engine.session();
    const bool numbered = IsListedCode("d2 b1", session.CompanyCode) && session.BrowserMode == 0 &&
                          session.AccessLevel != "3";
    // This comes before the test for "unnamed.", so a numbered product other than d8 normally has
    // its final name already and skips the reservation.
    if (numbered && session.ProductCode != "d8")
        session.CurrentFileName = WillNumberName(engine, "WILLNO", session.CurrentFileName);
    std::filesystem::path reserved;
    if (LCase(Left(session.CurrentFileName, 8)) == "unnamed.") {
        const int dot = InStr(session.CurrentFileName, ".");
        const std::string extension = LCase(Mid(session.CurrentFileName, dot));
        std::string folder = GetInterviewFolder(engine);
        if (!folder.empty() && Right(folder, 1) != "\\") folder += "\\";
        // Company b1 is named by number even when `numbered` is false, for example with a
        // BrowserMode other than 0; product d8 needs `numbered`.
        const bool byNumber = (session.CompanyCode == "b1" && session.ProductCode != "d8") || numbered;
        // Each further try asks for a fresh client reference. If all tries fail, the name stays as
        // it was and the save still goes ahead.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::string name;
            if (byNumber) {
                name = WillNumberName(engine, session.ProductCode == "d8" ? "WILLRF" : "WILLNO", session.CurrentFileName);
            } else {
                const std::string reference = GenerateClientReference(engine);
                const std::string stem = CleanFileNamePart(GetDefaultFileName(engine) + reference);
                name = session.CompanyCode == "a3" ? stem + extension : LCase(stem + extension);
            }
            const std::filesystem::path file = engine.paths().toHostForWriting(folder + name);
            // The reservation is made by an exclusive create, so a second instance never takes
            // the same name.
            if (ReserveName(file)) {
                session.CurrentFileName = name;
                reserved = file;
                break;
            }
            // The will number is the same on every try, so a refused name is taken as it is;
            // company e1 also keeps its first name. `reserved` stays empty, so the check after the
            // save leaves that file alone.
            if (byNumber || session.CompanyCode == "e1") {
                session.CurrentFileName = name;
                break;
            }
        }
    }
    session.PendingAction = "Save";
    SaveQuestionnaire(engine);
    // A save that did not write the file leaves no reservation behind.
    std::error_code error;
    // Only a file created by this call is looked at. Its first line is still the reservation if
    // the save put nothing in its place.
    if (!reserved.empty() && StillReserved(reserved)) {
        std::filesystem::remove(reserved, error);
        return false;
    }
    return true;
}

void SaveFile(ScriptContext& context, const std::string&) {
    if (!CmdSaveFile(context.engine)) context.Fail();
}

// The source path is kept when the product ini has none. Test mode "t" reads "Test Source Path"
// instead of "Source Path".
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
    // The position moves before it is used, so it must stand at -1 for the first file to be taken.
    // Running past the end fails the statement, with the document already cleared.
    ++list.Position;
    if (list.Position >= static_cast<int>(files.size())) {
        context.Fail();
        return;
    }
    const std::string name = files[static_cast<std::size_t>(list.Position)];
    context.Succeed();
    // LIVEDATA fetches only the file's details; the session's file name and source path stay as
    // they are.
    if (Trim(argument) == "LIVEDATA") {
        const std::optional<std::string> details = DetailsOf(engine, folder + name);
        if (!details) {
            context.Fail();
            return;
        }
        engine.fileDetails().NextFileDetails = *details;
        return;
    }
    // The list's folder is the source path only while the file loads and FILEGT runs; the user's
    // own folder is put back afterwards.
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
    // "Client 2" stands in only for an unreadable file; a readable one gives its detail as found.
    engine.store().computedNames().neighbours().commands.DirPsn2Text = readable ? name : "Client 2";
}

}  // namespace torvaline
