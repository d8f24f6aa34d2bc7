// The answer commit on the sample will, with its real answer store and question flow. The
// strip build does not lay answer fields out yet, so the test's builder runs the strip
// build and then records the question's fields as the layout will: its typed boxes and
// choice areas in the answer-area list, in item order.
#include "questionnaire/page/answers/answer_commit.h"

#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/page/answers/answer_keys.h"

#include <gmock/gmock.h>

#include "app/session_reset.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/strip_mouse.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// Shared ground for the commit tests: a real product is loaded, the page is drawn and each strip's
// fields are recorded. A test finds a field with areaOf(), puts an edit in PendingAnswerEdit
// through typeInto() or a mouse click, and reads the result with stored().
class AnswerCommitTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        engine().sessions().QuestionnaireOpen = true;
        // The strip is built first, because registerFields() reads the definition that this build
        // leaves behind. The builder has to be in place before the first DrawQuestionStrips(), or
        // the page would have no fields to find.
        page().BuildStrip = [this](int strip, int question, int a, int focusMode, int current, int highlight, int keep,
                                   int measure) {
            BuildQuestionStrip(engine(), strip, question, a, focusMode, current, highlight, keep, measure);
            registerFields(strip, question);
        };
        rebuild();
        // The scroll value counts from 0, so its highest value is one less than the question
        // count. That count is known only after rebuild().
        page().VScroll1.Max = session().QuestionCount - 1;
        DrawQuestionStrips(engine(), 1);
    }

    PageModel& page() { return engine().page(); }
    int questionNumber(const std::string& label) {
        for (int k = 1; k <= session().QuestionCount; ++k)
            if (Trim(EntryLabel(flow().QuestionEntries, k)) == label) return k;
        // Questions count from 1, so 0 says that the label is not being asked at the moment.
        return 0;
    }
    // Brings the question onto the page and gives the code of its first area of `kind`.
    int areaOf(const std::string& label, char kind, int ordinal = 1) {
        const int question = questionNumber(label);
        page().FocusedQuestion = question;  // the strip built last is the focused question's
        // Scrolling to one less than the number puts the question on the page. An unknown label
        // gives 0, which is held at 0 here, and the search below then reports it.
        page().VScroll1.Value = std::max(0, question - 1);
        DrawQuestionStrips(engine(), 1);
        // Each entry takes five characters: the kind letter, the area code, the question number in
        // two characters and the item's ordinal. The ordinal counts all items of the question, not
        // those of one kind. The single-character codes are read as unsigned, since they may
        // exceed 127.
        const std::string& list = page().AnswerBoxRegister;
        for (std::size_t at = 0; at + 5 <= list.size(); at += 5)
            if (list[at] == kind && DecodeNumber2(list.substr(at + 2, 2)) == question &&
                static_cast<unsigned char>(list[at + 4]) == ordinal)
                return static_cast<unsigned char>(list[at + 1]);
        // This marks the test as failed but does not stop it, and the caller carries on with -1.
        ADD_FAILURE() << "no area of " << label;
        return -1;
    }
    // Gives the raw value, so typed text still has its lead, such as ">A" before the name.
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
    void typeInto(int box, const std::string& text, const std::string& mode = "TEXT") {
        page().Qtxt(box).Text = text;
        // The pending edit is a kind letter and the area code as one character.
        // SaveCurrentAnswer() finds the question and item through it and clears it, so it is set
        // anew for each commit.
        page().PendingAnswerEdit = std::string("T") + static_cast<char>(box);
        SaveCurrentAnswer(engine(), mode);
    }
    void click(int area) {
        page().ClickedStrip = area / 10;
        page().AnswerBeforeEdit = answerAt(area / 10);
        page().PendingAnswerEdit = std::string("C") + static_cast<char>(area);
        SaveCurrentAnswer(engine(), "");
    }
    // Reads the answer behind a strip whatever its store name. The lookup works on the session's
    // current question, so that is switched to the number in the first three characters of the
    // strip's tag and put back afterwards. Without that the next call would work on the wrong
    // question.
    std::string answerAt(int strip) {
        const int kept = session().CurrentQuestion;
        session().CurrentQuestion = static_cast<int>(Val(Left(page().Quest(strip).Tag, 3)));
        std::string slot = AccessQuestionTable(engine(), 2, "");
        std::string op = "POS";
        std::string option;
        const std::string value = engine().store().AccessStore(slot, op, option);
        session().CurrentQuestion = kept;
        return value;
    }

