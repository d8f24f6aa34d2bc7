// The save runs its checks first (each refusal shows its box and leaves "Cancel"), then
// writes the file details, chooses the name and folder, has the store write the file and
// runs the scripts that follow a save. The store's own write replaces the file whole, so a
// failed write (a full disk) leaves the last good file.
#include "session/files/questionnaire_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/client_switch.h"
#include "session/files/file_dialogs.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "session/users/access_levels.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "store/files/interview_folder.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Editions whose drawn forms (view mode 3) may always be saved.
constexpr CodeList formSaveEditions = "b5 a8 c4 b4 c5 b7 c9 a2 a1";
// Editions whose "fp" forms may be saved, once their filing reference is given.
constexpr CodeList fpFormSaveEditions = "a1 b6 a4";
constexpr CodeList fpFormSaveProducts = "fp";
// Editions whose will files are saved only once the common reference is answered.
constexpr CodeList referenceRequiredEditions = "b1 a2 a1 b6 a4";
// Editions whose client files are saved only once CLNTID is answered.
constexpr CodeList clientIdRequiredEditions = "a7 a6 a5";
// Editions that save a file without changes rather than say so.
constexpr CodeList unchangedSaveEditions = "a3 h9 b1 f3 d8 b5 a8 c4 b4 c5 b7 c9 f6 f1 j5";
// Editions whose Save As keeps the file's status (besides the first group).
constexpr CodeList saveAsStatusEditions = "b3 e9 a6 a3 d2 b1 b5 a8 c4 b4 c5 b7 c9 a2 a1 b6 a4 a5";
// The note products saved through the PRESAV script.
constexpr CodeList noteProducts = "ne ed te";
// Editions whose "bl" product runs the PRESAV script (besides the second group).
constexpr CodeList presaveBlEditions = "d1 c1 c7 b9 c3 b8 c6";
constexpr CodeList presaveBlProducts = "bl";
// Editions whose free file names are not checked against the local files.
constexpr CodeList unsharedFileNameEditions = "e1 a9";
// Editions whose files are saved by the script command SAVE FILE (but at level 3).
constexpr CodeList scriptSaveEditions = "d2 b1";
// Editions whose files, kept by the database library, are all named "willfile".
constexpr CodeList databaseFileEditions = "d2 b1";

// The case-system edition: saves keep no logon changes, check both dates of birth and name a new file by client
// reference.
constexpr CodeList caseSystemSaveEditions = "e5";
// Editions whose unknown client id is written 99999999.
constexpr CodeList numericUnknownClientIdEditions = "a7";
// Editions that refuse to save a client questionnaire without the client's date of birth.
constexpr CodeList dateOfBirthRequiredEditions = "a5";
// Editions that refuse to save a questionnaire whose loading script has not run.
constexpr CodeList loadedBeforeSaveEditions = "c9";
// Editions that save to the start folder's temp folder in temp-file mode 2.
constexpr CodeList tempFolderEditions = "a9";
// Editions that give a new version of a file a fresh status.
constexpr CodeList freshStatusOnNewVersionEditions = "a5";
// Editions whose files record whether the application is locked, with an overlay beside a "hb" questionnaire.
constexpr CodeList lockedApplicationEditions = "e8";
constexpr CodeList lockedApplicationProducts = "hb";
// Editions whose partner files stay under their old name when a file is renamed.
constexpr CodeList partnerFilesStayEditions = "a5";
// Editions that run the SAVE script after a save.
constexpr CodeList saveScriptEditions = "g6";
// Editions whose note products "ne", "ed" and "te" save to the interview folder.
constexpr CodeList noteProductEditions = "f5";
// Editions whose source folder follows the interview folder.
constexpr CodeList interviewSourceEditions = "a3";
// Editions that skip the local file check for every user.
constexpr CodeList localCheckBypassEditions = "a5";
// Editions that skip the local file check below access level 3.
constexpr CodeList levelledBypassEditions = "a3";

constexpr int exclamationOk = 48;
constexpr std::string_view placeholderText = "New file in use";
constexpr int takenNamesBeforeWarning = 7;
// A reference that never changes (a fixed code) could name taken files for ever; the
// generation gives up after this many warnings.
constexpr int warningsBeforeGivingUp = 3;
constexpr const char* newFileStatus = "Akcdpezqx";

bool fileExists(Engine& engine, const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(engine.paths().toHost(path), error);
}

