// The script interpreter: finds a knowledge-base script by its ID and runs its statements.
// The values below are program-wide; command handlers read and set them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/commands/files/file_commands.h"
#include "script/commands/files/label_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/commands/records/data_file_state.h"
#include "script/commands/records/record_exchange.h"
#include "script/commands/store/reference_numbers.h"
#include "script/commands/store/store_value_commands.h"
#include "script/commands/xml/xml_state.h"
#include "script/control/client_guides.h"
#include "script/control/info_store.h"
#include "script/control/user_messages.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
struct OutsideCommandState;

// What the script commands leave for the computed names: the last PDF and export moved,
// the user's database record by column name ("UserID", "BranchName", "UserChk1" ...), and
// the texts of the last DIRDATE and DIRPSN2.
struct ScriptCommandValues {
    std::string LastPdfName, LastPdfLocation;
    std::string LastExportName, LastExportLocation;
    std::map<std::string, std::string> UserRecord;
    std::string DirDateText;
    std::string DirPsn2Text;
};

// The lines collected between "START MATRIX" and "END MATRIX": entries numbered from 1
// (entries[0] is entry 1), each the line prefix followed by a collected line.
struct MatrixListData {
    std::vector<std::string> entries;
    std::string prefix;
};

class ScriptInterpreter {
public:
    explicit ScriptInterpreter(Engine& engine);
    ~ScriptInterpreter();
    ScriptInterpreter(const ScriptInterpreter&) = delete;
    ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

    // Runs the script `scriptId`. Mode "NO MESSAGE" silences the messages for a missing
    // section or script; "CONDITION" does too and skips FinishCommand. A resume position
    // of 1 or more continues a run at that character of the body and sets the caller's
    // variable to 0. The ID is rewritten in place in the third user mode. The outcome is
    // in ScriptFailedFlag and ScriptSuccessFlag.
    void RunScript(std::string& scriptId, const std::string& mode, std::int32_t& resumePosition);
    // The same, for callers that keep neither the ID nor the position.
    void RunScript(const std::string& scriptId, const std::string& mode = {}, std::int32_t resumePosition = 0);

    // Looks for the trace marker files "SCRIPT", "SCRIPTINFO" and "ACTIONLINE" in the
    // working folder (done when the engine is made).
    void ReadTraceSwitches();

    // A trace line: to "Script Info.Log" while LogFileOpen, and to the trace window's text
    // while ScriptInfoOpen.
    void TraceLine(const std::string& line);

    // Ends a run early (see EndStep); the exit trace follows when the run ends.
    void EndRun(ScriptRun& run, unsigned steps);

    // A GOSUB SCRIPT call is running.
    [[nodiscard]] bool InGosubScript() const { return GosubDepth > 0; }

    // The outcome IF FAILED and IF SUCCESS test: a step reports both flags, or, where it
    // only says whether it failed (or only whether it succeeded), the one flag.
    void ReportFailure() { SetOutcomeFlags(true, false); }
    void ReportSuccess() { SetOutcomeFlags(false, true); }
    void ReportOutcome(bool succeeded) { SetOutcomeFlags(!succeeded, succeeded); }
    void SetOutcomeFlags(bool failed, bool succeeded) {
        ScriptFailedFlag = failed ? 1 : 0;
        ScriptSuccessFlag = succeeded ? 1 : 0;
    }
    void MarkFailed() { ScriptFailedFlag = 1; }
    void ClearFailure() { ScriptFailedFlag = 0; }
    void MarkSucceeded(bool succeeded = true) { ScriptSuccessFlag = succeeded ? 1 : 0; }
    void ClearSuccess() { ScriptSuccessFlag = 0; }

    // A database error was reported (the run stops at the next statement), or taken back.
    void ReportDatabaseError() { DatabaseErrorFlag = true; }
    void ClearDatabaseError() { DatabaseErrorFlag = false; }

    // While the whole question list is rebuilt, condition entries skip their scripts.
    void SetConditionScriptsOff(bool off) { ConditionScriptsOff = off; }
    // While answers are loaded in bulk no script runs.
    void SuppressScripts(bool suppressed) { ScriptsSuppressed = suppressed; }
    // The trace window opened or closed; the "SCRIPT" trace switched by the user.
    void SetTraceWindowOpen(bool open) { ScriptInfoOpen = open; }
    [[nodiscard]] bool ToggleScriptNameTrace() { return ShowScriptTrace = !ShowScriptTrace; }
    void SetScriptNameTrace(bool on) { ShowScriptTrace = on; }

    // The web service's bound on a run's seconds, from its settings.
    void LimitRunSeconds(double seconds) { RunSecondsLimit = seconds; }
    // A request's stopped run is forgotten: the next request starts no run where it stopped.
    void ForgetStoppedRun() {
        ScriptName.clear();
        ScriptResumePosition = 0;
    }
    // The interview loaded for viewing carries no script's locks.
    void ReleaseLocks() {
        QuestionnaireLocked = false;
        DocumentLocked = false;
    }
    // Record data have populated the store.
    void MarkPopulationDone() { PopulationDone = true; }
    // Whether the next save asks for a name (the file belongs to an identified client).
    void RequireSaveAs(std::int16_t required) { Settings.SaveAsRequired = required; }
    // The web service has moved to the next page the move-forward setter asked for.
    void MoveForwardDone() { Settings.MoveForward = false; }
    // The start-up form has loaded its answers: pick lists redraw the page after their script.
    void MarkStartupDone() { Settings.StartupDone = true; }

