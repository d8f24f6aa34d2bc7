/*
 * Builds the navigation column for a chosen range of questions and looks for the buttons in its
 * HTML and their click functions in its scripts. The two outputs are separate, so a function can
 * be present although its button has no row. Settings and installed files are changed before
 * column() is called, since that call is what builds the output under test.
 */
#include "webservice/pages/page_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PageLayoutTest : public WebPageTest {
protected:
    PageState& pages() { return engine().service().Pages; }
    // Both buffers are emptied first, so what a test finds, or finds missing, comes from this
    // build alone. WebItemCount carries the first question of the page and PageLastQuestion the
    // last.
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
    // A page that ends at count - 1, one short of QuestionCount, already counts as the last one
    // and shows the blank End image.
    column(count - 3, count - 1);
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("<IMG ID=End Name=End alt=\"Move to End of Questionnaire\" "
                                                  "src=\"img/UVRA_Blank_m6.jpg\"></TD>"));
    EXPECT_THAT(pages().NavigationScripts, HasSubstr("function HomeClick() {return SendPackage(FTP)}"));
}

TEST_F(PageLayoutTest, TheExitButtonKeepsItsFunctionWithoutARow) {
    // The missing row is checked by its ID, the function by its whole opening call, which carries
    // the product code "wq" and the fixture's fixed session id.
    column(1, 11);
    EXPECT_THAT(pages().NavigationHtml, Not(HasSubstr("ID=F5")));
    EXPECT_THAT(
        pages().NavigationScripts,
        HasSubstr("function F5Click() {window1=window.open(\"/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|"
                  "WQXT1SAMPLESESSION\"+PassBack(),\"ExitConfirmationwq\",\"Width=350,height=145,"));
}

TEST_F(PageLayoutTest, TheCaptionSideFollowsTheButtonSideSetting) {
    // With the value "1" the caption cell comes first in its row, directly after the "<TR>".
    engine().service().Settings.Current().values[static_cast<std::size_t>(ProfileKey::MenuButtonSide)] = "1";
    column(1, 11);
    EXPECT_THAT(pages().NavigationHtml, HasSubstr("<TR>\r\n<TD id=NavHome width=130 align=center"));
}

// The navigation column of every page asks whether the confirmation page is installed:
// it is looked for once per product load, and a reload finds it gone.
TEST_F(PageLayoutTest, NewAsksThroughTheConfirmationPageInstalledAtTheProductLoad) {
    // The two forms exclude each other: F3Click either opens the confirmation window or sends the
    // package straight away. Each build is therefore checked for the form in use, and where the
    // product was just loaded also for the absence of the other.
    const std::string confirmNew = "\"ConfirmNewwq\",\"Width=400,height=190,";
    const std::string plainNew = "function F3Click() {return SendPackage(FF3)}";
    column(1, 11);
    EXPECT_THAT(pages().NavigationScripts, HasSubstr(confirmNew));
    EXPECT_THAT(pages().NavigationScripts, Not(HasSubstr(plainNew)));

    const Session& session = engine().session();
    const std::filesystem::path installed =
        engine().paths().toHost(session.NewDataPath + session.CompanyCode + "_New_Sure_pop_up.htm");
    // remove() returns false when there was no file, so this also proves that the page was
    // installed for the first build.
    ASSERT_TRUE(std::filesystem::remove(installed));
    // The file is gone but no reload has happened, so the column still offers the confirmation.
    column(1, 11);
    EXPECT_THAT(pages().NavigationScripts, HasSubstr(confirmNew));

    engine().kbTables().ReloadKnowledgeBase(0);
    column(1, 11);
    EXPECT_THAT(pages().NavigationScripts, HasSubstr(plainNew));
    EXPECT_THAT(pages().NavigationScripts, Not(HasSubstr(confirmNew)));
}

}  // namespace
}  // namespace torvaline::testing
