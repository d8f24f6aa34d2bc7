// The welcome panel `Wqpresel` of edition h6: "Welcome to" the application title, the
// edition's "<edition>intro.dat" text in NewDataPath rendered with its small mark-up, the
// buttons Read Getting Started, Continue and Exit, the distributor's contact lines and the
// box that stops the panel at the next start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/system/main_commands.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;
class RecordingCanvas;

class WelcomePanel final : public ModalWindow {
public:
    // `showGettingStarted` is the program's flag, which the box changes.
    WelcomePanel(Engine& engine, bool& showGettingStarted);
    ~WelcomePanel() override;

    std::string welcomeTitle;
    std::vector<std::string> contactLines;  // name and address, telephone, fax, web site
    std::string showMeCaption = "Do not show this panel at start";
    bool showMeTicked = false;
    WindowPlace window;
    // The rendered text (twips), its picture's height and the scroll bar.
    static constexpr int TextWidth = 4200, ViewportHeight = 2295;
    RecordingCanvas& text() { return *text_; }
    int textHeight = 0;
    int lineHeight = 0;
    int scrollMax = 0, scrollValue = 0;
    bool continued = false;  // Continue was pressed
    bool closed = false;

    void readGettingStarted();
    void continueOn();
    void exit();
    void showMeClick(bool ticked);
    void scrollTo(int value);
    void closeBox() override { continueOn(); }

private:
    void render(const std::string& source);
    Engine& engine_;
    bool& showGettingStarted_;
    std::unique_ptr<RecordingCanvas> text_;
};

// Shows the panel modally; true when the user chose Exit (PendingAction "EXIT").
[[nodiscard]] bool ShowWelcomePanel(Engine& engine, bool& showGettingStarted);

// Writes [Help File] "Show Getting Started" = "Yes" or "No" into the edition's product INI
// file in the working folder.
void WriteShowGettingStarted(Engine& engine, bool show);

}  // namespace torvaline
