// The main window's launch line and session defaults: the service line, the keyword and plain
// launch lines with the rules each edition applies to them, the company set-up, and the title
// and corporate mode that follow.
#include "app/form1.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/form1_parts.h"
#include "app/windows/welcome_panel.h"
#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "database/libraries/crm_component.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "exchange/crm/crm_link.h"
#include "exchange/online/online_will_list.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/ask_skip_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/date_editions.h"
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
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/session_state.h"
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

// Editions whose main window has a back colour of their own.
constexpr CodeList highlightedBackEditions = "c9";
// Editions that start with the "cm" product unless "nw" is chosen.
constexpr CodeList cmStartEditions = "a3";
// Editions with the Commentary menu.
constexpr CodeList commentaryEditions = "a8 b4 d1 b8 d4 c6 b2 a7 c1 c7";
// Editions whose "cq" product never uses the Jet switch.
constexpr CodeList cqNoJetEditions = "e1";
// Both halves must match before the Jet switch is held off: edition "e1" alone, or product "cq"
// alone, still follows the launch marker.
constexpr CodeList cqNoJetProducts = "cq";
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
// Editions installed on laptops too: corporate at level 9, with testing shown by the back colour.
constexpr CodeList corporateLaptopEditions = "b2 a7";
// Products that stay as started in the editions of `cmStartEditions`.
constexpr CodeList cmStartFreeProducts = "nw";

// Colours are packed as red + green * 256 + blue * 65536, so this is 128 in each part.
constexpr int GreyBackColour = 8421504;
constexpr int RedBackColour = 255;
// Red 255 with green and blue at 144, a paler red than `RedBackColour`, so a laptop under test can
// be told from other test launches.
constexpr int LaptopTestBackColour = 9474303;

// The numeric value of a text's first character: a digit gives its value, anything else 0.
int digitOf(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0; }

// The text between two 0-based positions (exclusive at both ends), "" when there is none.
std::string between(const std::string& text, std::size_t after, std::size_t before) {
    // Positions are unsigned, so the guard has to come before the subtraction: two adjacent
    // commas, or two positions both at the end of the text, would otherwise wrap to a huge length.
    // In "iserver,a1,te" the commas at 7 and 10 give substr(8, 2), which is "a1".
    if (before <= after + 1 || after + 1 > text.size()) return {};
    return text.substr(after + 1, std::min(before, text.size()) - after - 1);
}

// Gives the text's size, not npos, when no comma is left, and accepts a start beyond the end.
// Callers can therefore chain calls with "+ 1" for fields that may be absent, and test "position <
// size" to learn whether the comma was really there.
std::size_t nextComma(const std::string& text, std::size_t from) {
    if (from >= text.size()) return text.size();
    const std::size_t at = text.find(',', from);
    return at == std::string::npos ? text.size() : at;
}

}  // namespace

// The launch line and the session defaults.

void Form1::setSessionDefaults() {
    // Runs before any part of the line is read, because the later steps overwrite just the values
    // their kind of launch supplies and rely on these for the rest. A keyword line without commas,
    // for instance, keeps "NOUSERID" and level "9" from here.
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
    // The whole line is kept as a possible file name now, since `ReadLaunchLine` may clear the
    // session's copy later. The comparison is case-sensitive and covers just the exact word
    // "testing" and lines starting "vkt".
    values.LaunchFile = line == "testing" || Left(line, 3) == "vkt" ? std::string{} : line;
}

