// The case folder is checked before any of its files is read or written: it must exist,
// be the user's own and be writable by nobody else, since its parameter file sets the
// user and the document. A parameter file is a request: where the installation keeps
// users, its user must be one of them and its level is capped at that user's own; the
// document and the XML file it names must lie in the data, exchange or case-document
// folders. The launcher is told that the program has finished by a signal file it
// waits for, written whole; no other program's windows are touched.
#include "exchange/case/case_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_link.h"
#include "exchange/crm/crm_link.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "script/commands/files/pdf_files.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The edition launched by the case management system, which keeps the case status history.
constexpr CodeList caseSystemEditions = "e6";

constexpr int exclamationOk = 48;
const std::string CrLf = "\r\n";
// Used when the product INI's "Case Folder" entry is blank; it is in stored form like the setting
// itself and goes through the path mapper before any file access.
constexpr const char* defaultCaseFolder = "C:\\KESP";
constexpr const char* historyNote = " required for logging document status history";

// The case folder as the settings name it (stored form, no closing backslash).
std::string caseFolderSetting(Engine& engine) {
    std::string folder = Trim(engine.company().ReadProductIni("Default Paths", "Case Folder"));
    // A blank setting falls back to the default. Closing backslashes are then stripped, so
    // "D:\Case\\" gives "D:\Case"; a lone "\" stays, because the loop stops at one character.
    if (folder.empty()) folder = defaultCaseFolder;
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    return folder;
}

// Builds text such as "Unable to locate 'C:\KESP' (the folder does not exist)"; an empty reason
// leaves the brackets out.
std::string shownFolder(Engine& engine, const std::string& reason) {
    return "Unable to locate '" + caseFolderSetting(engine) + "'" + (reason.empty() ? "" : " (" + reason + ")");
}

// Adds one CR LF line at the end of the file, creating the file when there is none; false means it
// could not be opened or written.
bool appendLine(const std::filesystem::path& file, const std::string& line) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << CrLf;
    // Closing flushes the buffer, so a write that fails only at that point, as on a full disk,
    // still shows in the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

std::string twoDigits(int value) { return Format(value, "00"); }

std::string timeText(const DateTime& now) {
    return twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second);
}

// Follows the machine's date order with padded numbers: 5 March 2024 gives "05/03/2024" by day
// first, "03/05/2024" by month first and "2024/03/05" by year first.
std::string shortDateText(Engine& engine, const DateTime& now) {
    const std::string day = twoDigits(now.day), month = twoDigits(now.month), year = Format(now.year, "0000");
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::MonthDayYear: return month + "/" + day + "/" + year;
        case DateOrder::YearMonthDay: return year + "/" + month + "/" + day;
        case DateOrder::DayMonthYear: break;
    }
    return day + "/" + month + "/" + year;
}

// A history field keeps to its place in the line: "," becomes ";", CR "¬" and LF "|".
std::string historyField(std::string text) {
    text = Replace(text, ",", ";");
    // "\xAC" is the single Latin-1 byte of "¬", not its two-byte UTF-8 form. With all three
    // replacements "a,b", CR, LF, "c" becomes "a;b¬|c", still one field on one line.
    text = Replace(text, "\r", "\xAC");
    return Replace(text, "\n", "|");
}

// The folder part of a stored path: up to and including its last backslash.
std::string folderOf(const std::string& path, int lastBackslash) {
    // The position counts from 1, and 0 means no backslash, which gives "". For "C:\Docs\A1" the
    // last backslash is at 8, so the result is "C:\Docs\".
    return lastBackslash > 0 ? Left(path, lastBackslash) : std::string();
}

// Looks only at the folder itself: subfolders do not count, and a folder that cannot be opened
// yields no entries and so false. An empty name stands for the current folder.
bool folderHoldsAFile(Engine& engine, const std::string& folder) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine.paths().toHost(folder.empty() ? "." : folder), error))
        if (entry.is_regular_file(error)) return true;
    return false;
}

bool fileExists(Engine& engine, const std::string& storedPath) {
    std::error_code error;
    return std::filesystem::is_regular_file(engine.paths().toHost(storedPath), error);
}

// A parameter-file failure: its description names the real cause.
struct CaseReadError {
    // Not derived from std::exception, so run() needs a handler of its own for it beside the
    // general one.
    std::string description;
};

// One reading of the parameter file, made and run by ReadCaseLaunchParameters once the folder has
// passed CaseFolder. It carries the request into the session, the case link and the document
// status, then opens the matching view.
class ParameterRead {
public:
    ParameterRead(Engine& engine, const std::filesystem::path& folder)
        : engine_(engine), session_(engine.session()), link_(engine.caseLink()), folder_(folder) {}

