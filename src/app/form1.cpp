#include "app/form1.h"
#include "app/commands/help_commands.h"
#include "app/windows/welcome_panel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands/main_commands.h"
#include "app/help_topics.h"
#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "database/libraries/crm_component.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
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
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/printing/font_metrics.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_paging.h"
#include "script/commands/store/store_cells.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/document_view.h"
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

// Editions whose printers keep their own paper size instead of A4.
constexpr CodeList ownPaperSizeEditions = "a8";
// Editions whose Quendale installations hide the will and "lp" menus of other firms.
constexpr CodeList quendaleProductEditions = "b8";
// Editions without the "New Numbering" menu.
constexpr CodeList noNewNumberingMenuEditions = "f7";
// Editions that number paragraphs with the new numbering.
constexpr CodeList newNumberingEditions = "a2 a1 b6 a4 b1 d2";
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
// Editions whose main window has a back colour of their own.
constexpr CodeList highlightedBackEditions = "c9";
// Editions that start with the "cm" product unless "nw" is chosen.
constexpr CodeList cmStartEditions = "a3";
// Editions with the Commentary menu.
constexpr CodeList commentaryEditions = "a8 b4 d1 b8 d4 c6 b2 a7 c1 c7";
// Editions whose "cq" product never uses the Jet switch.
constexpr CodeList cqNoJetEditions = "e1";
// Editions whose dates are written year first, with slashes.
constexpr CodeList yearFirstDateEditions = "a4";
// Editions whose dates are written year first, with dashes.
constexpr CodeList isoDateEditions = "a9";
// Editions that read the case system's launch parameters.
constexpr CodeList caseLaunchEditions = "e5 e6 h3";
// Editions with the "Software Messaging" menu.
constexpr CodeList softwareMessagingEditions = "a2";
// Editions with the Status menu on a desktop launch.
constexpr CodeList statusMenuEditions = "b3 g1 b1 a2 a1 b6 a4";
// Editions whose splash window stays four seconds.
constexpr CodeList longSplashEditions = "d7 b3 e4";
// Editions whose splash window stays four seconds outside development.
constexpr CodeList longSplashReleaseEditions = "e7";
// Editions whose XML launch file is "Default1".
constexpr CodeList defaultXmlLaunchEditions = "f9";
// Editions whose desktop launch line names the user and level, with every language.
constexpr CodeList userLevelLaunchEditions = "a8 e5 e6 h3 g5 a6 a3 a9 c2 b2 a7 a5";
// Editions whose launch line names the user's branch unless it says "uvra".
constexpr CodeList branchLaunchEditions = "b1 d2";
// Editions launched in corporate mode with the user and PC named.
constexpr CodeList corporatePcEditions = "a2 a1";
// Editions whose company type is read from the product settings.
constexpr CodeList companyTypeEditions = "b5 a8 c4 b4 c5 b7 e8 j1";
// Editions whose desktop launch opens the "pr" product in corporate mode.
constexpr CodeList practiceLaunchEditions = "b5 c4 b4 c5 b7 c9";
// Editions whose desktop launch opens the will product for the user named.
constexpr CodeList willLaunchEditions = "b6 a4";
// Editions whose desktop launch names the user and level without languages.
constexpr CodeList plainUserLaunchEditions = "a5";
// Editions whose desktop launch opens the "ad" product.
constexpr CodeList adminLaunchEditions = "e9";
// Editions installed on laptops too: corporate, level 9, testing shown by the back colour, offline without ODBC.
constexpr CodeList laptopEditions = "b2 a7";
// Editions whose corporate launch may name a laptop user.
constexpr CodeList laptopUserEditions = "a9 c2";
// Editions whose desktop launch is corporate with the user named.
constexpr CodeList corporateDesktopEditions = "b3";
// Editions that look for their own product settings file first.
constexpr CodeList ownProductIniEditions = "c5 b7 c4";
// Editions sold as Hestover for the United Kingdom, which run as edition h5.
constexpr CodeList hestoverUkEditions = "g7 m5 h2 g3";
// The Hestover editions, which run outside corporate mode.
constexpr CodeList hestoverEditions = "h5 f8";
// Editions whose user is the Windows logon user at level 99.
constexpr CodeList windowsLogonEditions = "k1 e5";
// Editions in corporate mode at level 99 without the case system link.
constexpr CodeList noCaseLinkEditions = "a6 a3 a9 a5";
// Editions that run outside corporate mode with no user id.
constexpr CodeList standaloneEditions = "f9";
// Editions whose start ends once the company set-up is read.
constexpr CodeList earlyEndEditions = "e6";
// Editions that always run in corporate mode.
constexpr CodeList corporateEditions = "d2 b1 a2 c9 b5 a8 c4 b4 c5 b7 a6 a3 a9 e2 a5 a1 b6 a4 d6 e3 b3 h4";
// Case-system editions, which run in corporate mode.
constexpr CodeList caseCorporateEditions = "e5 e6";
// The edition sold as Hestover for Australia.
constexpr CodeList hestoverAustraliaEditions = "f8";
// The editions titled Hestover for the United Kingdom.
constexpr CodeList hestoverUkTitleEditions = "h2 g3 h5";
// Editions that never run in corporate mode.
constexpr CodeList noCorporateEditions = "h6";
// Editions whose title shows the program's version.
constexpr CodeList versionTitleEditions = "a9 e2";
// Editions that use the shared help file, never one of their own.
constexpr CodeList sharedHelpEditions = "f9 f8 h2 f2 g3 h5";
// Editions that start no second timer after the first window.
constexpr CodeList noSecondTimerEditions = "d7";
// Editions whose question table holds 1000 questions.
constexpr CodeList largeQuestionTableEditions =
    "b4 a2 b2 a7 a9 a8 b9 c8 e2 a3 d1 d3 b7 c3 b8 d4 c6 d9 d5 e6 e4 a4 a1 a5";
// Editions whose Citrix host counts as a service user.
constexpr CodeList citrixHostEditions = "a3";
// Editions that read the Oracle connection settings file.
constexpr CodeList oracleConnectionEditions = "a2";
// Editions that check the installed version against the database's.
constexpr CodeList versionCheckEditions = "a7 a4 b4 a8 a1 a2";
// Editions whose laptop logon goes to the window.
constexpr CodeList laptopWindowEditions = "a6";
// Editions whose service users are of branch 862.
constexpr CodeList serviceBranchEditions = "a2";
// Editions whose service users open the "ad" product.
constexpr CodeList adminProductEditions = "c4 b4 c5 b7";
// Editions whose service users are of branch 00001.
constexpr CodeList serviceUserBranchEditions = "a1";
// Editions whose users open the "cm" product.
constexpr CodeList cmProductEditions = "a3";
// Editions whose laptop logon keeps the product and user as launched.
constexpr CodeList offlineLaptopEditions = "a9";
// Editions whose users are checked by USROK.
constexpr CodeList logonScriptEditions = "a6 a7 a9 b5 a3 a1 a8 c4 b4 c5 b7";
// Editions that go on to choose the product after a sound logon.
constexpr CodeList productStepEditions = "b5 a8 c4 b4 c5 b7";
// Editions that may change the password at logon.
constexpr CodeList changePasswordEditions = "b2 b3 b5 c9 a2 a1 b6 a4 e9";
// Editions that log on through the ATL library and read its reply.
constexpr CodeList atlLogonEditions = "b1";
// Editions that report a refused logon as "Incorrect login or user revoked".
constexpr CodeList revokedUserEditions = "a6 a3 a9 c2 b2 a7 a5";
// Editions whose level 2 users open the "fp" form.
constexpr CodeList levelTwoFormEditions = "a2 a1 b6 a4";
// Editions whose other users open the "zz" product.
constexpr CodeList zzProductEditions = "a6";
// Editions whose level 6 users open the will product.
constexpr CodeList levelSixWillEditions = "a2";
// Editions that keep "Set Product Path" for level 8 and above.
constexpr CodeList productPathLevelEditions = "a5";
// Editions that open the questionnaire once the product is chosen.
constexpr CodeList openAfterProductEditions = "a8 c4 b4 c5 b7";
// Editions with their own "Getting Started" panel.
constexpr CodeList gettingStartedEditions = "h6";
// Editions without the "Getting Started" panel.
constexpr CodeList noGettingStartedEditions = "f9 j6 g2 h5 g3 h2 j4 f8";
// Editions where "User Mode" 3 applies.
constexpr CodeList userModeEditions = "b1 d2";
// Editions that log on to the CRM.
constexpr CodeList crmLoginEditions = "a5";
// Editions whose level 3 users may not edit the document.
constexpr CodeList levelThreeViewEditions = "b5 c4 c5 b7 c9";
// Editions that read the company's cross-reference settings.
constexpr CodeList companyCrossReferenceEditions = "a1";
// Editions that run USRSET on the will product.
constexpr CodeList userSettingsEditions = "b3 j2 b5 c9 a2 a1 b6 a4 e9";
// Editions that run USRSET on the open product.
constexpr CodeList ownProductSettingsEditions = "b3 j2";
// Editions besides the second group that offer the inbox's files.
constexpr CodeList inboxEditions = "c2 e2 f1 b5 c4 b4 c5 c9 f6 d1 d3 b7 c1 c7 b9 c8 b8 d4 c6 f3 d8";
// Editions that welcome the user to Gorvane.
constexpr CodeList gorvaneWelcomeEditions = "f2";

