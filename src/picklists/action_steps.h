// The steps the list button's actions share: the run modes, the common ending of an action
// and the commit of a picked answer.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct StripButton;

struct ItemAction {
    Engine& engine;
    int& boxCode;
    int& question;

    StripButton& button() const;
    [[nodiscard]] bool hostShell() const;  // HostMode 2: the browser-hosted shell drives the engine
    int browserMode() const;               // 0 desktop, 1 browser pages, -1 browser shell
    // "This feature to be added for Internet", forwarded to the host in its mode.
    void note() const;
    // The button drawn again, the page's target question made the question argument, the
    // page enabled and positioned there.
    void finish() const;
    // The pick in ShareResult saved as the box's answer, the command finished and the page
    // positioned at the question (one further when it lies before the page's first).
    void commit(bool markChanged) const;
    void redrawButton() const;
    void positionAtQuestion() const;
};

}  // namespace torvaline
