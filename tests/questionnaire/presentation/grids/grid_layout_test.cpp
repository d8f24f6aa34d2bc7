/*
 * Checks how a question written as a grid turns into cells, focus stops, drawing calls, printed
 * and engine records, HTML and a stored answer. A test gives its grid lines to useGrid, which
 * builds a small product and sets grid_, the number the other helpers work from. Cells are stored
 * before the layout that should show them, and the test then reads the page's tables or the
 * recording canvas. The HTML tests share this set-up but lay the grid out for the browser and read
 * the markup.
 */
#include "questionnaire/presentation/grids/grid_layout.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/records/matrix_lists.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Grids written as kbc texts: lines parted by CR LF.
std::string gridText(const std::vector<std::string>& lines) {
    // Breaks and quotes go in as backslash escapes, because the result stands inside a quoted text
    // of the question source, where a bare quote would end it early.
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\\r\\n";
        for (char c : line) text += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return text;
}

std::string question(const std::string& label, const std::string& variable, const std::string& text,
                     const std::string& next) {
    // The next label serves twice, as the item's target and as the goto, so the walk goes on to
    // the same question either way.
    return "question " + label + "\n    variable " + variable + "\n    text    \"" + text + "\"\n    item    * \"x\" " +
           next + "\n    goto    " + next + "\n    default ?\n";
}

class GridLayoutTest : public PresentationTest {
protected:
    // Questions IN2 (the grid given; the walk starts there) and END1 after it.
    void useGrid(const std::vector<std::string>& lines) {
        useProductQuestions(question("IN2", "ASST", gridText(lines), "END1") +
                            question("END1", "ENDQ", "The end", "END"));
        grid_ = questionNumber("IN2");
        // A failed ASSERT leaves useGrid only; the calling test runs on with grid_ at 0.
        ASSERT_GT(grid_, 0);
    }
    void storeCells(const std::string& list) { answer(instanced("ASST", 0), list); }
    std::string stored() { return answerOf(grid_); }
    void draw(int strip = 2) { buildDrawn(grid_, strip); }
    const GridCells& cells(int strip = 2) { return page().GridCellTable[static_cast<std::size_t>(strip)]; }
    std::vector<int> stops() {
        return {page().FocusStopList.begin(), page().FocusStopList.begin() + page().FocusStopCount};
    }
    // The cast is unchecked and relies on the strip having been given a recording canvas.
    RecordingCanvas& canvas(int strip = 2) { return static_cast<RecordingCanvas&>(page().Quest(strip).canvas()); }
    int grid_ = 0;
};

TEST_F(GridLayoutTest, CellListsAreOneTableOfCells) {
    useGrid({"Style = \"Standard Table\"", "Column1 = \"*x5\""});
    Engine& e = engine();
    SetStripCellValue(e, 3, 1, 1, "A");
    EXPECT_EQ(e.page().StripCellList[3], "*>[1,1=A]");
    // The second write to 1,1 replaces the value where it stands; adding a second entry would
    // leave two values for one cell.
    SetStripCellValue(e, 3, 1, 1, "B");
    EXPECT_EQ(e.page().StripCellList[3], "*>[1,1=B]");

    struct Case {
        std::string list;
        int column, row;
        std::string value, after, read;
    };
    const Case cases[] = {
        {">*[1,1=A]", 2, 1, "x", ">*[1,1=A][2,1=x]", "x"},      // the stored prefix stays in front
        {"*>[1,2=]", 1, 2, "", "*>[1,2=]", ""},                 // an empty cell reads empty
        {"*>[1,10=a]", 10, 1, "b", "*>[1,10=a][10,1=b]", "b"},  // 10,1 and 1,10 are apart
        {"*>[11,1=A]", 1, 1, "B", "*>[11,1=A][1,1=B]", "B"},
        {"*>[2,1=x[1,1=y][1,1=z]", 1, 1, "q", "*>[2,1=x[1,1=y][1,1=q]", "q"},  // a key inside a value is no cell
        {"*>", 1, 1, "a]b[c", "*>[1,1=a)b(c]", "a)b(c"},                       // brackets never cut a value
        {">*?........?[2,3=5]", 2, 3, "6", ">*?........?[2,3=6]", "6"},        // a mark before the first cell
        // An unanswered grid's single blank: its first cell was lost after Next and Back.
        {" ", 1, 2, "House", " [1,2=House]", "House"},
        {" [1,2=House]", 1, 2, "Home", " [1,2=Home]", "Home"},
    };
    // Each case changes its own copy of the list and reads the same cell back. A new cell goes to
    // the end, a known one keeps its place, and square brackets in a value become round: a]b[c is
    // stored as a)b(c.
    for (const Case& c : cases) {
        std::string list = c.list;
        SetCellInList(list, c.column, c.row, c.value);
        EXPECT_EQ(list, c.after) << c.list;
        EXPECT_EQ(GetCellInList(list, c.column, c.row), c.read) << c.list;
    }
    EXPECT_EQ(GetCellInList("*>[1,2=]", 3, 3), "");
    EXPECT_EQ(GetCellInList("*>[1,1=open", 1, 1), "") << "a cell without its ] reads empty";
    EXPECT_EQ(GetStripCellValue(e, 17, 1, 1), "") << "a list off the table";
    // Nothing is expected after this: it is enough that a write to list -1 returns.
    SetStripCellValue(e, -1, 1, 1, "x");
}

