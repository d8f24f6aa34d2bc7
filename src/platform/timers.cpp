// The hand-fired timers of tests: each one-shot start is kept until fireAll runs what is due.
#include "platform/timers.h"

#include <algorithm>
#include <utility>

namespace torvaline {

void ManualTimers::startOnce(const std::string& name, int millis, std::function<void()> fire) {
    started.push_back({name, millis, fire});
    waiting.push_back({name, millis, std::move(fire)});
}

int ManualTimers::fireAll() {
    std::vector<Entry> due;
    due.swap(waiting);
    for (Entry& entry : due)
        if (entry.fire) entry.fire();
    return static_cast<int>(due.size());
}

bool ManualTimers::pending(const std::string& name) const {
    return std::any_of(waiting.begin(), waiting.end(), [&](const Entry& entry) { return entry.name == name; });
}

}  // namespace torvaline
