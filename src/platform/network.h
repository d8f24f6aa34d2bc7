// The connection state: whether this machine has a network connection towards the Internet.
#pragma once

#include <optional>

namespace torvaline {

class Network {
public:
    // Connected when an interface other than the loopback is up and a default route exists;
    // a state set by SetConnectedState (tests, headless runs) answers instead.
    [[nodiscard]] bool InternetConnected() const;
    void SetConnectedState(std::optional<bool> state) { fixed_ = state; }

private:
    std::optional<bool> fixed_;
};

}  // namespace torvaline