bool isUnnamed(const std::string& name) { return LCase(Left(name, 7)) == "unnamed"; }
bool corporate(Engine& engine) { return engine.sessions().CorporateMode; }
bool manualNaming(Engine& engine) { return engine.systemOptions().ManualFileNaming; }
std::string& statusString(Engine& engine) { return engine.session().StatusString; }

void refuse(Engine& engine, const std::string& title, const std::string& text) {
    engine.messages().ShowMessage(title, text, exclamationOk);
    engine.session().MarkCancelled();
}

// An answer counts as given when the text after its prefix is neither empty, blank nor an
// unanswered mark ("?.").
bool answered(const std::string& value) {
    const std::string text = Trim(Mid(value, 3));
    return !text.empty() && Left(text, 2) != "?.";
}

std::string extensionOf(const std::string& name) {
    const int dot = InStrRev(name, ".");
    return dot > 0 ? Mid(name, dot + 1) : std::string();
}
std::string baseOf(const std::string& name) {
    const int dot = InStr(name, ".");
    return dot > 0 ? Left(name, dot - 1) : name;
}

void recordSavedChanges(Engine& engine) {
    if (CodeIsOneOf(engine.session().CompanyCode, caseSystemSaveEditions)) return;
    engine.sessions().LogonStatusCode = "U";
    engine.sessions().LogonStatusText = "Saved Changes";
    engine.scripts().RunScript("WRHIST", "NO MESSAGE");
}

// Products whose data the knowledge base's scripts keep.
void saveByScript(Engine& engine) {
    engine.scripts().RunScript("UDALL", "NO MESSAGE");
    if (engine.session().PendingAction != "NO SAVE") SetSaveEnabled(engine, false);
    recordSavedChanges(engine);
}

bool savedByScriptAsQuestionnaire(Engine& engine) {
    const Session& session = engine.session();
    if (DocumentViewModeOf(engine) != 3 || CodeIsOneOf(session.ProductCode, SystemParameterProducts)) return false;
    if (CodeIsOneOf(session.CompanyCode, formSaveEditions)) return true;
    if (!(CodeIsOneOf(session.ProductCode, fpFormSaveProducts) && CodeIsOneOf(session.CompanyCode, fpFormSaveEditions)))
        return false;
    // Filing information is kept only once its reference is given.
    if (!answered(engine.store().Look(engine.systemOptions().CommonReferenceStore, "ANY")))
        SetSaveEnabled(engine, false);
    return true;
}

bool validDateAfterPrefix(Engine& engine, const std::string& value) {
    return ReadDateValue(engine, Mid(value, 3)).has_value();
}

// The checks of the editions that need client answers before a file may be written; false
// after a refusal.
bool clientAnswersGiven(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    if (engine.company().EditionRulesActive && store.Look("AIN302").empty() && store.Look("IDNO3").empty()) {
        refuse(engine, "Important", "Client ID must be entered before saving.\r\nFile NOT saved!");
        return false;
    }
    if (CodeIsOneOf(session.CompanyCode, caseSystemSaveEditions) && IsWillProduct(session)) {
        const std::string first = store.Look("DOB1    ", "ANY");
        const std::string second = store.Look("DOB2    ", "ANY");
        const bool firstBad = first.size() > 2 && !validDateAfterPrefix(engine, first);
        const bool secondBad = second.size() > 2 && !validDateAfterPrefix(engine, second);
        if (firstBad || secondBad) {
            refuse(engine, "Date Error",
                   std::string(firstBad ? "Testators date of birth" : "Partners date of birth") +
                       "\r\nis NOT valid....\r\nunable to save");
            return false;
        }
        if (engine.sessions().ClientReference.empty()) {
            refuse(
                engine, "Will Number Missing",
                "You have not allocated a Will number\r\nfor the current customer.\r\n"
                "Return to the top of the questionnaire\r\nand allocate a number by selecting the 'Submit' button\r\n"
                "Unable to save");
            return false;
        }
    }
    if (engine.messages().MessagesSilenced) return true;
    const SystemOptions& options = engine.systemOptions();
    if (CodeIsOneOf(session.CompanyCode, referenceRequiredEditions) && IsWillProduct(session) &&
        !answered(store.Look(options.CommonReferenceStore, "ANY"))) {
        const std::string& what = options.CommonReferenceDescription;
        refuse(engine, what + "Missing",
               "You have not allocated a " + what +
                   "\r\nfor the current customer.\r\nReturn to the top of the questionnaire\r\n"
                   "and insert the required " +
                   what + "\r\nUnable to save at this time.");
        return false;
    }
    const bool clientProduct =
        session.ProductCode == GetDefaultProductCode(session) || CodeIsOneOf(session.ProductCode, AttorneyProducts);
    if (CodeIsOneOf(session.CompanyCode, clientIdRequiredEditions) && clientProduct &&
        !answered(store.Look("CLNTID", "ANY"))) {
        const std::string hint = CodeIsOneOf(session.CompanyCode, numericUnknownClientIdEditions)
                                     ? "If no Client ID is known enter 99999999 instead of the id."
                                     : "If no Client ID is known enter UNKNOWN instead of the id.";
        refuse(engine, "Client ID Missing",
               "This questionnaire does not have a Client ID allocated\r\nUnable to save at this time.\r\n" + hint);
        return false;
    }
    if (CodeIsOneOf(session.CompanyCode, dateOfBirthRequiredEditions) && clientProduct &&
        !answered(store.Look("AEM3C", "ANY"))) {
        refuse(engine, "Client Date of Birth Missing",
               "This questionnaire does not have a Client Date of Birth Captured\r\nUnable to save at this time.");
        return false;
    }
    return true;
}

