// Form1's start-up steps in their order: the launch line taken, printers chosen, versions
// noted, checks passed, the screen measured, working stores reset, a new questionnaire shown.
#include "app/form1.h"
#include "app/app_editions.h"
#include "app/commands/help_commands.h"
#include "app/windows/welcome_panel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/form1_parts.h"
#include "app/help_topics.h"
#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "document/editing/document_editing.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "exchange/crm/crm_launch_file.h"
#include "exchange/crm/crm_link.h"
#include "exchange/online/online_will_list.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/ask_skip_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/printing/font_metrics.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/forms/char_width_table.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "printing/printing_editions.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_paging.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/store/store_cells.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "store/answers/gift_records.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"
#include "webservice/host/service_run.h"
#include "webservice/shell/browser_shell.h"

namespace torvaline {

namespace {

// Editions whose Quendale installations hide the will and "lp" menus of other firms.
constexpr CodeList quendaleProductEditions = "b8";
// Editions without the "New Numbering" menu.
constexpr CodeList noNewNumberingMenuEditions = "f7";
// Editions that copy a launch file into the new data folder.
constexpr CodeList launchFileEditions = "b8";
// Editions whose online launch reads the database from its own path.
constexpr CodeList onlineDatabaseEditions = "b2";
// Editions that open the questionnaire as the program starts.
constexpr CodeList openOnStartEditions = "a7";
// Editions that open the "sq" questionnaire as the program starts.
constexpr CodeList sqOpenOnStartEditions = "b8 d4";
// Editions that begin with the questionnaire, never the document or the lock.
constexpr CodeList questionnaireFirstEditions = "a9 d7";
// Editions that run A_INIT when not launched from a laptop.
constexpr CodeList desktopInitScriptEditions = "a9";
// Editions whose start has no second stage.
constexpr CodeList noSecondStageEditions = "a2 a9";
// Editions that use the shared help file, never one of their own.
constexpr CodeList sharedHelpEditions = "f9 f8 h2 f2 g3 h5";
// Editions that start no second timer after the first window.
constexpr CodeList noSecondTimerEditions = "d7";
// The printer's paper size code for A4.
constexpr int A4PaperSize = 9;
// The Windows version the program reports; windows are resized on versions past 5.
constexpr double HostWindowsVersion = 10.0;
constexpr double LastFixedSizeWindowsVersion = 5;
// The run level once the single-copy check has passed.
constexpr int ChecksRunLevel = 5;
// The paragraph and store sizes before the launch line sets them.
constexpr int DefaultParagraphLimit = 100;
constexpr int DefaultStoreSize = 1000;
// The directory buffer: 5900 empty cells of eight blanks between bars.
constexpr int DirectoryBufferCells = 5900;
constexpr std::string_view EmptyDirectoryCell = "|        |";
// How long after the first window the second stage of the start runs.
constexpr int SecondStageDelayMs = 50;
// Editions whose question table holds 1000 questions.
constexpr CodeList largeQuestionTableEditions =
    "b4 a2 b2 a7 a9 a8 b9 c8 e2 a3 d1 d3 b7 c3 b8 d4 c6 d9 d5 e6 e4 a4 a1 a5";

}  // namespace

std::string EscapeForJavaScript(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\'': out += "\\'"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

Form1::Form1(Engine& engine, Desktop& desktop, Timers& timers) : engine_(engine), desktop_(desktop), timers_(timers) {
    // The engine may outlive the window or the window the engine: the hook only calls a
    // window that still lives.
    std::weak_ptr<bool> alive = alive_;
    engine_.commands().relayout = [this, alive] {
        if (!alive.expired()) ForceMainWindowRelayout();
    };
    engine_.commands().mainWindowResize = [this, alive] {
        if (!alive.expired()) MDI_Resize(0);
    };
    // An entry selected from code is clicked as if the list had been left on the entry
    // it showed before.
    engine_.commands().activityClick = [this, alive](int index) {
        if (alive.expired()) return;
        ActivityGotFocus();
        engine_.activity().SelectEntry(index);
        ActivityClick(index);
    };
    engine_.commands().showMainWindow = [this, alive] {
        if (!alive.expired() && form1show() && onBringToFront) onBringToFront();
    };
    // The FTP commands' transfer agent is the window's: its states show in the status band.
    OutsideStateOf(engine_).FtpStateChanged = [this, alive](int state) {
        if (!alive.expired()) ftpStateChanged(state);
    };
}

Form1::~Form1() = default;

void Form1::end() {
    ended_ = true;
    engine_.EndProgram();
}

void Form1::trace(const std::string& text) {
    if (!values.TraceMode) return;
    traces.push_back(text);
    engine_.messages().ShowMessage("", text, 0);
}

bool Form1::marker(const std::string& name) const {
    std::error_code error;
    const std::filesystem::path folder = values.WorkingDirectory.empty()
                                             ? engine_.paths().homeFolder()
                                             : engine_.paths().toHost(values.WorkingDirectory + "\\");
    const std::filesystem::path found = FindEntryNoCase(folder, name);
    return std::filesystem::exists(found, error);
}

std::string Form1::productIni(const std::string& section, const std::string& key) {
    const std::string folder = values.WorkingDirectory.empty() ? std::string{} : values.WorkingDirectory + "\\";
    return engine_.messages().ReadIniValue(section, key, folder + engine_.session().CompanyCode + "prod.ini");
}

std::string Form1::singleCopyLockName() const {
    // The edition is not read yet when the check runs: a service or "vkt" launch names it,
    // else the first edition settings file of the working folder does.
    const std::string& line = engine_.session().LaunchLine;
    std::string edition;
    if (LCase(Left(line, 7)) == "iserver")
        edition = LCase(Mid(line, 9, 2));
    else if (LCase(Left(line, 3)) == "vkt")
        edition = LCase(Mid(line, 4, 2));
    if (edition.empty()) {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(engine_.paths().homeFolder(), error)) {
            const std::string name = LCase(entry.path().filename().string());
            if (name.size() == 10 && name.substr(2) == "prod.ini") found.push_back(name.substr(0, 2));
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) edition = found.front();
    }
    return executable_ + "-" + (edition.empty() ? std::string("none") : edition);
}

// ---------------------------------------------------------------------------------------
// The load handler.

void Form1::TakeLaunchLine(const std::string& launchLine) {
    executable_ = LCase(desktop_.executableName());
    engine_.session().LaunchLine = launchLine;
    commandLine_ = launchLine;
}

bool Form1::Load(const std::string& launchLine) {
    TakeLaunchLine(launchLine);
    values.DevelopmentMode = false;
    values.CommentaryMode = values.PrintPass = 0;
    hideForWindowlessLaunch(launchLine);

    values.TraceMode = marker("tellme");
    values.TraceStores = marker("oletest");
    choosePrinters();
    readPrinterSetUp();
    noteVersions();
    if (!passStartupChecks()) return false;
    const int measuredState = measureScreen();
    values.StartDirectory = engine_.paths().homeFolder().string();
    engine_.commands().startup.StartDirectory = values.StartDirectory;
    if (!values.ExportUtilityMode) setWindowLayout(measuredState);
    showNewQuestionnaire();
    resetWorkingStores();

    trace("Show splash");
    if (!ReadLaunchLineAndInitialise()) return false;
    trace("Splash loaded");

    applyParagraphLimit();
    const Session& session = engine_.session();
    if (session.BrowserMode != 0) values.ApplicationTitle = session.ServiceTitle;
    if (!minimised) ForceMainWindowRelayout();
    showEditionMenus();
    if (!readCharWidthTable()) return false;
    openLaunchFile();
    syncOnlineDatabase();
    if (CodeIsOneOf(session.CompanyCode, openOnStartEditions) ||
        (CodeIsOneOf(session.CompanyCode, sqOpenOnStartEditions) &&
         CodeIsOneOf(session.ProductCode, SystemParameterProducts)))
        OpenQuestionnaire(engine_);
    return startWithFirstView();
}

// Export utility and browser presentation launches run without the main window.
void Form1::hideForWindowlessLaunch(const std::string& launchLine) {
    const std::string lowerLine = LCase(launchLine);
    if (contains(executable_, "exportutility") || contains(lowerLine, "kesp export")) {
        engine_.session().LaunchLine.clear();
        values.ExportUtilityMode = true;
        visible = false;
    }
    if (contains(lowerLine, ",uvra")) visible = false;
}

// The default printer, unless the b4 program names another installed one; else the PDF
// printer when one is installed ("Adobe PDF" before "Acrobat PDFWriter").
void Form1::choosePrinters() {
    trace("Setting printer object to default printer");
    values.PrinterName = desktop_.defaultPrinter();
    const std::vector<std::string> printers = desktop_.installedPrinters();
    if (contains(executable_, "b4zelb32")) {
        const std::string companyPath =
            engine_.messages().ReadIniValue("Default Paths", "Company INI Path", "b4prod.ini");
        const std::string companyIni = companyPath.empty() ? std::string("b4comp.ini") : companyPath + "\\b4comp.ini";
        const std::string wanted =
            engine_.messages().ReadIniValue("System Parameters", "<0,0>Default Printer", companyIni);
        if (!wanted.empty() && std::find(printers.begin(), printers.end(), wanted) != printers.end())
            values.PrinterName = wanted;
        return;
    }
    for (const std::string& printer : printers) {
        if (printer == "Acrobat PDFWriter") {
            values.PdfPrinterAvailable = true;
            if (values.PdfPrinterName != "Adobe PDF") values.PdfPrinterName = "Acrobat PDFWriter";
        } else if (printer == "Adobe PDF") {
            values.PdfPrinterAvailable = true;
            values.PdfPrinterName = "Adobe PDF";
        }
    }
}

void Form1::readPrinterSetUp() {
    trace("Getting printer bin information");
    engine_.printing().printer().DeviceName = values.PrinterName;
    engine_.printing().PdfPrinterName = values.PdfPrinterName;
    engine_.printing().ReadPrinterBins();
    if (CodeIsOneOf(engine_.session().CompanyCode, OwnPaperSizeEditions)) return;
    trace("Force A4 paper for printer");
    values.PaperSize = A4PaperSize;
}

void Form1::noteVersions() {
    const std::array<int, 3>& version = engine_.commands().startup.ProgramVersion;
    values.ProgramVersion =
        std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
    values.WindowsVersion = HostWindowsVersion;
    engine_.session().ResizeForms = values.WindowsVersion > LastFixedSizeWindowsVersion;
    values.WindowsSixOrLater = values.WindowsVersion >= 6;
    trace("Windows version established: " + Str(values.WindowsVersion));
}

// The single copy, the environment and the system resources; false when the start ends.
bool Form1::passStartupChecks() {
    trace("Check for previous instance of application");
    if (CheckSingleInstance() == 0) {
        end();
        return false;
    }
    values.RunLevel = ChecksRunLevel;

    trace("Check environment");
    if (!CheckEnvironment()) return false;
    trace("Set printer fonts");
    set_printer_adjustments();
    trace("Check system resources");
    if (CheckSystemResources() == 0) {
        end();
        return false;
    }
    values.ScreenPixelsPerInch = desktop_.pixelsPerInch();
    return true;
}

// The usable screen area, measured around the task bar when the "size" marker asks; the
// task bar state MeasureWorkArea found, -1 when not measured.
int Form1::measureScreen() {
    const PixelRect area = desktop_.workArea();
    int measuredState = -1;
    if (!marker("size")) {
        height = values.ScreenWorkHeight = area.height * TwipsPerPixel;
        values.ScreenWorkWidth = area.width * TwipsPerPixel;
    } else {
        trace("Check task bar size and position");
        measuredState = MeasureWorkArea();
        if (measuredState == 1 || measuredState == 3) {
            values.WorkAreaLeft = values.WorkAreaTop = 0;
            height = values.ScreenWorkHeight = area.height * TwipsPerPixel;
        } else {
            left = values.WorkAreaLeft;
            top = values.WorkAreaTop;
            height = values.ScreenWorkHeight;
        }
    }
    trace("Set screen sizes");
    if (values.ScreenWorkWidth < 0) values.ScreenWorkWidth = area.width * TwipsPerPixel;
    if (values.ScreenWorkHeight < 0) values.ScreenWorkHeight = area.height * TwipsPerPixel;
    values.WorkAreaLeft = std::max(values.WorkAreaLeft, 0);
    values.WorkAreaTop = std::max(values.WorkAreaTop, 0);
    // The questionnaire page stacks no strip below the work area.
    engine_.page().SetScreenWorkHeight(values.ScreenWorkHeight);
    return measuredState;
}

void Form1::showNewQuestionnaire() {
    const Session& session = engine_.session();
    engine_.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine_.commands().SetCurrentFileCaption(" New Questionnaire");
    menuVisible["toolbar"] = false;
}

void Form1::resetWorkingStores() {
    values.ParagraphLimit = DefaultParagraphLimit;
    values.StoreSize = DefaultStoreSize;
    values.DirectoryBuffer.clear();
    for (int cell = 0; cell < DirectoryBufferCells; ++cell) values.DirectoryBuffer += EmptyDirectoryCell;
}

void Form1::showEditionMenus() {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, quendaleProductEditions) &&
        contains(LCase(WithoutStatusPrefix(engine_.store().Look("ANSY1"))), "quendale") &&
        (CodeIsOneOf(session.ProductCode, ApplicationFormProducts) || IsWillProduct(session))) {
        menuEnabled["&Import From Application Form"] = true;
        menuVisible["&Import From Application Form"] = true;
    }
    if (CodeIsOneOf(edition, noNewNumberingMenuEditions)) menuVisible["New Numbering"] = false;
    engine_.editing().SetNewNumberingForEdition();
}

