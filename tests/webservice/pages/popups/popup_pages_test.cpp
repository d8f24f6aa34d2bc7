/*
 * Builds the popup windows and checks their HTML for both browser kinds. For IE a frameset page
 * writes its frames through document.write strings, which the helpers cut out and turn back into
 * plain HTML; for NS the same requests give a single page or, in some editions, frames fetched by
 * address. Popups draw on the answer store, the question list and, for charities, the database
 * records, so each test fills these before it builds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <regex>

#include "database/database_access.h"
#include "database/records/action_data.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_list.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "support/services.h"
#include "support/web_script.h"
#include "webservice/pages/page_fixture.h"
#include "webservice/pages/popups/popup_frames.h"
#include "webservice/pages/popups/popup_pages.h"

namespace torvaline {
namespace {

class PopupPagesTest : public testing::WebPageTest {
protected:
    // The base SetUp must run first: it creates the session whose BrowserMode is set here.
    void SetUp() override {
        WebPageTest::SetUp();
        engine().session().BrowserMode = 1;  // the web service's pages
    }
    // The code names the question by three digits, followed by three more and sometimes a letter,
    // as in "012001" or "012003C". The heading passed along depends on the kind, "Help:" or
    // "Select:".
    std::string popup(const std::string& kind, const std::string& code, const std::string& browser = "IE") {
        engine().service().BrowserKind = browser;
        BuildPopupPage(engine(), kind, kind == "Help" ? "Help:" : "Select:", code);
        return engine().service().Pages.PageHtml;
    }
    // The texts the frameset page writes into its frames.
    static std::vector<std::string> frameTexts(const std::string& page) {
        std::vector<std::string> texts;
        // The group accepts either a plain character or a backslash with the character after it,
        // so an escaped quote inside the string does not end the match early.
        const std::regex write(R"re(\.document\.write\("((?:[^"\\]|\\.)*)"\);)re");
        for (std::sregex_iterator it(page.begin(), page.end(), write), end; it != end; ++it) texts.push_back((*it)[1]);
        return texts;
    }
    // A write statement's string as the browser reads it.
    static std::string decoded(std::string text) {
        // Each pair is applied to the whole text before the next one, so "<\/TD>" comes back as
        // "</TD>".
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"<\\/", "</"},
                                       {"<\\!", "<!"},
                                       {"\\'", "'"},
                                       {"\\r", "\r"},
                                       {"\\n", "\n"},
                                       {"\\\"", "\""},
                                       {"\\\\", "\\"}})
            text = Replace(text, from, to);
        return text;
    }
    // Record r goes to column FirstRecordColumn + r - 1, with the field as first index: record 3
    // becomes "Charity 3", "Street 3", "103" and "ID3". A later call with a larger count
    // overwrites the earlier records and adds to them.
    void records(int count, const std::string& category = "Animals") {
        RecordArray& array = engine().database().records;
        for (int r = 1; r <= count; ++r) {
            const int column = FirstRecordColumn + r - 1;
            (void)array.actionData.set(1, column, category);
            (void)array.actionData.set(2, column, "Charity " + std::to_string(r));
            (void)array.actionData.set(3, column, "Street " + std::to_string(r));
            (void)array.actionData.set(4, column, "10" + std::to_string(r));
            (void)array.actionData.set(6, column, "ID" + std::to_string(r));
        }
        array.ListRowCount = count;
    }
};

TEST_F(PopupPagesTest, TheFramesetWritesItsFramesAsEscapedStrings) {
    // The answer holds the two things that could break a script string, double quotes and a
    // closing script tag.
    answer("ANSIN12", ">*John \"Jack\" Smith</script>");
    const std::string page = popup("OverView", "");
    EXPECT_NE(page.find("<TITLE>Overview Locator</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<FRAME ID=List Name=List"), std::string::npos);
    EXPECT_NE(page.find("\r\n<!--\r\n window_onload();\r\n//-->\r\n"), std::string::npos);
    const std::vector<std::string> texts = frameTexts(page);
    ASSERT_EQ(texts.size(), 3u) << "heading, list and options";
    for (const std::string& text : texts) {
        // Even a quote escaped with a backslash would fail here: the frames' markup has to do
        // without double quotes, and those of the answer arrive as &quot;.
        EXPECT_EQ(text.find('"'), std::string::npos) << text;
        // Lowered before the search because browsers recognise a closing script tag in any letter
        // case.
        EXPECT_EQ(LCase(text).find("</script"), std::string::npos) << text;
    }
    const std::string list = decoded(texts[1]), options = decoded(texts[2]);
    EXPECT_NE(list.find("John &quot;Jack&quot; Smith"), std::string::npos) << "the answer is text in the frame";
    EXPECT_NE(list.find("</FONT>-</TD>"), std::string::npos) << "an answered line has no mark";
    EXPECT_NE(list.find("FONT color=#ffffff>001</FONT></TD>"), std::string::npos) << "a section line";
    EXPECT_NE(options.find("WQOG" + std::string(testing::FixedSessionId) + "|"), std::string::npos) << options;
    EXPECT_NE(options.find("color:#000000 }"), std::string::npos) << "the paragraph takes the text colour";
}

TEST_F(PopupPagesTest, ListFramesByTheirItems) {
    // The names list of a child's question holds the one name answered so far.
    answer("ANSIN12", ">*John Smith");
    answer("ANSIN30", "B");
    // The list is rebuilt after the answers, and only then is the child's question looked up in
    // it, since its position is part of the code.
    RebuildQuestionList(engine(), "FULL");
    const int child = questionLabelled("CH31");
    ASSERT_GT(child, 0);
    const std::string one = decoded(BuildListFrame(engine(), "List", Format(child, "000") + "002", false));
    EXPECT_NE(one.find("John Smith"), std::string::npos) << one;
    // With a single item C is the element itself and not a collection, so the script has to use
    // C.style; an index such as C[i] would find nothing.
    EXPECT_NE(one.find("function SO() {C.style.backgroundColor"), std::string::npos) << "the single-element function";
    EXPECT_EQ(one.find("C[i]"), std::string::npos);

    EXPECT_NE(
        decoded(BuildListFrame(engine(), "List", "999001", false)).find("There are no items available at this time."),
        std::string::npos);
    const std::string options = decoded(BuildOptionsFrame(engine(), "List", "999001", false));
    EXPECT_NE(options.find("CANCELBUT"), std::string::npos) << "only a closing button";
    EXPECT_EQ(options.find("OKBut"), std::string::npos);
    // Set directly, as the frame builders are called here without popup(), which otherwise sets
    // the kind.
    engine().service().BrowserKind = "NS";
    EXPECT_NE(BuildOptionsFrame(engine(), "List", "012001", true)
                  .find("Lists.choices1[parent.frames[1].document.Lists."
                        "choices1.selectedIndex].value"),
              std::string::npos);
}

TEST_F(PopupPagesTest, HelpFramesTakeTheItemsHelpText) {
    EXPECT_EQ(PopupHelpText(engine(), 999, 1), "Help not available at this time.");
    const int executors = questionLabelled("EX40");
    // questionLabelled gives 0 for a label that is not in the list; the EX40 check is then passed
    // over, whereas RE60 below has to be there.
    if (executors > 0) {
        EXPECT_EQ(PopupHelpText(engine(), executors, 4).find("Your executors deal with your estate"), 0U)
            << engine().presentation().Export.ExportItemTexts[4] << "|"
            << engine().presentation().Export.ExportItemCount << "an entry with HREF: from the blank after it";
    }
    const int residue = questionLabelled("RE60");
    ASSERT_GT(residue, 0);
    // Position 0 means that the help starts with this sentence, so the title line before it has
    // been dropped.
    EXPECT_EQ(PopupHelpText(engine(), residue, 4).find("The residue is what is left of the estate"), 0u)
        << "the lines after the title line";
    EXPECT_EQ(PopupHelpText(engine(), residue, 4).find("&&"), std::string::npos) << "its line breaks are breaks";
}

TEST_F(PopupPagesTest, PagesForBrowsersOfKindNs) {
    // This kind gets one page with a selection list instead of frames. Blanks inside an entry
    // become &nbsp; and the list closes with a "No Data" option.
    const std::string locator = popup("OverView", "", "NS");
    EXPECT_NE(locator.find("<SELECT style='width:495px' width=495px size=15 id=QuestLines name=QuestLines>"),
              std::string::npos);
    EXPECT_NE(locator.find("&nbsp; &nbsp;Client&nbsp;Details</OPTION>"), std::string::npos) << "a section line";
    EXPECT_NE(locator.find("  <OPTION value=000>No Data</OPTION>\r\n</SELECT>"), std::string::npos);
    EXPECT_EQ(locator.find("<OPTION value=000>&nbsp;</OPTION>"), std::string::npos) << "no empty lines";
    EXPECT_EQ(popup("Other", "012001", "NS"), "This list type to be added for NetScape Version");

    // Editions e1 and b1 keep the three frames for the requests H1 to H3.
    engine().session().CompanyCode = "e1";
    // The heading template is put where the edition looks for its files, before the popup is
    // built. The temporary stream closes at the end of the statement, so the file is complete by
    // then.
    std::ofstream(engine().paths().toHost(engine().session().NewDataPath + "e1_DialogHeading2.htm"), std::ios::binary)
        << "<P>\r\n[HeadingTitle]</P>";
    const std::string stored = popup("Help", "999001", "NS");
    EXPECT_NE(stored.find("<FRAMESET FRAMEBORDER=0 BORDER=0 Rows=90,*,1>"), std::string::npos);
    EXPECT_NE(stored.find("src='/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&"), std::string::npos) << stored;
    EXPECT_NE(stored.find("WQH2" + std::string(testing::FixedSessionId) + "'"), std::string::npos);
    // The frames fetch their content by address, so it is kept in the store. The marker has been
    // replaced by the popup's heading and the template's line break is gone.
    EXPECT_EQ(engine().store().Look("TMPSTZZ1", "ANY"), "<P>Help:</P>");
    EXPECT_NE(engine().store().Look("TMPSTZZ2", "ANY").find("Help not available at this time."), std::string::npos);
}

TEST_F(PopupPagesTest, TheNsPickListLinksTheStyleSheetTheServiceWrote) {
    const int relationship = questionLabelled("EX42");
    ASSERT_GT(relationship, 0);
    const std::string code = Format(relationship, "000") + "002";
    const std::string list = popup("List", code, "NS");
    // One product code appears in two spellings: upper case in the style sheet's file name, lower
    // case in the request.
    EXPECT_NE(list.find("href='UVRA_Product_Script_WQ.css'"), std::string::npos) << list;
    EXPECT_NE(list.find("'RS=wq'"), std::string::npos) << "the request keeps the code as the pages send it";
    EXPECT_NE(list.find("<OPTION>Solicitor</OPTION>"), std::string::npos);
}

TEST_F(PopupPagesTest, ThePercentageSelector) {
    // The first argument becomes the limit Max in the page's script. Of the code "012002" the
    // return request carries the leading 012, right after the session id.
    const std::string page = BuildPercentageSelector(engine(), "40", "012002");
    EXPECT_NE(page.find("var Result, Max=40, ImgNum;"), std::string::npos);
    EXPECT_NE(page.find("PIIMG20.src='IMG/UVRA100P.gif';"), std::string::npos);
    // 78 is 1 + 2 + ... + 12, the number of numerators below each denominator from 2 to 13.
    EXPECT_NE(page.find("<OPTION value=12/13>12/13</OPTION></SELECT>"), std::string::npos)
        << "the last of 78 fractions";
    EXPECT_NE(page.find("WQOD" + std::string(testing::FixedSessionId) + "012|"), std::string::npos);
}

TEST_F(PopupPagesTest, TheSelectorWorksInTheBrowser) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    const std::filesystem::path file = home() / "share.html";
    // The page is written to a file that the browser script can open; the stream is a temporary,
    // so the file is closed before the script starts.
    std::ofstream(file, std::ios::binary) << BuildPercentageSelector(engine(), "40", "012002");
    const testing::WebScriptRun run = testing::RunWebScript("share_selector.mjs", file.string());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(PopupPagesTest, TheCharityPageFillsAndRemovesItsRooms) {
    engine().service().Pages.Request.PageProductCode = "qy";
    // Three records need three rooms: TOP3 is there, while TOP5 and the table for rooms 4 and 5
    // are taken out. No category is stored yet, so the page asks for one.
    records(3);
    std::string page = popup("List", "012003C");
    EXPECT_EQ(page.find("<TABLE id=TOP4and5"), std::string::npos);
    EXPECT_NE(page.find("<TD id=TOP3"), std::string::npos);
    EXPECT_EQ(page.find("<TD id=TOP5"), std::string::npos);
    EXPECT_NE(page.find("Charity 3"), std::string::npos);
    EXPECT_NE(page.find("Please select a Charity Category."), std::string::npos);
    EXPECT_NE(page.find("returnurl='/Velto"), std::string::npos) << page.substr(0, 400);

    // With 15 records and a stored 11, the page shows records 11 to 15. That is five rows, so DC05
    // exists and DC06 does not, and there is a previous page but no next one.
    records(15);
    engine().store().Write("TMPSTCHC", ">*01");
    engine().store().Write("TMPSTCTP", "11");
    page = popup("List", "012003C");
    EXPECT_NE(page.find("var PrevEnabled=1;"), std::string::npos);
    EXPECT_EQ(page.find("var NextEnabled=1;"), std::string::npos);
    EXPECT_NE(page.find("<TR id=DC05"), std::string::npos);
    EXPECT_EQ(page.find("<TR id=DC06"), std::string::npos);
    EXPECT_NE(page.find("Charity 15"), std::string::npos);
    EXPECT_NE(page.find(" selected>Animals"), std::string::npos);
    // All records share the category "Animals", which leaves the second category's marker without
    // a value.
    EXPECT_EQ(page.find("[CharityCat02]"), std::string::npos) << "the rooms of missing categories go";
}

}  // namespace
}  // namespace torvaline
