// The main window's start-up, headless: the load handler (`Load`), the launch line and the
// session defaults (`ReadLaunchLineAndInitialise`), the knowledge-base start
// (`Finish_Initialising`), the second stage run by the one-shot timer (`Timer2Timer`), the
// start-up checks and screen helpers, and the session reset and help-topic list. The Qt
// main window (ui/main_window.h) shows what this model holds; tests drive it directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/toolbar_setup.h"

namespace torvaline {

class Desktop;
class Engine;
class Timers;

// The splash window `WQSPLASH`, as far as start-up sets it.
struct SplashWindow {
    bool loaded = false;
    bool shown = false;
    bool unloaded = false;
    std::string picturePath;  // the edition's "Splash.bmp" when found, else the design picture
    std::string windowPicturePath;
    int width = 6000, height = 3000;  // twips, the picture box's design size
    int left = 0, top = 0;
    std::string label1, label2;
    bool labelsPlaced = false;
    int secondTag = -1;  // the second of the minute modulo 13, on a service launch
};

struct StartupValues {
    // The form's load.
    bool DevelopmentMode = false;
    int CommentaryMode = 0, PrintPass = 0;
    bool ExportUtilityMode = false;
    bool TraceMode = false, TraceStores = false;
    bool PdfPrinterAvailable = false;
    std::string PdfPrinterName;
    std::string PrinterName;
    int PaperSize = 9;
    std::string ProgramVersion = "1.0.0";
    double WindowsVersion = 10.0;
    bool WindowsSixOrLater = false;
    int RunLevel = 0;
    int ScreenPixelsPerInch = 96;
    int ScreenWorkWidth = 0, ScreenWorkHeight = 0;  // twips
    int WorkAreaLeft = 0, WorkAreaTop = 0;
    std::string StartDirectory;
    int ParagraphLimit = 100;
    int StoreSize = 0;
    std::string DirectoryBuffer;
    double PrinterLineAdjustment = 0;
    std::array<std::array<double, 8>, 256> CharWidthTable{};  // rows 1 to 255
    bool DisabledLock = false;
    // The launch line.
    std::string ServiceKeyword;
    int OnlineLaunch = 0, LiveLaunch = 0;
    std::string ClientSearchId, NewClientValue, ExistingClientValue;
    int LaunchAccessLevel = 0;
    int CaseSystemLink = 0;
    int CorporateMode = 0;
    bool ShowGettingStarted = false;
    std::array<int, 3> ThemeColour = {192, 192, 192};
    std::string DateFormat;
    std::string PresentationStyle;
    int DatabaseMode = 0;
    bool UseOleDbProvider = false;
    std::string CaseClientRef, UserLanguages, UserContact, UserTelephone, UserLetterRef, UserLetterName,
        UserLetterTitle, PcId, UserFileOffice;
    std::string DbUserName, DbUserPhone, DbUserMail, DbUserRegion, DbAuditEmployeeId, DbEmployeeId;
    int TempFileMode = 0;
    int ValidationAttempts = 0;
    int ConfirmScripts = 0;
    // Installation options: launched by the customer-relationship system, and a toolbar
    // without the document buttons.
    bool CrmLaunchSetup = false;
    bool RibbonHidden = false;
    std::string XmlLaunchFile, LaunchFile;
    std::string WorkingDirectory;  // the working folder in stored form ("" the home folder)
    std::string ApplicationTitle = "Torvaline";
    // The traces and logs the markers switch.
    std::map<std::string, bool> Switches;
    // The knowledge-base start.
    int PersonNumber = 1;
    std::string DocumentTitle, SecondTitle;
    int ProductKind = 1;
    std::string ProductTitle;
    std::string FormDefinitionName;
    std::string HelpFile;
    int QuestionTextWidth = 0;
    int QuestionTableSize = 600;
    std::string StatusText;
    std::string FileDetails, RecordBuffer;  // "NOFILE" and "NODATA" while nothing is open
    // The second stage.
    std::string InstalledVersion, InstalledBuildDate;
    std::string DatabaseDsn, DatabaseUserId, DatabasePassword;  // the password as scrambled
    std::string AtlErrorText;
    std::string LogonStatusCode, LogonStatusText;
    std::array<std::string, 10> ProductAccess;  // entries 1 to 9
    bool UserModeThree = false;
    std::string UserId;
};

// The main window's layout values and the child windows it places (twips).
struct ChildWindow {
    bool shown = false;
    int left = 0, top = 0, width = 0, height = 0;
};
struct WindowLayout {
    int ViewSplitTop = 0;
    bool ResizeInProgress = false;
    bool RelayoutInProgress = false;
    double DocumentZoom = 1;
    int SkipQuestionRedraw = 0;
    bool DualScreenOn = false;
    bool ServiceConsoleLoaded = false, ServiceConsoleReady = false;
    bool maximised = false;
    int bandHeight = 0;  // B: the height of `PseudoForm1`
    int bandWidth = -1;  // BW: -1 while the band is as wide as the window
    int margin = 0;      // m
    ChildWindow paper, document, dragtag, editTools, serviceConsole;
    int dragtagWidth = 240, dragtagHeight = 120;
    int scrollBarWidth = 255;
    // Inside the page: its input area, the scroll bar and the two move ribbons.
    int backingWidth = 0, backingHeight = 0;
    int pageScrollLeft = 0, pageScrollTop = 0, pageScrollHeight = 0;
    bool moveRibbonsShown = false;
    int moveRibbonsLeft = 0, moveBackTop = 0, moveFwdTop = 0;
    // The bands' parts.
    int infoTextWidth = 0;
    int currentLeft = 0, currentWidth = 0;
    int helpIndexLeft = 0, helpContentsLeft = 0;
    int line1Right = 0, line2Right = 0, line3Right = 0;
    // What the layout asked of the other windows.
    int pdfFormPlacings = 0, stripRedraws = 0, nudges = 0, passes = 0;
    int pageKeysPassed = 0;
    int lastPageKey = 0, lastPageShift = 0;
    bool deadAreaFocused = false;
    bool pageFocused = false;
};

// The 100 ms timer's values; times are a running count of seconds on the engine's clock.
struct TimerState {
    std::int64_t LastSaveTime = 0;  // 0: not yet started
    bool autoSaveOn = false;
    std::int64_t idleStart = 0;
    std::int64_t lastSectionCheck = 0;
    bool RelayoutRequested = false;
    bool ClientSearchRunning = false;
    std::string searchedClientId;
    int StartupDone = 0;
    bool ended = false;                       // the program has ended (idle log-off, shutdown)
    std::vector<std::string> recoveryCopies;  // the recovery copies written, in order
};

// Program-wide values of the menu commands.
struct CommandValues {
    bool VoiceCommanderOn = false;
    bool LogTimes = false;
    bool BuildWindowShown = false;
    bool Timer3Enabled = false;
    int ComPort = 1;
    bool ScriptsSuspended = false;
    bool RebuildRunning = false;
    bool ReportRunning = false;
    bool SkipActivityOnce = false;
    bool activityClickRunning = false;
    std::string PreviousFileName;
    std::string ChosenStatusCode;  // the status key's letter (editions b2 and a9)
    std::string DraftingUser;      // the user who drafted the document
    std::string ScanRequest;       // client reference, document code and image id of a scan
    std::string InfoAddress;       // the maker's information page ("&Info")
    std::string SupportAddress;    // "&Remote Support"
};

class Form1 {
public:
    Form1(Engine& engine, Desktop& desktop, Timers& timers);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The start-up sequence, up to the arming of the second stage. False when the program
    // must end (the engine has been asked to end).
    [[nodiscard]] bool Load(const std::string& launchLine);
    [[nodiscard]] bool ReadLaunchLineAndInitialise();
    // The launch line's part of it: the session defaults, the launch shapes and keywords,
    // the edition rules or the edition settings file found, the product table and company
    // set-up. False when the program must end.
    [[nodiscard]] bool ReadLaunchLine();
    // Takes the process's launch line and the executable's name (the load's first step).
    void TakeLaunchLine(const std::string& launchLine);
    void Finish_Initialising();
    // The second start-up stage, once, from the one-shot timer.
    void Timer2Timer();
    [[nodiscard]] bool ended() const { return ended_; }

