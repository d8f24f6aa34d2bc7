/*
 * Runs the passes that tidy a laid-out document over a page buffer filled by hand, then reads the
 * lines back. A test picks an edition first, writes its lines and sets the layout's current or
 * last line, calls a pass and compares the result line by line. The buffer numbers its lines
 * straight through the document at 61 to a page, so 61 and 122 close pages 1 and 2, and a line's
 * place on its page is its number modulo 61.
 */
#include <gtest/gtest.h>

#include "document/layout/page_furniture_fixture.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"

namespace torvaline {
namespace {

class FinishingPassesTest : public testing::PageFurnitureTest {
protected:
    // Leaves text on the 22 lines after the current one, so the footer pass has something to
    // blank.
    void lastPage() {
        layout().LastPageLine() = 122;
        layout().CurrentPageLine = 100;
        for (int line = 101; line <= 122; ++line) text(line, "left over");
    }
    void markerAndRun(int line, const std::string& words) {
        std::int32_t x = 0, view = 0;
        buffer().WritePageLine(line, 1, x, view, 1, 0, 0, "", "Pn001", 0);
        x = view = layout().LeftMargin;
        buffer().WritePageLine(line, 0, x, view, 0, 0, 0, "", words, 0);
    }
};

TEST_F(FinishingPassesTest, TheLastPagesFooterLineByEdition) {
    struct Case {
        const char* edition;
        const char* product;
        int line;
        const char* words;
    };
    for (const Case& c : {Case{"zz", "wq", 121, "(Page/Pages)"}, Case{"b7", "zq", 121, "(Page of Pages)"},
                          Case{"d5", "wq", 122, "(Page/Pages)"}, Case{"b9", "wq", 120, "(Page/Pages)"}}) {
        SCOPED_TRACE(c.edition);
        edition(c.edition, c.product);
        engine().session().CurrentFileName = "Unnamed1.wq1";
        lastPage();
        FinishLastPageFooter(layout());
        EXPECT_EQ(words(c.line), c.words);
        for (int line = 101; line < c.line; ++line) EXPECT_EQ(words(line), "") << line;
    }
    // The draft's name under the page number.
    ASSERT_EQ(runsOf(121).size(), 1u);
    // The buffer still holds the loop's last case, b9, whose page number went to 120 and so left
    // 121 for the name. Putting another case last would break these checks.
    EXPECT_EQ(runsOf(121)[0].words, "Draft will");
    EXPECT_EQ(runsOf(121)[0].printerX, 1000);
}

TEST_F(FinishingPassesTest, ASignatureAtAPagesTopIsJoinedByThreeLinesOfText) {
    edition("a1", "wq");
    for (int line = 10; line <= 50; ++line) text(line, "text " + std::to_string(line));
    text(58, "(Page of Pages)");
    std::int32_t x = 1480, view = 1480;
    buffer().WritePageLine(64, 1, x, view, 0, 0, 0, "", "SIGNED ", 0);
    buffer().WritePageLine(64, 0, x, view, 0, 0, 0, "", "by the testator", 0);
    text(66, "witness");
    layout().LastPageLine() = 122;
    KeepSignatureWithText(layout());
    EXPECT_EQ(words(64), "text 45");
    EXPECT_EQ(words(65), "text 46");
    EXPECT_EQ(words(66), "text 47");
    EXPECT_EQ(words(67), "SIGNED |by the testator");
    EXPECT_EQ(words(69), "witness");
    for (int line : {45, 46, 47}) EXPECT_EQ(words(line), "") << line;
    EXPECT_EQ(layout().LastPageLine(), 123) << "three lines longer, the empty tail dropped to the page's first line";
}

TEST_F(FinishingPassesTest, TheRegisterRecordsItsSectionHeadingsWithTheirPages) {
    edition("a3", "ep");
    layout().LastPageLine() = 122;
    markerAndRun(70, "(a) Household goods");
    markerAndRun(20, "no heading");
    RecordSectionHeadingsIndex(layout());
    const std::string& details = engine().fileDetails().FileDetails;
    EXPECT_NE(details.find("IndexSectHeadings=M,(a) Household goods, 2//"), std::string::npos) << details;
    EXPECT_NE(details.find("RIS4="), std::string::npos);
}

TEST_F(FinishingPassesTest, TheBlockCarriedToTheFinalPageLeavesEmptyPlaces) {
    edition("a3", "wq");
    for (int line = 40; line <= 54; ++line) text(line, "clause line " + std::to_string(line));
    text(66, "IN WITNESS");
    layout().CurrentPageLine = 70;
    // Two lines go over, so what stood from 66 down moves by two: IN WITNESS from 66 to 68, the
    // current line from 70 to 72.
    CarryBlockToFinalPage(layout());
    // The last two lines of the block above the page's foot join the final page's text.
    EXPECT_EQ(words(66), "clause line 53");
    EXPECT_EQ(words(67), "clause line 54");
    EXPECT_EQ(words(68), "IN WITNESS");
    EXPECT_EQ(words(53), "");
    EXPECT_EQ(words(54), "") << "not a copy of another line";
    EXPECT_EQ(layout().CurrentPageLine, 72);
}

TEST_F(FinishingPassesTest, AMovedMarginNotedLineKeepsItsNote) {
    edition("d7", "wq");
    setTexts({"the row being laid out"});
    layout().CurrentRow = 1;
    for (int line = 50; line <= 58; ++line) text(line, "noted " + std::to_string(line));
    SetPageMarginNote(layout(), 1, 55, "NOTE1");
    layout().CurrentPageLine = 59;
    KeepFootBlockTogether(layout());
    EXPECT_EQ(words(61), "---Page Break ---");
    for (int line = 62; line <= 68; ++line) EXPECT_EQ(words(line), "") << line;
    EXPECT_EQ(words(70), "noted 50");
    EXPECT_EQ(words(75), "noted 55");
    EXPECT_EQ(GetPageMarginNote(layout(), 2, 75 % 61), "NOTE1");
    EXPECT_EQ(GetPageMarginNote(layout(), 1, 55), "");
    EXPECT_EQ(layout().CurrentPageLine, 78);
    edition("zz", "wq");
    EXPECT_EQ(GetPageMarginNote(layout(), 2, 75 % 61), "") << "other editions keep no notes";
}

}  // namespace
}  // namespace torvaline