// The user's letter details before (or without) a user record.
void SetUserDetailDefaults(StartupValues& values) {
    values.UserContact = "No Contact Defined";
    values.UserTelephone = "No Tel Defined";
    values.UserLetterRef = "No Ref Defined";
    values.UserLetterName = "No Name Defined";
    values.UserLetterTitle = "No Title Defined";
}

const std::string CrLf = "\r\n";
constexpr int TwipsPerPixel = 15;
constexpr int GreyBackColour = 8421504;
constexpr int RedBackColour = 255;
constexpr int LaptopTestBackColour = 9474303;

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return EqualsNoCase(Left(text, static_cast<int>(prefix.size())), prefix);
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The numeric value of a text's first character: a digit gives its value, anything else 0.
int digitOf(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0; }

// The text between two 0-based positions (exclusive at both ends), "" when there is none.
std::string between(const std::string& text, std::size_t after, std::size_t before) {
    if (before <= after + 1 || after + 1 > text.size()) return {};
    return text.substr(after + 1, std::min(before, text.size()) - after - 1);
}

std::size_t nextComma(const std::string& text, std::size_t from) {
    if (from >= text.size()) return text.size();
    const std::size_t at = text.find(',', from);
    return at == std::string::npos ? text.size() : at;
}

const std::vector<std::string> SeveralCopyExecutables = {"b3zelb32", "b2zelb32", "a1zelb32", "b1d8zelb32",
                                                         "a3zelb32", "c5zelb32", "b7zelb32", "b9zelb32",
                                                         "c8zelb32", "b4zelb32", "b5zelb32", "a9zelb32"};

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
        engine_.activity().ListIndex = index;
        ActivityClick(index);
    };
    engine_.commands().showMainWindow = [this, alive] {
        if (!alive.expired() && form1show() && onBringToFront) onBringToFront();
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
    Session& session = engine_.session();
    TakeLaunchLine(launchLine);
    values.DevelopmentMode = false;
    values.CommentaryMode = values.PrintPass = 0;

    // Export utility and browser presentation launches run without the main window.
    const std::string lowerLine = LCase(launchLine);
    if (contains(executable_, "exportutility") || contains(lowerLine, "kesp export")) {
        session.LaunchLine.clear();
        values.ExportUtilityMode = true;
        visible = false;
    }
    if (contains(lowerLine, ",uvra")) visible = false;

    values.TraceMode = marker("tellme");
    values.TraceStores = marker("oletest");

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
    } else {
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
    trace("Getting printer bin information");
    engine_.printing().printer().DeviceName = values.PrinterName;
    engine_.printing().PdfPrinterName = values.PdfPrinterName;
    engine_.printing().ReadPrinterBins();
    if (!CodeIsOneOf(session.CompanyCode, ownPaperSizeEditions)) {
        trace("Force A4 paper for printer");
        values.PaperSize = 9;
    }

    const std::array<int, 3>& version = engine_.commands().startup.ProgramVersion;
    values.ProgramVersion =
        std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
    values.WindowsVersion = 10.0;
    engine_.session().ResizeForms = values.WindowsVersion > 5;
    values.WindowsSixOrLater = values.WindowsVersion >= 6;
    trace("Windows version established: " + Str(values.WindowsVersion));

    trace("Check for previous instance of application");
    if (CheckSingleInstance() == 0) {
        end();
        return false;
    }
    values.RunLevel = 5;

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

    // The usable screen area.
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
    engine_.page().ScreenWorkHeight = values.ScreenWorkHeight;

    values.StartDirectory = engine_.paths().homeFolder().string();
    engine_.commands().startup.StartDirectory = values.StartDirectory;
    if (!values.ExportUtilityMode) setWindowLayout(measuredState);

    engine_.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine_.commands().SetCurrentFileCaption(" New Questionnaire");
    menuVisible["toolbar"] = false;

    values.ParagraphLimit = 100;
    values.StoreSize = 1000;
    values.DirectoryBuffer.clear();
    for (int cell = 0; cell < 5900; ++cell) values.DirectoryBuffer += "|        |";

    trace("Show splash");
    if (!ReadLaunchLineAndInitialise()) return false;
    trace("Splash loaded");

    applyParagraphLimit();
    if (engine_.session().BrowserMode != 0) values.ApplicationTitle = session.ServiceTitle;
    if (!minimised) ForceMainWindowRelayout();

    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, quendaleProductEditions) &&
        contains(LCase(WithoutStatusPrefix(engine_.store().Look("ANSY1"))), "quendale") &&
        (session.ProductCode == "lp" || IsWillProduct(session))) {
        menuEnabled["&Import From Application Form"] = true;
        menuVisible["&Import From Application Form"] = true;
    }
    if (CodeIsOneOf(edition, noNewNumberingMenuEditions)) menuVisible["New Numbering"] = false;
    if (CodeIsOneOf(edition, newNumberingEditions)) values.NewNumbering = 1;

    if (!readCharWidthTable()) return false;

    if (CodeIsOneOf(edition, launchFileEditions) && !values.LaunchFile.empty()) {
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

    if (CodeIsOneOf(edition, onlineDatabaseEditions) && contains(LCase(commandLine_), "online")) {
        const std::string keptPath = session.DatabasePath;
        const int keptMode = values.DatabaseMode;
        session.DatabasePath = WithoutStatusPrefix(engine_.store().Look("-LAPPATH"));
        values.DatabaseMode = 0;
        runScript("TESTDB");
        session.DatabasePath = keptPath;
        values.DatabaseMode = keptMode;
        runScript("A_SYNC");
    }
    if (CodeIsOneOf(edition, openOnStartEditions) ||
        (CodeIsOneOf(edition, sqOpenOnStartEditions) && session.ProductCode == "sq"))
        OpenQuestionnaire(engine_);

    const SystemOptions& options = engine_.systemOptions();
    if (!CodeIsOneOf(edition, questionnaireFirstEditions) && !options.OpenQuestionnaireOnStart) {
        if (options.OpenDocumentOnStart) OpenDocumentView(engine_);
        values.DisabledLock = marker("DisabledLock");
        if (engine_.session().TestingMode) {
            values.StatusText = " Development Mode";
            menuChecked["Voice Off"] = true;
            menuChecked["Voice On"] = false;
        }
        return true;
    }
    session.PendingAction = "wakeup";
    OpenQuestionnaire(engine_);
    if (CodeIsOneOf(edition, desktopInitScriptEditions) && !contains(LCase(commandLine_), "laptop")) {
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
    // A service launch has no second stage, whichever way the start ends.
    if (!CodeIsOneOf(edition, noSecondStageEditions) && !timer2Enabled && values.ServiceKeyword != "iserver") {
        timer2Enabled = true;
        timers_.startOnce("Timer2", 50, [this] { Timer2Timer(); });
    }
    if (options.OpenDocumentOnStart) OpenDocumentView(engine_);
    return true;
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
    // "stabcalc.dat": 255 records of 8 numbers separated by commas or line ends.
    std::string bytes;
    const std::filesystem::path file = FindEntryNoCase(engine_.paths().homeFolder(), "stabcalc.dat");
    std::vector<double> numbers;
    if (ReadWholeFile(file, bytes)) {
        std::string field;
        auto take = [&] {
            const std::string trimmed = Trim(field);
            if (!trimmed.empty()) numbers.push_back(Val(trimmed));
            field.clear();
        };
        for (const char c : bytes) {
            if (c == ',' || c == '\n' || c == '\r')
                take();
            else
                field += c;
        }
        take();
    }
    if (numbers.size() < 255 * 8) {
        engine_.messages().ShowMessage("Unable to Continue",
                                       "The character-width table \"stabcalc.dat\" is missing or incomplete." + CrLf +
                                           "This application cannot start without it." + CrLf,
                                       48);
        end();
        return false;
    }
    for (int row = 1; row <= 255; ++row)
        for (int column = 0; column < 8; ++column)
            values.CharWidthTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                numbers[static_cast<std::size_t>((row - 1) * 8 + column)];
    return true;
}

// ---------------------------------------------------------------------------------------
// Start-up checks and screen helpers.

int Form1::CheckSingleInstance() {
    const std::string& line = engine_.session().LaunchLine;
    const bool applies = LCase(Left(line, 7)) != "iserver" &&
                         std::find(SeveralCopyExecutables.begin(), SeveralCopyExecutables.end(), executable_) ==
                             SeveralCopyExecutables.end();
    if (applies && !desktop_.takeSingleCopyLock(singleCopyLockName())) {
        if (startsWithNoCase(line, "withid=")) {
            engine_.messages().ShowMessage("Warning",
                                           "This application is already running on this PC" + CrLf +
                                               "You should save any work in the other version and close it down to "
                                               "reserve system resources.",
                                           0);
            return -1;
        }
        engine_.messages().ShowMessage("Error", "This application is already running on this PC", 16);
        return 0;
    }
    // No development environment runs here, so DevelopmentMode stays clear.
    return -1;
}

bool Form1::CheckEnvironment() {
    // TrueType fonts are always on: the font table is TrueType.
    const std::string printer = desktop_.defaultPrinter();
    if (!printer.empty() || contains(executable_, "a1zelb32")) {
        // The default printer's name, which the print command's state reads: the printing
        // system's default destination, else the desktop's.
        Messages& messages = engine_.messages();
        messages.ReadDefaultPrinter();
        if (messages.DefaultPrinterName.empty()) messages.DefaultPrinterName = printer;
        return true;
    }
    engine_.messages().ShowMessage(
        "Unable to Continue",
        "No Default Printer" + CrLf + "This application requires a" + CrLf + "Printer to be configured." + CrLf, 48);
    end();
    return false;
}

int Form1::CheckSystemResources() {
    // The free-resources measure reports 50 percent on every supported system; the
    // threshold is 25.
    constexpr int freePercent = 50;
    constexpr int threshold = 25;
    if (freePercent >= threshold) return 1;
    engine_.messages().ShowMessage(
        "Low on Resources",
        "You have insufficient system resources to run." + CrLf + "Close one or more applications." + CrLf, 64);
    return 0;
}

int Form1::MeasureWorkArea() {
    const PixelRect area = desktop_.workArea();
    const int h = area.height * TwipsPerPixel;
    const int w = area.width * TwipsPerPixel;
    const std::optional<TaskbarPlace> bar = desktop_.taskbar();
    values.WorkAreaLeft = values.WorkAreaTop = 0;
    values.ScreenWorkHeight = h;
    values.ScreenWorkWidth = w;
    if (!bar) return 0;
    const PixelRect& r = bar->rect;
    switch (bar->edge) {
        case TaskbarEdge::Left:
            values.WorkAreaLeft = (r.left + r.width) * TwipsPerPixel;
            values.ScreenWorkWidth = w - values.WorkAreaLeft;
            break;
        case TaskbarEdge::Top:
            values.WorkAreaTop = (r.top + r.height) * TwipsPerPixel;
            values.ScreenWorkHeight = h - values.WorkAreaTop;
            break;
        case TaskbarEdge::Right: values.ScreenWorkWidth = r.left * TwipsPerPixel; break;
        case TaskbarEdge::Bottom:
            values.ScreenWorkHeight = r.top * TwipsPerPixel;
            values.ScreenWorkWidth = (r.left + r.width) * TwipsPerPixel;
            break;
    }
    return bar->state;
}

void Form1::set_printer_adjustments() {
    values.PrinterLineAdjustment = 0;
    const FontFace* face = engine_.fonts().Face("Arial", false, false);
    if (face && std::lround(FontMetrics::LineHeight(*face, 18)) == 360) values.PrinterLineAdjustment = 0.16;
    engine_.fontHelpers().PrinterLineAdjustment = static_cast<float>(values.PrinterLineAdjustment);
}

void Form1::TestTobruPath() {
    Session& session = engine_.session();
    const std::string first = WithoutStatusPrefix(engine_.store().Look("-NETPATH"));
    std::error_code error;
    const bool reachable = !first.empty() && std::filesystem::is_directory(engine_.paths().toHost(first), error);
    if (reachable) {
        session.SourcePath = WithoutStatusPrefix(engine_.store().Look("-NETPATH", "ANY"));
    } else if (values.TempFileMode == 1) {
        values.TempFileMode = 2;
        engine_.commands().startup.TempFileMode = 2;
        session.SourcePath = first;
    }
}

void Form1::CalibratePrinter() {
    // The ratios to the reference widths are not kept; the output device is left at Times
    // New Roman, 12 points.
    const std::string sample = "This is a test length of text as returned form the selected printer";
    FontHelpers& helpers = engine_.fontHelpers();
    for (const char* name : {"Courier New", "Arial", "Times New Roman"}) {
        helpers.PendingFontName = name;
        helpers.SetPrinterFontSize(12);
        if (const FontFace* face = engine_.fonts().Face(name, false, false))
            (void)FontMetrics::TextWidth(*face, 12, sample);
    }
}

void Form1::InitialiseToolbar() {
    ToolbarOptions options;
    options.HybridMode = engine_.session().HybridLaunch;
    options.CorporateMode = values.CorporateMode;
    options.CaseSystemLink = values.CaseSystemLink;
    options.TestingMode = engine_.session().TestingMode ? 1 : 0;
    options.CrmLaunchSetup = values.CrmLaunchSetup;
    options.RibbonHidden = values.RibbonHidden;
    options.CommentaryMenuShown = menuVisible["Commentary"];
    toolbar = torvaline::InitialiseToolbar(engine_, options);
    if (!toolbar.ChosenPrinter.empty()) values.PrinterName = toolbar.ChosenPrinter;
}

bool Form1::SetMenuItemVisible(const std::string& item, bool shown) {
    menuVisible[item] = shown;
    return true;
}

// ---------------------------------------------------------------------------------------
// The launch line and the session defaults.

void Form1::setSessionDefaults() {
    Session& session = engine_.session();
    session.UserId = "NOUSERID";
    values.CaseClientRef = "NoClientRef";
    values.UserLanguages = "123456789";
    session.AccessLevel = "9";
    SetUserDetailDefaults(values);
    values.PcId = "Not Known";
    session.UserBranch = "None";
    values.UserFileOffice = "None";
    values.DbUserName = "No User Name";
    values.DbUserPhone = "No User Phone";
    values.DbUserMail = "No User Mail";
    values.DbUserRegion = "No User Region";
    values.DbAuditEmployeeId = "No Audit Employee ID";
    values.DbEmployeeId = "No Employee ID";
    values.TempFileMode = 0;
    values.ValidationAttempts = 5;
    session.ServiceLaunchMode = 0;
    values.ConfirmScripts = 0;
    values.XmlLaunchFile.clear();
    const std::string& line = session.LaunchLine;
    values.LaunchFile = line == "testing" || Left(line, 3) == "vkt" ? std::string{} : line;
}

bool Form1::readServiceLine() {
    Session& session = engine_.session();
    const std::string& line = session.LaunchLine;
    values.ServiceKeyword = "iserver";
    const std::size_t c1 = nextComma(line, 0);
    const std::size_t c2 = nextComma(line, c1 + 1);
    const std::size_t c3 = nextComma(line, c2 + 1);
    const std::size_t c4 = nextComma(line, c3 + 1);
    const std::size_t c5 = nextComma(line, c4 + 1);
    if (c3 < line.size()) {
        const std::string mode1 = LCase(between(line, c3, c4));
        if (mode1 == "asp") {
            session.ServiceLaunchMode = 1;
        } else if (mode1 == "uvra") {
            engine_.session().BrowserMode = 1;
            session.ServiceLaunchMode = 3;
            session.ServiceTitle = c5 > c4 ? UCase(between(line, c4, c5)) : std::string{};
        } else {
            values.ConfirmScripts = 1;
            session.ServiceLaunchMode = 2;
        }
    }
    session.ProductCode = LCase(between(line, c2, c3));
    session.CompanyCode = LCase(between(line, c1, c2));
    values.PresentationStyle = session.ProductCode;
    const std::string alternate = productIni("AlternateProducts", "AltProduct" + UCase(session.ProductCode));
    if (!alternate.empty()) session.ProductCode = LCase(alternate);
    session.AccessLevel = "9";
    session.UserId = "SERVER";
    values.PcId = "0001";
    if (c4 < line.size() && LCase(Left(line.substr(c4 + 1), 6)) == "online") values.OnlineLaunch = 1;
    if (c5 < line.size() && LCase(Left(line.substr(c5 + 1), 4)) == "live") values.LiveLaunch = 1;
    return true;
}

bool Form1::ReadLaunchLine() {
    Session& session = engine_.session();
    setSessionDefaults();

    if (LCase(Left(session.LaunchLine, 7)) == "iserver") readServiceLine();

    const std::string upper = UCase(session.LaunchLine);
    if (contains(upper, "EXPORT")) values.ServiceKeyword = "EXPORT";
    if (contains(upper, "IMPORT")) values.ServiceKeyword = "IMPORT";
    backColour = GreyBackColour;
    if (contains(upper, "TESTING")) {
        session.TestMode = "t";
        backColour = RedBackColour;
    }
    if (contains(upper, "HYBRID")) {
        engine_.session().HybridLaunch = true;
        session.LaunchLine.clear();
    }

    const std::string& line = session.LaunchLine;
    if (startsWithNoCase(line, "withid="))
        values.ClientSearchId = Trim(Mid(line, 8));
    else if (const std::size_t at = line.find("withid="); at != std::string::npos)
        values.ClientSearchId = Trim(line.substr(at + 7));
    else
        values.ClientSearchId.clear();

    // A file named on the launch line: the partner edition's folder opens it.
    if (std::size_t point = line.find('.'); point != std::string::npos) {
        if (line.size() >= 4 && line[line.size() - 4] == '.')
            point = line.size() - 4;
        else if (line.size() >= 5 && line[line.size() - 5] == '.')
            point = line.size() - 5;
        const std::string extension = line.substr(point + 1, 3);
        if (LCase(extension) == "xml" || (extension.size() == 3 && (extension[2] == '1' || extension[2] == '2'))) {
            values.LaunchFile = Replace(values.LaunchFile, "\"", "");
            const int lastBar = InStrRev(values.LaunchFile, "\\");
            if (lastBar > 0) values.StartDirectory = Left(values.LaunchFile, lastBar);
            engine_.paths().setCurrentDrive('C');
            values.WorkingDirectory = "c:\\kenrow";
            session.LaunchLine.clear();
        }
    }

    const std::string upperExe = UCase(executable_);
    for (const auto& [prefix, edition] : {std::pair{"FB", "c5"}, std::pair{"FC", "b7"}, std::pair{"KP", "c4"}}) {
        if (Left(upperExe, 2) == prefix || Left(UCase(session.LaunchLine), 2) == prefix) {
            session.CompanyCode = edition;
            session.LaunchLine.clear();
        }
    }
    trace("Splash loading 1>>" + session.LaunchLine + "<<");

    const std::string& now = session.LaunchLine;
    const bool keywordLine = !now.empty() && UCase(now) != "TESTING" && !startsWithNoCase(now, "withid=");
    if (keywordLine) {
        if (!readKeywordLine()) return false;
    } else if (!readNoKeywordLine(now)) {
        return false;
    }
    return true;
}

bool Form1::ReadLaunchLineAndInitialise() {
    Session& session = engine_.session();
    if (!ReadLaunchLine()) return false;
    engine_.commands().OnlineLaunch = values.OnlineLaunch != 0;

    SetSearchRowLimit(engine_.database());
    if (CodeIsOneOf(session.CompanyCode, highlightedBackEditions)) {
        backColour = 255 + 255 * 256 + 173 * 65536;
        values.ThemeColour = {192, 255, 192};
    } else {
        values.ThemeColour = {192, 192, 192};
    }

    const std::int64_t splashShownAt = engine_.clock().monotonicMillis();
    if (engine_.session().BrowserMode == 0) {
        trace("Splash loading 3");
        showSplash();
    }
    trace("Reading products");
    ProductCatalogue& catalogue = engine_.catalogue();
    catalogue.LoadProductTable();
    if (session.ProductCode.empty()) session.ProductCode = ProductCatalogue::RowCode(catalogue.ProductRows[1]);
    if (CodeIsOneOf(session.CompanyCode, cmStartEditions) && session.ProductCode != "nw") session.ProductCode = "cm";
    GetTerminalId(engine_);
    setTitleAndCorporateMode();

    const std::string gettingStarted = productIni("Help File", "Show Getting Started");
    values.ShowGettingStarted = gettingStarted != "No";
    menuChecked["Show Getting Started Panel"] = values.ShowGettingStarted;

    if (marker("testing")) engine_.session().TestingMode = true;
    if (marker("OLEDB")) values.UseOleDbProvider = true;
    if (marker("ADO")) values.DatabaseMode = 3;
    if (marker("ODBC")) values.DatabaseMode = 1;

    // The customer-relationship link is an installation setting, fixed from here on.
    values.CrmLaunchSetup = StartCrmLink(engine_, commandLine_);
    engine_.crmLink().InterviewOnlyMode = values.RibbonHidden;

    trace("Initialising toolbar");
    const std::string& edition = session.CompanyCode;
    menuVisible["Commentary"] = CodeIsOneOf(edition, commentaryEditions);
    InitialiseToolbar();
    trace("Finished Initialising toolbar");

    for (const char* name : {"ACTIONLINE", "SQL", "SNAP", "SCRIPT", "SOFTLOCK", "SCRIPTINFO", "ELOG"})
        values.Switches[name] = marker(name);
    values.Switches["Jet"] = marker("Jet") && !(CodeIsOneOf(edition, cqNoJetEditions) && session.ProductCode == "cq");
    values.Switches["ODBC"] = marker("ODBC");

    values.DateFormat = CodeIsOneOf(edition, yearFirstDateEditions) ? "YYYY/MM/DD"
                        : CodeIsOneOf(edition, isoDateEditions)     ? "YYYY-MM-DD"
                                                                    : "DD/MM/YYYY";
    // The database settings own the date form and the environment; start-up gives their
    // first values (ODBC and ADO launches, else Jet).
    DatabaseSettings& database = engine_.database().settings;
    database.DateFormat = values.DateFormat;
    database.Environment = values.DatabaseMode == 1   ? DatabaseEnvironment::Odbc
                           : values.DatabaseMode == 3 ? DatabaseEnvironment::Ado
                                                      : DatabaseEnvironment::Jet;
    engine_.commands().startup.TempFileMode = values.TempFileMode;

    for (const char* menu : {"toolbar", "&File", "Edit", "View", "Settings", "Tools", "Help", "FileName", "Status"})
        menuVisible[menu] = false;
    Finish_Initialising();
    if (ended_) return false;

    const bool serviceLine = LCase(Left(commandLine_, 7)) == "iserver";
    if (!serviceLine) {
        for (const char* menu : {"toolbar", "&File", "Settings", "Edit", "Tools", "FileName"}) menuVisible[menu] = true;
        menuEnabled["&File"] = true;
        if (!engine_.session().HybridLaunch)
            for (const char* menu : {"Help", "View", "UnansweredLabel", "QuestionCount"}) menuVisible[menu] = true;
    }
    engine_.commands().SetCommandEnabled("viewnotes", false);
    engine_.commands().SetCommandEnabled("addnotes", false);
    if (CodeIsOneOf(edition, caseLaunchEditions) && values.CaseSystemLink == 1) ReadCaseLaunchParameters(engine_);
    menuVisible["Software Messaging"] = CodeIsOneOf(edition, softwareMessagingEditions);
    if (CodeIsOneOf(edition, statusMenuEditions) && !serviceLine) menuVisible["Status"] = true;

    if (CodeIsOneOf(edition, longSplashEditions) ||
        (CodeIsOneOf(edition, longSplashReleaseEditions) && !values.DevelopmentMode)) {
        while (engine_.clock().monotonicMillis() - splashShownAt < 4000) {
            engine_.ui().serveEvents();
            engine_.clock().sleepMillis(50);
        }
    }
    trace("Unload splash");
    if (engine_.session().BrowserMode == 0) unloadSplash();
    trace("Unload splash...unloaded");
    if (serviceLine) ShowServiceConsole(engine_);
    if (marker("MUQ")) writeMuqScript();
    trace("exit splash screen routine");
    return true;
}

bool Form1::readKeywordLine() {
    Session& session = engine_.session();
    const std::string line = session.LaunchLine;
    const std::size_t p1 = nextComma(line, 0);
    const std::size_t p2 = nextComma(line, p1 + 1);
    const std::size_t p3 = nextComma(line, p2 + 1);
    const std::string first = line.substr(0, p1);
    const std::string second = between(line, p1, p2);
    const std::string third = p2 < line.size() ? line.substr(p2 + 1) : std::string{};
    const std::string rest = p3 < line.size() ? line.substr(p3 + 1) : std::string{};
    const std::string key = LCase(first);
    auto begins = [&](std::string_view word) { return key.compare(0, word.size(), word) == 0; };

    bool known = true;
    if (begins("laptop")) {
        session.CompanyCode = "b2";
        if (contains(LCase(commandLine_), "testing")) backColour = LaptopTestBackColour;
    } else if (begins("new will") || begins("existing will") || begins("new poa") || begins("existing poa")) {
        session.CompanyCode = "a9";
    } else if (begins("citrixhost")) {
        session.CompanyCode = "a3";
        visible = false;
    } else if (begins("pretrack")) {
        session.CompanyCode = "e6";
        values.CaseSystemLink = 1;
    } else if (begins("notrack")) {
        session.CompanyCode = "h3";
        values.CaseSystemLink = 1;
    } else if (begins("vkt")) {
        session.CompanyCode = LCase(Mid(line, 4, 2));
    } else if (begins("iserver")) {
        if (session.CompanyCode.size() != 2 || session.ProductCode.size() != 2 || contains(session.CompanyCode, ",") ||
            contains(session.ProductCode, ",")) {
            engine_.messages().ShowMessage("Launch Error",
                                           "TorvNet has detected an invalid launch line parameter." + CrLf +
                                               "Expected: Iserver,xx,yy,mode1,mode2" + CrLf +
                                               "xx=Company  yy=Product Type" + CrLf +
                                               "mode1=OCX/ASP mode2=Live/Dev (Optional)",
                                           16);
            end();
            return false;
        }
        session.CompanyCode = LCase(Mid(line, 9, 2));
    } else if (key == "export") {
        session.CompanyCode = "a4";
    } else if (begins("export")) {
        // A longer first field beginning "export" passes, setting no edition.
    } else if (begins("import")) {
        session.CompanyCode = "a4";
    } else if (begins("testing") || begins("withid=") || begins("kesp export")) {
    } else {
        known = false;
    }
    if (!known) {
        engine_.messages().ShowMessage("Invalid Launch",
                                       "You have launched this software" + CrLf +
                                           "with an invalid launch line sequence." + CrLf + line + CrLf +
                                           "Use correct launch icon." + CrLf,
                                       64);
        end();
        return false;
    }
    trace("Splash loading 1a - company:" + session.CompanyCode);

    if (p1 < line.size() && !applyEditionRules(line, first, second, third, rest)) return false;

    if (CodeIsOneOf(session.CompanyCode, defaultXmlLaunchEditions)) values.XmlLaunchFile = "Default1";
    if (!readCompanySetUp()) return false;
    return true;
}

bool Form1::applyEditionRules(const std::string& line, const std::string& first, const std::string& second,
                              const std::string& third, const std::string& rest) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const bool desktopLaunch = session.ServiceLaunchMode == 0;
    std::string mode = second;
    if (LCase(Left(line, 7)) != "iserver") session.ProductCode = LCase(Left(third, 2));
    const int digit = digitOf(third);
    const std::string upper = UCase(second);
    auto ruleA = [&](bool languages) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        session.UserId = upper;
        session.AccessLevel = std::to_string(digit);
        if (languages) values.UserLanguages = "123456789";
    };

    if (CodeIsOneOf(edition, userLevelLaunchEditions) && desktopLaunch) ruleA(true);
    if (CodeIsOneOf(edition, branchLaunchEditions) && !contains(LCase(line), "uvra")) {
        ruleA(false);
        session.UserBranch = rest;
        return true;
    }
    if (CodeIsOneOf(edition, corporatePcEditions)) {
        mode = "corporate";
        session.ProductCode = values.ConfirmScripts != 0 ? std::string("aq") : GetDefaultProductCode(session);
        session.UserId = second;
        values.LaunchAccessLevel = digit;
        session.AccessLevel = std::to_string(digit);
        values.PcId = rest;
        return true;
    }
    if (CodeIsOneOf(edition, companyTypeEditions)) session.CompanyType = LCase(productIni("Company", "CompanyType"));
    if (session.CompanyType == "council") {
        values.CorporateMode = 1;
        session.UserId = second;
        values.LaunchAccessLevel = digit;
        session.AccessLevel = std::to_string(digit);
        values.PcId = rest;
        return true;
    }
    if (CodeIsOneOf(edition, practiceLaunchEditions) && desktopLaunch) {
        values.CorporateMode = 1;
        session.ProductCode = "pr";
        session.UserId = second;
        session.AccessLevel = std::to_string(digit);
        values.PcId = rest;
        return true;
    }
    if (CodeIsOneOf(edition, willLaunchEditions) && desktopLaunch) {
        session.ProductCode = GetDefaultProductCode(session);
        session.UserId = second;
        session.AccessLevel = std::to_string(digit);
        values.PcId = rest;
        return true;
    }
    if (CodeIsOneOf(edition, plainUserLaunchEditions) && desktopLaunch) ruleA(true);
    if (CodeIsOneOf(edition, adminLaunchEditions) && desktopLaunch) {
        ruleA(true);
        session.ProductCode = "ad";
    }
    if (CodeIsOneOf(edition, laptopEditions)) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        session.AccessLevel = "9";
        session.UserId.clear();
        if (contains(LCase(line), "testing")) backColour = LaptopTestBackColour;
    }
    if (CodeIsOneOf(edition, laptopUserEditions)) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        if (EqualsNoCase(second, "laptop")) {
            session.AccessLevel = "9";
            session.UserId.clear();
        } else {
            session.UserId = upper;
            const std::size_t afterSecond = nextComma(line, nextComma(line, 0) + 1);
            const std::string allAfter = afterSecond < line.size() ? line.substr(afterSecond + 1) : std::string{};
            const std::string lowerFirst = LCase(first);
            if (lowerFirst.compare(0, 8, "existing") == 0) {
                values.ExistingClientValue = allAfter;
            } else {
                values.ExistingClientValue.clear();
                values.NewClientValue = allAfter;
            }
            session.ProductCode =
                contains(lowerFirst, "new will") || contains(lowerFirst, "existing will") ? "wq" : "pa";
            session.AccessLevel = "9";
            values.TempFileMode = 1;
            trace("Splash loading 2");
        }
    }
    if (CodeIsOneOf(edition, corporateDesktopEditions) && desktopLaunch) {
        mode = "corporate";
        session.ProductCode = "te";
        session.UserId = second;
        session.AccessLevel = std::to_string(digit);
        values.UserLanguages = "123456789";
    }
    if (EqualsNoCase(mode, "counter"))
        values.CorporateMode = 0;
    else if (EqualsNoCase(mode, "corporate"))
        values.CorporateMode = 1;
    return true;
}