    // Start-up checks and screen helpers.
    int CheckSingleInstance();
    [[nodiscard]] bool CheckEnvironment();
    int CheckSystemResources();
    int MeasureWorkArea();
    void set_printer_adjustments();
    void TestTobruPath();
    void CalibratePrinter();
    bool SetMenuItemVisible(const std::string& item, bool visible);
    // The toolbar and menus of the edition (once at start-up, again after a1's logon).
    void InitialiseToolbar();
    ToolbarState toolbar;

    // The window layout: the minimum size, the bands, the child windows placed by what is
    // shown, the split between the two views and the focus parking on `DeadArea`.
    void MDI_Resize(int skipQuestionRedraw);
    // The PDF form window placed again over the document view (each layout and timer tick).
    void showPdfForm();
    // Shares the window's place, state and the work area with the smaller windows.
    void SharePlace();
    void Resize();
    void ForceMainWindowRelayout();
    void FocusDeadAreaButton();
    void Click();
    void MouseMove();
    // True when the questionnaire page takes the focus from `DeadArea`.
    bool DeadAreaGotFocus();
    // A key on `DeadArea`: the page's key handler gets it when the page is shown; the key
    // and shift are cleared either way.
    void DeadAreaKeyDown(int& keyCode, int& shift);
    void DeadAreaKeyUp(int& keyCode, int& shift);
    WindowLayout layout;

