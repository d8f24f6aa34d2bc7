/*
 * Checks how keys move the focus between answer fields and questions, how they scroll the page,
 * and how the mode buttons find unanswered questions. Most tests send a key through PageKeyDown or
 * PageKeyPress and then read the focus and scroll value from the page model. A move to another
 * question has its strip built again, and the fixture's builder then chooses the first or last
 * field from FocusEntryMode. The mode button tests run on a loaded sample interview instead, since
 * their search depends on real question entries and answers.
 */
#include "questionnaire/page/page_keys.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "page_fixture.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::Contains;

class PageKeysTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        questions(40);
        // The counts must be in place before the draw, because the builder reads them when it lays
        // out the focused question's fields. A question not listed gets two fields.
        fields[1] = 3;
        fields[2] = 2;
        DrawQuestionStrips(engine(), 1);
    }
    // The handler takes the key by reference and may change it; this helper works on a copy and
    // drops the result, so these tests judge only the page's state.
    void keyDown(int key, int shift = 0) {
        int code = key;
        PageKeyDown(engine(), code, shift);
    }
    // Returns the character as the handler leaves it: 0 means it was taken or refused, the same
    // value means it was passed on.
    int press(int key) {
        int code = key;
        PageKeyPress(engine(), code);
        return code;
    }
    int field() { return page().CurrentAnswerField; }
    int focused() { return page().FocusedQuestion; }
};

TEST_F(PageKeysTest, TabWalksTheFieldsThenTheQuestions) {
    ASSERT_EQ(focused(), 1);
    ASSERT_EQ(field(), 1);
    keyDown(keys::Tab);
    // Question 1 has three fields, so two Tabs reach field 3 and the third leaves the question.
    keyDown(keys::Tab);
    EXPECT_EQ(field(), 3);
    EXPECT_EQ(focused(), 1);
    keyDown(keys::Tab);
    EXPECT_EQ(focused(), 2);
    EXPECT_EQ(field(), 1) << "the next question's first field";
    keyDown(keys::Tab, keys::ShiftMask);
    EXPECT_EQ(focused(), 1);
    // Going backwards enters at the end: FocusEntryMode 1 makes the builder choose the field
    // numbered by the count of focus stops, here 3.
    EXPECT_EQ(field(), 3) << "the previous question's last field";
    keyDown(keys::Tab, keys::ShiftMask);
    EXPECT_EQ(field(), 2);
}

TEST_F(PageKeysTest, ArrowsMoveLikeTabOutsideTheAnswerBoxes) {
    keyDown(keys::Right);
    EXPECT_EQ(field(), 2);
    keyDown(keys::Left);
    EXPECT_EQ(field(), 1);
    keyDown(keys::Down);
    EXPECT_EQ(field(), 2);
    (void)page().LoadAnswerBox(0);
    (void)FocusQtxt(engine(), 0);
    // With the text box holding the focus the same key that moved from field 1 to 2 at the start
    // now changes nothing on the page.
    keyDown(keys::Right);
    EXPECT_EQ(field(), 2) << "left to the text box";
}

TEST_F(PageKeysTest, UpAndDownStayWithAnAnswerBoxExceptInEditionA5) {
    (void)page().LoadAnswerBox(0);
    for (const char* edition : {"zz", "a5"}) {
        engine().session().CompanyCode = edition;
        // Both editions start from field 1, and the text box is focused again on each pass, so the
        // second result does not depend on the first.
        page().CurrentAnswerField = 1;
        (void)FocusQtxt(engine(), 0);
        keyDown(keys::Down);
        EXPECT_EQ(field(), std::string(edition) == "a5" ? 2 : 1) << edition;
        EXPECT_EQ(focused(), 1) << edition;
    }
}

// Tab walks the fields only while the focused question stands within ten of the page's first.
struct TabReachCase {
    int focusedQuestion;
    int focusedAfter, fieldAfter;
};

class TabReach : public PageKeysTest, public ::testing::WithParamInterface<TabReachCase> {};

