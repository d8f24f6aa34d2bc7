/*
 * Loads criteria, cover types, products, scores and ratings from script blocks into tables kept
 * per session, then builds the ratings grid from them together with the quote answers in the
 * store. Criteria have to be loaded before ratings, because a rating is attached to a criterion by
 * its key. The grid is reached both by a direct call and through a posted request, and the tables
 * follow the session that is current.
 */
#include "webservice/pages/controls/quote_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "webservice/host/service_session.h"
#include "webservice/pages/quote_fixture.h"
#include "webservice/pages/template_filling.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class QuoteTablesTest : public QuotePageTest {
protected:
    // Looks the tables up anew on each call, so after a change of session the same expression
    // gives the other session's tables. A reference kept across such a change would still mean the
    // earlier ones.
    QuoteTables& tables() { return CurrentQuoteTables(engine()); }
    // Collects one rating per criterion, in the order of the criteria, for one product position; a
    // criterion without a rating there gives an empty string.
    std::vector<std::string> ratingsAt(int position) {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < tables().criteria.size(); ++k) out.push_back(tables().rating(k, position));
        return out;
    }
};

TEST_F(QuoteTablesTest, RatingsOfAProductPositionFollowTheirCriteriaAndSkipUnknownKeys) {
    runQuoteScript("QCRIT");
    ASSERT_EQ(tables().criteria.size(), 3u);
    EXPECT_EQ(tables().criteria[2].key, "31");
    EXPECT_EQ(tables().criteria[2].text, "Accidental damage");
    // Three of the four records find their criterion. Key 77 finds none and is dropped, so the
    // list of criteria must not grow.
    runQuoteScript("QRATE2");  // four records, one for the unknown key 77
    EXPECT_THAT(ratingsAt(2), ElementsAre("B", "a", "Good"));
    EXPECT_THAT(ratingsAt(1), ElementsAre("", "", "")) << "no other position is written";
    EXPECT_EQ(tables().criteria.size(), 3u) << "a ratings block adds no criterion";
}

TEST_F(QuoteTablesTest, EveryBlockReplacesItsTableAndAnUnknownBlockChangesNothing) {
    runQuoteScript("QALL");
    ASSERT_EQ(tables().criteria.size(), 5u);
    ASSERT_EQ(tables().coverTypes.size(), 3u);
    EXPECT_EQ(tables().coverTypes[1].text, "Computer");
    ASSERT_EQ(tables().products.size(), 3u);
    EXPECT_EQ(tables().products[1].name, "Birch & Co");
    ASSERT_EQ(tables().scores.size(), 3u);
    EXPECT_EQ(tables().scores[2].productIdentifier, "P100");
    EXPECT_EQ(tables().scores[2].coverLetter, "3");
    EXPECT_EQ(tables().scores[2].score, "90");
    // The unknown block must leave earlier contents alone, so the sizes and one rating are
    // compared with those loaded by QALL.
    runQuoteScript("QBAD");
    EXPECT_EQ(tables().criteria.size(), 5u);
    EXPECT_EQ(tables().products.size(), 3u);
    EXPECT_EQ(tables().rating(3, 1), "b");
    // Ratings live with their criteria, so replacing the criteria empties them too, and a ratings
    // block has to be run again afterwards.
    runQuoteScript("QCRIT");
    EXPECT_EQ(tables().criteria.size(), 3u) << "a new criteria block replaces the old";
    EXPECT_EQ(tables().rating(0, 1), "") << "with its criteria's ratings";
}

TEST_F(QuoteTablesTest, AColumnIsNotQuotedWhenAnyOfItsElevenCoversReadsNQ) {
    quoteEveryCover();
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(QuoteColumnNotQuoted(engine(), n)) << n;
    // The column number is the last character of each name, so TMPSTMO3 is the first cover of
    // column 3. Column 2 is checked each time to show that the mark does not spread.
    for (const char* stem : {"TMPSTMO", "TMPSTCO", "TMPSTBU", "TMPSTAR", "TMPSTMC", "TMPSTCA", "TMPSTWC", "TMPSTAC",
                             "TMPSTFE", "TMPSTLI", "TMPSTEE"}) {
        answer(stem + std::string("3"), ">*N/Q");
        EXPECT_TRUE(QuoteColumnNotQuoted(engine(), 3)) << stem;
        EXPECT_FALSE(QuoteColumnNotQuoted(engine(), 2)) << stem;
        // The cover is quoted again before the next one is tried; otherwise the first N/Q would
        // make all later checks pass.
        answer(stem + std::string("3"), ">*120.00");
    }
    answer("TMPSTFE3", "N/Q");  // written without a status prefix
    EXPECT_TRUE(QuoteColumnNotQuoted(engine(), 3));
}

