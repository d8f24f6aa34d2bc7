// The save-changes question, the new questionnaire, closing the view, unloading the windows,
// and the inbox files offered at start-up.
#include "session/files/new_questionnaire.h"

#include <filesystem>
#include <vector>

#include "app/session_reset.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/document_view.h"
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
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_paging.h"
#include "script/commands/store/reference_numbers.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/file_dialogs.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"

namespace torvaline {

// The count in the type has to follow the list. A name too many does not compile, but a name too
// few does, and leaves an empty entry at the end.
const std::array<std::string_view, 37> UnloadOrder = {
    "AboutFrm",      "Build",    "CharityEdit", "CharityFrm", "ChangePassword", "Document2",   "DocFont",
    "DocHistory",    "DeTools",  "drivepath",   "Explorer",   "FileOpen",       "Level1Help",  "Logon",
    "OpenSelect",    "paper",    "Password",    "PickList",   "PrintSetup",     "PrintV2",     "SPCHR",
    "spellpop",      "ScripRep", "wqhow",       "Wqpresel",   "wqshort",        "WQSPLASH",    "wqwhere",
    "NewOneWhere",   "Pdbase",   "ProductPath", "wqshare",    "ParaEdit",       "VeltoServer", "WQFASWaiting",
    "EditNumbering", "VCommand"};

namespace {

// Editions that clear the will reference of a new questionnaire.
constexpr CodeList newReferenceEditions = "c2 b2 a7";
// Editions whose "fp" product asks to save changes now.
constexpr CodeList fpSavePromptEditions = "a2 a1 b6 a4";
// Used together with the edition list above: the special wording appears only when both the
// product and the edition match.
constexpr CodeList fpSavePromptProducts = "fp";
// Editions that offer no previous responses.
constexpr CodeList noPreviousResponsesEditions = "a7 a9 a6";
// Editions whose new files are of version 2.
constexpr CodeList versionTwoEditions = "d6 e3 d7";
// Editions that run the NEWQ script (besides the second group).
constexpr CodeList newQuestionnaireScriptEditions = "c3 b8 c6 b5 a8 c4 b4 c5 b7 c9";
// Editions whose will and "tm" products open with a script.
constexpr CodeList openingScriptEditions = "f3 d8";
// Products besides the will product that run OPNQ when made in `openingScriptEditions`.
constexpr CodeList openingScriptProducts = "tm";
// Editions that offer no question text.
constexpr CodeList noQuestionTextEditions = "d6 e3";
// Editions whose level 3 users may not view the document.
constexpr CodeList levelThreeViewFreeEditions = "a2 a1";

// Editions whose new questionnaire is the "cm" product.
constexpr CodeList cmNewQuestionnaireEditions = "a3";
// Editions whose "kd" product opens its script on a new questionnaire.
constexpr CodeList kdScriptEditions = "k7";
// Counts only together with kdScriptEditions; the same product in another edition does not open
// its script through this rule.
constexpr CodeList kdScriptProducts = "kd";
// Products a corporate user never names by hand.
constexpr CodeList manualNamingFreeProducts = "sq fp";

bool corporate(Engine& engine) { return engine.sessions().CorporateMode; }
// The name the corporate save prompt quotes; "" when it quotes CurrentFileName.
std::string corporateDisplayName(Engine& engine) {
    // Besides returning a name, this can change CurrentFileName, so ConfirmSaveChanges keeps a
    // copy first and restores it when the answer is No or Cancel.
    Session& session = engine.session();
    if (CodeIsOneOf(session.ProductCode, SystemParameterProducts)) return "System Options";
    if (engine.company().EditionRulesActive) {
        // The extension is cut at the last dot and keeps that dot. The new name is the WILLNO
        // answer without its first two characters, shortened to its last eight, in lower case:
        // ">*AB12345678" with "old.wq1" leads to "12345678.wq1".
        const int dot = InStrRev(session.CurrentFileName, ".");
        const std::string extension = dot > 0 ? Mid(session.CurrentFileName, dot) : std::string();
        session.CurrentFileName =
            LCase(SafeFileNamePart(Right(Mid(engine.store().Look("WILLNO", "ANY"), 3), 8)) + extension);
        // An empty result makes the question quote CurrentFileName, which has just been given the
        // new name.
        return {};
    }
    const int dot = InStr(session.CurrentFileName, ".");
    // The whole part before the first dot must be "unnamed", which is stricter than the
    // seven-letter test of the Save As dialog: "unnamed2.wq1" keeps its name here. From
    // "Unnamed.wq1" the extension passed on is "wq1", this time without the dot.
    if (LCase(dot > 0 ? Left(session.CurrentFileName, dot - 1) : session.CurrentFileName) != "unnamed") return {};
    const std::string extension =
        dot > 0 ? Mid(session.CurrentFileName, InStrRev(session.CurrentFileName, ".") + 1) : std::string();
    // Handed to GenerateFreeFileName as a callback. WILREF is emptied before MakeReference runs,
    // so the old reference is gone from the store when the new one is made, and the result is
    // written behind the ">*" marker.
    const auto newReference = [&engine] {
        if (!CodeIsOneOf(engine.session().CompanyCode, newReferenceEditions)) return;
        engine.store().Write("WILREF", "");
        engine.store().Write("WILREF", ">*" + MakeReference(engine, "WILREF"));
    };
    const std::string name = GenerateFreeFileName(engine, session.SourcePath, extension, false, newReference);
    // Without a generated name CurrentFileName stays as it is and the question quotes that.
    if (name.empty()) return {};
    const std::string prefix = SafeFileNamePart(GetDefaultFileName(engine));
    // CurrentFileName gets the bare name, while the caller gets it with the prefix.
    // ConfirmSaveChanges stores the prefixed form only on the path that saves without the dialog.
    session.CurrentFileName = name;
    return prefix + name;
}

// Returns the title and hands the question back through `prompt`. The filing wording is tested
// first and so wins over the BinaryFileRequired wording.
std::string questionTitle(Engine& engine, const std::string& displayName, std::string& prompt) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.ProductCode, fpSavePromptProducts) &&
        CodeIsOneOf(session.CompanyCode, fpSavePromptEditions)) {
        prompt = "Save changes Now?";
        return "Filing Information Has Changes";
    }
    if (engine.productSettings().BinaryFileRequired) {
        // With manual naming the question quotes no file name, because the user may still choose
        // one in the Save As dialog. Otherwise an empty displayName falls back to CurrentFileName.
        prompt = engine.systemOptions().ManualFileNaming
                     ? "Save changes now?"
                     : "Save changes to " + (displayName.empty() ? session.CurrentFileName : displayName) + "?";
        return "Questionnaire/Document has Changes";
    }
    prompt = "Save changes now?";
    return "Questionnaire has Changes";
}

