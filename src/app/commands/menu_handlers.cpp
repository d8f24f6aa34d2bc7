// The menu and toolbar handlers: a table from each control's design name to its handler.
// Nearly every handler finishes the previous toolbar command, calls one operation of
// another subsystem and releases its ribbon; ribbons do nothing while code changes their
// states (SuppressUiEvents).
#include <cassert>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#include "app/app_editions.h"
#include "app/commands/help_commands.h"
#include "app/commands/language_commands.h"
#include "app/commands/locator_commands.h"
#include "app/form1.h"
#include "app/voice/voice_commander.h"
#include "app/windows/about_window.h"
#include "app/windows/build_window.h"
#include "app/windows/welcome_panel.h"
#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "document/assembly/assembly_services.h"
#include "document/editing/document_editing.h"
#include "document/editing/numbering/numbering_styles.h"
#include "document/editing/paragraph_editor.h"
#include "document/editing/paragraph_edits.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_answers_file.h"
#include "exchange/export/export_window.h"
#include "exchange/import/forms/load_xml_picker.h"
#include "exchange/online/online_will_list.h"
#include "exchange/windows/word_export_window.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_settings.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "printing/run/classic_print.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/answers/answer_clipboard.h"
#include "questionnaire/page/answers/spelling.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/files/label_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/document_chooser.h"
#include "session/dialogs/path_dialogs.h"
#include "session/dialogs/view_commands.h"
#include "session/files/client_switch.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions that begin a new questionnaire when the open one closes.
constexpr CodeList newAfterCloseEditions = "b1";
// Editions that close without the interface's events.
constexpr CodeList quietCloseEditions = "a9";
// Editions that guard a completed (status C) will.
constexpr CodeList completedWillEditions = "a1";
// The Language menu's items: "MnuLanguage1" to "MnuLanguage10", one a questionnaire
// language.
constexpr std::string_view LanguageItemPrefix = "MnuLanguage";
// The number after the prefix counts from 1, while SelectQuestionnaireLanguage is called with a
// position counted from 0, so items 1 to 10 become 0 to 9 in MenuClick.
constexpr int LanguageItemCount = 10;
// The help file's index topic.
constexpr int HelpIndexTopic = 4000;

// Editions whose second person needs a second or third surname answered.
constexpr CodeList personNameCheckEditions = "c2 b2 a7oxlo";
// Editions whose report runs with the toolbar disabled.
constexpr CodeList reportToolbarEditions = "a1 b6 a4";
// Editions whose power of attorney is built again before its document is viewed.
constexpr CodeList redoBeforeViewEditions = "d3 d4 c8";
// Editions whose "sp" product asks the document password before the view opens.
constexpr CodeList documentPasswordEditions = "e4";
// Works as a pair with the edition list above it: viewDocument asks for the password only when
// both the edition and the product match and the store holds a password.
constexpr CodeList documentPasswordProducts = "sp";
// Editions whose will document is viewed only once its questionnaire has been loaded.
constexpr CodeList loadedBeforeViewEditions = "c9";
// Editions whose document is viewed only once the client is identified (saved as).
constexpr CodeList identifiedBeforeViewEditions = "a4";
// Editions whose report builds the database first, with the questionnaire open.
constexpr CodeList databaseReportEditions = "e6";
// Editions whose report is an administrator's update.
constexpr CodeList administratorReportEditions = "a3";
// Products whose documents have no second person to switch to.
constexpr CodeList singlePersonProducts = "bl";
// Products that load an application form from XML.
constexpr CodeList xmlLoadProducts = "wq lp";
// Compared with the main window's height in exportWillsToPdf: 8999 is refused and 9000 is
// accepted.
constexpr int ExportWindowMinimumHeight = 9000;

}  // namespace

// Handlers call this before their own work, so that the previous toolbar command is over before
// the questionnaire or document changes under it. A handler that can still refuse often tests for
// that first and calls this afterwards.
void Form1::finishCommand() { FinishCommand(engine_, 0); }

// Ends a session that was launched for CRM. The answers file is written first because endProgram
// is the last step and nothing can be saved after it; the message stands between the two, so the
// user sees why the window goes.
void Form1::endForCrm() {
    WriteCrmAnswersXml(engine_);
    engine_.messages().ShowMessage("Information", "System will now close", 0);
    endProgram();
}

// Installations launched by another system hand back instead of starting a questionnaire:
// true when they did.
bool Form1::handedBack() {
    // This test comes before the case-system link, so with both settings present the answers are
    // written and the program ends, and the plain close below is not reached.
    if (values.CrmLaunchSetup) {
        endForCrm();
        return true;
    }
    if (values.CaseSystemLink == 0) return false;
    // The callers return at once when this function gives true and never reach their own release
    // of P_New, so the ribbon has to be let go here, before the window closes.
    engine_.commands().ReleaseRibbon("P_New");
    CloseMe();
    return true;
}

// Starts a new questionnaire unless the installation hands back to the system that launched it.
// The hand-back is tested before anything is finished or cleared, because in that case the open
// answers are what gets handed over.
void Form1::newCommand() {
    MainCommands& commands = engine_.commands();
    if (handedBack()) return;
    finishCommand();
    // These editions pass 1 to NewQuestionnaire and show the questionnaire straight away; the
    // others pass 0 and make no call to open it here.
    if (CodeIsOneOf(engine_.session().CompanyCode, newAfterCloseEditions)) {
        NewQuestionnaire(engine_, 1);
        OpenQuestionnaire(engine_);
    } else {
        NewQuestionnaire(engine_, 0);
    }
    // Tested after both branches, so it reflects whatever view is open once the new questionnaire
    // exists. A closed view skips the report about a product without questions.
    if (engine_.sessions().QuestionnaireOpen) ReportProductWithoutQuestions(engine_);
    commands.ReleaseRibbon("P_New");
    // Adding notes is switched off along with the new questionnaire; importFromService does the
    // same, so keep the two in step.
    commands.SetCommandEnabled("addnotes", 0);
}