TEST_F(QuoteTablesTest, TheGridPageMarksAGroupNotQuotedAndOpensItsPopUpInTheMiddle) {
    runQuoteScript("QALL");
    useInsurers({"P100", "P200", "P300", "", "", ""});
    quoteEveryCover();
    // This marks group 9 of column 3 only. The click argument is the column followed by the
    // criterion key, so 391 and 392 are keys 91 and 92 in column 3, while 311 in group 1 keeps its
    // dash.
    answer("TMPSTFE3", ">*N/Q");
    engine().service().ScreenWidthPixels = 1024;
    engine().service().ScreenHeightPixels = 768;
    const std::string page = BuildQuoteGrid(engine(), *ReadTemplateFile(engine(), "Ratings_Grid.htm"));
    EXPECT_THAT(page, HasSubstr("<HTML><HEAD><TITLE>Ratings</TITLE>")) << "the whole page, not a question";
    EXPECT_THAT(page, HasSubstr("<A ID=CL3 href=# onclick=\"CL_onclick('391')\">X</A>"));
    EXPECT_THAT(page, HasSubstr("<A ID=CL3 href=# onclick=\"CL_onclick('392')\">X</A>"));
    EXPECT_THAT(page, HasSubstr("<A ID=CL1 href=# onclick=\"CL_onclick('191')\"><FONT color=GREEN>b</FONT></A>"));
    EXPECT_THAT(page, HasSubstr("<A ID=CL3 href=# onclick=\"CL_onclick('311')\">-</A>")) << "group 1 is quoted";
    // The pop-up is centred as (1024 - 440) / 2 = 292 and (768 - 380) / 2 = 194.
    EXPECT_THAT(page, HasSubstr("PU" + engine().service().Web.SessionId +
                                "|\"+HTMLVal,\"TorvPopUp\",\"Width=440,height=380,"
                                "screenX=292,screenY=194,top=194,left=292\""));
    EXPECT_THAT(page, HasSubstr("<TD ID=RTitle2>Birch &amp; Co</TD>")) << "product names are HTML text";
    EXPECT_THAT(page, Not(HasSubstr("RTitle4")));
    EXPECT_THAT(page, Not(HasSubstr("$")));
}

TEST_F(QuoteTablesTest, ThePCRequestAnswersWithTheGridOfTheSessionsQuotes) {
    std::filesystem::copy_file(home() / "data" / "Ratings_Grid.htm", home() / "data" / "PQ_Ratings_Grid.htm");
    // The session has to be set before the script runs, because the tables are stored for the
    // session current at that time. Filled under another session, they would not be found by the
    // posted request.
    engine().service().Web.SessionId = FixedSessionId;  // the session the fixture serves
    runQuoteScript("QALL");
    useInsurers({"P100", "P200", "", "", "", ""});
    quoteEveryCover();
    post(FixedSessionId, "PC");
    dispatch();
    const std::string page = reply(FixedSessionId);
    EXPECT_THAT(page, HasSubstr("<TD ID=RTitle2>Birch &amp; Co</TD>"));
    EXPECT_THAT(page, HasSubstr("PU" + std::string(FixedSessionId) + "|"));
    EXPECT_THAT(page, Not(HasSubstr("RTitle3")));
}

TEST_F(QuoteTablesTest, AGridTemplateWithoutItsPatternsComesBackAsFarAsItWasFilled) {
    runQuoteScript("QALL");
    useInsurers({"P100", "", "", "", "", ""});
    std::string cells;
    // Only column 1 has an insurer, so the cells of columns 2 to 6 are removed first. The missing
    // patterns then end the work before store names are filled, which is why $TMPSTPN1 is still in
    // the result.
    for (int n = 1; n <= 6; ++n)
        cells += "<TD ID=RTitle" + std::to_string(n) + ">t</TD><TD ID=RPrice" + std::to_string(n) + ">p</TD>";
    const std::string page = BuildQuoteGrid(engine(), "<TABLE>" + cells + "</TABLE> $TMPSTPN1");
    EXPECT_EQ(page, "<TABLE><TD ID=RTitle1>t</TD><TD ID=RPrice1>p</TD></TABLE> $TMPSTPN1");
}

TEST_F(QuoteTablesTest, TwoSessionsInOneServiceEachSeeOnlyTheirOwnQuotes) {
    ServiceSession& service = engine().service();
    const std::string first = service.Web.SessionId;
    runQuoteScript("QPROD");
    ASSERT_EQ(tables().products.size(), 3u);

    // Starting a session also makes it the current one, as the next lines check, so the tables
    // read from here on are the second session's.
    const std::string second = newSession("NONCE000000002");
    ASSERT_NE(second, first);
    EXPECT_EQ(service.Web.SessionId, second);
    EXPECT_TRUE(tables().products.empty()) << "the second session sees none of the first's insurers";
    runQuoteScript("QCRIT");
    // Activation takes its session from the transport, so the id is put there first. The criteria
    // loaded by the second session must not appear in the first.
    host().transport.sessionId = first;
    ASSERT_TRUE(host().ActivateServiceUser(""));
    EXPECT_EQ(tables().products.size(), 3u);
    EXPECT_TRUE(tables().criteria.empty());

    EXPECT_EQ(service.QuoteTables.count(), 2u);
    host().DisconnectSlot(host().FindSlot(second), ":Disconnected", {});
    EXPECT_EQ(service.QuoteTables.count(), 1u) << "an ended session's tables go with it";
}

}  // namespace
}  // namespace torvaline::testing
