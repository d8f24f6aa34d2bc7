// The main window's commands: its toolbar ribbons and menu items as the window's model
// holds them, switched by lower-case command name with the rules of each command, the
// busy pointer, the "Current" caption and the status band. The enabled state of "save" is
// also the program-wide unsaved-changes flag. The Qt window only shows what is held here.
// Every room enables commands, writes the status band or reads the unsaved-changes flag, so
// the model stands at the ground; what the commands do is in app/commands/.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/window_place.h"

namespace torvaline {

class Engine;
class ScriptReportModel;

// Whether the command is enabled, as MainCommands::IsCommandEnabled answers.
[[nodiscard]] bool IsCommandEnabled(Engine& engine, const std::string& command);
// The main window shown and brought to the front (`form1.Show`); nothing without one.
void ShowMainWindow(Engine& engine);
// The main window lays its child windows out again (`form1.MDI_Resize` with 0); nothing
// without one.
void MainWindowResize(Engine& engine);
// The caption of the file-name menu item for `path`: at most 35 characters of it (55 in
// edition a9), a longer one cut to "...\\" and its file name (in a3 its last folder too).
std::string FileNameMenuCaption(const std::string& edition, const std::string& path);

// A two-state toolbar button, 375 x 375 twips, in the toolbar row at top 60.
struct Ribbon {
    std::string name;
    std::string tooltip;
    std::string caption;  // the language buttons' short text
    bool enabled = true;
    bool pressed = false;
    bool visible = true;
    int left = 60, top = 60, width = 375, height = 375;
    int mousePointer = 0;
    int strip = 1;               // the picture strip: 1 or 2
    std::array<int, 3> cells{};  // normal, pressed and disabled pictures
};

// A menu item, by its design name, with its top-level menu ("File", "Edit" ...).
struct MenuItem {
    std::string name;
    std::string caption;
    std::string menu;
    std::string shortcut;  // as Qt reads it ("Ctrl+S"), "" for none
    bool enabled = true;
    bool checked = false;
    bool visible = true;
};

// What start-up and the main window keep for the program's computed names: the commentary
// flag, the status item last chosen, the scanned-image keys,
// the versions, the back-office process id of the launch line and the help topics shown.
struct StartupState {
    bool CommentaryShown = false;
    std::string StatusItem;
    std::array<std::string, 3> ScanImageKeys;
    std::string BuildVersion;                       // [Version Control] "Version"
    std::string BuildDate;                          // [Version Control] "Build Date"
    std::array<int, 3> ProgramVersion = {1, 0, 0};  // major, minor, revision
    std::string BackOfficeProcessId;
    // How interview files travel (0 in place, 1 through the back office, 2 through the
    // program's temporary folder), and the program's folder without a closing backslash.
    int TempFileMode = 0;
    std::string StartDirectory;
    // 50 slots once made; empty until EnsureHelpTopicList makes them.
    std::vector<std::string> HelpTopicList;
};

// The status band at the foot of the window.
struct StatusBand {
    std::string InfoText;  // the status text panel
    std::string NumRMQ;    // the outstanding-question count
    bool NumRMQVisible = false;
    bool ActionCancelVisible = false;  // the "Cancel" button
    bool CancelRequested = false;      // set by the button, polled by long operations
};

class BuildWindow;
class VoiceCommander;

class MainCommands {
public:
    explicit MainCommands(Engine& engine);

    // Enables (nonzero) or disables the command's ribbon and menu item, with the rules of
    // "save", "saveas", "print", "viewd", "editdoc" and the editing tools. An unknown name
    // is reported in a box "Unknown Enabled " + name and changes nothing.
    void SetCommandEnabled(const std::string& name, int enabled);
    // Presses or releases the command's ribbon (and checks its menu item where it has one),
    // with SuppressUiEvents set throughout. An unknown name: "Unknown Icon " + name.
    void SetCommandChecked(const std::string& name, int state);
    // Whether the command's ribbon (or, without one, its menu item) is enabled; "save" is
    // the Save ribbon's state, "spell" the spelling commands' state. An unknown name is reported as by
    // SetCommandEnabled and answers false.
    [[nodiscard]] bool IsCommandEnabled(const std::string& name);
    // Whether the command's ribbon is pressed (its menu item checked when it has no ribbon).
    [[nodiscard]] bool IsCommandChecked(const std::string& name) const;
    // 11 the hourglass, 1 the arrow: on the main window, its open views and its ribbons.
    // Restarts the idle period; changes nothing else for an online service launch.
    void SetMousePointer(int pointer);
    int MousePointer = 0;

