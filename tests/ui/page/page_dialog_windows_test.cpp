// The questionnaire page's dialogs offscreen: the share, date and notes forms show their
// models' values; the notes print lands in a PDF that poppler reads back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <memory>
#include <vector>

#include "app/commands/locator_commands.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/page/aids/comments.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/aids/overview_locator.h"
#include "questionnaire/page/answers/calendar_dialog.h"
#include "questionnaire/page/answers/share_dialog.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "ui/page/page_dialog_windows.h"
#include "ui/platform/pdf_canvas.h"
#include "ui/platform/pdf_test_tools.h"
#include "ui/qt_text.h"

namespace torvaline {
namespace {

// Each test puts known state into the engine or a dialog model, builds the Qt form over it with no
// parent, and works the form's children by object name. It then checks both directions: what the
// widgets show, and what the work left in the model, the note table or the page's DialogResult.
// State has to be in place before the form is made, and the model is declared before the form so
// that it outlives it. The two print tests need no form: they draw on a PdfCanvas, close it and
// read the file back.
class PageDialogWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // Finds a child at any depth by type and object name, so the type asked for must fit the
    // widget. A miss is recorded with the name and gives null. The check is not a fatal one
    // because gtest allows those only in functions that return void.
    template <class T>
    static T* child(QWidget& form, const char* name) {
        T* found = form.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(PageDialogWindowsTest, TheShareFormShowsAndWorksItsModel) {
    ShareDialog model(engine(), 100, "RESSHR1 ", false);
    std::unique_ptr<QDialog> form(MakeShareForm(model, nullptr));
    EXPECT_EQ(child<QLabel>(*form, "ShareMax")->text(), "Enter a percentage up to 100%");
    EXPECT_EQ(child<QLineEdit>(*form, "Shareptg")->text(), "50");
    EXPECT_EQ(child<QLineEdit>(*form, "SharePart")->text(), "1");
    EXPECT_EQ(child<QLabel>(*form, "ShareasPart")->text(), "50%");
    EXPECT_EQ(child<QListWidget>(*form, "List1")->count(), 78);
    EXPECT_FALSE(child<QLabel>(*form, "cake")->pixmap().isNull());
    QListWidget* list = child<QListWidget>(*form, "List1");
    // The signal is emitted by hand, so no mouse event or visible list is needed. Rows count from
    // 0, so this is the second entry.
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(child<QLabel>(*form, "ShareasPart")->text(), "33 1/3%");
    // The scroll bar holds whole numbers only, so 33 1/3 stands at 33 while the label and the
    // result keep the fraction.
    EXPECT_EQ(child<QScrollBar>(*form, "PtgScroll")->value(), 33);
    child<QPushButton>(*form, "AcceptButton")->click();
    EXPECT_EQ(engine().page().DialogResult, "33 1/3");
}

TEST_F(PageDialogWindowsTest, TheCalendarFormShowsTheMonth) {
    // The clock is fixed before the model and form are made, so the opening month and day do not
    // depend on the day the test runs.
    clock().set({2009, 3, 5, 10, 0, 0, 0});
    CalendarDialog model(engine(), "DD/MM/CCYY");
    std::unique_ptr<QDialog> form(MakeCalendarForm(model, nullptr));
    EXPECT_EQ(child<QLabel>(*form, "MonthDisplay")->text(), "March, 2009");
    EXPECT_EQ(child<QLabel>(*form, "Label1")->text(), "Thursday, Mar 5 2009");
    // Moving the scroll bar changes the month on show but not the chosen day: April is displayed,
    // yet accepting still answers 5 March, written day first as the model's format asks.
    child<QScrollBar>(*form, "HScroll1")->setValue(5501);
    EXPECT_EQ(child<QLabel>(*form, "MonthDisplay")->text(), "April, 2009");
    EXPECT_TRUE(child<QPushButton>(*form, "CancelButton")->isDefault());
    child<QPushButton>(*form, "AcceptButton")->click();
    EXPECT_EQ(engine().page().DialogResult, "05/03/2009");
}

// Every text of the share and calendar forms stands in its own place, whole: none is left
// at the form's corner, cut short or drawn over another ("cake" holds its caption inside).
TEST_F(PageDialogWindowsTest, TheShareAndCalendarTextsStandClearOfEachOther) {
    ShareDialog share(engine(), 100, "RESSHR1 ", false);
    CalendarDialog calendar(engine(), "DD/MM/CCYY");
    // The forms are declared after both models, so they are destroyed first and never outlive the
    // model they work on.
    const std::unique_ptr<QDialog> forms[] = {std::unique_ptr<QDialog>(MakeShareForm(share, nullptr)),
                                              std::unique_ptr<QDialog>(MakeCalendarForm(calendar, nullptr))};
    for (const std::unique_ptr<QDialog>& form : forms) {
        std::vector<QWidget*> texts;
        // Only direct children are taken: their positions are all in the form's own coordinates,
        // which the corner, edge and overlap checks below compare.
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(child);
            const auto* button = qobject_cast<QAbstractButton*>(child);
            const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
            // Widgets that are neither label nor button come out with an empty text and are
            // skipped, as is "cake", since a label showing a pixmap has no text.
            if (text.isEmpty() || child->objectName() == "ShareasPart") continue;
            texts.push_back(child);
            const std::string name = (form->objectName() + ": " + text).toStdString();
            EXPECT_NE(child->pos(), QPoint(0, 0)) << name << " is left at the corner";
            // A push button's size hint has a floor of its own; its words are what must fit.
            const int needed = qobject_cast<QPushButton*>(child) != nullptr
                                   ? child->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 8
                                   : child->sizeHint().width();
            EXPECT_GE(child->width(), needed) << name << " is cut";
            EXPECT_LE(child->geometry().right(), form->width()) << name << " runs out of the form";
        }
        // Starting b after a compares each pair once and no widget with itself: three texts give
        // 0-1, 0-2 and 1-2. Texts that merely touch share no pixel and pass.
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(texts[a]->geometry().intersects(texts[b]->geometry()))
                    << form->objectName().toStdString() << ": " << texts[a]->objectName().toStdString() << " over "
                    << texts[b]->objectName().toStdString();
    }
}

TEST_F(PageDialogWindowsTest, TheNotesWindowShowsTheNotes) {
    NoteTable& notes = engine().page().NoteList;
    // The note's words start after a 14-character heading: "G01" and eleven spaces here, "Q01
    // ANSIN12" and three spaces in the next.
    notes[0] = "G01           Send the draft\r\nby Friday";
    notes[1] = "Q01 ANSIN12   Check the spelling of the name";
    engine().session().PendingAction = "rebuild 0";
    ShowNotesWindow(engine());
    std::unique_ptr<QWidget> form(MakeNotesWindow(engine(), nullptr));
    QListWidget* list = child<QListWidget>(*form, "List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "G01");
    // The form opens on the second note, so the test has to choose row 0 before it edits the
    // first.
    EXPECT_EQ(child<QPlainTextEdit>(*form, "Text1")->toPlainText(), "Check the spelling of the name");
    list->setCurrentRow(0);
    EXPECT_EQ(child<QPlainTextEdit>(*form, "Text1")->toPlainText(), "Send the draft\nby Friday");
    child<QPlainTextEdit>(*form, "Text1")->setPlainText("Send the draft\nby Monday");
    // The edit reaches the table at once, with no click on Save. The heading is kept, and the
    // box's plain "\n" is stored as "\r\n" again.
    EXPECT_EQ(notes[0], "G01           Send the draft\r\nby Monday");
    EXPECT_EQ(child<QPushButton>(*form, "Command1")->text(), "Save");
}

TEST_F(PageDialogWindowsTest, EveryNoteIsPrintedWrappedInsideThePage) {
    using namespace torvaline::testing;
    NoteTable& notes = engine().page().NoteList;
    std::string longNote;
    // The note comes to 410 characters, ten words of 6 and fifty of 7 with their spaces, far too
    // long for one line. Finding "word59" later shows that the end of the wrapped text was not
    // lost.
    for (int k = 0; k < 60; ++k) longNote += "word" + std::to_string(k) + " ";
    notes[0] = "G01           " + longNote;
    notes[1] = "Q01 ANSIN12   Call the client\r\nabout the gifts";
    notes[2] = "D01 WP1       Clause two reads oddly";
    // These bring the table to 60 notes, enough to run past the first page and make the print call
    // its new-page callback.
    for (int k = 3; k < 60; ++k)
        notes[static_cast<std::size_t>(k)] = "G" + std::to_string(k) + "           filler note " + std::to_string(k);
    engine().store().Write("ANSIN12", ">*John Smith");
    TempFolder folder;
    const std::filesystem::path pdf = folder.path() / "notes.pdf";
    {
        // The canvas lives in its own block so that it is gone before poppler opens the file,
        // while the folder outside the block keeps the file in being.
        PdfCanvas canvas(engine().fonts(), pdf);
        ASSERT_TRUE(canvas.isOpen());
        DrawNotesPrint(engine(), canvas, [&](bool) { canvas.NewPage(); });
        ASSERT_TRUE(canvas.EndDoc());
    }
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Notes for: John Smith"), std::string::npos);
    for (const char* part : {"General Notes", "Question Notes", "Document Notes", "word0", "word59", "about the gifts",
                             "Clause two reads oddly", "filler note 59"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    const auto [width, height] = PdfPageSize(pdf);
    int pages = 0;
    // Wrapping is judged by each word's right edge and paging by its bottom edge. The highest page
    // number that carries a word serves as the page count.
    for (const PdfWord& word : PdfWords(pdf)) {
        EXPECT_LE(word.xMax, width) << word.text;
        EXPECT_LE(word.yMax, height) << word.text;
        pages = std::max(pages, word.page);
    }
    EXPECT_GE(pages, 2);
}

TEST_F(PageDialogWindowsTest, TheCommentsWindowAddsAnItemFromItsButtons) {
    // The date and text of comment 03 are stored before the window is filled. Rows count from 0,
    // so comment 03 is row 2; all ten rows are listed although only one has content.
    engine().store().Write("-COMND03", ">*01/12/2026");
    engine().store().Write("-COMNT03", ">*Deeds at the bank");
    ShowCommentsWindow(engine());
    std::unique_ptr<QWidget> form(MakeCommentsWindow(engine(), nullptr));
    QListWidget* list = child<QListWidget>(*form, "List1");
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(2)->text(), "03 01/12/2026");
    list->setCurrentRow(2);
    EXPECT_EQ(child<QPlainTextEdit>(*form, "CommentArea")->toPlainText(), "Deeds at the bank");
    list->setCurrentRow(0);
    // An empty row cannot be typed in until the add button has opened it with the placeholder
    // text.
    EXPECT_FALSE(child<QPlainTextEdit>(*form, "CommentArea")->isEnabled());
    child<QPushButton>(*form, "AddButton")->click();
    EXPECT_EQ(child<QPlainTextEdit>(*form, "CommentArea")->toPlainText(), "Type your new note here");
    child<QPlainTextEdit>(*form, "CommentArea")->setPlainText("Two lines\nof comment");
    // The typed text is in the window's model before Update is clicked, with its line break turned
    // into "\r\n".
    EXPECT_EQ(engine().page().CommentsWindow.Texts[0], "Two lines\r\nof comment");
    EXPECT_EQ(child<QPushButton>(*form, "UpdateButton")->text(), "&Update");
    EXPECT_TRUE(child<QPushButton>(*form, "CancelButton")->isEnabled());
}

TEST_F(PageDialogWindowsTest, TheCommentsArePrintedUnderTheirHeading) {
    using namespace torvaline::testing;
    engine().store().Write("WILLNO", ">*W-1234");
    engine().store().Write("ANSIN12", ">*John Smith");
    engine().store().Write("-COMNT01", ">*First comment");
    std::string longText;
    for (int k = 0; k < 80; ++k) longText += "word" + std::to_string(k) + " ";
    engine().store().Write("-COMNT04", ">*" + longText);
    // The comments are loaded into the window's model after the store is written and before the
    // print is drawn.
    ShowCommentsWindow(engine());
    TempFolder folder;
    const std::filesystem::path pdf = folder.path() / "comments.pdf";
    {
        PdfCanvas canvas(engine().fonts(), pdf);
        ASSERT_TRUE(canvas.isOpen());
        DrawCommentsPrint(engine(), canvas, [&] { canvas.NewPage(); });
        ASSERT_TRUE(canvas.EndDoc());
    }
    const std::string text = PdfText(pdf);
    for (const char* part : {"COMMENTS", "Will Number:", "W-1234", "Testator:", "John Smith", "Comments:", "01",
                             "First comment", "04", "word0", "word79"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    const auto [width, height] = PdfPageSize(pdf);
    for (const PdfWord& word : PdfWords(pdf)) EXPECT_LE(word.xMax, width) << word.text;
}

TEST_F(PageDialogWindowsTest, TheLocatorFormDrawsTheListAndForwardsKeysAndButtons) {
    OverviewLocatorWindow model(engine());
    model.FrameWidth = 9000;
    model.FrameHeight = 3000;
    const Colour green = Rgb(0, 127, 0);
    for (int k = 0; k < 3; ++k) {
        LocatorLine line;
        line.kind = k == 0 ? LocatorLine::Kind::Banner : LocatorLine::Kind::Answer;
        line.text = k == 0 ? "The client" : "Point " + std::to_string(k);
        line.colour = green;
        line.y = 150 + k * 240;
        model.Lines.push_back(line);
        model.LocatorTargets.push_back(10 + k);
    }
    // This is the index of the last line, not the number of lines.
    model.LastLine = 2;
    std::unique_ptr<QDialog> form(MakeLocatorForm(model, nullptr));
    auto* area = child<QWidget>(*form, "showarea");
    const QImage image = area->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, 20), QColor(0, 127, 0)) << "the banner's bar in the section colour";
    EXPECT_EQ(image.pixelColor(2, 12), QColor(255, 255, 0)) << "the marker on line 0";
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &down);
    QApplication::sendEvent(form.get(), &down);
    EXPECT_EQ(model.SelectedLine, 2);
    child<QPushButton>(*form, "GotoButton")->click();
    EXPECT_EQ(engine().page().DialogResult, "12");
    EXPECT_TRUE(model.Closed);
}

TEST_F(PageDialogWindowsTest, ThePreviousResponsesPanelShowsTheOfferAndItsButtons) {
    PreviousResponsePanel& panel = engine().page().PreviousResponses;
    panel.ShownRichText = "<span style=\"color:#ff8000\">John Smith</span>";
    // Three offers are switched on, and the checks below expect the other three buttons to stay
    // disabled, so a button tied to the wrong flag would show.
    panel.OkEntry = panel.OkSection = panel.ClearEntry = true;
    std::unique_ptr<QWidget> form(MakePreviousResponsesWindow(engine(), nullptr));
    EXPECT_EQ(child<QTextBrowser>(*form, "PreviousInputandOptionDisplay")->toPlainText(), "John Smith");
    EXPECT_TRUE(child<QPushButton>(*form, "OKEntryButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*form, "OkItemButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*form, "OKSectionButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*form, "OKAllButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*form, "ClearEntryButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*form, "ClearSectionButton")->isEnabled());
    // At 15 twips to the pixel, 3720 gives 248 exactly and 1840 gives 122.67, rounded to 123.
    EXPECT_EQ(form->size(), QSize(248, 123)) << "3720 by 1840 twips";
}

TEST_F(PageDialogWindowsTest, ClosingThePreviousResponsesPanelSwitchesItOff) {
    PreviousResponsesClick(engine());
    MainCommands& commands = engine().commands();
    // The panel must be on first, or the checks after closing would pass without the close having
    // done anything.
    ASSERT_EQ(commands.PreviousResponsesOpen, -1);
    ASSERT_TRUE(commands.IsMenuTicked("mnuPreviousresponses"));
    std::unique_ptr<QWidget> form(MakePreviousResponsesWindow(engine(), nullptr));
    form->show();
    // Closing the window itself, with no menu click, has to reset the open state, the shown flag,
    // the menu tick and the ribbon button together.
    form->close();
    EXPECT_EQ(commands.PreviousResponsesOpen, 0);
    EXPECT_FALSE(commands.PreviousResponsesShown);
    EXPECT_FALSE(commands.IsMenuTicked("mnuPreviousresponses"));
    EXPECT_FALSE(commands.ribbon("p_PreviousResponses").pressed);
}

}  // namespace
}  // namespace torvaline
