// The style bits of a message box read as its buttons, icon and default button, and the
// headless Ui, which records each box and answers from the test's replies.
#include "platform/ui.h"

#include <algorithm>

namespace torvaline {

std::vector<int> MessageButtonsOf(int style) {
    switch (style & 0xF) {
        case 1: return {ButtonOk, ButtonCancel};
        case 2: return {ButtonAbort, ButtonRetry, ButtonIgnore};
        case 3: return {ButtonYes, ButtonNo, ButtonCancel};
        case 4: return {ButtonYes, ButtonNo};
        case 5: return {ButtonRetry, ButtonCancel};
        default: return {ButtonOk};
    }
}

MessageIcon MessageIconOf(int style) {
    switch (style & 0xF0) {
        case 16: return MessageIcon::Critical;
        case 32: return MessageIcon::Question;
        case 48: return MessageIcon::Exclamation;
        case 64: return MessageIcon::Information;
        default: return MessageIcon::None;
    }
}

int DefaultButtonOf(int style) {
    const std::vector<int> buttons = MessageButtonsOf(style);
    const std::size_t index = static_cast<std::size_t>((style & 0xF00) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int HeadlessUi::messageBox(const MessageBoxRequest& request) {
    shown.push_back(request);
    if (replies.empty() && cancelWhenUnanswered) {
        const std::vector<int> buttons = MessageButtonsOf(request.buttons);
        for (const int backOut : {ButtonCancel, ButtonNo, ButtonAbort})
            if (std::find(buttons.begin(), buttons.end(), backOut) != buttons.end()) return backOut;
    }
    if (replies.empty()) return DefaultButtonOf(request.buttons);
    const int reply = replies.front();
    replies.pop_front();
    return reply;
}

void HeadlessUi::showModalWindow(const std::string& name, ModalWindow& window) {
    windowsShown.push_back(name);
    const auto handler = windowHandlers.find(name);
    if (handler == windowHandlers.end() || !handler->second) {
        window.closeBox();
        return;
    }
    handler->second(window);
}

std::optional<std::string> HeadlessUi::fileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileChoices.empty()) return std::nullopt;
    std::string chosen = std::move(fileChoices.front());
    fileChoices.pop_front();
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

}  // namespace torvaline
