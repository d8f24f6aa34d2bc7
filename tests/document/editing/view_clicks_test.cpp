/*
 * Checks what clicks, scrolling and updates do in the document view, where two pictures show
 * neighbouring pages. A click's height is turned into a line of the page buffer, and the line's
 * marker or the answer printed there decides which row or question becomes current. One group of
 * tests uses a small made-up document with buffer lines written by hand; the other drafts the
 * sample will and clicks on real answers. The tests share the engine's session, layout and page
 * state, so they reset the current row or question before a click to show that the click itself
 * moved it.
 */
#include "document/editing/view_clicks.h"

#include <gtest/gtest.h>

#include <iostream>
#include "app/sample_will.h"
#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_hotspots.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "platform/printing/recording_canvas.h"
#include "printing/forms/drawn_forms.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"

namespace torvaline::testing {
namespace {

// Fourteen plain rows on pages of 50 lines, each 263 high. The row count matters: the markers used
// below name rows up to 14.
class ViewClicksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().layout().SetPageLines(50);
        engine().layout().LinePitch = 263;
        std::string source;
        for (int row = 1; row <= 14; ++row) source += "WP R" + std::to_string(row) + " | 1 0 0 | | Text.\n";
        PutDocumentRows(engine(), ParseDocumentRows(source));
    }
    DocumentEditing& editing() { return engine().editing(); }
    // The lines start 150 below the top of the picture. The line number counts from 0, and the
    // extra 10 puts the click inside the line, not on its edge.
    double yOfLine(int lineInPage) { return 150 + lineInPage * 263 + 10; }
};

TEST_F(ViewClicksTest, AClickFindsItsBufferLineOnThePictureOfItsPage) {
    // The height is 3 * 263 below the top, so three lines are passed and the fourth is hit.
    // Picture 1 shows the second page, which adds 50.
    EXPECT_EQ(ClickedBufferLine(engine(), 1, 150 + 3 * 263), 50 + 4);
    EXPECT_EQ(ClickedBufferLine(engine(), 0, 150 + 3 * 263), 4);
    engine().documentView().ScrollValue = 120;  // page 2, an even page
    EXPECT_EQ(ClickedBufferLine(engine(), 0, 150), 101);
    EXPECT_EQ(ClickedBufferLine(engine(), 1, 150), 151);
}

TEST_F(ViewClicksTest, AMarginClickSelectsTheRowOfItsMarker) {
    engine().commands().EditToolsOpen = true;
    engine().sessions().CorporateMode = true;
    struct Case {
        int lineInPage;
        std::string text;
        double x;
        int row;  // the current row after the click (from 1)
    };
    // Only the first case may move the row. The others each break one condition, and the row stays
    // at the 1 set before the click.
    const std::vector<Case> cases = {
        {10, "Pn012 text", 800, 12},
        {11, "Pn312 text", 800, 1},   // no row marker: ignored
        {2, "Pn013 text", 800, 1},    // one of the first five lines
        {12, "Pn014 text", 3000, 1},  // outside the margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editing().CurrentRow = 1;
        // Buffer lines count from 1 and lineInPage from 0, hence the added 1.
        engine().layout().buffer().SetLine(c.lineInPage + 1, c.text);
        DocumentPartMouseDown(engine(), 0, 1, c.x, yOfLine(c.lineInPage));
        EXPECT_EQ(editing().CurrentRow, c.row);
    }
    engine().session().CompanyCode = "g3";
    engine().layout().buffer().SetLine(3, "Pn013 text");
    DocumentPartMouseDown(engine(), 0, 1, 800, yOfLine(2));
    EXPECT_EQ(editing().CurrentRow, 13) << "g3 takes clicks on the first lines";
}

TEST_F(ViewClicksTest, ThePageIndicatorNamesThePageAtTheThumb) {
    const PageIndicator first = PageIndicatorAt(engine(), 10, 9000, 7150, 200, 600);
    EXPECT_EQ(first.caption, "Page 1");
    EXPECT_DOUBLE_EQ(first.left, 9000 - 615);
    // The top follows the first line of the page, not the exact scroll value: (7150 - 650) / 200 =
    // 32.5 a line, times -1 for page 1, plus 240, gives 207.5.
    EXPECT_DOUBLE_EQ(first.top, (7150 - 650) / 200.0 * -1 + 240);
    const PageIndicator third = PageIndicatorAt(engine(), 120, 9000, 7150, 200, 600);
    EXPECT_EQ(third.caption, "Page 3");
    // Page 3 starts 100 lines on, so the factor is 99 and the top is 32.5 * 99 + 240 = 3457.5.
    EXPECT_DOUBLE_EQ(third.top, (7150 - 650) / 200.0 * 99 + 240);
}