    // ReadingParameters is up for the whole read, and ReadCaseLaunchParameters turns away a second
    // call while it is. Failures are caught here and shown as a message, so that the flag comes
    // down again after them as well.
    void run() {
        const std::filesystem::path file = FindEntryNoCase(folder_, "KESP.PAR");
        link_.ReadingParameters = true;
        link_.CaseParameterFile = file.string();
        try {
            read(file);
        } catch (const CaseReadError& failure) {
            failed(failure.description);
        } catch (const std::exception& failure) {
            failed(failure.what());
        }
        link_.ReadingParameters = false;
    }

private:
    std::string value(const std::filesystem::path& file, const std::string& key) {
        return engine_.messages().ReadIniValue("Data", key, file.string());
    }

    void read(const std::filesystem::path& file) {
        // A close request is answered before any user or document value is looked at: the passback
        // word is written, the launcher signalled and the end requested. The passback step also
        // removes the parameter file, so the same request is not found again.
        if (value(file, "CloseReq") == "CLOSE") {
            WriteCasePassbackFile(engine_, "Unloaded");
            // Left empty so that CloseWaitSignalWindow fills in the default title.
            std::string title;
            CloseWaitSignalWindow(engine_, title);
            engine_.EndProgram();
            return;
        }
        // The request is checked before it replaces the open interview.
        const std::pair<std::string, std::string> user =
            checkedUser(UCase(value(file, "UserID")), value(file, "CompLevel"));
        engine_.commands().ForgetUnsavedChanges();
        NewQuestionnaire(engine_, 1);
        session_.FirstQuestion = 0;
        // Cleared so that a file left from an earlier read is not imported by openViews when this
        // request names none.
        link_.XmlFileToImport.clear();

        const std::string runMode = RTrim(value(file, "RunMode"));
        // A reference into the document status, not a copy: assigning or clearing it here changes
        // the text kept there.
        std::string& pendingStatus = engine_.status().PendingStatusText;
        pendingStatus = value(file, "Status");
        if (!user.first.empty()) session_.UserId = user.first;
        if (!user.second.empty()) session_.AccessLevel = user.second;
        link_.CaseClientRef = value(file, "ClientRef");

        const std::string document = RTrim(value(file, "DocName"));
        const int documentSlash = InStrRev(document, "\\");
        const std::string documentFolder = folderOf(document, documentSlash);
        if (!document.empty() && !allowed(document))
            throw CaseReadError{"The document '" + document + "' lies outside the data and case-document folders"};
        // The session takes over the document's folder and name only when that folder holds at
        // least one file; otherwise both keep the values they had.
        if (!documentFolder.empty() && folderHoldsAFile(engine_, documentFolder)) {
            session_.SourcePath = documentFolder;
            session_.CurrentFileName = Mid(document, documentSlash + 1);
            // The person comes from the last character of the file name: "SMITH2" gives 2. Another
            // result is still kept in CasePerson but selects nobody.
            link_.CasePerson = static_cast<int>(Val(Right(session_.CurrentFileName, 1)));
            if (link_.CasePerson == 1 || link_.CasePerson == 2) engine_.sessions().SelectPerson(link_.CasePerson);
        }
        const std::string xml = RTrim(value(file, "XMLFileName"));
        const int xmlSlash = InStrRev(xml, "\\");
        const std::string xmlFolder = folderOf(xml, xmlSlash > 0 ? xmlSlash : documentSlash);

        // Judged on the session's path and name as they now stand, whether or not the parameter
        // file replaced them. The import, the pending status and the outstanding questions below
        // all depend on it.
        link_.NewDocument = !fileExists(engine_, session_.SourcePath + session_.CurrentFileName);
        if (link_.NewDocument) {
            // An XML file is taken only for a new document. A name with no file behind it is
            // passed over quietly, while an existing file outside the permitted folders stops the
            // read.
            if (!xml.empty() && folderHoldsAFile(engine_, xmlFolder) && fileExists(engine_, xml)) {
                if (!allowed(xml))
                    throw CaseReadError{"The XML file '" + xml + "' lies outside the data and case-document folders"};
                link_.XmlFileToImport = xml;
            }
            if (!pendingStatus.empty()) {
                // The last character is dropped, so "ABCD" sets "ABC"; the test above guarantees
                // at least one character. For an existing document the pending text is left
                // waiting.
                session_.StatusString = Left(pendingStatus, static_cast<int>(pendingStatus.size()) - 1);
                pendingStatus.clear();
            }
        }
        session_.PendingAction = "Wakeup";
        const std::string status = session_.StatusString;
        openViews(runMode);
        // A new questionnaire opens with the initial status: the case system's stays.
        if (link_.NewDocument) session_.StatusString = status;
        if (link_.NewDocument) engine_.outstandingQuestions().UpdateOutstandingQuestions();
        MainCommands& commands = engine_.commands();
        commands.SetCurrentFileCaption(ComposeFileIdText(engine_, 0) + " ");
        commands.ShowFileNameInMenu(session_.SourcePath + session_.CurrentFileName);
        commands.SetCommandEnabled("toolbar", 1);
    }