// A launch file of the editions that take one: the program works from the new data
// folder's drive, and the file opens in its product with the file commands disabled.
void Form1::openLaunchFile() {
    Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, launchFileEditions) || values.LaunchFile.empty()) return;
    const std::string& newData = session.NewDataPath;
    const int first = InStr(newData, "\\");
    const int second = first > 0 ? InStr(newData, "\\", first + 1) : 0;
    if (second > 0) {
        engine_.paths().setCurrentDrive(newData[0]);
        values.WorkingDirectory = Left(newData, second - 1);
        values.StartDirectory = values.WorkingDirectory;
        engine_.commands().startup.StartDirectory = values.StartDirectory;
    }
    const int point = InStrRev(values.LaunchFile, ".");
    SwitchActivity(engine_, LCase(Mid(values.LaunchFile, point + 1, 2)));
    const int lastBar = InStrRev(values.LaunchFile, "\\");
    session.SourcePath = Left(values.LaunchFile, lastBar);
    session.CurrentFileName = Mid(values.LaunchFile, lastBar + 1);
    engine_.store().Write("LOAD", session.SourcePath + session.CurrentFileName);
    RebuildQuestionList(engine_, "FULL");
    OpenQuestionnaire(engine_);
    for (const char* command : {"new", "open", "person1", "person2", "activity", "saveas"})
        engine_.commands().SetCommandEnabled(command, false);
    menuVisible["&Import from Lorvan"] = false;
}