private:
    // Choices stand in a row of 500-twip areas 100 apart from x 360, y 0 to 300.
    void registerFields(int strip, int question) {
        const QuestionDefinition& d = engine().presentation().Definition;
        // Strips below the last question are built too, but they have no fields to record.
        if (question > session().QuestionCount) return;
        int boxes = 0, choices = 0;
        for (int k = 1; k <= d.ItemCount; ++k) {
            const bool typed = d.ChoiceList[static_cast<std::size_t>(k)] == "*";
            const int choice = choices;
            // Boxes and choices are numbered separately from 0 within the strip, so strip 4 can
            // have both a box 40 and a choice 40. The kind letter tells them apart. The strip is
            // found again as code / 10, which holds for up to ten fields of a kind.
            const int code = strip * 10 + (typed ? boxes++ : choices++);
            page().RegisterField(typed ? 'T' : 'C', code, question, k);
            // Focus stops have no kind letter, so boxes are moved up by 900: box 40 becomes stop
            // 940 and choice 40 stays 40.
            page().AddFocusStop(typed ? 900 + code : code);
            if (typed) {
                (void)page().LoadAnswerBox(code);
                page().Qtxt(code).Visible = true;
            } else {
                // Only choices need a place on the strip, as a mouse click is matched against it.
                page().AnswerPositionTable[static_cast<std::size_t>(code)].Field = {0, choiceLeft(choice), 0,
                                                                                    choiceLeft(choice) + 500, 300};
            }
        }
    }

protected:
    // Choices count from 0 here: the first begins at 360 and the second at 960, which ends at
    // 1460.
    static double choiceLeft(int choice) { return 360 + 600.0 * choice; }
};

TEST_F(AnswerCommitTest, ATypedNameIsStoredWithItsItemLetter) {
    const int box = areaOf("CL12", 'T');
    // Save is off and a document is in view before the commit, so both effects can be seen to come
    // from it.
    engine().commands().SetCommandEnabled("save", false);
    engine().documentView().DocumentInView = true;
    typeInto(box, "John Smith");
    // A typed answer is stored behind ">" and the letter of its item, A for the first.
    EXPECT_EQ(stored("ANSIN12"), ">AJohn Smith");
    EXPECT_EQ(page().AnswerCommitted, 1);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
    EXPECT_EQ(page().UpdateRequired, 1);
    EXPECT_TRUE(engine().documentView().UpdateRequired.visible) << "the open document view shows it";
    EXPECT_TRUE(page().PendingAnswerEdit.empty());
    EXPECT_EQ(page().AnswerEditState, 1) << "a typed commit runs no follow-up";
}

TEST_F(AnswerCommitTest, RedrawingThePageKeepsOneDrawingOfEachStrip) {
    // One more drawing comes before the counting, so that the numbers compared below are all taken
    // from redraws. If a strip kept its old drawing, its list of calls would grow each time.
    DrawQuestionStrips(engine(), 1);
    std::vector<std::size_t> drawn;
    for (int strip = 0; strip < StripCount; ++strip) drawn.push_back(page().Quest(strip).picture->calls.size());
    for (int redraw = 0; redraw < 3; ++redraw) DrawQuestionStrips(engine(), 1);
    for (int strip = 0; strip < StripCount; ++strip)
        EXPECT_EQ(page().Quest(strip).picture->calls.size(), drawn[static_cast<std::size_t>(strip)])
            << "strip " << strip << " is painted from its last drawing only";
}

TEST_F(AnswerCommitTest, AFileIdAnswerWritesTheMainWindowsCaption) {
    // The store name is padded to eight characters, the width that names have in the store.
    engine().company().FileIdStores = {"ANSIN12 ", "", "", ""};
    engine().commands().SetCurrentFileCaption("");
    typeInto(areaOf("CL12", 'T'), "John Smith");
    EXPECT_THAT(engine().commands().GetCurrentFileCaption(), HasSubstr("John Smith"));
    // The caption begins with a blank, which sets it off from whatever it is appended to.
    EXPECT_EQ(engine().commands().GetCurrentFileCaption().front(), ' ');
    engine().company().FileIdStores = {"", "", "", ""};
}

TEST_F(AnswerCommitTest, TheReferenceQuestionLeavesTheDocumentCurrent) {
    session().AccessLevel = "9";
    const int box = areaOf("CL18", 'T');
    // Cleared after areaOf() has drawn the page, so a mark found later could come from the commit
    // alone. The reference is stored like other answers but does not make the document out of
    // date.
    page().UpdateRequired = 0;
    engine().documentView().DocumentInView = true;
    typeInto(box, "REF/1");
    EXPECT_EQ(page().AnswerCommitted, 1);
    EXPECT_EQ(page().UpdateRequired, 0);
    EXPECT_FALSE(engine().documentView().UpdateRequired.visible);
}