bool editionAnswersGiven(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const std::string& prefixStore = engine.systemOptions().FilePrefixStore;
    if (CodeIsOneOf(session.CompanyCode, FilePrefixStoreEditions) && !Trim(prefixStore).empty()) {
        const char* unable = "\r\nUnable to save at this time.";
        if (!answered(store.Look(prefixStore, "ANY"))) {
            refuse(engine, "Financial Consultant Number Missing",
                   std::string("This questionnaire does not have your Financial Consultants Number") + unable);
            return false;
        }
        if (!answered(store.Look("ANSIN12", "ANY"))) {
            refuse(engine, "Customers Name Missing",
                   std::string("Please enter the name for who the Will is being made") + unable);
            return false;
        }
        if (InStr(store.Look("~ANSIN12"), ">") > 0) {
            refuse(engine, "You must enter the customers full name",
                   std::string("Please enter the full name for who the Will is being made") + unable);
            return false;
        }
    }
    if (CodeIsOneOf(session.CompanyCode, loadedBeforeSaveEditions) &&
        !CodeIsOneOf(session.ProductCode, SystemParameterProducts) && store.Look("TMPSTOPN") != ">*1") {
        refuse(engine, "Invalid Save", "The questionnaire has not yet been loaded\r\nUnable to save at this time.");
        return false;
    }
    return true;
}

// False, with "NO SAVE", when the user gives up on a missing data folder.
bool dataFolderReady(Engine& engine) {
    Session& session = engine.session();
    if (Right(session.SourcePath, 1) != "\\" && Right(session.SourcePath, 1) != "/") session.SourcePath += "\\";
    if (engine.commands().startup.TempFileMode == 2) return true;
    Messages& messages = engine.messages();
    // The web service has nobody to answer "Try again?": a folder missing there fails the
    // save at once instead of asking for ever.
    const bool askAgain = session.BrowserMode != 1;
    while (IsFolderMissing(engine, session.SourcePath) != 0) {
        messages.MessageResult = ButtonNo;
        if (askAgain)
            messages.ShowMessage("Path Error", "Path " + session.SourcePath + " not found\r\nTry again?",
                                 4 + exclamationOk);
        if (messages.MessageResult == ButtonYes) continue;
        messages.ShowMessage("Path Error", "Unable to save this file at this time", exclamationOk);
        session.PendingAction = "NO SAVE";
        return false;
    }
    return true;
}

void setDetailWhen(FileDetailLists& lists, const char* name, const std::string& value, std::size_t longerThan) {
    if (value.size() > longerThan) lists.SetFileDetail(name, value);
}