    // Run state.
    std::string ScriptName;                 // ID of the script being run (set on every entry)
    std::int32_t ScriptResumePosition = 0;  // where the statement after the current one begins
    std::int16_t ScriptFailedFlag = 0;
    std::int16_t ScriptSuccessFlag = 0;
    std::string CurrentScriptLine;      // the statement being run, after substitution
    std::string ScriptProductOverride;  // product of "USE SCRIPT FROM"; empty = current
    bool ForceExitScript = false;       // the next statement read becomes "EXIT SCRIPT"
    bool ScriptsSuppressed = false;     // no script runs
    bool ConditionScriptsOff = false;   // condition entries skip their scripts
    // A script aborted the interview's work (the export's migration mode sets it too), and
    // the locks a script put on the questionnaire and the document.
    bool ScriptAbort = false;
    bool QuestionnaireLocked = false;
    bool DocumentLocked = false;
    std::int16_t GosubDepth = 0;         // GOSUB SCRIPT calls running
    int RunDepth = 0;                    // nested runs of RunScript
    std::uint64_t Runs = 0;              // calls of RunScript, whatever they came to
    bool MatrixMode = false;             // non-command lines are collected as matrix lines
    std::string XmlStringBuffer;         // statements "<...>" collected, CR LF between
    bool DatabaseErrorFlag = false;      // a database error was reported: the run stops
    bool ScriptCancelRequested = false;  // the user clicked Cancel

    // Set while a script switches the language: the switch then shows no translation check.
    bool LanguageSwitchByScript = false;

    // Traces.
    bool ScriptInfoOpen = false;  // the trace window is open; its text is ScriptInfoText
    std::string ScriptInfoText;
    bool LogFileOpen = false;      // marker "SCRIPTINFO": trace lines go to "Script Info.Log"
    bool ShowScriptTrace = false;  // marker "SCRIPT": each fresh run shows its name
    bool StepScriptLines = false;  // marker "ACTIONLINE": each statement is shown before it runs

    // Instance of instanced "$" names: ScriptOffset + the database layer's NextNumber.
    std::int16_t ScriptOffset = 0;
    std::int16_t ScriptCounter = 0;

    // The matrix list of "START MATRIX".
    MatrixListData MatrixList;
    ScriptCommandValues CommandValues;
    // Set when record data have populated the store; cleared on every entry.
    bool PopulationDone = false;

    // How deep runs may nest (GOSUB SCRIPT, DO SCRIPT, scripts run by commands): a script
    // that calls itself without end stops with a "Script Error" at this depth.
    static constexpr int MaxRunDepth = 40;
    // How many statements, and how many RERUN SCRIPT repeats, one run (with the runs it
    // calls) may take before it is stopped with a "Script Error" and FAILED: a script that
    // never ends must not hold the program, or the web service, for good.
    static constexpr std::int64_t DefaultRunBudget = 10'000'000;
    std::int64_t RunBudget = DefaultRunBudget;
    // The same bound in seconds of the program's own work (time spent in a message box
    // waiting for the user does not count): generous on the desktop; the web service sets
    // its own, short one from its settings. Zero or less: no time bound.
    static constexpr double DefaultRunSeconds = 300;
    double RunSecondsLimit = DefaultRunSeconds;

    // The values set by the inline setter words, and the client reference.
    InlineSettings Settings;
    ReferenceState References;
    // The copy of the store that COPY DATA and LOAD SOURCE make.
    SourceStore Source;
    // The PDF and document commands' folders, names and spooled job.
    PdfFileState PdfFiles;
    // The named copies of the record array and the sort's work area.
    ActionDataCache RecordCache;
    // The XML documents, node path, message buffer and output file of the XML commands.
    XmlState Xml;
    // The e-mail, back-office, plug-in, hidden-browser and self-extract state.
    std::unique_ptr<OutsideCommandState> Outside;
    // The flat file of SET FLATDATA and the HTML report being built.
    DataFileState DataFiles;
    // The main window's file list as the file commands steer it.
    FileListModel FileList;
    // The label being printed.
    LabelPrinterState Labels;
    // The record statements' table kind, short-list texts, key/value list and replies.
    RecordStatementState Records;
    // Another interview file's answers, loaded by LOAD INFO.
    InfoStoreData InfoStore;
    // The index page's rows of GET INDEX CONTENT.
    IndexContentTable IndexContent{};
    // The scripts the script timer runs at their intervals.
    TimedEventTable TimedEvents;
    // "Software Messaging" of the main window's menu: soft confirmations are shown.
    bool SoftMessagesOn = false;
    // A script's confirmation box is up on the desktop: the 100 ms timer waits.
    bool ConfirmationShowing = false;

private:
    // The loop over the statements of one run, and the parts of one statement.
    void RunStatements(ScriptRun& run);
    void RunStatement(ScriptRun& run, const std::string& statement);
    void CheckAfterStatement(ScriptRun& run);
    void TraceStatement(const std::string& traced);
    void AnnounceRun(const std::string& id);
    void ExitTrace(const std::string& id);
    void ResetForFreshRun();
    void RestorePointer();
    void AppendLog(const std::string& line);
    // Counts a statement (or a repeat) of the outermost run; false, with the run stopped and
    // the user told, once the run has used up its budget.
    [[nodiscard]] bool TakeFromBudget(ScriptRun& run, const std::string& statement);

    [[nodiscard]] bool RunTimeIsUp() const;

    std::int64_t BudgetUsed_ = 0;  // statements and repeats of the outermost run so far
    double RunStartedAt_ = 0;      // when the outermost run began, on the steady clock
    double UserWaitAtStart_ = 0;   // the messages' user-wait total when it began

    Engine& engine_;
};

}  // namespace torvaline
