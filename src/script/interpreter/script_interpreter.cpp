// RunScript: the body found by ID (and mode), the nesting, statement and time budgets kept,
// the trace written, and the run's state reset and the pointer put back around it.
#include "script/interpreter/script_interpreter.h"
#include "explorer/status/document_status.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "script/commands/outside/outside_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "picklists/pick_lists.h"
#include "script/commands/records/matrix_lists.h"
#include "script/commands/records/script_records.h"
#include "session/dialogs/view_commands.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "5", "2.5": the bound as a person reads it.
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

constexpr const char* LogFileName = "Script Info.Log";

bool silentMode(const std::string& mode) { return mode == "NO MESSAGE" || mode == "CONDITION"; }

// Companies whose knowledge bases carry no script section on purpose.
bool sectionMayBeMissing(const std::string& companyCode) { return companyCode == "f9" || companyCode == "e9"; }

// The third user mode's script IDs: "3" as the sixth character, or appended to a shorter ID.
void rewriteForThirdUserMode(std::string& id) {
    if (id.size() > 5)
        id[5] = '3';
    else
        id += '3';
}

// Counts a nested run for as long as it lasts.
class RunDepthGuard {
public:
    explicit RunDepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~RunDepthGuard() { --depth_; }
    RunDepthGuard(const RunDepthGuard&) = delete;
    RunDepthGuard& operator=(const RunDepthGuard&) = delete;

private:
    int& depth_;
};

// The bodies found in the section read last: a script and the scripts it calls are looked up
// run after run in the same section. The bodies are kept only while the section read is the
// same text, so a changed knowledge base is searched afresh.
std::optional<std::string> findBody(const std::string& section, const std::string& scriptId) {
    struct Kept {
        std::string section;
        std::unordered_map<std::string, std::optional<std::string>> bodies;
    };
    thread_local Kept kept;
    if (section != kept.section) {
        kept.section = section;
        kept.bodies.clear();
    }
    const auto found = kept.bodies.find(scriptId);
    if (found != kept.bodies.end()) return found->second;
    return kept.bodies.emplace(scriptId, FindScriptBody(section, scriptId)).first->second;
}

}  // namespace

ScriptInterpreter::ScriptInterpreter(Engine& engine)
    : Outside(std::make_unique<OutsideCommandState>()), engine_(engine) {
    ReadTraceSwitches();
}

ScriptInterpreter::~ScriptInterpreter() = default;

void ScriptInterpreter::ReadTraceSwitches() {
    const auto present = [&](const char* name) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(engine_.paths().toHost(name), ignored);
    };
    ShowScriptTrace = present("SCRIPT");
    LogFileOpen = present("SCRIPTINFO");
    StepScriptLines = present("ACTIONLINE");
}

void ScriptInterpreter::RunScript(const std::string& scriptId, const std::string& mode, std::int32_t resumePosition) {
    std::string id = scriptId;
    RunScript(id, mode, resumePosition);
}

void ScriptInterpreter::RunScript(std::string& scriptId, const std::string& mode, std::int32_t& resumePosition) {
    ++Runs;
    ForceExitScript = false;
    if (engine_.company().EditionRulesActive) rewriteForThirdUserMode(scriptId);
    ScriptName = scriptId;
    PopulationDone = false;
    engine_.status().RefreshStatusMenu();
    if (ScriptsSuppressed) return;
    const Session& session = engine_.session();
    if (!engine_.sessions().CorporateMode && session.CompanyType != "council") return;
    if (mode != "CONDITION") FinishCommand(engine_, 0);
    if (engine_.flow().LocatingQuestion == 0) engine_.SetMousePointer(11);

    ScriptRun run;
    run.id = scriptId;
    if (RunDepth >= MaxRunDepth) {
        // Every run still open ends at its next statement, so that the calls unwind.
        engine_.messages().ShowMessage("Script Error",
                                       "Script '" + scriptId + "' is called with " + std::to_string(MaxRunDepth) +
                                           " scripts already running inside each other." + "\r\n" +
                                           "The scripts are stopped. Please check definition.",
                                       48);
        ScriptFailedFlag = 1;
        ScriptSuccessFlag = 0;
        ForceExitScript = true;
        RestorePointer();
        ExitTrace(run.id);
        return;
    }
    if (RunDepth == 0) {
        BudgetUsed_ = 0;
        RunStartedAt_ = SteadySeconds();
        UserWaitAtStart_ = engine_.messages().UserWaitSeconds();
        engine_.messages().BeginScriptRun();
    }
    RunDepthGuard depthGuard(RunDepth);

    bool resumed = resumePosition >= 1;
    do {
        run = ScriptRun{};
        run.id = scriptId;
        run.mode = mode;
        const std::string product = ScriptProductOverride.empty() ? session.ProductCode : ScriptProductOverride;
        const std::optional<std::string> section =
            engine_.kbFile().ReadKbMember(ScriptSectionName(session.CompanyCode, product));
        if (!section) {
            if (!sectionMayBeMissing(session.CompanyCode) && !silentMode(mode))
                engine_.messages().ShowMessage(
                    "Script Error", "No definitions found \r\nCreate definition for this Knowledge Base.", 48);
            RestorePointer();
            engine_.commands().status.InfoText.clear();
            ExitTrace(run.id);
            return;
        }
        std::optional<std::string> body = findBody(*section, scriptId);
        if (!body) {
            if (!silentMode(mode))
                engine_.messages().ShowMessage("Script Error",
                                               "No definition found for script '" + scriptId +
                                                   "'\r\nCheck ID or create definition for this Knowledge Base.",
                                               48);
            // Callers such as the logon rely on FAILED being clear after a missing script.
            ScriptFailedFlag = 0;
            engine_.database().DB_Disconnect(0);
            RestorePointer();
            engine_.commands().status.InfoText.clear();
            ScriptResumePosition = 0;
            ExitTrace(run.id);
            return;
        }
        run.body = std::move(*body);
        if (resumed) {
            run.position = resumePosition;
            resumePosition = 0;
            resumed = false;
        } else {
            ResetForFreshRun();
            AnnounceRun(run.id);
        }
        RunStatements(run);
        if (run.rerun && !TakeFromBudget(run, "RERUN SCRIPT")) run.rerun = false;
        if (!run.rerun) ExitTrace(run.id);
    } while (run.rerun);
}