TEST_F(GridLayoutTest, ColumnsAreMeasuredFittedAndRepeated) {
    // Column 2 has four lines and gives the table its four rows; the columns with one line repeat
    // it down to row 4. The malformed line and column 11 must add no stops, which the count at the
    // end would show.
    useGrid({"Style = \"Standard Table\"", "MainHeading = \"A heading that is much wider than its two columns\"",
             "Column1 = \"One\"", "Column2 = \"*x3\"", "Column2 = \"*x3\"", "Column2 = \"*x3\"", "Column2 = \"*x3\"",
             "Column3 = \"*x 5 (##/##)\"", "Column4 = \"CHECKNA\"", "Column5 = \"CHECKYN\"", "Bad line",
             "Column11 = \"past the tenth column\""});
    draw();
    const GridCells& g = cells();
    EXPECT_EQ(g.Kind, "Standard Table");
    double sum = 0;
    for (int i = 1; i <= 10; ++i) sum += g.ColumnWidth[static_cast<std::size_t>(i)];
    RecordingCanvas& c = canvas();
    c.SetFontSize(12);
    // Goes up to the next step of 15: a width of 100 gives floor(115 / 15) = 7 steps, so 105,
    // while an exact 105 goes on to 120. The font size is set first because the measured width
    // depends on it.
    const double heading = 15 * std::floor((c.TextWidth("  " + g.Heading) + 15) / 15);
    EXPECT_EQ(sum, heading) << "the columns fill the heading exactly";
    EXPECT_EQ(std::fmod(g.ColumnWidth[2], 15), 0);
    EXPECT_NEAR(g.ColumnWidth[5], 2 * g.ColumnWidth[4], 30) << "NA 630 and YN 1260 widen alike";
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(g.CellKind[1][static_cast<std::size_t>(j)], "HOne") << j;
    EXPECT_EQ(g.CellKind[1][5], "");
    // These tables are indexed by column, then row. The 5 in the definition becomes the length,
    // and each # of its pattern a 9 in the mask.
    EXPECT_EQ(g.CellMaxLength[3][1], 5);
    EXPECT_EQ(g.CellMask[3][1], "99/99");
    EXPECT_EQ(g.CellKind[3][1].substr(0, 6), "D*****");
    EXPECT_EQ(g.CellMaxLength[2][1], 3);
    EXPECT_EQ(g.CellMaxLength[3][2], 0) << "a repeated cell keeps its own length";
    EXPECT_EQ(g.Top, 60);

    // Strip 2: stops 3000 + 200 + column * 10 + row; NA one, YN two, for every row.
    const std::vector<int> s = stops();
    // Column 4, row 1 gives 3000 + 200 + 40 + 1 = 3241. The second choice of a tick cell has its
    // stop 15000 higher, so YN has 3251 and 18251, while NA has no 18241.
    EXPECT_EQ(std::count(s.begin(), s.end(), 3241), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), 18241), 0);
    EXPECT_EQ(std::count(s.begin(), s.end(), 3251), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), 18251), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), 3254), 1) << "the YN cell repeats in row 4";
    // Columns 2, 3 and 4 give one stop a row and column 5 gives two: 12 + 8 = 20. Column 1 is a
    // label and gives none.
    EXPECT_EQ(s.size(), 4U + 4U + 4U + 4U * 2) << "columns 2 to 5 in four rows";
}

