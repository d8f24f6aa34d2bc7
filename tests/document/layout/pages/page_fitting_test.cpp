/*
 * Checks the passes that refit a finished layout and the forced breaks that can trigger them.
 * FitLastPages either changes the lines per page or the extra lines at the top of pages, and
 * returns true when the layout has to run again. Flags on the layout record which passes are done,
 * which is what lets the repeated runs end. Tests set counters, marks and flags directly and call
 * one step, while those using LayoutDocument check that the whole cycle settles. In the first-part
 * edition b2, a forced break fits the part it closes and may ask for a restart.
 */
#include <gtest/gtest.h>

#include "document/layout/page_furniture_fixture.h"

namespace torvaline {
namespace {

// A signing area fixed by the test: the reservation it is given, no block.
class FixedReservation : public LayoutExtensions {
public:
    explicit FixedReservation(int lines) : lines_(lines) {}
    // Supplies the foot reservation whenever the layout asks for the signing area, replacing what
    // an earlier step left in the field.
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
        // Set after the base SetUp, which puts the mode to 0 and would turn this fitting off.
        engine().systemOptions().DiagonalLineMode = 1;
        layout().SetExtensions(std::make_unique<FixedReservation>(10));
    }
    void TearDown() override {
        layout().SetExtensions(nullptr);
        PageFurnitureTest::TearDown();
    }
    // Sets the mark that fitting reads and not SigningStartLine, which a page end uses to find the
    // lines to move.
    void movedSigningAt(int line) {
        layout().SigningStartMark = line;
        layout().SigningBlockMoved = 1;
    }
};

TEST_F(PageFittingTest, AMovedSigningSectionLowersTheLinesPerPageAndAWorsePassKeepsTheFirst) {
    movedSigningAt(2 * 61 + 20);  // row 20 of page 3
    EXPECT_TRUE(FitLastPages(layout()));
    // The step is 28 / 3 = 9 in whole numbers, and 61 - 9 = 52.
    EXPECT_EQ(layout().LinesPerPage(), 52) << "free 61 - 20 - 10 - 3 = 28, a step of 28 / 3";
    EXPECT_EQ(layout().LinePitch, 16100 / 52);
    EXPECT_EQ(layout().SigningStartMark, 0) << "the signing-break state starts again";
    EXPECT_EQ(layout().PreviousFreeCount, 28);
    movedSigningAt(2 * 52 + 4);  // free 52 - 4 - 10 - 3 = 35: worse than 28
    // The earlier free count of 28 is the measure: a pass that would leave 35 lines free is
    // refused and the 52 lines stay.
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
    // Mode and moved flag are both in order again, so the refusal comes from edition d2 alone.
    movedSigningAt(2 * 61 + 20);
    EXPECT_FALSE(FitLastPages(layout()));
    EXPECT_EQ(layout().LinesPerPage(), 61);
}

TEST_F(PageFittingTest, FittingNeverGoesBelowTheEditionsLeast) {
    edition("a4", "wq");
    movedSigningAt(20);  // page 1: a step of 28
    // On page 1 the divisor is 1, so the whole 28 would come off and give 33; the edition's least
    // of 60 takes over.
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
    // A document ending on page 4 has two pages to spread over, so one ending on page 2 has none,
    // and dividing the 12 held lines by that count has to be avoided.
    layout().CurrentPageLine = 61 + 40;  // the document ends on page 2
    EXPECT_FALSE(FitLastPages(layout()));
}

TEST_F(PageFittingTest, TheHeldLinePassGrowsThePagesByTheHeldLinesUpTo65) {
    struct Case {
        int linesPerPage, held, grown;
    };
    // The document ends on page 4 (two pages to spread over): Int(0.99 + held / 2) more.
    const Case cases[] = {{61, 4, 63}, {61, 12, 65}, {65, 6, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        edition("c1", "wq");
        layout().SetPageLines(c.linesPerPage);
        // Each case ends with this flag true, so it is cleared for the next one. The spread pass
        // is marked as done beforehand, leaving the growth to the held lines.
        layout().HeldPassDone = false;
        layout().SpreadPassDone = true;
        movedSigningAt(c.linesPerPage + 20);
        layout().LastHeldLineCount = c.held;
        layout().CurrentPageLine = 3 * c.linesPerPage + 40;
        EXPECT_EQ(FitLastPages(layout()), c.grown != c.linesPerPage) << "a run again only for more lines";
        EXPECT_EQ(layout().LinesPerPage(), c.grown);
        EXPECT_TRUE(layout().HeldPassDone);
    }
}

TEST_F(PageFittingTest, AListedBreakNamesThePageItOpens) {
    // Without the extension, the fixed reservation of 10 lines does not enter the break.
    layout().SetExtensions(nullptr);
    layout().CurrentPageLine = 61 + 40;  // row 40 of page 2
    ForcedPageBreak(layout(), true);
    EXPECT_EQ(layout().PageBreakList, "3,");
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
    // The signing row is the last of 24, and rows count from 1, so the list's size is its number.
    engine().document().tables().Row(static_cast<int>(rows.size()))[6] = "S";
    layout().SetExtensions(std::make_unique<FixedReservation>(4));
    layout().LayoutDocument();
    EXPECT_LT(layout().LinesPerPage(), 61) << "the pages were fitted";
    // The last line is a multiple of the fitted lines per page, so the document ends on a full
    // page.
    EXPECT_EQ(layout().LastPageLine() % layout().LinesPerPage(), 0);
}

TEST_F(PageFittingTest, TheFirstPartOfAWillIsFittedAtItsBreakAndCanStartTheRunAgain) {
    edition("b2", "wq");
    // No moved signing section: the first part ends and counts its pages.
    layout().CurrentPageLine = 2 * 61 + 40;
    ForcedPageBreak(layout(), false);
    EXPECT_FALSE(layout().RestartRequested);
    EXPECT_EQ(layout().FirstPartState, 2);
    EXPECT_EQ(layout().LastPageNumber, 3);
    EXPECT_EQ(layout().FootReserveLines, 0) << "the second part has no signing block";
    // A signing section moved in the first part: fitted as a document's end is, and run again.
    clearBuffer();
    // The first break left state 2, so the state is put back to let the same break close a first
    // part again.
    layout().FirstPartState = 0;
    layout().CurrentPageLine = 2 * 61 + 40;
    movedSigningAt(2 * 61 + 20);
    ForcedPageBreak(layout(), false);
    EXPECT_TRUE(layout().RestartRequested);
    // The same sum as at a document's end, 28 / 3 = 9. The reservation of 10 has to be fetched
    // anew: the 0 left by the first break would give 38 / 3 = 12 and 49 lines.
    EXPECT_EQ(layout().LinesPerPage(), 52);
    // The part stays open at state 1, because the run that starts again must reach this break once
    // more.
    EXPECT_EQ(layout().FirstPartState, 1);
}

// The part of the signing-row rule that belongs to the first-part editions: the section
// starts where its row does.
class SigningRows : public FixedReservation {
public:
    SigningRows() : FixedReservation(4) {}
    // Sets both fields because they serve different steps: the page end moves the lines from
    // SigningStartLine and clears it, while fitting later reads SigningStartMark.
    void LayParagraphNumber(DocumentLayout& layout, int row, std::string& /*text*/) override {
        if (layout.engine().document().tables().Row(row)[6] == "S")
            layout.SigningStartLine = layout.SigningStartMark = layout.CurrentPageLine;
    }
};

TEST_F(PageFittingTest, AWillWithAFittedFirstPartLaysOutToTheEnd) {
    edition("b2", "wq");
    std::vector<testing::FixtureRow> rows;
    // Paragraphs of more than 19 letters, so that b2's signing start stays under the text.
    for (int i = 0; i < 24; ++i)
        rows.push_back({"PARA" + std::to_string(i), "the words of paragraph " + std::to_string(i)});
    std::string signing = "SIGNED";
    for (int i = 0; i < 8; ++i) signing += " && signing line " + std::to_string(i);
    rows.push_back({"SIGN", signing});
    rows.push_back({"BREAK", "NEWPAGE"});
    for (int i = 0; i < 3; ++i) rows.push_back({"MORE" + std::to_string(i), "second part " + std::to_string(i)});
    setRows(rows);
    // Row 25 is the signing row, after 24 paragraphs; the NEWPAGE row behind it closes the first
    // part.
    engine().document().tables().Row(25)[6] = "S";
    layout().SetExtensions(std::make_unique<SigningRows>());
    layout().LayoutDocument();
    EXPECT_EQ(layout().LastError, "");
    EXPECT_LT(layout().LinesPerPage(), 61) << "the first part was fitted";
    EXPECT_EQ(layout().FirstPartState, 2);
    EXPECT_GT(layout().LastPageNumber, 0);
    // A request still standing here would mean that the last run had not taken the restart into
    // account.
    EXPECT_FALSE(layout().RestartRequested);
    EXPECT_GT(layout().LastPageLine() / layout().LinesPerPage(), layout().LastPageNumber) << "the second part follows";
}

TEST_F(PageFittingTest, AnAttestationThatDoesNotOpenItsPageIsSpreadOverThePagesBefore) {
    edition("c1", "wq");
    engine().systemOptions().DiagonalLineMode = 0;
    layout().CurrentPageLine = 3 * 61 + 30;  // the last page is page 4
    text(3 * 61 + 10, "Attestation clause");
    EXPECT_TRUE(FitLastPages(layout()));
    // Two pages at 3 lines each take 6 of the 7 lines, and the one left over goes to
    // ExtraTopOffset.
    EXPECT_EQ(layout().TopLinesOverride, 3) << "7 lines over 2 pages";
    EXPECT_EQ(layout().ExtraTopOffset, 1) << "the remainder";
    EXPECT_EQ(layout().LinesPerPage(), 61);
    EXPECT_TRUE(layout().HeldPassDone && layout().SpreadPassDone && layout().AttestationPassDone);
    EXPECT_FALSE(FitLastPages(layout())) << "once a call";
    // An attestation that opens its page, or another edition, leaves the pages alone.
    for (const auto& [code, row] : {std::pair{"c7", 4}, {"zz", 10}}) {
        // Cleared so that a refusal comes from the row or the edition, not from the pass having
        // run already. Row 4 still counts as opening the page, row 10 does not.
        layout().AttestationPassDone = false;
        layout().TopLinesOverride = -1;
        edition(code, "wq");
        clearBuffer();
        text(3 * 61 + row, "Attestation clause");
        EXPECT_FALSE(FitLastPages(layout())) << code;
        EXPECT_EQ(layout().TopLinesOverride, -1) << code;
    }
}

TEST_F(PageFittingTest, TheSpreadLinesOpenEachNewPage) {
    layout().SetExtensions(nullptr);
    // Returns how far one page end moves the counter. Comparing with a plain run cancels the
    // footer lines, so the difference is the number of spread lines.
    const auto linesAfterBreak = [&](const char* code, int top, int offset, int pageEnds) {
        edition(code, "zq");
        clearBuffer();
        layout().TopLinesOverride = top;
        layout().ExtraTopOffset = offset;
        layout().PageEndCount = pageEnds;
        layout().CurrentPageLine = 56;
        (void)EmitPageEnd(layout());
        return layout().CurrentPageLine - 56;
    };
    const int plain = linesAfterBreak("c1", -1, 0, 1);
    // 3 + 1 on the first page end, and 3 alone on the second, checked next.
    EXPECT_EQ(linesAfterBreak("c1", 3, 1, 1), plain + 4) << "the first page end takes the remainder";
    EXPECT_EQ(linesAfterBreak("c7", 3, 1, 2), plain + 3);
    // 0 - 2 would be negative; the sum is held at 0 so that the new page does not start inside the
    // footer.
    EXPECT_EQ(linesAfterBreak("c1", 0, -2, 1), plain) << "never fewer than none";
    EXPECT_EQ(linesAfterBreak("zz", 3, 1, 1), plain) << "only the two editions";
}

TEST_F(PageFittingTest, ALayoutWithAnAttestationInsideItsPageRunsOnceMoreAndEnds) {
    edition("c1", "zq");
    engine().systemOptions().DiagonalLineMode = 0;
    layout().SetExtensions(std::make_unique<FixedReservation>(4));
    std::vector<testing::FixtureRow> rows;
    for (int i = 0; i < 70; ++i) rows.push_back({"PARA" + std::to_string(i), "paragraph " + std::to_string(i)});
    rows.push_back({"ATTEST", "<<Attestation clause>>"});
    rows.push_back({"SIGN", "signed"});
    setRows(rows);
    layout().LayoutDocument();
    EXPECT_EQ(layout().LastError, "");
    EXPECT_TRUE(layout().AttestationPassDone);
    EXPECT_GT(layout().TopLinesOverride, 0);
    EXPECT_EQ(layout().LinesPerPage(), 61);
    // Every page after the first opens with the spread lines: its first words stand lower.
    int opening = 0;
    for (int line = 61; line < 2 * 61 && opening == 0; ++line)
        for (const PageRun& run : runsOf(line))
            if (run.words.starts_with("paragraph")) opening = line - 61;
    EXPECT_GE(opening, 4 + layout().TopLinesOverride);
}

}  // namespace
}  // namespace torvaline
