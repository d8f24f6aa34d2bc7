// One-shot window timers. The desktop program runs them on its event loop (a QTimer); tests
// use ManualTimers and fire what is due by hand.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Timers {
public:
    virtual ~Timers() = default;
    // Calls `fire` once, `millis` milliseconds from now, from the event loop.
    virtual void startOnce(const std::string& name, int millis, std::function<void()> fire) = 0;
};

class ManualTimers final : public Timers {
public:
    void startOnce(const std::string& name, int millis, std::function<void()> fire) override;
    // Fires every timer started so far, in the order started (timers they start wait for
    // the next call); returns how many fired.
    int fireAll();
    [[nodiscard]] bool pending(const std::string& name) const;

    struct Entry {
        std::string name;
        int millis = 0;
        std::function<void()> fire;
    };
    std::vector<Entry> started;  // every timer ever started, fired or not
    std::vector<Entry> waiting;
};

}  // namespace torvaline
