/*
 * Runs the page window, the how-to panel and the split handle against an engine and checks both
 * directions: what the page model holds shows in the widgets, and key, scroll and mouse events
 * change the model. The model measures in twips and the widgets in pixels, 15 twips to a pixel, so
 * positions are converted in the checks. A test that needs a particular page sets the model first
 * and builds the window after it; the main window test at the end changes its layout later and
 * calls refresh() to carry it over.
 */
#include "ui/page/paper_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include "app/main_window_fixture.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_fixture.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "ui/document/drag_tag_window.h"
#include "ui/main_window.h"
#include "ui/page/how_to_window.h"
#include "ui/page/page_key_map.h"

namespace torvaline {
namespace {

// A page of 30 questions with a small strip builder of its own, so that strip heights and focus
// stops are known numbers.
class PaperWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        FillQuestionTable(engine());
        engine().session().QuestionCount = 30;
        PageModel& page = engine().page();
        // The bar counts from 0 and the questions from 1, so 30 questions need the values 0 to 29;
        // value 2 puts question 3 on top.
        page.VScroll1.Max = 29;
        // Strips of 600 twips (40 pixels) with three fields each.
        page.BuildStrip = [this](int strip, int question, int, int focusMode, int current, int, int, int) {
            PageModel& p = engine().page();
            p.Quest(strip).Height = 600;
            p.StripQuestionTable[static_cast<std::size_t>(strip)] = question;
            // Only the current strip owns focus stops. The list is emptied and refilled for it, so
            // strip 2 leaves the stops 20, 21 and 22; without this return the strip built last
            // would take the list over.
            if (current == 0) return;
            p.ClearFocusStops();
            for (int k = 0; k < 3; ++k) p.AddFocusStop(strip * 10 + k);
            if (focusMode != 0) DrawCurrentQuestionStrip(engine(), 1);
        };
        // The builder must be in place by now, since the 40 pixel heights the tests check come
        // from it.
        DrawQuestionStrips(engine(), 1);
    }
    // sendEvent() delivers before it returns and does not take the event over, so the event can
    // live on the stack and the caller can check the result on its next line.
    void key(QWidget& target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(&target, &press);
    }
};

TEST_F(PaperWindowTest, ShowsTheModelsStripsWhereTheModelPutsThem) {
    PaperWindow window(engine());
    window.show();
    for (int s = 0; s < StripCount; ++s) {
        EXPECT_EQ(window.strip(s)->y(), static_cast<int>(engine().page().Quest(s).Top / 15)) << s;
        EXPECT_EQ(window.strip(s)->height(), 40);
        EXPECT_TRUE(window.strip(s)->isVisible());
    }
    EXPECT_EQ(window.scrollBar()->maximum(), 29);
}

// Qt reports Shift+Tab as a key of its own, Key_Backtab. The page sees code 9 for Tab, and the
// field goes from 1 to 2 and back.
TEST_F(PaperWindowTest, TabGoesToThePageAsKeyCodeNine) {
    PaperWindow window(engine());
    window.show();
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window.lastKeyCode(), 9);
    EXPECT_EQ(engine().page().CurrentAnswerField, 2);
    key(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(engine().page().CurrentAnswerField, 1);
}

TEST_F(PaperWindowTest, TheScrollBarMovesTheRing) {
    PaperWindow window(engine());
    window.show();
    window.scrollBar()->setValue(2);
    EXPECT_EQ(engine().page().FirstShownQuestion, 3);
    // Strips are reused as the page scrolls, so the one at the top is looked up through FirstStrip
    // and not taken to be strip 0.
    EXPECT_EQ(window.strip(engine().page().FirstStrip)->y(), 0);
}

TEST_F(PaperWindowTest, AnAnswerBoxIsPlacedInTwips) {
    PageModel& page = engine().page();
    (void)page.LoadAnswerBox(21);
    AnswerBox& box = page.Qtxt(21);
    box.Visible = true;
    box.Left = 6000;
    box.Top = 120;
    box.Width = 1455;
    box.Height = 375;
    // One byte per character in the model: E9 is the accented e, which the widget must show as the
    // same letter in Unicode.
    box.Text = "Caf\xE9";
    PaperWindow window(engine());
    window.show();
    // Each number is the twips divided by 15: 6000 gives 400, 120 gives 8, 1455 gives 97 and 375
    // gives 25.
    EXPECT_EQ(window.answerBox(21)->geometry(), QRect(400, 8, 97, 25));
    EXPECT_EQ(window.answerBox(21)->text(), QString::fromUtf8("Caf\xC3\xA9"));
}

