// The Qt forms of answer entry, offscreen: keys typed into an answer box, the rich-text box
// over its field model, and the small dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "ui/page/answer_dialog_windows.h"
#include "ui/page/paper_window.h"
#include "ui/page/rich_answer_box.h"

namespace torvaline {
namespace {

// Every test starts on the richtext fixture with a question count of 3 and the question strips
// drawn from question 1.
class AnswerEntryWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("richtext");
        FillQuestionTable(engine());
        engine().session().QuestionCount = 3;
        engine().page().VScroll1.Max = 2;
        // This replacement builder records only a strip's height and its question, and ignores the
        // remaining arguments. It is installed before DrawQuestionStrips so that the drawing in
        // this setup goes through it.
        engine().page().BuildStrip = [this](int strip, int question, int, int, int, int, int, int) {
            engine().page().Quest(strip).Height = 600;
            engine().page().StripQuestionTable[static_cast<std::size_t>(strip)] = question;
        };
        DrawQuestionStrips(engine(), 1);
    }
    // sendEvent delivers the key before it returns and takes no ownership, so the event can live
    // on the stack and the caller can check the result at once. The text is passed beside the key
    // code because an edit widget inserts the text. No release follows the press.
    void type(QWidget& target, int qtKey, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(&target, &press);
    }
};

TEST_F(AnswerEntryWindowsTest, KeysTypedIntoADateBoxShowTheEnginesText) {
    PageModel& page = engine().page();
    (void)page.LoadAnswerBox(0);
    AnswerBox& box = page.Qtxt(0);
    box.Visible = true;
    box.Width = 1500;
    box.Height = 300;
    box.Mask = "DD/MM/YYYY";
    // The strip keeps a mask of its own beside the box's, and the two are set alike here. The
    // length of 10 below is that of DD/MM/YYYY.
    page.StripMask[0] = box.Mask;
    box.MaxLength = 10;
    PaperWindow window(engine());
    window.show();
    QLineEdit* edit = window.answerBox(0);
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), QString("  /  /    ")) << "the mask's skeleton on focus";
    // The digit keys have consecutive codes, so '3' gives Key_0 + 3. The 3 is taken, the 5 refused
    // with a beep, the 1 completes 31, and 0 and 4 fill the month. The caret then passes the slash
    // at index 5 and stands at 6, the first place of the year.
    for (const char* digit : {"3", "5", "1", "0", "4"}) type(*edit, Qt::Key_0 + (digit[0] - '0'), digit);
    EXPECT_EQ(edit->text(), QString("31/04/    "));
    EXPECT_EQ(edit->cursorPosition(), 6);
    EXPECT_EQ(ui().beeps, 1) << "35 is no day";
    type(*edit, Qt::Key_Slash, "/");
    EXPECT_EQ(box.Text, "31/04/    ") << "a key the mask refuses leaves the text";
    // The count runs on from the refused 5, so the slash adds the second beep.
    EXPECT_EQ(ui().beeps, 2);
}

TEST_F(AnswerEntryWindowsTest, TheRichBoxShowsItsMarkersAndRefusesKeysInRedText) {
    Session& session = engine().session();
    session.CompanyCode = "a3";
    session.ProductCode = "ep";
    session.NewDataPath = "data\\";
    engine().sessions().QuestionnaireOpen = true;
    std::string name = "EPWISH  " + EncodeNumber2(0);
    const std::string stored = ">*See [AUTO-INSERT~F1~~Name~Ann] and [FREETYPE~~F2~Free Type~]";
    const std::string slot = engine().store().Write(name, stored);
    // replace takes out 14 characters whatever it puts in. The padded name fills 8 and the star 1,
    // which leaves 5 for the slot and the number code if the entries behind are to keep their
    // offsets.
    engine().flow().QuestionEntries.replace(0, 14, slot + "EPWISH  " + EncodeNumber2(0) + "*");
    LoadStripButtonImages(engine());
    PageModel& page = engine().page();
    (void)page.LoadAnswerBox(0);
    page.Qtxt(0).Width = 3000;
    page.Qtxt(0).Height = 600;
    page.FocusedQuestion = 1;
    SetupRichAnswerBox(engine(), 0, 1);
    PaperWindow window(engine());
    window.show();
    RichAnswerEdit* rich = window.richBox();
    ASSERT_TRUE(rich->isVisible());
    // Each field shows as its text between two U+FFFC markers, without the leading ">*" or the
    // other parts of the bracket. The literal is broken after \xBC because the A and F that follow
    // are hex digits and would be read into the escape.
    EXPECT_EQ(rich->toPlainText(), QString("See \xEF\xBF\xBC"
                                           "Ann\xEF\xBF\xBC and \xEF\xBF\xBC"
                                           "Free Type\xEF\xBF\xBC")
                                       .replace(QString::fromUtf8("\xEF\xBF\xBC"), QChar(0xFFFC)));
    // textCursor() returns a copy, so a new position counts only once setTextCursor hands it back.
    // Each marker takes one position: "See " is 0 to 3, the marker 4 and Ann 5 to 7. The second
    // field's marker is at 14, so 15 stands before its "Free Type".
    QTextCursor caret = rich->textCursor();
    caret.setPosition(6);  // inside "Ann"
    rich->setTextCursor(caret);
    type(*rich, Qt::Key_X, "x");
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(engine().store().Look(name, "ANY"), stored);
    caret = rich->textCursor();
    caret.setPosition(15);  // in the free-type prompt
    rich->setTextCursor(caret);
    type(*rich, Qt::Key_Y, "y");
    // The y goes into the part after the prompt's last ~, and the prompt itself stays stored.
    EXPECT_EQ(engine().store().Look(name, "ANY"), ">*See [AUTO-INSERT~F1~~Name~] and [FREETYPE~~F2~Free Type~y]")
        << "the auto-insert field has no source field: the refresh empties it";
    EXPECT_TRUE(rich->toPlainText().contains("y"));
}

TEST_F(AnswerEntryWindowsTest, TheSpecialCharacterFormGivesTheChosenCell) {
    SpecialCharacterDialog model(engine().session());
    // The form has no parent, so the unique_ptr owns it. Being declared after the model it works
    // on, it is destroyed first.
    std::unique_ptr<QDialog> form(MakeSpecialCharacterForm(model, nullptr));
    form->show();
    // The list is moved by a key release here, not by a press as in type().
    QKeyEvent down(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &down);
    form->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(engine().session().PendingAction, "\xE0");
    EXPECT_EQ(form->windowTitle(), QString("Special Character Input"));
}

TEST_F(AnswerEntryWindowsTest, TheShortChoiceFormHidesItsThirdOption) {
    ShortChoiceDialog model(engine().session(), {"buried", "cremated", ""});
    std::unique_ptr<QDialog> form(MakeShortChoiceForm(model, nullptr));
    form->show();
    // isVisible() is false for every child of a form not yet shown, so show() has to come first
    // for this to tell anything about the empty third caption.
    EXPECT_FALSE(form->findChild<QRadioButton*>("Option3")->isVisible());
    form->findChild<QRadioButton*>("Option2")->setChecked(true);
    form->findChild<QPushButton*>("OkButton")->click();
    EXPECT_EQ(engine().session().PendingAction, "cremated");
}

}  // namespace
}  // namespace torvaline
