/*
 * Checks BuildQuestionRouteDiagram by giving the engine a hand-made question table and reading the
 * returned HTML back as text. The table helper overwrites the flow's entries and the session's
 * question count, so one test can draw several routes in turn. Two readers then reduce the page to
 * short lists of variables and mark letters that can be compared directly. The tests go from a
 * straight route through loops, repeats and end entries to the limits on columns and rows.
 */
#include "webservice/host/engine/route_diagram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <utility>
#include <vector>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAreArray;

class RouteDiagramTest : public testing::EngineTest {
protected:
    // The question table: each question's variable and location.
    void table(const std::vector<std::pair<std::string, int>>& questions) {
        QuestionFlow& flow = engine().flow();
        flow.QuestionEntries.clear();
        // An entry is "s01", the variable cut or padded to eight characters, the encoded location
        // and "?". The padding is why the tests expect "ALPHA   " with three trailing spaces.
        for (const auto& [variable, location] : questions)
            flow.QuestionEntries += "s01" + Left(variable + "        ", 8) + EncodeNumber2(location) + "?";
        flow.QuestionEntries += std::string(14, '\0');
        flow.SectionStartQuestion = 0;
        // The capacity only grows, to at least one more than the number of questions: 3 questions
        // need 4, and a larger value set earlier stays.
        flow.QuestionCapacity = std::max(flow.QuestionCapacity, static_cast<int>(questions.size()) + 1);
        engine().session().QuestionCount = static_cast<int>(questions.size());
    }
    // Column c's cells, row by row: the question's variable or the mark's image letter.
    std::vector<std::string> column(const std::string& page, int c) {
        std::vector<std::string> cells;
        // Group 2 is the variable and group 3 the mark's letter. The underscore after the column
        // number keeps column 1 from matching D10_. Cells of neither shape are skipped, and the
        // order is that of the page, since the row in group 1 is not used.
        const std::regex cell("<TD id=D" + std::to_string(c) +
                              "_(\\d+) width=51 height=17(?: align=center background=img/dbc1Q.gif>([^<]*)|><IMG "
                              "src=img/dbc1(\\w)\\.gif>)");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), cell); it != std::sregex_iterator(); ++it)
            cells.push_back((*it)[2].matched && (*it)[2].length() > 0 ? (*it)[2].str() : (*it)[3].str());
        return cells;
    }
    std::string thirdMark(const std::string& page, int c, int row) {
        const std::string id =
            "<TD id=D" + std::to_string(c + 2) + "_" + std::to_string(row) + " width=17 height=17><IMG src=img/dbc3";
        // The mark is the one character after "img/dbc3", so dbc3X gives "X"; a cell that is
        // absent or holds no such image gives "?".
        const std::size_t at = page.find(id);
        return at == std::string::npos ? "?" : page.substr(at + id.size(), 1);
    }
};

TEST_F(RouteDiagramTest, ThreeQuestionsMakeOneColumn) {
    table({{"ALPHA", 1}, {"BETA", 1}, {"GAMMA", 2}});
    // Set before drawing so that the last check can show the session's current question is still 2
    // afterwards.
    engine().session().CurrentQuestion = 2;
    const std::string page = BuildQuestionRouteDiagram(engine());
    EXPECT_THAT(column(page, 1), ElementsAreArray({"S", "ALPHA   ", "BETA    ", "GAMMA   ", "D", "b"}));
    EXPECT_NE(page.find("<TABLE width= 102 border=0"), std::string::npos);
    EXPECT_NE(page.find("background=img/dbc2Q.gif>2</TD>"), std::string::npos) << "the location number";
    EXPECT_NE(page.find("parent.Header.LastRefresh.innerText='Last updated: "), std::string::npos);
    EXPECT_EQ(engine().session().CurrentQuestion, 2);
}

TEST_F(RouteDiagramTest, LoopsRepeatsAndEnds) {
    // Back at the same location: the loop row, its line up to the first row, nothing more.
    std::string page;
    // GAMMA follows the second ALPHA so that its absence from the column shows the route ending at
    // the loop.
    table({{"ALPHA", 1}, {"BETA", 1}, {"ALPHA", 1}, {"GAMMA", 1}});
    page = BuildQuestionRouteDiagram(engine());
    EXPECT_THAT(column(page, 1), ElementsAreArray({"S", "ALPHA   ", "BETA    ", "L", "b"}));
    EXPECT_EQ(thirdMark(page, 1, 1), "X");
    EXPECT_EQ(thirdMark(page, 1, 2), "Z");
    EXPECT_EQ(thirdMark(page, 1, 3), "Z");

    // At another location: the repeat row, and column 4 opens at the first appearance.
    table({{"ALPHA", 1}, {"BETA", 1}, {"ALPHA", 2}});
    page = BuildQuestionRouteDiagram(engine());
    EXPECT_THAT(column(page, 1), ElementsAreArray({"S", "ALPHA   ", "BETA    ", "R", "b"}));
    EXPECT_THAT(column(page, 4), ElementsAreArray({"b", "W", "ALPHA   ", "D", "b"}));
    EXPECT_EQ(thirdMark(page, 1, 1), "T");
    EXPECT_NE(page.find("<TABLE width= 204 "), std::string::npos);

    // End entries draw their marks; the questions after them are still drawn.
    table({{"ALPHA", 1}, {"PREEND", 1}, {"OOOOOOOO", 1}, {"BETA", 1}, {"END", 1}});
    page = BuildQuestionRouteDiagram(engine());
    EXPECT_THAT(column(page, 1), ElementsAreArray({"S", "ALPHA   ", "P", "F", "P", "A", "BETA    ", "F", "b"}));
}

TEST_F(RouteDiagramTest, TheColumnsAndRowsOfTheGridBoundTheDiagram) {
    // Each repeat opens a column; beyond column 57 the diagram stops.
    std::vector<std::pair<std::string, int>> repeats{{"ALPHA", 0}};
    // The locations all differ, so the later ALPHAs are repeats and not loops. Columns open three
    // apart: the 19th repeat lands on 1 + 3 * 19 = 58, and the 20th would need 61.
    for (int k = 1; k <= 25; ++k) repeats.push_back({"ALPHA", k});
    table(repeats);
    std::string page = BuildQuestionRouteDiagram(engine());
    EXPECT_NE(page.find("D58_"), std::string::npos);
    EXPECT_EQ(page.find("D61_"), std::string::npos);

    // More than 600 questions: the route stops at row 600 with "D".
    std::vector<std::pair<std::string, int>> many;
    // Q0 to Q699 stay distinct within eight characters, so no loop or repeat ends the route before
    // the row limit does.
    for (int k = 0; k < 700; ++k) many.push_back({"Q" + std::to_string(k), 1});
    table(many);
    page = BuildQuestionRouteDiagram(engine());
    const std::vector<std::string> cells = column(page, 1);
    // A wrong count ends the test here, so back() is not called on an empty list.
    ASSERT_EQ(cells.size(), 600u);
    EXPECT_EQ(cells.back(), "D");
}

}  // namespace
}  // namespace torvaline