TEST_F(PaperWindowTest, AStripShowsThePictureItsBuildDrewInTheFontTablesFace) {
    PageModel& page = engine().page();
    const int strip = page.FirstStrip;
    Canvas& canvas = page.Quest(strip).canvas();
    // In pixels the box runs from (20, 10) to (40, 30), so (30, 20) below is its middle and (5,
    // 35) lies outside it.
    canvas.Line(300, 150, 600, 450, ColourBlack, LineShape::FilledBox);
    ASSERT_TRUE(canvas.SetFontName("MS Sans Serif"));
    canvas.SetForeColor(ColourBlack);
    canvas.SetCurrentX(1200);
    canvas.SetCurrentY(150);
    canvas.Print("Married", true);
    PaperWindow window(engine());
    window.show();
    const QImage shown = window.strip(strip)->grab().toImage();
    const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 100; };
    EXPECT_TRUE(dark(30, 20)) << "inside the filled box";
    EXPECT_EQ(QColor(shown.pixel(5, 35)), QColor(0xC0, 0xC0, 0xC0)) << "the strip's grey around it";
    int inked = 0;
    // The word starts at 1200 by 150 twips, which is pixel (80, 10). Dark pixels are counted
    // against a low bound because the exact shapes depend on how the font is rendered.
    for (int x = 80; x < 140; ++x)
        for (int y = 10; y < 25; ++y) inked += dark(x, y) ? 1 : 0;
    EXPECT_GT(inked, 20) << "the word is drawn";
}

TEST_F(PaperWindowTest, APaintAtANewSizeLaysTheMainWindowOutOnce) {
    int relayouts = 0;
    engine().commands().relayout = [&relayouts] { ++relayouts; };
    PaperWindow window(engine());
    window.show();
    // The paint that follows show() comes through the event loop, so it has to run before the
    // count means anything.
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
    EXPECT_EQ(relayouts, 1) << "a paint at the same size lays nothing out";
    window.resize(window.width() - 20, window.height());
    window.repaint();
    QApplication::processEvents();
    EXPECT_EQ(relayouts, 2);
    // The callback refers to a local counter, while the engine belongs to the fixture and outlives
    // this function.
    engine().commands().relayout = nullptr;
}

TEST_F(PaperWindowTest, TheModeButtonsFollowTheModelAndTheForwardOneSearches) {
    PageModel& page = engine().page();
    page.ModeMoveBackEnabled = false;
    page.ModeMoveFwdEnabled = true;
    PaperWindow window(engine());
    window.show();
    EXPECT_FALSE(window.modeButton(false)->isEnabled());
    // An assertion that stops the test, because a click on a disabled button does nothing and the
    // last check would then fail for another reason.
    ASSERT_TRUE(window.modeButton(true)->isEnabled());
    EXPECT_EQ(window.modeButton(true)->geometry(), QRect(504, 360, 17, 17));
    armCommandEnds();
    window.modeButton(false)->click();
    EXPECT_EQ(commandEnds(), 0) << "a disabled button does nothing";
    window.modeButton(true)->click();
    EXPECT_EQ(commandEnds(), 1) << "the search began";
}

TEST_F(PaperWindowTest, DraggingTheThumbNamesTheSectionAndLettingGoScrolls) {
    engine().sessions().QuestionnaireOpen = true;
    testing::UseTwoOverviewSections(engine().flow());
    PaperWindow window(engine());
    window.show();
    // Pressing, moving and releasing are separate steps: while the slider is down only its
    // position changes, and the release turns position 14 into the value, which brings question 15
    // to the top.
    QScrollBar* bar = window.scrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(14);
    EXPECT_TRUE(window.sectionMarker()->isVisible());
    EXPECT_EQ(window.sectionMarker()->text(), QStringLiteral("Gifts"));
    EXPECT_EQ(engine().page().FirstShownQuestion, 1) << "the page waits for the thumb";
    bar->setSliderDown(false);
    EXPECT_EQ(engine().page().FirstShownQuestion, 15);
    EXPECT_FALSE(window.sectionMarker()->isVisible());
}

TEST_F(PaperWindowTest, TheScrollBarsKeysMoveTheFocusNotTheBar) {
    PaperWindow window(engine());
    window.show();
    // A plain scroll bar would page its own value on this key. Here the focus goes to question 2
    // and the value stays 0.
    key(*window.scrollBar(), Qt::Key_PageDown);
    EXPECT_EQ(engine().page().FocusedQuestion, 2);
    EXPECT_EQ(window.scrollBar()->value(), 0);
    key(*window.scrollBar(), Qt::Key_A);
    EXPECT_EQ(window.lastKeyCode(), 'A');
}

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // shift adds 1 for Shift and 2 for Ctrl; character is 0 for a key that types nothing. Ctrl+L
    // gives 12, as L is the twelfth letter.
    int keyCode, shift, character;
};