    // The 100 ms timer, activation and shutdown.
    void Timer1Timer();
    // Cancel is set when the window must stay open; the unload mode is 0 (the user), 2
    // (the session ends), 3 (killed) or 4 (the parent window closes).
    void QueryUnload(int& cancel, int unloadMode);
    // An export or import launch runs its job, once, and ends the program.
    void Activate();
    void CloseMe();
    // The window goes: the knowledge base's shared data file, the one file the program keeps
    // open between calls, is closed.
    void Unload();
    // The window is shown (false in the browser-hosted shell, whose page shows it).
    bool form1show();
    void Shake_Form1();
    TimerState timer;

    // The Activity list's choice and focus, and the Status menu's items.
    void ActivityClick(int index);
    void ActivityGotFocus();
    void StatusItemClick(int item);
    int activityRememberedIndex = 0;

    // Menu and toolbar commands by the control's design name ("MnuNew", "P_Save"); a
    // ribbon's click passes its new pressed state. False for a name with no handler.
    [[nodiscard]] bool MenuClick(const std::string& control);
    [[nodiscard]] bool RibbonClick(const std::string& ribbon, bool pressed);
    CommandValues commandValues;
    // The transfer layer's progress shown in the status band.
    void ftpStateChanged(int state);

    // The save commands.
    void MnuSaveClick();
    void MnuSaveAsClick();
    void MnuSaveDefaultClick();
    void P_SaveClick(bool pressed);
    std::string defaultSavePath;  // where Default Save wrote last

    // The one-copy lock's name: the executable and the edition.
    std::string singleCopyLockName() const;

    StartupValues values;
    SplashWindow splash;
    // The main window as start-up leaves it.
    bool visible = true;
    bool enabled = true;
    bool minimised = false;
    int left = 0, top = 0, width = 0, height = 0, secondWidth = 0;  // twips
    std::string layoutName;
    std::string caption;
    int backColour = 8421504;
    bool timer2Enabled = false;
    bool timer2Ran = false;
    std::map<std::string, bool> menuVisible;  // menu items and panels by caption or name
    std::map<std::string, bool> menuEnabled;
    std::map<std::string, bool> menuChecked;
    std::vector<std::string> traces;  // trace texts shown, in order