TEST_F(AnswerCommitTest, ClickingMarriedAsksForTheSpouseAndMovesOn) {
    const int before = session().QuestionCount;
    const int status = questionNumber("MS24");
    // Called for its effect alone: it brings the question onto the page and records its choices.
    // The mouse click below finds the area by position.
    areaOf("MS24", 'C', 2);
    const int strip = StripShowing(engine(), status);
    ASSERT_GE(strip, 0);
    // The point 970, 100 lies in the second choice, which reaches from 960 to 1460 and from 0 to
    // 300.
    StripMouseUp(engine(), strip, LeftButton, 0, choiceLeft(1) + 10, 100);
    // A choice is stored as its bare letter, without the ">" that leads typed text.
    EXPECT_EQ(Mid(stored("ANSIN24"), 1, 2), "B");
    EXPECT_EQ(page().AnswerCommitted, 1);
    EXPECT_EQ(page().FocusedQuestion, status + 1) << "the focus moves on";
    // The commit re-evaluated the list from the question; the pending command work walks on.
    for (int steps = 0; flow().SectionStartQuestion != 0 && steps < 100; ++steps) ContinueQuestionRebuild(engine());
    // The list grows only when the pending rebuild has run to its end. The loop before this gives
    // up after 100 steps, so a rebuild that does not finish fails here and does not hang.
    EXPECT_GT(session().QuestionCount, before);
    EXPECT_EQ(questionNumber("MS22"), status + 1) << "the spouse's questions are asked";

    // The stored choice clicked again: nothing written, the focus stays, the status letter set.
    areaOf("MS24", 'C', 2);
    // Position 14 of a question's entry holds its status letter. It is spoilt here so that finding
    // B again shows that the click restored it, even though no answer was written.
    SetMid(flow().QuestionEntries, (status - 1) * QuestionFlow::EntryWidth + 14, "?");
    StripMouseUp(engine(), StripShowing(engine(), status), LeftButton, 0, choiceLeft(1) + 10, 100);
    EXPECT_EQ(page().AnswerCommitted, 0);
    EXPECT_EQ(page().FocusedQuestion, status);
    EXPECT_EQ(EntryStatus(flow().QuestionEntries, status), "B");
}

TEST_F(AnswerCommitTest, AnEmptiedMaskedBoxStoresTheUnansweredMark) {
    const int box = areaOf("CL15", 'T');
    // The mask is set in the strip's table alone, and that is the one the commit goes by. Text
    // that holds just blanks and the mask's slashes counts as no answer.
    page().StripMask[static_cast<std::size_t>(box / 10)] = "##/##/####";
    typeInto(box, "  /  /    ");
    EXPECT_EQ(stored("DOB1"), ">A?........?");
}

TEST_F(AnswerCommitTest, ADateTypedKeyByKeyUnderTheSamplesMaskIsStored) {
    const int box = areaOf("CL15", 'T');
    ASSERT_EQ(page().StripMask[static_cast<std::size_t>(box / 10)], "DD/MM/YYYY");
    // The box is emptied before it gains the focus, so that it shows the skeleton the digits are
    // placed into.
    page().Qtxt(box).Text.clear();
    AnswerBoxGotFocus(engine(), box);
    EXPECT_EQ(page().Qtxt(box).Text, "  /  /    ");
    for (char digit : std::string("3512101980")) TypeAnswerKey(engine(), box, digit, 0, digit);
    EXPECT_EQ(page().Qtxt(box).Text, "31/10/1980") << "the 5 (no day 35) and the 2 (no month 2x) are refused";
    // No save is asked for here: the key handling commits the answer itself as the date is
    // completed.
    EXPECT_EQ(stored("DOB1"), ">A31/10/1980");
}

