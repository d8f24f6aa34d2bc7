// The stress-score chart command: its parsing (title, scale score, factor pairs, braces,
// quotes, the lock) and the chart's lines, with their page end.
#include "document/layout/forms/stress_chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/layout/layout_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class StressChartLayoutTest : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        layout().SetPageLines(61);
        layout().FootReserveLines = 0;
        layout().CurrentPageLine = 4;
    }
    void unlock() { engine().store().Write("-LOCKED", ">**"); }
    // The words of each line the chart wrote, from line 5 on.
    std::vector<std::string> chart(const std::string& command, int from = 5) {
        // The command is used up, so the returned text is empty; the chart itself is read from the
        // page lines up to CurrentPageLine, which the call moves on. A second call in one test
        // must first put CurrentPageLine back to 4, or the old chart is read again with the new
        // one.
        EXPECT_EQ(LayoutStressChart(layout(), command), "");
        std::vector<std::string> words;
        for (int line = from; line <= layout().CurrentPageLine; ++line) {
            const auto runs = runsOf(line);
            words.push_back(runs.empty() ? "<none>" : runs.front().words);
        }
        return words;
    }
};

TEST_F(StressChartLayoutTest, ALineWithoutTheCommandIsUnchangedAndWritesNothing) {
    EXPECT_EQ(LayoutStressChart(layout(), "A plain line, with commas"), "A plain line, with commas");
    EXPECT_EQ(layout().CurrentPageLine, 4);
    EXPECT_TRUE(buffer().Line(5).empty());
}

TEST_F(StressChartLayoutTest, NoBlankOrNoCommaGivesTheEmptyChart) {
    // The first command has no blank and the second has a blank but no comma. Without a comma even
    // "Title only" is lost, and both give the same ten lines, 5 to 14.
    for (const char* command : {"STRESSCHART", "STRESSCHART Title only"}) {
        SCOPED_TRACE(command);
        layout().CurrentPageLine = 4;
        EXPECT_THAT(chart(command),
                    ElementsAre("STRESS0:STRESS0", "STRESS0:STRESS0", "STRESS1:STRESS0", "STRESS2:STRESS0",
                                "STRESS3:STRESS0", "STRESS4=:STRESS0", "STRESS5:STRESS0", "", "", ""));
        EXPECT_EQ(layout().KeepStartLine, 5);
    }
}

TEST_F(StressChartLayoutTest, QuotesLeaveTheTitleBracesVanishAndTheLockShowsTheScores) {
    // The commas inside braces part no fields. The title keeps the blanks on both sides of {A,B},
    // hence two in a row; 62.50 is shown as 62.5, 07 as 7, and abc, which is no number, as 0.
    const std::string command = "STRESSCHART \"Your {A,B} scores\",62.50,Work{x,y},07,Home,abc";
    const auto locked = chart(command);
    ASSERT_EQ(locked.size(), 11u) << "two factors: their bars, the axis and three empty lines";
    EXPECT_EQ(locked[0], "STRESS0:STRESS0Your  scores");
    EXPECT_EQ(locked[5], "STRESS4=62.5:STRESS4=Work,35") << "locked: every factor shows 35";
    EXPECT_EQ(locked[6], "STRESS5:STRESS4=Home,35");
    unlock();
    layout().CurrentPageLine = 4;
    const auto open = chart(command);
    EXPECT_EQ(open[5], "STRESS4=62.5:STRESS4=Work,7");
    EXPECT_EQ(open[6], "STRESS5:STRESS4=Home,0");
    EXPECT_EQ(open[7], ":STRESS5");
}

TEST_F(StressChartLayoutTest, TheFactorCountShapesTheChart) {
    unlock();
    const auto pairs = [](int n) {
        std::string text = "STRESSCHART T,50";
        for (int k = 1; k <= n; ++k) text += ",F" + std::to_string(k) + "," + std::to_string(k * 5);
        return text;
    };
    EXPECT_EQ(chart(pairs(1)).size(), 10u);
    // More factors can mean fewer lines. Three give 7 lines with the title, scale and first two
    // factors, 1 for the third, the axis and 3 empty ones, 12 in all; four give 7 + 2 + 1 and a
    // single empty one, 11.
    for (const auto& [n, lines] : {std::pair{3, 12u}, std::pair{4, 11u}}) {
        layout().CurrentPageLine = 4;
        EXPECT_EQ(chart(pairs(n)).size(), lines) << n << " factors";
    }
    layout().CurrentPageLine = 4;
    const auto twelve = chart(pairs(12));
    std::vector<std::string> expected = {"STRESS0:STRESS0T",     "STRESS0:STRESS0", "STRESS1:STRESS1",
                                         "STRESS2:STRESS2",      "STRESS3:STRESS3", "STRESS4=50:STRESS4=F1,5",
                                         "STRESS5:STRESS4=F2,10"};
    // Factors 1 and 2 share their lines with the scale's last two cells, so from the third on the
    // left cell is empty: k = 3 gives ":STRESS4=F3,15".
    for (int k = 3; k <= 10; ++k) expected.push_back(":STRESS4=F" + std::to_string(k) + "," + std::to_string(k * 5));
    expected.insert(expected.end(), {":STRESS5", ""});
    EXPECT_THAT(twelve, ElementsAreArray(expected)) << "pairs 11 and 12 are read and dropped";
}

TEST_F(StressChartLayoutTest, MoreThanThirtyPairsKeepTheFirstThirty) {
    std::string text = "STRESSCHART T,40";
    for (int k = 1; k <= 35; ++k) text += ",F" + std::to_string(k) + ",60";
    EXPECT_EQ(chart(text).size(), 17u) << "ten charted, the rest read and kept within the table";
}

TEST_F(StressChartLayoutTest, AChartReachingTheFootIsCarriedWholeToTheNextPage) {
    // Filler rows (a line and the blank after each) bring the chart near the first page's foot.
    std::vector<std::string> texts(25, "filler line");
    texts.push_back("STRESSCHART T,50,A,60,B,70");
    setTexts(texts);
    layout().LayoutDocument();
    const int lines = layout().LinesPerPage();
    int title = 0, axis = 0;
    for (int line = 1; line <= buffer().Size(); ++line)
        for (const PageRun& run : runsOf(line)) {
            if (run.words == "STRESS0:STRESS0T") title = line;
            if (run.words == ":STRESS5") axis = line;
        }
    // Zero means not found. Because (0 - 1) / lines is cut to 0, a missing line would pass for one
    // on page 1, so both are checked before the pages are compared.
    ASSERT_GT(title, 0);
    ASSERT_GT(axis, title);
    EXPECT_EQ((title - 1) / lines, (axis - 1) / lines) << "the chart stands on one page";
    EXPECT_GT(title, lines) << "it began too near the foot of page 1";
}

}  // namespace
}  // namespace torvaline