// Splits the line at its first five commas. "iserver,a1,te,asp,online,live" has them at 7, 10, 13,
// 17 and 24, giving company "a1", product "te", launch mode 1, and both the online and live flags
// set. The codes are not checked here; `readKeywordLine` rejects any that are not two characters
// long.
bool Form1::readServiceLine() {
    Session& session = engine_.session();
    const std::string& line = session.LaunchLine;
    values.ServiceKeyword = "iserver";
    const std::size_t c1 = nextComma(line, 0);
    const std::size_t c2 = nextComma(line, c1 + 1);
    const std::size_t c3 = nextComma(line, c2 + 1);
    const std::size_t c4 = nextComma(line, c3 + 1);
    const std::size_t c5 = nextComma(line, c4 + 1);
    // Without a third comma there is no mode field, and `ServiceLaunchMode` keeps the 0 from the
    // defaults, the value `applyEditionRules` takes to mean a desktop launch.
    if (c3 < line.size()) {
        const std::string mode1 = LCase(between(line, c3, c4));
        if (mode1 == "asp") {
            session.ServiceLaunchMode = 1;
        } else if (mode1 == "uvra") {
            // Browser mode set here also keeps the splash window from being shown or unloaded. The
            // title is the field after "uvra", in capitals, and is empty when nothing follows.
            engine_.session().BrowserMode = 1;
            session.ServiceLaunchMode = 3;
            session.ServiceTitle = c5 > c4 ? UCase(between(line, c4, c5)) : std::string{};
        } else {
            // Any other word, even an empty field, lands here. `ConfirmScripts` later makes
            // `applyEditionRules` choose product "aq" for the editions in `corporatePcEditions`.
            values.ConfirmScripts = 1;
            session.ServiceLaunchMode = 2;
        }
    }
    session.ProductCode = LCase(between(line, c2, c3));
    session.CompanyCode = LCase(between(line, c1, c2));
    // The presentation style keeps the product code as typed, so it must be copied before an
    // alternate product from the settings replaces that code.
    values.PresentationStyle = session.ProductCode;
    const std::string alternate = productIni("AlternateProducts", "AltProduct" + UCase(session.ProductCode));
    if (!alternate.empty()) session.ProductCode = LCase(alternate);
    session.AccessLevel = "9";
    session.UserId = "SERVER";
    values.PcId = "0001";
    // Only the start of each field is compared, in any case, so trailing characters after "online"
    // or "live" do no harm.
    if (c4 < line.size() && LCase(Left(line.substr(c4 + 1), 6)) == "online") values.OnlineLaunch = 1;
    if (c5 < line.size() && LCase(Left(line.substr(c5 + 1), 4)) == "live") values.LiveLaunch = 1;
    return true;
}