// A date typed only in part, left in the box: "5.3.27" under the mask kept "5 /  /    " and
// the will printed it as "3rd , 0". It is never stored; the question keeps its answer and
// the user is told once the page moves on.
TEST(IncompleteDateTest, OnlyAWholeCalendarDateIsComplete) {
    // The cases fall into groups. Whole dates pass, a blank in place of a leading zero included,
    // and so do empty and unanswered boxes, since there is nothing to finish. Missing parts, gaps
    // inside a part and days the calendar lacks are incomplete: 29/02/2024 exists and 29/02/2023
    // does not. Masks without day, month and year letters are not judged, and the order of the
    // parts follows the mask.
    const struct {
        const char* text;
        const char* mask;
        bool incomplete;
    } cases[] = {
        {"31/10/1980", "DD/MM/YYYY", false}, {" 3/ 4/1958", "DD/MM/YYYY", false}, {"29/02/2024", "DD/MM/YYYY", false},
        {"  /  /    ", "DD/MM/YYYY", false}, {"", "DD/MM/YYYY", false},           {"?........?", "DD/MM/YYYY", false},
        {"5 /  /    ", "DD/MM/YYYY", true},  {"31/  /    ", "DD/MM/YYYY", true},  {"05/03/27  ", "DD/MM/YYYY", true},
        {"05/03/2 27", "DD/MM/YYYY", true},  {"05/03", "DD/MM/YYYY", true},       {"31/02/2027", "DD/MM/YYYY", true},
        {"29/02/2023", "DD/MM/YYYY", true},  {"05/00/2027", "DD/MM/YYYY", true},  {"00/03/2027", "DD/MM/YYYY", true},
        {"5 /  /    ", "##/##/####", false}, {"5 /  /    ", "", false},           {"2027/03/ 5", "YYYY/MM/DD", false},
        {"2027/03/  ", "YYYY/MM/DD", true},
    };
    for (const auto& [text, mask, incomplete] : cases)
        EXPECT_EQ(IsIncompleteDate(text, mask), incomplete) << "\"" << text << "\" under " << mask;
}

TEST_F(AnswerCommitTest, AHalfTypedDateKeepsTheAnswerAndTheUserIsToldOnMovingOn) {
    const int box = areaOf("CL15", 'T');
    typeInto(box, "12/03/1960");
    // A whole date must be in the store first, or there would be no answer for the part date to
    // endanger.
    ASSERT_EQ(stored("DOB1"), ">A12/03/1960");
    typeInto(box, "3 /  /    ");
    EXPECT_EQ(stored("DOB1"), ">A12/03/1960") << "the part date replaced the answer";
    // Counted after the part date was committed, so the one message expected below belongs to the
    // move to the next question.
    const std::size_t before = ui().shown.size();
    int next = questionNumber("CL16");
    PositionQuestionStrips(engine(), next, 1, 0);
    ASSERT_EQ(ui().shown.size(), before + 1);
    EXPECT_EQ(ui().shown.back().title, "Date");
    EXPECT_THAT(ui().shown.back().prompt, HasSubstr("not a whole date"));
    // The box goes back to the stored answer, so the page and the store agree again.
    EXPECT_EQ(page().Qtxt(box).Text, "12/03/1960") << "the box still shows the part date";
    // The notice is given once: a second move finds nothing left to tell.
    PositionQuestionStrips(engine(), next, 1, 0);
    EXPECT_EQ(ui().shown.size(), before + 1) << "told twice";
    // The date finished after a part: stored, and nothing more to tell.
    typeInto(box, "3 /  /    ");
    // The whole date replaces the part typed just before it and is stored in the normal way.
    typeInto(box, "03/04/1958");
    EXPECT_EQ(stored("DOB1"), ">A03/04/1958");
}

TEST_F(AnswerCommitTest, AnOverAllocatedShareIsReportedAndKept) {
    // The rebuild after this answer changes which questions are asked, so the scroll range is set
    // again before GF95 is looked up.
    answer(instanced("GIFTS", 0), "B");
    rebuild();
    page().VScroll1.Max = session().QuestionCount - 1;
    const int box = areaOf("GF95", 'T');
    typeInto(box, "100.5", "CheckPtg");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "% Error");
    // The excess is 100.5 - 100, and the message writes it as ".5", without a leading zero.
    EXPECT_THAT(ui().shown.back().prompt, HasSubstr("You have over allocated by .5%\r\nin your entry of 100.5%"));
    EXPECT_EQ(page().Qtxt(box).ForeColor, Rgb(0, 0, 255));
    EXPECT_EQ(page().ShareRejected, 1);
    // The rejected share still goes into the store. It is marked by the blue text and the
    // ShareRejected flag, not by being left out.
    EXPECT_THAT(answerAt(box / 10), HasSubstr("100.5")) << "kept for the totals to read";
}

