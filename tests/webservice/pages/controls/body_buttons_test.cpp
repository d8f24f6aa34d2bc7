/*
 * Renders single strips of questionnaire pages and compares the button markup, click function and
 * request code each strip writes with exact expected text. State such as the screen size, browser
 * kind, product code or client reference is set on the engine before the strip is built, because
 * the markup is fixed at that moment. A button's name joins the strip number to one more digit,
 * and its click function carries the same name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "session/files/session_state.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BodyButtonsTest : public WebPageTest {};

TEST_F(BodyButtonsTest, AHelpItemNamesItsButtonByTheStripAndZero) {
    // Strip 3 with the digit zero gives P030, and the image, the mouse handlers and the function
    // must agree on it.
    const std::string body = stripOf("WP95", 3);
    EXPECT_THAT(body, HasSubstr("<TD valign =bottom width=50><A href=# onclick=\"P030Click();return false;\" "
                                "onmouseover=\"P030.src=HelpH.src\"onmousedown=\"P030.src=HelpC.src\""));
    EXPECT_THAT(body, HasSubstr("function P030Click() {document.MF.P030.src=HelpC.src;RetVal=\"HP"));
    EXPECT_THAT(body, HasSubstr("WQHP1SAMPLESESSION"));
    EXPECT_THAT(body, HasSubstr("\"Width=400,height=300,resizable=0,screenX=120,screenY=90,top=90,left=120\""));
}

TEST_F(BodyButtonsTest, APdfDownloadItemShowsGoAndSendsPf) {
    const std::string body =
        stripOf("WP95", 1, [](QuestionPresentation& p) { setItem(p, 1, "PDFDOWNLOAD the form", "A"); });
    EXPECT_THAT(body, HasSubstr("SRC=\"img/UVRA_Go_O_m6.jpg\""));
    EXPECT_THAT(body, HasSubstr("RetVal=\"HP"));
    EXPECT_THAT(body, HasSubstr("|WQPF1SAMPLESESSION"));
}

TEST_F(BodyButtonsTest, ListPopUpsAreCentredOnTheBrowsersScreen) {
    engine().service().ScreenWidthPixels = 1024;
    engine().service().ScreenHeightPixels = 768;
    const std::string body = stripOf("CL1T", 2);
    EXPECT_THAT(body, HasSubstr("RetVal=\"LI"));
    // The margins are half of what the window leaves of the screen: (1024 - 400) / 2 = 312 and
    // (768 - 300) / 2 = 234.
    EXPECT_THAT(body, HasSubstr("\"Width=400,height=300,screenX=312,screenY=234,top=234,left=312\""));
    EXPECT_THAT(body, HasSubstr("+ PassBack(),\"TorvListwq\""));
}

TEST_F(BodyButtonsTest, TheCharityListSizesItsWindowByTheRowsFound) {
    engine().service().Pages.Request.PageProductCode = "qy";
    struct Case {
        int rows;
        const char* size;
    };
    // The three heights fit 384 plus 19 for each pair of rows, an odd row counting as a pair: 1
    // row gives 403, 3 give 422 and 12 give 498.
    for (const Case& c :
         {Case{3, "Width=510,height=422,"}, Case{12, "Width=510,height=498,"}, Case{1, "Width=510,height=403,"}}) {
        engine().database().records.ListRowCount = c.rows;
        const std::string body =
            stripOf("CL1T", 1, [](QuestionPresentation& p) { setItem(p, 2, "LIST10SPECIAL6", "N"); });
        EXPECT_THAT(body, HasSubstr(c.size)) << c.rows;
        EXPECT_THAT(body, HasSubstr("002C\";")) << "the request code ends in C";
    }
}

TEST_F(BodyButtonsTest, AStarInTheListTemporaryHidesTheButtonButKeepsItsFunction) {
    // The value is a single star behind the status prefix. The cell keeps its place in the row
    // with a blank, and P010Click is still written.
    answer("TMPSTLO3", ">**");
    const std::string body = stripOf("CL1T", 1);
    EXPECT_THAT(body, HasSubstr("<TD valign =bottom width=50>&nbsp;</TD>"));
    EXPECT_THAT(body, Not(HasSubstr("SRC=\"img/UVRA_List_O_m6.jpg\"")));
    EXPECT_THAT(body, HasSubstr("function P010Click()"));
}

TEST_F(BodyButtonsTest, AGoItemSendsItsScriptWithTheClientReference) {
    const std::string body = stripOf("WP96", 7);
    EXPECT_THAT(body, HasSubstr("<IMG alt='Go' border=0 id=P071 name=P071 SRC=\"img/UVRA_Go_O_m6.jpg\">"));
    EXPECT_THAT(body,
                HasSubstr("function P071Click() {RetVal=\"PW1SAMPLESESSIONTESTGO\";return SendPackage(RetVal);}"));
    // The reference stands between PW and TESTGO inside a quoted script string, so a raw quote
    // would end that string early; it becomes %22, and the less-than sign %3C.
    engine().sessions().ClientReference = "C\"1<2";
    EXPECT_THAT(stripOf("WP96", 7), HasSubstr("RetVal=\"PWC%221%3C2TESTGO\"")) << "a client reference goes in encoded";
}

TEST_F(BodyButtonsTest, NsButtonsAnswerTheEnterKey) {
    // Key code 13 is Enter. The same function serves click and key, so both send the same request.
    engine().service().BrowserKind = "NS";
    const std::string body = stripOf("WP96", 1);
    EXPECT_THAT(body, HasSubstr("onclick=\"P011Click();return false;\" onkeydown=\"if (event.which==13) "
                                "{P011Click();return false;}\""));
    EXPECT_THAT(body, HasSubstr("><IMG border=1 style='BORDER-TOP-COLOR:#E0E0E0;"));
}

}  // namespace
}  // namespace torvaline::testing
