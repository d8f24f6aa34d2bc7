/*
 * Checks the HTML that sets up the browser's frames: the loader page, the frame set it asks for,
 * and the navigation and button frames inside it. Each test runs on a started host with one open
 * session, whose id appears in the addresses the pages contain. A test writes profile values
 * straight into the current settings, calls a builder and searches the returned text for
 * fragments. Settings and browser values carry over from one build to the next within a test, so
 * the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/requests/frame_pages.h"

namespace torvaline {
namespace {

class FramePagesTest : public testing::HostTest {
protected:
    // The host must exist before a session can be opened, because newSession() posts to the host's
    // own queue path and has the host dispatch the request.
    void SetUp() override {
        HostTest::SetUp();
        start();
        id_ = newSession();
    }
    // Changes the value in memory only, using the key as an index, so it takes effect for builders
    // called afterwards and stays until the test overwrites it.
    void set(ProfileKey key, const std::string& value) {
        engine().service().Settings.Current().values[static_cast<std::size_t>(key)] = value;
    }
    // The target is what the loader page's script appends after the session id: a comma, the
    // width, the height and the browser kind. The leading comma is part of the format.
    std::string frameSet(const std::string& target = ",1024,768,IE") {
        host().RequestTarget = target;
        return BuildFrameSet(host());
    }
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    std::string id_;
};

TEST_F(FramePagesTest, TheLoaderPageAsksForTheFrameSetOfItsSession) {
    const std::string page = BuildLoaderPage(host());
    EXPECT_TRUE(
        page.starts_with("<HTML><HEAD>\r\n<META NAME=\"TorvalineFrameSet\" Content=\"Torvaline Intelligent "
                         "Questionnaire Frame Set\"></HEAD>"));
    // The queue token is taken from the host and not written out, so the check holds for whatever
    // value it has, provided repeated calls return the same one. EnvWidth, EnvHeight and EnvType
    // stay as script variables for the browser to fill in, which gives a tail such as
    // ",1024,768,IE" before "RS=wq".
    const std::string replace = "document.location.replace('/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" +
                                host().BuildQueueToken() + "WQXX" + id_ +
                                "' + ',' + EnvWidth + ',' + EnvHeight + ',' + EnvType + 'RS=wq' );";
    EXPECT_EQ(count(page, replace), 2) << page;
    EXPECT_EQ(count(page, "var EnvType='IE';"), 1);
    EXPECT_EQ(count(page, "var EnvType='NS';"), 1);
    EXPECT_TRUE(page.ends_with("</SCRIPT></HTML>"));
    // From the web server's component: its own address, and the browser's values once each.
    host().transport.fromComponent = true;
    // With this flag on, the script goes to the .jsp address, carries no queue token and quotes
    // its strings differently, so the expected text is spelled out separately.
    const std::string component = BuildLoaderPage(host());
    EXPECT_EQ(count(component,
                    "document.location.replace(\"/Velto/Vkt_iis.jsp"
                    "WQXX" +
                        id_ + "\"+','+ EnvWidth +','+ EnvHeight + ',' + EnvType + 'RS=wq' );"),
              2)
        << component;
    host().transport.fromComponent = false;
}

TEST_F(FramePagesTest, AHeadingFrameAndTheNavigationColumnOnTheRight) {
    set(ProfileKey::HF, "True");
    set(ProfileKey::HFHeight, "60");
    set(ProfileKey::HFURL, "head.htm");
    set(ProfileKey::MenuType, "GETOVL2");
    set(ProfileKey::NavSide, "0");
    set(ProfileKey::NavColWidth, "180");
    set(ProfileKey::OSButtons, "False");
    const std::string page = frameSet();
    const std::string nav =
        "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + host().BuildQueueToken() + "WQNV" + id_ + "RS=wq";
    // The nesting is compared as one string to fix the order of the frames. HFHeight 60 becomes
    // rows=60,* on the outer set, and NavSide "0" with NavColWidth 180 becomes cols=*,180, with
    // Main written before Nav. Main starts on a fixed page, while Nav sends its own request, WQNV,
    // for this session.
    const std::string expected =
        "<FRAMESET marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=hostframe rows=60,*  "
        "framespacing=0 border=0 frameborder=0 >"
        "<FRAME marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=Heading name=Heading "
        "scrolling=no target=\"content\" src=\"head.htm\" marginwidth='1' marginheight='1'>"
        "<FRAMESET marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=Frame1 cols=*,180 "
        "framespacing=0 border=0 frameborder=0 >"
        "<FRAME marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=Main name=Main "
        "scrolling=yes target=\"content\" src=\"UVRA_Connect.htm\" marginwidth='1' marginheight='1'>"
        "<FRAME marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=Nav name=Nav scrolling=no "
        "target=\"content\" src=\"" +
        nav +
        "\" marginwidth='1' marginheight='1'>"
        "</FRAMESET></FRAMESET><noframes>";
    EXPECT_NE(page.find(expected), std::string::npos) << page;
    EXPECT_NE(page.find("></HEAD><TITLE>&nbsp;</TITLE>"), std::string::npos);
}

TEST_F(FramePagesTest, FrameSetsByProfile) {
    // The last field is the number of closing FRAMESET tags expected, which shows how many sets
    // the profile produces.
    struct Case {
        std::string menu, osButtons, target, contains;
        int framesets;
    };
    const Case cases[] = {
        // No navigation column: the main frame asks for the first page, beside a frame of no height.
        {"", "False", ",800,600,IE", "id=Frame1 rows=*,0", 1},
        {"", "False", ",800,600,IE", "WQNW" + id_ + "RS=wq", 1},
        // Outstanding-question frames: 18 pixel rows and no margins for browser kind NS.
        {"GETOVL2", "True", ",800,600,NS",
         "<FRAMESET marginwidth='0' marginheight='0' border=0 frameborder='0' framespacing=0 rows=18,*,18", 2},
        {"GETOVL2", "True", ",800,600,IE", "rows=16,*,16", 2},
    };
    // The cases share one host, so each must set both profile values itself. The last one also
    // leaves behind the browser kind IE and the 800 by 600 size that are checked after the loop.
    for (const Case& c : cases) {
        set(ProfileKey::MenuType, c.menu);
        set(ProfileKey::OSButtons, c.osButtons);
        const std::string page = frameSet(c.target);
        EXPECT_NE(page.find(c.contains), std::string::npos) << c.menu << c.target << page;
        EXPECT_EQ(count(page, "</FRAMESET>"), c.framesets) << c.menu << c.target;
        EXPECT_EQ(page.find("hostframe"), std::string::npos) << "no frame switch is on";
    }
    EXPECT_EQ(engine().service().BrowserKind, "IE");
    EXPECT_EQ(engine().service().ScreenWidthPixels, 800);
    // A target with only a width replaces 800 by 1024 and leaves the height from the previous
    // build in place.
    frameSet(",1024");
    EXPECT_EQ(engine().service().ScreenWidthPixels, 1024);
    EXPECT_EQ(engine().service().ScreenHeightPixels, 600) << "without a third comma the height stays";
}

TEST_F(FramePagesTest, TheNavigationColumnTemplate) {
    set(ProfileKey::NavCount, "3");
    set(ProfileKey::NavSections, "Client,Family,Gifts");
    set(ProfileKey::MenuButtonSide, "0");
    const std::string page = BuildNavigationColumn(host());
    for (int k = 1; k <= 3; ++k) EXPECT_NE(page.find("<TR id=S" + Format(k, "00")), std::string::npos) << k;
    // Rows above NavCount must be gone altogether, not just left without a name. With three
    // sections, S01 to S03 stay and S04 to S20 do not appear.
    for (int k = 4; k <= 20; ++k) EXPECT_EQ(page.find("<TR id=S" + Format(k, "00")), std::string::npos) << k;
    // Names are matched to rows by their place in the comma-separated list: Family is second, so
    // it belongs to S02 and calls NavSection(2).
    EXPECT_NE(page.find("<TR id=S02><TD><a href=# onclick='return NavSection(2);'><IMG alt='Family' "),
              std::string::npos);
    // Each button cell now stands before its text cell.
    const std::size_t row = page.find("<TR id=RNext>");
    ASSERT_NE(row, std::string::npos);
    // Both searches start at the RNext row, so cells of earlier rows cannot decide the order.
    EXPECT_LT(page.find("<TD><a href=#", row), page.find("<TD width=", row)) << page.substr(row, 300);
    EXPECT_NE(page.find("parent.Main.location.replace('/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&"), std::string::npos);
    // A placeholder still in brackets would mean that the template's width had not been filled in.
    EXPECT_EQ(page.find("[NavWidth]"), std::string::npos);
    EXPECT_EQ(page.find("<TR id=RSiteHelp>"), std::string::npos) << "the site help button is off";
    EXPECT_EQ(page.find("Pic[109]"), std::string::npos);
}

TEST_F(FramePagesTest, EditionA9SavesOnExitAndDropsTheNewButton) {
    // A small template written by the test lets the whole result be compared exactly. It has lines
    // for the New button, indented lines and a Logo call without a semicolon, each of which comes
    // out changed or removed.
    writeFile("data/uvra_NavColumn1-14.htm",
              "<SCRIPT>\r\nPic[107] = 'img/uvra_new_wq.gif'\r\n   Pic[108] = 'x';\r\n"
              "if (NavKeyP.substring(7,8) != '0') {New.src=Pic[107]}\r\n  UpdateNav('2000');\r\n"
              "if (NavKeyP.substring(7,8) != '0') {New.src=Pic[407]}\r\n  Logo('00wq')\r\n</SCRIPT>\r\n"
              "<TR id=RNew><TD>[New]</TD></TR>\r\n  <TR id=RExit><TD>Exit</TD></TR>\r\n");
    engine().session().CompanyCode = "a9";
    set(ProfileKey::NewButton, "False");
    set(ProfileKey::MenuButtonSide, "1");
    const std::string page = BuildNavigationColumn(host());
    // The two lines that set New.src, the Pic[107] line and the RNew row are gone. The remaining
    // lines lose their indentation, 2000 becomes 3000, Logo takes the company code a9 and gains a
    // semicolon, and Exit reads Save and Exit.
    EXPECT_EQ(page,
              "<SCRIPT>\r\nPic[108] = 'x';\r\nUpdateNav('3000');\r\nLogo('00a9');\r\n</SCRIPT>\r\n"
              "<TR id=RExit><TD>Save and Exit</TD></TR>\r\n");
    engine().session().CompanyCode = "zz";
}

TEST_F(FramePagesTest, OutstandingButtonsHeaderAndTree) {
    set(ProfileKey::QBackColour, "#123456");
    // The flag selects between two different pages: true gives one with the profile's background
    // colour, false one that defines showNOSe().
    EXPECT_NE(BuildOutstandingButtonFrame(host(), true).find("bgcolor=#123456"), std::string::npos);
    EXPECT_NE(BuildOutstandingButtonFrame(host(), false).find("function showNOSe()"), std::string::npos);
    EXPECT_EQ(BuildNavigationHeader(host()),
              "<HTML><BODY border=0 topmargin=0 leftmargin=0 merginwidth=0 marginheight=0><img src = "
              "'img/uvra_torvalinelogo_m6.gif'></BODY></HTML>");
    // Must come before MenuType is set to GETOVL3 below: under any other menu type tested here the
    // builder returns this sentence in place of a tree.
    EXPECT_EQ(BuildNavigationTree(host()), "Should only be used with GETOVL3");
    set(ProfileKey::MenuType, "GETOVL3");
    const std::string tree = BuildNavigationTree(host());
    EXPECT_NE(tree.find("<body background='img\\uvra_background_m6.gif'"), std::string::npos) << tree;
    EXPECT_NE(tree.find("src='img/uvratx.gif'"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
