// The statement loop: cuts a body into statements, passes over comments, skipped and empty
// statements, substitutes "$" references, traces, and hands each statement to the
// statements tested before the table, the command table or the unrecognised-command rule.
#include <string_view>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/commands/records/matrix_lists.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/dollar_substitution.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

constexpr std::string_view Separator = "><";

std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The statement from `position` to the separator, as the loop reads it: trimmed, "{" as a
// double quote, leading separators dropped. Written into `statement`, whose buffer serves
// statement after statement.
void readStatement(std::string_view body, std::int32_t position, std::int32_t separator, std::string& statement) {
    std::string_view text;
    const auto from = static_cast<std::size_t>(position - 1);
    if (from < body.size()) text = body.substr(from, static_cast<std::size_t>(separator - position));
    text = trimmedBlanks(text);
    while (text.starts_with(Separator)) text = trimmedBlanks(text.substr(2));
    statement.assign(text);
    for (std::size_t at = statement.find('{'); at != std::string::npos; at = statement.find('{', at + 1))
        statement[at] = '"';
}

}  // namespace

void ScriptInterpreter::RunStatements(ScriptRun& run) {
    const auto length = static_cast<std::int32_t>(run.body.size());
    while (!run.ended) {
        // A last statement of one character is never reached: no command word has one.
        if (run.position >= length) {
            EndRun(run, EndLikeExitScript);
            return;
        }
        const int found = InStr(run.body, Separator, run.position + 1);
        run.separator = found == 0 ? length + 1 : found;
        std::string& statement = run.statement;
        if (ForceExitScript)
            statement = "EXIT SCRIPT";
        else
            readStatement(run.body, run.position, run.separator, statement);
        if (!TakeFromBudget(run, statement)) return;
        ScriptResumePosition = run.separator + 2;
        run.jumpTo.reset();

        if (statement.starts_with('\'')) {
            // A comment.
        } else if (statement == "END IF") {
            run.skipping = false;
        } else if (!statement.empty() && !run.skipping) {
            RunStatement(run, statement);
        }
        if (run.ended) return;
        CheckAfterStatement(run);
        if (run.ended) return;
        run.position = run.jumpTo ? *run.jumpTo : run.separator + 2;
    }
}

void ScriptInterpreter::RunStatement(ScriptRun& run, const std::string& statement) {
    // The substitution's buffers serve statement after statement; a statement substituted
    // while another is (a reference read that runs a script) has a result of its own.
    thread_local SubstitutionResult reused;
    thread_local bool reusedTaken = false;
    struct Taking {
        bool taken = !reusedTaken;
        Taking() { reusedTaken = true; }
        ~Taking() { release(); }
        Taking(const Taking&) = delete;
        Taking& operator=(const Taking&) = delete;
        void release() {
            if (taken) reusedTaken = false;
            taken = false;
        }
    } taking;
    SubstitutionResult own;
    SubstitutionResult& substituted = taking.taken ? reused : own;
    SubstituteReferences(
        statement, [this](const std::string& name) { return ReferenceValue(engine_, *this, name); }, substituted);
    if (substituted.runaway) {
        engine_.messages().ShowMessage(
            "Script Error",
            "The \"$\" references of this line keep producing further references; the line is not run." +
                std::string("\r\nScript Line: ") + statement + "\r\nPlease correct definition for this line.",
            48);
        return;
    }
    run.rawStatement = statement;
    run.substituted.swap(substituted.spans);
    CurrentScriptLine.swap(substituted.text);
    TraceStatement(substituted.traced);
    taking.release();
    const std::string& line = CurrentScriptLine;

    const CommandRow* row = FindPreTableCommand(line);
    if (!row && line.starts_with('<') && line.ends_with('>')) {
        if (!XmlStringBuffer.empty()) XmlStringBuffer += "\r\n";
        XmlStringBuffer += line;
        return;
    }
    if (!row) row = FindCommand(line);
    if (row) {
        ScriptContext context{engine_, *this, run, *row, line};
        row->handler(context, CommandArgument(*row, line));
        return;
    }
    if (line.starts_with('<')) return;
    if (MatrixMode) {
        AccessMatrixList(engine_, Trim(line), 1);
        return;
    }
    engine_.messages().ShowMessage(
        "Script Error", "No such script command as '" + line + "'\r\nPlease correct definition for this line.", 48);
}

void ScriptInterpreter::CheckAfterStatement(ScriptRun& run) {
    if (engine_.commands().status.ActionCancelVisible) engine_.ui().serveEvents();
    if (ScriptCancelRequested && !InGosubScript()) {
        ScriptCancelRequested = false;
        engine_.messages().ShowMessage("User Cancel", "User Cancelled Script", 0);
        engine_.commands().status.ActionCancelVisible = false;
        EndRun(run, EndTraceOnly);
        return;
    }
    if (DatabaseErrorFlag) {
        engine_.messages().ShowMessage("Script Error", "Script cancelled due to errors", 48);
        EndRun(run, EndDisconnect | EndClearOffsets | EndRestorePointer | EndRefreshStatus | EndClearPanel);
    }
}

}  // namespace torvaline
