// The file explorer as a headless model: the window's controls (geometry in twips), the
// column definitions of [File Explorer], the rows built from the record array, their sort
// and drawing on five Canvas surfaces, the selection, the search box keys, the search and
// the opening of the chosen file. The Qt form (ui/explorer_window) only paints the model
// and forwards the user's clicks and keys to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "explorer/explorer_state.h"
#include "explorer/status/document_status.h"
#include "platform/ui.h"

namespace torvaline {

class Canvas;
class DatabaseAccess;
class Engine;
class RecordingCanvas;

struct ExplorerColumn {
    std::string caption;     // with a space appended
    std::string fields;      // database field names separated by ","
    std::string format;      // the sample text with a space appended
    std::string searchable;  // "Y" when the column can be searched
};

struct ExplorerControl {
    bool visible = true;
    bool enabled = true;
    bool pressed = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    std::string text;
    std::string tag;   // a search box's column format
    std::string mask;  // a search box's input mask ("U", "L" or "#" per position)
    int maxLength = 0;
};

// The list: six columns of cells (index 0 to DbRowLimit), the rows in use and their
// selection flags.
struct ExplorerRows {
    std::array<std::vector<std::string>, 6> cells;
    int count = 0;
    std::vector<int> selected;
    std::array<int, 6> fillIndex{-9, -9, -9, -9, -9, -9};  // columns 1 to 5
    int newResult = 0;
    int newestFirst = 0;
};

class FileExplorer final : public ModalWindow {
public:
    static constexpr int RowHeight = 195;
    static constexpr int VisibleRows = 15;
    static constexpr int CanvasRows = 150;
    static constexpr char Separator = '\xA7';

    explicit FileExplorer(Engine& engine);
    ~FileExplorer() override;

    // Shows the window "Explorer" modally in the mode PendingAction holds: the set-up, the
    // form, then the unload.
    void Show();
    // The window's control box: the outcome "Exit".
    // A No to the close keeps the window; nothing more to do.
    void closeBox() override { (void)QueryUnload(0); }
    // Set by an action that closes the window (Open, a double-click).
    bool CloseRequested = false;

    void Load();
    // The close: unload mode 0 is the window's control box.
    [[nodiscard]] bool QueryUnload(int unloadMode);
    void Unload();

    void LoadRecordList();
    void display_files();
    static std::string Lowertext(const std::string& text);

    void ShowHighlight(int row);
    void RemoveHighlight(int row);
    void ListMouseUp(int surface, int button, double x, double y);
    void FrameClick();
    void FrameDoubleClick();
    // Any key the window sees first; Up (38) and Down (40) move the focus frame (in the
    // Tracker mode the selection) and are swallowed: true.
    [[nodiscard]] bool KeyDown(int keyCode);
    void HeadingClick(int index);
    // The borders between headings: a press within 75 twips of an inner border arms a drag
    // (and the click that follows does not sort); a move with the left button drags it.
    void HeadingMouseDown(int heading, double x);
    void HeadingMouseMove(int heading, int button, double x);
    int LeftDragStart = 100;  // 100: no left-edge drag
    int RightDragStart = 0;   // 0: no right-edge drag
    bool SizingPointer = false;

    void SearchButtonClick();
    // A key typed into search box `box` at caret `caret` (0-based): Enter and Escape search,
    // masked typing changes the box. True when the key is swallowed; `key` may be changed.
    [[nodiscard]] bool SearchKeyPress(int box, int& key, int& caret);
    // F10 and F11 fill a box with the user's id or branch in some editions; F12 inserts a
    // character from the special-characters window at the caret.
    void SearchKeyUp(int box, int keyCode, int& caret);
    void NextPageClick();
    void LastPageClick();

    void OpenButtonClick();
    void OpenSelectedFile();
    // History: the last selected row's keys, GTHIST, then the document history window.
    void HistoryButtonClick();

    // The referral tracker (mode "Tracker").
    void SetUpExplorerStatusMenu();
    void ShowTrackerRow();
    // The explorer's status item `item` (1 to 20) chosen.
    void StatusItemClick(int item);
    void UpdateSubmitButton();
    // A key typed into the Refer-to box; `key` may be changed.
    void ReferToKeyPress(int& key);
    void PickReferToUser();
    void SubmitButtonClick();
    // POP TRACKER INFO: the action and comments boxes take a record's values.
    void PopTrackerInfo(const std::string& action, const std::string& comments);

    // Source and destination locations: side "Source" or "Destination", location "Server",
    // "Local" or "Disk". False when the location was not taken.
    [[nodiscard]] bool SetExplorerLocation(const std::string& side, const std::string& location);
    // A location button ("S_Server" ... "D_Disk") clicked.
    void LocationButtonClick(const std::string& name);
    void SourceBrowseClick();
    void DestinationBrowseClick();
    // The path boxes left (their text is the control's text).
    void SourcePathLeave();
    void DestinationPathLeave();