// An online launch of the editions with their own database path tests that database,
// then synchronises with the program's own.
void Form1::syncOnlineDatabase() {
    Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, onlineDatabaseEditions) || !contains(LCase(commandLine_), "online")) return;
    const std::string keptPath = session.DatabasePath;
    const int keptMode = values.DatabaseMode;
    session.DatabasePath = WithoutStatusPrefix(engine_.store().Look("-LAPPATH"));
    values.DatabaseMode = 0;
    runScript("TESTDB");
    session.DatabasePath = keptPath;
    values.DatabaseMode = keptMode;
    runScript("A_SYNC");
}

// The view the program starts with: the document view (when the options ask) and the lock
// marker, or the questionnaire, its start-up scripts and the second stage.
bool Form1::startWithFirstView() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const SystemOptions& options = engine_.systemOptions();
    if (!CodeIsOneOf(edition, questionnaireFirstEditions) && !options.OpenQuestionnaireOnStart) {
        if (options.OpenDocumentOnStart) OpenDocumentView(engine_);
        values.DisabledLock = marker("DisabledLock");
        if (session.TestingMode) {
            values.StatusText = " Development Mode";
            menuChecked["Voice Off"] = true;
            menuChecked["Voice On"] = false;
        }
        return true;
    }
    session.PendingAction = "wakeup";
    OpenQuestionnaire(engine_);
    if (CodeIsOneOf(edition, desktopInitScriptEditions) && !contains(LCase(commandLine_), "laptop")) runInitScripts();
    // A service launch has no second stage, whichever way the start ends.
    if (!CodeIsOneOf(edition, noSecondStageEditions) && !timer2Enabled && values.ServiceKeyword != "iserver") {
        timer2Enabled = true;
        timers_.startOnce("Timer2", SecondStageDelayMs, [this] { Timer2Timer(); });
    }
    if (options.OpenDocumentOnStart) OpenDocumentView(engine_);
    return true;
}

