#include "questionnaire/page/strip_mouse.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "page_fixture.h"
#include "picklists/pick_lists.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/mapped_fields.h"

namespace torvaline::testing {
namespace {

// The box shelf's cells: 150 twips across and 210 down from (555, 195).
struct ShelfCase {
    double x, y;
    int column, row;
};

TEST(BoxShelf, CellsCoverTheirRectangles) {
    for (const ShelfCase& c : {ShelfCase{555, 195, 1, 1}, ShelfCase{704, 404, 1, 1}, ShelfCase{705, 195, 2, 1},
                               ShelfCase{555, 405, 1, 2}, ShelfCase{554, 195, 0, 1}, ShelfCase{900, 700, 3, 3}}) {
        const ShelfCell cell = BoxShelfCellAt(c.x, c.y);
        EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
    }
}

class StripMouseTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        questions(20);
        DrawQuestionStrips(engine(), 1);
        // The current record's shelf has 3 columns and 2 rows.
        MapRecordFields(engine(), {{"AMTB", "3"}, {"AMTS", "2"}});
        page().Quest(2).MarkerText = "BOXSHELF";
    }
    std::string shelf() { return engine().store().Look("BOXSHELF", "ANY"); }
};

TEST_F(StripMouseTest, AShelfCellIsRecordedAndRevised) {
    StripMouseDown(engine(), 2, LeftButton, 0, 560, 200);
    EXPECT_THAT(shelf(), ::testing::EndsWith(" 1, 1"));
    StripMouseDown(engine(), 2, LeftButton, 0, 555 + 2 * 150 + 5, 195 + 210 + 5);
    EXPECT_THAT(shelf(), ::testing::EndsWith(" 3, 2"));
}

TEST_F(StripMouseTest, AShelfClickOutsideTheShelfOrWithAnotherButtonWritesNothing) {
    StripMouseDown(engine(), 2, LeftButton, 0, 555 + 3 * 150 + 5, 200);  // column 4 of 3
    StripMouseDown(engine(), 2, 2, 0, 560, 200);                         // the right button
    StripMouseDown(engine(), 2, LeftButton, 0, 560, 195 + 2 * 210 + 5);  // row 3 of 2
    EXPECT_EQ(shelf(), "");
}

TEST_F(StripMouseTest, AListButtonIsDrawnPressedAndRunsOnRelease) {
    StripButton& button = page().StripButtonTable[3 * 10 + 1];
    button.Left = 6000;
    button.Top = 100;
    button.ListCode = "LIST01";
    StripMouseDown(engine(), 3, LeftButton, 0, 6100, 150);
    EXPECT_EQ(page().PressedButton, 31);
    StripMouseUp(engine(), 3, LeftButton, 0, 6100, 150);
    // The list button's action ran: an empty list says so.
    EXPECT_EQ(engine().pickLists().CurrentListDefinition, "0 LIST01  ");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "No Items Found");
    EXPECT_EQ(button.Left, 0) << "a second click before the rebuild does not repeat the action";
    StripMouseUp(engine(), 3, LeftButton, 0, 6100, 150);
    EXPECT_EQ(ui().shown.size(), 1u);
}

TEST_F(StripMouseTest, ReleasingAwayFromThePressedButtonReleasesIt) {
    StripButton& button = page().StripButtonTable[3 * 10];
    button.Present = -1;  // placed by the strip's build: only such a button is drawn
    button.Left = 6000;
    button.Top = 100;
    StripMouseDown(engine(), 3, LeftButton, 0, 6100, 150);
    const std::size_t drawnWhilePressed = page().Quest(3).picture->calls.size();
    StripMouseUp(engine(), 3, LeftButton, 0, 100, 50);
    EXPECT_EQ(page().PressedButton, -1);
    EXPECT_GT(page().Quest(3).picture->calls.size(), drawnWhilePressed) << "the released button is drawn again";
}

TEST_F(StripMouseTest, ClicksAreIgnoredWhileEditingIsBarred) {
    // A corporate user of access level 1 may only view the interview.
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    StripMouseUp(engine(), 5, LeftButton, 0, 100, 50);
    EXPECT_EQ(page().FocusedQuestion, 1);
}

// A click on a choice of a question whose answers are locked, by edition and product.
struct LockedClickCase {
    const char* name;
    const char* edition;
    const char* product;
    int locked;
    const char* secondChoice;
    bool taken;
};

class LockedQuestionClicks : public StripMouseTest, public ::testing::WithParamInterface<LockedClickCase> {};

