/*
 * Builds whole question pages and checks them against stored golden pages or by telling fragments.
 * pageAt takes a question number and a browser kind, and the tests look numbers up by label
 * instead of fixing them. Besides returning the page it leaves the page's first and last question
 * and the question HTML in the service, which some tests read straight afterwards. The last test
 * takes the longer way through a posted request and the dispatcher.
 */
#include "webservice/pages/question_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class QuestionPageTest : public WebPageTest {};

TEST_F(QuestionPageTest, TheSamplePagesMatchTheirGoldenPagesForBothBrowserKinds) {
    const int first = questionLabelled("CL11");
    const int middle = questionLabelled("MS24");
    const int last = questionLabelled("WP90");
    // These three checks stop the test when the labels do not give rising numbers above 0. A
    // number of 0 would be raised to 1 by the page builder, and a golden page would be compared
    // with the wrong question.
    ASSERT_GT(first, 0);
    ASSERT_GT(middle, first);
    ASSERT_GT(last, middle);
    // The loop variable is a std::string on purpose: the list holds character pointers, and
    // joining one to the literal "first_page_" would not compile.
    for (const std::string kind : {"IE", "NS"}) {
        EXPECT_TRUE(MatchesGoldenPage(pageAt(first, kind), "first_page_" + kind + ".html"));
        EXPECT_TRUE(MatchesGoldenPage(pageAt(middle, kind), "middle_page_" + kind + ".html"));
        EXPECT_TRUE(MatchesGoldenPage(pageAt(last, kind), "last_page_" + kind + ".html"));
    }
}

TEST_F(QuestionPageTest, TheFirstPageHasNextButNoPreviousAndClosesTableSet) {
    const std::string page = pageAt(questionLabelled("CL11"), "IE");
    EXPECT_THAT(page, Not(HasSubstr("ID=PgUp2")));
    EXPECT_THAT(page, HasSubstr("ID=PgDn2 Name=PgDn2 alt=\"Next Question\""));
    EXPECT_THAT(page, HasSubstr("function TableSet() {return 'TableData=';}\r\n"));
    EXPECT_THAT(page, HasSubstr("var PQC = 0;\r\nvar NQC = 0;\r\n"));
    EXPECT_THAT(page, HasSubstr("var GOPATH=\"/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|WQ\";"));
    // This and the next two checks make sure that no placeholder of the page template is left in
    // the finished page.
    EXPECT_THAT(page, Not(HasSubstr("*QUESTION")));
    EXPECT_THAT(page, Not(HasSubstr("*NAVIGATION")));
    EXPECT_THAT(page, Not(HasSubstr("UVRAOnLoadExecute$")));
    // The page starts at CL11 and takes in the questions up to CL18, so its last question is found
    // by label too.
    EXPECT_EQ(engine().service().PageLastQuestion, questionLabelled("CL18"));
}

TEST_F(QuestionPageTest, PagesAtTheEdgesOfTheTableAreKeptInside) {
    const int count = engine().session().QuestionCount;
    // Called for its effect on the service, not for its text: the builder stores the corrected
    // first question in WebItemCount.
    pageAt(count, "IE");
    EXPECT_EQ(engine().service().WebItemCount, count - 1) << "a first question at the count is pulled back";
    // The lower edge: 0 is raised to 1, the table's first question.
    pageAt(0, "IE");
    EXPECT_EQ(engine().service().WebItemCount, 1);
    const std::string last = pageAt(questionLabelled("WP90"), "IE");
    EXPECT_THAT(last, HasSubstr("ID=PgUp2"));
    EXPECT_THAT(last, Not(HasSubstr("ID=PgDn2")));
    EXPECT_LE(engine().service().PageLastQuestion, count) << "the strips stop at the table's last question";
}

