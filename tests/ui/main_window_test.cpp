// The desktop program itself: started offscreen on a copy of the sample edition it shows
// its main window, runs the second start-up stage and ends with 0 when closed; --headless
// prints the edition report and the sample interview.
#include "ui/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/edition_report.h"
#include "app/form1.h"
#include "app/headless_run.h"
#include "app/sample_interview.h"
#include "app/sample_will.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
// The route fixture names a variable "slots", a word Qt defines away.
#pragma push_macro("slots")
#undef slots
#include "support/route_fixture.h"
#pragma pop_macro("slots")
#include "support/services.h"
#include "ui/platform/pdf_test_tools.h"
#include "ui/platform/qt_desktop.h"

namespace torvaline {
namespace {

// What the program under test leaves at its end that is not ours (see the program tests).
constexpr const char* LeakSuppressions = "leak:libdbus-1.so\nleak:libfontconfig\nleak:libGLX_mesa.so\n";

constexpr int MenuBarPixels = 20;
constexpr int TwipsPerPixel = 15;

bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether some pixel of the rectangle is dark, as text is.
bool hasDarkPixel(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 90) return true;
    return false;
}

// Xvfb on a free display, stopped with the test.
class XServer {
public:
    ~XServer() {
        if (process_.state() == QProcess::Running) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
    }
    // The display name, "" when no X server could be started.
    QString start() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty()) return {};
        process_.start(program, {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
        if (!process_.waitForStarted(10000)) return {};
        QByteArray number;
        while (!number.contains('\n') && process_.waitForReadyRead(10000)) number += process_.readAllStandardOutput();
        return number.trimmed().isEmpty() ? QString() : ":" + QString::fromLatin1(number.trimmed());
    }

private:
    QProcess process_;
};

class ProgramTest : public ::testing::Test {
protected:
    std::filesystem::path sampleHome(const std::string& name) {
        const std::filesystem::path home = temp_.path() / name;
        std::filesystem::copy(testing::KbDir() / "zz", home, std::filesystem::copy_options::recursive);
        return home;
    }
    // The test's own runtime folder, private as Qt requires: a folder Qt refuses sends the
    // one-copy lock to the shared temporary folder, where another test run may hold it.
    QString runtimeFolder() {
        const std::filesystem::path run = temp_.path() / "run";
        std::filesystem::create_directories(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        return QString::fromStdString(run.string());
    }
    QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LPDEST", "TorvalinePDF");
        env.insert("TORVALINE_STARTUP_REPORT", "1");
        env.insert("XDG_RUNTIME_DIR", runtimeFolder());
        env.insert("TORVALINE_CONFIG", QString::fromStdString((temp_.path() / "config").string()));
        return env;
    }
    // The display of a started X server; left empty with the test failed or skipped.
    void startXServer(XServer& server, QString& display) {
        display = server.start();
        if (!display.isEmpty()) return;
        if (testing::ServicesRequired()) FAIL() << "Xvfb could not be started";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    testing::TempFolder temp_;
};

TEST_F(ProgramTest, StartsOffscreenRunsTheSecondStageAndEndsWithZeroWhenClosed) {
    const std::filesystem::path home = sampleHome("home");
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(TORVALINE_PROGRAM, {"--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForStarted(30000));
    QByteArray output;
    while (!output.contains("second stage run") && program.state() == QProcess::Running &&
           program.waitForReadyRead(60000))
        output += program.readAllStandardOutput();
    EXPECT_TRUE(output.contains("main window shown")) << output.toStdString();
    ASSERT_TRUE(output.contains("second stage run"))
        << output.toStdString() << program.readAllStandardError().toStdString();
    program.terminate();  // the main window closes as on a session end
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

TEST_F(ProgramTest, HeadlessPrintsTheSampleAndWritesTheDraftedWillAsPdf) {
    const std::filesystem::path home = sampleHome("home");
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(TORVALINE_PROGRAM, {"--headless", "--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const std::string printed = program.readAllStandardOutput().toStdString();

    EngineOptions options;
    options.home = sampleHome("expected");
    options.configFolder = temp_.path() / "config-expected";
    Engine engine(options);
    const HeadlessRunReport run = RunHeadlessSample(engine, "");
    ASSERT_TRUE(run.ok);
    ASSERT_GE(printed.size(), run.text.size());
    EXPECT_EQ(printed.substr(0, run.text.size()), run.text);
    EXPECT_NE(printed.find("The will laid out and printed on the PDF writer: "), std::string::npos) << printed;
    // The will shown is its pages as printed: references to other clauses resolved, the
    // signing unnumbered, each page's number.
    testing::ExpectInOrder(printed, {"as its pages read:", "THIS IS THE LAST WILL AND TESTAMENT",
                                     "for the purposes of clauses 2 to", "Page 1/", "IN WITNESS whereof"});
    for (const char* markup : {"FRWP", "TAB(", "BLD", "<<", "?........?"})
        EXPECT_EQ(printed.find(markup), std::string::npos) << markup << " is in\n" << printed;
    // The will reads back from the PDF: its title, the testator, the clauses in order and
    // the first page's number out of all of them.
    const std::filesystem::path pdf = home / "files" / "Sample Will.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = testing::PdfInfo(pdf);
    const std::size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    const int pages = std::stoi(info.substr(info.find_first_not_of(' ', pagesAt + 6)));
    ASSERT_GE(pages, 1);
    const std::string text = testing::PdfText(pdf);
    testing::ExpectInOrder(text, {"THIS IS THE LAST WILL AND TESTAMENT", "of John Smith", "I REVOKE all former wills",
                                  "I APPOINT", "IN WITNESS", "John Smith"});
    EXPECT_NE(text.find("Page 1/" + std::to_string(pages)), std::string::npos) << text;
    EXPECT_NE(printed.find("Edition zz: Torvaline Sample Practice"), std::string::npos);
}

// The headless run starts on the engine alone: the libraries that serve only the desktop,
// the web service's front, printing, the network, databases, archives, ciphers, bar codes,
// PDF forms, the Redis queues, spelling and font look-ups past the kept font files are
// loaded when those first need them, never at the program's start.
TEST_F(ProgramTest, TheHeadlessRunStartsWithoutTheLibrariesOfOtherModes) {
    QProcess program;
    QProcessEnvironment environment = this->environment();
    // The dynamic loader lists the libraries it loads at the start, and ends.
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    program.setProcessEnvironment(environment);
    program.start(TORVALINE_PROGRAM, {"--headless"});
    ASSERT_TRUE(program.waitForFinished(120000));
    const std::string loaded = program.readAllStandardOutput().toStdString();
    ASSERT_NE(loaded.find("libtorvaline_engine"), std::string::npos) << loaded;
    for (const char* library : {"libQt6", "libtorvaline_qt", "libtorvaline_http", "libcpp-httplib", "libssl.",
                                "libcrypto.", "libcups.", "libcurl", "libodbc", "libsqlite3", "libzip.", "libzint",
                                "libqpdf", "libpocketsphinx", "libhiredis", "libhunspell", "libfontconfig"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " is loaded at the start:\n" << loaded;
}

TEST_F(ProgramTest, TheMainWindowTakesTheStartUpLayout) {
    EngineOptions options;
    options.home = sampleHome("home");
    options.configFolder = temp_.path() / "config";
    Engine engine(options);
    HeadlessDesktop desktop;
    desktop.area = {0, 0, 1200, 900};
    ManualTimers timers;
    Form1 form(engine, desktop, timers);
    MainWindow window(form, engine);
    form.onShow = [&] { window.showFromModel(); };
    ASSERT_TRUE(form.Load(""));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Torvaline");
    EXPECT_EQ(window.width(), 1200);
    EXPECT_NE(window.area(), nullptr);
    timers.fireAll();
    EXPECT_TRUE(form.timer2Ran);
    EXPECT_FALSE(engine.endRequested());
    window.close();
}

// The sample edition in its corporate mode (where scripts run), product "wq", exporting.
constexpr const char* ExportLaunchLine = "vktzz,corporate,wq EXPORT";

// The sample's files table with the record of one saved interview, written as the save
// script writes it, so that an export has a row to write.
void RecordOneSavedInterview(const std::filesystem::path& home, const std::filesystem::path& config) {
    EngineOptions options;
    options.home = home;
    options.configFolder = config;
    Engine engine(options);
    ASSERT_TRUE(MakeEditionReport(engine, "zz").ok);
    engine.session().ProductCode = "wq";
    engine.sessions().CorporateMode = true;
    engine.kbTables().InitProductTables();
    testing::AskEverySlot(engine);
    engine.store().Write("ANSIN12", ">*Mary Smith");
    engine.scripts().RunScript("FLSAVE", "NO MESSAGE");
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The export runs when the window first comes to the front, before any timer has ticked.
TEST_F(ProgramTest, AnExportLaunchRunsItsJobWhenTheWindowIsActivated) {
    EngineOptions options;
    options.home = sampleHome("home");
    options.configFolder = temp_.path() / "config";
    RecordOneSavedInterview(options.home, options.configFolder);
    Engine engine(options);
    HeadlessDesktop desktop;
    ManualTimers timers;
    Form1 form(engine, desktop, timers);
    MainWindow window(form, engine);
    form.onShow = [&] { window.showFromModel(); };
    ASSERT_TRUE(form.Load(ExportLaunchLine));
    for (int wait = 0; wait < 200 && !engine.endRequested(); ++wait) QTest::qWait(25);
    EXPECT_TRUE(engine.endRequested());
    EXPECT_FALSE(form.timer2Ran);
    EXPECT_THAT(FileText(options.home / "files" / "filesexp.txt"), ::testing::HasSubstr("Mary Smith"));
}

TEST_F(ProgramTest, AnExportLaunchOffscreenWritesTheExportFileAndEndsByItself) {
    const std::filesystem::path home = sampleHome("home");
    RecordOneSavedInterview(home, temp_.path() / "config");
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(TORVALINE_PROGRAM, {"--home", QString::fromStdString(home.string()), ExportLaunchLine});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_THAT(FileText(home / "files" / "filesexp.txt"), ::testing::HasSubstr("Mary Smith"));
}

TEST_F(ProgramTest, TheDefaultDestinationComesFromCups) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    QtDesktop desktop;
    const std::vector<std::string> printers = desktop.installedPrinters();
    EXPECT_NE(std::find(printers.begin(), printers.end(), "TorvalinePDF"), printers.end());
    EXPECT_FALSE(desktop.defaultPrinter().empty());
}

TEST_F(ProgramTest, OneCopyPerExecutableAndEdition) {
    qputenv("XDG_RUNTIME_DIR", runtimeFolder().toUtf8());
    QtDesktop first;
    QtDesktop second;
    EXPECT_TRUE(first.takeSingleCopyLock("torvaline-zz"));
    // The lock is held by this live process: another copy is refused, another edition is not.
    EXPECT_FALSE(second.takeSingleCopyLock("torvaline-zz"));
    EXPECT_TRUE(second.takeSingleCopyLock("torvaline-a3"));
}

// The screen under the main window of the sample edition, grabbed once start-up is done,
// looked at in fixed places: the menu bar, each ribbon where the corporate layout puts it,
// the Activity list and the status band.
TEST_F(ProgramTest, TheSampleMainWindowUnderAnXServer) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    XServer xServer;
    QString display;
    startXServer(xServer, display);
    if (display.isEmpty()) return;
    const std::filesystem::path home = temp_.path() / "home";
    std::filesystem::copy(testing::KbDir() / "zz", home, std::filesystem::copy_options::recursive);
    const std::filesystem::path shot = temp_.path() / "main window.png";
    std::filesystem::create_directories(temp_.path() / "run");
    std::filesystem::permissions(temp_.path() / "run", std::filesystem::perms::owner_all);
    // The X platform's bus library keeps a buffer to the end, and the GL driver that the web
    // views' GL set-up loads (and unloads) one of its own; they are not ours to free. Their
    // stacks are read whole (slowly) so that the driver's library is named.
    std::ofstream(temp_.path() / "lsan.supp") << LeakSuppressions;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LPDEST", "TorvalinePDF");
    env.insert("TORVALINE_SCREENSHOT", QString::fromStdString(shot.string()));
    env.insert("TORVALINE_STARTUP_REPORT", "1");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((temp_.path() / "run").string()));
    env.insert("TORVALINE_CONFIG", QString::fromStdString((temp_.path() / "config").string()));
    env.insert("LSAN_OPTIONS",
               QString::fromStdString("fast_unwind_on_malloc=0:suppressions=" + (temp_.path() / "lsan.supp").string()));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(TORVALINE_PROGRAM, {"--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(program.waitForFinished(150000));
    const std::string output = program.readAllStandardOutput().toStdString();
    ASSERT_NE(output.find("screenshot saved"), std::string::npos)
        << output << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    // Where the model puts the ribbons for the sample edition, from the same start-up.
    EngineOptions options;
    options.home = temp_.path() / "model";
    std::filesystem::copy(testing::KbDir() / "zz", options.home, std::filesystem::copy_options::recursive);
    options.configFolder = temp_.path() / "model config";
    Engine engine(options);
    HeadlessDesktop desktop;
    ManualTimers timers;
    Form1 form(engine, desktop, timers);
    ASSERT_TRUE(form.Load(""));
    ASSERT_EQ(form.values.CorporateMode, 1) << "the sample edition has the corporate layout";

    QImage image(QString::fromStdString(shot.string()));
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    const QColor band(form.values.ThemeColour[0], form.values.ThemeColour[1], form.values.ThemeColour[2]);

    // The menu bar: "File" written at its left, nothing at its far right.
    EXPECT_TRUE(hasDarkPixel(image, QRect(4, 3, 30, MenuBarPixels - 6)));
    EXPECT_FALSE(hasDarkPixel(image, QRect(image.width() - 30, 3, 20, MenuBarPixels - 6)));

    // Each visible ribbon at its place shows a drawn picture: many colours, not a flat square.
    const int toolbarTop = MenuBarPixels;
    int checked = 0;
    for (const Ribbon& ribbon : engine.commands().ribbons()) {
        if (ribbon.name == "P_HelpI" || ribbon.name == "P_HelpC") continue;  // they follow the width
        if (!ribbon.visible) continue;
        const QRect place(ribbon.left / TwipsPerPixel, toolbarTop + ribbon.top / TwipsPerPixel, 25, 25);
        std::set<QRgb> colours;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 6u) << ribbon.name << " at " << place.x() << "," << place.y();
        ++checked;
    }
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(near(QColor(image.pixel(900 / TwipsPerPixel * 10, toolbarTop + 2)), band));

    // The Activity list shows the will: a white box with its text.
    const QRect list(720 / TwipsPerPixel + 4, toolbarTop + 550 / TwipsPerPixel + 4, 120, 12);
    EXPECT_TRUE(near(QColor(image.pixel(list.right() + 40, list.center().y())), Qt::white, 40));
    EXPECT_TRUE(hasDarkPixel(image, list));
    EXPECT_EQ(engine.activity().entries.at(static_cast<std::size_t>(engine.activity().ListIndex)),
              "Create/Modify Will");

    // The status band at the foot, in the band's colour.
    EXPECT_TRUE(near(QColor(image.pixel(20, image.height() - 12)), band));
}

// The road a user takes on the desktop: the program started on the sample edition under an
// X server, File Open through the file dialog on an interview the real save wrote, the
// questions on the page, then Open Document and the drafted will in the document view.
// The sample interview with every question on its route answered, so that nothing stands
// outstanding and the will can be printed.
SampleAnswers CompleteSampleWill(Engine& engine) {
    SampleAnswers answers;
    const auto add = [&](std::initializer_list<std::pair<std::string, std::string>> more) {
        answers.insert(answers.end(), more.begin(), more.end());
    };
    for (const auto& [label, value] : SampleWillAnswers(engine)) {
        answers.push_back({label, value});
        if (label == "CL12") add({{"CL13", ">*John"}, {"CL14", ">*Smith"}, {"CL15", ">*01/01/1970"}, {"CL17", "A"}});
        if (label == "MS22") add({{"MS23", ">*Smith"}, {"MS25", ">*01/01/1972"}});
        if (label == "GU51") add({{"GU52", ">*Uncle"}, {"GU53", ">*3 Elm Road"}});
        if (label == "EX40") add({{"EX41", ">*Mary Smith"}, {"EX42", ">*Wife"}, {"EX43", ">*12 Oak Lane"}});
        if (label == "GF91") add({{"GF92", ">*Friend"}, {"GF93", "B"}});
        if (label == "GF94") add({{"GF95", ">*100"}});
        if (label == "RE65") add({{"RE63", "B"}});
        if (label == "FU70") add({{"FU71", ">*No flowers"}});
    }
    add({{"WP90", "B"},
         {"WP91", ">*None"},
         {"WP92", ">*Mary Smith"},
         {"WP93", "B"},
         {"WP94", ">*Mrs."},
         {"WP95", "A"},
         {"WP96", "A"}});
    return answers;
}

TEST_F(ProgramTest, TheDesktopRoadOpensASavedInterviewShowsItsWillAndPrintsIt) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    XServer xServer;
    QString display;
    startXServer(xServer, display);
    if (display.isEmpty()) return;
    const std::filesystem::path home = sampleHome("home");
    const std::filesystem::path config = temp_.path() / "config";
    const std::filesystem::path interview = home / "files" / "smith.wq1";
    {
        // The sample client's interview, answered and written by File Save As.
        EngineOptions options;
        options.home = home;
        options.configFolder = config;
        Engine engine(options);
        HeadlessDesktop desktop;
        ManualTimers timers;
        Form1 form(engine, desktop, timers);
        ASSERT_TRUE(form.Load(""));
        NewQuestionnaire(engine, 0);
        DraftWill(engine, CompleteSampleWill(engine));
        ASSERT_EQ(engine.store().Look("OSQUEST"), "0") << "no question outstanding";
        engine.headlessUi()->queueFileChoice(interview.string());
        EXPECT_TRUE(form.MenuClick("MnuSaveAs"));
        ASSERT_TRUE(std::filesystem::exists(interview)) << engine.session().PendingAction;
    }
    const std::filesystem::path shot = temp_.path() / "document view.png";
    const std::filesystem::path steps = temp_.path() / "steps";
    std::ofstream(steps) << "menu MnuOpen\n"
                         << "choose " << interview.string() << "\n"
                         << "report\n"
                         << "menu MnuViewDocument\n"
                         << "report\n"
                         << "screenshot " << shot.string()
                         << "\n"
                         // File Print: the will's row of the print list, printed on the
                         // default printer, the services' PDF queue.
                         << "menu MnuPrint\n"
                         << "row Will Document WILL\n"
                         << "press Print\n"
                         << "quit\n";
    std::ofstream(temp_.path() / "lsan.supp") << LeakSuppressions;

    const std::filesystem::path printOut = testing::ServiceValue("TORVALINE_PRINT_OUT");
    const std::set<std::filesystem::path> printedBefore = testing::PdfsIn(printOut);
    QProcessEnvironment env = environment();
    env.insert("LPDEST", QString::fromStdString(testing::ServiceValue("TORVALINE_PDF_QUEUE")));
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TORVALINE_DESKTOP_STEPS", QString::fromStdString(steps.string()));
    env.insert("LSAN_OPTIONS",
               QString::fromStdString("fast_unwind_on_malloc=0:suppressions=" + (temp_.path() / "lsan.supp").string()));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(TORVALINE_PROGRAM, {"--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForStarted(30000));
    if (!program.waitForFinished(150000)) {
        program.kill();
        program.waitForFinished(5000);
        FAIL() << "the program did not end:\n"
               << program.readAllStandardOutput().toStdString() << program.readAllStandardError().toStdString();
    }
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const std::string errors = program.readAllStandardError().toStdString();
    ASSERT_FALSE(output.contains("step failed")) << output.toStdString() << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;

    // After File Open: the file in the menu and the client's questions on the page.
    const QString opened = output.section("step: report", 1, 1);
    EXPECT_TRUE(opened.contains("file: ") && opened.contains("smith.wq1")) << output.toStdString();
    EXPECT_TRUE(opened.contains("\nquestion ")) << output.toStdString();
    EXPECT_TRUE(opened.contains("John Smith")) << output.toStdString();
    EXPECT_TRUE(opened.contains("document view: closed"));
    // After Open Document: the will drafted from those answers, laid out on its pages.
    const QString shown = output.section("step: report", 2, 2);
    EXPECT_FALSE(shown.contains("document view: closed")) << output.toStdString();
    QStringList document;
    for (const QString& line : shown.split('\n'))
        if (line.startsWith("document line: ")) document << line.mid(15);
    const QString will = document.join('\n');
    for (const char* expected : {"John Smith", "12 Oak Lane", "Peter Jones", "Lucy Smith", "Oxfam"})
        EXPECT_TRUE(will.contains(expected)) << expected << " not in\n" << will.toStdString();

    // The document view's sheet on the screen carries the text.
    QImage image(QString::fromStdString(shot.string()));
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(
        hasDarkPixel(image, QRect(image.width() / 2, image.height() / 3, image.width() / 3, image.height() / 3)));

    // The printed will: a new PDF in the queue's folder that reads as this client's will.
    std::string printed;
    for (int wait = 0; wait < 600 && printed.empty(); ++wait) {
        for (const std::filesystem::path& pdf : testing::PdfsIn(printOut)) {
            if (printedBefore.contains(pdf) || testing::PdfInfo(pdf).empty()) continue;
            const std::string text = testing::PdfText(pdf);
            if (text.find("No flowers") != std::string::npos) printed = text;
        }
        if (printed.empty()) QThread::msleep(100);
    }
    ASSERT_FALSE(printed.empty()) << "no printed will in " << printOut << "\n" << output.toStdString();
    testing::ExpectInOrder(printed, {"THIS IS THE LAST WILL AND TESTAMENT", "of John Smith",
                                     "I REVOKE all former wills", "I APPOINT", "IN WITNESS", "John Smith"});
}

}  // namespace
}  // namespace torvaline
