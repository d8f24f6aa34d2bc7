// The explorer's twip geometry by mode: the rows of the finder frame, the owner and tracker
// frames below it, and the window's size and place over the main window.
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "explorer_scripts_fixture.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"

namespace torvaline {
namespace {

class ExplorerLayoutTest : public testing::ExplorerScriptsTest {
protected:
    void SetUp() override {
        ExplorerScriptsTest::SetUp();
        MainCommands& commands = engine().commands();
        // Left, top, width and height of the main window. These and the work area must be set
        // before load, which places the explorer from them.
        commands.MainWindow = {1000, 500, 14000, 10000};
        commands.ScreenWorkWidth = 16000;
        commands.ScreenWorkHeight = 12000;
    }
    ExplorerControl& c(const std::string& name) { return explorer().control(name); }
    // Measured from the loaded list, so it has to be taken again after each load.
    int right() { return c("Picture1").left + c("Picture1").width + 255; }  // the list's right with its scroll bar
    static int bottom(const ExplorerControl& control) { return control.top + control.height; }
};

TEST_F(ExplorerLayoutTest, TheRowsOfEachModeStackBelowTheHeadings) {
    struct Case {
        const char* mode;
        // Worked out: 960 + 2925 + 250 = 4135. In the tracker the list itself starts at 350 + 255
        // = 605, and 605 + 2925 + 250 = 3780. The unknown mode gets the same places as Open.
        int headingTop, searchTop;
        bool owner, tracker;
    };
    // The search row is 250 twips below the list's design place (960, 2925 high), in the
    // tracker below the headings moved to 350.
    const Case cases[] = {
        {"Open", 655, 4135, false, false},
        {"Archive", 655, 4135, true, false},
        {"Tracker", 350, 3780, false, true},
        {"Unknown", 655, 4135, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        load(k.mode);
        const int r = right();
        EXPECT_EQ(c("Heading0").top, k.headingTop);
        EXPECT_EQ(c("Picture1").top, k.headingTop + 255) << "the list just below the headings";
        EXPECT_EQ(c("VScroll1").left, r - 255);
        EXPECT_EQ(c("VScroll1").top, c("Picture1").top);
        EXPECT_EQ(c("infil").left, r - 255);
        EXPECT_EQ(c("search0").top, k.searchTop);
        EXPECT_EQ(c("search1").top, k.searchTop);
        EXPECT_EQ(bottom(c("Label1")), k.searchTop + 30);
        // A search box is 315 high and 100 twips separate it from the buttons: 4135 + 415 = 4550,
        // in the tracker 4195.
        EXPECT_EQ(c("SearchButton").top, k.searchTop + 315 + 100);
        EXPECT_EQ(c("OpenButton").top, c("SearchButton").top);
        EXPECT_EQ(c("OpenButton").left + c("OpenButton").width, r - 255);
        EXPECT_EQ(c("infopan").top, c("SearchButton").top);
        EXPECT_EQ(c("infopan").height, c("SearchButton").height);
        const ExplorerControl& finder = c("FinderFrame");
        EXPECT_EQ(finder.left, 150);
        EXPECT_EQ(finder.top, 100);
        EXPECT_EQ(finder.width, r + 250);
        EXPECT_EQ(finder.height, bottom(c("infopan")) + 150);
        EXPECT_EQ(c("OwnerFrame").visible, k.owner);
        EXPECT_EQ(c("TrackerFrame").visible, k.tracker);
        // The lowest visible frame decides the window's height; at most one of the two lower
        // frames shows.
        const ExplorerControl& last = k.owner ? c("OwnerFrame") : k.tracker ? c("TrackerFrame") : finder;
        if (k.owner || k.tracker) {
            EXPECT_EQ(last.top, bottom(finder) + 150);
            EXPECT_EQ(last.width, finder.width);
        }
        // The window: 150 twips either side of the frames, the caption and borders below.
        const ExplorerControl& window = c("Explorer");
        EXPECT_EQ(window.width, 150 + finder.width + 150);
        EXPECT_EQ(window.height, bottom(last) + 535);
        EXPECT_EQ(window.left, 1000 + (14000 - window.width) / 2);
        // Centred over the main window, then 500 twips lower. A window 6000 high would be placed
        // at 500 + 2000 + 500 = 3000.
        EXPECT_EQ(window.top, 500 + (10000 - window.height) / 2 + 500);
    }
}

TEST_F(ExplorerLayoutTest, TheInformationPanelFillsTheButtonRowByMode) {
    load("Open");
    const int r = right();
    EXPECT_TRUE(c("Next50").visible);
    EXPECT_EQ(c("HistoryButton").left, c("OpenButton").left - 100 - 1095);
    // The panel begins 100 twips after a page button that starts at 2400 and is 855 wide, which
    // gives the 3355 seen again in Archive.
    EXPECT_EQ(c("infopan").left, 2400 + 855 + 100);
    EXPECT_EQ(c("infopan").left + c("infopan").width, c("HistoryButton").left - 100);
    load("Archive");
    EXPECT_FALSE(c("HistoryButton").visible);
    EXPECT_EQ(c("infopan").left, 3355);
    // With the history button hidden the panel stretches to 100 twips before the right-hand
    // button.
    EXPECT_EQ(c("infopan").left + c("infopan").width, r - 255 - 100);
    // A data source without pages: no page buttons; the panel keeps its design left.
    engine().database().settings.Environment = DatabaseEnvironment::Dll;
    // The environment is read while loading, so the mode is loaded again after the change.
    load("Open");
    EXPECT_FALSE(c("Next50").visible);
    EXPECT_EQ(c("infopan").left, 1560);
    // From 1560, a width of the button's left less 1655 ends the panel 95 twips before the history
    // button.
    EXPECT_EQ(c("infopan").width, c("HistoryButton").left - (360 + 1095 + 200));
    load("Other");
    // This mode measures the same width against OpenButton instead.
    EXPECT_EQ(c("infopan").width, c("OpenButton").left - (360 + 1095) - 200);
}

// The destination row is built from the right: browse button, a gap of 250, three location buttons
// that touch, another gap of 250. The path box starts at 1320 and takes whatever is left, so a
// wider list widens this box alone.
TEST_F(ExplorerLayoutTest, TheOwnerFrameHoldsTheDestinationRowAndTheArchiveButtons) {
    load("Archive");
    const int r = right();
    EXPECT_EQ(c("DBrowseButton").left + c("DBrowseButton").width, r - 255);
    EXPECT_EQ(c("D_Disk").left + c("D_Disk").width, c("DBrowseButton").left - 250);
    EXPECT_EQ(c("D_Local").left + c("D_Local").width, c("D_Disk").left);
    EXPECT_EQ(c("D_Server").left + c("D_Server").width, c("D_Local").left);
    EXPECT_EQ(c("DestinationPath").left, 1320);
    EXPECT_EQ(c("DestinationPath").left + c("DestinationPath").width, c("D_Server").left - 250);
    EXPECT_EQ(c("CopyButton").top, bottom(c("DestinationPath")) + 150);
    EXPECT_EQ(c("CopyButton").left, 1320);
    EXPECT_EQ(c("MoveButton").left, c("CopyButton").left + c("CopyButton").width + 100);
    EXPECT_EQ(c("DeleteButton").left, c("MoveButton").left + c("MoveButton").width + 100);
    EXPECT_EQ(c("OwnerFrame").height, bottom(c("CopyButton")) + 150);
}

TEST_F(ExplorerLayoutTest, TheTrackerFrameAndTheMenuBarsRoom) {
    // Set before load, since the status controls and the menu bar's extra height are settled
    // there.
    engine().systemOptions().StatusFacility = true;
    load("Tracker");
    const int r = right();
    EXPECT_EQ(c("Detail0").top, 240);
    // The detail box starts at 240 and is 315 high, and 350 more leaves room for the labels: 905.
    EXPECT_EQ(c("Action").top, 240 + 315 + 350);
    EXPECT_EQ(bottom(c("Label7")), c("Action").top);
    EXPECT_EQ(c("ReferTo").top, c("Action").top);
    EXPECT_EQ(c("Label6").top, c("Label7").top);
    EXPECT_EQ(c("SubmitButton").top, c("Action").top);
    EXPECT_EQ(c("SubmitButton").left + c("SubmitButton").width, r - 255);
    EXPECT_FALSE(c("SubmitButton").enabled);
    EXPECT_EQ(c("Comments").top, bottom(c("Action")) + 150);
    EXPECT_EQ(c("Label8").top + c("Label8").height, c("Comments").top + 240);
    EXPECT_EQ(c("TrackerFrame").height, bottom(c("Comments")) + 150);
    // The status combo takes the fifth search box's place under its heading, which is why that box
    // is moved out of view.
    EXPECT_EQ(c("ComboStat").left, c("Heading4").left);
    EXPECT_EQ(c("ComboStat").top, c("search0").top);
    EXPECT_EQ(c("search4").top, -500) << "the fifth box is moved off";
    // 750 instead of the 535 used without a menu bar, 215 twips more.
    EXPECT_EQ(c("Explorer").height, bottom(c("TrackerFrame")) + 750) << "room for the menu bar";
}

TEST_F(ExplorerLayoutTest, AWindowPastTheWorkAreaIsPulledBackInside) {
    MainCommands& commands = engine().commands();
    // Centring here would put the right edge at 9000 + 7000 plus half the window's width, beyond
    // 16000 for any width, and the bottom at 12500 plus half its height, beyond 12000. Both
    // directions are therefore pulled back, leaving a margin of 300.
    commands.MainWindow = {9000, 7000, 14000, 10000};
    load("Tracker");
    const ExplorerControl& window = c("Explorer");
    EXPECT_EQ(window.left, 16000 - window.width - 300);
    EXPECT_EQ(window.top, 12000 - window.height - 300);
}

}  // namespace
}  // namespace torvaline