// A_INIT, then A_NEW for a new client or A_EXST for an existing one, then A_SYNC.
void Form1::runInitScripts() {
    Session& session = engine_.session();
    runScript("A_INIT");
    TestTobruPath();
    session.ExplorerPath = session.SourcePath;
    engine_.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    if (!values.NewClientValue.empty())
        runScript("A_NEW");
    else if (!values.ExistingClientValue.empty())
        runScript("A_EXST");
    runScript("A_SYNC");
}

void Form1::setWindowLayout(int measuredState) {
    minimised = false;
    width = values.ScreenWorkWidth;
    secondWidth = width - 500;
    layoutName.clear();
    struct Fixed {
        const char* marker;
        int height, width;
        const char* name;
        int place;  // 0 right half, 1 centred, 2 unchanged
    };
    const Fixed fixed[] = {{"OXLO", 14000, 0, "XGA", 0},
                           {"WXGA", 15750, 25200, "XGA", 1},
                           {"XGA", 15360, 19200, "XGA", 1},
                           {"SVGA", 9000, 11500, "SVGA", 1},
                           {"VGA", 7200, 9100, "VGA", 2}};
    const bool a9 = executable_ == "a9zelb32";
    for (const Fixed& marked : fixed) {
        if (!marker(marked.marker)) continue;
        height = marked.height;
        width = marked.width != 0 ? marked.width : static_cast<int>(std::lround(values.ScreenWorkWidth / 2.0));
        layoutName = marked.name;
        if (marked.place == 0)
            left = a9 ? 0 : values.ScreenWorkWidth - width;
        else if (marked.place == 1)
            left = a9 ? 0 : (values.ScreenWorkWidth - width) / 2;
        top = (values.ScreenWorkHeight - height) / 2;
        return;
    }
    (void)measuredState;
    if (executable_ != "a1zelb32" && executable_ != "b1d8zelb32") {
        width = values.ScreenWorkWidth;
        left = values.WorkAreaLeft;
        top = values.WorkAreaTop;
    } else {
        left = (values.ScreenWorkWidth - width) / 2;
    }
}

