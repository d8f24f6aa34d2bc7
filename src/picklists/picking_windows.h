// The small picking windows a list button opens besides the selection dialog, the share
// and date windows (questionnaire/page) aside: the help window `Level1Help` (the box's
// help text). Each answers in the page's result: its pick, or "Cancel" for any close but
// its OK.
#pragma once

#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class PickingWindow final : public ModalWindow {
public:
    // Sets "Cancel" as the answer, as every dialog does when it loads.
    PickingWindow(Engine& engine, std::string name, std::string offer);

    const std::string name;
    // What the window offers: the percentage, the date format or the help text.
    const std::string offer;

    void pick(const std::string& value);
    void cancel();
    void closeBox() override { cancel(); }

private:
    Engine& engine_;
};

// Shows the window modally and gives the answer it left.
std::string ShowPickingWindow(Engine& engine, const std::string& name, const std::string& offer);

}  // namespace torvaline
