// The classic print options and the print preview offscreen: the options form corrects a
// value out of range and answers through the model; the preview draws the page at the
// chosen zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "engine/session.h"
#include "printing/run/classic_print.h"
#include "support/engine_fixture.h"
#include "ui/printing/print_window.h"

namespace torvaline {
namespace {

// Runs the modal forms without a user: a test queues its actions with whenUp, then calls the
// form's Run function, which returns once those actions have closed the dialog.
class ClassicPrintFormsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // Works the modal form once it is up.
    static void whenUp(const std::function<void(QDialog&)>& act) {
        // The timer fires only when the form's event loop runs, so whenUp must be called before
        // the form is opened. The action is captured by copy because it runs after whenUp has
        // returned.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
    // The first child of the given type whose text matches exactly, or null.
    template <typename Widget>
    static Widget* withText(QDialog& dialog, const QString& text) {
        for (Widget* candidate : dialog.findChildren<Widget*>())
            if (candidate->text() == text) return candidate;
        return nullptr;
    }
};

TEST_F(ClassicPrintFormsTest, TheOptionsFormCorrectsCopiesAndTicksTheDocumentsBoxes) {
    PrintSetup model(engine());
    model.PageCount = 3;
    model.DocumentEnabled = model.CoverShown = model.CheckingShown = true;
    model.options.LastPage = 3;
    QString copiesAfter;
    bool pagesEnabled = false;
    whenUp([&](QDialog& dialog) {
        withText<QCheckBox>(dialog, "Include Document")->setChecked(true);
        // Read while the form is open, after the tick, to show that including the document enables
        // the first page box.
        pagesEnabled = dialog.findChildren<QLineEdit*>()[0]->isEnabled();
        QLineEdit* copies = dialog.findChildren<QLineEdit*>().back();
        copies->setText("200");
        // setText does not emit editingFinished, so it is emitted by hand to set off the
        // correction.
        emit copies->editingFinished();
        copiesAfter = copies->text();
        withText<QPushButton>(dialog, "OK")->click();
    });
    // Blocks until the queued action clicks OK; the locals it fills are valid after this.
    RunPrintSetupForm(model, nullptr);
    EXPECT_TRUE(pagesEnabled);
    EXPECT_TRUE(model.options.IncludeDocument);
    EXPECT_TRUE(model.options.CoverSheet) << "ticking the document ticks the cover sheet";
    // 200 copies is out of range and falls back to 1, not to the nearest limit.
    EXPECT_EQ(copiesAfter.toStdString(), "1");
    EXPECT_EQ(model.options.Copies, 1);
    EXPECT_EQ(engine().session().PendingAction, "Print");
}

TEST_F(ClassicPrintFormsTest, TheOptionsCloseBoxAnswersAsCancel) {
    PrintSetup model(engine());
    // Starts from the other answer, so "Cancel" can only come from closing the form.
    engine().session().PendingAction = "Print";
    whenUp([](QDialog& dialog) { dialog.reject(); });
    RunPrintSetupForm(model, nullptr);
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(ClassicPrintFormsTest, ThePreviewDrawsThePageAtTheChosenZoom) {
    PrintPreview model(engine());
    // Two pages, so that the page box has an index 1 to choose.
    model.Pages = {1, 2};
    model.Title = "Will ";
    int fitHeight = 0, halfHeight = 0;
    whenUp([&](QDialog& dialog) {
        auto* picture = dialog.findChild<QLabel*>("PreviewPicture");
        fitHeight = picture->height();
        // The change is handled within this call, so the new height can be read on the next line.
        dialog.findChild<QComboBox*>("PreviewZoom")->setCurrentIndex(1);  // "50%"
        halfHeight = picture->height();
        dialog.findChild<QComboBox*>("PreviewPage")->setCurrentIndex(1);
        dialog.reject();
    });
    RunPrintPreviewForm(model, nullptr);
    EXPECT_GT(fitHeight, 0);
    // Integer division: the picture is 333 pixels high.
    EXPECT_EQ(halfHeight, 5000 / 15);
    EXPECT_EQ(model.PageIndex, 1);
    EXPECT_TRUE(model.closed);
}

}  // namespace
}  // namespace torvaline
