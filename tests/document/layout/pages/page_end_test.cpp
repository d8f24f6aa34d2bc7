/*
 * Checks EmitPageEnd, which closes a page with its foot lines and seven footer lines and may carry
 * a block over to the next page. The tests write lines into the buffer, set the start of a kept
 * block, signing section or table, and put CurrentPageLine just after the text. Afterwards they
 * compare the old place, the new place and the advanced line counter. In most tests the return
 * value tells whether lines were held and put back on the new page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "document/layout/commentary.h"
#include "document/layout/page_furniture_fixture.h"
#include "foundation/text/number_codes.h"

namespace torvaline {
namespace {

class PageEndTest : public testing::PageFurnitureTest {};

// A later step that widens the line and then fails, as a fault inside the page end would.
class FailingCommentaryStep : public LayoutExtensions {
public:
    // The limit is changed before the throw, so the test can tell whether the page end restores it
    // on the failure path.
    int GetCommentaryMode(DocumentLayout& layout) override {
        layout.RightLimit = 12000;
        throw std::runtime_error("commentary step failed");
    }
};

TEST_F(PageEndTest, APlainPageEndWritesItsSevenLines) {
    layout().CurrentPageLine = 56;
    EXPECT_FALSE(EmitPageEnd(layout()));
    EXPECT_EQ(wordsOf(56, 62), (std::vector<std::string>{"", "", "(Page/Pages)", "", "---Page Break ---", "", ""}));
    EXPECT_EQ(layout().CurrentPageLine, 63);
    // An absent line and an empty one both read as "", so the run count proves that each of the
    // seven lines was really written.
    for (int line = 56; line <= 62; ++line) EXPECT_EQ(runsOf(line).size(), 1u) << line;
}

TEST_F(PageEndTest, AKeptBlockInTheFootZoneOpensTheNextPage) {
    layout().SetPageLines(60);
    layout().FootReserveLines = 4;
    struct Case {
        int keepStart;
        bool held;
    };
    // Neighbouring starts pin the border of the foot zone: with 60 lines and 4 reserved, a block
    // from row 51 is carried over and one from row 50 stays.
    for (const Case& c : {Case{51, true}, Case{50, false}}) {
        clearBuffer();
        for (int line = c.keepStart; line < 53; ++line) text(line, "kept " + std::to_string(line));
        layout().KeepStartLine = c.keepStart;
        layout().CurrentPageLine = 53;
        EXPECT_EQ(EmitPageEnd(layout()), c.held) << c.keepStart;
        // Four foot lines, then the seven footer lines.
        const int top = 53 + 4 + 7;
        if (c.held) {
            for (int line = c.keepStart; line < 53; ++line) EXPECT_EQ(words(line), "") << line;
            for (int i = 0; i < 53 - c.keepStart; ++i)
                EXPECT_EQ(words(top + i), "kept " + std::to_string(c.keepStart + i));
            EXPECT_EQ(layout().CurrentPageLine, top + 53 - c.keepStart);
            EXPECT_EQ(layout().KeepStartLine, 0);
        } else {
            EXPECT_EQ(words(50), "kept 50");
            EXPECT_EQ(layout().CurrentPageLine, top);
        }
        // The break mark is the fifth footer line, after the four foot lines: 53 + 4 + 4 = 61,
        // whether or not a block moved.
        EXPECT_EQ(words(53 + 4 + 4), "---Page Break ---");
    }
}

TEST_F(PageEndTest, AKeepStartFromAnEarlierPageHoldsNothing) {
    layout().SetPageLines(60);
    layout().FootReserveLines = 4;
    for (int line = 51; line < 113; ++line) text(line, "line " + std::to_string(line));
    // By its row alone this start would qualify, as in the test before. Carrying it over would
    // lift the 62 lines from 51 to 112, so the page of the start must count too.
    layout().KeepStartLine = 51;  // row 51 of page 1, never carried over
    layout().CurrentPageLine = 113;
    EXPECT_FALSE(EmitPageEnd(layout()));
    EXPECT_EQ(words(51), "line 51");
    EXPECT_EQ(words(112), "line 112");
}

TEST_F(PageEndTest, AMovedSigningSectionLeavesSpacersOrEmptyLines) {
    // Mode 0 marks the vacated lines with spacer entries for a diagonal line; mode 1 leaves them
    // empty.
    for (const int mode : {0, 1}) {
        engine().systemOptions().DiagonalLineMode = mode;
        clearBuffer();
        for (int line = 41; line < 53; ++line) text(line, "signing " + std::to_string(line));
        layout().SigningStartLine = layout().SigningStartMark = 41;
        layout().CurrentPageLine = 53;
        EXPECT_TRUE(EmitPageEnd(layout()));
        EXPECT_EQ(layout().SigningStartLine, 0);
        EXPECT_EQ(layout().SigningBlockMoved, 1);
        for (int line = 41; line < 53; ++line) {
            const std::string left = words(line);
            if (mode == 1) {
                EXPECT_EQ(left, "") << line;
                continue;
            }
            // Guards the substr calls below, which throw when the start lies beyond the end of the
            // string.
            ASSERT_GT(left.size(), 6u) << line;
            EXPECT_EQ(left.substr(0, 3), EncodeNumber3(layout().LeftMargin).value());
            EXPECT_EQ(left.substr(3, 3), EncodeNumber3(layout().PageRightLimit).value());
            EXPECT_EQ(left.substr(6), line == 41 ? "Spacer 0 12" : "Spacer " + std::to_string(line - 41) + " 41");
        }
        // The section stands whole at the top of the next page.
        EXPECT_EQ(words(60), "signing 41");
        EXPECT_EQ(words(71), "signing 52");
        EXPECT_EQ(layout().CurrentPageLine, 72);
    }
}

TEST_F(PageEndTest, AtMostSixtySevenLinesMove) {
    layout().SetPageLines(70);
    for (int line = 10; line < 90; ++line) text(line, "line " + std::to_string(line));
    layout().SigningStartLine = 10;
    layout().CurrentPageLine = 90;
    (void)EmitPageEnd(layout());
    EXPECT_EQ(layout().HeldLineCount, 67);
    EXPECT_EQ(words(76).substr(6), "Spacer 66 10");
    EXPECT_EQ(words(77), "line 77") << "the 68th line stays";
    EXPECT_EQ(words(89), "line 89");
    // The new page begins after the seven footer lines, at 90 + 7.
    EXPECT_EQ(words(97), "line 10");
    EXPECT_EQ(words(97 + 66), "line 76");
}

TEST_F(PageEndTest, ASigningSectionInTheFirstRowsEndsThePageAtOnceInFourEditions) {
    for (const char* code : {"a2", "a1", "b6", "a4"}) {
        edition(code, "wq");
        layout().FootReserveLines = 7;
        layout().SigningStartLine = layout().SigningStartMark = 61 + 5;
        layout().CurrentPageLine = 110;
        text(110, "untouched");
        EXPECT_FALSE(EmitPageEnd(layout()));
        EXPECT_EQ(layout().FootReserveLines, 0) << code;
        EXPECT_EQ(layout().SigningStartLine, 0);
        EXPECT_EQ(layout().CurrentPageLine, 110);
        EXPECT_EQ(words(110), "untouched");
    }
}

TEST_F(PageEndTest, TheRegisterFillsItsPageAndRepeatsATableHeadingOnlyOnTheNewPage) {
    edition("a3", "ep");
    layout().SigningBlockKind = 29;
    text(48, "TABLE<0,2000><H1>Heading");
    text(49, "TABLE<0,2000>first row");
    text(50, "TABLE<0,2000>second row");
    // The heading is a single line, with the table's own rows starting directly below it.
    layout().TableHeadFirstLine = layout().TableHeadLastLine = 48;
    layout().TableStartLine = 49;
    layout().KeepStartLine = 40;
    layout().CurrentPageLine = 52;
    EXPECT_TRUE(EmitPageEnd(layout()));
    EXPECT_EQ(words(60), "---Page Break ---");
    for (int line = 52; line < 60; ++line) EXPECT_EQ(words(line), "") << "no placeholder, no block";
    EXPECT_EQ(words(65), "TABLE<0,2000><H1>Heading") << "the heading repeated on the new page";
    EXPECT_EQ(words(66), "TABLE<0,2000>first row");
    EXPECT_EQ(words(67), "TABLE<0,2000>second row");
    EXPECT_EQ(words(48), "") << "no table row left under the old heading";
    // Heading, rows and counter all shift by 17 lines: 48 to 65, 49 to 66, 50 to 67 and 52 to 69.
    EXPECT_EQ(layout().CurrentPageLine, 69);
}

TEST_F(PageEndTest, AJointWillsSingleLineTakesTheJointKind) {
    answers({{"JOINT1", "B"}});
    layout().SigningBlockKind = 1;
    layout().CurrentPageLine = 50;
    (void)EmitPageEnd(layout());
    EXPECT_EQ(layout().SigningBlockKind, 11);
    edition("d2", "wq");
    // Set again because the first page end turned it into 11; the joint answer still stands, so
    // the edition makes the difference.
    layout().SigningBlockKind = 1;
    (void)EmitPageEnd(layout());
    EXPECT_EQ(layout().SigningBlockKind, 1) << "not in d2";
}

TEST_F(PageEndTest, AFailedPageEndSaysSoAndKeepsWhatItHeld) {
    layout().SetExtensions(std::make_unique<FailingCommentaryStep>());
    layout().SetPageLines(60);
    layout().FootReserveLines = 4;
    // Differs from both the fixture's 10700 and the failing step's 12000, so reading 9000
    // afterwards shows a real restore.
    layout().RightLimit = 9000;
    text(40, "earlier text");
    text(51, "kept 51");
    text(52, "kept 52");
    layout().KeepStartLine = 51;
    layout().CurrentPageLine = 53;
    EXPECT_TRUE(EmitPageEnd(layout())) << "the held lines went back";
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "Error in Footer");
    EXPECT_EQ(ui().shown[0].buttons, 48);
    EXPECT_EQ(layout().RightLimit, 9000);
    EXPECT_EQ(words(40), "earlier text");
    // The four foot lines were written before the failure; the held block follows them.
    EXPECT_EQ(wordsOf(51, 58), (std::vector<std::string>{"", "", "", "", "", "", "kept 51", "kept 52"}));
    EXPECT_EQ(layout().CurrentPageLine, 59);
    // The held lines and the keep start are cleared even after a failure, so the next page end
    // cannot put the block back a second time.
    EXPECT_EQ(layout().HeldLines[0], "");
    EXPECT_EQ(layout().KeepStartLine, 0);
}

}  // namespace
}  // namespace torvaline
