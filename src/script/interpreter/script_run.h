// One run of one script, and what a command handler is given of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;
class ScriptInterpreter;
struct CommandRow;

// What an early end of a run does besides the exit trace, which every end writes. The
// steps run in the order listed; a statement that ends the run names the ones it needs.
enum EndStep : unsigned {
    EndTraceOnly = 0,
    EndDisconnect = 1,      // DB_Disconnect(0)
    EndClearOffsets = 2,    // ScriptOffset and NextNumber become 0 unless a GOSUB SCRIPT call runs
    EndRestorePointer = 4,  // the arrow pointer, unless a question location is being tested
    EndRefreshStatus = 8,   // the main window's status menu is refreshed
    EndClearPanel = 16,     // the information panel's caption is cleared
    EndResetResume = 32,    // ScriptResumePosition becomes 0: nothing is left to resume
};
// The end of "EXIT SCRIPT" and of a body run to its last statement.
inline constexpr unsigned EndLikeExitScript =
    EndDisconnect | EndClearOffsets | EndRestorePointer | EndRefreshStatus | EndClearPanel | EndResetResume;

// Where a "$" reference was replaced by a stored value in the statement handed to a
// command: commands that reach SQL, paths, outside programs or addresses treat these
// characters as data (bound parameters, argument vectors, checked paths).
struct SubstitutedSpan {
    std::size_t start = 0;  // 0-based offset in the statement
    std::size_t length = 0;
};

// One pass of one script from its first (or resumed) statement to its end.
struct ScriptRun {
    std::string id;              // the script's ID, after the third-user-mode rewrite
    std::string mode;            // "NO MESSAGE", "CONDITION" or other (usually empty)
    std::string body;            // statements separated by "><"
    std::int32_t position = 1;   // 1-based start of the statement being run
    std::int32_t separator = 0;  // the "><" after it, or the body's length + 1
    bool skipping = false;       // an IF was false: statements pass until "END IF"
    std::string statement;       // the statement read, before "$" substitution
    std::string rawStatement;    // the statement being run, before "$" substitution
    std::vector<SubstitutedSpan> substituted;

    // Set by the statement being run:
    std::optional<std::int32_t> jumpTo;  // the next statement starts here (GOTO LABEL)
    bool ended = false;                  // the run ends after this statement
    bool rerun = false;                  // the script is read again and run afresh
};

// What a command handler works on: the engine, the interpreter's program-wide state, the
// run, the row that matched and the statement after "$" substitution (CurrentScriptLine).
struct ScriptContext {
    Engine& engine;
    ScriptInterpreter& scripts;
    ScriptRun& run;
    const CommandRow& row;
    const std::string& statement;

    // FAILED 1 and SUCCESS 0; FAILED 0 and SUCCESS 1.
    void Fail();
    void Succeed();
    // "Script Error" with the exclamation icon; the run goes on unless the handler ends it.
    void ScriptError(const std::string& text);
    // Ends the run after this statement: `steps` (EndStep values), then the exit trace.
    void EndRun(unsigned steps);
};

}  // namespace torvaline