void writeFileDetails(Engine& engine) {
    MergeClientTexts(engine, 1);
    MergeClientTexts(engine, 3);
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    FileDetailLists& lists = engine.fileDetails();
    setDetailWhen(lists, "1st Name=", ComposeFileIdText(engine, 1), 2);
    setDetailWhen(lists, "1st Address=", Mid(store.Look("ANSIN15", "ANY"), 3), 2);
    setDetailWhen(lists, "1st Status=", statusString(engine), 2);
    setDetailWhen(lists, "1st UsersID=", session.UserId, 2);
    const std::string& reference = engine.sessions().ClientReference;
    setDetailWhen(lists, "1st ClientRef=", reference.empty() ? std::string("NoClientRef") : reference, 2);
    const std::string firstName = lists.GetFileDetail("1st Name");
    const std::string secondName = lists.GetFileDetail("2nd Name");
    lists.SetFileDetail("1st Index=", firstName.empty() ? std::string() : FormatSurnameFirst(firstName));
    lists.SetFileDetail("2nd Index=", secondName.empty() ? std::string() : FormatSurnameFirst(secondName));
    const DateTime now = engine.clock().now();
    lists.SetFileDetail("Last Date=",
                        Format(now.day, "00") + "/" + Format(now.month, "00") + "/" + Format(now.year % 100, "00"));
    // Answers on the route, read as the page's first question sees them.
    const int current = session.CurrentQuestion;
    session.CurrentQuestion = engine.session().FirstQuestion;
    for (const char* name : {"BLINVNO",
                             "\xAC"
                             "ANSIN12",
                             "\xAC"
                             "INW",
                             "\xAC"
                             "ANSIN28",
                             "\xAC"
                             "INH",
                             "ANSIN24", "ANSIN24A", "TITLEF1", "TITLEF2", "ANSIN13", "ANSIN36A"})
        lists.SetFileDetail(std::string(name) + "=", store.Look(name));
    session.CurrentQuestion = current;
    for (const char* name :
         {"ANSIN12", "ADDA", "ADDB", "ADDC", "ADDD", "ADDE", "ADDF", "DOB1", "DOB2", "GNAMES", "SURNAME", "COMREF"})
        lists.SetFileDetail(std::string(name) + "=", store.Look(name, "ANY"));
    const std::string referenceName =
        CodeIsOneOf(session.CompanyCode, WillReferenceEditions) && CodeIsOneOf(session.ProductCode, IwProducts)
            ? "WILLRF"
            : "WILLNO";
    lists.SetFileDetail(referenceName + "=", store.Look(referenceName, "ANY"));
}

// The folder new names are checked and reserved in.
std::string reservationFolder(Engine& engine, const std::string& interviewFolder) {
    if (BypassLocalFileCheck(engine)) return interviewFolder;
    if (CodeIsOneOf(engine.session().CompanyCode, tempFolderEditions) && engine.commands().startup.TempFileMode == 2)
        return engine.commands().startup.StartDirectory + "\\temp\\";
    return engine.session().SourcePath;
}

void removePlaceholder(Engine& engine, const std::string& path) {
    std::string file;
    if (!ReadWholeFile(engine.paths().toHost(path), file) || file != std::string(placeholderText) + "\r\n") return;
    std::error_code ignored;
    std::filesystem::remove(engine.paths().toHost(path), ignored);
}

// The partner files follow a file saved under a new name, marked as new.
void copyPartnerFiles(Engine& engine, const std::string& folder, const std::string& oldName,
                      const std::string& newName) {
    for (const char digit : {'1', '2'}) {
        std::string from = oldName, to = newName;
        if (from.empty() || to.empty()) return;
        from.back() = digit;
        to.back() = digit;
        const std::string source = engine.session().SourcePath + from;
        std::error_code error;
        if (from == to || !std::filesystem::is_regular_file(engine.paths().toHost(source), error)) continue;
        // A partner's copy is a convenience: the client's own file is saved either way.
        (void)CopyQuestionnaireFile(engine, source, folder + to);
    }
}

enum class Naming { Go, End };