bool Form1::readNoKeywordLine(const std::string& line) {
    Session& session = engine_.session();
    std::error_code error;
    const std::filesystem::path folder = values.WorkingDirectory.empty()
                                             ? engine_.paths().homeFolder()
                                             : engine_.paths().toHost(values.WorkingDirectory + "\\");
    std::string found;
    if (CodeIsOneOf(session.CompanyCode, ownProductIniEditions)) {
        const std::filesystem::path own = FindEntryNoCase(folder, session.CompanyCode + "prod.ini");
        if (std::filesystem::is_regular_file(own, error)) found = own.filename().string();
    } else {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 10 && EqualsNoCase(name.substr(2), "prod.ini") && entry.is_regular_file(error))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        if (!names.empty()) found = names.front();
    }
    trace("Splash loading 1c:" + found);
    if (found.empty()) {
        end();
        return false;
    }
    session.CompanyCode = LCase(Left(found, 2));
    trace("Splash loading 1b:" + session.CompanyCode);
    std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, laptopEditions) && contains(LCase(line), "testing")) backColour = LaptopTestBackColour;
    if (CodeIsOneOf(edition, hestoverUkEditions)) edition = "h5";
    if (CodeIsOneOf(edition, hestoverEditions)) values.CorporateMode = 0;

    auto common = [&] {
        values.CaseClientRef = "NoClientRef";
        values.UserLanguages = "123456789";
    };
    if (CodeIsOneOf(edition, windowsLogonEditions)) {
        values.CorporateMode = 1;
        values.CaseSystemLink = 0;
        session.UserId = GetWindowsLogonUser(engine_);
        session.AccessLevel = "99";
        common();
    } else if (CodeIsOneOf(edition, corporatePcEditions)) {
        values.CorporateMode = 1;
        session.AccessLevel = "9";
    } else if (CodeIsOneOf(edition, noCaseLinkEditions)) {
        values.CorporateMode = 1;
        values.CaseSystemLink = 0;
        session.AccessLevel = "99";
        common();
    } else if (CodeIsOneOf(edition, standaloneEditions)) {
        values.CorporateMode = 0;
        values.CaseSystemLink = 0;
        session.UserId = "NOUSERID";
        session.AccessLevel = "9";
        common();
    } else if (!CodeIsOneOf(edition, hestoverEditions)) {
        values.CorporateMode = 1;
        values.CaseSystemLink = 0;
        session.UserId = "NOUSERID";
        session.AccessLevel = "99";
        common();
        values.UserContact = "No Contact Defined";
        values.UserTelephone = "No Tel Defined";
        values.UserLetterRef = "No Ref Defined";
        values.UserLetterName = "No Name Defined";
        values.UserLetterTitle = "No Title Defined";
    } else {
        values.CaseSystemLink = 0;
        session.UserId = "NOUSERID";
        session.AccessLevel = "99";
        common();
    }
    if (!readCompanySetUp()) return false;
    if (CodeIsOneOf(edition, earlyEndEditions)) {
        end();
        return false;
    }
    return true;
}