void Form1::applyParagraphLimit() {
    const std::string& edition = engine_.session().CompanyCode;
    struct Rule {
        CodeList editions;
        int limit;
    };
    constexpr Rule rules[] = {
        {"e5", 130},       {"j3", 200},       {"a1", 150},       {"e4", 290},    {"b4 d1 a8", 200},
        {"c8 d3 b7", 200}, {"c1 c7 b9", 200}, {"d4 b3 b8", 200}, {"e2 a3", 400}, {FirstGroupOwnEditions, 100}};
    for (const Rule& rule : rules)
        if (CodeIsOneOf(edition, rule.editions)) values.ParagraphLimit = rule.limit;
    if (engine_.session().CompanyType == "council") values.ParagraphLimit = 200;
}

bool Form1::readCharWidthTable() {
    const std::optional<CharWidths> table = ReadCharWidthTable(engine_.paths().homeFolder());
    if (!table) {
        engine_.messages().ShowMessage("Unable to Continue",
                                       "The character-width table \"stabcalc.dat\" is missing or incomplete." + CrLf +
                                           "This application cannot start without it." + CrLf,
                                       48);
        end();
        return false;
    }
    values.CharWidthTable = *table;
    return true;
}

// ---------------------------------------------------------------------------------------
// The splash window.