TEST_P(LockedQuestionClicks, TakeTheClickOnlyWhereTheRulesLetThem) {
    const LockedClickCase& c = GetParam();
    engine().session().CompanyCode = c.edition;
    engine().session().ProductCode = c.product;
    QuestionPresentation& presentation = engine().presentation();
    presentation.Definition.AnswerChoices[1] = "Yes";
    presentation.Definition.AnswerChoices[2] = c.secondChoice;
    presentation.QuestionLocked = c.locked;
    page().AnswerPositionTable[5 * 10].Field = {0, 360, 0, 860, 300};
    StripMouseUp(engine(), 5, LeftButton, 0, 400, 100);
    EXPECT_EQ(page().FocusedQuestion, 6) << "the clicked question is focused either way";
    // A taken click commits with the choice's focus mode; a refused one leaves mode 2.
    EXPECT_EQ(page().FocusEntryMode, c.taken ? 33 : 2);
}

INSTANTIATE_TEST_SUITE_P(Table, LockedQuestionClicks,
                         ::testing::Values(LockedClickCase{"open_question", "zz", "wp", 0, "No", true},
                                           LockedClickCase{"locked", "zz", "wp", 1, "No", false},
                                           LockedClickCase{"locked_with_not_applicable", "zz", "wp", 1, "N/A", true},
                                           LockedClickCase{"locked_with_lower_case_nvp", "zz", "wp", 1, "nvp", true},
                                           LockedClickCase{"a9_never", "a9", "wp", 1, "N/A", false},
                                           LockedClickCase{"b1_d8_never", "b1", "d8", 1, "N/A", false},
                                           LockedClickCase{"b1_other_product", "b1", "wp", 1, "N/A", true}),
                         [](const ::testing::TestParamInfo<LockedClickCase>& param) {
                             return std::string(param.param.name);
                         });

// Grid tick cells: cell (1, 1) of strip 4, a column 1000 wide from x 360; rows from y 0.
class TickCells : public StripMouseTest {
protected:
    void SetUp() override {
        StripMouseTest::SetUp();
        GridCells& grid = page().GridCellTable[4];
        grid.Kind = "Standard Table";
        grid.ColumnWidth[1] = 1000;
        engine().presentation().StripLineHeight = 200;
        page().AddFocusStop(3000 + 4 * 100 + 11);
    }
    void kind(const std::string& text) { page().GridCellTable[4].CellKind[1][1] = text; }
    void clickAt(double x) { StripMouseUp(engine(), 4, LeftButton, 0, x, 50); }
    std::string cell() { return GetStripCellValue(engine(), 4, 1, 1); }
};

TEST_F(TickCells, YesNoTicksFollowTheHalfClicked) {
    kind("DCHECK");
    clickAt(400);  // left half
    EXPECT_EQ(cell(), "Yes");
    EXPECT_EQ(page().UpdateRequired, 1);
    clickAt(1300);  // right half, on Yes
    EXPECT_EQ(cell(), "No");
    page().UpdateRequired = 0;
    clickAt(1300);  // right half, not Yes: only the focus moves
    EXPECT_EQ(cell(), "No");
    EXPECT_EQ(page().AnswerEditState, 2);
}

TEST_F(TickCells, AYesNoNotApplicableTickEmptiesOnTheRight) {
    kind("DCHECKYNA");
    clickAt(400);
    EXPECT_EQ(cell(), "Yes");
    clickAt(1300);
    EXPECT_EQ(cell(), "");
}

TEST_F(TickCells, ANotApplicableTickTogglesAnywhere) {
    kind("DCHECKNA");
    clickAt(1300);
    EXPECT_EQ(cell(), "Yes");
    page().UpdateRequired = 0;
    clickAt(400);
    EXPECT_EQ(cell(), "");
    EXPECT_EQ(page().UpdateRequired, 0) << "clearing an N/A tick leaves the document current";
}

TEST_F(TickCells, ADataCellTakesTheMainAnswerBox) {
    kind("D");
    page().GridCellTable[4].CellMaxLength[1][1] = 12;
    clickAt(400);
    const AnswerBox& box = page().Qtxt(40);
    EXPECT_TRUE(box.Visible);
    EXPECT_EQ(box.Left, 360);
    EXPECT_EQ(box.Width, 1015);
    EXPECT_EQ(box.MaxLength, 12);
    EXPECT_EQ(page().EditedCellColumn, 1);
    EXPECT_EQ(page().FocusedAnswerBox, 40);
}

TEST_F(TickCells, ProductUmsRowsAreTwiceTheLineHigh) {
    kind("DCHECK");
    // Row 1 reaches line height + 100 down (300), or twice the line height + 100 in um (500).
    StripMouseUp(engine(), 4, LeftButton, 0, 400, 400);
    EXPECT_EQ(cell(), "");
    engine().session().ProductCode = "um";
    StripMouseUp(engine(), 4, LeftButton, 0, 400, 400);
    EXPECT_EQ(cell(), "Yes");
}

TEST_F(TickCells, NoTickIsWrittenWhileThePageShutsTheUserOut) {
    kind("DCHECK");
    engine().session().AccessLevel = "1";
    clickAt(400);
    EXPECT_EQ(cell(), "");
}

}  // namespace
}  // namespace torvaline::testing
