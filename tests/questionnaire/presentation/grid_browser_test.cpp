// The grid as a browser runs it: the cells and post fragments the engine writes go into a
// small page that headless Chromium fills in (tests/web/grid_cells.mjs); the text it posts
// is stored back through the post-back rule.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>

#include "presentation_fixture.h"
#include "questionnaire/presentation/grids/grid_layout.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "support/services.h"
#include "support/web_script.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/grid_table.h"
#include "webservice/pages/question_page.h"

namespace torvaline::testing {
namespace {

// Repeating a column's line gives that column a further row, so the first two columns have two
// typed cells each. CTOTAL adds a total under column 2. In a raw string the backslash sequences
// reach the script reader as they stand.
const char* const Grid = R"(
question IN2
    variable ASST
    text    "Style = \"Standard Table\"\r\nMainHeading = \"Assets\"\r\nHeading1 = \"Asset\"\r\nHeading2 = \"Value\"\r\nHeading3 = \"Held\"\r\nColumn1 = \"*x30\"\r\nColumn1 = \"*x30\"\r\nColumn2 = \"*x10\"\r\nColumn2 = \"*x10\"\r\nColumn2 = \"CTOTAL\"\r\nColumn3 = \"CHECKYN\""
    item    * "x" END
    goto    END
    default ?
)";

class GridInTheBrowser : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Grid);
        grid_ = questionNumber("IN2");
        // The page's item count and last question are both set to the grid's number, so the
        // service sees a page that ends with the grid.
        engine().service().WebItemCount = static_cast<std::int16_t>(grid_);
        engine().service().PageLastQuestion = static_cast<std::int16_t>(grid_);
    }
    // The page: the grid as the question page writes it, its TableSet and TotColHandler.
    std::string page() {
        PageState& pages = Pages(engine());
        // Page state outlives a call, so the old HTML and totals are emptied before the grid is
        // written again. The script is left open after a plus sign, ready for the cells' fragments
        // to be joined on.
        pages.QuestionHtml.clear();
        pages.ColumnTotalList.fill({});
        pages.TableSetScript = "function TableSet() {return 'TableData='+";
        buildNoDraw(grid_);
        WriteGridTable(engine());
        // Drops the final character, the plus sign left after the last fragment; with it the
        // script would not parse once it is closed below.
        pages.TableSetScript.pop_back();
        std::string totals = "function TotColHandler(){\r\n";
        for (int c = 1; c <= PageState::ColumnTotals; ++c) {
            const std::string& entry = pages.ColumnTotalList[static_cast<std::size_t>(c)];
            if (entry.starts_with("INCLUDE"))
                totals +=
                    "document.MF.CTOTAL" + std::to_string(c) + ".value=" + entry.substr(7, entry.size() - 10) + ";\r\n";
        }
        return "<HTML><HEAD><SCRIPT>\r\n" + totals + "}\r\n" + pages.TableSetScript + ";}\r\n</SCRIPT></HEAD><BODY>" +
               "<FORM name=MF>" + pages.QuestionHtml + "</FORM></BODY></HTML>";
    }
    int grid_ = 0;
};

TEST_F(GridInTheBrowser, TypedAndTickedCellsComeBackIntoTheGridAnswer) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    const std::filesystem::path file = home() / "grid.html";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the browser opens it. Binary mode keeps the line ends as written.
    std::ofstream(file, std::ios::binary) << page();
    const WebScriptRun run = RunWebScript("grid_cells.mjs", file.string());
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;

    const std::size_t posted = output.find("TABLEDATA TableData=");
    ASSERT_NE(posted, std::string::npos) << output;
    // 20 is the length of the label searched for above, so the text runs from just after it to the
    // end of that line.
    const std::string cells = output.substr(posted + 20, output.find('\n', posted) - posted - 20);
    // The total is worked out in the page by TotColHandler: 5000 + 250 from the two cells of
    // column 2.
    EXPECT_THAT(output, ::testing::HasSubstr("TOTAL 5250"));
    std::vector<std::string> refused;
    StorePostedGridCells(engine(), cells, &refused);
    EXPECT_TRUE(refused.empty()) << cells;
    const std::string stored = answerOf(grid_);
    // Each entry reads column, row, value, and the typed rows are 2 and 3. Cells left empty or
    // unticked must come back as empty entries too.
    for (const char* cell : {"[1,2=Car]", "[1,3=]", "[2,2=5000]", "[2,3=250]", "[3,2=Yes]", "[3,3=]"})
        EXPECT_THAT(stored, ::testing::HasSubstr(cell)) << cells;
}

}  // namespace
}  // namespace torvaline::testing