TEST_F(GridLayoutTest, ElevenRowsDrawTenAndALockedGridIsGreyWithoutStops) {
    std::vector<std::string> lines{"Style = \"Standard Table\""};
    for (int k = 1; k <= 11; ++k) lines.push_back("Column1 = \"*x4\"");
    lines.push_back("Column2 = \"CHECKYN\"");
    useGrid(lines);
    // Row 11 gets a value too, so that its absence from the canvas shows the row was cut and not
    // merely empty.
    storeCells(">*[1,1=Kept][1,11=never]");
    draw();
    EXPECT_EQ(stops().size(), 10U + 10U * 2);
    std::vector<std::string> texts = canvas().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Kept"), texts.end()) << "the value through the off-screen picture";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "never"), texts.end());

    presentation().QuestionLocked = 1;
    // Stops and recorded calls are emptied so that the counts below belong to the locked layout
    // alone.
    page().ClearFocusStops();
    canvas().calls.clear();
    LayoutGridQuestion(engine(), 0);
    EXPECT_EQ(cells().CellKind[1][1], "") << "a locked text cell loses its definition";
    EXPECT_EQ(stops().size(), 10U * 2) << "the tick cells keep theirs";
    int grey = 0;
    for (const CanvasCall& call : canvas().callsOf(CanvasCall::Kind::FilledBox))
        if (call.colour == Rgb(192, 192, 192)) ++grey;
    EXPECT_EQ(grey, 10);
}

// A column's "CTOTAL" cell shows the sum of the values typed above it, not its name.
TEST_F(GridLayoutTest, AColumnTotalCellShowsTheSumOfItsColumn) {
    // Rows 1 to 3 take values and row 4 holds the total. An empty list sums to 0, and the gap at
    // row 2 in the last case adds nothing: 10.5 + 2.25 = 12.75.
    const struct {
        const char* cells;
        const char* total;
    } cases[] = {{">*", "0"}, {">*[1,1=250][1,2=1000]", "1250"}, {">*[1,1=10.5][1,3=2.25]", "12.75"}};
    for (const auto& c : cases) {
        useGrid({"Style = \"Standard Table\"", "Column1 = \"*x10\"", "Column1 = \"*x10\"", "Column1 = \"*x10\"",
                 "Column1 = \"CTOTAL\""});
        storeCells(c.cells);
        // Without this, a text recorded for an earlier case could decide the checks of this one.
        canvas().calls.clear();
        draw();
        const std::vector<std::string> texts = canvas().texts();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "CTOTAL"), texts.end()) << c.cells;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.total), texts.end())
            << c.cells << ": no total " << c.total << " in " << ::testing::PrintToString(texts);
    }
}

TEST_F(GridLayoutTest, NoStartGapStartsAboveTheStripAndTheMarkerBarAtItsTop) {
    useGrid({"Style = \"Standard Table\" NO START GAP", "Column1 = \"*x4\""});
    draw();
    // An ordinary grid starts at 60, so leaving out the gap moves the top up by 75.
    EXPECT_EQ(cells().Top, -15);
    // The bar is recognised by its left, top and right edges; its height and colour are not
    // checked.
    bool bar = false;
    for (const CanvasCall& call : canvas().callsOf(CanvasCall::Kind::FilledBox))
        if (call.x == 270 && call.y == 0 && call.x2 == 360) bar = true;
    EXPECT_TRUE(bar);
}

TEST_F(GridLayoutTest, PrintedAndEngineGridsRecordTheirElements) {
    useGrid({"Style = \"Standard Table\"", "MainHeading = \"Assets\"", "Heading1 = \"Item\"", "Column1 = \"*x4 RGT\"",
             "Column2 = \"CHECKYN\""});
    // Heading1 takes row 1, so the first line of each column lands in row 2 and the values are
    // stored under 1,2 and 2,2.
    storeCells(">*[1,2=Car][2,2=Yes]");
    // The last argument turns on layout recording, which fills PrintedBoxTable. A box's text keeps
    // its format mark: Car in a column marked RGT is recorded as CarRGT.
    buildDrawn(grid_, 2, 1);
    std::vector<std::string> printed;
    for (const PrintedBox& box : presentation().PrintedBoxTable) printed.push_back(box.Text);
    EXPECT_THAT(printed, ::testing::IsSupersetOf({"AssetsHDG", "ItemHDG", "CarRGT", "CTRYes", "CTRNo"}));

    // Cleared first, so that the records found below come from the draw under the engine host's
    // launch mode.
    engine().engineMessages().ClearEngineMessage();
    session().ServiceLaunchMode = EngineHostLaunchMode;
    draw();
    const std::string& message = engine().engineMessages().message();
    for (const char* record : {"ZH", "ZL", "ZI", "ZC"}) EXPECT_THAT(message, HasSubstr(record)) << record;
    EXPECT_THAT(message, HasSubstr(":: 1, 2"));
}