// Works in stages, each able to change or clear the session's launch line for the next. What is
// left decides the route: a line with a keyword goes to `readKeywordLine`, anything else to
// `readNoKeywordLine`, which finds the edition from a settings file. False means the program is
// ending and the caller must stop.
bool Form1::ReadLaunchLine() {
    Session& session = engine_.session();
    setSessionDefaults();

    if (LCase(Left(session.LaunchLine, 7)) == "iserver") readServiceLine();

    // These words count wherever they stand in the line, in any case. The copy is taken before any
    // stage clears the line, and "IMPORT" is tested last, so it wins when both words are present.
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
        // Clearing the line sends a hybrid launch down the route without keywords, whatever else
        // was typed.
        session.LaunchLine.clear();
    }

    const std::string& line = session.LaunchLine;
    // At the very start the prefix matches in any case; further along the line it must be in lower
    // case. Everything after it is the id, trimmed, so "withid= 42 " gives "42". `Mid` counts from
    // 1, hence 8 to skip the seven characters.
    if (startsWithNoCase(line, "withid="))
        values.ClientSearchId = Trim(Mid(line, 8));
    else if (const std::size_t at = line.find("withid="); at != std::string::npos)
        values.ClientSearchId = Trim(line.substr(at + 7));
    else
        values.ClientSearchId.clear();

    // A file named on the launch line: the partner edition's folder opens it.
    if (std::size_t point = line.find('.'); point != std::string::npos) {
        // The first point may belong to a folder name, so one standing before the last three or
        // four characters is preferred. In "c:\a.b\case.xml" the first point is at 4, but the
        // length of 15 puts the one that matters at 11. The five-character case also covers a
        // three-letter extension followed by a closing quote.
        if (line.size() >= 4 && line[line.size() - 4] == '.')
            point = line.size() - 4;
        else if (line.size() >= 5 && line[line.size() - 5] == '.')
            point = line.size() - 5;
        // At most three characters are taken, which drops a closing quote. Besides "xml", any
        // three-character extension ending in 1 or 2 counts as a file to open.
        const std::string extension = line.substr(point + 1, 3);
        if (LCase(extension) == "xml" || (extension.size() == 3 && (extension[2] == '1' || extension[2] == '2'))) {
            // `LaunchFile` holds the line as it stood when the defaults were set, quotes included.
            // They are removed before the folder is cut off, and the folder keeps its closing
            // backslash: "c:\a.b\case.xml" gives "c:\a.b\".
            values.LaunchFile = Replace(values.LaunchFile, "\"", "");
            const int lastBar = InStrRev(values.LaunchFile, "\\");
            if (lastBar > 0) values.StartDirectory = Left(values.LaunchFile, lastBar);
            engine_.paths().setCurrentDrive('C');
            // This folder is where `readNoKeywordLine` will look for the product settings file
            // instead of the home folder; clearing the line below is what leads there.
            values.WorkingDirectory = "c:\\kenrow";
            session.LaunchLine.clear();
        }
    }

    const std::string upperExe = UCase(executable_);
    for (const auto& [prefix, edition] : {std::pair{"FB", "c5"}, std::pair{"FC", "b7"}, std::pair{"KP", "c4"}}) {
        // The first two letters of either the program's name or the line choose the edition. All
        // three editions are in `ownProductIniEditions`, so with the line cleared
        // `readNoKeywordLine` looks for that edition's own file, such as "c4prod.ini" for "KP".
        if (Left(upperExe, 2) == prefix || Left(UCase(session.LaunchLine), 2) == prefix) {
            session.CompanyCode = edition;
            session.LaunchLine.clear();
        }
    }
    trace("Splash loading 1>>" + session.LaunchLine + "<<");

    const std::string& now = session.LaunchLine;
    // A bare "testing" and a line starting "withid=" name no edition, so they are treated like an
    // empty line. "testing" followed by more text does count as a keyword line.
    const bool keywordLine = !now.empty() && UCase(now) != "TESTING" && !startsWithNoCase(now, "withid=");
    if (keywordLine) {
        if (!readKeywordLine()) return false;
    } else if (!readNoKeywordLine(now)) {
        return false;
    }
    return true;
}