// Follows newCommand's path with a plain new questionnaire, then shows the import window last, so
// imported answers have a fresh questionnaire to go into rather than the previous client's.
void Form1::importFromService() {
    MainCommands& commands = engine_.commands();
    if (handedBack()) return;
    finishCommand();
    NewQuestionnaire(engine_, 0);
    commands.ReleaseRibbon("P_New");
    commands.SetCommandEnabled("addnotes", 0);
    ShowImportFromService(engine_);
}

// Export needs a document that is up to date and answers that are saved. The outstanding update is
// tested first, so the user is not asked about saving for an export that would be refused anyway.
void Form1::exportToWord() {
    Messages& messages = engine_.messages();
    Session& session = engine_.session();
    if (engine_.page().UpdateRequired != 0) {
        messages.ShowMessage("Export Unavailable", "Unable to export whilst document update outstanding", 48);
        return;
    }
    // "Cancel" gives up, "No" leads to a second question, and any other reply goes straight to the
    // export window.
    const std::string reply = ConfirmSaveChanges(engine_, 0);
    if (reply == "Cancel") return;
    if (reply == "No") {
        // Refusing to save is not accepted as a way through: the user either agrees to save now or
        // the export ends here.
        messages.ShowMessage("Export Unavailable", "Unable to export whilst Save outstanding\r\nSave Now?", 36);
        if (messages.MessageResult != ButtonYes) return;
        SaveQuestionnaire(engine_);
        // The save reports being abandoned through PendingAction, so it is read directly after
        // SaveQuestionnaire. Without this test the export would go on with unsaved answers.
        if (session.PendingAction == "Cancel") return;
    }
    ShowExportWindow(engine_);
}

void Form1::odbcSecurity() {
    Session& session = engine_.session();
    // The level is held as text and compared as a number: "9" goes on to the logon window, "8"
    // gets the refusal, and text without a number counts as 0 and is refused too.
    if (Val(session.AccessLevel) > 8) {
        // Set before the logon window is shown, so the purpose of the logon is already on record
        // in the session while that window is up.
        session.PendingAction = "ODBC Security";
        ShowLogonWindow(engine_, engine_.commands().startup.TempFileMode);
        return;
    }
    engine_.messages().ShowMessage("ODBC Security", "You do not have permission to access these settings", 16);
}

// Serves both the paragraph tools and the answers, with the paragraph tools taking precedence
// while they are open. Only "cut" and "copy" are compared; any other word pastes, so a new command
// needs its own test.
void Form1::editCommand(const std::string& which) {
    if (engine_.commands().EditToolsOpen) {
        if (which == "cut")
            DeleteParagraph(engine_);
        else if (which == "copy")
            CopyParagraph(engine_);
        else
            PasteParagraph(engine_);
        return;
    }
    // With neither the paragraph tools nor a questionnaire open there is nothing to edit, and the
    // command does nothing.
    if (engine_.sessions().QuestionnaireOpen)
        which == "cut" ? CutAnswerText(engine_) : which == "copy" ? CopyAnswerText(engine_) : PasteIntoAnswer(engine_);
}

// Toggles the questionnaire view. It is reached from the menu item and from the P_ViewQ ribbon,
// and the guard comes first so that a state set by code is not taken as a click that would toggle
// the view back.
void Form1::viewQuestionnaire() {
    if (engine_.commands().SuppressUiEvents) return;
    finishCommand();
    // Read after finishCommand, so the choice between closing and opening rests on the state that
    // the previous command left behind.
    if (engine_.sessions().QuestionnaireOpen) {
        CloseQuestionnaireView(engine_);
        engine_.commands().SetCommandChecked("viewq", 0);
    } else {
        OpenQuestionnaire(engine_);
        engine_.commands().SetCommandChecked("viewq", 1);
    }
    // The child windows are laid out again in both cases, since a view has either appeared or
    // gone.
    MDI_Resize(0);
}