TEST_F(GridLayoutTest, EditionA3WritesNoIntoAnEmptyTickCell) {
    useGrid({"Style = \"Standard Table\"", "Column1 = \"CHECKYN\"", "Column2 = \"CHECKYN\""});
    storeCells(">*[2,1=Yes]");
    draw();
    EXPECT_EQ(stored(), ">*[2,1=Yes]") << "other editions leave the answer as it is";
    session().CompanyCode = "a3";  // the layout again, as that edition lays it out
    session().CurrentQuestion = grid_;
    LayoutGridQuestion(engine(), 0);
    // The new No goes behind the cell of column 2, because added cells are appended; the Yes
    // already given stays.
    EXPECT_EQ(stored(), ">*[2,1=Yes][1,1=No]");
}

class GridHtmlTest : public GridLayoutTest {
protected:
    // Builds the grid for the browser as the page's `place`-th question.
    const GridHtml& html(int place = 1) {
        // The strip build comes first, as it reads the question that the HTML layout works on. The
        // result refers to the presentation's own Grid, so a later layout changes what the caller
        // holds.
        buildNoDraw(grid_);
        LayoutGridHtml(engine(), place);
        return presentation().Grid;
    }
};

TEST_F(GridHtmlTest, CellsCarryTheirNamesTotalsAndJoins) {
    useGrid({"Style = \"Standard Table\"", "MainHeading = \"Assets\"", "Heading1 = \"Asset\"", "Heading2 = \"...\"",
             "Heading3 = \"Value\"", "Heading4 = \"...\"", "Heading5 = \"...\"", "Column1 = \"Home\"",
             "Column2 = \"*x30\"", "Column2 = \"*x30\"", "Column2 = \"*x30\"", "Column3 = \"*x10\"",
             "Column3 = \"*x10\"", "Column3 = \"CTOTAL\"", "Column6 = \"CHECKYN\"", "Column10 = \"*****\""});
    storeCells(">*[2,3=' < > & \"][6,2=Yes]");
    const GridHtml& g = html(4);
    EXPECT_EQ(exported().ExportQuestionText, "TABLE");
    // A field's name is a letter, then place, column and row in two digits each: place 4, column
    // 2, row 3 gives I040203.
    EXPECT_THAT(g.Cells[2][3], HasSubstr("name=I040203"));
    EXPECT_THAT(g.Cells[2][3], HasSubstr("value='&#39; &lt; &gt; &amp; &quot;'"));
    EXPECT_THAT(g.Cells[2][3], HasSubstr("maxlength=30>"));
    // Headings take row 1, so the columns' lines fill rows 2 to 4.
    EXPECT_THAT(g.Cells[3][4], HasSubstr("id=CTOTAL3"));
    // In the page's script, * 1 turns a field's text into a number; without it + would join the
    // texts. Rows 2 and 3 are added, and the total stands in row 4.
    EXPECT_THAT(g.ColumnTotals[3], ::testing::StartsWith("INCLUDEdocument.MF.I040302.value * 1 + "));
    EXPECT_THAT(g.ColumnTotals[3], HasSubstr("I040303"));
    // A heading of three dots joins the one before it: Asset spans columns 1 and 2, Value columns
    // 3 to 5. The joined cell stays empty, or the row would have a cell too many.
    EXPECT_THAT(g.Cells[1][1], HasSubstr("colspan=2 "));
    EXPECT_EQ(g.Cells[2][1], "");
    EXPECT_THAT(g.Cells[3][1], HasSubstr("colspan=3 "));
    EXPECT_THAT(g.Cells[1][4], HasSubstr("Home")) << "a label repeats down its column";
    // The radio pair of row 1 repeats in rows 2 to 4 with its own names and values.
    EXPECT_THAT(g.Cells[6][1], HasSubstr("name=D040601"));
    // Row 1 has no stored answer and shows No; row 2 shows its stored Yes.
    EXPECT_THAT(g.Cells[6][1], HasSubstr(" checked>No"));
    EXPECT_THAT(g.Cells[6][2], HasSubstr("name=D040602"));
    EXPECT_THAT(g.Cells[6][2], HasSubstr(" checked>Yes"));
    EXPECT_THAT(g.Cells[6][3], HasSubstr("name=D040603"));
    EXPECT_THAT(g.Cells[6][3],
                HasSubstr("<LABEL><INPUT type='Radio'  value='Yes' id=D040603 name=D040603 >Yes</LABEL>"))
        << "a click on a radio's text ticks it";
    EXPECT_THAT(g.Cells[6][3], HasSubstr(" checked>No</LABEL>"));
    // Both radios share one name, so the script sees them as a list, and entry 0 is the Yes
    // button.
    EXPECT_THAT(g.PostFragments[6][3], HasSubstr("D040603[0].checked"));
    EXPECT_THAT(g.Cells[10][1], HasSubstr("name=I041001")) << "column 10 is its own column";
    EXPECT_THAT(g.Cells[10][1], HasSubstr("style='width:40'"));
    EXPECT_EQ(g.HighestColumn, 10);
    // Position, value and bar are the form that StorePostedGridCells takes apart again.
    EXPECT_THAT(g.AllPostFragments, HasSubstr("'040203'+document.MF.I040203.value +'|'+"));
}