    // The file-name menu item shows the path as FileNameMenuCaption gives it.
    void ShowFileNameInMenu(const std::string& path);
    std::string FileNameCaption;

    std::string GetCurrentFileCaption() const { return CurrentCaption; }
    void SetCurrentFileCaption(const std::string& text) { CurrentCaption = text; }
    // The three pictures of the font-size ribbon for size choice 10 or another.
    void SetFontSizeButtonIcon(int sizeChoice);
    int FontSizeButtonIcon() const { return fontSizeIcon_; }
    void RefreshToolbar() { ++toolbarRefreshes; }
    int toolbarRefreshes = 0;

    // Menu items by design name or caption: their check marks, captions and visibility.
    // A name that is neither is kept aside, so that settings of items the window does not
    // have yet still read back.
    void SetMenuTicked(const std::string& item, bool ticked);
    [[nodiscard]] bool IsMenuTicked(const std::string& item) const;
    void SetMenuCaption(const std::string& item, const std::string& caption);
    std::string MenuCaption(const std::string& item) const;
    void SetMenuItemVisible(const std::string& item, bool visible);
    [[nodiscard]] bool IsMenuItemVisible(const std::string& item) const;
    void SetMenuItemEnabled(const std::string& item, bool enabled);
    [[nodiscard]] bool IsMenuItemEnabled(const std::string& item) const;

    Ribbon& ribbon(const std::string& name);
    const Ribbon& ribbon(const std::string& name) const;
    MenuItem* menuItem(const std::string& nameOrCaption);
    const MenuItem* menuItem(const std::string& nameOrCaption) const;
    // Every ribbon and menu item, in the window's order.
    const std::vector<Ribbon>& ribbons() const { return ribbons_; }
    std::vector<Ribbon>& ribbons() { return ribbons_; }
    const std::vector<MenuItem>& menuItems() const { return menuItems_; }
    // Releases a one-shot ribbon with SuppressUiEvents set, as every one-shot command ends.
    void ReleaseRibbon(const std::string& name);
    void SetRibbonPressed(const std::string& name, bool pressed);

    // The interview was saved, or its changes given up by the user.
    void ForgetUnsavedChanges() { UnsavedChanges = false; }
    // The user is at work: the idle log-off's clock starts again.
    void RestartIdleClock() { IdleClockRunning = false; }
    // The editing tools window opened or closed.
    void SetEditToolsOpen(bool open) { EditToolsOpen = open; }
    // The print manager closed: the toolbar takes clicks again.
    void EnableToolbar() { ToolbarEnabled = true; }
    // The file-name menu item says the product keeps no binary file.
    void ShowNoBinaryFile() { FileNameCaption = "No Binary File"; }
    // The previous-responses window's state (-1 while it is on).
    void SetPreviousResponsesOpen(int open) { PreviousResponsesOpen = open; }
    // A trace line of the document build or the question list for the build-information
    // window; the condition line carries its own line end.
    void AppendBuildInfo(const std::string& text) { BuildInfoText += text; }
    // The build-information window shows the current question's references alone.
    void ShowBuildInfo(const std::string& text) { BuildInfoText = text; }