// Toggles the document view. Opening passes a chain of edition-specific conditions, and a failed
// one goes through the refused helper, which puts the controls back as they were for a closed
// document. The order matters: the power of attorney type is chosen before the product code is
// tested, and the rebuild comes directly before the view opens.
void Form1::viewDocument() {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    Messages& messages = engine_.messages();
    const std::string& edition = session.CompanyCode;
    finishCommand();
    // Asked only when the view is about to open; closing an open document needs no choice of type.
    if (!engine_.sessions().DocumentOpen) ChoosePowerOfAttorneyType(engine_);
    // By the time a refusal happens, the click has already changed the ribbon and perhaps the menu
    // item. This returns both to the closed state.
    const auto refused = [&] {
        commands.ReleaseRibbon("P_ViewD");
        // Changing the menu item and the questionnaire command from code must not count as user
        // clicks, so events are held off until both are set.
        commands.SuppressUiEvents = true;
        MenuItem* item = commands.menuItem("MnuViewDocument");
        item->checked = false;
        item->caption = "View Document";
        // The P_ViewD ribbon switches P_ViewQ off for a DocumentProduct before viewDocument runs.
        // A refused document must give the questionnaire command back, or the user would be left
        // without either view.
        commands.SetCommandEnabled("viewq", 1);
        commands.SuppressUiEvents = false;
    };
    // Look returns the answer behind a two-character prefix, as in ">*1", so Mid from position 3
    // leaves the answer itself, here "1". An empty remainder means that no password was set, and
    // the question is skipped.
    if (CodeIsOneOf(edition, documentPasswordEditions) && CodeIsOneOf(session.ProductCode, documentPasswordProducts) &&
        !engine_.sessions().DocumentOpen && !Mid(engine_.store().Look("ANSYPWD "), 3).empty()) {
        ShowPasswordWindow(engine_);
        // The password window answers through PendingAction. "Cancel" is the one outcome that
        // stops the view here.
        if (session.PendingAction == "Cancel") {
            refused();
            return;
        }
    }
    // The stored value is compared together with its prefix: ">*1" lets the view go on, and
    // anything else, an unanswered item included, refuses it. Products other than the session's
    // default are not held back.
    if (CodeIsOneOf(edition, loadedBeforeViewEditions) && engine_.store().Look("TMPSTOPN") != ">*1" &&
        session.ProductCode == GetDefaultProductCode(session)) {
        messages.ShowMessage(
            "Procedure Note:",
            "Document can not be viewed until questionnaire\r\nhas been loaded or new application created.", 64);
        refused();
        return;
    }
    // Looked up once for both directions, so that closing and opening agree on whether this
    // installation has a Commentary menu at all.
    const bool commentaryMenu = menuVisible["Commentary"];
    // From here on an open document means that the click was a request to close, so the remaining
    // conditions and the rebuild apply to opening alone.
    if (engine_.sessions().DocumentOpen) {
        CloseDocumentView(engine_);
        if (commentaryMenu) setCommentaryControls(false);
        MDI_Resize(0);
        return;
    }
    if (CodeIsOneOf(edition, identifiedBeforeViewEditions) && engine_.sessions().SaveAsPending != "SaveAs") {
        messages.ShowMessage("Procedure Note:", "Document can not be viewed until client has been identified.", 64);
        refused();
        return;
    }
    // The rebuild runs before OpenDocumentView, so the view comes up on the rebuilt document and
    // not on the one built earlier.
    if (CodeIsOneOf(edition, redoBeforeViewEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts))
        RedoDocument(engine_);
    OpenDocumentView(engine_);
    // The commentary choices are enabled for will products alone, whereas closing disables them
    // whatever the product. A change of product between the two therefore leaves nothing enabled.
    if (commentaryMenu && CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts)) setCommentaryControls(true);
    MDI_Resize(0);
}

// Covers the "off" and "only" choices on both ribbon and menu. The mixed choice, p_ComMix and
// mnuCommentaryImbedded, is left untouched here.
void Form1::setCommentaryControls(bool on) {
    MainCommands& commands = engine_.commands();
    commands.ribbon("p_ComOff").enabled = on;
    commands.ribbon("P_ComOnly").enabled = on;
    commands.SetMenuItemEnabled("mnuCommentaryOff", on);
    commands.SetMenuItemEnabled("mnuCommentaryOnly", on);
}

// Sets the two menu ticks as an opposite pair and then switches the voice commander itself. The
// ticks are changed while events are suppressed, since the guard at the top would otherwise let a
// tick set by code start the switch again.
void Form1::voiceCommander(bool on) {
    MainCommands& commands = engine_.commands();
    if (commands.SuppressUiEvents) return;
    commands.SuppressUiEvents = true;
    commandValues.VoiceCommanderOn = on;
    commands.SetMenuTicked("MnuVCOn", on);
    commands.SetMenuTicked("MnuVCOff", !on);
    commandValues.Timer3Enabled = on;
    commands.SuppressUiEvents = false;
    VoiceCommander& voice = Voice(engine_);
    // Switching off does not cancel a tick that is already waiting. That tick finds the voice
    // commander off in armTimer3 and ends without arming another.
    if (!on) {
        voice.SwitchOff();
        return;
    }
    voice.SwitchOn();
    armTimer3();
}

// The 250 ms timer of the voice commander, armed again after each tick while it is on.
void Form1::armTimer3() {
    // The timer can fire after this window has gone. The callback holds a weak pointer and tests
    // it before it touches any member, because the captured this would then point at nothing.
    const std::weak_ptr<bool> alive = alive_;
    timers_.startOnce("Timer3", 250, [this, alive] {
        if (alive.expired()) return;
        VoiceCommander& voice = Voice(engine_);
        // Tested again at the tick, as the mode may have changed during the 250 ms wait.
        if (!voice.VoiceCommanderOn) return;
        voice.Timer3Timer();
        // Timer3Timer may switch its own timer off, so the form's copy is refreshed from it and
        // the next tick is armed only if the timer is still wanted.
        commandValues.Timer3Enabled = voice.Timer3Enabled;
        if (voice.Timer3Enabled) armTimer3();
    });
}

// The ribbon's new state follows the menu item: pressed turns the mode on.
void Form1::relationshipCheck(bool pressed) {
    // Both ways in pass the final state: RibbonClick has stored the new state before it calls, and
    // the MnuRCM item flips the ribbon itself.
    MainCommands& commands = engine_.commands();
    finishCommand();
    OutstandingQuestions& outstanding = engine_.outstandingQuestions();
    outstanding.RelationshipCheckMode = pressed;
    commands.SetMenuTicked("MnuRCM", pressed);
    // The mode has to be set before this call, since the list of outstanding questions is worked
    // out afresh and would otherwise still follow the old mode.
    outstanding.UpdateOutstandingQuestions();
}