TEST_P(TabReach, MovesToTheNextFieldOrTheNextQuestion) {
    const TabReachCase& c = GetParam();
    // Three fields mean that a next field exists in every case, so a jump to the next question
    // comes from the reach and not from running out of fields.
    fields[c.focusedQuestion] = 3;
    int question = c.focusedQuestion;
    PositionQuestionStrips(engine(), question, 1, 0);
    // The reach is counted from the page's first question. At scroll value 0 that is question 1,
    // so question 10 still walks its fields while Tab on 11 goes straight to 12.
    ASSERT_EQ(page().VScroll1.Value, 0);
    ASSERT_EQ(field(), 1);
    keyDown(keys::Tab);
    EXPECT_EQ(focused(), c.focusedAfter);
    EXPECT_EQ(field(), c.fieldAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, TabReach,
                         ::testing::Values(TabReachCase{1, 1, 2}, TabReachCase{10, 10, 2}, TabReachCase{11, 12, 1}));

TEST_F(PageKeysTest, PageKeysScrollThreeQuestionsAndLeaveTheFocus) {
    keyDown(keys::PageDown);
    EXPECT_EQ(page().VScroll1.Value, 3);
    EXPECT_EQ(page().FirstShownQuestion, 4);
    EXPECT_EQ(focused(), 1);
    keyDown(keys::PageUp);
    // The first PageUp returns from 3 to 0; the second finds the page at its top and must not take
    // the value below 0.
    keyDown(keys::PageUp);
    EXPECT_EQ(page().VScroll1.Value, 0);
}

TEST_F(PageKeysTest, EnterMovesWhileEditingIsBarredTabDoesNot) {
    // A corporate user of access level 1 may only view the interview.
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    keyDown(keys::Tab);
    // Both question and field are checked, since Tab could otherwise have moved within question 1
    // unnoticed.
    EXPECT_EQ(focused(), 1);
    EXPECT_EQ(field(), 1);
    keyDown(keys::Enter);
    EXPECT_EQ(focused(), 2);
    keyDown(keys::Enter, keys::ShiftMask);
    EXPECT_EQ(focused(), 1);
    keyDown(keys::Enter, keys::CtrlMask);
    EXPECT_EQ(focused(), 1) << "Ctrl+Enter is left alone";
}

TEST_F(PageKeysTest, MovesStopAtTheEnds) {
    keyDown(keys::Enter, keys::ShiftMask);
    EXPECT_EQ(focused(), 1);
    // Sets the focus on the last of the 40 questions directly, with no key presses and no
    // scrolling.
    page().FocusedQuestion = 40;
    keyDown(keys::Enter);
    EXPECT_EQ(focused(), 40);
}

TEST_F(PageKeysTest, ShiftF1AddsANoteForTheFocusedQuestion) {
    keyDown(keys::F1, keys::ShiftMask);
    // The notes window opens on the new note, numbered.
    EXPECT_EQ(page().NoteList[0].substr(0, 4), "Q01 ");
    EXPECT_TRUE(engine().session().PendingAction.empty());
    EXPECT_TRUE(ui().toolWindows["wqCnote"]);
    EXPECT_EQ(page().NotesWindow.List, std::vector<std::string>{"Q01"});
    EXPECT_EQ(page().NotesWindow.CurrentNote, 0);
    page().NoteList.fill("taken");
    // Marks the window closed so that the next Shift+F1 opens it afresh and lists the notes again;
    // the size of 100 below shows that it did, though no note was added.
    page().NotesWindowOpen = false;
    keyDown(keys::F1, keys::ShiftMask);
    EXPECT_EQ(page().NoteList[99], "taken") << "no place free: no note";
    EXPECT_EQ(page().NotesWindow.List.size(), 100u);
}

TEST_F(PageKeysTest, CtrlHomeAndEndGoToTheEnds) {
    // The keys come with the Ctrl state of the keyboard, as the window passes them on.
    keyDown(keys::Ctrl, keys::CtrlMask);
    keyDown(keys::End, keys::CtrlMask);
    // The scroll value is the first shown question less one, so 38 puts question 39 at the top
    // with the last question, 40, below it.
    EXPECT_EQ(page().VScroll1.Value, 38);
    keyDown(keys::Home, keys::CtrlMask);
    EXPECT_EQ(page().VScroll1.Value, 0);
    EXPECT_EQ(focused(), 1);
    int up = keys::Ctrl;
    // The release arrives with a shift state of 0, and CtrlHeld must be off after it.
    PageKeyUp(engine(), up, 0);
    EXPECT_FALSE(page().CtrlHeld);
}

// Ctrl's release went to another control: the next key without Ctrl is a plain key.
TEST_F(PageKeysTest, AKeyWithoutCtrlEndsCtrlHeld) {
    keyDown(keys::Ctrl, keys::CtrlMask);
    keyDown(keys::End, keys::CtrlMask);
    ASSERT_EQ(page().VScroll1.Value, 38);
    // No PageKeyUp has come since Ctrl went down, so the shift state of 0 on this key is what has
    // to end CtrlHeld, and before Home is acted on.
    keyDown(keys::Home);
    EXPECT_FALSE(page().CtrlHeld);
    EXPECT_EQ(page().VScroll1.Value, 38) << "a plain Home does not go to the first question";
}

TEST_F(PageKeysTest, KeyCharactersOfThePage) {
    EXPECT_EQ(press('?'), 0) << "refused outside the sq editions";
    engine().session().CompanyCode = "a8";
    engine().session().ProductCode = "sq";
    EXPECT_EQ(press('?'), '?');
    engine().sessions().QuestionnaireOpen = true;
    // Ctrl with a letter arrives as the letter's place in the alphabet: 12 is L, 19 is S and 26 is
    // Z.
    EXPECT_EQ(press(12), 0);
    EXPECT_THAT(ui().windowsShown, Contains("wqwhere")) << "Ctrl+L opens the overview/locator";
    EXPECT_EQ(press(19), 0) << "the main window takes Ctrl+S";
    EXPECT_EQ(press(26), 26) << "a Ctrl key outside the main window's table passes";
}

TEST_F(PageKeysTest, TheScrollBarsKeysMoveTheFocus) {
    int key = keys::PageDown;
    // On the scroll bar PageDown moves the focus by one question, whereas on the page it scrolls
    // by three and leaves the focus. The key comes back as 0, so nothing is left for the caller to
    // handle.
    ScrollBarKeyDown(engine(), key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(focused(), 2);
    key = keys::PageUp;
    ScrollBarKeyDown(engine(), key, 0);
    EXPECT_EQ(focused(), 1);
    key = 'A';
    ScrollBarKeyPress(engine(), key);
    EXPECT_EQ(key, 0);
}

TEST_F(PageKeysTest, AFieldPastTheStripsFieldsSendsTheFocusToDead) {
    engine().sessions().QuestionnaireOpen = true;
    // Question 1 has three fields, so there is no field 9 to focus.
    DrawCurrentQuestionStrip(engine(), 9);
    EXPECT_TRUE(page().Pictures.DeadFocused);
    // Focus stops are numbered strip * 10 + k from k = 0, so field 2 on strip 0 is stop 1, and its
    // text is put in entry 1.
    page().AnswerPositionTable[1].Text = "Married";
    page().AnswerPositionTable[1].Field[1] = 400;
    // Forgets what was drawn so far, so the text found below can only come from the move to field
    // 2.
    page().Quest(0).picture->calls.clear();
    DrawCurrentQuestionStrip(engine(), 2);
    EXPECT_EQ(field(), 2);
    EXPECT_THAT(page().Quest(0).picture->texts(), Contains("Married")) << "the newly focused value is drawn again";
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

// The mode buttons on the sample will, with its real records and answers.
class ModeButtonsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        engine().sessions().QuestionnaireOpen = true;
        rebuild();
        // The scroll range depends on the question count, so it is set after rebuild() and before
        // the first draw.
        engine().page().VScroll1.Max = session().QuestionCount - 1;
        DrawQuestionStrips(engine(), 1);
    }
    int questionNumber(const std::string& label) {
        for (int k = 1; k <= session().QuestionCount; ++k)
            if (Trim(EntryLabel(flow().QuestionEntries, k)) == label) return k;
        // Questions count from 1, so 0 cannot be mistaken for a real one when a label is not
        // found.
        return 0;
    }
};

TEST_F(ModeButtonsTest, ForwardFindsTheNextTypedQuestionStillUnanswered) {
    PageModel& page = engine().page();
    ModeMoveClick(engine(), true);
    const int title = questionNumber("CL1T");
    EXPECT_EQ(page.FocusedQuestion, title) << "the sex of the client is a choice, the title is typed";
    EXPECT_EQ(page.VScroll1.Value, title - 1);

    answer(instanced("ANSIN13", 0), ">AMr");
    answer(instanced("ANSIN12", 0), ">AJohn Smith");
    // Puts the page back at the top while the focus is still on the title question; with both
    // answers given, the move must now end further on, at CL13.
    page.VScroll1.Value = 0;
    ModeMoveClick(engine(), true);
    EXPECT_EQ(page.FocusedQuestion, questionNumber("CL13")) << "answered questions are passed";

    ModeMoveClick(engine(), false);
    EXPECT_EQ(page.FocusedQuestion, questionNumber("CL13")) << "none unanswered before it: the focus stays";
    // Even with no earlier question to go to, the page is scrolled so that the focused question is
    // its first.
    EXPECT_EQ(page.VScroll1.Value, questionNumber("CL13") - 1);
}

}  // namespace
}  // namespace torvaline::testing
