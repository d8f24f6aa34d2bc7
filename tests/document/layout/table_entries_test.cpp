/*
 * Passes TABLEENTRY text to LayTableEntries and compares the runs it leaves on the page lines.
 * Each run reads TABLE<left,width> followed by the cell's codes and words, and the columns share a
 * width of 8470, so 50 percent is 4235. The session's edition and product decide whether tables
 * are laid at all. The current line, the column widths and the open table live in the layout, so a
 * second call within a test carries on from the first.
 */
#include "document/layout/table_entries.h"

#include <gtest/gtest.h>

#include "document/layout/layout_fixture.h"
#include "engine/session.h"

namespace torvaline {
namespace {

class TableEntriesTest : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        engine().session().CompanyCode = "b2";
        setTexts({"a table row"});
        layout().CurrentRow = 1;
        layout().CurrentPageLine = 10;
    }
    // The table runs of a line, without the paragraph marker and empty runs.
    std::vector<std::string> cells(int line) {
        std::vector<std::string> out;
        for (const PageRun& run : runsOf(line))
            if (run.words.starts_with("TABLE")) out.push_back(run.words);
        return out;
    }
    // Gives the table code its own copy of the text, so literals can be passed. The result is
    // false when no entries were laid, though the call may still have moved the line or closed the
    // table.
    bool lay(std::string text) { return LayTableEntries(layout(), text); }
};

// The edition must match as a whole, so "b2 a7" gets no tables although both halves would. Edition
// a3 has them for pa and ep but not for wq.
TEST_F(TableEntriesTest, TablesBelongToTheirEditionsAndTheThirdEditionsTwoProducts) {
    struct Case {
        std::string edition, product;
        bool tables;
    };
    for (const Case& c :
         {Case{"b2", "wq", true}, Case{"a7", "cm", true}, Case{"a3", "pa", true}, Case{"a3", "ep", true},
          Case{"a3", "wq", false}, Case{"e2", "pa", false}, Case{"b2 a7", "wq", false}, Case{"", "ep", false}}) {
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        EXPECT_EQ(TableEntriesInUse(engine().session()), c.tables) << c.edition << " " << c.product;
    }
}

TEST_F(TableEntriesTest, APercentageAndTheRestShareTheTableWidth) {
    // The second row keeps the widths its empty fields leave.
    EXPECT_TRUE(lay("TABLEENTRY 30,Asset,*,Value && TABLEENTRY ,House,,Home."));
    // 30 percent of 8470 is 2541, and the star takes the remaining 5929.
    EXPECT_EQ(cells(10), (std::vector<std::string>{"TABLE<0,2541>Asset", "TABLE<2541,5929>Value"}));
    EXPECT_EQ(cells(11), (std::vector<std::string>{"TABLE<0,2541>House", "TABLE<2541,5929>Home"}));
    // The start line has moved to the second row, the last one laid, and the current line is the
    // free one after it.
    EXPECT_EQ(layout().TableStartLine, 11);
    EXPECT_EQ(layout().CurrentPageLine, 12);
    EXPECT_TRUE(IsParagraphMarker(runsOf(10).front().words));
    for (const PageRun& run : runsOf(11))
        EXPECT_FALSE(IsParagraphMarker(run.words)) << "the marker leads the first row only";
    // A later call keeps them too.
    EXPECT_TRUE(lay("TABLEENTRY ,Car,,Garage &&"));
    EXPECT_EQ(cells(12), (std::vector<std::string>{"TABLE<0,2541>Car", "TABLE<2541,5929>Garage"}));
}

TEST_F(TableEntriesTest, MoneyAndPercentagesAreFormatted) {
    struct Case {
        std::string cell, shown;
    };
    // An amount gets commas between its thousands, while a zero or missing amount becomes $Nil. A
    // percentage is rounded to a whole number, so 12.6% shows as 13%.
    for (const Case& c : {Case{"\xA3 1 234 567",
                               "\xA3"
                               "1,234,567"},
                          Case{"\xA3"
                               "0",
                               "$Nil"},
                          Case{"\xA3", "$Nil"}, Case{"12.6%", "13%"}, Case{"my house", "Your house"},
                          Case{"\xA7"
                               "5",
                               "\xA3"
                               "5"}}) {
        layout().CurrentPageLine = 20;
        EXPECT_TRUE(lay("TABLEENTRY 50," + c.cell + " &&")) << c.cell;
        ASSERT_EQ(cells(20).size(), 1u) << c.cell;
        EXPECT_EQ(cells(20)[0], "TABLE<0,4235>" + c.shown) << c.cell;
    }
}

