/*
 * Drives Form1 through its launch line, its start-up and its timer-fired second stage on a
 * headless desktop with manual timers. start() lays out the sample settings and builds a new form;
 * a test then adds marker files or other editions and calls launch() for the line alone or Load()
 * for the whole start-up. Load arms Timer2, and fireAll() runs the second stage. Results are read
 * from the form's values, the session and the boxes the ui recorded. Files must be written between
 * start() and Load, while desktop_ keeps its settings across start().
 */
#include "app/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "app/help_topics.h"
#include "database/database_access.h"
#include "document/editing/document_editing.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/main_commands.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class Form1Test : public testing::EngineTest {
protected:
    // The sample edition with a character-width table, and a form on it.
    void start() {
        // Comes first, because the calls below write into the home folder it lays out and the form
        // is built on its engine. Tests that call start() twice count on the files and engine
        // state of the first round being gone.
        useFixture("kb:zz");
        writeStabcalc();
        // timers_ outlives the form within a test, so an entry left from an earlier start() could
        // answer pending("Timer2") for the new one.
        timers_.started.clear();
        timers_.waiting.clear();
        form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
    }
    // Writes 255 identical rows of eight numbers. A test can therefore tell which column was read
    // but not which row: CharWidthTable[65][1] is 110, the second number, so columns count from 0.
    void writeStabcalc() {
        std::string table;
        for (int row = 1; row <= 255; ++row) table += "100,110,100,110,90,100,90,100\r\n";
        writeFile("stabcalc.dat", table);
    }
    // Settings of another edition: the sample's, under its code, with lines added to the
    // product settings file.
    void edition(const std::string& code, const std::string& extra = {}) {
        // Opened in binary so that the \r\n line ends come through unchanged; withoutDefaultAccess
        // looks for them.
        std::ifstream in(home() / "zzprod.ini", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The extra lines land after the last line of the sample's text, so they belong to its
        // last section unless they open their own, as "[AlternateProducts]" does.
        writeFile(code + "prod.ini", withoutDefaultAccess(text) + extra);
        // The laptop edition's server drive.
        if (code == "b2") std::filesystem::create_directories(home() / "drive-W");
        // The company file goes along unchanged under the same code, so an edition has both its
        // files.
        std::ifstream company(home() / "zzcomp.ini", std::ios::binary);
        writeFile(code + "comp.ini",
                  std::string((std::istreambuf_iterator<char>(company)), std::istreambuf_iterator<char>()));
    }
    // The sample's settings give every user a default access level; the launch tests look
    // at the level the launch itself sets.
    static std::string withoutDefaultAccess(std::string text) {
        // Cuts the whole line with its line end, and leaves text without such a line as it is. If
        // "Default Access=99" starts at 40, its \r\n is at 57 and 57 + 2 - 40 = 19 characters go.
        // The line has to end in \r\n for the length to come out right.
        const std::size_t at = text.find("Default Access=");
        if (at != std::string::npos) text.erase(at, text.find("\r\n", at) + 2 - at);
        return text;
    }
    // Rewrites the sample's own settings in place, without a default level, so that the level
    // found comes from the launch or from the user records.
    void openAccess() {
        std::ifstream in(home() / "zzprod.ini", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        writeFile("zzprod.ini", withoutDefaultAccess(text));
    }
    // edition() reads zzprod.ini, so the copy has to be made before the sample's file is removed.
    // With that file gone, the start-up can't settle on zz.
    void onlyEdition(const std::string& code, const std::string& extra = {}) {
        edition(code, extra);
        std::filesystem::remove(home() / "zzprod.ini");
    }
    Form1& form() { return *form_; }
    // Runs the two launch-line steps without the rest of Load: the first hands the line over, the
    // second reads it and returns whether the start-up goes on. Edition files must be in place
    // before the call.
    bool launch(const std::string& line) {
        form().TakeLaunchLine(line);
        return form().ReadLaunchLine();
    }
    bool sawBox(const std::string& title) const {
        // The const_cast is there because ui() is reached as a non-const member; the list is just
        // read.
        for (const MessageBoxRequest& box : const_cast<Form1Test*>(this)->ui().shown)
            if (box.title == title) return true;
        return false;
    }
    // Gives the first box with this title, or nullptr, which is why callers assert before they
    // read it. The pointer leads into ui().shown, so look the box up again after another start()
    // or Load.
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }

    // Not reset by start(): printers, work area, executable name and the running-copy flag stay as
    // a test set them until it changes them.
    HeadlessDesktop desktop_;
    ManualTimers timers_;
    // Declared after desktop_ and timers_, which it is given, so it is destroyed before them.
    std::unique_ptr<Form1> form_;
};

// ---------------------------------------------------------------------------------------
// The launch line.

