#include "webservice/pages/page_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PageLayoutTest : public WebPageTest {
protected:
    PageState& pages() { return engine().service().Pages; }
    void column(int first, int last) {
        engine().service().WebItemCount = static_cast<std::int16_t>(first);
        engine().service().PageLastQuestion = static_cast<std::int16_t>(last);
        pages().NavigationHtml.clear();
        pages().NavigationScripts.clear();
        BuildNavigationColumn(engine());
    }
};

TEST_F(PageLayoutTest, TheFirstPageHasNoActiveHomeButtonAndTheLastNoActiveEnd) {
    column(1, 11);
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("<IMG ID=Home Name=Home alt=\"Move to Top of Questionnaire\" "
                                                  "src=\"img/UVRA_Blank_m6.jpg\"></TD>"));
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("onclick=\" EndClick();return false\""));
    EXPECT_THAT(pages().NavigationScripts, Not(HasSubstr("HomeClick")));
    EXPECT_THAT(pages().NavigationScripts, HasSubstr("function EndClick() {return SendPackage(FEN)}"));
    const int count = engine().session().QuestionCount;
    column(count - 3, count - 1);
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("<IMG ID=End Name=End alt=\"Move to End of Questionnaire\" "
                                                  "src=\"img/UVRA_Blank_m6.jpg\"></TD>"));
    EXPECT_THAT(pages().NavigationScripts, HasSubstr("function HomeClick() {return SendPackage(FTP)}"));
}

TEST_F(PageLayoutTest, TheExitButtonKeepsItsFunctionWithoutARow) {
    column(1, 11);
    EXPECT_THAT(pages().NavigationHtml, Not(HasSubstr("ID=F5")));
    EXPECT_THAT(
        pages().NavigationScripts,
        HasSubstr("function F5Click() {window1=window.open(\"/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|"
                  "WQXT1SAMPLESESSION\"+PassBack(),\"ExitConfirmationwq\",\"Width=350,height=145,"));
}

TEST_F(PageLayoutTest, TheCaptionSideFollowsTheButtonSideSetting) {
    engine().service().Settings.Current().values[static_cast<std::size_t>(ProfileKey::MenuButtonSide)] = "1";
    column(1, 11);
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("<TR>\r\n<TD id=NavHome width=130 align=center"));
}

}  // namespace
}  // namespace torvaline::testing