// Lists the files directly in the inbox; subfolders are neither listed nor entered. If the folder
// cannot be opened, the error code is set instead of an exception being thrown and the list is
// empty, so start-up goes on without a question.
std::vector<std::filesystem::path> inboxFiles(Engine& engine) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = FindEntryNoCase(engine.paths().homeFolder(), "inbox");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    return files;
}

}  // namespace

// Answers "OK" when nothing was unsaved or the save went through, "No" when the changes are to be
// dropped, and "Cancel" when the caller must stop. A save that ends in "NO SAVE" also gives
// "Cancel", so that the unsaved answers are not thrown away.
std::string ConfirmSaveChanges(Engine& engine, int /*mode*/) {
    Session& session = engine.session();
    // Must be taken before corporateDisplayName, which may already replace CurrentFileName while
    // the question is being prepared.
    const std::string remembered = session.CurrentFileName;
    if (!HasUnsavedChanges(engine)) return "OK";
    session.PendingAction.clear();
    std::string displayName;
    if (corporate(engine)) displayName = corporateDisplayName(engine);
    engine.sessions().PromptDisplayName = displayName;
    std::string prompt;
    const std::string title = questionTitle(engine, displayName, prompt);
    Messages& messages = engine.messages();
    // Preset so that a message leaving no answer counts as Cancel, the choice that loses nothing.
    messages.MessageResult = ButtonCancel;
    messages.ShowMessage(title, prompt, 3 + 32);
    // The name made up for the question is only shown: a file not saved here keeps its own
    // name, so that a later save of a never-saved file still asks for one.
    if (messages.MessageResult == ButtonCancel || messages.MessageResult == ButtonNo) {
        session.CurrentFileName = remembered;
        return messages.MessageResult == ButtonCancel ? "Cancel" : "No";
    }
    // The products in manualNamingFreeProducts pass over both naming steps, even in corporate
    // mode, and go straight to the save below.
    if (corporate(engine) && !CodeIsOneOf(session.ProductCode, manualNamingFreeProducts)) {
        if (engine.systemOptions().ManualFileNaming) {
            // The generated name is swapped back for the unnamed one, because ShowSaveAsDialog
            // opens its dialog only for an unnamed file or a pending "SaveAs". With the generated
            // name it would save without asking.
            if (InStr(LCase(remembered), "unnamed") > 0) session.CurrentFileName = remembered;
            session.PendingAction = "Save";
            ShowSaveAsDialog(engine);
            if (session.PendingAction == "Cancel" || session.PendingAction == "NO SAVE") return "Cancel";
            SetSaveEnabled(engine, false);
            return "OK";
        }
        // From here the name shown in the question is the file's real name, prefix included.
        if (!displayName.empty()) session.CurrentFileName = displayName;
    }
    if (corporate(engine)) session.PendingAction = "Save";
    SaveQuestionnaire(engine);
    if (session.PendingAction == "Cancel" || session.PendingAction == "NO SAVE") return "Cancel";
    SetSaveEnabled(engine, false);
    return "OK";
}