TEST_F(Form1Test, LaunchLineShapes) {
    // How much of a row is checked depends on its outcome. A row with a boxTitle is checked for
    // the box and the end request, one that stops without a box for its edition, and one that goes
    // on for the rest too, with an empty product left unchecked.
    struct Case {
        const char* line;
        const char* settings;  // another edition's settings file, "" for none
        const char* extra;     // lines added to it
        bool goesOn;
        const char* edition;
        const char* product;
        const char* user;
        const char* access;
        const char* boxTitle;  // "" for none
    };
    // In "Iserver,a3,wq,asp" the second field gives the edition and the third the product, which
    // AltProductWQ turns from wq into tq. In "existing poa,jsmith,C1234" the keyword alone leads
    // to edition a9 and product pa, and the user comes out in capitals as JSMITH.
    const Case cases[] = {
        {"Iserver,a3,wq,asp", "a3", "", true, "a3", "wq", "SERVER", "9", ""},
        {"Iserver,a3,wq,asp", "a3", "[AlternateProducts]\r\nAltProductWQ=TQ\r\n", true, "a3", "tq", "SERVER", "9", ""},
        {"Iserver,abc,wq,asp", "", "", false, "", "", "", "", "Launch Error"},
        {"bogus,jsmith,1", "", "", false, "", "", "", "", "Invalid Launch"},
        // The laptop edition's folders follow "laptop,online" or "laptop,offline" only.
        {"laptop", "b2", "", false, "b2", "", "", "", ""},
        {"new will,jsmith,Mr John Smith,Leeds", "a9", "", true, "a9", "wq", "JSMITH", "9", ""},
        {"existing poa,jsmith,C1234", "a9", "", true, "a9", "pa", "JSMITH", "9", ""},
        {"export", "a4", "", true, "a4", "", "NOUSERID", "9", ""},
        {"pretrack,x,1", "e6", "", true, "e6", "wq", "X", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(" ") + c.extra);
        // Run for each row, so that the boxes, end request and session of one line can't pass for
        // those of the next.
        start();
        // The sample's settings stay beside the added ones, so finding the right edition shows
        // that the line was read and not merely that one edition was there.
        if (*c.settings) edition(c.settings, c.extra);
        const bool goesOn = launch(c.line);
        // A wrong result can come without any box, so the list is tested before front() is used.
        EXPECT_EQ(goesOn, c.goesOn) << (ui().shown.empty()
                                            ? std::string()
                                            : ui().shown.front().title + ": " + ui().shown.front().prompt);
        if (*c.boxTitle) {
            EXPECT_TRUE(sawBox(c.boxTitle));
            EXPECT_TRUE(engine().endRequested());
            continue;
        }
        const Session& session = engine().session();
        EXPECT_EQ(session.CompanyCode, c.edition);
        // The bare "laptop" line stops here: it has named its edition b2, but no user or level is
        // expected of it.
        if (!c.goesOn) continue;
        if (*c.product) {
            EXPECT_EQ(session.ProductCode, c.product);
        }
        EXPECT_EQ(session.UserId, c.user);
        EXPECT_EQ(session.AccessLevel, c.access);
    }
}

TEST_F(Form1Test, ServiceLineSetsItsModeAndKeepsThePresentationStyle) {
    start();
    edition("a3", "[AlternateProducts]\r\nAltProductWQ=TQ\r\n");
    ASSERT_TRUE(launch("Iserver,a3,wq,asp"));
    EXPECT_EQ(engine().session().ServiceLaunchMode, 1);
    EXPECT_EQ(form().values.PcId, "0001");
    // The alternate product changes the session's product to tq, while the style keeps the wq that
    // stood in the line.
    EXPECT_EQ(form().values.PresentationStyle, "wq");
    EXPECT_EQ(form().values.ServiceKeyword, "iserver");
}

TEST_F(Form1Test, LaunchErrorAndInvalidLaunchTexts) {
    start();
    // "abc" has three characters where the expected form has a two-character edition.
    launch("Iserver,abc,wq,asp");
    ASSERT_NE(box("Launch Error"), nullptr);
    EXPECT_EQ(box("Launch Error")->buttons, 16);
    EXPECT_NE(box("Launch Error")->prompt.find("Expected: Iserver,xx,yy,mode1,mode2"), std::string::npos);
    start();
    launch("bogus,jsmith,1");
    ASSERT_NE(box("Invalid Launch"), nullptr);
    // The refused line is quoted back as the third line of the text, exactly as it was given.
    EXPECT_EQ(box("Invalid Launch")->prompt,
              "You have launched this software\r\nwith an invalid launch line sequence.\r\nbogus,jsmith,1\r\n"
              "Use correct launch icon.\r\n");
}

TEST_F(Form1Test, ClientValuesOfTheA9Keywords) {
    start();
    edition("a9");
    ASSERT_TRUE(launch("new will,jsmith,Mr John Smith,Leeds"));
    // Everything after the user field is the client, so the comma inside "Mr John Smith,Leeds"
    // does not split it.
    EXPECT_EQ(form().values.NewClientValue, "Mr John Smith,Leeds");
    EXPECT_EQ(form().values.ExistingClientValue, "");
    EXPECT_EQ(form().values.TempFileMode, 1);
    EXPECT_EQ(form().values.CorporateMode, 1);
    // A fresh form, so that the new client of the first line can't linger; the last check needs it
    // empty.
    start();
    edition("a9");
    ASSERT_TRUE(launch("existing poa,jsmith,C1234"));
    EXPECT_EQ(form().values.ExistingClientValue, "C1234");
    EXPECT_EQ(form().values.NewClientValue, "");
}

TEST_F(Form1Test, ALongerExportFieldPassesWithoutAnEdition) {
    start();
    // The line begins with "export" but its first field is longer, so it must neither count as
    // a4's keyword nor be refused as unknown. The result of launch() is left open.
    launch("exportall,x,1");
    EXPECT_FALSE(sawBox("Invalid Launch"));
    EXPECT_NE(engine().session().CompanyCode, "a4");
}