    // Program-wide command states.
    bool UnsavedChanges = false;
    bool SuppressUiEvents = false;
    bool IdleClockRunning = false;
    bool OnlineLaunch = false;
    bool EditToolsOpen = false;
    bool ExplorerOpen = false;
    // The main window's place and state and the screen's work area, kept by the main
    // window for the smaller windows that place themselves by them.
    WindowPlace MainWindow;
    bool MainWindowMaximised = false, MainWindowMinimised = false;
    int ScreenWorkWidth = 0, ScreenWorkHeight = 0;
    // The side windows: the previous-responses window (PreviousResponsesOpen is -1 while
    // it is on) and the client view of the dual-screen mode.
    int PreviousResponsesOpen = 0;
    bool PreviousResponsesShown = false;
    WindowPlace PreviousResponses{0, 0, 4500, 6000};
    bool DualScreenOn = false;
    // The client view on the second screen (its designed size) and its hidden capture
    // window; `captionDraws` counts the "Your Interview" captions drawn by a new place.
    WindowPlace ClientView{0, 0, 10575, 6255};
    bool ClientViewShown = false, CatchZoneShown = false;
    int captionDraws = 0;
    // The developer's build-information window is open, and its trace list shown; the
    // document build and the question list write their trace lines into BuildInfoText.
    bool BuildInfoOn = false, BuildInfoListShown = false;
    // Build logging on: the trace lines also go to "Build Info.Log".
    bool LogFileOpen = false;
    std::string BuildInfoText;
    std::shared_ptr<BuildWindow> buildWindow;
    std::shared_ptr<VoiceCommander> voiceCommander;
    // Two questionnaire languages: the language ribbons mirror the Language menu.
    bool TwoLanguageMode = false;
    // The product row found by the last SetCommandEnabled (0 none).
    int ProductRow = 0;
    // The editing tools window's Cut, Copy and Paste buttons.
    std::map<std::string, bool> editToolsButtons;
    // The "Current" panel, the Activity list's and the whole toolbar's enabled state.
    std::string CurrentCaption;
    bool ActivityEnabled = true;
    bool ToolbarEnabled = true;
    // The spelling commands ("spell", "currentspell") as the product's spelling flag set
    // them; where the toolbar layout gave them no place of their own they are offered
    // (shown) only while enabled.
    bool SpellEnabled = false;
    bool SpellShownWhenEnabled = false;
    StatusBand status;
    StartupState startup;
    // The main window's nudge that makes the windowing system redraw the child area; set
    // by the main window while it lives.
    std::function<void()> relayout;
    // The main window's layout pass (`form1.MDI_Resize` with 0), run by the views' open and
    // close routines; set by the main window while it lives.
    std::function<void()> mainWindowResize;
    // The main window's Activity list click, raised when code selects an entry, and the
    // main window shown and brought to the front; set by the main window while it lives.
    std::function<void(int)> activityClick;
    std::function<void()> showMainWindow;
    // The script report window's model (script/control/script_windows.h), made on first use.
    std::shared_ptr<ScriptReportModel> scriptReport;

private:
    void findProductRow();
    void setControls(const std::string& ribbonName, const std::string& menuName, bool enabled);
    [[nodiscard]] bool savingRefused() const;

    Engine& engine_;
    std::vector<Ribbon> ribbons_;
    // Where the ribbons that show the mouse pointer stand in `ribbons_` (-1: none), found
    // once: the pointer is set at every rebuild.
    std::vector<int> pointerRibbons_;
    std::vector<MenuItem> menuItems_;
    // Each item's place by its name: the layout asks for a tick on every printed line.
    std::unordered_map<std::string, std::size_t> itemPlaces_;
    std::map<std::string, bool> otherTicks_;
    std::map<std::string, std::string> otherCaptions_;
    std::map<std::string, bool> otherVisible_;
    std::map<std::string, bool> otherEnabled_;
    int fontSizeIcon_ = 8;
};

// Sets SuppressUiEvents for as long as it lives, then puts the former value back.
class Suppressed {
public:
    explicit Suppressed(MainCommands& commands) : commands_(commands), was_(commands.SuppressUiEvents) {
        commands_.SuppressUiEvents = true;
    }
    ~Suppressed() { commands_.SuppressUiEvents = was_; }
    Suppressed(const Suppressed&) = delete;
    Suppressed& operator=(const Suppressed&) = delete;

private:
    MainCommands& commands_;
    bool was_;
};

}  // namespace torvaline