// Starts an empty questionnaire in the current product. Mode 2 keeps the session values and mode 1
// stops short of opening the questionnaire. A PendingAction of "ClearData" on entry resets the
// data without the save question or the closing of the views.
void NewQuestionnaire(Engine& engine, int mode) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    MainCommands& commands = engine.commands();
    sessions.PreviousFileName.clear();
    engine.printing().formPages().FormDefinitionName.clear();
    // Stays set for the whole run, so each early return below has to clear it again.
    sessions.NewQuestionnaireRunning = true;
    engine.page().Entry.ClearHiddenAnswerValues();
    if (session.PendingAction != "ClearData") {
        // The question is left out only when the edition is in SaveAsOptionalEditions and
        // SaveAsRequired is 0. The setting is put back to 0 further down, so it must be read
        // before that.
        const bool asks = !(CodeIsOneOf(session.CompanyCode, SaveAsOptionalEditions) &&
                            engine.scripts().Settings.SaveAsRequired == 0);
        // Only "Cancel" stops here. "No" carries on, and the unsaved answers are given up.
        if (asks && ConfirmSaveChanges(engine, 0) == "Cancel") {
            sessions.NewQuestionnaireRunning = false;
            return;
        }
        if (CodeIsOneOf(session.CompanyCode, noPreviousResponsesEditions)) {
            commands.SetCommandEnabled("previousResponses", false);
            commands.SetCommandChecked("previousResponses", false);
        }
        SetQuestionPaging(engine);
        ApplySectionSpanOverrides(engine, SpanOverrides::StartUp);
        SetSaveEnabled(engine, false);
        commands.SetCommandEnabled("toolbar", false);
        // Emptied after the save question, so that a "Cancel" found below comes from closing the
        // views and is not left over from before.
        session.PendingAction.clear();
        // The document goes first: CloseQuestionnaireView opens a document still on screen again
        // for its new size, which would be wasted work here.
        CloseDocumentView(engine);
        if (engine.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine);
        if (session.PendingAction == "Cancel") {
            sessions.NewQuestionnaireRunning = false;
            return;
        }
        if (CodeIsOneOf(session.CompanyCode, cmNewQuestionnaireEditions)) {
            // The code must change before the tables are set up and before the unnamed file takes
            // its extension from it.
            session.ProductCode = "cm";
            engine.kbTables().InitProductTables();
        }
    }
    if (mode != 2) engine.store().sessionValues().ClearForNewQuestionnaire();
    InlineSettings& settings = engine.scripts().Settings;
    // These script settings belong to the questionnaire being left; without the reset the new one
    // would start with its save rule and question lock.
    settings.SaveAsRequired = 0;
    settings.WebSessionFlag = 0;
    settings.QuestionLock = false;

    sessions.CurrentPerson = 1;
    commands.SetCommandChecked("person1", false);
    commands.SetCommandEnabled("person1", false);
    // The closing digit matches CurrentPerson, just set to 1, so product "wq" gives "Unnamed.wq1".
    // The word "Unnamed" is also what makes the first Save As ask for a name.
    session.CurrentFileName = "Unnamed." + session.ProductCode + "1";
    engine.store().InterviewFolder.clear();
    engine.sessions().ClientReference.clear();
    engine.session().StatusString = engine.status().MakeInitialStatus();
    engine.status().RefreshStatusMenu();
    commands.ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine.activity().LoadActivityList();
    engine.productSettings().InitialiseProductSettings(0);
    commands.SetCommandEnabled("viewnotes", false);
    // The company settings are read again from the product INI file it was first read from.
    if (!engine.company().ProductIniPath.empty())
        (void)engine.company().InitialiseCompany(engine.catalogue().Rows(), engine.catalogue().GetProductKeyPrefix());

    ResetQuestionnaireSession(engine);
    session.QuestionCount = 0;
    sessions.RememberedPageProduct.clear();
    // CloseQuestionnaireView has just stored the scroll position of the old questionnaire, so this
    // has to come after it, or the new one would inherit that position.
    sessions.RememberedPageScroll = 0;
    sessions.ViewArrangement = 0;
    sessions.StoreClearedSinceLoad = true;
    // Must come before the version is set below, as clearing the details afterwards would lose it.
    engine.fileDetails().ClearFileDetails();
    // A new client's interview starts unsigned: the signature kept is the last client's.
    engine.interviewFiles().SignatureText.clear();
    engine.interviewFiles().SignatureImage = {};
    if (CodeIsOneOf(session.CompanyCode, versionTwoEditions)) engine.fileDetails().SetFileDetail("Version=", "2");
    if (CodeIsOneOf(session.CompanyCode, VersionFourEditions)) engine.fileDetails().SetFileDetail("Version=", "4");
    commands.SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
    RebuildQuestionList(engine, "FULL");

    if (CodeIsOneOf(session.CompanyCode, newQuestionnaireScriptEditions) || IsSecondGroupEdition(session))
        engine.scripts().RunScript("NEWQ", "NO MESSAGE");
    // There are two ways to run OPNQ: edition "k7" with product "kd", or an edition in
    // openingScriptEditions with its default product or "tm". Edition "f3" with "kd" runs it only
    // if "kd" is the default product there.
    const bool opensScript =
        (CodeIsOneOf(session.CompanyCode, kdScriptEditions) && CodeIsOneOf(session.ProductCode, kdScriptProducts)) ||
        (CodeIsOneOf(session.CompanyCode, openingScriptEditions) &&
         (session.ProductCode == GetDefaultProductCode(session) ||
          CodeIsOneOf(session.ProductCode, openingScriptProducts)));
    if (opensScript) engine.scripts().RunScript("OPNQ", "NO MESSAGE");
    if (session.PendingAction != "ClearData" && mode != 1) {
        // Set immediately before the call, since PendingAction is how OpenQuestionnaire is told
        // what to do.
        session.PendingAction = "read data";
        OpenQuestionnaire(engine);
    }
    commands.SetCommandEnabled("toolbar", true);
    sessions.NewQuestionnaireRunning = false;
    engine.document().tables().ParagraphCount = 0;
}