TEST_F(Form1Test, AQuotedInterviewFilePathOpensFromThePartnerFolder) {
    start();
    // copy_file does not create folders, so this one has to exist first.
    std::filesystem::create_directories(home() / "kenrow");
    std::filesystem::copy_file(home() / "zzprod.ini", home() / "kenrow" / "k7prod.ini");
    edition("k7");
    ASSERT_TRUE(launch("\"C:\\Clients\\Smith\\smith.wq1\""));
    // The three values come from different places: the working directory is the partner folder,
    // while the launch file is the given path without its quotes and the start directory is that
    // path up to and including its last backslash.
    EXPECT_EQ(form().values.WorkingDirectory, "c:\\kenrow");
    EXPECT_EQ(form().values.LaunchFile, "C:\\Clients\\Smith\\smith.wq1");
    EXPECT_EQ(form().values.StartDirectory, "C:\\Clients\\Smith\\");
    EXPECT_EQ(engine().session().CompanyCode, "k7");
}

TEST_F(Form1Test, ClientSearchLineTakesTheEditionFromItsSettingsAndKeepsTheIdAsGiven) {
    start();
    openAccess();
    ASSERT_TRUE(launch("WITHID= O'Brien; DROP TABLE x "));
    EXPECT_EQ(engine().session().CompanyCode, "zz");
    // The blanks around the id are dropped; the apostrophe, the semicolon and the words after it
    // are kept as part of the id.
    EXPECT_EQ(form().values.ClientSearchId, "O'Brien; DROP TABLE x");
    // openAccess() took the default level out of the settings, so this 99 is set by the launch.
    EXPECT_EQ(engine().session().AccessLevel, "99");
}

TEST_F(Form1Test, NoEditionSettingsEndsWithoutABox) {
    // start() would bring in the sample's settings, so its steps are repeated here with an empty
    // fixture. The width table is still written, to keep its absence from being the reason for the
    // refusal.
    useFixture("");
    writeStabcalc();
    form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
    EXPECT_FALSE(form().Load(""));
    EXPECT_TRUE(engine().endRequested());
    EXPECT_TRUE(ui().shown.empty());
}

// ---------------------------------------------------------------------------------------
// The start-up sequence.

TEST_F(Form1Test, SampleEditionStartsAndArmsTheSecondStage) {
    start();
    ASSERT_TRUE(form().Load(""));
    EXPECT_FALSE(engine().endRequested());
    EXPECT_EQ(engine().session().CompanyCode, "zz");
    EXPECT_EQ(engine().session().ProductCode, "wq");
    // Load arms the second stage but does not run it; nothing here fires the timer.
    EXPECT_TRUE(timers_.pending("Timer2"));
    EXPECT_EQ(timers_.started.front().millis, 50);
    EXPECT_TRUE(form().splash.loaded);
    EXPECT_TRUE(form().splash.unloaded);
    EXPECT_EQ(form().caption, "Torvaline");
    EXPECT_EQ(form().values.DateFormat, "DD/MM/YYYY");
    EXPECT_EQ(form().values.CharWidthTable[65][1], 110);
    EXPECT_FALSE(form().values.ShowGettingStarted);
    EXPECT_EQ(form().values.ParagraphLimit, 100);
    // The streamed part is evaluated just when the check fails, and then there is at least one box
    // for front() to return.
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().title << ": " << ui().shown.front().prompt;
}

TEST_F(Form1Test, LayoutMarkers) {
    // The form measures in units of 15 to the pixel: 1600 x 1000 becomes 24000 x 15000. It is set
    // before start() and holds for both rounds.
    desktop_.area = {0, 0, 1600, 1000};
    start();
    // The markers are empty files; being there is what counts.
    writeFile("OXLO", "");
    writeFile("XGA", "");
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().height, 14000);
    EXPECT_EQ(form().width, 12000);
    // The form sits against the right edge: 24000 - 12000 = 12000.
    EXPECT_EQ(form().left, 12000);
    EXPECT_EQ(form().layoutName, "XGA");

    // The second start() drops the marker files, and without them the form fills the whole area
    // from 0, 0.
    start();
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().width, 24000);
    EXPECT_EQ(form().height, 15000);
    EXPECT_EQ(form().left, 0);
    EXPECT_EQ(form().top, 0);
    EXPECT_EQ(form().layoutName, "");
    EXPECT_EQ(engine().page().ScreenWorkHeight, 15000) << "the page stacks its strips within the work area";
}

TEST_F(Form1Test, ALeftTaskbarMovesTheWorkArea) {
    desktop_.area = {0, 0, 1600, 1000};
    desktop_.bar = TaskbarPlace{TaskbarEdge::Left, {0, 0, 40, 1000}, 0};
    start();
    writeFile("size", "");
    ASSERT_TRUE(form().Load(""));
    // The bar is 40 pixels wide, and 40 x 15 = 600. The same 600 is taken off the width, so the
    // right edge of the work area stays at 24000.
    EXPECT_EQ(form().values.WorkAreaLeft, 600);
    EXPECT_EQ(form().values.ScreenWorkWidth, 24000 - 600);
    EXPECT_EQ(form().left, 600);
}