// Start-up proper, in a fixed order: the line gives edition and product, the catalogue fills a
// missing product, the title and corporate mode follow, then the database settings, menus and
// final initialising. A false return means the program has ended or is ending, and nothing more
// may be shown.
bool Form1::ReadLaunchLineAndInitialise() {
    Session& session = engine_.session();
    if (!ReadLaunchLine()) return false;
    engine_.commands().OnlineLaunch = values.OnlineLaunch != 0;

    SetSearchRowLimit(engine_.database());
    if (CodeIsOneOf(session.CompanyCode, highlightedBackEditions)) {
        // Red 255, green 255, blue 173, a pale yellow. It replaces whatever `ReadLaunchLine`
        // chose, including the red of a test launch.
        backColour = 255 + 255 * 256 + 173 * 65536;
        values.ThemeColour = {192, 255, 192};
    } else {
        values.ThemeColour = {192, 192, 192};
    }

    // Taken before the splash appears, so the work done from here on counts towards the four
    // seconds some editions require.
    const std::int64_t splashShownAt = engine_.clock().monotonicMillis();
    if (engine_.session().BrowserMode == 0) {
        trace("Splash loading 3");
        showSplash();
    }
    trace("Reading products");
    ProductCatalogue& catalogue = engine_.catalogue();
    catalogue.LoadProductTable();
    // A launch that named no product takes its code from the table, which must therefore be loaded
    // first.
    if (session.ProductCode.empty()) session.ProductCode = ProductCatalogue::RowCode(catalogue.ProductRows[1]);
    // Applied after the default above, so in edition "a3" any product but "nw", typed or
    // defaulted, becomes "cm".
    if (CodeIsOneOf(session.CompanyCode, cmStartEditions) && !CodeIsOneOf(session.ProductCode, cmStartFreeProducts))
        session.ProductCode = "cm";
    GetTerminalId(engine_);
    setTitleAndCorporateMode();

    const std::string gettingStarted = productIni("Help File", "Show Getting Started");
    // Only the exact text "No" hides the panel; an empty or differently written setting leaves it
    // on.
    values.ShowGettingStarted = gettingStarted != "No";
    menuChecked["Show Getting Started Panel"] = values.ShowGettingStarted;

    if (marker("testing")) engine_.session().TestingMode = true;
    if (marker("OLEDB")) values.UseOleDbProvider = true;
    // 3 stands for ADO and 1 for ODBC, as the choice of database environment below shows. ODBC is
    // tested last and wins when both markers are present.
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
    // Edition "e1" with product "cq" gets false here even when the marker is present; with another
    // product the marker decides.
    values.Switches["Jet"] =
        marker("Jet") && !(CodeIsOneOf(edition, cqNoJetEditions) && CodeIsOneOf(session.ProductCode, cqNoJetProducts));
    values.Switches["ODBC"] = marker("ODBC");

    values.DateFormat = CodeIsOneOf(edition, YearFirstDateEditions) ? "YYYY/MM/DD"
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

    // Hidden before the final initialising and shown again afterwards for launches other than the
    // service, so a service launch does not get them back here.
    for (const char* menu : {"toolbar", "&File", "Edit", "View", "Settings", "Tools", "Help", "FileName", "Status"})
        menuVisible[menu] = false;
    Finish_Initialising();
    // Final initialising may end the program without returning a result, so the flag has to be
    // checked before any menu is shown.
    if (ended_) return false;

    // Read from the full command line, because `ReadLaunchLine` may have emptied the session's
    // copy by now.
    const bool serviceLine = LCase(Left(commandLine_, 7)) == "iserver";
    if (!serviceLine) {
        for (const char* menu : {"toolbar", "&File", "Settings", "Edit", "Tools", "FileName"}) menuVisible[menu] = true;
        menuEnabled["&File"] = true;
        if (!engine_.session().HybridLaunch)
            for (const char* menu : {"Help", "View", "UnansweredLabel", "QuestionCount"}) menuVisible[menu] = true;
    }
    engine_.commands().SetCommandEnabled("viewnotes", false);
    engine_.commands().SetCommandEnabled("addnotes", false);
    // The link is 1 when the line began with "pretrack" or "notrack"; the edition must also be one
    // that reads these parameters.
    if (CodeIsOneOf(edition, caseLaunchEditions) && values.CaseSystemLink == 1) ReadCaseLaunchParameters(engine_);
    menuVisible["Software Messaging"] = CodeIsOneOf(edition, softwareMessagingEditions);
    if (CodeIsOneOf(edition, statusMenuEditions) && !serviceLine) menuVisible["Status"] = true;

    if (CodeIsOneOf(edition, longSplashEditions) ||
        (CodeIsOneOf(edition, longSplashReleaseEditions) && !values.DevelopmentMode)) {
        // Waits out just the remainder: if start-up took 1500 ms, about 2500 ms are left, and
        // after 4000 ms there is no wait at all. Serving events in 50 ms steps lets the windows go
        // on responding.
        while (engine_.clock().monotonicMillis() - splashShownAt < 4000) {
            engine_.ui().serveEvents();
            engine_.clock().sleepMillis(50);
        }
    }
    trace("Unload splash");
    // Uses the same condition as showing the splash. `writeMuqScript` changes the browser mode, so
    // it has to stay below this line or the splash would be left up.
    if (engine_.session().BrowserMode == 0) unloadSplash();
    trace("Unload splash...unloaded");
    if (serviceLine) ShowServiceConsole(engine_);
    if (marker("MUQ")) writeMuqScript();
    trace("exit splash screen routine");
    return true;
}