void Form1::showSplash() {
    const Session& session = engine_.session();
    splash = SplashWindow{};
    splash.loaded = true;
    if (!contains(LCase(commandLine_), "iserver")) {
        std::error_code error;
        const std::filesystem::path data = engine_.paths().toHost(session.NewDataPath);
        const std::filesystem::path picture = FindEntryNoCase(data, session.CompanyCode + "Splash.bmp");
        if (std::filesystem::is_regular_file(picture, error)) splash.picturePath = picture.string();
        const std::filesystem::path windowPicture = FindEntryNoCase(data, session.CompanyCode + "Splash.dib");
        if (std::filesystem::is_regular_file(windowPicture, error)) splash.windowPicturePath = windowPicture.string();
    }
    splash.label1.clear();
    splash.label2.clear();
    constexpr int toolbarHeight = 0;  // the toolbar panel is hidden while the splash shows
    splash.left = (values.ScreenWorkWidth - splash.width) / 2 - left;
    splash.top = (values.ScreenWorkHeight - splash.height) / 2 - toolbarHeight + 500 - top;
    splash.shown = true;
    if (contains(LCase(commandLine_), "iserver")) {
        splash.secondTag = engine_.clock().now().second % 13;
    } else {
        splash.labelsPlaced = true;
    }
    trace("Splash dialog displayed");
    if (onSplashShown) onSplashShown();
}

void Form1::unloadSplash() {
    if (!splash.loaded || splash.unloaded) return;
    splash.unloaded = true;
    splash.shown = false;
    if (onSplashUnloaded) onSplashUnloaded();
}

// ---------------------------------------------------------------------------------------
// The knowledge-base start.

void SortFormList(std::array<std::string, 31>& forms) {
    for (int pass = 1; pass <= 30; ++pass)
        for (std::size_t i = 1; i <= 29; ++i)
            if (!forms[i + 1].empty() && forms[i] > forms[i + 1]) std::swap(forms[i], forms[i + 1]);
}