TEST(PageKeyMap, QtKeysBecomeThePagesKeyCodes) {
    const KeyCase cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, 9, 0, 9},        {Qt::Key_Backtab, Qt::ShiftModifier, 9, 1, 9},
        {Qt::Key_Return, Qt::NoModifier, 13, 0, 13},   {Qt::Key_PageDown, Qt::NoModifier, 34, 0, 0},
        {Qt::Key_Up, Qt::NoModifier, 38, 0, 0},        {Qt::Key_F1, Qt::ShiftModifier, 112, 1, 0},
        {Qt::Key_L, Qt::ControlModifier, 'L', 2, 12},  {Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
        {Qt::Key_Home, Qt::ControlModifier, 36, 2, 0}, {Qt::Key_Space, Qt::NoModifier, 32, 0, 32},
    };
    for (const KeyCase& c : cases) {
        // The event is built without a text, so the character has to come from the key and the
        // modifiers.
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        const PageKey key = PageKeyOf(event);
        EXPECT_EQ(key.keyCode, c.keyCode) << c.qtKey;
        EXPECT_EQ(key.shift, c.shift) << c.qtKey;
        EXPECT_EQ(key.character, c.character) << c.qtKey;
    }
}

TEST_F(PaperWindowTest, TheHowToPanelRunsTheLocatorAndEscGoesBack) {
    PageModel& page = engine().page();
    page.HowToTitle = "Scroll Locator";
    page.HowToText = "Use the Cursor Keys\r\n     Esc to Quit.";
    page.ScrollLocatorActive = true;
    page.HowToOpen = true;
    // The value Escape returns to: Down moves the bar to 1, and leaving the locator puts it back
    // to 0.
    page.LocatorSavedScroll = 0;
    HowToWindow panel(engine(), nullptr);
    EXPECT_EQ(panel.title()->text(), QStringLiteral("Scroll Locator"));
    key(panel, Qt::Key_Down);
    EXPECT_EQ(page.VScroll1.Value, 1);
    key(panel, Qt::Key_Escape);
    EXPECT_EQ(page.VScroll1.Value, 0);
    EXPECT_FALSE(page.ScrollLocatorActive);
}

TEST_F(PaperWindowTest, TheHowToPanelStaysInsideTheWorkArea) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    // Half of this window hangs over the right edge, so a panel centred on it would leave the
    // screen and has to be pushed back.
    main.setGeometry(work.right() - 100, work.top() + 100, 200, 200);
    engine().page().HowToText = "Use the Cursor Keys";
    HowToWindow panel(engine(), &main);
    EXPECT_EQ(panel.x() + panel.width(), work.right() - 20) << "300 twips inside the right edge";
    EXPECT_EQ(panel.y(), main.frameGeometry().center().y() - panel.height() / 2);
}

TEST_F(PaperWindowTest, TheSplitHandleAsksForANewSplit) {
    QWidget main;
    // Declared after its parent, so it is destroyed first and the parent does not try to delete a
    // stack object.
    DragTagWindow handle(engine(), &main);
    handle.move(0, 200);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 10), QPointF(5, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&handle, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 20), QPointF(5, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&handle, &move);
    EXPECT_TRUE(engine().page().SplitMoved);
    // The handle stands at 200 pixels, or 3000 twips, and the pointer went down from 10 to 20,
    // another 150 twips: 3150 in all.
    EXPECT_EQ(engine().page().SplitPosition, 200 * 15 + 150);
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

class MainWindowSideWindowsTest : public testing::MainWindowTest {};

TEST_F(MainWindowSideWindowsTest, TheSplitHandleAndTheHowToPanelStandWhereTheModelSays) {
    MainWindow window(form(), engine());
    form().layout.dragtag = {true, 3000, 1500, 240, 120};
    window.refresh();
    ASSERT_NE(window.dragTag(), nullptr);
    // isHidden() reads the widget's own flag, which holds even though this test does not show the
    // main window; isVisible() on a child would need its parents shown too.
    EXPECT_FALSE(window.dragTag()->isHidden());
    EXPECT_EQ(window.dragTag()->pos(), QPoint(200, 100));
    EXPECT_EQ(window.howTo(), nullptr);

    ShowScrollLocatorText(engine());
    window.refresh();
    ASSERT_NE(window.howTo(), nullptr);
    EXPECT_TRUE(window.howTo()->isVisible());
    EXPECT_EQ(window.howTo()->title()->text(), QStringLiteral("Scroll Locator"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.howTo(), &escape);
    // No refresh() stands between the key and this check, so the window must drop the panel while
    // handling the event. howTo() is asked again because an earlier pointer may be stale.
    EXPECT_EQ(window.howTo(), nullptr) << "the panel goes with the locator";

    form().layout.dragtag.shown = false;
    window.refresh();
    EXPECT_TRUE(window.dragTag()->isHidden());
}

}  // namespace
}  // namespace torvaline
