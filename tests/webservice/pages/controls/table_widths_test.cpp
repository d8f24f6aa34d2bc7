/*
 * Replaces star and percentage widths in table markup by pixel widths, so that each row adds up to
 * 570.
 */
#include "webservice/pages/controls/table_widths.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(TableWidths, StarCellsTakeWhatTheRowLeavesOf570) {
    struct Case {
        const char* html;
        const char* fitted;
    };
    // The first star gets 570 - 200 - 100 = 270. Fixed cells of 600 leave less than nothing, and
    // the star becomes 1; exactly 570 leaves 0. Rows are counted separately, and the last one is
    // fitted even without its end tag.
    const Case cases[] = {
        {"<TR><TD width=200>a</TD><TD width=*>b</TD><TD width=100>c</TD></TR>",
         "<TR><TD width=200>a</TD><TD width=270>b</TD><TD width=100>c</TD></TR>"},
        {"<TR><TD width=300></TD><TD width=300></TD><TD width=*></TD></TR>",
         "<TR><TD width=300></TD><TD width=300></TD><TD width=1></TD></TR>"},
        {"<TR><TD width=570></TD><TD width=*></TD></TR>", "<TR><TD width=570></TD><TD width=0></TD></TR>"},
        {"<TR><TD WIDTH = * valign=top>x</TD><TD width=70>y</TD></TR>",
         "<TR><TD WIDTH =500 valign=top>x</TD><TD width=70>y</TD></TR>"},
        {"<TABLE width=100%><TR><TD width=50>x</TD></TR></TABLE>",
         "<TABLE width=570><TR><TD width=50>x</TD></TR></TABLE>"},
        {"<TR><TD width=* >a</TD><TD width=*>b</TD></TR><TR><TD width=*>c</TD>",
         "<TR><TD width=* >a</TD><TD width=570>b</TD></TR><TR><TD width=570>c</TD>"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitTableWidths(c.html), c.fitted) << c.html;
}

}  // namespace
}  // namespace torvaline
