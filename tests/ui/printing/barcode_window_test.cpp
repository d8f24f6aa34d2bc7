// The window `wqbarcode`: its boxes show the label bar-code settings, and OK writes them back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "printing/output/barcodes.h"
#include "ui/printing/barcode_window.h"

namespace torvaline {
namespace {

TEST(BarcodeWindowTest, TheBoxesShowTheSettingsAndOkKeepsWhatWasTyped) {
    LabelBarcodeSettings settings{"Code 128", "40", "100", "200"};
    // The model works on the test's own settings, so what OK writes can be checked in them
    // directly.
    BarcodeWindowModel model(settings);
    BarcodeWindow window(model);
    EXPECT_EQ(window.windowTitle(), "Barcode data");
    EXPECT_EQ(window.bcfont()->text(), "Code 128");
    EXPECT_EQ(window.bcy()->text(), "200");
    window.bcheight()->setText("55");
    window.bcx()->setText("120");
    // click() runs the button's handler before it returns, so the checks can follow at once.
    window.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(settings.LabelBarcodeHeight, "55");
    EXPECT_EQ(settings.LabelBarcodeX, "120");
    // A box nobody edited must write its old value back.
    EXPECT_EQ(settings.LabelBarcodeFont, "Code 128");
    EXPECT_TRUE(model.closed);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace torvaline
