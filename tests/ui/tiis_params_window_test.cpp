// The host fixture comes before every Qt header: Qt's keyword macro "slots" would rewrite
// the host's slot table.
#include "webservice/host/host_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "ui/service/tiis_params_window.h"
#include "ui/service_console_window.h"
#include "ui/web_engine_env.h"
#include "webservice/host/console/settings_editor.h"

namespace torvaline {
namespace {

// Uses the host fixture because the settings window is opened from the running service's console.
class TiisParamsWindowTest : public testing::HostTest {};

TEST_F(TiisParamsWindowTest, TheConsoleOpensTheEditorBesideItself) {
    // Comes first, before any of the windows exist, because the settings window can open a browser
    // window of its own.
    testing::PrepareTestWebEngine();
    start();
    ServiceConsoleWindow console(host().console());
    console.show();
    // The console creates and owns the way to the editor, so the test asks it for the window after
    // the click. The editor must not be modal, or it would hold up the console.
    console.settingsButton()->click();
    TiisParamsWindow* window = console.settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(console.timer().isActive()) << "the service goes on serving";
    EXPECT_EQ(window->windowTitle(), "TIIS Profiles");
    EXPECT_EQ(window->tabs()->tabText(0), "Global Settings");
    EXPECT_EQ(window->profiles()->currentText(), "wq Create/Modify Will");

    // field() is asked by name and returns a general widget; the cast gives null, and the
    // assertion stops the test, if the field is of another kind.
    auto* password = qobject_cast<QLineEdit*>(window->field("dbasePassword"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    auto* width = qobject_cast<QLineEdit*>(window->field("NavColWidth"));
    ASSERT_NE(width, nullptr);
    // Update is disabled until something is edited, and again once the edit has been written.
    EXPECT_FALSE(window->updateButton()->isEnabled());
    width->setText("12.5");
    // setText() alone does not emit textEdited(), so the window would not notice the change.
    emit width->textEdited("12.5");
    EXPECT_TRUE(window->updateButton()->isEnabled());
    window->updateButton()->click();
    // The key is the field name with the current profile's "wq" in front. The 12.5 typed above is
    // stored as the whole number 12.
    EXPECT_EQ(IniFile(engine().paths().toHost("zzprod.ini")).read("TIIS Settings", "wqNavColWidth"), "12");
    EXPECT_FALSE(window->updateButton()->isEnabled());

    // "Show Internal Browser" shows the hidden browser's window while it is ticked.
    auto* internal = window->findChild<QCheckBox*>("ShowInternalBrowser");
    ASSERT_NE(internal, nullptr);
    // click() both toggles the box and sends its signals, so the first click shows the browser
    // window and the second hides it.
    internal->click();
    EXPECT_TRUE(host().console().settingsEditor().ShowInternalBrowser);
    ASSERT_NE(window->internalBrowserWindow(), nullptr);
    EXPECT_TRUE(window->internalBrowserWindow()->isVisible());
    internal->click();
    EXPECT_FALSE(window->internalBrowserWindow()->isVisible());

    auto* side = qobject_cast<QComboBox*>(window->field("NavSide"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->count(), 2);
    window->close();
    // Closing the window must also clear the flag in the console's model.
    EXPECT_FALSE(host().console().settingsEditor().Open);
}

}  // namespace
}  // namespace torvaline