// The product table, the company set-up (which ends the program itself when it cannot go
// on) and the new-file folder check.
bool Form1::readCompanySetUp() {
    ProductCatalogue& catalogue = engine_.catalogue();
    catalogue.LoadProductTable();
    if (!engine_.company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix())) {
        ended_ = true;
        return false;
    }
    checkNewFileFolder();
    return true;
}

void Form1::checkNewFileFolder() {
    std::error_code error;
    const std::filesystem::path folder = engine_.paths().toHost(engine_.session().NewDataPath);
    if (!std::filesystem::is_directory(folder, error)) ShowProductPathWindow(engine_);
}

void Form1::setTitleAndCorporateMode() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, corporateEditions)) {
        values.CorporateMode = 1;
    } else if (CodeIsOneOf(edition, caseCorporateEditions)) {
        values.CorporateMode = 1;
    } else if (CodeIsOneOf(edition, hestoverAustraliaEditions)) {
        values.ApplicationTitle = "Hestover for Australia";
        values.CorporateMode = 0;
    } else if (CodeIsOneOf(edition, hestoverUkTitleEditions)) {
        values.ApplicationTitle = "Hestover for the United Kingdom";
        values.CorporateMode = 0;
    } else if (CodeIsOneOf(edition, noCorporateEditions)) {
        values.CorporateMode = 0;
    }
    if (CodeIsOneOf(edition, versionTitleEditions)) values.ApplicationTitle += " - " + values.ProgramVersion;
    if (values.ServiceKeyword != "iserver") caption = values.ApplicationTitle;
    engine_.sessions().CorporateMode = values.CorporateMode == 1;
    engine_.sessions().TrackerMode = values.CaseSystemLink == 1;
}