// Takes back the commands that need a questionnaire on screen and leaves those that the document
// view, if still open, can serve. It neither saves nor asks, so a caller about to drop the answers
// must run ConfirmSaveChanges first.
void CloseQuestionnaireView(Engine& engine) {
    Session& session = engine.session();
    MainCommands& commands = engine.commands();
    // Kept so that the page position outlives the view; NewQuestionnaire sets it back to 0
    // afterwards.
    engine.sessions().RememberedPageScroll = engine.page().VScroll1.Value;
    engine.sessions().QuestionnaireOpen = false;
    engine.page().Entry.ClearHiddenAnswerValues();
    commands.SetCommandEnabled("toolbar", false);
    commands.SetCommandChecked("viewq", false);
    for (const char* name : {"fontsize", "im1", "im2", "language1", "language2", "rcm", "person1", "person2", "spell",
                             "currentspell", "overview", "locator", "cut", "copy", "paste"})
        commands.SetCommandEnabled(name, false);
    if (CodeIsOneOf(session.CompanyCode, noQuestionTextEditions)) commands.SetCommandEnabled("qtext", false);
    // Print and export now depend on the document alone. With a document open, export still
    // follows the ExportFacility option; without one, both are switched off.
    if (engine.sessions().DocumentOpen) {
        commands.SetCommandEnabled("editdoc", true);
        commands.SetCommandEnabled("print", true);
        commands.SetCommandEnabled("export", engine.systemOptions().ExportFacility);
    } else {
        commands.SetCommandEnabled("print", false);
        commands.SetCommandEnabled("export", false);
    }
    commands.SetCommandEnabled("saveas", false);
    commands.SetMenuItemEnabled("MnuGotoQuestion", false);
    commands.SetCommandEnabled("toolbar", true);
    const bool levelThreeEdition =
        CodeIsOneOf(session.CompanyCode, levelThreeViewFreeEditions) && session.AccessLevel == "3";
    // The document can be opened from here only in view mode 1, and not by level 3 users of the
    // editions listed. In edition "a2" with mode 1, level "2" has the command and level "3" does
    // not.
    commands.SetCommandEnabled("viewd", DocumentViewModeOf(engine) == 1 && !levelThreeEdition);
    MainWindowResize(engine);
    commands.SetCommandChecked("viewq", false);
    // The document view left alone is laid out again for its new size.
    QuestionnaireSessions& sessions = engine.sessions();
    // 2 stands for the document alone and 0 for no view at all. A document that already had
    // arrangement 2 is not laid out a second time.
    const int arrangement = sessions.DocumentOpen ? 2 : 0;
    if (arrangement != sessions.ViewArrangement && sessions.DocumentOpen) {
        // Scroll syncing stops and the position returns to the top before the new layout, because
        // the old offset was measured on the old one. ViewArrangement is set ahead of
        // OpenDocumentView so that the new value is in place while the view opens.
        engine.documentView().StopScrollSync();
        sessions.DocumentScrollPosition = 0;
        sessions.ViewArrangement = arrangement;
        OpenDocumentView(engine);
    }
    sessions.ViewArrangement = arrangement;
}