TEST_F(AnswerCommitTest, APickedValueLandsInTheFirstAnswerBoxAndIsStoredAsTyped) {
    const int box = areaOf("CL12", 'T');
    const int strip = box / 10;
    // The list area takes a code of its own within the strip. It is recorded by hand because the
    // fixture records just boxes and choices.
    const int listArea = strip * 10 + 5;
    page().RegisterField('P', listArea, questionNumber("CL12"), 2);
    // Red is the colour of an unanswered box, and it must turn black once the picked value is in.
    page().Qtxt(box).ForeColor = Rgb(255, 0, 0);
    // The picked value travels in DialogResult, which the commit reads when the pending edit is of
    // kind P.
    page().DialogResult = "Jane Smith";
    page().ClickedStrip = strip;
    page().PendingAnswerEdit = std::string("P") + static_cast<char>(listArea);
    SaveCurrentAnswer(engine(), "");
    EXPECT_EQ(page().Qtxt(box).Text, "Jane Smith");
    EXPECT_EQ(page().Qtxt(box).ForeColor, ColourBlack);
    // The list is item 2, yet the value is stored under A, because it is committed as the text of
    // the first item's box.
    EXPECT_EQ(stored("ANSIN12"), ">AJane Smith") << "committed as the box's typed text";
    EXPECT_TRUE(page().PendingAnswerEdit.empty());
}

TEST_F(AnswerCommitTest, AnAreaNotOnThePageWritesNothing) {
    const std::string before = stored("ANSIN12");
    // Code 149 is not in the page's register, so the commit has no question to write to. The edit
    // is dropped all the same and cannot be applied later to another page.
    page().PendingAnswerEdit = std::string("T") + static_cast<char>(149);
    SaveCurrentAnswer(engine(), "TEXT");
    EXPECT_TRUE(page().PendingAnswerEdit.empty());
    EXPECT_EQ(page().AnswerCommitted, 0);
    EXPECT_EQ(stored("ANSIN12"), before);
}

TEST_F(AnswerCommitTest, NothingIsWrittenWhileThePageShutsTheUserOut) {
    const int box = areaOf("CL12", 'T');
    // A corporate user of access level 1 may only view the interview.
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    typeInto(box, "Jane Doe");
    EXPECT_NE(stored("ANSIN12"), ">AJane Doe");
    // The first bar is lifted before the second is set, so the broker case is tested on its own.
    engine().sessions().CorporateMode = false;
    session().CompanyCode = "d2";
    session().AccessLevel = "2";  // a broker user
    typeInto(box, "Jane Doe");
    EXPECT_NE(stored("ANSIN12"), ">AJane Doe");
    // Company and access level go back to ones that may edit, which leaves the open locator as the
    // single thing that could still hold the commit back.
    session().CompanyCode = "zz";
    session().AccessLevel = "9";
    page().ScrollLocatorActive = true;  // the locator's pause loses no typed answer
    typeInto(box, "Jane Doe");
    EXPECT_EQ(stored("ANSIN12"), ">AJane Doe");
}

TEST_F(AnswerCommitTest, EveryFieldOfAnAddressIsKeptAndSurvivesASave) {
    struct Field {
        int ordinal;
        const char* name;
        const char* text;
    };
    // The three boxes belong to one question, and each has a store name of its own. The ordinal
    // picks the box.
    const Field fields[] = {{1, "EXADDR1", "12 Quay Street"}, {2, "EXADB1", "Sampleton"}, {3, "EXADD1", "SA1 2BC"}};
    for (const Field& field : fields) typeInto(areaOf("EX43", 'T', field.ordinal), field.text);
    for (const Field& field : fields)
        EXPECT_EQ(Mid(stored(instanced(field.name, 0)), 3), field.text) << field.name << " keeps its own field";

    // Drawn again, each box shows its own field.
    for (const Field& field : fields)
        EXPECT_EQ(page().Qtxt(areaOf("EX43", 'T', field.ordinal)).Text, field.text) << field.name;

    // Typing the same town again writes nothing.
    typeInto(areaOf("EX43", 'T', 2), "Sampleton");
    EXPECT_EQ(page().AnswerCommitted, 0);

    std::string path = (home() / "address.wq1").string();
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    ResetQuestionnaireSession(engine());
    // The store has to be empty after the reset, or the values checked after the load could be
    // left over from before.
    ASSERT_EQ(Mid(stored(instanced("EXADB1", 0)), 3), "") << "the new interview starts empty";
    LoadInterviewFile(engine(), path);
    for (const Field& field : fields)
        EXPECT_EQ(Mid(stored(instanced(field.name, 0)), 3), field.text) << field.name << " after a load";
}

}  // namespace
}  // namespace torvaline::testing
