// The About window `AboutFrm`: the application title, the program version, the installed
// build and date when the edition's product INI file names them, and the three company
// texts that file keeps scrambled ([Company] "Upper", "Middle", "Lower"). An edition
// picture "<edition>about.bmp" in NewDataPath replaces the plain layout and sets the size.
#pragma once

#include <string>

#include "foundation/system/main_commands.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

// The program's character substitution of stored company texts: printable characters
// (33 to 126) turned half way round their range, so the same call scrambles and
// unscrambles.
std::string UnscrambleText(const std::string& text);

class AboutWindow final : public ModalWindow {
public:
    explicit AboutWindow(Engine& engine);

    std::string caption = "About";
    std::string appTitle, version, buildNo, buildDate;
    std::string upper, middle, lower;  // the company texts, unscrambled
    bool buildShown = false;
    std::string picture;  // the edition picture's host path, "" for the plain layout
    WindowPlace window;
    WindowPlace appTitleLabel, versionLabel, buildNoLabel, buildDateLabel, upperLabel, lowerLabel, bottomLabel,
        okButton;
    bool closed = false;

    void ok();
    void closeBox() override { ok(); }

private:
    void layOut();
    WindowPlace labelOf(const std::string& text) const;
    Engine& engine_;
};

void ShowAboutWindow(Engine& engine);

}  // namespace torvaline
