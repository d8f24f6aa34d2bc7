// The picking window's pick and cancel, and its showing through the Ui.
#include "picklists/picking_windows.h"

#include <utility>

#include "engine/engine.h"
#include "questionnaire/page/page_model.h"

namespace torvaline {

PickingWindow::PickingWindow(Engine& engine, std::string windowName, std::string offered)
    : name(std::move(windowName)), offer(std::move(offered)), engine_(engine) {
    engine_.page().CancelDialog();
}

// Leaves the window open: the value only goes into the page's result, over the "Cancel" set on
// construction, so a second pick replaces the first.
void PickingWindow::pick(const std::string& value) { engine_.page().SetDialogResult(value); }

void PickingWindow::cancel() { engine_.page().CancelDialog(); }

std::string ShowPickingWindow(Engine& engine, const std::string& name, const std::string& offer) {
    PickingWindow window(engine, name, offer);
    engine.ui().showModalWindow(name, window);
    // Read after the modal call returns; without a pick this is still the constructor's "Cancel".
    return engine.page().DialogResult;
}

}  // namespace torvaline