// Refusals come before finishCommand, so an inappropriate choice leaves the running command alone.
// What remains either runs a script or switches the answers to the second person, depending on the
// edition.
void Form1::secondPerson() {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    Messages& messages = engine_.messages();
    if (CodeIsOneOf(session.ProductCode, singlePersonProducts)) {
        messages.ShowMessage("Invalid Selection",
                             "It is not appropriate to select second person for this document type.", 64);
        return;
    }
    // Both surnames must be empty for the refusal: an answered SURNAME3 with an empty SURNAME2 is
    // enough to go on.
    if (CodeIsOneOf(session.CompanyCode, personNameCheckEditions) && Mid(engine_.store().Look("SURNAME2"), 3).empty() &&
        Mid(engine_.store().Look("SURNAME3"), 3).empty()) {
        messages.ShowMessage("Invalid Selection", "It is not appropriate to select a second person.", 64);
        // The click has already pressed P_Person2, so the pair is set back to show the first
        // person, who is still the current one.
        commands.SetRibbonPressed("P_Person1", true);
        commands.SetRibbonPressed("P_Person2", false);
        return;
    }
    finishCommand();
    if (CodeIsOneOf(session.CompanyCode, quietCloseEditions)) {
        // These editions run the mirror will script and stay on the first person, so the ribbon
        // and the menu tick are put back to that. Events are suppressed because pressing P_Person1
        // from code would otherwise act as a click and switch to the first person.
        commands.SuppressUiEvents = true;
        commands.ribbon("P_Person1").pressed = true;
        commands.SetMenuTicked("Mnu2ndPerson", false);
        commands.SuppressUiEvents = false;
        RunMirrorWillScript(engine_);
    } else {
        SwitchToSecondPerson(engine_);
    }
}

// Keeps the two ticks exclusive: port 1 ticks mnuCom1 and clears mnuCom2, and port 2 the reverse.
// The choice goes to the form's values, the settings file and the label commands.
void Form1::comPort(int port) {
    MainCommands& commands = engine_.commands();
    commands.SuppressUiEvents = true;
    commands.SetMenuTicked("mnuCom1", port == 1);
    commands.SetMenuTicked("mnuCom2", port == 2);
    commandValues.ComPort = port;
    // The file name is built from the edition's code: "a1" gives "a1prod.ini", which the path
    // mapper then turns into a path on this machine.
    IniFile ini(engine_.paths().toHost(engine_.session().CompanyCode + "prod.ini"));
    if (!ini.write("Parameters", "Com Port", std::to_string(port)))
        engine_.messages().ShowMessage("Error", "The Com Port setting could not be written", 48);
    // Reached even when the setting could not be written, so the chosen port still applies to this
    // session and it is only the stored setting that is missing.
    engine_.scripts().Labels.UseComPort(port);
    commands.SuppressUiEvents = false;
}

void Form1::exportWillsToPdf() {
    // Tested before the window is shown, because opening it leads to the end of the program; a
    // window that is too short gets a message and the session goes on.
    if (height < ExportWindowMinimumHeight) {
        engine_.messages().ShowMessage("Error", "The application window is too short to display the Export dialog", 16);
        return;
    }
    openExportWindow();
}

void Form1::openExportWindow() {
    // The callback writes to this form, so it must not be called once the form has gone.
    ShowExport2PDF(engine_, [this](bool on) { values.ExportUtilityMode = on; });
    // The export window is the program while it is open: closing it ends the program.
    CloseMe();
}

// Checks the spelling from the question being worked on, where spellAll begins at 0. The paragraph
// tools have no current question, so they get a note instead.
void Form1::currentSpell() {
    if (engine_.commands().EditToolsOpen) {
        engine_.messages().ShowMessage("Note", "No current question item", 0);
    } else {
        finishCommand();
        // Taken after finishCommand, so a change of current question made there is respected.
        int start = engine_.session().CurrentQuestion;
        RunGlobalSpellCheck(engine_, start);
    }
    // Cleared on both paths, or the button would stay down after the note or after the check.
    engine_.commands().SetCommandChecked("currentspell", 0);
}

void Form1::spellAll() {
    // Three conditions must hold together for the refusal: the edition, a will product and a
    // status containing "C". InStr gives the position counted from 1, so a "C" at the very start
    // gives 1 and still counts.
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, completedWillEditions) && IsWillProduct(session) &&
        InStr(engine_.session().StatusString, "C") > 0) {
        engine_.messages().ShowMessage(
            "Note",
            "As the First Level Check has been attained,\r\nit is no longer possible to use the "
            "spell check\r\nIf you wish to spell, rewind the status to Payment Recorded.",
            64);
        return;
    }
    // While the paragraph tools are open the same ribbon stores the paragraph being edited and
    // does not touch the questionnaire.
    if (engine_.commands().EditToolsOpen) {
        SaveParagraphEdit(engine_);
        return;
    }
    finishCommand();
    int start = 0;  // the whole questionnaire
    RunGlobalSpellCheck(engine_, start);
}

