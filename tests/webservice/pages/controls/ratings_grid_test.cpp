/*
 * Renders the ratings grid as a question of a page: pattern rows are repeated for each cover group
 * and criterion, and each cell shows a rating, a dash or an X. The groups come from the first
 * digit of the criterion key, and the cover answers in the store decide whether a group is wanted
 * and quoted. The fixture loads all tables and quotes every cover for two insurers, and each test
 * then alters single answers and renders again.
 */
#include "webservice/pages/controls/ratings_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webservice/pages/quote_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The ratings grid as an HTML-file question of the page.
class RatingsGridTest : public QuotePageTest {
protected:
    void SetUp() override {
        QuotePageTest::SetUp();
        runQuoteScript("QALL");
        useInsurers({"P100", "P200", "", "", "", ""});
        quoteEveryCover();
    }
    std::string grid(const std::string& name = "Ratings_Grid.htm") {
        return htmlFileStrip(name, "IE", [] {});
    }
    // Gives the expected link of one cell. The click argument is the column followed by the key,
    // so column 2 with key 31 passes 231.
    static std::string cell(int column, const std::string& key, const std::string& content) {
        const std::string n = std::to_string(column);
        return "<A ID=CL" + n + " href=# onclick=\"CL_onclick('" + n + key + "')\">" + content + "</A>";
    }
};

TEST_F(RatingsGridTest, CriteriaOfOneCoverLetterShareOneHeadingRow) {
    const std::string body = grid();
    // The five keys 11, 12, 31, 91 and 92 fall into three groups, so a heading is written only
    // when the first digit changes.
    EXPECT_EQ(Occurrences(body, "<TR ID=CoverHeading"), 3) << "groups 1, 3 and 9";
    EXPECT_EQ(Occurrences(body, "<TR ID=ProvisionItem"), 5);
    EXPECT_THAT(body,
                HasSubstr("<TR ID=CoverHeading><TD>Motor</TD><TD ID=RHeading1>87</TD><TD ID=RHeading2>64</TD></TR>"
                          "<TR ID=ProvisionItem><TD><A ID=CL0 href=# onclick=\"CL_onclick('011')\">Windscreen "
                          "cover</A></TD>"));
    EXPECT_THAT(body, HasSubstr("<TD ID=RHeading1>90</TD><TD ID=RHeading2>-</TD>")) << "no score: the reset dash";
    EXPECT_EQ(engine().service().Pages.TableSetScript, "HTMLVal ");
}

TEST_F(RatingsGridTest, ACoverNotWantedWritesNoRowAndNoHeading) {
    // A zero here drops group 3 with its only criterion, leaving the headings of groups 1 and 9.
    answer("TMPSTPR3", ">*0");
    const std::string body = grid();
    EXPECT_THAT(body, Not(HasSubstr("Computer")));
    EXPECT_THAT(body, Not(HasSubstr("Accidental damage")));
    EXPECT_EQ(Occurrences(body, "<TR ID=CoverHeading"), 2);
}

TEST_F(RatingsGridTest, RatingsAreColouredInAnyCaseAndANotQuotedGroupShowsX) {
    // One cover of group 1 is enough to turn both of its ratings in column 2 into X, although
    // ratings are stored for them.
    answer("TMPSTMO2", ">*N/Q");
    const std::string body = grid();
    // Letters are matched without regard to case but shown as stored: a is blue, B green and c
    // red, while a word such as Good gets no colour.
    EXPECT_THAT(body, HasSubstr(cell(1, "11", "<FONT color=BLUE>a</FONT>")));
    EXPECT_THAT(body, HasSubstr(cell(1, "12", "<FONT color=RED>c</FONT>")));
    EXPECT_THAT(body, HasSubstr(cell(2, "11", "X")));
    EXPECT_THAT(body, HasSubstr(cell(2, "12", "X")));
    EXPECT_THAT(body, HasSubstr(cell(2, "31", "Good"))) << "another group, and a rating kept as it is";
    EXPECT_THAT(body, HasSubstr(cell(1, "92", "-")));
    answer("TMPSTMO2", ">*120.00");
    EXPECT_THAT(grid(), HasSubstr(cell(2, "11", "<FONT color=GREEN>B</FONT>")));
}

TEST_F(RatingsGridTest, GroupThreeIsQuotedOnlyWhenBothOfItsCoversAre) {
    EXPECT_THAT(grid(), HasSubstr(cell(1, "31", "<FONT color=BLUE>a</FONT>")));
    answer("TMPSTBU1", "");
    EXPECT_THAT(grid(), HasSubstr(cell(1, "31", "X"))) << "an empty cover counts as not quoted";
    // The first cover is restored so that the second alone accounts for the next X.
    answer("TMPSTBU1", ">*120.00");
    answer("TMPSTEE1", ">*N/Q");
    EXPECT_THAT(grid(), HasSubstr(cell(1, "31", "X")));
}

TEST_F(RatingsGridTest, AnUnusedColumnLosesItsTitlePriceHeadingAndLink) {
    const std::string body = grid();
    for (const char* part : {"RTitle3", "RPrice3", "RHeading3", "ID=CL3", "RTitle6", "ID=CL6"})
        EXPECT_THAT(body, Not(HasSubstr(part))) << part;
    for (const char* part : {"<TD ID=RTitle2>Birch &amp; Co</TD>", "<TD ID=RPrice1>&nbsp;</TD>", "ID=CL2"})
        EXPECT_THAT(body, HasSubstr(part)) << part;
    EXPECT_THAT(body, HasSubstr("PU1SAMPLESESSION|\"+HTMLVal,\"TorvPopUp\",\"Width=440,height=380,"));
}

TEST_F(RatingsGridTest, ATemplateWithoutItsPatternRowIsAnError) {
    writeFile("data/Ratings_Grid_Plain.htm", "<BODY><TABLE><TR ID=CoverHeading><TD>$TMPSTCTP</TD></TR></TABLE></BODY>");
    // With all six columns in use none has to be removed, so the error can come only from the
    // missing pattern row.
    useInsurers({"P100", "P200", "P300", "P100", "P200", "P300"});
    EXPECT_EQ(grid("Ratings_Grid_Plain.htm"),
              "<font color=red>Error or Missing HTML Source 'Ratings_Grid_Plain.htm'</font>\r\n");
    EXPECT_EQ(engine().service().Pages.TableSetScript, "");
}

}  // namespace
}  // namespace torvaline::testing