// The corporate road with generated names: the new name, the question, the partner copies.
Naming chooseGeneratedName(Engine& engine, const std::string& interviewFolder) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    const std::string folder = reservationFolder(engine, interviewFolder);
    const std::string oldName = session.CurrentFileName;
    const std::string extension = extensionOf(oldName);
    std::string name = oldName;
    bool reserved = false;
    if (isUnnamed(baseOf(oldName)) || !sessions.SaveAsPending.empty()) {
        name = GenerateFreeFileName(engine, folder, extension, true);
        if (name.empty()) {
            session.PendingAction = "NO SAVE";
            return Naming::End;
        }
        reserved = true;
    }
    const bool ask =
        !((session.PendingAction == "DeviceSave" || session.PendingAction == "Save") && sessions.SaveAsPending.empty());
    if (!ask) {
        if (CodeIsOneOf(session.CompanyCode, caseSystemSaveEditions) && isUnnamed(name))
            name = SafeFileNamePart(LCase(GenerateClientReference(engine))) + "." + extension;
        session.CurrentFileName = name;
        return Naming::Go;
    }
    const bool newVersion = !sessions.SaveAsPending.empty();
    sessions.SaveAsPending.clear();
    Messages& messages = engine.messages();
    for (;;) {
        messages.MessageResult = ButtonCancel;
        messages.ShowMessage(newVersion ? "Save New Version" : "Save File", "Save file " + name + "?", 1 + 32);
        if (messages.MessageResult != ButtonOk) {
            session.PendingAction = "NO SAVE";
            if (reserved && (newVersion || isUnnamed(oldName))) removePlaceholder(engine, folder + name);
            return Naming::End;
        }
        if (name == oldName || !HoldsQuestionnaire(engine, folder + name)) break;
        messages.ShowMessage(
            "Save File", "A file named " + name + " already exists\r\n\r\nThe system will now generate a new reference",
            0);
        name = GenerateFreeFileName(engine, folder, extension, true);
        if (name.empty()) {
            session.PendingAction = "NO SAVE";
            return Naming::End;
        }
    }
    if (newVersion && CodeIsOneOf(session.CompanyCode, freshStatusOnNewVersionEditions)) {
        statusString(engine) = engine.status().MakeInitialStatus();
        engine.status().RefreshStatusMenu();
    }
    if (newVersion && CodeIsOneOf(session.CompanyCode, lockedApplicationEditions)) {
        engine.fileDetails().SetFileDetail("LockedApplication=", "No");
        RebuildQuestionList(engine, "FULL");
    }
    if (name != oldName && !CodeIsOneOf(session.CompanyCode, partnerFilesStayEditions))
        copyPartnerFiles(engine, folder, oldName, name);
    session.CurrentFileName = name;
    session.PendingAction.clear();
    return Naming::Go;
}

bool databaseDll(Engine& engine) { return engine.database().settings.Environment == DatabaseEnvironment::Dll; }

}  // namespace

// The "save" command's state is the unsaved-changes mark.
void SetSaveEnabled(Engine& engine, bool enabled) { engine.commands().SetCommandEnabled("save", enabled); }

bool HasUnsavedChanges(Engine& engine) { return engine.commands().UnsavedChanges; }

int DocumentViewModeOf(Engine& engine) {
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        const std::string& entry = engine.catalogue().ProductRows[static_cast<std::size_t>(row)];
        if (Left(entry, 2) != engine.session().ProductCode) continue;
        if (InStr(entry, "(Form)") > 0) return 2;
        if (InStr(entry, "(Questionnaire)") > 0) return 3;
        return 1;
    }
    return 1;
}