TEST_F(ViewClicksTest, ShortScrollsTurnOnePageAndLongOnesRedrawBoth) {
    DrawingSurfaces& surfaces = engine().surfaces();
    for (int line = 1; line <= 200; ++line) engine().layout().buffer().SetLine(line, "Text");
    engine().layout().LastPageLine() = 200;
    struct Case {
        int from, to;
        std::array<bool, 2> repainted;
    };
    // Even pages counted from 0 go in picture 0 and odd ones in picture 1. From 45 to 50, page 1
    // stays in picture 1 and only picture 0 changes, from page 0 to page 2. The move to 57 ends on
    // the same two pages, yet its length makes both pictures redraw.
    const std::vector<Case> cases = {
        {45, 50, {true, false}},   // five lines on: page 2 comes in below page 1
        {45, 47, {false, false}},  // the same pages
        {45, 57, {true, true}},    // a jump of 12 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        engine().documentView().ScrollValue = c.from;
        engine().documentView().CreateDocImage(0, 0);
        DocumentScrollChange(engine(), c.from);
        // The length of the next scroll is measured from this value, so it has to match the
        // starting position of the case.
        editing().LastScrollValue = c.from;
        // A pixel is left in each picture as a marker. Repainting discards the recorded calls, so
        // a marker that is gone afterwards means that the picture was redrawn.
        for (int index = 0; index < 2; ++index) surfaces.recordedPart(index).PSet(1, 1, Rgb(1, 2, 3));
        DocumentScrollChange(engine(), c.to);
        for (int index = 0; index < 2; ++index) {
            const auto& calls = surfaces.recordedPart(index).calls;
            const bool marked = std::any_of(calls.begin(), calls.end(), [](const CanvasCall& call) {
                return call.kind == CanvasCall::Kind::Pixel && call.x == 1 && call.y == 1;
            });
            EXPECT_EQ(!marked, c.repainted[static_cast<std::size_t>(index)]) << "picture " << index;
        }
    }
}

TEST_F(ViewClicksTest, UpdateWithEditsKeepsThemOnYesAndRecordsThemInA5OnNo) {
    // "UE" in place of "WP" at the start of the cell marks row 3 as edited, which makes
    // UpdateDocument ask about the edits.
    engine().document().tables().Row(3)[1].replace(0, 2, "UE");
    ui().queueReply(ButtonYes);
    UpdateDocument(engine());
    EXPECT_EQ(editing().LastUpdateAction, "CreateandKeep");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.front().title, "Update Document");

    engine().session().CompanyCode = "a5";
    // Marks the row again so that the second update has an edit to ask about, whatever the first
    // left of the mark.
    engine().document().tables().Row(3)[1].replace(0, 2, "UE");
    ui().queueReply(ButtonNo);
    UpdateDocument(engine());
    EXPECT_EQ(editing().LastUpdateAction, "CreateandLose");
    const EditHistory& history = engine().interviewFiles().History;
    int edited = 0;
    // History rows count from 1. The entry is recognised by the edit mark followed by the row's
    // name, R3.
    for (int i = 1; i <= history.EditHistoryCount; ++i)
        edited += history.Rows[static_cast<std::size_t>(i)][1].starts_with("UER3");
    EXPECT_EQ(edited, 1) << "the edited row is kept in the history before the rebuild drops it";
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

class LiveLinkTest : public SampleEditionTest {};