    // Archive ("Copy", "Move", "Delete") and filing ("upload", "download") of the selected rows.
    void ArchiveFiles(const std::string& operation);
    void FilingTransfer(const std::string& direction);
    // Whether a stored path lies, once canonical, inside the configured roots.
    [[nodiscard]] bool InsideRoots(const std::string& storedPath);

    // The hub and local views, taking files back from the hub, the host's transfer notices
    // and b2's laptop move and copy. `down` is the ribbon's new value.
    void HubButtonClick(bool down);
    void LocalButtonClick(bool down);
    void RemoveHubClick(bool down);
    void SendTransferNotices();
    void SBrowseButtonClick();

    // The controls by their window names ("Heading0", "search4", "OpenButton", "infopan").
    ExplorerControl& control(const std::string& name);
    Canvas& surface(int index);
    RecordingCanvas& recordedSurface(int index);
    int selectedCount() const;

    ExplorerState State;
    bool Shown = false;
    std::string ExplorerMode;
    std::array<ExplorerColumn, 7> Columns;  // 1 to 6
    ExplorerRows Rows;
    int SelectedRow = 0;
    std::string SortColumn = "Column1";
    int ListSorted = 0;
    int PageSize = 150;
    int PageFirstRecord = 0;
    int PageLastRecord = 0;
    bool FilingMode = false;
    std::string DefaultDevice = "Default";
    std::string SelectedFileName;
    std::string SourcePathText, DestinationPathText;
    std::string LastSourceButton, LastDestinationButton;  // each side's location last taken
    std::string HistoryDescription, HistoryAction;        // DESCRIPT and ACTION of a referral
    // The development computer's switch: a hub view on the local file (an explicit setting).
    bool DevelopmentHubOnLocalFile = false;
    std::string DestinationDatabasePath;  // the destination location's database folder
    std::vector<std::string> Actions;     // the tracker's action list
    std::vector<std::string> StatusList;  // the status search list (ComboStat)
    int StatusListIndex = -1;
    StatusMenu Menu;  // the explorer's own Status menu
    int ScrollValue = 0, ScrollMax = 0;
    bool ScrollEnabled = false;
    std::vector<std::string> SetupErrors;  // set-up faults, each shown in a message
    // The palette's highlight colours (Windows colour values).
    std::int32_t HighlightColour = 0xD77800;
    std::int32_t HighlightTextColour = 0xFFFFFF;
    // The window's font, for text widths.
    std::string FontName = "MS Sans Serif";
    double FontSize = 8.25;

private:
    void showResultPage(void (*page)(DatabaseAccess&));
    void setUpColumn(int n, const std::string& value);
    void layoutByMode();
    // The steps of layoutByMode, in its order.
    int layoutSourceRow();
    [[nodiscard]] bool laptopLayout();
    void layoutLaptopSource();
    void connectOnlineLaptop();
    void sourceRowHidden();
    void layoutHostSource();
    void layoutSourceChoices();
    void layoutModeButtons();
    void fillStatusList();
    void fillTrackerActions();
    void layoutDevices();
    void layoutOwnUserHelpers();
    // The twip places of the frames, rows and buttons, then the window's size and place.
    void placeControls();
    void placeWindow(int lastFrameBottom);
    [[nodiscard]] bool pagingEnvironment();  // a data source that pages its results
    double textWidth(const std::string& text);
    void sortRows();
    void drawRows();
    void drawStatusCell(Canvas& canvas, const std::string& cell, double y);
    void updateButtons();
    void runSearch(bool fromKeys);
    void researchList();  // the record array emptied, SEARCH, the rows rebuilt and drawn
    void clearRowsForLocation();
    void layoutRibbons();
    void showLaptopView(bool hubView);
    std::string browseFolder(const std::string& kind, std::string& value, const std::string& text);
    void fillTrackerRowFrom(int row);
    void emptyTrackerFrame();
    void submitTransfer();
    std::string bare(const std::string& name);
    void put(const std::string& name, const std::string& value);
    void openSelectedRow();
    std::string OverrideProduct, OverrideActivity;  // a row's product over the file's own
    std::string KeptStatus;                         // the open file's status while the tracker borrows it
    [[nodiscard]] bool rowsHaveIndex(int row) const { return row >= 0 && row < static_cast<int>(Rows.selected.size()); }

    Engine& engine_;
    std::map<std::string, ExplorerControl> controls_;
    std::array<std::unique_ptr<RecordingCanvas>, 5> surfaces_;
    std::unique_ptr<RecordingCanvas> measure_;
};

// The explorer shown modally for the session's File Open and archiving commands.
void ShowExplorerWindow(Engine& engine);
// The archiving activity: the explorer in mode "Archive"; the open file's status is kept.
void OpenArchiveActivity(Engine& engine);

}  // namespace torvaline
