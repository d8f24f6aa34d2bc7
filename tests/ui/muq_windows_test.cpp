// The browser-hosted shell's windows over Qt WebEngine on the sample's shell pages: the
// toolbar's menu message reaches the shell through its forwarder; a click in the question
// page and the page's own request reach the dispatcher, which writes the next page; the
// page's scripts come from the shell folder; the overview window answers its model. Every
// wait is for a page's channel or the shell's state, bounded generously; the tests are
// skipped when Qt WebEngine cannot load a page on this machine.
// The host fixture comes before every Qt header: Qt's keyword macro "slots" would rewrite
// the host's slot table.
#include "webservice/host/host_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "ui/service/muq_windows.h"
#include "ui/service/shell_page_scheme.h"
#include "ui/web_engine_env.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/shell/desktop_shell.h"
#include "webservice/shell/overview_page.h"

namespace torvaline {
namespace {

// Qt WebEngine learns the shell pages' scheme before the test program's QApplication is made.
const bool shellSchemeRegistered = (RegisterShellPageScheme(), true);

constexpr int PageWait = 60000;

class MuqWindowsTest : public testing::HostTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(shellSchemeRegistered);
        testing::PrepareTestWebEngine();
        HostTest::SetUp();
        start();
        // The pages are written for the shell: their scripts come from its folder.
        engine().session().BrowserMode = -1;
    }
    // Serves events until `done` holds, at most `millis`.
    static bool waitFor(const std::function<bool()>& done, int millis = PageWait) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > millis) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // The value of a script in the page, or nothing when it gives none in time.
    static std::optional<QVariant> evaluate(QWebEngineView* view, const QString& script) {
        auto result = std::make_shared<std::optional<QVariant>>();
        view->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
        if (!waitFor([&] { return result->has_value(); })) return std::nullopt;
        return *result;
    }
    static bool isTrue(QWebEngineView* view, const QString& script) {
        const auto value = evaluate(view, script);
        return value && value->toBool();
    }
    // Clicks the question page's "msgobject" with `value`, as a page reports its clicks,
    // `times` times in a row.
    static void clickMessage(QWebEngineView* view, const QString& value, int times = 1) {
        view->page()->runJavaScript(
            QStringLiteral("var m=document.getElementById('msgobject');m.value='%1';for(var k=0;k<%2;++k)m.click();")
                .arg(value)
                .arg(times));
    }
    // Shows the shell window and waits for its three pages; false when Qt WebEngine does
    // not get as far as the toolbar's page here.
    bool showShell(MuqShellWindow& window) {
        window.show();
        if (!waitFor([&] { return window.toolbarReady(); })) return false;
        EXPECT_TRUE(waitFor([&] { return window.scrollBarReady() && window.questionPageReady(); }));
        return true;
    }
};

TEST_F(MuqWindowsTest, TheToolbarOpensItsPopup) {
    DesktopShell shell(engine(), host());
    MuqShellWindow window(shell);
    if (!showShell(window)) GTEST_SKIP() << "Qt WebEngine did not load the toolbar page here";

    // A menu name from the toolbar opens its pop-up, whose page connects its forwarder.
    window.toolbar()->page()->runJavaScript(QStringLiteral("send('File:10:20')"));
    ASSERT_TRUE(waitFor([&] { return shell.LastMenu == "File"; }));
    EXPECT_TRUE(shell.PopupOpen);
    EXPECT_TRUE(window.popup()->isVisible());
    EXPECT_TRUE(waitFor([&] { return window.popup()->pageReady(); }));
    EXPECT_TRUE(
        isTrue(window.toolbar(), QStringLiteral("document.getElementById('menuinview').value == 'File:10:20'")));
    // The same menu again closes it.
    window.toolbar()->page()->runJavaScript(QStringLiteral("send('File:10:20')"));
    ASSERT_TRUE(waitFor([&] { return shell.LastMenu.empty(); }));
    EXPECT_FALSE(window.popup()->isVisible());
}

TEST_F(MuqWindowsTest, AClickInTheQuestionPageReachesTheDispatcherAndTheNextPageIsWritten) {
    ASSERT_FALSE(newSession().empty());
    DesktopShell shell(engine(), host());
    MuqShellWindow window(shell);
    if (!showShell(window)) GTEST_SKIP() << "Qt WebEngine did not load the toolbar page here";
    std::vector<std::string> commands;
    host().BeforeCommand = [&](const std::string& command) { commands.push_back(command); };

    // The blank page's click asks for a page; the dispatcher writes it and the page's
    // forwarder is connected again for it.
    clickMessage(window.question(), QStringLiteral("NW"));
    ASSERT_TRUE(waitFor([&] { return window.questionPagesWritten() == 1 && window.questionPageReady(); }));
    EXPECT_EQ(commands, std::vector<std::string>{"NW"});
    EXPECT_TRUE(isTrue(window.question(), QStringLiteral("document.getElementById('MainBody') !== null")));
    // Its scripts and style sheet came from the shell folder and ran.
    EXPECT_TRUE(isTrue(window.question(), QStringLiteral("typeof SendPackage === 'function'")));
    EXPECT_TRUE(isTrue(window.question(), QStringLiteral("GotoH instanceof Image")));
    EXPECT_TRUE(
        isTrue(window.question(), QStringLiteral("getComputedStyle(document.body).fontFamily.indexOf('Arial') >= 0")));

    // The written page's own request: its script sends the next-page address, which the
    // shell takes to the dispatcher instead of loading it.
    window.question()->page()->runJavaScript(QStringLiteral("SendPackage(FNQ)"));
    ASSERT_TRUE(waitFor([&] { return window.questionPagesWritten() == 2 && window.questionPageReady(); }));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1], "NQ");

    // A second click before the next page is up is not a request of that page: it is not
    // taken, and the page after it answers.
    clickMessage(window.question(), QStringLiteral("NW"), 2);
    ASSERT_TRUE(waitFor([&] { return window.questionPagesWritten() >= 3 && window.questionPageReady(); }));
    EXPECT_EQ(window.questionPagesWritten(), 3);
    EXPECT_EQ(commands.size(), 3u);

    // The "Ugly Button" asks for a page too.
    const int written = window.questionPagesWritten();
    window.uglyButton()->click();
    EXPECT_EQ(commands.back(), "NW");
    EXPECT_TRUE(waitFor([&] { return window.questionPagesWritten() == written + 1 && window.questionPageReady(); }));
}