// Maps the first field to an edition, applies that edition's rules if more fields follow, then
// reads the company set-up. In "vktb5,user1,7,pc3" the first field gives edition "b5", the second
// is "user1", the third is "7,pc3" and the rest is "pc3".
bool Form1::readKeywordLine() {
    Session& session = engine_.session();
    // A copy, so the fields and the error text keep to the line as it was on entry.
    const std::string line = session.LaunchLine;
    const std::size_t p1 = nextComma(line, 0);
    const std::size_t p2 = nextComma(line, p1 + 1);
    const std::size_t p3 = nextComma(line, p2 + 1);
    const std::string first = line.substr(0, p1);
    const std::string second = between(line, p1, p2);
    // Runs to the end of the line, further commas included, because some rules take everything
    // after the second comma as one value.
    const std::string third = p2 < line.size() ? line.substr(p2 + 1) : std::string{};
    const std::string rest = p3 < line.size() ? line.substr(p3 + 1) : std::string{};
    const std::string key = LCase(first);
    // Compares just the start of the first field, so the order of the tests below matters. A key
    // shorter than the word does not match.
    auto begins = [&](std::string_view word) { return key.compare(0, word.size(), word) == 0; };

    bool known = true;
    if (begins("laptop")) {
        session.CompanyCode = "b2";
        if (contains(LCase(commandLine_), "testing")) backColour = LaptopTestBackColour;
    } else if (begins("new will") || begins("existing will") || begins("new poa") || begins("existing poa")) {
        session.CompanyCode = "a9";
    } else if (begins("citrixhost")) {
        session.CompanyCode = "a3";
        // This launch runs with the main window hidden.
        visible = false;
    } else if (begins("pretrack")) {
        session.CompanyCode = "e6";
        values.CaseSystemLink = 1;
    } else if (begins("notrack")) {
        session.CompanyCode = "h3";
        values.CaseSystemLink = 1;
    } else if (begins("vkt")) {
        // The two characters after "vkt" are the edition code itself: "vktb5" gives "b5".
        session.CompanyCode = LCase(Mid(line, 4, 2));
    } else if (begins("iserver")) {
        // `readServiceLine` has already set both codes. Each must be exactly two characters with
        // no comma in it; a missing field arrives as an empty text and is refused here.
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
        // Position 9, counting from 1, is the first character after "iserver,".
        session.CompanyCode = LCase(Mid(line, 9, 2));
    } else if (key == "export") {
        // Just the bare word selects this edition, so it must be tested before the looser match
        // that follows.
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

    // Without a comma there is nothing to apply, and the user, level and PC id from the session
    // defaults stand.
    if (p1 < line.size() && !applyEditionRules(line, first, second, third, rest)) return false;

    if (CodeIsOneOf(session.CompanyCode, defaultXmlLaunchEditions)) values.XmlLaunchFile = "Default1";
    if (!readCompanySetUp()) return false;
    return true;
}

// The blocks run from top to bottom and an edition can match several, so their order is part of
// the rules: a later block overwrites an earlier one, and a block that returns skips the rest,
// including the step at the end that turns `mode` into the corporate setting. For
// "vktb5,user1,7,pc3", when the company type is not "council", the result is product "pr", user
// "user1", level "7" and PC id "pc3".
bool Form1::applyEditionRules(const std::string& line, const std::string& first, const std::string& second,
                              const std::string& third, const std::string& rest) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const bool desktopLaunch = session.ServiceLaunchMode == 0;
    // Starts as the second field, so an edition with no rule of its own can be switched by typing
    // "counter" or "corporate" there.
    std::string mode = second;
    // A service line already has its product code, perhaps an alternate one, and must keep it.
    // Other lines take the first two characters of the third field, which many of the rules below
    // then replace.
    if (LCase(Left(line, 7)) != "iserver") session.ProductCode = LCase(Left(third, 2));
    // One digit only: "7,pc3" gives 7, "99" gives 9, and an empty or non-numeric field gives level
    // 0.
    const int digit = digitOf(third);
    const std::string upper = UCase(second);
    // The shared rule for launches that name a user and level: corporate mode, the default
    // product, the user id in capitals and the level digit. Callers needing another product must
    // set it after this.
    auto ruleA = [&](bool languages) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        session.UserId = upper;
        session.AccessLevel = std::to_string(digit);
        if (languages) values.UserLanguages = "123456789";
    };

    if (CodeIsOneOf(edition, userLevelLaunchEditions) && desktopLaunch) ruleA(true);
    // Returns before `mode` is applied; both editions get corporate mode later from
    // `setTitleAndCorporateMode`.
    if (CodeIsOneOf(edition, branchLaunchEditions) && !contains(LCase(line), "uvra")) {
        ruleA(false);
        session.UserBranch = rest;
        return true;
    }
    if (CodeIsOneOf(edition, corporatePcEditions)) {
        mode = "corporate";
        // "aq" is chosen when a service line gave a mode other than "asp" or "uvra"; every other
        // launch takes the default product.
        session.ProductCode = values.ConfirmScripts != 0 ? std::string("aq") : GetDefaultProductCode(session);
        session.UserId = second;
        values.LaunchAccessLevel = digit;
        session.AccessLevel = std::to_string(digit);
        values.PcId = rest;
        return true;
    }
    if (CodeIsOneOf(edition, companyTypeEditions)) session.CompanyType = LCase(productIni("Company", "CompanyType"));
    // Must stay above the practice rule, because several editions are in both lists. A council
    // keeps the product already read from the line instead of being given "pr".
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
        // Set after the shared rule, which has just put the default product there.
        session.ProductCode = "ad";
    }
    // These editions also matched the user and level rule at the top. This block comes later so
    // that a laptop ends up at level 9 with no user id, whatever the line named.
    if (CodeIsOneOf(edition, corporateLaptopEditions)) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        session.AccessLevel = "9";
        session.UserId.clear();
        if (contains(LCase(line), "testing")) backColour = LaptopTestBackColour;
    }
    if (CodeIsOneOf(edition, laptopUserEditions)) {
        mode = "corporate";
        session.ProductCode = GetDefaultProductCode(session);
        // The word "laptop" in place of a user gives level 9 and no id. Otherwise the text after
        // the second comma names the client: "existing will,user1,Case 12" gives existing client
        // "Case 12" and product "wq".
        if (EqualsNoCase(second, "laptop")) {
            session.AccessLevel = "9";
            session.UserId.clear();
        } else {
            session.UserId = upper;
            const std::size_t afterSecond = nextComma(line, nextComma(line, 0) + 1);
            const std::string allAfter = afterSecond < line.size() ? line.substr(afterSecond + 1) : std::string{};
            const std::string lowerFirst = LCase(first);
            // Anything not starting with "existing" is taken as a new client, and the existing
            // value is cleared so that the two cannot both be set.
            if (lowerFirst.compare(0, 8, "existing") == 0) {
                values.ExistingClientValue = allAfter;
            } else {
                values.ExistingClientValue.clear();
                values.NewClientValue = allAfter;
            }
            // Both will launches give "wq"; every other first field, the two "poa" ones included,
            // gives "pa".
            session.ProductCode =
                contains(lowerFirst, "new will") || contains(lowerFirst, "existing will") ? "wq" : "pa";
            session.AccessLevel = "9";
            // Passed on to the start-up commands later by `ReadLaunchLineAndInitialise`.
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
    // Any other text leaves the corporate setting as it was.
    if (EqualsNoCase(mode, "counter"))
        values.CorporateMode = 0;
    else if (EqualsNoCase(mode, "corporate"))
        values.CorporateMode = 1;
    return true;
}

// Finds the edition from the name of a settings file made of the two-character code and
// "prod.ini", then sets user, level and corporate mode for that edition. `line` is by now empty, a
// bare "testing" or a "withid=" line, so it supplies no user or level.
bool Form1::readNoKeywordLine(const std::string& line) {
    Session& session = engine_.session();
    std::error_code error;
    const std::filesystem::path folder = values.WorkingDirectory.empty()
                                             ? engine_.paths().homeFolder()
                                             : engine_.paths().toHost(values.WorkingDirectory + "\\");
    std::string found;
    // The edition is already known here from the program's name or the line, and no other
    // edition's file will do.
    if (CodeIsOneOf(session.CompanyCode, ownProductIniEditions)) {
        const std::filesystem::path own = FindEntryNoCase(folder, session.CompanyCode + "prod.ini");
        if (std::filesystem::is_regular_file(own, error)) found = own.filename().string();
    } else {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // Two characters of code plus the eight of "prod.ini" make ten, so "b5prod.ini"
            // matches and longer names do not.
            if (name.size() == 10 && EqualsNoCase(name.substr(2), "prod.ini") && entry.is_regular_file(error))
                names.push_back(name);
        }
        // A folder is listed in no guaranteed order; sorting makes the choice the same at every
        // start when several files are present.
        std::sort(names.begin(), names.end());
        if (!names.empty()) found = names.front();
    }
    trace("Splash loading 1c:" + found);
    // No file means no edition, so the program cannot start. A folder that cannot be opened ends
    // the same way, since its error is reported through the error code and leaves the list empty.
    if (found.empty()) {
        end();
        return false;
    }
    session.CompanyCode = LCase(Left(found, 2));
    trace("Splash loading 1b:" + session.CompanyCode);
    std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, corporateLaptopEditions) && contains(LCase(line), "testing"))
        backColour = LaptopTestBackColour;
    // `edition` refers to the session's own code, so this changes it for the whole program. It
    // must come before the next line, which then finds "h5" among the Hestover editions and turns
    // corporate mode off.
    if (CodeIsOneOf(edition, hestoverUkEditions)) edition = "h5";
    if (CodeIsOneOf(edition, hestoverEditions)) values.CorporateMode = 0;

    auto common = [&] {
        values.CaseClientRef = "NoClientRef";
        values.UserLanguages = "123456789";
    };
    // The first matching branch wins. The user id is set only where the edition needs something
    // other than the default left by `setSessionDefaults`.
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
    // Tested after the set-up, so that still takes place. A "pretrack" launch of the same edition
    // goes through `readKeywordLine` and carries on.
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
    // The flag is set directly because the set-up has already dealt with ending the program;
    // callers just need to stop.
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
    // The error-code form returns false for a missing or unreadable path and does not throw, so
    // each such case leads to the window where the path can be put right.
    if (!std::filesystem::is_directory(folder, error)) ShowProductPathWindow(engine_);
}