    // The window layer's hooks: the splash shown and unloaded, the main window shown, the
    // layout's nudge (the window takes the model's geometry again).
    std::function<void()> onSplashShown, onSplashUnloaded, onShow, onRelayout;
    // The window brought to the front (a script's message to the user).
    std::function<void()> onBringToFront;
    // Runs a start-up script by ID; empty runs it through the script interpreter.
    std::function<void(const std::string&)> scriptRunner;
    // The user ids an outside system passes that skip the user test (the installation's
    // [TIIS Settings] "Service User IDs", comma-separated).
    std::vector<std::string> serviceUserIds;

private:
    void end();
    // The launch line asked for an export or import run.
    [[nodiscard]] bool unattendedLaunch() const;
    enum class UnattendedJob { NotRun, Running, Done };
    UnattendedJob unattendedJob_ = UnattendedJob::NotRun;
    void trace(const std::string& text);
    [[nodiscard]] bool marker(const std::string& name) const;
    std::string productIni(const std::string& section, const std::string& key);
    [[nodiscard]] bool readCharWidthTable();
    // The load, in steps.
    void hideForWindowlessLaunch(const std::string& launchLine);
    void choosePrinters();
    void readPrinterSetUp();
    void noteVersions();
    [[nodiscard]] bool passStartupChecks();
    int measureScreen();
    void showNewQuestionnaire();
    void resetWorkingStores();
    void showEditionMenus();
    void openLaunchFile();
    void syncOnlineDatabase();
    [[nodiscard]] bool startWithFirstView();
    void runInitScripts();
    void setWindowLayout(int measuredState);
    void applyParagraphLimit();
    // The launch line, in parts.
    void setSessionDefaults();
    bool readServiceLine();
    [[nodiscard]] bool readKeywordLine();
    [[nodiscard]] bool applyEditionRules(const std::string& line, const std::string& first, const std::string& second,
                                         const std::string& third, const std::string& rest);
    [[nodiscard]] bool readNoKeywordLine(const std::string& line);
    [[nodiscard]] bool readCompanySetUp();
    void checkNewFileFolder();
    void setTitleAndCorporateMode();
    void writeMuqScript();
    void showSplash();
    void unloadSplash();
    void readInstalledVersion();
    [[nodiscard]] bool isServiceUser() const;
    // The second stage, in parts: false when the program ends.
    enum class LoopExit { ProductStep, SkipToStep10, End };
    LoopExit logonLoop();
    [[nodiscard]] bool productStep();
    void runScript(const std::string& id);
    [[nodiscard]] bool layoutPass(int skipQuestionRedraw);
    std::int64_t timerNow() const;
    void remindToSave(std::int64_t now);
    void writeRecoveryCopy(const std::string& reason);
    void endProgram();
    void putActivityBack();
    void discardUnsavedMark();
    void closeBothViews();
    void chooseActivity(int index, const std::string& text);
    void chooseProduct(int index, const std::string& text);
    void reselectActivity(int maintenance);
    void chooseDocumentEntry(const std::string& text);
    int interviewPartOf(int index) const;
    void openInterviewPart(int part);
    bool openingInterviewPart_ = false;
    void statusItemClick(int item);
    [[nodiscard]] bool savesNothing() const;
    void finishCommand();
    void endForCrm();
    [[nodiscard]] bool handedBack();
    [[nodiscard]] bool askToSave(const std::string& title, const std::string& prompt);
    void newCommand();
    void importFromService();
    void exportToWord();
    void odbcSecurity();
    void editCommand(const std::string& which);
    void viewQuestionnaire();
    void viewDocument();
    void setCommentaryControls(bool enabled);
    void voiceCommander(bool on);
    void armTimer3();
    void relationshipCheck(bool pressed);
    void secondPerson();
    void comPort(int port);
    void exportWillsToPdf();
    void openExportWindow();
    void currentSpell();
    void spellAll();
    void viewNotes();
    void userParagraphs();
    void report();
    void rebuildDatabase();
    void openWebPage(const std::string& address);
    void toggleGettingStarted();
    std::string defaultSaveName();
    void runFollowUpScripts(const std::string& letter);
    std::string statusCodeOf(const std::string& caption);
    // The menu handlers by design name, a table for each menu of the menu bar.
    using MenuTable = std::map<std::string, std::function<void()>>;
    MenuTable fileMenu();
    MenuTable editMenu();
    MenuTable viewMenu();
    MenuTable optionsMenu();
    MenuTable toolsMenu();
    MenuTable pevrinMenu();
    MenuTable helpMenu();
    MenuTable statusBandControls();
    void toggleTick(const char* item, bool& flag);
    void layoutPageInside();
    void placePageControls();
    void layoutDocumentInside();

    Engine& engine_;
    Desktop& desktop_;
    Timers& timers_;
    std::string executable_;   // lower case
    std::string commandLine_;  // the launch line as the process got it, never cleared
    bool ended_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The Status menu's checked-final item of edition b2: 6 for the will, 7 otherwise.
int CheckedFinalItem(const std::string& productCode);
// The main window's nudge that makes the windowing system lay its child area out again.
void ForceMainWindowRelayout(Engine& engine);
// The page's mode buttons' pictures from the page's picture clip `ModeImages`.
void InitMoveModeButtons(Engine& engine);
// Sorts form-list entries 1 to 30 in ascending order, empty entries left where they are.
void SortFormList(std::array<std::string, 31>& forms);
// Escapes text for a JavaScript string literal in either quotes.
std::string EscapeForJavaScript(const std::string& text);

}  // namespace torvaline
