// The main window's start-up, headless: the load handler (`Load`), the launch line and the
// session defaults (`ReadLaunchLineAndInitialise`), the knowledge-base start
// (`Finish_Initialising`), the second stage run by the one-shot timer (`Timer2Timer`), the
// start-up checks and screen helpers, and the session reset and help-topic list. The Qt
// main window (ui/main_window.h) shows what this model holds; tests drive it directly.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
    bool ResizeForms = false, WindowsSixOrLater = false;
    int RunLevel = 0;
    int ScreenPixelsPerInch = 96;
    int ScreenWorkWidth = 0, ScreenWorkHeight = 0;  // twips
    int WorkAreaLeft = 0, WorkAreaTop = 0;
    std::string StartDirectory;
    int ParagraphLimit = 100;
    int StoreSize = 0;
    std::string DirectoryBuffer;
    int NewNumbering = 0;
    double PrinterLineAdjustment = 0;
    std::array<std::array<double, 8>, 256> CharWidthTable{};  // rows 1 to 255
    bool DisabledLock = false;
    // The launch line.
    std::string ServiceKeyword;
    int BrowserMode = 0;
    int OnlineLaunch = 0, LiveLaunch = 0;
    std::string ClientSearchId, NewClientValue, ExistingClientValue;
    int LaunchAccessLevel = 0;
    int CaseSystemLink = 0;
    int CorporateMode = 0;
    int TestingMode = 0;
    bool HybridMode = false;
    bool ShowGettingStarted = false;
    std::array<int, 3> ThemeColour = {192, 192, 192};
    std::string DateFormat;
    std::string PresentationStyle;
    int DatabaseMode = 0;
    bool UseOleDbProvider = false;
    std::string CaseClientRef, UserLanguages, UserContact, UserTelephone, UserLetterRef,
        UserLetterName, UserLetterTitle, PcId, UserFileOffice;
    std::string DbUserName, DbUserPhone, DbUserMail, DbUserRegion, DbAuditEmployeeId, DbEmployeeId;
    int TempFileMode = 0;
    int ValidationAttempts = 0;
    int ConfirmScripts = 0;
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

class Form1 {
public:
    Form1(Engine& engine, Desktop& desktop, Timers& timers);

    // The start-up sequence, up to the arming of the second stage. False when the program
    // must end (the engine has been asked to end).
    bool Load(const std::string& launchLine);
    bool ReadLaunchLineAndInitialise();
    // The launch line's part of it: the session defaults, the launch shapes and keywords,
    // the edition rules or the edition settings file found, the product table and company
    // set-up. False when the program must end.
    bool ReadLaunchLine();
    // Takes the process's launch line and the executable's name (the load's first step).
    void TakeLaunchLine(const std::string& launchLine);
    void Finish_Initialising();
    // The second start-up stage, once, from the one-shot timer.
    void Timer2Timer();
    bool ended() const { return ended_; }

    // Start-up checks and screen helpers.
    int CheckSingleInstance();
    bool CheckEnvironment();
    int CheckSystemResources();
    int MeasureWorkArea();
    void set_printer_adjustments();
    void ShowFileNameInMenu(const std::string& path);
    void TestTobruPath();
    void CalibratePrinter();
    bool SetMenuItemVisible(const std::string& item, bool visible);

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
    std::string fileNameCaption;
    std::string currentCaption;
    int backColour = 8421504;
    bool timer2Enabled = false;
    bool timer2Ran = false;
    std::map<std::string, bool> menuVisible;  // menu items and panels by caption or name
    std::map<std::string, bool> menuEnabled;
    std::map<std::string, bool> menuChecked;
    std::vector<std::string> traces;  // trace texts shown, in order

    // The window layer's hooks: the splash shown and unloaded, the main window shown.
    std::function<void()> onSplashShown, onSplashUnloaded, onShow;
    // Runs a start-up script by ID; empty runs it through the script interpreter.
    std::function<void(const std::string&)> scriptRunner;
    // The user ids an outside system passes that skip the user test (the installation's
    // [TIIS Settings] "Service User IDs", comma-separated).
    std::vector<std::string> serviceUserIds;

private:
    void end();
    void trace(const std::string& text);
    bool marker(const std::string& name) const;
    std::string productIni(const std::string& section, const std::string& key);
    bool readCharWidthTable();
    void setWindowLayout(int measuredState);
    void applyParagraphLimit();
    // The launch line, in parts.
    void setSessionDefaults();
    bool readServiceLine();
    bool readKeywordLine();
    bool applyEditionRules(const std::string& line, const std::string& first, const std::string& second,
                           const std::string& third, const std::string& rest);
    bool readNoKeywordLine(const std::string& line);
    bool readCompanySetUp();
    void checkNewFileFolder();
    void setTitleAndCorporateMode();
    void writeMuqScript();
    void showSplash();
    void unloadSplash();
    void readInstalledVersion();
    bool isServiceUser() const;
    // The second stage, in parts: false when the program ends.
    enum class LoopExit { ProductStep, SkipToStep10, End };
    LoopExit logonLoop();
    bool productStep();
    void runScript(const std::string& id);

    Engine& engine_;
    Desktop& desktop_;
    Timers& timers_;
    std::string executable_;  // lower case
    std::string commandLine_;  // the launch line as the process got it, never cleared
    bool ended_ = false;
};

// The caption of the file-name menu item for `path`: at most 35 characters of it (55 in
// edition a9), a longer one cut to "...\\" and its file name (in a3 its last folder too).
std::string FileNameMenuCaption(const std::string& edition, const std::string& path);
// Sorts form-list entries 1 to 30 in ascending order, empty entries left where they are.
void SortFormList(std::array<std::string, 31>& forms);
// Escapes text for a JavaScript string literal in either quotes.
std::string EscapeForJavaScript(const std::string& text);

}  // namespace torvaline
