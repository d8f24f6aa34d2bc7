// The browser-hosted shell of the desktop program: the shell's model over a service host of
// its own, whose dispatcher answers the shell in hosted mode (its queue is never posted to).
// Made when the start-up first shows the shell window "fMUQ1"; kept for the run.
#pragma once

#include <memory>

#include "platform/data/message_queue.h"

namespace torvaline {

class DesktopShell;
class Engine;
class ServiceHost;

class BrowserShell {
public:
    explicit BrowserShell(Engine& engine);
    ~BrowserShell();
    BrowserShell(const BrowserShell&) = delete;
    BrowserShell& operator=(const BrowserShell&) = delete;

    DesktopShell& shell() { return *shell_; }
    ServiceHost& host() { return *host_; }

private:
    EmbeddedMessageQueue queue_;
    std::unique_ptr<ServiceHost> host_;
    std::unique_ptr<DesktopShell> shell_;
};

// The engine's shell, made on first use.
BrowserShell& BrowserShellOf(Engine& engine);
// The browser-hosted shell window "fMUQ1" over the engine's shell, shown.
void ShowBrowserShell(Engine& engine);

}  // namespace torvaline
