// The explorer's geometry in twips, made once at load after the mode and the edition have
// chosen the visible controls: the finder frame's search row and buttons, the owner and
// tracker frames, the list and its scroll bar, the archive and filing buttons, then the
// window's size and place over the main window. A control inside a frame is placed in the
// frame's own coordinates; the frames and the window in the window's and the screen's.
// The Qt form applies these places as they stand.
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/file_explorer_parts.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"

namespace torvaline {

namespace {

constexpr int ScrollBarWidth = 255;
constexpr int DesignViewportTop = 960;
constexpr int BoxHeight = 315;
constexpr int ButtonWidth = 1095;
constexpr int ButtonHeight = 285;
constexpr int LocationWidth = 855;
constexpr int LabelHeight = 195;
constexpr int CommentsHeight = 540;

int rightOf(const ExplorerControl& c) { return c.left + c.width; }
int bottomOf(const ExplorerControl& c) { return c.top + c.height; }

void setPlace(ExplorerControl& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

}  // namespace

bool FileExplorer::pagingEnvironment() {
    const DatabaseEnvironment environment = engine_.database().settings.Environment;
    return environment == DatabaseEnvironment::Jet || environment == DatabaseEnvironment::Odbc ||
           environment == DatabaseEnvironment::Ado || environment == DatabaseEnvironment::Local;
}

void FileExplorer::placeControls() {
    const std::string& edition = engine_.session().CompanyCode;
    const bool tracker = ExplorerMode == "Tracker";
    const bool openOrTracker = ExplorerMode == "Open" || tracker;
    const bool ownerShown = ExplorerMode == "Archive" || FilingMode;
    ExplorerControl& viewport = control("Picture1");
    const int l = control("Heading0").left;
    const int r = rightOf(viewport) + ScrollBarWidth;
    const int headingTop = control("Heading0").top;

    // The frames' lefts; the marker of the list's top right corner at R.
    ExplorerControl& finder = control("FinderFrame");
    finder.left = 150;
    finder.top = 100;
    control("OwnerFrame").left = control("TrackerFrame").left = 150;
    ExplorerControl& marker = control("infil");
    setPlace(marker, r - 255, headingTop, 255, 255);

    // The search row 250 twips below the list's place (in the tracker just below the
    // headings), its label above, the buttons 100 twips below.
    const int listTop = tracker ? headingTop + 255 : DesignViewportTop;
    const int boxTop = listTop + viewport.height + 250;
    for (int i = 0; i < 5; ++i) {
        ExplorerControl& box = control("search" + std::to_string(i));
        if (box.visible) {
            box.top = boxTop;
            box.height = BoxHeight;
        }
    }
    ExplorerControl& first = control("search0");
    setPlace(control("Label1"), l, first.top + 30 - LabelHeight, control("Heading0").width, LabelHeight);
    ExplorerControl& search = control("SearchButton");
    setPlace(search, 360, bottomOf(first) + 100, ButtonWidth, ButtonHeight);
    ExplorerControl& open = control("OpenButton");
    setPlace(open, r - ScrollBarWidth - open.width, search.top, open.width, ButtonHeight);
    ExplorerControl& history = control("HistoryButton");
    setPlace(history, open.left - 100 - ButtonWidth, search.top, ButtonWidth, ButtonHeight);
    ExplorerControl& last = control("Last50");
    ExplorerControl& next = control("Next50");
    setPlace(last, 1560, search.top, LocationWidth, ButtonHeight);
    setPlace(next, 2400, search.top, LocationWidth, ButtonHeight);
    ExplorerControl& info = control("infopan");
    info.caption.clear();
    info.top = search.top;
    info.height = search.height;
    if (openOrTracker) {
        if (next.visible) {
            info.left = rightOf(next) + 100;
            info.width = history.left - 100 - info.left;
        } else {
            info.left = 1560;
            info.width = history.left - (rightOf(search) + 200);
        }
        // Without a history the panel reaches the Open button; its left stays.
        if (!history.visible) info.width = open.left - ((pagingEnvironment() ? rightOf(next) : rightOf(search)) + 200);
    } else if (ExplorerMode == "Archive") {
        info.left = rightOf(next) + 100;
        info.width = r - ScrollBarWidth - 100 - info.left;
    } else {
        info.left = 1560;
        info.width = open.left - rightOf(search) - 200;
    }
    finder.width = r + 250;
    finder.height = bottomOf(info) + 150;
    int frameBottom = bottomOf(finder);

    // The owner frame: the destination row, then the archive or filing buttons.
    ExplorerControl& owner = control("OwnerFrame");
    ExplorerControl& destination = control("DestinationPath");
    ExplorerControl& destinationBrowse = control("DBrowseButton");
    setPlace(destinationBrowse, r - ScrollBarWidth - ButtonWidth, 255, ButtonWidth, BoxHeight);
    int left = destinationBrowse.left - 250;
    for (const char* name : {"D_Disk", "D_Local", "D_Server"}) {
        left -= LocationWidth;
        setPlace(control(name), left, 255, LocationWidth, BoxHeight);
    }
    setPlace(destination, 1320, 255, control("D_Server").left - 250 - 1320, BoxHeight);
    ExplorerControl& copy = control("CopyButton");
    setPlace(copy, destination.left, bottomOf(destination) + 150, ButtonWidth, BoxHeight);
    setPlace(control("MoveButton"), rightOf(copy) + 100, copy.top, ButtonWidth, BoxHeight);
    setPlace(control("DeleteButton"), rightOf(control("MoveButton")) + 100, copy.top, ButtonWidth, BoxHeight);
    setPlace(control("UploadButton"), destination.left, copy.top, ButtonWidth, BoxHeight);
    setPlace(control("DownloadButton"), rightOf(control("UploadButton")) + 100, copy.top, ButtonWidth, BoxHeight);
    if (ownerShown) {
        setPlace(owner, 150, frameBottom + 150, finder.width, bottomOf(copy) + 150);
        frameBottom = bottomOf(owner);
    }

    // The tracker frame: the row's details, the action, the Refer-to user and Submit, the
    // comments.
    ExplorerControl& frame = control("TrackerFrame");
    for (int i = 0; i < 5; ++i) {
        ExplorerControl& detail = control("Detail" + std::to_string(i));
        detail.top = 240;
        detail.height = BoxHeight;
    }
    ExplorerControl& action = control("Action");
    setPlace(action, l, bottomOf(control("Detail0")) + 350, 2655, BoxHeight);
    ExplorerControl& label7 = control("Label7");
    setPlace(label7, action.left, action.top - LabelHeight, action.width, LabelHeight);
    ExplorerControl& referTo = control("ReferTo");
    setPlace(referTo, rightOf(action) + 250, action.top, 1335, BoxHeight);
    setPlace(control("pickUserID"), rightOf(referTo), action.top, BoxHeight, BoxHeight);
    setPlace(control("Label6"), referTo.left, label7.top, referTo.width, LabelHeight);
    ExplorerControl& submit = control("SubmitButton");
    setPlace(submit, r - ScrollBarWidth - ButtonWidth, action.top, ButtonWidth, BoxHeight);
    submit.enabled = false;
    ExplorerControl& comments = control("Comments");
    setPlace(comments, l + 960, bottomOf(action) + 150, r - ScrollBarWidth - (l + 960), CommentsHeight);
    ExplorerControl& label8 = control("Label8");
    setPlace(label8, l, comments.top + 240 - LabelHeight, 855, LabelHeight);
    if (tracker) {
        setPlace(frame, 150, frameBottom + 150, finder.width, bottomOf(comments) + 150);
        frameBottom = bottomOf(frame);
    }
    // The status list in the fifth box's place.
    ExplorerControl& combo = control("ComboStat");
    if (combo.visible) {
        const ExplorerControl& fifth = control("Heading4");
        setPlace(combo, fifth.left, boxTop, fifth.width, BoxHeight);
    }

    // The list just below the headings, its scroll bar beside it.
    viewport.top = headingTop + 255;
    setPlace(control("VScroll1"), r - ScrollBarWidth, viewport.top, ScrollBarWidth, viewport.height);

    // The own-user hints 210 twips above their boxes; the user id goes into the second box
    // where F11 gives the branch.
    for (const auto& [hint, box] :
         {std::pair{"OwnUser", CodeIsOneOf(edition, ownUserBranchEditions) ? "search2" : "search3"},
          std::pair{"OwnBranch", "search3"}})
        setPlace(control(hint), control(box).left, control(box).top - 210, 1335, LabelHeight);

    // The path boxes end before their Browse buttons when they are typed into.
    if (DefaultDevice == "Default" && ExplorerMode != "HOST") {
        ExplorerControl& source = control("SourcePath");
        if (ExplorerMode != "Tracker" && control("SBrowseButton").visible)
            source.width = control("SBrowseButton").left - 100 - source.left;
        destination.width = destinationBrowse.left - 100 - destination.left;
    }
    placeWindow(frameBottom);
}

void FileExplorer::placeWindow(int lastFrameBottom) {
    MainCommands& commands = engine_.commands();
    ExplorerControl& window = control("Explorer");
    window.width = control("FinderFrame").left + control("FinderFrame").width + 150;
    // The menu bar takes room while the status facility is on.
    window.height = lastFrameBottom + (engine_.systemOptions().StatusFacility ? 750 : 535);
    const WindowPlace& main = commands.MainWindow;
    window.left = main.left + (main.width - window.width) / 2;
    window.top = main.top + (main.height - window.height) / 2 + 500;
    // A work area not yet measured (0) moves nothing.
    if (commands.ScreenWorkWidth > 0 && window.left + window.width > commands.ScreenWorkWidth)
        window.left = commands.ScreenWorkWidth - window.width - 300;
    if (commands.ScreenWorkHeight > 0 && window.top + window.height > commands.ScreenWorkHeight)
        window.top = commands.ScreenWorkHeight - window.height - 300;
}

}  // namespace torvaline
