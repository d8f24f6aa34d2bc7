// The ink signature window: a mouse stroke in the ink area enables the box and Clear, the
// tick enables Confirm, and Confirm keeps the drawn signature with the interview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

#include "engine/engine.h"
#include "foundation/config/file_details.h"
#include "printing/signature/signature_capture.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"
#include "ui/session/signature_window.h"

namespace torvaline {
namespace {

class SignatureWindowTest : public testing::SampleEditionTest {
protected:
    // Sends a left-button event straight to the widget and returns once it has been handled, so
    // checks may follow at once. `held` is the buttons still down after the event, hence none on
    // release.
    static void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(widget, &event);
    }
};

TEST_F(SignatureWindowTest, AStrokeAndTheTickLetTheSignatureBeConfirmed) {
    SignatureCapture model(engine());
    SignatureForm form(model);
    form.show();
    EXPECT_FALSE(form.confirmButton()->isEnabled());
    EXPECT_FALSE(form.complete()->isEnabled());
    mouse(form.ink(), QEvent::MouseButtonPress, QPoint(20, 40), Qt::LeftButton);
    // Draws a slanting line in steps of 10. At x = 100 the y is 40 + 100 / 5 = 60, the pixel
    // looked at below, and at x = 300 it is 100, where the button is released.
    for (int x = 30; x <= 300; x += 10) mouse(form.ink(), QEvent::MouseMove, QPoint(x, 40 + x / 5), Qt::LeftButton);
    mouse(form.ink(), QEvent::MouseButtonRelease, QPoint(300, 100), Qt::NoButton);
    ASSERT_EQ(model.Strokes().size(), 1u);
    EXPECT_TRUE(form.complete()->isEnabled());
    EXPECT_TRUE(form.clearButton()->isEnabled());
    // Ink alone is not enough: Confirm waits for the tick as well.
    EXPECT_FALSE(form.confirmButton()->isEnabled());
    form.complete()->click();
    EXPECT_TRUE(form.confirmButton()->isEnabled());
    // The ink area's own picture shows the stroke.
    EXPECT_LT(qGray(form.ink()->picture().pixel(100, 60)), 128);
    form.confirmButton()->click();
    const std::string& text = engine().interviewFiles().SignatureText;
    ASSERT_EQ(text.size(), static_cast<std::size_t>(SignatureBytes));
    // A signature of nothing but 255 bytes would be blank. The cast matters: where char is signed,
    // 255 reads as -1, which never equals 255, and the check would pass on a blank picture.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) != 255; }));
    // Confirming also records the lock in the file details.
    EXPECT_EQ(engine().fileDetails().GetFileDetail("LockedApplication"), "Yes");
    // Clear wipes the ink, so the same pixel turns white again and Confirm is disabled.
    form.clearButton()->click();
    EXPECT_FALSE(form.confirmButton()->isEnabled());
    EXPECT_EQ(qGray(form.ink()->picture().pixel(100, 60)), 255);
}

}  // namespace
}  // namespace torvaline
