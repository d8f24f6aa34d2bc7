// The main window's 100 ms timer and its end: each tick re-places the PDF form window,
// reminds the user to save (six editions), runs the client search a "withid=" launch asked
// for, logs an idle user off (two editions), refreshes the section's question table and
// carries out a requested re-layout. Closing asks to save, logs off, closes the database
// and ends, or for the installations linked to the case system hands back and minimises.
// Times are whole seconds of the engine's running clock, so a run past midnight keeps
// counting.
#include <string_view>

#include "app/form1.h"
#include "database/database_access.h"
#include "database/libraries/crm_component.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "exchange/crm/unattended_run.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/event_log.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose save reminder stays quiet while the questionnaire is locked.
constexpr CodeList lockedReminderEditions = "e4";
// Editions that search for a client given on the launch line.
constexpr CodeList clientSearchEditions = "a5";

constexpr CodeList timedSaveEditions = "b9 c8 c9 d6 e3 e4";
constexpr CodeList silentAutoSaveEditions = "b9 c8";
constexpr CodeList caseLinkEditions = "e5 e6 h3 a6 a3 a9 c2 b2 a7 a5";
constexpr CodeList saveQuestionEditions = "f8 h5 h2 g3";
constexpr CodeList logOffRecordEditions = "a3 b3 j2 b5 c9 a2 a1 b6 a4";
// Editions among those that record the log-off whose scripts have no USROFF.
constexpr CodeList noLogOffScriptEditions = "a3";
// Editions whose database is the CRM's, logged out of rather than disconnected.
constexpr CodeList crmDatabaseEditions = "a5";
constexpr int ReminderSeconds = 300;
constexpr int SectionCheckSeconds = 5;

struct IdleLimit {
    std::string_view edition;
    int seconds;
};
constexpr IdleLimit idleLimits[] = {{"a4", 900}, {"a2", 1680}};

int idleLimitOf(const std::string& edition) {
    for (const IdleLimit& limit : idleLimits)
        if (limit.edition == edition) return limit.seconds;
    return 0;
}

}  // namespace

std::int64_t Form1::timerNow() const { return engine_.clock().monotonicMillis() / 1000 + 1; }

void Form1::Timer1Timer() {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    // Stopped while the end has come or a script's confirmation box is up.
    if (timer.ended || engine_.scripts().ConfirmationShowing) return;
    const std::int64_t now = timerNow();
    showPdfForm();

    if (CodeIsOneOf(session.CompanyCode, timedSaveEditions) && !engine_.session().TestingMode) {
        const bool locked =
            CodeIsOneOf(session.CompanyCode, lockedReminderEditions) && engine_.store().Look("-LOCKED") == ">**";
        if (!locked) remindToSave(now);
    }

    const bool a5Search = CodeIsOneOf(session.CompanyCode, clientSearchEditions) && !values.ClientSearchId.empty();
    const bool councilSearch = session.CompanyType == "council" && !values.ClientSearchId.empty();
    if (a5Search || councilSearch) {
        std::string name = a5Search ? "CLNTID" : "TMPSTFNM";
        timer.searchedClientId = values.ClientSearchId;
        values.ClientSearchId.clear();
        OpenQuestionnaire(engine_);
        std::string id = timer.searchedClientId, option;
        engine_.store().AccessStore(name, id, option);
        timer.ClientSearchRunning = true;
        engine_.scripts().RunScript("CLSEAR", "NO MESSAGE");
        timer.ClientSearchRunning = false;
        if (timer.StartupDone == -1) {
            DrawQuestionStrips(engine_, 0);
            timer.StartupDone = 0;
        }
        return;
    }

    const int idleLimit = idleLimitOf(session.CompanyCode);
    if (idleLimit > 0 && values.ConfirmScripts == 0 && !engine_.session().TestingMode) {
        if (commands.IdleClockRunning && now - timer.idleStart > idleLimit) {
            // The user is logged off unasked: changes not yet saved go to a recovery copy.
            writeRecoveryCopy("idle log-off");
            engine_.scripts().RunScript("USROFF");
            endProgram();
            return;
        }
        if (!commands.IdleClockRunning) {
            commands.IdleClockRunning = true;
            timer.idleStart = now;
        }
    }
    if (timer.lastSectionCheck + SectionCheckSeconds < now && engine_.flow().SectionStartQuestion != 0 &&
        values.ConfirmScripts == 0) {
        AccessQuestionTable(engine_, 0, "");
        timer.lastSectionCheck = now;
    }
    if (timer.RelayoutRequested) {
        timer.RelayoutRequested = false;
        layout.SkipQuestionRedraw = 1;
        MDI_Resize(1);
        layout.SkipQuestionRedraw = 0;
    }
}

// The reminder never stacks: the clock restarts at every answer to it, and while nothing
// has changed it keeps restarting, so it comes only 300 seconds after the first change.
void Form1::remindToSave(std::int64_t now) {
    const Session& session = engine_.session();
    if (!engine_.commands().UnsavedChanges || minimised) {
        timer.LastSaveTime = now;
        return;
    }
    if (timer.LastSaveTime == 0) timer.LastSaveTime = now;
    if (timer.LastSaveTime + ReminderSeconds >= now) return;
    const bool silentEdition = CodeIsOneOf(session.CompanyCode, silentAutoSaveEditions);
    if (silentEdition && timer.autoSaveOn) {
        MnuSaveClick();
    } else {
        Messages& messages = engine_.messages();
        const std::string prompt =
            silentEdition ? "You have not saved in the last five minutes\r\n\r\nSelecting Yes will save now and then "
                            "every five minutes without prompting further\r\n\r\nStart Auto Save Now?"
                          : "You have not saved in the last five minutes\r\nSave Now?";
        messages.ShowMessage("Auto Save", prompt, 36);
        if (messages.MessageResult == ButtonYes) {
            MnuSaveClick();
            timer.autoSaveOn = true;
        }
    }
    timer.LastSaveTime = timerNow();
}