TEST_F(GridHtmlTest, KeyFormatsAndTheNsFormsOfALockedGrid) {
    useGrid({"Style = \"Standard Table\"", "Column1 = \"(U)*x8\"", "Column2 = \"ORW(900) *x8\""});
    const GridHtml& g = html();
    EXPECT_THAT(g.Cells[1][1], HasSubstr("onKeydown=\"return KeyHandler(event,'')\""));
    EXPECT_THAT(g.Cells[1][1], HasSubstr("OnChange = \"return uppercase(event)\""));
    EXPECT_THAT(g.Cells[2][1], Not(HasSubstr("KeyHandler"))) << "a UCAS class is used up";
    EXPECT_THAT(g.Cells[2][1], HasSubstr("size=  5 "));
    // The 900 in ORW(900) comes out as 60, that is 900 / 15.
    EXPECT_THAT(g.Cells[2][1], HasSubstr(" style='width:60' "));

    // Set only now, so that the checks above see the layout made before. A locked cell has no post
    // fragment, so the page sends nothing back for it.
    engine().service().BrowserKind = "NS";
    presentation().QuestionLocked = 1;
    LayoutGridHtml(engine(), 1);
    EXPECT_THAT(presentation().Grid.Cells[1][1], HasSubstr("bgcolor=#D0D0D0"));
    EXPECT_EQ(presentation().Grid.PostFragments[1][1], "");
}

TEST_F(GridHtmlTest, PostedCellsGoBackIntoTheGridAnswer) {
    useGrid({"Style = \"Standard Table\"", "Column1 = \"*x8\"", "Column2 = \"CHECKYN\""});
    // With these two numbers, place 1 of the page is the grid and place 2 is END1.
    engine().service().WebItemCount = static_cast<std::int16_t>(grid_);
    engine().service().PageLastQuestion = static_cast<std::int16_t>(grid_ + 1);
    std::vector<std::string> refused;
    // Six digits give place, column and row, and the value runs up to the bar: 010101Car puts Car
    // into 1,1. For the tick cell, true is stored as Yes.
    StorePostedGridCells(engine(), "010101Car|010201true|020101x|011101x|010111x|99|0101|", &refused);
    EXPECT_THAT(stored(), HasSubstr("[1,1=Car][2,1=Yes]"));
    EXPECT_EQ(refused.size(), 5U) << "place 2 is no grid, column 11, row 11, a short entry, no position";
    // A null list is accepted when the refusals are not wanted. Posting false empties the cell but
    // keeps its entry in the answer.
    StorePostedGridCells(engine(), "010201false|", nullptr);
    EXPECT_THAT(stored(), HasSubstr("[2,1=]"));
}

}  // namespace
}  // namespace torvaline::testing