// Clears the two open flags and nothing else: no question is asked, no answers are saved and no
// commands change. Unsaved work has to be dealt with before this call.
void UnloadAllForms(Engine& engine) {
    engine.sessions().DocumentOpen = false;
    engine.sessions().QuestionnaireOpen = false;
}

void OfferInboxFiles(Engine& engine) {
    // Read once, before the question, and used again for the deletion at the end.
    const std::vector<std::filesystem::path> offered = inboxFiles(engine);
    if (offered.empty()) return;
    // Only text for the messages; the search itself is done by inboxFiles, which finds the folder
    // whatever the case of its name.
    const std::string pattern = engine.paths().homeFolder().string() + "\\inbox\\*.*";
    Messages& messages = engine.messages();
    // Without a clear Yes the files are neither loaded nor deleted, and the user is told what that
    // means.
    messages.MessageResult = ButtonNo;
    messages.ShowMessage("Files Found in Inbox",
                         "Files detected in " + pattern + "\r\nDo you want to load these files?", 4);
    if (messages.MessageResult != ButtonYes) {
        messages.ShowMessage("Please Note",
                             "The files currently in the folder: " + pattern +
                                 "\r\nwill NOT be available in the File Explorer.\r\n"
                                 "However, earlier versions of a given document may exist.",
                             48);
        return;
    }
    // Loading comes before the offer to delete, so the originals are still in place while the
    // script reads them.
    engine.scripts().RunScript("INBOX", "NO MESSAGE");
    // The result still holds Yes from the first question. Without this reset, a second question
    // left unanswered would delete the files.
    messages.MessageResult = ButtonNo;
    messages.ShowMessage("Files in Inbox", "Do you want to delete the files just loaded from the inbox?", 4);
    if (messages.MessageResult != ButtonYes) return;
    // Only the files offered go: any that arrived since stay for the next start.
    for (const std::filesystem::path& file : offered) {
        // The error code keeps a file that cannot be removed from throwing, so the remaining ones
        // are still tried.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

// The item is hidden and not destroyed, so it can be shown again under the same name; index 3
// hides "MnuPage3".
void RemoveFormPageMenuItem(Engine& engine, int index) {
    engine.commands().SetMenuItemVisible("MnuPage" + std::to_string(index), false);
}

}  // namespace torvaline