TEST_F(TableEntriesTest, ALongCellWrapsIntoContinuationLinesAndTheOtherColumnsGetBlanks) {
    std::string longCell;
    for (int i = 0; i < 12; ++i) longCell += "word" + std::to_string(i) + " ";
    EXPECT_TRUE(lay("TABLEENTRY 20," + longCell + ",*,short &&"));
    const auto first = cells(10), second = cells(11);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].starts_with("TABLE<0,1694>word0"));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].starts_with("TABLE<0,1694><+>word")) << second[0];
    EXPECT_EQ(second[1], "TABLE<1694,6776><+>") << "a blank run for the short column";
}

TEST_F(TableEntriesTest, ColumnsOfNoWidthWriteNothing) {
    // A column of 0 takes no share: the star gets 8470 less 4235, and the right cell starts where
    // the left one ends.
    EXPECT_TRUE(lay("TABLEENTRY 50,left,0,hidden,*,right &&"));
    EXPECT_EQ(cells(10), (std::vector<std::string>{"TABLE<0,4235>left", "TABLE<4235,4235>right"}));
    layout().CurrentPageLine = 20;
    EXPECT_TRUE(lay("TABLEENTRY 0,none,*,other &&"));
    EXPECT_TRUE(cells(20).empty()) << "with column 1 of no width nothing of the row is written";
}

TEST_F(TableEntriesTest, CellCodesAndHeadingsGoIntoTheColumnFormat) {
    // The codes stay in front of the cell's words. The <H1> in this row also makes its line the
    // last heading line.
    EXPECT_TRUE(lay("TABLEENTRY 40,<H1><B>Gift,*,<R>Amount &&"));
    EXPECT_EQ(cells(10), (std::vector<std::string>{"TABLE<0,3388><H1><B>Gift", "TABLE<3388,5082><R>Amount"}));
    EXPECT_EQ(layout().TableHeadLastLine, 10);
}

TEST_F(TableEntriesTest, AHeadingWithoutEntriesNotesItsLineAndATextWithoutEitherClosesTheTable) {
    EXPECT_TRUE(lay("TABLEENTRY 50,one &&"));
    EXPECT_TRUE(layout().Tables.TableOpen);
    layout().CurrentPageLine = 15;
    // Both calls return false and move down one line, from 15 to 16 and then to 17, but only the
    // plain text closes the table and sets its start line back to 0.
    EXPECT_FALSE(lay("<H1>Schedule"));
    EXPECT_EQ(layout().CurrentPageLine, 16) << "one empty line";
    EXPECT_TRUE(layout().Tables.TableOpen);
    EXPECT_FALSE(lay("plain words"));
    EXPECT_EQ(layout().CurrentPageLine, 17);
    EXPECT_FALSE(layout().Tables.TableOpen);
    EXPECT_EQ(layout().TableStartLine, 0);
}

TEST_F(TableEntriesTest, OtherEditionsLayNoTables) {
    engine().session().CompanyCode = "zz";
    EXPECT_FALSE(lay("TABLEENTRY 50,one &&"));
}

TEST_F(TableEntriesTest, ColumnWidthsAndHeadingLines) {
    // The star is reported as -1, which keeps it apart from a real width of 0.
    EXPECT_EQ(ParseColumnWidth("*"), -1);
    EXPECT_EQ(ParseColumnWidth("35"), 35);
    engine().session().CompanyCode = "a9";
    std::string text = "<<!UPRSchedule>> && the rest";
    int first = 1;
    // Takes the heading and its && off the text, leaving "the rest", and clears the flag passed
    // in. UPR turns the words into capitals, and the run starts eight zeros' width right of the
    // margin.
    WriteHeadingLine(layout(), text, first);
    const auto runs = runsOf(10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].words, "SCHEDULE");
    EXPECT_EQ(runs[1].bold, 1);
    EXPECT_EQ(runs[1].printerX, layout().LeftMargin + printerWidth("00000000"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(text, "the rest");
    EXPECT_EQ(layout().CurrentPageLine, 12) << "the heading line and the empty line after it";

    engine().session().CompanyCode = "b2";
    // The codes go inside the << >> pair and stay after it.
    std::string heading = "<<BLDUPRGifts>> BLDUPRkept";
    CleanHeadingCodes(layout(), heading);
    EXPECT_EQ(heading, "<<Gifts>> BLDUPRkept");
}

}  // namespace
}  // namespace torvaline