// Writes the open interview, when it has unsaved changes, to a copy beside its file (the
// file itself stays as it was), and logs where the copy went.
void Form1::writeRecoveryCopy(const std::string& reason) {
    if (!engine_.commands().UnsavedChanges) return;
    const Session& session = engine_.session();
    const std::string path = session.SourcePath + session.CurrentFileName + ".recovery";
    std::string content, error;
    if (!BuildInterviewFile(engine_, InterviewFileForm::AsSaved, content, error) ||
        !ReplaceFileAtomically(engine_.paths().toHost(path), content, &error)) {
        AppendToLog(engine_, "Unsaved changes could not be kept at " + reason + ": " + path + ": " + error);
        return;
    }
    timer.recoveryCopies.push_back(path);
    AppendToLog(engine_, "Unsaved changes kept at " + reason + " in " + path);
}

void Form1::endProgram() {
    timer.ended = true;
    Unload();
    UnloadAllForms(engine_);
    engine_.EndProgram();
}

void Form1::QueryUnload(int& cancel, int unloadMode) {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    Messages& messages = engine_.messages();
    const std::string action = unloadMode == 2 ? "Shutdown" : "Exit";
    const std::string& edition = session.CompanyCode;

    if (CodeIsOneOf(edition, caseLinkEditions) && values.CaseSystemLink == 1) {
        if (commands.UnsavedChanges &&
            !askToSave(action, "Current file has changes!\r\nDo you want to save changes?")) {
            cancel = 1;
            return;
        }
        WriteCasePassbackFile(engine_, "Minimised");
        if (engine_.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine_);
        CloseDocumentView(engine_);
        std::string waitTitle;
        CloseWaitSignalWindow(engine_, waitTitle);
        UnloadAllForms(engine_);
        minimised = true;
        session.PendingAction = "Minimised";
        cancel = 1;
        return;
    }
    if (unloadMode == 3) {
        // Ended from outside: nothing can be asked, but changes are kept aside.
        writeRecoveryCopy("an end by signal");
        endProgram();
        return;
    }
    if (unloadMode == 4 || engine_.session().BrowserMode == 1) {
        endProgram();
        return;
    }
    if (values.CaseSystemLink == 0 && commands.UnsavedChanges) {
        const std::string opening = "Questionnaire currently open in " + values.ApplicationTitle + " has changes!\r\n";
        if (CodeIsOneOf(edition, saveQuestionEditions)) {
            if (!askToSave(action, opening + "Do you want to save changes?")) {
                cancel = 1;
                return;
            }
        } else {
            messages.ShowMessage(action, opening + "Ok to " + action + " without save?", 305);
            if (messages.MessageResult == ButtonCancel) {
                cancel = 1;
                return;
            }
        }
    }
    layout.dragtag.shown = false;
    if (CodeIsOneOf(edition, logOffRecordEditions) && session.UserId != "NOUSERID") {
        if (!CodeIsOneOf(edition, noLogOffScriptEditions)) engine_.scripts().RunScript("USROFF");
        values.LogonStatusCode = "L";
        values.LogonStatusText = "Logged off";
        engine_.scripts().RunScript("USRLOG");
    }
    if (!CodeIsOneOf(edition, crmDatabaseEditions))
        engine_.database().DB_Disconnect(1);
    else
        CrmLogout(engine_.database());
    endProgram();
}

// Yes/No/Cancel on saving, asked again while a save is cancelled; false on Cancel.
bool Form1::askToSave(const std::string& title, const std::string& prompt) {
    Messages& messages = engine_.messages();
    while (true) {
        messages.ShowMessage(title, prompt, 563);
        if (messages.MessageResult == ButtonCancel) return false;
        if (messages.MessageResult != ButtonYes) return true;
        SaveQuestionnaire(engine_);
        if (engine_.session().PendingAction != "Cancel") return true;
    }
}

bool Form1::unattendedLaunch() const { return values.ServiceKeyword == "EXPORT" || values.ServiceKeyword == "IMPORT"; }

// The window is activated whenever it comes to the front; the job of an export or import
// launch runs the first time only.
void Form1::Activate() {
    if (!unattendedLaunch() || unattendedJob_ != UnattendedJob::NotRun) return;
    unattendedJob_ = UnattendedJob::Running;
    RunUnattendedJob(engine_, {values.ServiceKeyword, engine_.session().BrowserMode == 1, values.PresentationStyle});
    unattendedJob_ = UnattendedJob::Done;
    endProgram();
}

void Form1::Unload() { engine_.kbFile().CloseKbFile(); }

void Form1::CloseMe() {
    int cancel = 0;
    QueryUnload(cancel, 1);
}

bool Form1::form1show() {
    if (InStr(LCase(commandLine_), ",uvra") > 0) return false;
    visible = true;
    return true;
}

void Form1::Shake_Form1() {
    if (minimised) return;
    if (layout.maximised) {
        layout.maximised = false;
        width = values.ScreenWorkWidth;
        height = values.ScreenWorkHeight;
    }
    const int kept = width;
    width = kept - 15;
    width = kept;
    if (onRelayout) onRelayout();
}

}  // namespace torvaline