TEST_F(MuqWindowsTest, AScrollBarMoveAsksTheDispatcherOnce) {
    const std::string id = newSession();
    ASSERT_FALSE(id.empty());
    DesktopShell shell(engine(), host());
    MuqShellWindow window(shell);
    if (!showShell(window)) GTEST_SKIP() << "Qt WebEngine did not load the toolbar page here";
    std::vector<std::string> commands;
    host().BeforeCommand = [&](const std::string& command) { commands.push_back(command); };
    // A request of the front waits on the host's queue: the shell's own requests leave it.
    post(id, "NW");

    window.scrollBar()->page()->runJavaScript(QStringLiteral("moveTo(position + 1)"));
    ASSERT_TRUE(waitFor([&] { return window.questionPagesWritten() == 1 && window.questionPageReady(); }));
    EXPECT_EQ(shell.ScrollPosition, "1");
    EXPECT_EQ(commands, std::vector<std::string>{"NW"});
    EXPECT_TRUE(queue.Peek(path(), 0, 0).has_value()) << "the queued request is not the scroll's";
    EXPECT_TRUE(isTrue(window.question(), QStringLiteral("document.getElementById('MainBody') !== null")));
}

TEST(ShellPageSchemeTest, OnlyFilesOfTheShellFolderAreServed) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "torvaline-shell-scheme";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "muqdata" / "img");
    std::ofstream(root / "muqdata" / "MUQ_Script.js") << "//";
    std::ofstream(root / "muqdata" / "img" / "x.gif") << "GIF";
    std::ofstream(root / "zzprod.ini") << "[x]";
    const std::filesystem::path folder = root / "muqdata";
    struct Case {
        const char* path;
        bool served;
    };
    for (const Case& c : {Case{"\\vktzelb\\muqdata\\MUQ_Script.js", true}, Case{"/VKTZELB/MUQDATA/muq_script.JS", true},
                          Case{"\\vktzelb\\muqdata\\missing.js", false}, Case{"\\vktzelb\\muqdata\\", false},
                          Case{"\\vktzelb\\muqdata\\..\\zzprod.ini", false}, Case{"\\vktzelb\\muqdata\\..", false},
                          Case{"\\vktzelb\\muqdata\\img\\x.gif", false}, Case{"\\vktzelb\\data\\MUQ_Script.js", false},
                          Case{"\\muqdata\\MUQ_Script.js", false}, Case{"\\vktzelb\\muqdata\\img", false}}) {
        const auto file = ShellPageFile(c.path, folder);
        EXPECT_EQ(file.has_value(), c.served) << c.path;
        if (file) {
            EXPECT_EQ(file->parent_path(), folder) << c.path;
        }
    }
    std::filesystem::remove_all(root);
}

TEST_F(MuqWindowsTest, TheOverviewWindowAnswersItsModel) {
    OverviewLineList lines;
    for (const auto& [text, question] : {std::pair<std::string, int>{"+210Your details", 1}, {"[Name: Ann", 2}}) {
        lines.OverviewLines.push_back(text);
        lines.OverviewLineQuestions.push_back(question);
    }
    lines.OverviewLineCount = 2;
    std::ifstream in(engine().paths().toHost("muqdata\\MUQOverView_1-00.htm"), std::ios::binary);
    const std::string overview((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(overview.empty());
    OverviewPage page{FillOverviewPage(engine(), overview, lines, 600, 400), {40, 30, 600, 400}};
    OverviewWindow model(engine(), page);
    MuqOverviewDialog dialog(engine(), model);
    dialog.show();
    if (!waitFor([&] { return dialog.pageReady(); }))
        GTEST_SKIP() << "Qt WebEngine did not load the overview page here";
    EXPECT_EQ(dialog.geometry().size(), QSize(600, 400));

    // "Print" leaves the window open; a row's question closes it with that answer.
    dialog.view()->page()->runJavaScript(QStringLiteral("answer('Print')"));
    ASSERT_TRUE(waitFor([&] { return model.result.empty(); }));
    EXPECT_FALSE(model.closed);
    EXPECT_TRUE(dialog.isVisible());
    dialog.view()->page()->runJavaScript(QStringLiteral("document.querySelectorAll('td.Entry')[0].click()"));
    ASSERT_TRUE(waitFor([&] { return model.closed; }));
    EXPECT_EQ(model.result, "2");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace torvaline
