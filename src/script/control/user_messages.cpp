// MESSAGE USER and MESSAGE CONFIRM, shown or logged where nobody can answer, and the timed
// events: added, ended and run by the script timer when due.
#include "script/control/user_messages.h"

#include <fstream>

#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/page/page_drawing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr int ExclamationOk = 48;
constexpr int QuestionYesNo = 36;
constexpr int Critical = 16;
constexpr int YesButton = 6;

void timedEventError(Engine& engine, const std::string& more = {}) {
    engine.messages().ShowMessage("Script Error", "Error in Script Line TIMED_EVENT" + more, Critical);
}

// The first comma, from the left, after which the rest is exactly "OK" or "YESNO".
int messageTypeComma(const std::string& text) {
    for (int comma = InStr(text, ","); comma > 0; comma = InStr(text, ",", comma + 1)) {
        const std::string rest = Mid(text, comma + 1);
        if (rest == "OK" || rest == "YESNO") return comma;
    }
    return 0;
}

std::int64_t timedEventNow(Engine& engine) {
    return engine.dates().CountSecondsSince2000() + static_cast<std::int64_t>(engine.clock().secondsSinceMidnight());
}

}  // namespace

void MessageUser(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    engine.commands().status.InfoText = " " + argument;
    if (engine.session().TestingMode) {
        const DateTime now = engine.clock().now();
        const std::string line = "\"" + Format(now.month, "00") + "-" + Format(now.day, "00") + "-" +
                                 Format(now.year, "0000") + Format(now.hour, "00") + ":" + Format(now.minute, "00") +
                                 ":" + Format(now.second, "00") + argument + "\"";
        // A log that cannot be written is passed over.
        std::ofstream log(engine.paths().toHostForWriting("UserMsg.log"), std::ios::binary | std::ios::app);
        if (log) log << line << "\r\n";
    }
    ShowMainWindow(engine);
}

void MessageConfirm(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    ScriptInterpreter& scripts = context.scripts;
    std::string text = argument;
    const bool soft = text.starts_with("SOFT ");
    if (soft) {
        if (!scripts.SoftMessagesOn) return;
        text = text.substr(5);
    }
    engine.SetMousePointer(1);
    const int comma = messageTypeComma(text);
    if (comma == 0) {
        engine.messages().ShowMessage("Script Error",
                                      "No Message Type Defined\r\nScript Line: " + context.statement +
                                          "\r\nCheck definition for this knowledge Base.",
                                      ExclamationOk);
        return;
    }
    const bool yesNo = Mid(text, comma + 1) == "YESNO";
    // The hosts with nobody at a box: the engine control and the web service.
    const bool hosted = engine.messages().EngineHostMode;
    const bool confirmScripts = hosted || engine.session().BrowserMode == 1;
    std::string title = confirmScripts ? "SCRIPTConfirm" : "Confirm";
    if (soft) title += " (SOFT MESSAGE)";
    // The desktop's 100 ms timer waits while the box is up.
    const bool desktop = engine.session().BrowserMode == 0;
    if (desktop) scripts.ConfirmationShowing = true;
    engine.messages().ShowMessage(title, Replace(Left(text, comma - 1), "&&", "\r\n"),
                                  yesNo ? QuestionYesNo : ExclamationOk);
    if (desktop) scripts.ConfirmationShowing = false;
    if (hosted) {
        // The host answers the box and resumes the run at ScriptResumePosition.
        context.EndRun(EndTraceOnly);
        return;
    }
    // The web page shows the message; the run goes on, its flags untouched.
    if (confirmScripts) return;
    // The box may have covered either view: both are painted again.
    if (engine.sessions().QuestionnaireOpen) RepaintPage(engine);
    if (engine.sessions().DocumentOpen) ++engine.documentView().Refreshes;
    if (!yesNo || soft) return;
    if (engine.messages().MessageResult == YesButton)
        context.Fail();
    else
        context.Succeed();
}

void TimedEventWord(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    TimedEventTable& table = context.scripts.TimedEvents;
    const int comma = InStr(argument, ",");
    if (comma == 0) return timedEventError(engine);
    const std::string action = Left(argument, comma - 1);
    if (action == "ADD") {
        const int second = InStr(argument, ",", comma + 1);
        if (second == 0) return timedEventError(engine);
        const std::string id = Mid(argument, comma + 1, second - comma - 1);
        const std::string interval = Trim(Mid(argument, second + 1));
        const auto seconds = CInt(Val(interval));
        // A slot with no script, or an interval that is no number, would never run as meant.
        if (id.empty() || interval.empty() || interval[0] < '0' || interval[0] > '9' || !seconds)
            return timedEventError(engine);
        TimedEvent* slot = nullptr;
        for (TimedEvent& event : table)
            if (event.scriptId == id) slot = &event;
        if (!slot)
            for (TimedEvent& event : table)
                if (event.scriptId.empty()) {
                    slot = &event;
                    break;
                }
        if (!slot) return;
        if (slot->scriptId != id)
            *slot = TimedEvent{id, *seconds, 0};
        else
            slot->intervalSeconds = *seconds;
        return;
    }
    if (action == "REMOVE") {
        const std::string id = Mid(argument, comma + 1);
        for (std::size_t n = 0; n < table.size();) {
            if (table[n].scriptId != id || id.empty()) {
                ++n;
                continue;
            }
            for (std::size_t later = n; later + 1 < table.size(); ++later) table[later] = table[later + 1];
            table.back() = TimedEvent{};
        }
        return;
    }
    timedEventError(engine, "\r\nUnknown action " + action);
}

void OnEnd(ScriptContext&, const std::string&) {}

void RunDueTimedEvents(Engine& engine) {
    ScriptInterpreter& scripts = engine.scripts();
    // A script that is running (a box of it up) is never interrupted by a timed one: the
    // timed scripts wait for the next look.
    if (scripts.RunDepth > 0) return;
    for (std::size_t n = 0; n < scripts.TimedEvents.size(); ++n) {
        TimedEvent& event = scripts.TimedEvents[n];
        if (event.scriptId.empty()) continue;
        const std::int64_t now = timedEventNow(engine);
        if (event.lastStart == 0) {
            event.lastStart = now;
            continue;
        }
        if (now - 2 <= event.lastStart + event.intervalSeconds) continue;
        event.lastStart = now;
        // The script may change the table: its ID is copied first.
        const std::string id = event.scriptId;
        scripts.RunScript(id, "NO MESSAGE", 0);
    }
}

}  // namespace torvaline
