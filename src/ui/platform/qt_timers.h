// The desktop form of the window timers: single-shot QTimers on the event loop.
#pragma once

#include <functional>

#include "platform/timers.h"

class QObject;

namespace torvaline {

class QtTimers final : public Timers {
public:
    explicit QtTimers(QObject* owner) : owner_(owner) {}
    void startOnce(const std::string& name, int millis, std::function<void()> fire) override;
    // Runs after every timer fired (the program checks whether the engine asked to end).
    std::function<void()> afterEachFire;

private:
    QObject* owner_;
};

}  // namespace torvaline
