// Values and operations of the subsystems that are not built yet, as far as the built
// ones need them. Each is a plain stand-in (bodies in engine/stand_ins.cpp) and moves to
// its own subsystem when that lands.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

class NeighbourServices {
public:
    explicit NeighbourServices(Engine& engine) : engine_(engine) {}

    // Start-up and main window.
    // The main window's hidden scratch list box.
    std::vector<std::string> List1;

    // The main window's build-information window: shown with its list ("Show List"), the
    // trace switch, and the text of its Info box.
    bool LogFileOpen = false;  // build logging on: the walk's trace also goes to "Build Info.Log"

    // Printing and printed forms: set while the print run paints.
    bool PrintingActive = false;

    // Document layout and the main-window layout: lines per printed page, the view's zoom.
    int LinesPerPage = 61;

    // Answer store: the member offset kept for the current member of a repeating group.
    int CountMemberOffset = 0;
    // Strips built by the question presentation.
    int stripBuilds = 0;

    // What the answer store's group, person, address and overview names read.
    // Document view: the document image shown and the images of one part.
    int DocumentImageNumber = 0;
    int ImagesPerPart = 1;
    // Script interpreter: set while a script switches the language.
    bool LanguageSwitchByScript = false;

private:
    Engine& engine_;
};

}  // namespace torvaline