    // The user the case system names and the level it asks for (each "" when not given);
    // where the installation keeps users it must be one of them, and may work at no higher
    // level than its own.
    std::pair<std::string, std::string> checkedUser(const std::string& user, const std::string& level) {
        // Without user records the name is accepted as given, and a level is only reduced to a
        // whole number: "07" becomes "7".
        if (!HasUserRecords(engine_))
            return {user, level.empty() ? std::string() : std::to_string(static_cast<long>(Val(level)))};
        const std::string kept = session_.UserId;
        // GetCurrentUserAccess is given only the engine, so the named user stands in the session
        // during the lookup. With no name given, the current user is the one checked.
        if (!user.empty()) session_.UserId = user;
        const std::string ownLevel = GetCurrentUserAccess(engine_);
        const std::string name = session_.UserId;
        // Put back before the test that may throw, so a refused request leaves the session's user
        // unchanged.
        session_.UserId = kept;
        if (Val(ownLevel) <= 0) throw CaseReadError{"The user '" + name + "' is not a user of this installation"};
        if (level.empty()) return {user, {}};
        // The lower level wins, compared as numbers: asking for 9 with an own level of 5 gives
        // "5", asking for 3 gives "3".
        return {user, std::to_string(std::min(static_cast<long>(Val(level)), static_cast<long>(Val(ownLevel))))};
    }

    // SourcePath is read at the moment of the call. The document is tested before its own folder
    // replaces that path; the XML file is tested afterwards, so a file beside an accepted document
    // passes too.
    bool allowed(const std::string& path) {
        const std::string caseDocuments =
            Trim(engine_.company().ReadProductIni("Default Paths", "Case Document Folder"));
        return LiesInsideFolders(engine_, path, {session_.SourcePath, ExchangeFolder(engine_), caseDocuments});
    }

    // "Checking" opens the document view alone and never imports; any other mode opens the
    // questionnaire and then imports the XML file if one was accepted.
    void openViews(const std::string& runMode) {
        if (runMode == "Checking") {
            OpenDocumentView(engine_);
            return;
        }
        OpenQuestionnaire(engine_);
        if (link_.XmlFileToImport.empty()) return;
        AnswerStore& store = engine_.store();
        // The script call carries no person or path, so both are left in the store first; for
        // person 2 the first answer is written as ">*2".
        store.Write("TMPSTMIR", ">*" + std::to_string(link_.CasePerson));
        store.Write("TMPSTXML", ">*" + link_.XmlFileToImport);
        engine_.scripts().RunScript("XMLIMP", "NO MESSAGE");
    }

    // Only reports: the program keeps running, and the folder shown is whatever SourcePath holds
    // when the read fails.
    void failed(const std::string& cause) {
        engine_.messages().ShowMessage(
            "Path Error",
            "The case parameters could not be used: " + cause + CrLf + "Defaulting to " + session_.SourcePath,
            exclamationOk);
    }

    Engine& engine_;
    Session& session_;
    CaseLink& link_;
    std::filesystem::path folder_;
};

}  // namespace

// The one gate to the case folder: the functions below get their path here and do nothing in the
// folder without it. `reason` may be null and is written only on refusal.
std::optional<std::filesystem::path> CaseFolder(Engine& engine, std::string* reason) {
    const std::filesystem::path folder = engine.paths().toHost(caseFolderSetting(engine) + "\\");
    const auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return refuse("the folder does not exist");
    if (facts.st_uid != ::geteuid()) return refuse("the folder belongs to another user");
    // Either write bit is enough to refuse: mode 0775 fails on the group bit, 0755 passes.
    if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0) return refuse("the folder is writable by other users");
    return folder;
}

// Answers without showing a message; a refused folder counts as no file waiting.
bool CaseParameterFileWaiting(Engine& engine) {
    const std::optional<std::filesystem::path> folder = CaseFolder(engine);
    std::error_code error;
    return folder && std::filesystem::is_regular_file(FindEntryNoCase(*folder, "KESP.PAR"), error);
}

