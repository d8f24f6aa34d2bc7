/*
 * Checks how a laid-out document is fitted to its pages when the signing section has moved to a
 * new page, and what a forced page break does. Most tests set the layout's line counters and flags
 * by hand, call FitLastPages or ForcedPageBreak once or twice, and read back the lines per page.
 * The last test goes through LayoutDocument, where fitting and a fresh run happen together. Lines
 * are numbered through the whole document, so page and row come from dividing by the lines per
 * page.
 */
#include <gtest/gtest.h>

#include "document/layout/page_furniture_fixture.h"

namespace torvaline {
namespace {

// A signing area fixed by the test: the reservation it is given, no block.
class FixedReservation : public LayoutExtensions {
public:
    explicit FixedReservation(int lines) : lines_(lines) {}
    // Kind 0 leaves out the signing block, so the foot reservation is the one quantity that enters
    // the free-line sums below.
    void SetSigningAreaSize(DocumentLayout& layout) override {
        layout.SigningBlockKind = 0;
        layout.FootReserveLines = lines_;
    }

private:
    int lines_;
};

class PageFittingTest : public testing::PageFurnitureTest {
protected:
    void SetUp() override {
        PageFurnitureTest::SetUp();
        // Must follow the base SetUp, which sets this mode to 0; with 0 FitLastPages refuses to
        // fit.
        engine().systemOptions().DiagonalLineMode = 1;
        layout().SetExtensions(std::make_unique<FixedReservation>(10));
    }
    void TearDown() override {
        layout().SetExtensions(nullptr);
        PageFurnitureTest::TearDown();
    }
    // Puts the layout in the state a page end leaves after carrying the signing section over: the
    // mark gives the row for the free-line sum, the flag permits fitting.
    void movedSigningAt(int line) {
        layout().SigningStartMark = line;
        layout().SigningBlockMoved = 1;
    }
};

TEST_F(PageFittingTest, AMovedSigningSectionLowersTheLinesPerPageAndAWorsePassKeepsTheFirst) {
    movedSigningAt(2 * 61 + 20);  // row 20 of page 3
    EXPECT_TRUE(FitLastPages(layout()));
    EXPECT_EQ(layout().LinesPerPage(), 52) << "free 61 - 20 - 10 - 3 = 28, a step of 28 / 3";
    EXPECT_EQ(layout().LinePitch, 16100 / 52);
    EXPECT_EQ(layout().SigningStartMark, 0) << "the signing-break state starts again";
    EXPECT_EQ(layout().PreviousFreeCount, 28);
    movedSigningAt(2 * 52 + 4);  // free 52 - 4 - 10 - 3 = 35: worse than 28
    EXPECT_FALSE(FitLastPages(layout()));
    EXPECT_EQ(layout().LinesPerPage(), 52);
}

TEST_F(PageFittingTest, FittingNeedsLineSpacingAdjustmentAndAMovedSection) {
    movedSigningAt(2 * 61 + 20);
    engine().systemOptions().DiagonalLineMode = 0;
    EXPECT_FALSE(FitLastPages(layout()));
    engine().systemOptions().DiagonalLineMode = 1;
    layout().SigningBlockMoved = 0;
    EXPECT_FALSE(FitLastPages(layout()));
    edition("d2", "wq");
    movedSigningAt(2 * 61 + 20);
    EXPECT_FALSE(FitLastPages(layout()));
    EXPECT_EQ(layout().LinesPerPage(), 61);
}

TEST_F(PageFittingTest, FittingNeverGoesBelowTheEditionsLeast) {
    edition("a4", "wq");
    movedSigningAt(20);  // page 1: a step of 28
    // The section is on page 1, so the 28 free lines are divided by 1; 61 - 28 = 33 is then raised
    // to 60.
    EXPECT_TRUE(FitLastPages(layout()));
    EXPECT_EQ(layout().LinesPerPage(), 60) << "61 - 28 is below a4's least of 60";
    movedSigningAt(20);
    EXPECT_FALSE(FitLastPages(layout())) << "at the least the fitting ends";
    EXPECT_EQ(layout().LinesPerPage(), 60);
}

TEST_F(PageFittingTest, TheHeldLinePassOfOneEditionNeverDividesByNoPages) {
    edition("c1", "wq");
    movedSigningAt(61 + 20);
    layout().LastHeldLineCount = 12;
    // Page 2 leaves no pages to spread the held lines over, so the divisor would be zero.
    layout().CurrentPageLine = 61 + 40;  // the document ends on page 2
    EXPECT_FALSE(FitLastPages(layout()));
}

TEST_F(PageFittingTest, AListedBreakNamesThePageItOpens) {
    layout().SetExtensions(nullptr);
    layout().CurrentPageLine = 61 + 40;  // row 40 of page 2
    ForcedPageBreak(layout(), true);
    EXPECT_EQ(layout().PageBreakList, "3,");
    // The first six characters are two encoded margins, three each. The first entry then holds 0
    // and the number of lines, 17; later ones hold their index and the first line, 102.
    EXPECT_GT(layout().CurrentPageLine, 2 * 61) << "the next page";
    // The rest of the page is emptied with a diagonal line's entries.
    EXPECT_EQ(words(102).substr(6), "Spacer 0 17") << "lines 102 to 118, up to the page's foot";
    EXPECT_EQ(words(103).substr(6), "Spacer 1 102");
}

TEST_F(PageFittingTest, ABreakInAPagesFirstLinesIsIgnoredInTheAttorneyProduct) {
    layout().SetExtensions(nullptr);
    edition("a3", "pa");
    layout().CurrentPageLine = 61 + 2;
    ForcedPageBreak(layout(), false);
    EXPECT_EQ(layout().CurrentPageLine, 63);
    edition("zz", "pa");
    // The line is still 63, so the edition alone decides that this break is carried out.
    ForcedPageBreak(layout(), false);
    EXPECT_GT(layout().CurrentPageLine, 2 * 61);
}

TEST_F(PageFittingTest, ALayoutWithAMovedSigningSectionRunsAgainAndEnds) {
    std::vector<testing::FixtureRow> rows;
    for (int i = 0; i < 23; ++i) rows.push_back({"PARA" + std::to_string(i), "paragraph " + std::to_string(i)});
    std::string signing = "SIGNED";
    for (int i = 0; i < 8; ++i) signing += " && signing line " + std::to_string(i);
    rows.push_back({"SIGN", signing});
    setRows(rows);
    // Rows count from 1 here, so the size of the list addresses the signing row, added last.
    engine().document().tables().Row(static_cast<int>(rows.size()))[6] = "S";
    layout().SetExtensions(std::make_unique<FixedReservation>(4));
    layout().LayoutDocument();
    EXPECT_LT(layout().LinesPerPage(), 61) << "the pages were fitted";
    EXPECT_EQ(layout().LastPageLine() % layout().LinesPerPage(), 0);
}

}  // namespace
}  // namespace torvaline