void Form1::writeMuqScript() {
    engine_.session().BrowserMode = -1;
    values.PresentationStyle = "MUQ";
    std::string script;
    const std::filesystem::path home = engine_.paths().homeFolder();
    if (ReadWholeFile(engine_.paths().toHost("muqdata\\MUQ_Script_Original.js"), script)) {
        std::string folder = home.string();
        std::replace(folder.begin(), folder.end(), '\\', '/');
        script = Replace(script, "img/", EscapeForJavaScript(folder) + "/IMG/");
        script = Replace(script, "NN.jpg", "MUQ.jpg");
        const std::filesystem::path target = engine_.paths().toHostForWriting("muqdata\\MUQ_Script.js");
        std::error_code error;
        std::filesystem::remove(target, error);
        std::ofstream out(target, std::ios::binary);
        out << script;
    }
    ShowBrowserShell(engine_);
    visible = false;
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
    engine_.sessions().CurrentPerson = 1;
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

// ---------------------------------------------------------------------------------------
// The second start-up stage.

void Form1::runScript(const std::string& id) {
    if (scriptRunner)
        scriptRunner(id);
    else
        engine_.scripts().RunScript(id, "NO MESSAGE", 0);
}

bool Form1::isServiceUser() const {
    const std::string& user = engine_.session().UserId;
    for (const std::string& id : serviceUserIds)
        if (!id.empty() && EqualsNoCase(id, user)) return true;
    return CodeIsOneOf(engine_.session().CompanyCode, citrixHostEditions) &&
           contains(LCase(commandLine_), "citrixhost");
}

Form1::LoopExit Form1::logonLoop() {
    Session& session = engine_.session();
    ScriptInterpreter& scripts = engine_.scripts();
    const std::string& edition = session.CompanyCode;
    const std::string lowerLine = LCase(commandLine_);
    for (;;) {
        values.StatusText = "Connecting to Database...";
        if (!(CodeIsOneOf(edition, laptopEditions) && contains(lowerLine, "laptop") && contains(lowerLine, "offline")))
            runScript("ODBC");
        const std::string dsn = productIni("TIIS Settings", "ODBCDSN" + values.PresentationStyle);
        const std::string user = productIni("TIIS Settings", "UserID" + values.PresentationStyle);
        const std::string password = productIni("TIIS Settings", "Password" + values.PresentationStyle);
        if (!dsn.empty()) values.DatabaseDsn = dsn;
        if (!user.empty()) values.DatabaseUserId = user;
        if (!password.empty()) values.DatabasePassword = EncodeStoredText(session, password, 1, 0);
        if (CodeIsOneOf(edition, oracleConnectionEditions)) {
            const std::string file = session.SourcePath + "Oracle Connection.INI";
            const std::string oracleUser = engine_.messages().ReadIniValue("ODBC Security", "User ID", file);
            const std::string oraclePassword = engine_.messages().ReadIniValue("ODBC Security", "Password", file);
            if (!oracleUser.empty()) values.DatabaseUserId = EncodeStoredText(session, oracleUser, 1, 0);
            if (!oraclePassword.empty()) values.DatabasePassword = EncodeStoredText(session, oraclePassword, 1, 0);
        }
        readInstalledVersion();

        if (CodeIsOneOf(edition, versionCheckEditions) && !engine_.session().TestingMode) {
            runScript("GTVER");
            if (WithoutStatusPrefix(engine_.store().Look("TMPSTVER")) != values.InstalledVersion ||
                WithoutStatusPrefix(engine_.store().Look("TMPSTVDT")) != values.InstalledBuildDate) {
                engine_.messages().ShowMessage(
                    "Important Notice",
                    "Torvaline has detected a later version of this application, and so is unable to continue.\r"
                    "Please contact your System Administrator for action.\rThis application will now shut down.",
                    48);
                return LoopExit::End;
            }
        }

        bool toWindow = false;
        if (CodeIsOneOf(edition, laptopWindowEditions)) {
            if (contains(lowerLine, "laptop")) {
                session.UserId = "NOUSERID";
                toWindow = true;
            } else if (WithoutStatusPrefix(engine_.store().Look("ANSYYRLA")) == "B") {
                engine_.messages().ShowMessage("",
                                               "This machine is not configured to use YRLA integration, and not got "
                                               "the correct laptop command line",
                                               0);
                return LoopExit::End;
            }
        }
        if (!toWindow && isServiceUser()) {
            if (CodeIsOneOf(edition, serviceBranchEditions)) session.UserBranch = "862";
            if (CodeIsOneOf(edition, adminProductEditions)) {
                session.ProductCode = "ad";
                return LoopExit::ProductStep;
            }
            if (CodeIsOneOf(edition, serviceUserBranchEditions)) {
                session.UserBranch = "00001";
                values.UserFileOffice = "C";
                runScript("USROK");
            }
            if (CodeIsOneOf(edition, cmProductEditions)) session.ProductCode = "cm";
            return LoopExit::SkipToStep10;
        }
        if (!toWindow) {
            values.StatusText = "Looking for users...";
            runScript("USRTST");
            values.StatusText.clear();
            if (scripts.ScriptFailedFlag != 0) {
                engine_.messages().ShowMessage("Important Notice",
                                               "Torvaline has not detected any user setup.\rYou must now allocate at "
                                               "least one user with access level 9 to ensure your system is secure.",
                                               48);
                return LoopExit::SkipToStep10;
            }
            values.AtlErrorText.clear();
            const bool laptopA9 = CodeIsOneOf(edition, offlineLaptopEditions) && contains(lowerLine, "laptop");
            if (!laptopA9 && CodeIsOneOf(edition, logonScriptEditions)) {
                if (session.ProductCode == "wq" || !CodeIsOneOf(edition, offlineLaptopEditions))
                    session.ProductCode = GetDefaultProductCode(session);
                if (CodeIsOneOf(edition, adminProductEditions)) session.ProductCode = "ad";
                if (CodeIsOneOf(edition, cmProductEditions)) session.ProductCode = "cm";
                if (!CodeIsOneOf(edition, offlineLaptopEditions)) session.UserId = GetWindowsLogonUser(engine_);
                runScript("USROK");
                if (scripts.ScriptSuccessFlag != 0) {
                    if (CodeIsOneOf(edition, productStepEditions)) return LoopExit::ProductStep;
                    return LoopExit::SkipToStep10;
                }
            }
        }

        // The logon window; its own attempt limit ends the program.
        if (CodeIsOneOf(edition, changePasswordEditions) && session.PendingAction == "Change Password") {
            session.PendingAction.clear();
            ShowChangePasswordWindow(engine_);
        }
        ShowLogonWindow(engine_, values.TempFileMode);
        if (!engine_.sessions().UserLetterName.empty()) values.UserLetterName = engine_.sessions().UserLetterName;
        if (CodeIsOneOf(edition, atlLogonEditions)) values.AtlErrorText = engine_.database().AtlErrorText;
        if (CodeIsOneOf(edition, revokedUserEditions) && scripts.ScriptFailedFlag != 0) {
            engine_.messages().ShowMessage("Logon Error", "Incorrect login or user revoked", 48);
            continue;
        }
        if (!CodeIsOneOf(edition, atlLogonEditions)) return LoopExit::ProductStep;
        const std::string reply = LCase(values.AtlErrorText);
        auto areaDown = [&]() {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            engine_.messages().ShowMessage("Area Down", "Unable to login\r\ntry again?", 36);
            return engine_.messages().MessageResult == ButtonYes;
        };
        if (reply == "area down - try later") {
            if (areaDown()) continue;
            return LoopExit::End;
        }
        if (reply == "password incorrect" || reply == "unidentified user id" || reply == "user id revoked") {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            continue;
        }
        if (reply == "change password" || reply == "password expired") {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            for (;;) {
                ShowChangePasswordWindow(engine_);
                const std::string again = LCase(values.AtlErrorText);
                if (again == "area down - try later") {
                    if (!areaDown()) return LoopExit::End;
                    continue;
                }
                if (again == "password invalid" || again == "password incorrect" || again == "unidentified user id" ||
                    again == "user id revoked") {
                    values.AtlErrorText.clear();
                    continue;
                }
                return LoopExit::ProductStep;
            }
        }
        return LoopExit::ProductStep;
    }
}

void Form1::readInstalledVersion() {
    values.InstalledVersion = productIni("Version Control", "Version");
    values.InstalledBuildDate = productIni("Version Control", "Build Date");
    StartupState& startup = engine_.commands().startup;
    startup.BuildVersion = values.InstalledVersion;
    startup.BuildDate = values.InstalledBuildDate;
}

bool Form1::productStep() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (session.PendingAction == "Cancel") return false;
    if (session.CurrentLanguage == 0) session.CurrentLanguage = 1;
    auto reload = [&] {
        engine_.answerCaches().ClearLocationCache();
        engine_.kbTables().InitProductTables();
        RebuildQuestionList(engine_, "FULL");
    };
    if (CodeIsOneOf(edition, levelTwoFormEditions) && session.AccessLevel == "2") {
        session.ProductCode = "fp";
        reload();
    } else if (CodeIsOneOf(edition, zzProductEditions)) {
        session.ProductCode = "zz";
        reload();
    }
    if (CodeIsOneOf(edition, levelSixWillEditions) && session.AccessLevel == "6")
        session.ProductCode = GetDefaultProductCode(session);
    if (CodeIsOneOf(edition, productPathLevelEditions) && Val(session.AccessLevel) < 8)
        menuEnabled["Set Product Path"] = false;
    engine_.catalogue().LoadProductTable();
    session.PendingAction = "initactivity";
    engine_.activity().LoadActivityList();
    engine_.productSettings().InitialiseProductSettings(0);
    if (CodeIsOneOf(edition, openAfterProductEditions)) OpenQuestionnaire(engine_);
    reload();
    session.PendingAction.clear();
    return true;
}

