// The overview/locator `wqwhere`: the interview drawn as a scrollable list of coloured
// section banners, sub-headings and one line per answered point, each line bound to a
// question. Its lines come from the knowledge base's "sects" member, or, when that begins
// "AUTO", from the question list's sections and the "OVL" texts of the question records.
// "Goto" leaves the chosen line's question in DialogResult, "Cancel" leaves "Cancel".
#pragma once

#include <string>
#include <vector>

#include "foundation/config/editions.h"
#include "platform/printing/canvas.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

// Editions whose overview lines, on screen and printed, show the pound sign as "$" (as do
// the first group's).
inline constexpr CodeList OverviewDollarEditions = "b3 g2 g9 f8 g4 f2 a6 a3 a5 h1";

struct LocatorLine {
    enum class Kind { Banner, SubHeading, Answer, EndBanner };
    Kind kind = Kind::Answer;
    double y = 0;       // top, in the list's twips
    std::string text;   // an answer line's text before its incomplete mark or rating
    Colour colour = 0;  // the section colour as the strips show it
    bool italic = false;
    bool incomplete = false;
    std::string rating;  // "- Good" ... to the end of the line
    Colour ratingColour = 0;
};

class OverviewLocatorWindow final : public ModalWindow {
public:
    explicit OverviewLocatorWindow(Engine& engine);

    // Builds the list, lays the window out over the main window and selects the line of the
    // page's first question.
    void Load();
    void GotoClick();
    void CancelClick();
    void PrintClick();
    // Down, Page Down, Up and Page Up move the selection (the key is then consumed: 0); Esc
    // cancels, Enter goes.
    void KeyDown(int& key);
    void MouseDown(double y);
    void ScrollChange(int value);
    // The marker's sideways swing, every 100 ms.
    void TimerTick();
    void closeBox() override { CancelClick(); }

    std::vector<LocatorLine> Lines;   // everything drawn, banners included, in order
    std::vector<int> LocatorTargets;  // line number -> the question "Goto" opens
    bool Automatic = false;
    bool CutShort = false;
    int SelectedLine = 0;
    int LastLine = -1;
    double DrawingHeight = 150;
    // The window, its buttons and list frame (twips); the list's picture and its scroll bar.
    int WindowLeft = 0, WindowTop = 0, WindowWidth = 10000, WindowHeight = 7000;
    int ButtonHeight = 375, ButtonTop = 0, GotoLeft = 0, PrintLeft = 0, CancelLeft = 0;
    static constexpr int ButtonWidth = 1095, ScrollWidth = 255, FrameLeft = 120, FrameTop = 120;
    int FrameWidth = 0, FrameHeight = 0;
    double ShowAreaHeight = 5000, ShowAreaTop = 0;
    bool ScrollVisible = false;
    int ScrollMax = 0, ScrollValue = 0;
    static constexpr int SmallChange = 240, LargeChange = 1200;
    double MarkerTop = 150, MarkerLeft = 0;
    bool TimerEnabled = false;
    bool Closed = false;

private:
    struct Pass;
    void addLine(Pass& pass, std::string text, int current);
    void addNumbered(LocatorLine line, int target);
    void grow(double needed);
    void layOut();
    void unload();
    Engine& engine_;
    int markerStep_ = 30, markerPosition_ = 0;
};

// Shows the window modally from a loaded list and gives DialogResult.
std::string ShowOverviewLocator(Engine& engine);

}  // namespace torvaline