TEST_F(Form1Test, CouncilA3HasTheCompanyTypeLimit) {
    start();
    onlyEdition("a3");
    std::string text;
    {
        // The braces around the stream close it before the same file is written again below.
        std::ifstream in(home() / "a3prod.ini", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = text.find("CompanyType=solicitor");
    ASSERT_NE(at, std::string::npos);
    // "CompanyType=solicitor" is 21 characters long, so the line end after it stays. The assertion
    // above is needed because replace() throws when given npos.
    text.replace(at, 21, "CompanyType=council");
    writeFile("a3prod.ini", text);
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(engine().session().CompanyCode, "a3");
    // Twice the 100 that the sample edition gets.
    EXPECT_EQ(form().values.ParagraphLimit, 200);
    EXPECT_EQ(form().values.QuestionTableSize, 1000);
    EXPECT_EQ(engine().database().action.DbRowLimit, 2000) << "a3's search row limit, set by the launch";
}

TEST_F(Form1Test, AdobePdfWinsInEitherOrder) {
    for (const auto& printers : {std::vector<std::string>{"Adobe PDF", "Acrobat PDFWriter"},
                                 std::vector<std::string>{"Acrobat PDFWriter", "Adobe PDF"}}) {
        // Set before start(), which leaves desktop_ alone, so Load sees the printers in this
        // order.
        desktop_.printers = printers;
        start();
        ASSERT_TRUE(form().Load(""));
        EXPECT_TRUE(form().values.PdfPrinterAvailable);
        EXPECT_EQ(form().values.PdfPrinterName, "Adobe PDF");
    }
}

TEST_F(Form1Test, ASecondCopyEndsButAClientSearchOnlyWarns) {
    // Stays set for both halves, so the launch line is what makes the difference between ending
    // and warning.
    desktop_.anotherCopyRunning = true;
    start();
    EXPECT_FALSE(form().Load(""));
    ASSERT_NE(box("Error"), nullptr);
    EXPECT_EQ(box("Error")->prompt, "This application is already running on this PC");
    EXPECT_EQ(box("Error")->buttons, 16);
    EXPECT_TRUE(engine().endRequested());
    // The lock name carries the edition code, so it can be taken only once the edition is known.
    EXPECT_EQ(desktop_.locksTaken.back(), "torvaline-zz");

    start();
    EXPECT_TRUE(form().Load("WITHID=C1234"));
    ASSERT_NE(box("Warning"), nullptr);
    // rfind with position 0 matches at the very start or not at all, so this asks whether the
    // prompt begins with the text; more may follow it.
    EXPECT_EQ(box("Warning")->prompt.rfind("This application is already running on this PC\r\n", 0), 0u);
    EXPECT_FALSE(engine().endRequested());
}

TEST_F(Form1Test, ExecutablesThatMayRunSeveralCopiesTakeNoLock) {
    desktop_.anotherCopyRunning = true;
    desktop_.executable = "a9zelb32";
    start();
    form().TakeLaunchLine("");
    // Called directly, without Load. The flag says another copy is running, yet the result is -1
    // and the lock list stays empty: for this executable the lock is not even tried.
    EXPECT_EQ(form().CheckSingleInstance(), -1);
    EXPECT_TRUE(desktop_.locksTaken.empty());
}

TEST_F(Form1Test, NoDefaultPrinterAndNoWidthTableAreUnableToContinue) {
    desktop_.defaultDestination.clear();
    start();
    EXPECT_FALSE(form().Load(""));
    ASSERT_NE(box("Unable to Continue"), nullptr);
    EXPECT_EQ(box("Unable to Continue")->prompt.rfind("No Default Printer\r\n", 0), 0u);

    // The printer is put back first, so the second refusal can come from the width table alone.
    desktop_.defaultDestination = "TorvalinePDF";
    start();
    // Replaces the full table that start() wrote with one short row.
    writeFile("stabcalc.dat", "1,2,3\r\n");
    EXPECT_FALSE(form().Load(""));
    ASSERT_NE(box("Unable to Continue"), nullptr);
    EXPECT_NE(box("Unable to Continue")->prompt.find("\"stabcalc.dat\""), std::string::npos);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(Form1Test, TrueTypeSwitchedOffInWinIniIsUnableToContinue) {
    struct Case {
        const char* winIni;  // nullptr: no win.ini
        bool starts;
    };
    // The key counts only in its own section: TTEnable=0 under [Fonts] is ignored, and under
    // [TrueType] it stops the start-up. A missing file counts as switched on.
    const Case cases[] = {{nullptr, true},
                          {"[TrueType]\r\nTTEnable=1\r\n", true},
                          {"[Fonts]\r\nTTEnable=0\r\n", true},
                          {"[TrueType]\r\nTTEnable=0\r\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winIni ? c.winIni : "no win.ini");
        start();
        const std::filesystem::path winIni = engine().configFolder() / "win.ini";
        // The folder may not exist yet, and a win.ini from the row before must not reach the row
        // without one. remove() accepts a file that isn't there.
        std::filesystem::create_directories(engine().configFolder());
        std::filesystem::remove(winIni);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Load reads it.
        if (c.winIni) std::ofstream(winIni, std::ios::binary) << c.winIni;
        EXPECT_EQ(form().Load(""), c.starts);
        if (c.starts) continue;
        ASSERT_NE(box("Unable to Continue"), nullptr);
        EXPECT_EQ(box("Unable to Continue")->prompt,
                  "True Type Fonts Disabled\r\nThis application requires that these\r\nare available.\r\n");
        EXPECT_TRUE(engine().endRequested());
    }
}

TEST_F(Form1Test, DatabaseMarkersAndTheEditionFromItsSettings) {
    start();
    writeFile("ADO", "");
    writeFile("ODBC", "");
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().values.DatabaseMode, 1);

    start();
    onlyEdition("g3");
    edition("h5");
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(engine().session().CompanyCode, "h5");
    EXPECT_EQ(form().caption, "Hestover for the United Kingdom");
    EXPECT_EQ(form().values.CorporateMode, 0);

    // Every edition's settings hold the sample's text, so the code can only be taken from the name
    // of the file.
    for (const char* code : {"b3", "c4"}) {
        start();
        onlyEdition(code);
        ASSERT_TRUE(form().Load(""));
        EXPECT_EQ(engine().session().CompanyCode, code);
    }
}

TEST_F(Form1Test, FileNameCaptions) {
    const std::string prefix = std::string(16, ' ') + "FILE: ";
    const std::string p35 = "C:\\Torvaline\\files\\clients\\abcd.wq1";
    // The size checks pin the limits: a change to a sample path would otherwise move the test off
    // the boundary unnoticed.
    ASSERT_EQ(p35.size(), 35u);
    EXPECT_EQ(FileNameMenuCaption("zz", p35), prefix + p35);
    const std::string p36 = "C:\\Torvaline\\files\\clients\\abcde.wq1";
    ASSERT_EQ(p36.size(), 36u);
    // One character over zz's limit of 35 leaves the file name alone after "...\"; a3 also keeps
    // the last folder. For a9 the limit is 55, so 55 characters stay whole and 56 are shortened.
    EXPECT_EQ(FileNameMenuCaption("zz", p36), prefix + "...\\abcde.wq1");
    EXPECT_EQ(FileNameMenuCaption("a3", p36), prefix + "...\\clients\\abcde.wq1");
    const std::string p55 = "C:\\Torvaline\\files\\clients\\smith\\partners\\jonesabcd.wq1";
    ASSERT_EQ(p55.size(), 55u);
    EXPECT_EQ(FileNameMenuCaption("a9", p55), prefix + p55);
    EXPECT_EQ(FileNameMenuCaption("a9", p55 + "x"), prefix + "...\\jonesabcd.wq1x");
}

TEST_F(Form1Test, MuqScriptGetsTheWorkingFolderEscaped) {
    // Behind the C++ quoting, one backslash becomes two, both kinds of quote gain a backslash, and
    // the carriage return and line feed become the letters r and n after a backslash. The forward
    // slash and colon pass unchanged.
    EXPECT_EQ(EscapeForJavaScript("c:/a\\b'c\"d\r\n"), "c:/a\\\\b\\'c\\\"d\\r\\n");
}

TEST_F(Form1Test, TheB4ExecutableTakesItsCompanyPrinter) {
    desktop_.executable = "b4zelb32";
    desktop_.printers = {"TorvalinePDF", "Office"};
    // The company's printer is taken when the desktop has it; an empty name and one that isn't
    // installed both come out as TorvalinePDF.
    for (const auto& [setting, expected] :
         {std::pair{"Office", "Office"}, std::pair{"", "TorvalinePDF"}, std::pair{"Missing", "TorvalinePDF"}}) {
        start();
        writeFile("b4prod.ini", "[Default Paths]\r\nCompany INI Path=\r\n");
        writeFile("b4comp.ini", std::string("[System Parameters]\r\n<0,0>Default Printer=") + setting + "\r\n");
        ASSERT_TRUE(form().Load(""));
        EXPECT_EQ(form().values.PrinterName, expected) << setting;
    }
}

TEST_F(Form1Test, SplashWithoutPicturesAndOnAServiceLaunch) {
    start();
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().splash.picturePath, "");
    EXPECT_EQ(form().splash.width, 6000);
    EXPECT_EQ(form().splash.height, 3000);
    EXPECT_TRUE(form().splash.labelsPlaced);

    start();
    // Two bytes are no picture that could be drawn; the test asks just that the file's path is
    // found.
    writeFile("data/zzSplash.bmp", "BM");
    ASSERT_TRUE(form().Load(""));
    EXPECT_NE(form().splash.picturePath, "");

    start();
    // The picture is put there again so that the empty path below is due to the service launch and
    // not to a missing file.
    writeFile("data/zzSplash.bmp", "BM");
    ASSERT_TRUE(form().Load("Iserver,zz,wq,asp"));
    EXPECT_TRUE(form().splash.loaded);
    EXPECT_EQ(form().splash.picturePath, "");
    EXPECT_FALSE(form().splash.labelsPlaced);
    EXPECT_GE(form().splash.secondTag, 0);
    // A service launch has no second stage.
    EXPECT_FALSE(timers_.pending("Timer2"));
}

TEST_F(Form1Test, TheBrowserShellScriptNamesTheWorkingFolder) {
    start();
    writeFile("MUQ", "");
    // The script is made from this original, and the "old" one beside it must be overwritten, not
    // kept or added to.
    writeFile("muqdata/MUQ_Script_Original.js", "var a = 'img/logo.png'; var b = \"NN.jpg\";\r\n");
    writeFile("muqdata/MUQ_Script.js", "old");
    ASSERT_TRUE(form().Load(""));
    std::ifstream in(home() / "muqdata" / "MUQ_Script.js", std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The home folder differs between machines, so the expected text is built with the same
    // escaping: 'img/ becomes the folder followed by /IMG/, and NN.jpg becomes MUQ.jpg.
    EXPECT_EQ(script, "var a = '" + EscapeForJavaScript(home().string()) + "/IMG/logo.png'; var b = \"MUQ.jpg\";\r\n");
    EXPECT_EQ(engine().session().BrowserMode, -1);
    EXPECT_FALSE(form().visible);
    EXPECT_TRUE(ui().toolWindows["fMUQ1"]) << "the shell window is shown";
}

TEST_F(Form1Test, LaunchKeywordsAnywhereInTheLine) {
    start();
    ASSERT_TRUE(form().Load("TESTING"));
    EXPECT_EQ(engine().session().TestMode, "t");
    // Test mode shows in the form's colour; the plain start below gives the other value.
    EXPECT_EQ(form().backColour, 255);
    start();
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().backColour, 8421504);
}

// The numbering reads the one "New Numbering" flag that start-up and the menu set.
TEST_F(Form1Test, NewNumberingIsOnFromStartUpInItsEditionsAndTheMenuTogglesIt) {
    const struct {
        const char* edition;
        bool on;
    } cases[] = {{"zz", false}, {"a2", true}, {"b6", true}, {"c4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        start();
        // onlyEdition("zz") would write zzprod.ini and then remove it, leaving no settings, so the
        // sample is used as start() left it.
        if (std::string(c.edition) != "zz") onlyEdition(c.edition);
        ASSERT_TRUE(form().Load(""));
        EXPECT_EQ(engine().editing().NewNumberingOn, c.on);
        // A click flips whatever start-up set, and the menu tick has to follow the flag: for a2
        // both go from on to off, for zz from off to on.
        ASSERT_TRUE(form().MenuClick("MnuNewNumbering"));
        EXPECT_EQ(engine().editing().NewNumberingOn, !c.on);
        EXPECT_EQ(engine().commands().IsMenuTicked("MnuNewNumbering"), !c.on);
    }
}

// ---------------------------------------------------------------------------------------
// The knowledge-base start.

TEST_F(Form1Test, HelpTopicList) {
    start();
    ClearHelpTopicList(engine());
    EXPECT_EQ(JoinHelpTopicList(engine()), "|||||||||||");
    ParseHelpTopicList(engine(), "|a|b|");
    EXPECT_EQ(JoinHelpTopicList(engine()), "|a|b|||||||||");
    // A list without its leading bar is not taken, and the entries from the parse before stay as
    // they were.
    ParseHelpTopicList(engine(), "c|d|");
    EXPECT_EQ(JoinHelpTopicList(engine()), "|a|b|||||||||");
}

TEST_F(Form1Test, FormListSortLeavesEmptyEntriesWhereTheyAre) {
    std::array<std::string, 31> forms;
    // The empty second entry divides the list. Zeta is not moved past it, although Alpha and Beta
    // come earlier in the alphabet.
    forms[1] = "Zeta";
    forms[2] = "";
    forms[3] = "Alpha";
    forms[4] = "Beta";
    SortFormList(forms);
    EXPECT_EQ(forms[1], "Zeta");
    EXPECT_EQ(forms[2], "");
    EXPECT_EQ(forms[3], "Alpha");
    EXPECT_EQ(forms[4], "Beta");
    // Clears the old entries, so that the two new ones are the whole list and do get swapped.
    forms = {};
    forms[1] = "b";
    forms[2] = "a";
    SortFormList(forms);
    EXPECT_EQ(forms[1], "a");
}

TEST_F(Form1Test, OpenAccessIsTheUserRecordsLevelOrNineWithoutUserRecords) {
    // An installation without user records: its one user holds every right.
    start();
    openAccess();
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(engine().session().AccessLevel, "9");
    EXPECT_EQ(form().values.UserContact, "No Contact Defined");
    EXPECT_EQ(form().values.UserLetterTitle, "No Title Defined");

    // With user records the level is the user's own, and none for a user they lack.
    struct Case {
        const char* slotUser;
        const char* level;
        const char* expected;
    };
    // With an empty line the user is NOUSERID. A record for JSMITH alone gives that user 0, the
    // lower-case record matches all the same, and its level 99 comes out as 9.
    for (const Case& c : {Case{"NOUSERID", "5", "5"}, Case{"JSMITH", "7", "0"}, Case{"nouserid", "99", "9"}}) {
        start();
        openAccess();
        // Written between start() and Load, since start() brings a fresh engine and Load works out
        // the level.
        engine().store().Write("ANSY61B", std::string(">*") + c.slotUser);
        engine().store().Write("ANSY61D", std::string(">*") + c.level);
        ASSERT_TRUE(form().Load(""));
        EXPECT_EQ(engine().session().AccessLevel, c.expected) << c.slotUser << " " << c.level;
    }
}

TEST_F(Form1Test, QuestionnaireProductKindAndFormDefinition) {
    start();
    // The sample's will is a document product (kind 1); as a questionnaire it is kind 3.
    std::ifstream in(home() / "zzprod.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("Type1=Document\r\n");
    ASSERT_NE(at, std::string::npos);
    // Replaces the 14 characters of "Type1=Document" and keeps the line end. The search above
    // included the \r\n so that a longer value can't match.
    text.replace(at, 14, "Type1=Questionnaire");
    writeFile("zzprod.ini", text);
    ASSERT_TRUE(form().Load(""));
    EXPECT_EQ(form().values.ProductKind, 3);
    EXPECT_EQ(form().values.FormDefinitionName, engine().catalogue().FormList[1]);
    // Without this, an empty name and an empty first form would pass as equal.
    EXPECT_FALSE(form().values.FormDefinitionName.empty());
    EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1");
    EXPECT_EQ(form().values.FileDetails, "NOFILE");
}

// ---------------------------------------------------------------------------------------
// The second stage, with scripted stand-ins.

class SecondStageTest : public Form1Test {
protected:
    void SetUp() override { Form1Test::SetUp(); }
    // Starts the sample settings under `code` with a launch line, scripted scripts and the
    // database needing a logon; fires the second stage.
    void run(const std::string& code, const std::string& line, const std::string& extra = {}) {
        start();
        if (code != "zz") onlyEdition(code, extra);
        scriptLogon();
        // Stands in for the scripts: it records the id and sets the flags and cells that the
        // second stage reads afterwards. It must be in place before Load.
        form().scriptRunner = [this](const std::string& id) {
            scripts.push_back(id);
            ScriptInterpreter& interpreter = engine().scripts();
            // Both flags are shared by all scripts, so they are cleared for each one; otherwise
            // the result of one would be read as the result of the next.
            interpreter.ScriptFailedFlag = 0;
            interpreter.ScriptSuccessFlag = 0;
            if (id == "GTVER") {
                engine().store().Write("TMPSTVER", ">*" + databaseVersion);
                engine().store().Write("TMPSTVDT", ">*2026-12-01");
            }
            if (id == "USROK") interpreter.ScriptSuccessFlag = usrokSucceeds ? 1 : 0;
        };
        loaded = form().Load(line);
        // After a refused start there is no second stage to run.
        if (loaded) timers_.fireAll();
    }
    bool ran(const std::string& id) const { return std::find(scripts.begin(), scripts.end(), id) != scripts.end(); }
    // The logon window answers as scripted: the next pending action ("" logged on, "Cancel"
    // when none is left) and the FAILED flag its logon script leaves.
    void scriptLogon(std::deque<std::string> actions = {""}, std::deque<int> failed = {}) {
        // The handler keeps its own copies of both queues and takes one answer from them per
        // window, which is why it is mutable. Running out gives "Cancel", so a stage that repeats
        // the window comes to an end and can't loop.
        engine().headlessUi()->onWindow("Logon", [this, actions, failed](ModalWindow& window) mutable {
            auto& logon = static_cast<LogonWindow&>(window);
            logon.closed = true;
            engine().session().PendingAction = actions.empty() ? "Cancel" : actions.front();
            if (!actions.empty()) actions.pop_front();
            engine().scripts().ScriptFailedFlag = failed.empty() ? 0 : static_cast<std::int16_t>(failed.front());
            if (!failed.empty()) failed.pop_front();
        });
    }
    int logonWindows() {
        const std::vector<std::string>& shown = engine().headlessUi()->windowsShown;
        return static_cast<int>(std::count(shown.begin(), shown.end(), "Logon"));
    }

    std::vector<std::string> scripts;
    // Equal to the installed version, so the version check passes unless a test changes this
    // before run().
    std::string databaseVersion = "1.0.0";
    bool usrokSucceeds = false;
    bool loaded = false;
};

TEST_F(SecondStageTest, ExportOnlyUnloads) {
    run("a4", "export");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(form().timer2Ran);
    EXPECT_TRUE(engine().endRequested());
    EXPECT_FALSE(engine().sessions().LogonRequired) << "the database test did not run";
    EXPECT_TRUE(scripts.empty());
}

// A window that is never activated (no window system) still has its export run before the
// second stage ends the program.
TEST_F(SecondStageTest, AnExportLaunchNeverActivatedRunsItsJobAtTheSecondStage) {
    run("zz", "vktzz,corporate,wq EXPORT");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(engine().endRequested());
    const std::vector<std::string>& shown = engine().headlessUi()->windowsShown;
    // Counted rather than merely looked for: the job must run once, not a second time.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "ORCOMS"), 1) << "the job's notice window";
}

TEST_F(SecondStageTest, TestingModeSkipsTheVersionCheck) {
    start();
    run("a1", "");
    EXPECT_TRUE(ran("GTVER"));
    // Otherwise the GTVER recorded by the first round would spoil the check at the end.
    scripts.clear();
    start();
    // This round is set up by hand, since run() calls start() itself and the marker file would be
    // lost.
    writeFile("testing", "");
    onlyEdition("a1");
    scriptLogon();
    form().scriptRunner = [this](const std::string& id) { scripts.push_back(id); };
    ASSERT_TRUE(form().Load(""));
    timers_.fireAll();
    // Shows that the stage did reach the database, so the absence of GTVER is due to test mode.
    EXPECT_TRUE(ran("ODBC"));
    EXPECT_FALSE(ran("GTVER"));
}

TEST_F(SecondStageTest, AnotherDatabaseVersionEndsWithImportantNotice) {
    // Has to be set before run(), which fires the stage. 1.1.0 against the installed 1.0.0 is
    // reported as later, and the program ends before any logon window.
    databaseVersion = "1.1.0";
    run("a1", "");
    ASSERT_NE(box("Important Notice"), nullptr);
    EXPECT_NE(box("Important Notice")->prompt.find("later version"), std::string::npos);
    EXPECT_TRUE(engine().endRequested());
    EXPECT_EQ(logonWindows(), 0);
}

TEST_F(SecondStageTest, A9LaptopGoesStraightToTheLogonWindow) {
    // The user field reads "laptop". The users are still looked for with USRTST, but the attempt
    // without a window, USROK, is left out.
    run("a9", "new will,laptop");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(ran("USRTST"));
    EXPECT_FALSE(ran("USROK"));
    EXPECT_EQ(logonWindows(), 1);
    EXPECT_FALSE(engine().endRequested());
}

TEST_F(SecondStageTest, A9WithoutLaptopTriesTheLogonWithoutTheWindow) {
    usrokSucceeds = true;
    run("a9", "new will,jsmith,Client");
    EXPECT_TRUE(ran("USROK"));
    EXPECT_EQ(logonWindows(), 0);
}

TEST_F(SecondStageTest, A1ReadsItsProductAccess) {
    run("a1", "");
    ASSERT_FALSE(engine().endRequested());
    EXPECT_EQ(form().values.ProductAccess[1], "WQ:");
    EXPECT_EQ(form().values.ProductAccess[2], "");
    // An entry is a run of product codes, each closed by a colon; one without products is empty.
    EXPECT_EQ(form().values.ProductAccess[9], "WQ:CQ:PA:PW:");
    EXPECT_TRUE(ran("USRSET"));
    EXPECT_TRUE(ran("USRLOG"));
}

TEST_F(SecondStageTest, CouncilWithAClientSearchSkipsTheLogon) {
    start();
    std::string text;
    {
        std::ifstream in(home() / "zzprod.ini", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.replace(text.find("CompanyType=solicitor"), 21, "CompanyType=council");
    writeFile("zzprod.ini", text);
    form().scriptRunner = [this](const std::string& id) { scripts.push_back(id); };
    // The keyword is in lower case here and is recognised like WITHID. No logon answer is
    // scripted, as no window is due.
    ASSERT_TRUE(form().Load("withid=C1234"));
    timers_.fireAll();
    EXPECT_FALSE(ran("ODBC"));
    EXPECT_EQ(logonWindows(), 0);
    EXPECT_FALSE(engine().endRequested());
}

TEST_F(SecondStageTest, ACancelledLogonEnds) {
    start();
    onlyEdition("c2");
    scriptLogon({"Cancel"});
    form().scriptRunner = [this](const std::string& id) { scripts.push_back(id); };
    ASSERT_TRUE(form().Load(""));
    timers_.fireAll();
    EXPECT_EQ(logonWindows(), 1);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(SecondStageTest, AFailedLogonRepeatsTheWindowInTheListedEditions) {
    start();
    onlyEdition("c2");
    // The first two windows leave the FAILED flag at 1 and bring the window back; the third leaves
    // 0, so three are shown and the stage goes on.
    scriptLogon({"", "", ""}, {1, 1, 0});
    form().scriptRunner = [this](const std::string& id) {
        scripts.push_back(id);
        engine().scripts().ScriptFailedFlag = 0;
    };
    ASSERT_TRUE(form().Load(""));
    timers_.fireAll();
    EXPECT_EQ(logonWindows(), 3);
    EXPECT_FALSE(engine().endRequested());
}

TEST_F(SecondStageTest, NoUserSetUpWarnsAndGoesOn) {
    start();
    onlyEdition("c2");
    form().scriptRunner = [this](const std::string& id) {
        scripts.push_back(id);
        // Only USRTST fails. That is taken as a database without users, which brings a notice but
        // neither ends the program nor leaves the form disabled.
        engine().scripts().ScriptFailedFlag = id == "USRTST" ? 1 : 0;
    };
    ASSERT_TRUE(form().Load(""));
    timers_.fireAll();
    ASSERT_NE(box("Important Notice"), nullptr);
    EXPECT_NE(box("Important Notice")->prompt.find("not detected any user setup"), std::string::npos);
    EXPECT_FALSE(engine().endRequested());
    EXPECT_TRUE(form().enabled);
}

TEST_F(SecondStageTest, WithoutALogonTheStageOnlyChecksAndEnables) {
    start();
    form().scriptRunner = [this](const std::string& id) { scripts.push_back(id); };
    ASSERT_TRUE(form().Load(""));
    timers_.fireAll();
    EXPECT_TRUE(form().timer2Ran);
    EXPECT_FALSE(engine().sessions().LogonRequired);
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(form().values.InstalledVersion, "1.0.0");
    // The stage runs once; it does not arm its timer again.
    EXPECT_FALSE(timers_.pending("Timer2"));
}

}  // namespace
}  // namespace torvaline