void Form1::viewNotes() {
    // A second click with the window already up refreshes its list and opens no second window.
    if (engine_.page().NotesWindowOpen) {
        RefreshNotesList(engine_);
    } else {
        // Must be in place before the window is shown, as PendingAction is how the session carries
        // a request to a window.
        engine_.session().PendingAction = "rebuild 0";
        ShowNotesWindow(engine_);
    }
    engine_.commands().ReleaseRibbon("P_Notes");
}

void Form1::userParagraphs() {
    Session& session = engine_.session();
    // PendingAction carries messages both ways here: it holds "QuestionText" when the window opens
    // and is read again afterwards for what the user chose. Any call put between the window and
    // the test below could overwrite the answer.
    session.PendingAction = "QuestionText";
    ShowParagraphFileWindow(engine_);
    if (session.PendingAction == "Paste From Clipboard" && engine_.sessions().QuestionnaireOpen)
        PasteIntoAnswer(engine_);
    engine_.commands().ReleaseRibbon("P_Custom");
}

// The edition decides which of three routes runs, and an edition in none of the lists gets no
// report and no message. The lists are tested in order, so an edition added to two of them would
// follow the earlier one.
void Form1::report() {
    const Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    ScriptInterpreter& scripts = engine_.scripts();
    Messages& messages = engine_.messages();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, databaseReportEditions)) {
        // The order is fixed: the database is built, the questionnaire is opened if it is not open
        // yet, and then the report script runs over both.
        scripts.RunScript("BLDDB", "NO MESSAGE");
        if (!engine_.sessions().QuestionnaireOpen) OpenQuestionnaire(engine_);
        scripts.RunScript("REP1", "NO MESSAGE");
        // The state is read again because the script has run since the view was opened. If a
        // questionnaire is still open, it is emptied first and then closed, so the report's last
        // client does not stay loaded.
        if (engine_.sessions().QuestionnaireOpen) {
            NewQuestionnaire(engine_, 0);
            CloseQuestionnaireView(engine_);
        }
    } else if (CodeIsOneOf(edition, reportToolbarEditions)) {
        // The toolbar is off while the script runs, so a click cannot start another command in the
        // middle of the report.
        commands.ToolbarEnabled = false;
        scripts.RunScript("REP1", "NO MESSAGE");
        commands.ToolbarEnabled = true;
    } else if (CodeIsOneOf(edition, administratorReportEditions)) {
        // Needs exactly level 9. ReportRunning and the disabled toolbar enclose the script alone,
        // and both are back to normal before the message appears.
        if (Val(session.AccessLevel) == 9) {
            commands.ToolbarEnabled = false;
            commandValues.ReportRunning = true;
            scripts.RunScript("REP1", "NO MESSAGE");
            commandValues.ReportRunning = false;
            commands.ToolbarEnabled = true;
            messages.ShowMessage("Information", "Update complete", 0);
        } else {
            messages.ShowMessage("Information", "You must be a System Administrator to run this function", 0);
        }
    }
}

// Asks first and names the directory, because the new database holds just the files found there.
// The REGEN script runs between the two settings of RebuildRunning, so that other code can tell a
// rebuild is under way.
void Form1::rebuildDatabase() {
    Messages& messages = engine_.messages();
    messages.ShowMessage("Rebuild Database",
                         "You are about to recreate the database for this file system, are you sure?\r\n\r\nNOTE: This "
                         "process can take a few minutes!\r\n\r\nNOTE: The resulting database will include only those "
                         "document files which currently reside in the '" +
                             engine_.session().DatabasePath + "' directory.",
                         36);
    if (messages.MessageResult == ButtonNo) return;
    commandValues.RebuildRunning = true;
    engine_.scripts().RunScript("REGEN", "NO MESSAGE");
    commandValues.RebuildRunning = false;
}

// Opens a web page of the settings in the desktop's browser, with the address as one
// argument and no shell; only web addresses are opened.
void Form1::openWebPage(const std::string& address) {
    if (LCase(Left(address, 7)) != "http://" && LCase(Left(address, 8)) != "https://") {
        engine_.messages().ShowMessage("Error",
                                       "The web address \"" + address + "\" is not a web page and is not opened", 48);
        return;
    }
    std::string error;
    if (!engine_.processes().start({"xdg-open", {address}, {}, {}}, &error))
        engine_.messages().ShowMessage("Error", "The web page could not be opened: " + error, 48);
}

void Form1::toggleGettingStarted() {
    // The new state is worked out once and then given to the stored setting, the form's value, the
    // menu map and the tick, so that the four cannot differ.
    const bool show = !values.ShowGettingStarted;
    WriteShowGettingStarted(engine_, show);
    values.ShowGettingStarted = show;
    menuChecked["Show Getting Started Panel"] = show;
    engine_.commands().SetMenuTicked("mnuShowGettingStarted", show);
}

// Turns a transfer state number into the text of the status band. States outside 1 to 12, such as
// 0, clear the text, so an old message does not stay behind.
void Form1::ftpStateChanged(int state) {
    std::string& text = engine_.commands().status.InfoText;
    if (state >= 1 && state <= 4)
        text = "Connecting to the remote server";
    else if (state >= 5 && state <= 8)
        text = "Downloading Update";
    else if (state == 9 || state == 10 || state == 12)
        text = "Download complete";
    else if (state == 11)
        text = "An error has occurred while communicating with the remote server";
    else
        text.clear();
}

// The flag is taken by reference and flipped in its owner, for example SoftMessagesOn in the
// script interpreter. The tick is set from the new value, so false becomes true and ticked.
void Form1::toggleTick(const char* item, bool& flag) {
    flag = !flag;
    engine_.commands().SetMenuTicked(item, flag);
}

