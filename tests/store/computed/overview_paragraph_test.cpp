/*
 * Feeds lists of overview lines to OverviewParagraph and compares the text built for each mode. A
 * line starting with "+" is a heading, the others are indented entries, and the mode decides the
 * markup, the line ends and whether the heading keeps its number. The fixture holds the lines
 * between calls, so one list can be run through several modes.
 */
#include "store/computed/overview_paragraph.h"

#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class OverviewParagraphTest : public NamesTest {
protected:
    void lines(std::vector<std::string> overview) { lines_ = std::move(overview); }
    std::string paragraph(std::string_view mode) { return OverviewParagraph(lines_, mode); }
    std::vector<std::string> lines_;
};

TEST_F(OverviewParagraphTest, EachModeHasItsMarkup) {
    // The line of blanks yields no entry in any of the four modes. Modes 1 and 2 join the
    // heading's words with an underscore, modes 3 and 9 keep the space.
    lines({"+001Your Family", " Married", "   ", " Two children"});
    EXPECT_EQ(paragraph("2"), "BLDYour_Family && TAB(300) Married && TAB(300) Two children && ");
    EXPECT_EQ(paragraph("3"), "Your Family\r\nTABX Married\r\nTABX Two children\r\n");
    EXPECT_EQ(paragraph("9"), "001Your Family &&      Married &&      Two children && ");
    EXPECT_EQ(paragraph("1"),
              "<b>001Your_Family</b> <br> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; Married <br> "
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; Two children <br> ");
}

// Escaping must touch the answers but not the builder's own tags: the bold, break and &nbsp; parts
// come out intact around the escaped text.
TEST_F(OverviewParagraphTest, WebPagesGetTheAnswersAsTextNeverAsMarkup) {
    lines({"+001<Gifts>", " <script>alert('x')</script> & \"more\""});
    EXPECT_EQ(paragraph("1"),
              "<b>001&lt;Gifts&gt;</b> <br> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; "
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot; <br> ");
    EXPECT_EQ(paragraph("2"), "BLD<Gifts> && TAB(300) <script>alert('x')</script> & \"more\" && ")
        << "document text is not HTML";
}

TEST_F(OverviewParagraphTest, NoAnsweredQuestionsGiveNothing) {
    EXPECT_EQ(paragraph("1"), "");
    EXPECT_EQ(look("OVLPARA2"), ">*") << "an interview without questions has no overview";
    lines({"+001Family"});
    EXPECT_EQ(paragraph("2"), "BLDFamily && ") << "the three characters after \"+\" are the builder's";
}

}  // namespace
}  // namespace torvaline::testing