void Form1::Finish_Initialising() {
    Session& session = engine_.session();
    trace("Start Finish_Initialising");
    values.PersonNumber = 1;
    engine_.sessions().SelectPerson(1);
    session.CurrentFileName = "Unnamed." + session.ProductCode + "1";
    if (engine_.session().BrowserMode == 0 && values.CorporateMode == 1 && !values.XmlLaunchFile.empty())
        session.CurrentFileName = RTrim(values.XmlLaunchFile) + "." + session.ProductCode + "1";
    values.DocumentTitle = "New Questionnaire";
    values.SecondTitle.clear();

    trace("Read Forms");
    ProductCatalogue& catalogue = engine_.catalogue();
    catalogue.LoadFormList();
    values.ProductKind = 1;
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        const std::string& entry = catalogue.ProductRows[static_cast<std::size_t>(row)];
        if (Left(entry, 2) != session.ProductCode || entry.empty()) continue;
        if (contains(entry, "(Form)")) values.ProductKind = 2;
        if (contains(entry, "(Questionnaire)")) values.ProductKind = 3;
        values.ProductTitle = catalogue.ProductTitles[static_cast<std::size_t>(row)];
        break;
    }
    SortFormList(catalogue.FormList);
    values.FormDefinitionName = values.ProductKind == 1 ? std::string{} : catalogue.FormList[1];
    FormPages& forms = engine_.printing().formPages();
    forms.FormDefinitionName = values.FormDefinitionName;

    trace("Set Forms");
    forms.LookupDocumentId();
    forms.ImageIndex = 1;
    trace("Setup standard dictionary");
    trace("Setup custom dictionary");
    values.FileDetails = "NOFILE";
    values.RecordBuffer = "NODATA";

    const std::string& edition = session.CompanyCode;
    std::error_code error;
    const std::filesystem::path data = engine_.paths().toHost(session.NewDataPath);
    const std::string ownHelp = "torv" + edition + ".hlp";
    if (!CodeIsOneOf(edition, sharedHelpEditions) &&
        std::filesystem::is_regular_file(FindEntryNoCase(data, ownHelp), error))
        values.HelpFile = session.NewDataPath + ownHelp;
    else
        values.HelpFile = session.NewDataPath + "torvaline.hlp";

    const bool developer = engine_.session().TestingMode;
    for (const char* item : {"&Default Save", "DefaultSaveSeparator1", "DefaultSaveSeparator2", "Show Refe&rences",
                             "S&how Scripts", "Reload &Knowledge Base"})
        SetMenuItemVisible(item, developer);
    if (!developer) SetMenuItemVisible("Show ActionData", false);

    values.QuestionTextWidth = 5400;
    session.CurrentQuestion = 1;
    SetQuestionPaging(engine_);
    ApplySectionSpanOverrides(engine_, SpanOverrides::StartUp);

    trace("Calibrate printer");
    CalibratePrinter();
    if (engine_.session().BrowserMode == 0 && onShow) onShow();

    engine_.askSkipList().LookupAskSkipList("999");

    // A level left open by the launch is the user record's. An installation without user
    // records has one user, who holds every right; where records are kept, a user missing
    // from them gets none (the lookup's "0").
    if (session.AccessLevel == "99") {
        session.AccessLevel = HasUserRecords(engine_) ? GetCurrentUserAccess(engine_) : "99";
        if (session.AccessLevel == "99") {
            session.AccessLevel = "9";
            SetUserDetailDefaults(values);
        }
    }

    trace("Set Activity List");
    engine_.activity().LoadActivityList();
    trace("Set Product");
    engine_.productSettings().InitialiseProductSettings(0);
    trace("Products Set");
    if (values.CrmLaunchSetup) {
        const CrmReadOutcome read = ReadCrmLaunchFile(engine_);
        if (read == CrmReadOutcome::ProgramEnded) {
            end();
            return;
        }
        if (read == CrmReadOutcome::Done) timer.StartupDone = -1;
    }

    if (values.ServiceKeyword != "iserver") {
        engine_.SetMousePointer(1);
        if (!CodeIsOneOf(edition, noSecondTimerEditions) && !timer2Enabled) {
            timer2Enabled = true;
            timers_.startOnce("Timer2", 50, [this] { Timer2Timer(); });
        }
        trace("Set status");
        values.StatusText = engine_.status().MakeInitialStatus();
        trace("Update status menu");
        engine_.status().RefreshStatusMenu();
    }
    values.QuestionTableSize =
        CodeIsOneOf(edition, largeQuestionTableEditions) || session.CompanyType == "council" ? 1000 : 600;
    if (contains(LCase(commandLine_), "citrixhost")) {
        session.PendingAction = "HOST";
        ShowExplorerWindow(engine_);
        visible = false;
    }
}

}  // namespace torvaline