void Form1::Timer2Timer() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    timer2Enabled = false;
    timer2Ran = true;
    if (values.ServiceKeyword == "EXPORT" || values.ServiceKeyword == "IMPORT") {
        visible = false;
        end();
        return;
    }
    if (CodeIsOneOf(edition, gettingStartedEditions) && values.ShowGettingStarted) {
        // Continue names the window after the application, unless the service runs.
        if (!ShowWelcomePanel(engine_, values.ShowGettingStarted) && session.ServiceLaunchMode == 0)
            caption = engine_.messages().ApplicationTitle;
        menuChecked["Show Getting Started Panel"] = values.ShowGettingStarted;
    }
    if (session.PendingAction == "EXIT") {
        menuChecked["QuestionnaireButton"] = false;
        menuEnabled["Open &Questionnaire"] = false;
        engine_.sessions().QuestionnaireOpen = false;
        return;
    }
    engine_.SetMousePointer(1);
    TestDatabaseAtStart(engine_);
    if (CodeIsOneOf(edition, noGettingStartedEditions)) {
        menuVisible["Show Getting Started Panel"] = false;
        menuVisible["GettingStartedSeparator"] = false;
    }
    readInstalledVersion();
    values.UserModeThree =
        CodeIsOneOf(edition, userModeEditions) && engine_.company().ReadProductIni("Company", "User Mode") == "3";

    bool productStepDue = true;
    if (values.CorporateMode == 1 && engine_.sessions().LogonRequired) {
        if (!(session.CompanyType == "council" && !values.ClientSearchId.empty())) {
            if (CodeIsOneOf(edition, crmLoginEditions)) {
                CrmLogin(engine_.database());
                engine_.scripts().RunScript("LOGON", "NO MESSAGE", 0);
                if (Val(session.AccessLevel) == 0) {
                    engine_.messages().ShowMessage(
                        "Logon Error",
                        "You have no valid access level for this application.\r\nPlease contact the help desk.", 48);
                    end();
                    return;
                }
                engine_.systemOptions().Set_System_Options();
            } else if (!values.UserModeThree) {
                const LoopExit exit = logonLoop();
                if (exit == LoopExit::End) {
                    end();
                    return;
                }
                productStepDue = exit == LoopExit::ProductStep;
            }
        }
        if (productStepDue && !productStep()) {
            end();
            return;
        }
    }
    if (CodeIsOneOf(edition, levelThreeViewEditions) && session.AccessLevel == "3") {
        menuVisible["Edit Document"] = false;
        menuVisible["EditDocumentButton"] = false;
    }
    if (CodeIsOneOf(edition, companyCrossReferenceEditions)) {
        engine_.crossReference().AccessCrossReference(2, engine_.company().GetCompanyIniPath());
        InitialiseToolbar();
        engine_.systemOptions().Set_System_Options();
        engine_.activity().LoadActivityList();
    }
    if (CodeIsOneOf(edition, userSettingsEditions)) {
        const std::string keptProduct = session.ProductCode;
        if (!CodeIsOneOf(edition, ownProductSettingsEditions)) session.ProductCode = GetDefaultProductCode(session);
        runScript("USRSET");
        values.LogonStatusCode = engine_.sessions().LogonStatusCode = "L";
        values.LogonStatusText = engine_.sessions().LogonStatusText = "Logged on";
        runScript("USRLOG");
        values.LogonStatusText.clear();
        engine_.sessions().LogonStatusText.clear();
        session.ProductCode = keptProduct;
        engine_.kbTables().InitProductTables();
    }
    if (CodeIsOneOf(edition, companyCrossReferenceEditions))
        for (int entry = 1; entry <= 9; ++entry)
            values.ProductAccess[static_cast<std::size_t>(entry)] =
                productIni("Product Access", "Access" + std::to_string(entry));
    if (IsSecondGroupEdition(session) || CodeIsOneOf(edition, inboxEditions)) OfferInboxFiles(engine_);
    if (engine_.session().HybridLaunch) {
        OpenQuestionnaire(engine_);
        ShowImportFromService(engine_);
    }
    if (!CodeIsOneOf(edition, noGettingStartedEditions) && values.ShowGettingStarted && engine_.session().TestingMode &&
        !CodeIsOneOf(edition, gettingStartedEditions)) {
        const std::string title =
            CodeIsOneOf(edition, gorvaneWelcomeEditions) ? "Welcome to Gorvane" : "Welcome to Torvaline";
        const std::string maker = CodeIsOneOf(edition, gorvaneWelcomeEditions) ? "From Gorvane" : "From Torvaline";
        engine_.messages().ShowMessage(title,
                                       "Wills and related documents drafted by interview" + CrLf + maker + CrLf + CrLf +
                                           "Help is available at any time using the F1 Key" + CrLf + CrLf +
                                           "View 'Getting Started' Now?" + CrLf,
                                       36);
        if (engine_.messages().MessageResult == ButtonYes) {
            std::error_code error;
            const std::filesystem::path data = engine_.paths().toHost(session.NewDataPath);
            const std::string chm = "torv" + edition + ".chm";
            const std::string hlp = "torv" + edition + ".hlp";
            if (std::filesystem::is_regular_file(FindEntryNoCase(data, chm), error)) {
                ShowHelp(engine_, session.NewDataPath + chm, 4010);
                engine_.messages().MessageResult = 0;
                return;
            }
            if (std::filesystem::is_regular_file(FindEntryNoCase(data, hlp), error))
                ShowHelp(engine_, session.NewDataPath + hlp, 4010);
            else
                ShowHelp(engine_, values.HelpFile, 4010);
        }
        engine_.messages().MessageResult = 0;
    }
    enabled = true;
}

}  // namespace torvaline
