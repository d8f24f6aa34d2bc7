// The windowing layer as the engine sees it: message boxes, the mouse pointer and the
// serving of window events. The desktop program uses the Qt form (ui/qt_ui.h); tests and
// the web service use HeadlessUi, which records every box and answers from a queue.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

// Button codes of a message box, the values the stored scripts and callers test.
enum MessageButton : int {
    ButtonOk = 1,
    ButtonCancel = 2,
    ButtonAbort = 3,
    ButtonRetry = 4,
    ButtonIgnore = 5,
    ButtonYes = 6,
    ButtonNo = 7,
};

// The style sum passed as a box's buttons argument: the button set in the low nibble
// (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel),
// the icon in the next (16 critical, 32 question, 48 exclamation, 64 information) and the
// default button in the next (0 first, 256 second, 512 third).
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
std::vector<int> MessageButtonsOf(int style);
MessageIcon MessageIconOf(int style);
int DefaultButtonOf(int style);

struct MessageBoxRequest {
    std::string title;  // engine text (Windows-1252)
    std::string prompt;
    int buttons = 0;  // the style sum
    std::string helpFile;
    int helpContext = 0;
};

// The model of a modal window: the engine holds what the window shows and decides; the
// window only shows it and forwards the user's actions. A window closed by its close box
// (or, headless, by nobody) gets closeBox(), which answers as its Cancel does.
class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual void closeBox() = 0;
};

// The system's open and save dialogs for files.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string initialFolder;  // the host's path
    std::string fileName;       // the name proposed
    // Pairs of description and pattern joined by "|" ("Will |*.wq1|"), and the 1-based
    // pair shown first (0: the first).
    std::string filter;
    int filterIndex = 0;
    int flags = 0;  // 4100 open (the file must exist), 2054 save (ask before replacing)
};

class Ui {
public:
    virtual ~Ui() = default;
    // Shows a modal box and returns the pressed button's code.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // 0 default, 1 arrow, 11 hourglass: the pointer of every window.
    virtual void setMousePointer(int pointer) = 0;
    // Serves pending window events; called while the program waits for something.
    virtual void serveEvents() = 0;
    // Shows the window named `name` modally over its model, returning when it is closed.
    virtual void showModalWindow(const std::string& name, ModalWindow& window) = 0;
    // The path chosen in the system's file dialog; nothing when the dialog was cancelled.
    [[nodiscard]] virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
    // The system's warning sound.
    virtual void beep() = 0;
    // Shows or hides the modeless window `name` (the editing tools "DeTools"), which works
    // on the engine's model of it while the main window stays usable.
    virtual void showToolWindow(const std::string& name, bool visible) = 0;
    // Shows a page of the program's own help (an HTML file, the host's path) in the help
    // window, which stays open beside the main window.
    virtual void showHelpPage(const std::string& path) = 0;
    // The pointer asks which control to explain ("What is?").
    virtual void enterWhatsThisMode() = 0;
};

class HeadlessUi final : public Ui {
public:
    int messageBox(const MessageBoxRequest& request) override;
    void setMousePointer(int pointer) override {
        mousePointer = pointer;
        ++pointerChanges;
    }
    void serveEvents() override {
        ++eventServings;
        if (onServeEvents) onServeEvents();
    }
    // What the test does while the program serves window events (in a wait).
    std::function<void()> onServeEvents;
    // Runs the handler registered for the window's name; with none the window is closed
    // as by its close box.
    void showModalWindow(const std::string& name, ModalWindow& window) override;
    // Answers from the queue of chosen paths; an empty queue, or an empty entry, cancels.
    [[nodiscard]] std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void beep() override { ++beeps; }
    void showToolWindow(const std::string& name, bool visible) override { toolWindows[name] = visible; }
    void showHelpPage(const std::string& path) override { helpPages.push_back(path); }
    void enterWhatsThisMode() override { ++whatsThisModes; }

    // The test's hand on a window: it works the model as a user would.
    void onWindow(const std::string& name, std::function<void(ModalWindow&)> handler) {
        windowHandlers[name] = std::move(handler);
    }
    void queueFileChoice(std::string path) { fileChoices.push_back(std::move(path)); }

    // Replies for the next boxes, in order; with the queue empty a box is answered with
    // its default button, or, when `cancelWhenUnanswered` is set, with the button that
    // backs out (Cancel, No or Abort) so that no Retry loop runs unattended for ever.
    void queueReply(int button) { replies.push_back(button); }
    bool cancelWhenUnanswered = false;

    std::vector<MessageBoxRequest> shown;
    std::deque<int> replies;
    std::map<std::string, std::function<void(ModalWindow&)>> windowHandlers;
    std::vector<std::string> windowsShown;  // names, in order
    std::deque<std::string> fileChoices;
    std::vector<FileDialogRequest> fileDialogs;
    std::map<std::string, bool> toolWindows;  // shown (true) or hidden, by name
    std::vector<std::string> helpPages;       // the help pages shown, in order
    int whatsThisModes = 0;
    int mousePointer = 0;
    int pointerChanges = 0;
    int eventServings = 0;
    int beeps = 0;
};

}  // namespace torvaline