void ReadCaseLaunchParameters(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, caseSystemEditions)) return;
    Messages& messages = engine.messages();
    CaseLink& link = engine.caseLink();
    if (link.ReadingParameters) {
        messages.ShowMessage("Timing Error", "Application is already reading PAR file...", exclamationOk);
        return;
    }
    std::string reason;
    const std::optional<std::filesystem::path> folder = CaseFolder(engine, &reason);
    std::error_code error;
    // A refused folder and a missing file both end the program. `folder` tells them apart: when it
    // is set the message names the file, otherwise it gives the reason for the refusal.
    if (!folder || !std::filesystem::is_regular_file(FindEntryNoCase(*folder, "KESP.PAR"), error)) {
        const std::string missing =
            folder ? "Unable to locate '" + caseFolderSetting(engine) + "\\KESP.PAR'" : shownFolder(engine, reason);
        messages.ShowMessage(folder ? "Missing History Directory" : "Case Folder Refused",
                             missing + CrLf + historyNote + CrLf + "Shutting Down!", exclamationOk);
        engine.EndProgram();
        return;
    }
    ParameterRead(engine, *folder).run();
}

// Leaves `word` as a line in KESP.FIN and then takes the request away. When the folder is refused,
// neither file is touched.
void WriteCasePassbackFile(Engine& engine, const std::string& word) {
    std::string reason;
    const std::optional<std::filesystem::path> folder = CaseFolder(engine, &reason);
    if (!folder) {
        engine.messages().ShowMessage(
            "Missing Directory", shownFolder(engine, reason) + CrLf + historyNote + CrLf + "Passback file NOT Created!",
            exclamationOk);
        return;
    }
    if (!appendLine(FindEntryNoCase(*folder, "KESP.FIN"), word))
        engine.messages().ShowMessage(
            "Missing Directory",
            "Unable to write '" + caseFolderSetting(engine) + "\\KESP.FIN'" + CrLf + "Passback file NOT Created!",
            exclamationOk);
    std::error_code error;
    // Once the file is gone CaseParameterFileWaiting no longer reports the request; with the error
    // code passed, a file already absent raises nothing.
    std::filesystem::remove(FindEntryNoCase(*folder, "KESP.PAR"), error);
}

void CloseWaitSignalWindow(Engine& engine, std::string& title) {
    // The caller's own string is filled in, so it holds the title actually used.
    if (title.empty()) title = WaitSignalTitle;
    std::string reason;
    const std::optional<std::filesystem::path> folder = CaseFolder(engine, &reason);
    std::string failure;
    // The title becomes part of a file name, so it is tested before any path is built from it. The
    // first failing test supplies the message, and the file is written only when the title and
    // folder have both passed.
    if (!IsSafeExchangeId(title))
        failure = "the title \"" + title + "\" cannot name a signal file";
    else if (!folder)
        failure = shownFolder(engine, reason);
    else if (!ReplaceFileWhole(*folder / (title + ".signal"), "finished" + CrLf))
        failure = "the signal file for \"" + title + "\" could not be written";
    if (!failure.empty())
        engine.messages().ShowMessage("Error", "The launcher could not be told: " + failure, exclamationOk);
}

void WriteCaseStatusHistory(Engine& engine, const std::string& statusText, const std::string& statusCode) {
    Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, caseSystemEditions)) {
        // Other editions keep no history file: the event is recorded first, then the history
        // script runs.
        engine.sessions().RecordHistoryEvent(statusCode, statusText);
        engine.scripts().RunScript("WRHIST", "NO MESSAGE");
        return;
    }
    std::string reason;
    const std::optional<std::filesystem::path> folder = CaseFolder(engine, &reason);
    if (!folder) {
        engine.messages().ShowMessage("Missing History Directory",
                                      shownFolder(engine, reason) + CrLf + historyNote + CrLf + "Status Not Logged!",
                                      exclamationOk);
        return;
    }
    const DateTime now = engine.clock().now();
    // The order here is the column order of the history line. The free text loses its first two
    // characters, since Mid starts at the third.
    const std::array<std::string, 7> fields = {engine.caseLink().CaseClientRef,
                                               session.UserId,
                                               timeText(now),
                                               shortDateText(engine, now),
                                               session.StatusString,
                                               statusText,
                                               Mid(engine.store().Look("FREETEXT", "ANY"), 3)};
    // The first field goes in without a comma, so seven fields always give six commas and an empty
    // one keeps its column. Cleaning each value first stops a comma inside it from shifting the
    // rest.
    std::string line = historyField(fields[0]);
    for (std::size_t k = 1; k < fields.size(); ++k) line += "," + historyField(fields[k]);
    (void)appendLine(FindEntryNoCase(*folder, "KESP.HIS"), line);
}

}  // namespace torvaline