void RunSaveCommand(Engine& engine, int mode) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    FinishCommand(engine, 0);
    RebuildQuestionList(engine, "FULL");
    if (CodeIsOneOf(session.CompanyCode, scriptSaveEditions) && session.AccessLevel != "3") {
        // The script command SAVE FILE's routine saves in these editions.
        // A new interview whose file was not written keeps its Save command.
        const bool saved = CmdSaveFile(engine);
        if (saved && session.PendingAction != "NO SAVE" && session.PendingAction != "Cancel")
            SetSaveEnabled(engine, false);
        return;
    }
    if (CodeIsOneOf(session.CompanyCode, saveScriptEditions)) {
        engine.scripts().RunScript("SAVE", "NO MESSAGE");
        return;
    }
    if (!HasUnsavedChanges(engine) && mode != 2 && !CodeIsOneOf(session.CompanyCode, unchangedSaveEditions)) {
        engine.messages().ShowMessage(
            "Save Cancelled",
            "Save cancelled due to invalid input.\r\nPlease correct the input at the current selected question.\r\n"
            "This questionnaire has NOT been saved at this time.",
            exclamationOk);
        if (sessions.InvalidInputQuestion > 3) {
            session.CurrentQuestion = sessions.InvalidInputQuestion - 1;
            engine.page().ScrollToValue(sessions.InvalidInputQuestion - 2);
        }
        sessions.InvalidInputQuestion = 0;
        return;
    }
    sessions.InvalidInputQuestion = 0;
    DrawQuestionStrips(engine, 0);
    const bool dialogRoad = (corporate(engine) && manualNaming(engine)) || (!corporate(engine) && mode == 2);
    if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts) && dialogRoad) {
        session.PendingAction = "Save";
        ShowSaveAsDialog(engine);
        return;
    }
    std::string rememberedFolder;
    bool folderRemembered = false;
    if (mode == 2) {
        sessions.SaveAsPending = "SaveAs";
        const bool keepsStatus = CodeIsOneOf(session.CompanyCode, saveAsStatusEditions) || IsFirstGroupEdition(session);
        if (!keepsStatus || statusString(engine).empty()) {
            statusString(engine) = engine.status().MakeInitialStatus();
            engine.status().RefreshStatusMenu();
        }
        if (CodeIsOneOf(session.CompanyCode, InterviewFolderEditions)) {
            rememberedFolder = engine.store().InterviewFolder;
            folderRemembered = true;
            engine.store().InterviewFolder.clear();
        }
    }
    SaveQuestionnaire(engine);
    if (session.PendingAction != "NO SAVE" && session.PendingAction != "Cancel")
        SetSaveEnabled(engine, false);
    else if (folderRemembered)
        engine.store().InterviewFolder = rememberedFolder;
    if (engine.commands().FileNameCaption.find("No Binary File") == std::string::npos)
        engine.commands().SetCommandEnabled("addnotes", true);
}

void SaveQuestionnaire(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const std::string interviewFolder = GetInterviewFolder(engine);
    const std::string keptFolder = store.InterviewFolder;
    if (!engine.productSettings().BinaryFileRequired) {
        saveByScript(engine);
        return;
    }
    if (engine.systemOptions().PerProductSecurity && GetProductUserFlag(engine) == "0") {
        refuse(engine, "Important", "You do not have Access privilages to Save.\r\nFile NOT saved!");
        return;
    }
    if (savedByScriptAsQuestionnaire(engine)) {
        if (HasUnsavedChanges(engine)) saveByScript(engine);
        return;
    }
    const bool deviceSave = session.PendingAction == "DeviceSave";
    if (!deviceSave) {
        if (!clientAnswersGiven(engine) || !editionAnswersGiven(engine)) return;
        if (!dataFolderReady(engine)) return;
        if (CodeIsOneOf(session.ProductCode, SystemParameterProducts)) {
            engine.crossReference().AccessCrossReference(5, {});
            engine.crossReference().AccessCrossReference(6, engine.company().GetCompanyIniPath());
            SetSaveEnabled(engine, false);
            session.PendingAction.clear();
            return;
        }
    }
    writeFileDetails(engine);

    if (CodeIsOneOf(session.CompanyCode, databaseFileEditions) && databaseDll(engine)) {
        session.CurrentFileName = "willfile." + session.ProductCode + "1";
    } else if (!corporate(engine) || manualNaming(engine)) {
        if (LCase(Left(session.CurrentFileName, 8)) == "unnamed.") {
            // The Save As dialog saves the file itself: it is written once.
            session.PendingAction = "Yes";
            RunSaveCommand(engine, 2);
            return;
        }
        session.PendingAction = "Yes";
    } else if (chooseGeneratedName(engine, interviewFolder) == Naming::End) {
        store.InterviewFolder = keptFolder;
        return;
    }

    if ((CodeIsOneOf(session.CompanyCode, noteProductEditions) && CodeIsOneOf(session.ProductCode, noteProducts)) ||
        (CodeIsOneOf(session.ProductCode, presaveBlProducts) &&
         (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, presaveBlEditions))))
        engine.scripts().RunScript("PRESAV");

    std::string folder = session.SourcePath;
    if (BypassLocalFileCheck(engine)) {
        folder = interviewFolder;
        store.InterviewFolder = interviewFolder;
        if (CodeIsOneOf(session.CompanyCode, interviewSourceEditions)) session.SourcePath = interviewFolder;
    }
    std::string name = "SAVE";
    std::string path = folder + session.CurrentFileName;
    std::string option;
    session.PendingAction.clear();
    store.AccessStore(name, path, option);
    if (engine.scripts().ScriptFailedFlag != 0 || session.PendingAction == "SAVE failed" ||
        session.PendingAction == "NO SAVE") {
        session.PendingAction = "NO SAVE";
        return;
    }
    if (CodeIsOneOf(session.CompanyCode, lockedApplicationEditions) &&
        CodeIsOneOf(session.ProductCode, lockedApplicationProducts)) {
        const std::string overlay = session.SourcePath + baseOf(session.CurrentFileName) + ".ovl";
        if (!ReplaceFileAtomically(engine.paths().toHostForWriting(overlay),
                                   Mid(store.Look("OVLPARA3", "ANY"), 3) + "\r\n"))
            engine.messages().ShowMessage("File Error", "The overlay file " + overlay + " could not be written.",
                                          exclamationOk);
    }
    recordSavedChanges(engine);
    if (corporate(engine) && !manualNaming(engine)) engine.activity().LoadActivityList();
    if (session.PendingAction == "CLSQ Cancelled") {
        session.MarkCancelled();
    } else {
        SetSaveEnabled(engine, false);
        session.PendingAction.clear();
    }
    engine.commands().SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
    engine.commands().ShowFileNameInMenu(
        (CodeIsOneOf(session.CompanyCode, InterviewFolderEditions) ? store.InterviewFolder : session.SourcePath) +
        session.CurrentFileName);
    if (session.CompanyType == "council") RebuildQuestionList(engine, "FULL");
}