TEST_F(LiveLinkTest, AClickOnAnAnswerJumpsToItsQuestionOnceTheDocumentIsCurrent) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    engine().layout().LayoutDocument();
    engine().sessions().QuestionnaireOpen = true;
    DocumentLayout& layout = engine().layout();
    // The first answer printed on page 1 below its top lines that the client gave (kept in
    // a cell of the store, not worked out from others).
    int line = 0;
    PageRun answer;
    AnswerStore& store = engine().store();
    for (int at = 6; at < layout.LinesPerPage() && line == 0; ++at)
        for (const PageRun& run : DecodePageRuns(layout.buffer().Line(at))) {
            // The format needs at least three characters, since the name taken from it starts at
            // the third. Paragraph markers and blank runs are no answers.
            if (run.format.size() < 3 || IsParagraphMarker(run.words) || Trim(run.words).empty()) continue;
            // Reset before each look-up, so that a position above 0 can only come from this run
            // and not from an earlier one.
            store.LastCellPosition = 0;
            // The store's key has the parts in another order than the format: up to eight
            // characters from the third on, then the first two.
            if (store.Look(Left(run.format.substr(2), 8) + run.format.substr(0, 2), "ANY").empty() ||
                store.LastCellPosition <= 0)
                continue;
            line = at;
            answer = run;
            break;
        }
    ASSERT_GT(line, 0);
    // Aims 5 inside the run's left edge, with 250 for the offset of the page in the picture. The
    // height is the middle of the line, and line counts from 1 here, hence line - 1.
    const double x = answer.viewX + 250 + 5;
    const double y = 150 + (line - 1) * layout.LinePitch + layout.LinePitch / 2.0;

    // While an update is due, the printed answers may lag behind the store, so the click brings a
    // message instead of a jump.
    engine().page().UpdateRequired = 1;
    DocumentPartMouseDown(engine(), 0, 1, x, y);
    ASSERT_FALSE(ui().shown.empty()) << answer.format;
    EXPECT_EQ(ui().shown.back().title, "Link Not Active");
    EXPECT_EQ(ui().shown.back().prompt, "Document must be updated \r\nprior to selecting Live Links");

    engine().page().UpdateRequired = 0;
    // Question 0 stands for no question chosen, so any value above it afterwards comes from the
    // click.
    engine().session().CurrentQuestion = 0;
    DocumentPartMouseDown(engine(), 0, 1, x, y);
    const int question = engine().session().CurrentQuestion;
    EXPECT_GT(question, 0) << "the questionnaire moved to the answer's question";
    EXPECT_EQ(engine().page().FocusedQuestion, question) << "and the page focuses it";

    // Hot-spot mode finds the question by the store name of the area clicked.
    engine().session().CompanyCode = "d6";
    engine().session().CurrentQuestion = 0;
    // The area carries the name without the two leading characters of the format, unlike the key
    // used for the store look-up above. The click at 1500, 1100 lies inside it.
    engine().printing().forms().FormHotSpots[0][0] = {1000, 1000, 2000, 1300, Trim(answer.format.substr(2))};
    DocumentPartMouseDown(engine(), 0, 1, 1500, 1100);
    EXPECT_EQ(engine().session().CurrentQuestion, question);

    // On a form's page the page hotspot under the click names the answer.
    engine().session().CompanyCode = "zz";
    engine().productSettings().ProductKind = FormProduct;
    AddPageHotspot(engine(), 1, Trim(answer.format.substr(2)), 3000, 3000, 1000, 300, 1);
    // The three clicks share one height. The one on picture 0 and the one at 5000 on picture 1
    // leave the question at 0, so both the picture and the position have to fit the hotspot.
    for (const auto& [picture, clickX, jumps] :
         {std::tuple{0, 3500.0, false}, std::tuple{1, 5000.0, false}, std::tuple{1, 4000.0, true}}) {
        engine().session().CurrentQuestion = 0;
        DocumentPartMouseDown(engine(), picture, 1, clickX, 3300);
        EXPECT_EQ(engine().session().CurrentQuestion, jumps ? question : 0) << picture << " " << clickX;
    }
}

TEST_F(LiveLinkTest, AClickClosesTheLocatorOverTheLinkedQuestionnaire) {
    engine().sessions().QuestionnaireOpen = true;
    PageModel& page = engine().page();
    page.ScrollLocatorActive = true;
    // The saved scroll differs from the current 30, so a final 7 shows that the click put the page
    // back where it was before the locator opened.
    page.LocatorSavedScroll = 7;
    page.VScroll1.Value = 30;
    DocumentPartMouseDown(engine(), 0, 1, 800, 100);
    EXPECT_FALSE(page.ScrollLocatorActive);
    EXPECT_EQ(page.VScroll1.Value, 7);
}

TEST_F(ViewClicksTest, UpdateGivingUpTheEditsInA2OpensTheEditedStatusKey) {
    engine().session().CompanyCode = "a2";
    engine().session().StatusString = "ABCDEFGH1";
    engine().document().tables().Row(3)[1].replace(0, 2, "UE");
    ui().queueReply(ButtonNo);
    UpdateDocument(engine());
    EXPECT_EQ(editing().LastUpdateAction, "CreateandLose");
    // Only the fifth character changes, from E to e; the rest of the status string must come
    // through untouched.
    EXPECT_EQ(engine().session().StatusString, "ABCDeFGH1");
}

}  // namespace
}  // namespace torvaline::testing
