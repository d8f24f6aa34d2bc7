// The interview file commands: file names reserved and made, the listed files walked and
// loaded, and details, edits, info and source answers read from files not opened.
#include "script/commands/files/interview_file_commands.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "database/database_access.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/edits_section.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_list.h"
#include "script/commands/files/file_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_value_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"
#include "store/files/interview_folder.h"
#include "store/files/questionnaire_reconcile.h"

namespace torvaline {

namespace {

// The edition whose files are named by their database record: a missing one is no error, the open one is not read
// again.
constexpr CodeList recordFileEditions = "a3";
// The edition whose record file path is the open file's.
constexpr CodeList openFilePathEditions = "j7";
// The edition whose record file path joins four fields, and which may keep its files on the network.
constexpr CodeList fourFieldPathEditions = "a9";
// The edition whose record file paths take the open product's extension.
constexpr CodeList productPathEditions = "a1";

// Editions whose file path comes from the record, by person.
constexpr CodeList personPathEditions = "c4 b4 c5 b7";
// Editions that refuse an unnamed or missing file.
constexpr CodeList namedFileRequiredEditions = "b1 d2";
// Editions that do not say that a file is new.
constexpr CodeList newFileQuietEditions = "a8 c4 b4";
// Editions that do not rebuild the question list after a load.
constexpr CodeList questionListKeptEditions = "a8 a5 a3";
// Editions that run no FILEGT script after a load.
constexpr CodeList loadScriptFreeEditions = "b2 a7 b1 d2 a2 a4 b6 a1";
// Editions whose desktop files are saved under the will number (but at level 3).
constexpr CodeList willNumberNamedEditions = "d2 b1";
// Editions that run no FILEGT script after opening a file.
constexpr CodeList fileScriptFreeEditions = "d2 b1";

// Editions whose products other than "d8" name new files by number.
constexpr CodeList numberedFileEditions = "b1";
// Editions whose file names keep their case.
constexpr CodeList caseKeptFileNameEditions = "a3";
// Editions that take the numbered name as the current file name.
constexpr CodeList numberedNameEditions = "e1";
// Products named by their will reference (WILLRF), never by the will number.
constexpr CodeList willReferenceProducts = "d8";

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

// The bytes of another interview file; nothing when it is missing, outside the
// configured folders or unreadable.
std::optional<std::string> BytesOf(Engine& engine, const std::string& path) {
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    return file ? ReadWholeFile(*file) : std::nullopt;
}

bool FileExists(Engine& engine, const std::string& path) {
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

constexpr std::string_view UnnamedInterview = "unnamed.wq";
constexpr int ExclamationOk = 48;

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
                                       engine.session().ProductCode + std::to_string(engine.sessions().CurrentPerson);
}

namespace {

constexpr std::string_view ReservationText = "New file in use";

// The will number's last eight characters as a file name with the name's extension.
std::string WillNumberName(Engine& engine, const std::string& numberName, const std::string& fileName) {
    std::string number = engine.store().Look(numberName, "ANY");
    if (Left(number, 2) == ">*" || Left(number, 2) == ">a") number = Mid(number, 3);
    const int dot = InStr(fileName, ".");
    return LCase(CleanFileNamePart(Right(number, 8)) + (dot > 0 ? Mid(fileName, dot) : std::string()));
}

// Reserves the name by creating its file with one line; false when a file of that name is
// there already.
bool ReserveName(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    const std::string line = std::string(ReservationText) + "\r\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

bool StillReserved(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    return RTrim(first) == ReservationText;
}

}  // namespace

bool CmdSaveFile(Engine& engine) {
    Session& session = engine.session();
    const bool numbered = CodeIsOneOf(session.CompanyCode, willNumberNamedEditions) && session.BrowserMode == 0 &&
                          session.AccessLevel != "3";
    if (numbered && !CodeIsOneOf(session.ProductCode, willReferenceProducts))
        session.CurrentFileName = WillNumberName(engine, "WILLNO", session.CurrentFileName);
    std::filesystem::path reserved;
    if (LCase(Left(session.CurrentFileName, 8)) == "unnamed.") {
        const int dot = InStr(session.CurrentFileName, ".");
        const std::string extension = LCase(Mid(session.CurrentFileName, dot));
        std::string folder = GetInterviewFolder(engine);
        if (!folder.empty() && Right(folder, 1) != "\\") folder += "\\";
        const bool byNumber = (CodeIsOneOf(session.CompanyCode, numberedFileEditions) &&
                               !CodeIsOneOf(session.ProductCode, willReferenceProducts)) ||
                              numbered;
        std::string takenReference;
        int takenNumber = 1;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::string name;
            if (byNumber) {
                name = WillNumberName(engine,
                                      CodeIsOneOf(session.ProductCode, willReferenceProducts) ? "WILLRF" : "WILLNO",
                                      session.CurrentFileName);
            } else {
                // A reference made again whose name is taken (a date reference within the same
                // second, or in the same second of another minute) keeps its form with the
                // next number after it.
                const std::string reference = GenerateClientReference(engine);
                std::string stem = CleanFileNamePart(GetDefaultFileName(engine) + reference);
                takenNumber = reference == takenReference ? takenNumber + 1 : 1;
                if (takenNumber > 1) stem += "_" + std::to_string(takenNumber);
                takenReference = reference;
                name = CodeIsOneOf(session.CompanyCode, caseKeptFileNameEditions) ? stem + extension
                                                                                  : LCase(stem + extension);
            }
            const std::filesystem::path file = engine.paths().toHostForWriting(folder + name);
            // The reservation is made by an exclusive create, so a second instance never takes
            // the same name.
            if (ReserveName(file)) {
                session.CurrentFileName = name;
                reserved = file;
                break;
            }
            if (byNumber || CodeIsOneOf(session.CompanyCode, numberedNameEditions)) {
                session.CurrentFileName = name;
                break;
            }
        }
    }
    session.PendingAction = "Save";
    SaveQuestionnaire(engine);
    // A save that did not write the file leaves no reservation behind.
    std::error_code error;
    if (!reserved.empty() && StillReserved(reserved)) {
        std::filesystem::remove(reserved, error);
        return false;
    }
    return true;
}

void SaveFile(ScriptContext& context, const std::string&) {
    if (!CmdSaveFile(context.engine)) context.Fail();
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
        engine.fileDetails().ReplaceNextFileDetails(*details);
        return;
    }
    const std::string savedFolder = session.SourcePath;
    session.CurrentFileName = name;
    session.SourcePath = folder;
    session.PendingAction = "read silent";
    std::string path = folder + name;
    LoadInterviewFile(engine, path);
    if (!CodeIsOneOf(session.CompanyCode, fileScriptFreeEditions)) engine.scripts().RunScript("FILEGT", "NO MESSAGE");
    session.SourcePath = savedFolder;
    session.PendingAction.clear();
}

void DirPsn2(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    bool readable = false;
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const std::string name = ReadInterviewFileDetail(engine, path, "1st Name", readable);
    engine.scripts().CommandValues.DirPsn2Text = readable ? name : "Client 2";
}

namespace {

// Editions whose edits loader takes the values as a whole; the others read the page top
// and the paragraph count from the housekeeping values as well.
constexpr CodeList WholeValuesEditions = "b3 b5 a8 c4 b4 c5 b7 c9 d7 e6 a2 a4 a1 b6 a5";
// Housekeeping slots counted back from the last cell (see store/files/interview_file.h).
constexpr std::size_t ParagraphCountSlot = 3, PageTopSlot = 8;

}  // namespace

void LoadInterviewFileEdits(Engine& engine, const std::string& path) {
    if (InStrNoCase(path, UnnamedInterview) > 0) return;
    const std::optional<std::string> bytes = BytesOf(engine, path);
    if (!bytes) return;
    const std::optional<InterviewFileParts> parts = ReadInterviewFileParts(engine, *bytes);
    if (!parts) return;
    const std::vector<std::string>& values = parts->values;
    if (!CodeIsOneOf(engine.session().CompanyCode, WholeValuesEditions) && values.size() > PageTopSlot) {
        engine.layout().LastPageLine() = CInt(Val(values[values.size() - 1 - PageTopSlot]) / PageTopScale).value_or(0);
        engine.document().tables().ParagraphCount =
            CInt(Val(values[values.size() - 1 - ParagraphCountSlot])).value_or(0);
    }
    ApplyEditsSection(engine, parts->edits, bytes->size());
}

void LoadInfo(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string field = Trim(engine.database().records.value(2));
    const int dot = InStr(field, ".");
    if (dot == 0) return;
    Session& session = engine.session();
    const std::string path = UnderCurrentFolder(engine, Left(field, dot) + CleanFileNamePart(Trim(argument)));
    if (!FileExists(engine, path)) {
        if (!CodeIsOneOf(session.CompanyCode, recordFileEditions))
            engine.messages().ShowMessage(
                "File Error in ", "Unable to locate Will file!\r\n Information may be incomplete.", ExclamationOk);
        return;
    }
    const std::string fileName = session.CurrentFileName;
    const int saveAs = engine.scripts().Settings.SaveAsRequired;
    const std::optional<std::string> bytes = BytesOf(engine, path);
    std::optional<InterviewFileParts> parts = bytes ? ReadInterviewFileParts(engine, *bytes) : std::nullopt;
    session.CurrentFileName = fileName;
    engine.scripts().RequireSaveAs(saveAs);
    // A short file holds no answers; a damaged one is the script's error.
    if (bytes && bytes->size() <= 10'000) return;
    if (!parts) {
        context.ScriptError("LOAD INFO could not read the interview file " + path);
        return;
    }
    InfoStoreData& info = context.scripts.InfoStore;
    info.Names = std::move(parts->names);
    info.Values = std::move(parts->values);
}

void LoadSource(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    CopyData(context, argument);
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const std::optional<std::string> bytes = BytesOf(engine, path);
    std::optional<InterviewFileParts> parts = bytes ? ReadInterviewFileParts(engine, *bytes) : std::nullopt;
    if (!parts) return;
    // The file's cells replace the copy's, name and value together; cells beyond the
    // file's keep the copy's.
    SourceStore& source = context.scripts.Source;
    const std::string names = ReconcileQuestionnaire(engine, std::move(parts->names));
    const std::size_t cells = std::min(parts->values.size(), source.Values.size() - 1);
    source.Names.replace(0, std::min(names.size(), cells * StoreCells::CellWidth), names, 0,
                         cells * StoreCells::CellWidth);
    for (std::size_t slot = 1; slot <= cells; ++slot) source.Values[slot] = parts->values[slot - 1];
}

void LoadEpLiveData(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    const Session& session = engine.session();
    std::string folder = session.ExplorerPath;
    if (!folder.empty() && Right(folder, 1) != "\\") folder += "\\";
    const std::string path = folder + CleanFileNamePart(Left(session.CurrentFileName, 15)) + "_EPLAN1.EP1";
    if (InStrNoCase(path, UnnamedInterview) > 0) return;
    const std::optional<std::string> bytes = BytesOf(engine, path);
    if (!bytes || bytes->size() <= 10'000) return;
    if (const std::optional<std::string> details = InterviewFileDetails(*bytes))
        engine.fileDetails().ReplaceLiveDataFileDetails(*details);
}

namespace {

// The interview file LOAD FILE opens when it is not given one: from the current record,
// by edition.
std::string RecordFilePath(Engine& engine) {
    const Session& session = engine.session();
    const RecordArray& records = engine.database().records;
    const std::string& edition = session.CompanyCode;
    auto field = [&](int row) { return Trim(records.value(row)); };
    if (CodeIsOneOf(edition, personPathEditions)) {
        std::string path = field(4);
        if (engine.sessions().CurrentPerson == 2 && path.size() > 4)
            path = Left(path, static_cast<int>(path.size()) - 1) + "2";
        return path;
    }
    if (CodeIsOneOf(edition, openFilePathEditions)) return session.SourcePath + session.CurrentFileName;
    if (CodeIsOneOf(edition, fourFieldPathEditions)) return UCase(field(2) + field(1) + "." + field(4) + field(3));
    if (CodeIsOneOf(edition, recordFileEditions)) return UCase(field(2) + field(3));
    return field(2);
}

void CheckPerson(Engine& engine, int person) {
    engine.sessions().SelectPerson(person);
    engine.commands().SetCommandChecked("person1", person == 1 ? 1 : 0);
    engine.commands().SetCommandChecked("person2", person == 2 ? 1 : 0);
}

// The date answer DOB1 rewritten "dd/mm/yyyy" behind its status prefix.
void NormaliseBirthDate(Engine& engine) {
    const std::string value = engine.store().Look("DOB1", "ANY");
    if (value.size() <= 2) return;
    Dates& dates = engine.dates();
    const std::optional<float> days = dates.DaysBetween(Mid(value, 3), "01/01/1800");
    if (!days) return;
    engine.store().Write("DOB1", Left(value, 2) + dates.DayCountToDate(Str(*days), "01/01/1800"));
}

}  // namespace

void LoadFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const bool batch = context.scripts.FileList.BatchLoadMode;
    const int saveAs = engine.scripts().Settings.SaveAsRequired;
    std::string path = batch ? Trim(argument) : RecordFilePath(engine);
    bool nameFromPath = false;
    if (CodeIsOneOf(edition, productPathEditions) && InStr(path, ".") > 0) {
        const int dot = InStr(path, ".");
        path = Left(path, dot) + session.ProductCode + Mid(path, dot + 3);
        session.CurrentFileName = Mid(path, InStrRev(path, "\\") + 1);
        nameFromPath = true;
    }
    const std::string unnamed = "Unnamed." + session.ProductCode + "1";
    if (CodeIsOneOf(edition, namedFileRequiredEditions)) {
        const bool unnamedPath = InStrNoCase(path, "unnamed.") > 0;
        if (unnamedPath || path.empty() || !FileExists(engine, UnderCurrentFolder(engine, path))) {
            engine.messages().ShowMessage(
                "Please Note",
                unnamedPath ? "This is a new Will" : "This is a New Will\r\nor\r\nThis Will has been filed",
                ExclamationOk);
            session.CurrentFileName = unnamed;
            CheckPerson(engine, 1);
            RebuildQuestionList(engine, "FULL");
            return;
        }
    }
    if (path.empty()) {
        context.Fail();
        return;
    }
    path = UnderCurrentFolder(engine, path);
    if (!FileExists(engine, path)) {
        const bool hosted = session.BrowserMode != 0;
        const bool networkMode =
            CodeIsOneOf(edition, fourFieldPathEditions) && engine.store().Look("FILEMODE", "ANY") == "NETWORK";
        if (!batch && !CodeIsOneOf(edition, newFileQuietEditions) && !networkMode &&
            engine.productSettings().BinaryFileRequired && !hosted) {
            if (nameFromPath)
                engine.messages().ShowMessage("New File",
                                              "This is a new file for this activity\r\nInformation may be incomplete.",
                                              ExclamationOk);
            else if (!CodeIsOneOf(edition, recordFileEditions))
                engine.messages().ShowMessage(
                    "File Error", "Unable to locate binary file!\r\nInformation may be incomplete.", ExclamationOk);
        }
        if (CodeIsOneOf(edition, recordFileEditions)) {
            session.CurrentFileName = Trim(engine.database().records.field(3, FirstRecordColumn));
            engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
            engine.store().sessionValues().ClearPreviousResponseStore();
        }
        context.Fail();
        return;
    }
    const int slash = InStrRev(path, "\\");
    session.SourcePath = Left(path, slash);
    session.CurrentFileName = Mid(path, slash + 1);
    const std::string last = Right(session.CurrentFileName, 1);
    if (last == "1" || last == "2") CheckPerson(engine, last == "1" ? 1 : 2);
    if (!(CodeIsOneOf(edition, recordFileEditions) &&
          LCase(session.CurrentFileName) == LCase(engine.sessions().PreviousFileName))) {
        std::string file = path;
        LoadInterviewFile(engine, file);
        if (batch) NormaliseBirthDate(engine);
    }
    if (session.PendingAction == "Quit Loading") {
        session.PendingAction.clear();
        NewQuestionnaire(engine, 0);
        return;
    }
    MainCommands& commands = engine.commands();
    commands.SetMousePointer(11);
    commands.status.InfoText = "Loading: Please Wait.";
    RebuildAllQuestions(engine);
    if (!CodeIsOneOf(edition, questionListKeptEditions)) RebuildQuestionList(engine, "FULL");
    commands.status.InfoText.clear();
    commands.SetMousePointer(1);
    if (!CodeIsOneOf(edition, loadScriptFreeEditions)) engine.scripts().RunScript("FILEGT", "NO MESSAGE");
    engine.status().RefreshStatusMenu();
    commands.ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine.scripts().RequireSaveAs(saveAs);
}

}  // namespace torvaline