// Like the other tables, this is built anew for a lookup, and its handlers keep a pointer to the
// form. They read session and settings when they run, not when the table is made.
Form1::MenuTable Form1::fileMenu() {
    return {
        {"MnuNew", [this] { newCommand(); }},
        {"MnuOpen",
         [this] {
             finishCommand();
             OpenQuestionnaireFile(engine_);
             engine_.commands().ReleaseRibbon("P_Open");
         }},
        {"mnuImportFromService", [this] { importFromService(); }},
        {"mnuLoadXML",
         [this] {
             const std::string& product = engine_.session().ProductCode;
             if (CodeIsOneOf(product, xmlLoadProducts))
                 ShowLoadXml(engine_);
             else
                 engine_.messages().ShowMessage("", "This functionality is not available for this activity", 0);
         }},
        {"MnuSave", [this] { MnuSaveClick(); }},
        {"MnuSaveAs", [this] { MnuSaveAsClick(); }},
        {"MnuSaveDefault", [this] { MnuSaveDefaultClick(); }},
        {"MnuPrint",
         [this] {
             finishCommand();
             engine_.printing().RunPrintCommand();
             engine_.commands().ReleaseRibbon("P_Print");
         }},
        {"MnuPrinterSetup", [this] { ShowPrinterSelect(engine_); }},
        {"MnuPrintOptions",
         [this] {
             finishCommand();
             ShowPrintSetup(engine_);
         }},
        {"mnuExport", [this] { exportToWord(); }},
        {"MnuSetProductPath", [this] { ShowProductPathWindow(engine_); }},
        {"mnuODBC", [this] { odbcSecurity(); }},
        {"MnuLast4_1", [this] { OpenRecentFile(engine_, engine_.commands().MenuCaption("MnuLast4_1")); }},
        {"MnuLast4_2", [this] { OpenRecentFile(engine_, engine_.commands().MenuCaption("MnuLast4_2")); }},
        {"MnuLast4_3", [this] { OpenRecentFile(engine_, engine_.commands().MenuCaption("MnuLast4_3")); }},
        {"MnuLast4_4", [this] { OpenRecentFile(engine_, engine_.commands().MenuCaption("MnuLast4_4")); }},
        {"MnuSoftMessaging", [this] { toggleTick("MnuSoftMessaging", engine_.scripts().SoftMessagesOn); }},
        {"MnuExit", [this] { CloseMe(); }},
    };
}

Form1::MenuTable Form1::editMenu() {
    return {
        {"MnuEditDoc",
         [this] {
             // MenuClick does not test SuppressUiEvents itself, so handlers for controls whose
             // state is also set by code make the test here.
             if (!engine_.commands().SuppressUiEvents) StartDocumentEditing(engine_);
         }},
        {"MnuCut", [this] { editCommand("cut"); }},
        {"MnuCopy", [this] { editCommand("copy"); }},
        {"MnuPaste", [this] { editCommand("paste"); }},
        {"MnuGotoQuestion", [this] { GotoCurrentQuestion(engine_); }},
    };
}

Form1::MenuTable Form1::viewMenu() {
    return {
        {"MnuViewQuestionnaire", [this] { viewQuestionnaire(); }},
        {"MnuViewDocument", [this] { viewDocument(); }},
        {"mnuDualScreen",
         [this] {
             if (!engine_.commands().SuppressUiEvents) DualScreenClick(engine_);
         }},
        {"mnuPreviousresponses",
         [this] {
             if (!engine_.commands().SuppressUiEvents) PreviousResponsesClick(engine_);
         }},
        {"MnuOverViewLocator", [this] { GotoSection(engine_); }},
        {"MnuScrollLocator",
         [this] {
             finishCommand();
             ShowScrollLocatorText(engine_);
         }},
    };
}

