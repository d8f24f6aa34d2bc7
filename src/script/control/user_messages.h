// The user's messages from a script (a progress line in the information panel, a message
// box that may ask yes or no) and the timed events: scripts run again and again at a fixed
// interval by the main window's script timer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// One slot of the timed events: free while its script ID is empty.
struct TimedEvent {
    std::string scriptId;
    int intervalSeconds = 0;
    std::int64_t lastStart = 0;  // whole seconds since 01/01/2000; 0 = not yet armed
};
inline constexpr int TimedEventSlots = 10;
using TimedEventTable = std::array<TimedEvent, TimedEventSlots>;

// "MESSAGE USER " text: the information panel shows it; in testing mode it is logged to
// "UserMsg.log".
void MessageUser(ScriptContext& context, const std::string& argument);
// "MESSAGE CONFIRM " [SOFT ]text,OK or [SOFT ]text,YESNO (with the desktop's timer held
// while the box is up; in engine-hosted mode the run ends for the host to resume it).
void MessageConfirm(ScriptContext& context, const std::string& argument);
// "TIMED EVENT " ADD,id,seconds or REMOVE,id.
void TimedEventWord(ScriptContext& context, const std::string& argument);
// "ON END " anything: accepted, nothing happens.
void OnEnd(ScriptContext& context, const std::string& argument);

// Starts each timed event that is due ("NO MESSAGE"); a slot looked at for the first time
// is armed. Called by the main window's script timer each second; nothing starts while a
// script is running.
void RunDueTimedEvents(Engine& engine);

}  // namespace torvaline
