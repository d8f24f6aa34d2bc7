// The browser-hosted shell's windows over Qt WebEngine on the sample's shell pages: the
// toolbar's menu message reaches the shell through its forwarder, and the question page's
// clicks and requests reach the dispatcher, which writes the next page. Skipped when Qt
// WebEngine cannot start on this machine.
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

#include <functional>
#include <optional>

#include "engine/engine.h"
#include "ui/service/muq_windows.h"
#include "ui/web_engine_env.h"
#include "webservice/shell/desktop_shell.h"

namespace torvaline {
namespace {

class MuqWindowsTest : public testing::HostTest {
protected:
    void SetUp() override {
        testing::PrepareTestWebEngine();
        HostTest::SetUp();
        start();
    }
    // Serves events until `done` holds, at most `millis`.
    static bool waitFor(const std::function<bool()>& done, int millis = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > millis) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }
    // The value of a script in the page, or nothing when it gives none in time.
    static std::optional<QVariant> evaluate(QWebEngineView* view, const QString& script) {
        std::optional<QVariant> result;
        view->page()->runJavaScript(script, [&](const QVariant& value) { result = value; });
        if (!waitFor([&] { return result.has_value(); }, 10000)) return std::nullopt;
        return result;
    }
    // Whether the page's forwarder is connected.
    static bool ready(QWebEngineView* view) {
        const auto value = evaluate(view, QStringLiteral("window.torvalineShellReady === true"));
        return value && value->toBool();
    }
};

TEST_F(MuqWindowsTest, TheToolbarOpensItsPopupAndTheQuestionPageIsArmed) {
    const std::string id = newSession();
    ASSERT_FALSE(id.empty());
    DesktopShell shell(engine(), host());
    MuqShellWindow window(shell);
    window.show();
    if (!waitFor([&] { return ready(window.toolbar()); }))
        GTEST_SKIP() << "Qt WebEngine did not load the toolbar page here";

    // A menu name from the toolbar opens its pop-up.
    ASSERT_TRUE(evaluate(window.toolbar(), QStringLiteral("send('File:10:20'); true")));
    ASSERT_TRUE(waitFor([&] { return shell.LastMenu == "File"; }, 10000));
    EXPECT_TRUE(shell.PopupOpen);
    EXPECT_TRUE(window.popup()->isVisible());

    // The question page: the dispatcher writes it and its forwarder is armed for it.
    std::vector<std::string> commands;
    host().BeforeCommand = [&](const std::string& command) { commands.push_back(command); };
    window.uglyButton()->click();
    ASSERT_EQ(commands, std::vector<std::string>{"NW"});
    EXPECT_TRUE(window.questionForward()->armed());
}

}  // namespace
}  // namespace torvaline