// The questionnaire's modes, fonts, numbering and commentary, and the developer switches.
Form1::MenuTable Form1::optionsMenu() {
    return {
        {"MnuVCOn", [this] { voiceCommander(true); }},
        {"MnuVCOff", [this] { voiceCommander(false); }},
        {"mnuIM1",
         [this] {
             finishCommand();
             SetInterviewMode(engine_);
         }},
        {"mnuIM2",
         [this] {
             finishCommand();
             SetBackOfficeMode(engine_);
         }},
        {"MnuFontSize",
         [this] {
             finishCommand();
             ToggleQuestionnaireFontSize(engine_);
             engine_.commands().ReleaseRibbon("P_FontSize");
         }},
        {"MnuRCM",
         [this] {
             // The menu item flips the ribbon, whose click follows the new state.
             Ribbon& ribbon = engine_.commands().ribbon("P_RCM");
             // Changed directly on the ribbon, without passing through RibbonClick, so
             // relationshipCheck is called once, with the state after the flip.
             ribbon.pressed = !ribbon.pressed;
             relationshipCheck(ribbon.pressed);
         }},
        {"fontnameset",
         [this] {
             ShowDocumentFontDialog(engine_);
             // An open document was laid out with the previous font and has to be built again; a
             // closed one needs nothing here.
             if (engine_.sessions().DocumentOpen) RedoDocument(engine_);
         }},
        {"NNN", [this] { SelectNumberingNNN(engine_); }},
        {"NNR", [this] { SelectNumberingNNR(engine_); }},
        {"NNA", [this] { SelectNumberingNNA(engine_); }},
        {"NAR", [this] { SelectNumberingNAR(engine_); }},
        {"WNA", [this] { SelectNumberingWNA(engine_); }},
        {"NNNN", [this] { SelectNumberingNNNN(engine_); }},
        {"showrefs",
         [this] {
             // The flag is flipped first, and the new value then shows or hides the build window.
             // The open strips and document are redrawn afterwards, so they are drawn with the
             // flag's new value.
             toggleTick("showrefs", commandValues.BuildWindowShown);
             ShowBuildWindow(engine_, commandValues.BuildWindowShown);
             if (engine_.sessions().QuestionnaireOpen) {
                 finishCommand();
                 DrawQuestionStrips(engine_, 1);
             }
             if (engine_.sessions().DocumentOpen) RedoDocument(engine_);
         }},
        {"ShowScript", [this] { toggleTick("ShowScript", engine_.scripts().ScriptInfoOpen); }},
        {"mnuReloadKB",
         [this] {
             engine_.kbTables().ReloadKnowledgeBase(1);
             // The language is selected again after the reload. CurrentLanguage counts from 1 and
             // the call from 0, so language 3 is passed as 2.
             if (CodeIsOneOf(engine_.session().CompanyCode, LanguageResetEditions))
                 SelectQuestionnaireLanguage(engine_, engine_.session().CurrentLanguage - 1);
         }},
        {"Mnu1stPerson",
         [this] {
             finishCommand();
             SwitchToFirstPerson(engine_);
         }},
        {"Mnu2ndPerson", [this] { secondPerson(); }},
        {"MnuNewNumbering",
         [this] { engine_.commands().SetMenuTicked("MnuNewNumbering", engine_.editing().ToggleNewNumbering()); }},
        {"MNULogTimes", [this] { toggleTick("MNULogTimes", commandValues.LogTimes); }},
        {"mnuShowAD",
         [this] {
             // Outside testing mode the item is still handled, but does nothing.
             if (engine_.session().TestingMode) OpenActionDataViewer(engine_.database());
         }},
        {"mnuCom1", [this] { comPort(1); }},
        {"mnuCom2", [this] { comPort(2); }},
        {"mnuCommentaryOff", [this] { ChooseCommentary(engine_, CommentaryChoice::Off, false); }},
        {"mnuCommentaryImbedded", [this] { ChooseCommentary(engine_, CommentaryChoice::Imbedded, false); }},
        {"mnuCommentaryOnly", [this] { ChooseCommentary(engine_, CommentaryChoice::Only, false); }},
    };
}

Form1::MenuTable Form1::toolsMenu() {
    return {
        {"mnuExport2PDF", [this] { exportWillsToPdf(); }},
        {"mnuCurSpell", [this] { currentSpell(); }},
        {"MnuAddNote",
         [this] {
             AddNote(engine_);
             engine_.commands().ReleaseRibbon("P_Addnote");
         }},
        {"MnuViewCNotes", [this] { viewNotes(); }},
        {"MnuReport1", [this] { report(); }},
        {"MnuRebuild", [this] { rebuildDatabase(); }},
        {"mnuRemoteSupport", [this] { openWebPage(commandValues.SupportAddress); }},
    };
}

Form1::MenuTable Form1::pevrinMenu() {
    return {
        {"mnuPevrinInfo", [this] { openWebPage(commandValues.InfoAddress); }},
        {"mnuPevrinMigration", [this] { openExportWindow(); }},
    };
}

Form1::MenuTable Form1::helpMenu() {
    return {
        {"Helpindex", [this] { ShowHelp(engine_, ChooseHelpFile(engine_), HelpIndexTopic); }},
        {"Helphelp", [this] { ShowHelp(engine_, ChooseHelpFile(engine_), 0); }},
        {"mnuTechSupport", [this] { openWebPage(commandValues.SupportAddress); }},
        {"mnuAbout", [this] { ShowAboutWindow(engine_); }},
        {"mnuShowGettingStarted", [this] { toggleGettingStarted(); }},
    };
}

// The status band's Cancel button, which long operations poll.
Form1::MenuTable Form1::statusBandControls() {
    // Only raises a flag and stops nothing by itself; the operation ends when it next looks at the
    // flag.
    return {
        {"ActionCancel", [this] { engine_.commands().status.CancelRequested = true; }},
    };
}

// Runs the handler for a control and tells whether there was one. True means that the name was
// found, even if the handler then refused or the user cancelled.
bool Form1::MenuClick(const std::string& control) {
    SharePlace();
    // Language items are recognised by their prefix and need no table entries. The bare prefix
    // with no number after it goes on to the tables.
    if (control.rfind(LanguageItemPrefix, 0) == 0 && control.size() > LanguageItemPrefix.size()) {
        // "MnuLanguage10" gives 10 and is passed as 9. A suffix that is not a number gives 0 and
        // is turned away by the range test, as 11 is.
        const int item = std::atoi(control.c_str() + LanguageItemPrefix.size());
        if (item < 1 || item > LanguageItemCount) return false;
        SelectQuestionnaireLanguage(engine_, item - 1);
        return true;
    }
    constexpr MenuTable (Form1::*menus[])() = {&Form1::fileMenu,    &Form1::editMenu,          &Form1::viewMenu,
                                               &Form1::optionsMenu, &Form1::toolsMenu,         &Form1::pevrinMenu,
                                               &Form1::helpMenu,    &Form1::statusBandControls};
    for (const auto menu : menus) {
        // The table is held in a local because the iterator and the handler it points to live
        // inside it. Calling through a temporary table would leave the handler dangling.
        const MenuTable handlers = (this->*menu)();
        const auto found = handlers.find(control);
        // The first table with the name wins, so a name repeated in a later menu would never be
        // reached.
        if (found == handlers.end()) continue;
        found->second();
        return true;
    }
    return false;
}