bool MakeFolder(Engine& engine, const std::string& path) {
    const std::filesystem::path host = engine.paths().toHost(path);
    std::error_code error;
    if (std::filesystem::is_directory(host, error)) return true;
    if (std::filesystem::create_directories(host, error) || std::filesystem::is_directory(host, error)) return true;
    engine.messages().ShowMessage("error", "There was a problem creating the\r\nsub-directory: " + path, 0);
    return false;
}

bool TestFolderWritable(Engine& engine, const std::string& folder) {
    const std::filesystem::path file = engine.paths().toHost(folder + "ExportTest.txt");
    {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out) return false;
        out << "testing\r\n";
        if (!out.flush()) return false;
    }
    std::error_code error;
    return std::filesystem::remove(file, error) && !error;
}

bool BypassLocalFileCheck(Engine& engine) {
    const Session& session = engine.session();
    return CodeIsOneOf(session.CompanyCode, localCheckBypassEditions) ||
           (CodeIsOneOf(session.CompanyCode, levelledBypassEditions) && session.AccessLevel != "3");
}

bool CopyQuestionnaireFile(Engine& engine, const std::string& source, const std::string& target) {
    std::string file;
    if (!ReadWholeFile(engine.paths().toHost(source), file)) return false;
    const std::string copy = WithFileStatus(engine, file, newFileStatus).value_or(file);
    return ReplaceFileAtomically(engine.paths().toHostForWriting(target), copy);
}

std::string GenerateFreeFileName(Engine& engine, const std::string& folder, const std::string& extension, bool reserve,
                                 const std::function<void()>& onTakenNames) {
    const bool checked =
        BypassLocalFileCheck(engine) || !CodeIsOneOf(engine.session().CompanyCode, unsharedFileNameEditions);
    int counter = 0;
    int warnings = 0;
    for (;;) {
        ++counter;
        const std::string name =
            SafeFileNamePart(GetDefaultFileName(engine) + LCase(GenerateClientReference(engine))) + "." + extension;
        if (!checked) return name;
        if (reserve ? ReserveFileName(engine, folder + name) : !fileExists(engine, folder + name)) return name;
        if (counter < takenNamesBeforeWarning) continue;
        if (onTakenNames) onTakenNames();
        engine.messages().ShowMessage(
            "Save File", "A file named " + name + " already exists\r\n\r\nThe system will now generate a new reference",
            0);
        if (++warnings >= warningsBeforeGivingUp) return {};
        counter = 0;
    }
}

// Only the placeholder itself is removed, never a file someone saved under the name.
bool ReserveFileName(Engine& engine, const std::string& path) {
    const std::string host = engine.paths().toHostForWriting(path).string();
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string line = std::string(placeholderText) + "\r\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    ::unlink(host.c_str());
    return false;
}

bool HoldsQuestionnaire(Engine& engine, const std::string& path) {
    std::string file;
    if (!ReadWholeFile(engine.paths().toHost(path), file)) return false;
    const std::size_t end = file.find_first_of(",\r\n");
    return (end == std::string::npos ? file.size() : end) > 30;
}

}  // namespace torvaline