TEST_F(QuestionPageTest, EditionA5ShowsTheAboutBoxWhileReferencesAreShown) {
    const int first = questionLabelled("CL11");
    // Three conditions must hold together for the box: edition a5, references shown and browser
    // kind IE. The test starts with references off, turns them on to see the box, then breaks the
    // browser kind and finally the edition, so each absence has a single cause.
    engine().session().CompanyCode = "a5";
    EXPECT_THAT(pageAt(first, "IE"), Not(HasSubstr("id=Puppy"))) << "references off";
    engine().service().Settings.values.showReferences = true;
    const std::string page = pageAt(first, "IE");
    EXPECT_THAT(page, HasSubstr("<DIV id=Puppy name=Puppy STYLE='LEFT:-400px; POSITION: absolute; TOP: 100px;"));
    EXPECT_THAT(page, HasSubstr("function HidePuppy()"));
    EXPECT_THAT(page, HasSubstr("id=DragZone"));
    EXPECT_THAT(page, HasSubstr("window.open('https://www.torvaline.example/','_blank')"));
    EXPECT_THAT(page, HasSubstr("window.open('UVRA_OnLine_Debugger.htm','YTBUtility','width=640,height=480')"));
    // Positions are compared because order matters here: the head has to be closed before the
    // page's own scripts begin, and the box has to end before the body tag.
    EXPECT_LT(page.find("</HEAD>"), page.find("var CLIENTENDID=")) << "the box closes the head before the scripts";
    EXPECT_LT(page.find("</DIV>"), page.find("<BODY id=MainBody"));
    EXPECT_THAT(pageAt(first, "NS"), Not(HasSubstr("id=Puppy"))) << "not for NS";
    engine().session().CompanyCode = "zz";
    EXPECT_THAT(pageAt(first, "IE"), Not(HasSubstr("id=Puppy"))) << "other editions";
}

TEST_F(QuestionPageTest, APageWithoutTheNavigationColumnIsOneCell) {
    engine().service().Settings.Current().values[static_cast<std::size_t>(ProfileKey::NavRqd)] = "False";
    const std::string page = pageAt(questionLabelled("CL11"), "IE");
    // The question table's cell follows directly on the row tag, which shows that no navigation
    // cell was written before it.
    EXPECT_THAT(page, HasSubstr("<TR>\r\n<TD vAlign=top> <TABLE width=700"));
    EXPECT_THAT(page, Not(HasSubstr("id=TorvLogo")));
}

TEST_F(QuestionPageTest, TheNavigationFrameIsUpdatedWhenItShowsTheSections) {
    engine().service().Settings.Current().values[static_cast<std::size_t>(ProfileKey::MenuType)] = "GETOVL2";
    const std::string page = pageAt(questionLabelled("CL11"), "IE");
    EXPECT_THAT(page, HasSubstr("var navup = '1';"));
    // The argument begins with 3010, the same start the navigation state has on a page with a Next
    // but no Previous.
    EXPECT_THAT(page, HasSubstr("parent.Nav.UpdateNav('3010"));
    EXPECT_THAT(page, HasSubstr("');return killshift();\r\n}"));
}

TEST_F(QuestionPageTest, EditionsOpenTheQuestionTableWithTheirOwnHeading) {
    // The edition is set before the page is built, since the heading is chosen while building. The
    // checks read QuestionHtml, so the returned page is not used.
    engine().session().CompanyCode = "e1";
    pageAt(questionLabelled("CL11"), "NS");
    EXPECT_THAT(engine().service().Pages.QuestionHtml,
                HasSubstr("<TABLE width=590 border=0 cellPadding=0 cellSpacing=0 bgColor=#E0E0E0 width=\"570\">\r\n"
                          "<TR bgcolor=#BD0000><TD height=1><IMG src='img/uvratx.gif'></TD></TR></TABLE>"));
    // Switching the edition on the same engine also shows that QuestionHtml is made anew: it must
    // now hold b1's heading.
    engine().session().CompanyCode = "b1";
    pageAt(questionLabelled("CL11"), "IE");
    EXPECT_THAT(engine().service().Pages.QuestionHtml,
                HasSubstr("<TR><TD height=1 bgcolor=#A00000><IMG src=img/uvratx.gif></TD></TR>"));
    EXPECT_THAT(engine().service().Pages.QuestionHtml, HasSubstr("<TR><TD><B>&nbsp;</B></TD></TR>\r\n</TABLE> \r\n"));
}

TEST_F(QuestionPageTest, TheDispatcherAnswersWithTheQuestionPage) {
    // The order is fixed: the request must be waiting when the dispatcher runs, and the reply can
    // be read only after that.
    post(FixedSessionId, "CL");
    dispatch();
    const std::string page = reply(FixedSessionId);
    EXPECT_THAT(page, HasSubstr("var CLIENTENDID=\"1SAMPLESESSION\";"));
    EXPECT_THAT(page, HasSubstr("src=\"img/uvra_pgdn2_o_m6.jpg\"")) << "image paths are lowered on the way out";
}

}  // namespace
}  // namespace torvaline::testing