// Handles a click on a toolbar button, mostly by passing it to the menu item that does the same
// work. During suppressed events it returns true, so a state change made by code counts as dealt
// with and is not reported as an unknown ribbon.
bool Form1::RibbonClick(const std::string& name, bool pressed) {
    MainCommands& commands = engine_.commands();
    if (commands.SuppressUiEvents) return true;
    // Stored before the handler runs, because handlers may release or re-press ribbons and their
    // result must be the one that stays.
    commands.ribbon(name).pressed = pressed;
    // Every ribbon names a menu command that has a handler.
    const auto click = [&](const char* menu) {
        // The call stands outside the assert on purpose: with NDEBUG defined the assert vanishes,
        // and a call inside it would vanish as well.
        [[maybe_unused]] const bool handled = MenuClick(menu);
        assert(handled);
    };
    // For buttons that act once and are then released. Both the press and the release stop the
    // idle clock, but the release does not run the command a second time.
    const auto oneShot = [&](const char* menu) {
        commands.IdleClockRunning = false;
        if (pressed) click(menu);
    };
    const std::map<std::string, std::function<void()>> handlers = {
        {"P_New", [&] { oneShot("MnuNew"); }},
        {"P_Open",
         [&] {
             commands.IdleClockRunning = false;
             if (!pressed) return;
             finishCommand();
             click("MnuOpen");
         }},
        {"P_Save", [&] { P_SaveClick(pressed); }},
        {"P_Print", [&] { oneShot("MnuPrint"); }},
        {"P_ViewQ",
         [&] {
             commands.IdleClockRunning = false;
             // For a DocumentProduct the two views exclude each other, so the other view's ribbon
             // is disabled before this one is toggled. P_ViewD does the same in reverse.
             if (engine_.productSettings().ProductKind == DocumentProduct) commands.ribbon("P_ViewD").enabled = false;
             finishCommand();
             viewQuestionnaire();
         }},
        {"P_ViewD",
         [&] {
             if (engine_.productSettings().ProductKind == DocumentProduct) commands.ribbon("P_ViewQ").enabled = false;
             commands.IdleClockRunning = false;
             viewDocument();
         }},
        {"P_EditDoc",
         [&] {
             commands.IdleClockRunning = false;
             click("MnuEditDoc");
         }},
        {"P_Cut",
         [&] {
             click("MnuCut");
             // Unchecks the command after the edit, so the button does not stay down. Copy and
             // paste do likewise.
             commands.SetCommandChecked("cut", 0);
         }},
        {"P_Copy",
         [&] {
             click("MnuCopy");
             commands.SetCommandChecked("copy", 0);
         }},
        {"P_Paste",
         [&] {
             click("MnuPaste");
             commands.SetCommandChecked("paste", 0);
         }},
        {"p_DualScreen", [&] { click("mnuDualScreen"); }},
        {"P_IM1", [&] { click("mnuIM1"); }},
        {"P_IM2", [&] { click("mnuIM2"); }},
        {"P_FontSize",
         [&] {
             commands.RefreshToolbar();
             click("MnuFontSize");
         }},
        {"P_RCM", [&] { relationshipCheck(pressed); }},
        {"P_Person1",
         [&] {
             // P_Person1 and P_Person2 act as a pair in which one is released as the other is
             // pressed. Ignoring the release keeps one change of person from running two switches.
             if (!pressed) return;
             commands.RefreshToolbar();
             click("Mnu1stPerson");
         }},
        {"P_Person2",
         [&] {
             if (!pressed) return;
             commands.RefreshToolbar();
             click("Mnu2ndPerson");
         }},
        {"P_CurrentSpell", [&] { currentSpell(); }},
        {"p_Spell", [&] { spellAll(); }},
        {"P_Addnote", [&] { click("MnuAddNote"); }},
        {"P_Notes", [&] { click("MnuViewCNotes"); }},
        {"P_Custom", [&] { userParagraphs(); }},
        {"P_HelpC",
         [&] {
             engine_.ui().enterWhatsThisMode();
             commands.ReleaseRibbon("P_HelpC");
         }},
        {"P_HelpI",
         [&] {
             if (pressed) click("Helpindex");
             // Released on a press and on a release alike, so the button comes up whether or not
             // help was opened.
             commands.ReleaseRibbon("P_HelpI");
         }},
        {"P_OverView", [&] { oneShot("MnuOverViewLocator"); }},
        {"p_PreviousResponses", [&] { click("mnuPreviousresponses"); }},
        {"P_Language1", [&] { LanguageButtonClick(engine_, 1, pressed); }},
        {"P_Language2", [&] { LanguageButtonClick(engine_, 2, pressed); }},
        {"p_ComOff", [&] { ChooseCommentary(engine_, CommentaryChoice::Off, true); }},
        {"p_ComMix", [&] { ChooseCommentary(engine_, CommentaryChoice::Imbedded, true); }},
        {"P_ComOnly", [&] { ChooseCommentary(engine_, CommentaryChoice::Only, true); }},
    };
    // The handlers refer to locals of this function, such as pressed and commands, so one must be
    // run before returning and not kept for later.
    const auto found = handlers.find(name);
    if (found == handlers.end()) return false;
    found->second();
    return true;
}

}  // namespace torvaline