bool ScriptInterpreter::RunTimeIsUp() const {
    if (RunSecondsLimit <= 0) return false;
    const double waited = engine_.messages().UserWaitSeconds() - UserWaitAtStart_;
    return SteadySeconds() - RunStartedAt_ - waited > RunSecondsLimit;
}

bool ScriptInterpreter::TakeFromBudget(ScriptRun& run, const std::string& statement) {
    // The clock is read every 256 statements: cheap enough for the statement loop, and
    // often enough that a stop comes within milliseconds of the bound.
    constexpr std::int64_t clockEvery = 256;
    ++BudgetUsed_;
    if (ForceExitScript) return true;
    const bool overCount = BudgetUsed_ > RunBudget;
    const bool overTime = !overCount && BudgetUsed_ % clockEvery == 0 && RunTimeIsUp();
    if (!overCount && !overTime) return true;
    const std::string bound =
        overCount ? std::to_string(RunBudget) + " statements and repeats" : FormatSeconds(RunSecondsLimit) + " seconds";
    // Boxes held back as repeats must not hide this one.
    engine_.messages().BeginScriptRun();
    engine_.messages().ShowMessage("Script Error",
                                   "Script '" + run.id + "' did not end within " + bound +
                                       ", and is stopped.\r\nScript Line: " + statement +
                                       "\r\nPlease check definition.",
                                   48);
    ScriptFailedFlag = 1;
    ScriptSuccessFlag = 0;
    // Every run still open ends at its next statement, so that the calls unwind.
    ForceExitScript = true;
    EndRun(run, EndLikeExitScript);
    return false;
}

void ScriptInterpreter::ResetForFreshRun() {
    ScriptFailedFlag = 0;
    DatabaseErrorFlag = false;
    engine_.database().ResetForScriptStart();
    Records.CurrentTableKind.clear();
    Records.ShortlistTitles.clear();
    Records.ShortlistWidths.clear();
    engine_.pickLists().ClearShortlistSort();
    AccessMatrixList(engine_, {}, 9);
    engine_.printing().ResetScriptPageNumbers();
    if (InGosubScript()) return;
    engine_.printing().FormStopLine.clear();
    Xml.XmlMessageBuffer.clear();
    ScriptOffset = 0;
    engine_.database().SetRecordCounter(0);
}

void ScriptInterpreter::EndRun(ScriptRun& run, unsigned steps) {
    if (steps & EndDisconnect) engine_.database().DB_Disconnect(0);
    if ((steps & EndClearOffsets) && !InGosubScript()) {
        ScriptOffset = 0;
        engine_.database().SetRecordCounter(0);
    }
    if (steps & EndRestorePointer) RestorePointer();
    if (steps & EndRefreshStatus) engine_.status().RefreshStatusMenu();
    if (steps & EndClearPanel) engine_.commands().status.InfoText.clear();
    if (steps & EndResetResume) ScriptResumePosition = 0;
    run.ended = true;
}

void ScriptInterpreter::RestorePointer() {
    if (engine_.flow().LocatingQuestion == 0) engine_.SetMousePointer(1);
}

void ScriptInterpreter::TraceLine(const std::string& line) {
    if (ScriptInfoOpen) ScriptInfoText += line + "\r\n";
    if (LogFileOpen) AppendLog(line);
}

void ScriptInterpreter::AnnounceRun(const std::string& id) {
    if (ShowScriptTrace) engine_.messages().ShowMessage("Information", id, 0);
    TraceLine(id);
}

void ScriptInterpreter::ExitTrace(const std::string& id) {
    const std::string line = "<exit script " + id + ">";
    if (ScriptInfoOpen) ScriptInfoText += line + "\r\n";
    if (LogFileOpen) AppendLog(line + "\n");
}

void ScriptInterpreter::TraceStatement(const std::string& traced) {
    if (StepScriptLines) engine_.messages().ShowMessage({}, traced, 0);
    if (ScriptInfoOpen || LogFileOpen) TraceLine("     " + traced);
}

// The log is opened, written and closed for every line, so that it is complete whenever
// the program stops. It may show answers, so only its owner may read it.
void ScriptInterpreter::AppendLog(const std::string& line) {
    const std::filesystem::path file = engine_.paths().toHostForWriting(LogFileName);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = Cp1252ToUtf8(line) + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace torvaline