// Runs once the edition is final and overrides the launch line: an edition in `corporateEditions`
// is corporate even if the line said "counter". An edition in none of the lists keeps what the
// launch rules set.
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
    // Appends to the title, so a second call would add the version twice. It has to precede the
    // caption below, which takes the finished title.
    if (CodeIsOneOf(edition, versionTitleEditions)) values.ApplicationTitle += " - " + values.ProgramVersion;
    if (values.ServiceKeyword != "iserver") caption = values.ApplicationTitle;
    // The session code gets its own copies of both settings, so they are handed over after the
    // last change made here.
    engine_.sessions().SetCorporateMode(values.CorporateMode == 1);
    engine_.sessions().SetTrackerMode(values.CaseSystemLink == 1);
}

// Prepares the script for the browser shell and opens it in place of the main window. If the
// original script cannot be read, no new one is written but the shell still opens.
void Form1::writeMuqScript() {
    engine_.session().BrowserMode = -1;
    values.PresentationStyle = "MUQ";
    std::string script;
    const std::filesystem::path home = engine_.paths().homeFolder();
    if (ReadWholeFile(engine_.paths().toHost("muqdata\\MUQ_Script_Original.js"), script)) {
        std::string folder = home.string();
        // A backslash begins an escape in JavaScript text, so the folder is written with forward
        // slashes: "C:\App" turns "img/" into "C:/App/IMG/".
        std::replace(folder.begin(), folder.end(), '\\', '/');
        script = Replace(script, "img/", EscapeForJavaScript(folder) + "/IMG/");
        script = Replace(script, "NN.jpg", "MUQ.jpg");
        const std::filesystem::path target = engine_.paths().toHostForWriting("muqdata\\MUQ_Script.js");
        std::error_code error;
        // The error code lets the removal pass quietly when there is no earlier script, as on a
        // first run.
        std::filesystem::remove(target, error);
        // Binary mode writes the line endings exactly as they were read. The stream closes at the
        // end of this block, so the script is complete on disk before the shell opens.
        std::ofstream out(target, std::ios::binary);
        out << script;
    }
    ShowBrowserShell(engine_);
    visible = false;
}

}  // namespace torvaline
