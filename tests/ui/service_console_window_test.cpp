// The host fixture comes before every Qt header: Qt's keyword macro "slots" would rewrite
// the host's slot table.
#include "webservice/host/host_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>

#include "engine/session.h"
#include "ui/qt_ui.h"
#include "ui/service/service_console_form.h"
#include "ui/service_console_window.h"

namespace torvaline {
namespace {

// Both tests need the web service host, so they build on the host fixture rather than the plain
// engine one.
class ServiceConsoleWindowTest : public testing::HostTest {};

TEST_F(ServiceConsoleWindowTest, PaintsTheModelAndForwardsButtonsAndKeys) {
    start();
    ServiceConsoleWindow window(host().console());
    window.show();
    EXPECT_EQ(window.windowTitle(), "TorvNet Internet/Intranet Server");
    EXPECT_TRUE(window.timer().isActive());
    EXPECT_EQ(window.timer().interval(), 250);

    // Set on the host and not on the window: the grab must pick the change up without a tick() in
    // between.
    host().SetUserLight(21, 2, 1);
    QImage face = window.grab().toImage();
    // The sample point comes from the same LampRect() layout, scaled by pixels(), so it follows
    // the lamp if the layout moves. The centre keeps clear of the lamp's edges.
    const QRect lamp(ServiceConsoleWindow::pixels(LampRect(2, 1, 2, 0).x),
                     ServiceConsoleWindow::pixels(LampRect(2, 1, 2, 0).y), ServiceConsoleWindow::pixels(140),
                     ServiceConsoleWindow::pixels(200));
    EXPECT_EQ(face.pixelColor(lamp.center()), ServiceConsoleWindow::lampColour(1));

    // Called by hand, so the test does not wait for the 250 ms timer.
    window.tick();
    EXPECT_EQ(host().console().heartbeat, 1);
    EXPECT_TRUE(window.timer().isActive());

    host().console().stats.totalHits = 7;
    window.resetStatsButton()->click();
    EXPECT_EQ(host().console().stats.totalHits, 0);

    host().console().FocusUser(5);
    // The window acts on the key's release, which moves the focus from slot 5 to slot 6.
    QKeyEvent down(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &down);
    EXPECT_EQ(host().console().focusSlot, 6);
}

TEST_F(ServiceConsoleWindowTest, AServiceLaunchShowsTheConsoleOfItsOwnRun) {
    // Unlike the test above, this one does not call start(); the launch line is set before the
    // window is registered and shown.
    engine().session().LaunchLine = "Iserver,zz,wq,uvra";
    RegisterServiceConsoleWindow(engine());
    QtUi qtUi;
    qtUi.showToolWindow("VeltoServer", true);
    ServiceConsoleWindow* window = nullptr;
    // `qtUi` has no main widget here, so the console is searched for among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* console = qobject_cast<ServiceConsoleWindow*>(top)) window = console;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->timer().isActive()) << "the console serves the queue";
    // Closing the window ends the run.
    qtUi.showToolWindow("VeltoServer", false);
    // No event loop runs here, so objects waiting on deleteLater() are deleted by this call,
    // before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace torvaline
