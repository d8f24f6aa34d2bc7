/*
 * Fills an HTML template named by a question and returns the text of its body as one strip. Store
 * names are replaced by escaped answers, and the quote grid also has unused insurers removed, the
 * selected column checked and its command words turned into pop-up calls. A failure on the way
 * yields one red error line and an empty table-set script. The fixture starts with three insurers
 * in six columns, all covers quoted, and each test changes answers before asking for the strip
 * again.
 */
#include "webservice/pages/controls/html_file_question.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "webservice/pages/quote_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HtmlFileQuestionTest : public QuotePageTest {
protected:
    void SetUp() override {
        QuotePageTest::SetUp();
        // Columns 4 to 6 stay empty, so removal of unused insurers is exercised in every test that
        // uses the quote grid.
        useInsurers({"P100", "P200", "P300", "", "", ""});
        quoteEveryCover();
    }
    // Renders the named template for one browser kind. The callback lets a selection be answered
    // while the strip's own instance is current; answered outside it, the selection would not
    // belong to that instance.
    std::string question(const std::string& name = "Quote_Grid.htm", const std::string& kind = "IE") {
        return htmlFileStrip(name, kind, [&] {
            // The selection is a table answer of the strip's instance.
            if (selection.empty()) return;
            answer("AQX1", ">*[1,1=" + selection + "]");
            AskEverySlot(engine());  // the new answer is on the route
        });
    }
    std::string selection;
};

TEST_F(HtmlFileQuestionTest, TheTemplateNameTakesNSBeforeItsFirstDot) {
    struct Case {
        const char* text;
        bool ns;
        const char* name;
        bool valid;
    } cases[] = {
        {"HTMLFILE=\"Quote_Grid.htm\"", false, "Quote_Grid.htm", true},
        {"HTMLFILE=\"Quote_Grid.htm\"", true, "Quote_Grid_NS.htm", true},
        {"HTMLFILE=\"Grid.v2.htm\" more", true, "Grid_NS.v2.htm", true},
        {"HTMLFILE=\"Plain\"", true, "Plain", false},
    };
    for (const Case& c : cases) {
        bool valid = false;
        EXPECT_EQ(HtmlFileTemplateName(c.text, c.ns, valid), c.name) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    EXPECT_THAT(question("Quote_Grid.htm", "NS"), HasSubstr("<!-- quote grid for NS -->"));
    EXPECT_THAT(question("Quote_Grid.htm", "IE"), HasSubstr("<!-- quote grid -->"));
}

TEST_F(HtmlFileQuestionTest, AnUnusedInsurerLosesItsRowAndItsSelectionButton) {
    const std::string body = question();
    EXPECT_THAT(body, HasSubstr("<TR ID=Insurer2>"));
    EXPECT_THAT(body, Not(HasSubstr("<TR ID=Insurer4>")));
    EXPECT_THAT(body, Not(HasSubstr("[Del")));
    // Column 3 is the last with an insurer, so N/A follows its button directly. Emptying column 3
    // below moves that boundary to button 2.
    EXPECT_THAT(body, HasSubstr("<TD><INPUT  type=radio name=QSel value=3 > ></TD><TD>N/A</TD>"));
    useInsurers({"P100", "P200", "", "", "", ""});
    EXPECT_THAT(question(), Not(HasSubstr("<TR ID=Insurer3>")));
    EXPECT_THAT(question(), HasSubstr("value=2 > ></TD><TD>N/A</TD><TD>N/A</TD>"));
    // A single cover of column 2 that is not quoted takes its button away, although the insurer is
    // still there.
    answer("TMPSTAC2", ">*N/Q");
    EXPECT_THAT(question(), HasSubstr("value=1 > ></TD><TD>N/A</TD><TD>N/A</TD>"))
        << "a column not quoted has no button";
}

TEST_F(HtmlFileQuestionTest, TheSelectedColumnIsCheckedAndIsTheInitialValue) {
    selection = "2";  // AQX1.101 reads row 1, column 1 of the table answer AQX1
    const std::string body = question();
    EXPECT_THAT(body, HasSubstr("value=1 > >"));
    EXPECT_THAT(body, HasSubstr("value=2 checked> >"));
    EXPECT_THAT(body, HasSubstr("name=Chosen value='2'"));
    // There are six columns, so 7 matches no button and the initial value must be empty rather
    // than 7.
    selection = "7";
    EXPECT_THAT(question(), HasSubstr("name=Chosen value=''"));
}

TEST_F(HtmlFileQuestionTest, StoreNamesAreFilledOnceAsHtmlText) {
    std::string body = question();
    // An empty value normally becomes a non-breaking space, so that the element still shows
    // something. Between apostrophes it must leave nothing at all, since the quoted text would
    // otherwise hold a blank.
    EXPECT_THAT(body, HasSubstr("<SPAN ID=Dash>&nbsp; </SPAN>")) << "DDash is the store name \"-\"";
    EXPECT_THAT(body, HasSubstr("<SPAN ID=Gap>''</SPAN>")) << "an empty value after an apostrophe takes its blank";
    EXPECT_THAT(body, HasSubstr("<SPAN ID=Open>&nbsp; </SPAN>"));
    // The value contains its own store name. Filling makes one pass and does not look at text it
    // has inserted, so the name stays as text instead of being expanded again.
    answer("TMPSTGAP", ">*<b>Tom's</b> $TMPSTGAP");
    body = question();
    EXPECT_THAT(body, HasSubstr("<SPAN ID=Gap>'&lt;b&gt;Tom&#39;s&lt;/b&gt; $TMPSTGAP '</SPAN>"))
        << "escaped, and a value naming itself is not filled again";
    answer("TMPSTPN1", ">*Alder Mutual");
    EXPECT_THAT(question(), HasSubstr("<TR ID=Insurer1><TD>Alder Mutual </TD>"));
}

TEST_F(HtmlFileQuestionTest, TheServiceObjectEditionTakesEachNameWithItsTerminator) {
    writeFile("data/Values.htm", "<BODY>[$TMPSTGAP ]($TMPSTPN1 )</BODY>");
    answer("TMPSTPN1", ">*Alder");
    // This company code selects the other way of filling: the blank that ends a name is consumed
    // with it, and an empty value gives nothing instead of a non-breaking space.
    engine().session().CompanyCode = "d8";
    engine().service().Pages.ServiceObjectFlag = false;
    EXPECT_EQ(question("Values.htm"), "[](Alder)\r\n");
    EXPECT_TRUE(engine().service().Pages.ServiceObjectFlag) << "the page starts its service object";
}

TEST_F(HtmlFileQuestionTest, BothPopUpCommandsButOnlyTheFirstChoiceAndAddressAreReplaced) {
    engine().service().ScreenWidthPixels = 1024;
    engine().service().ScreenHeightPixels = 768;
    const std::string body = question();
    EXPECT_EQ(Occurrences(body, "PPCommand"), 0);
    EXPECT_EQ(Occurrences(body, "VECommand"), 0);
    // The window is centred: (1024 - 620) / 2 = 202 and (768 - 460) / 2 = 154. The smaller address
    // window gives (1024 - 440) / 2 = 292 and (768 - 320) / 2 = 224.
    EXPECT_EQ(Occurrences(body,
                          "WQPP1SAMPLESESSION\"+PassBack(),\"FQuotewq\",\"Width=620,height=460,screenX=202,screenY=154,"
                          "top=154,left=202\");if (window1.opener==null){window1.opener=self};"),
              2);
    EXPECT_EQ(Occurrences(body, "WQVE1SAMPLESESSION\"+PassBack()"), 1);
    // One CWCommand is left because only the first is replaced, while the two pop-up commands
    // above are replaced wherever they occur. The same holds for URLADDRESS.
    EXPECT_EQ(Occurrences(body, "CWCommand"), 1);
    EXPECT_THAT(body, HasSubstr("parent.Main.location.replace(\""));
    EXPECT_THAT(body, HasSubstr("WQCW1SAMPLESESSION|\"+TableSet()+\"\")"));
    EXPECT_EQ(Occurrences(body, "URLADDRESS"), 1);
    EXPECT_THAT(body, HasSubstr("WQPU1SAMPLESESSION|\"+HTMLVal,\"TorvPopUp\",\"Width=440,height=320,screenX=292,"
                                "screenY=224,top=224,left=292\")"));
    EXPECT_EQ(engine().service().Pages.TableSetScript, "HTMLVal ");
}

TEST_F(HtmlFileQuestionTest, ANotQuotedCellCanBeClickedInEitherBrowser) {
    answer("TMPSTMO2", ">*N/Q");
    EXPECT_THAT(question(), HasSubstr("<TD ID=C121 style='cursor:hand'>N/Q</TD>"));
    // For NS the cell text is wrapped in a link that passes the cell's name to the handler; in the
    // other browser the cell itself only gets the hand cursor.
    EXPECT_THAT(question("Quote_Grid.htm", "NS"),
                HasSubstr("<TD ID=C121><A href=# onclick='CL_onclick(\"C121\");return false;'>N/Q</A></TD>"));
}

TEST_F(HtmlFileQuestionTest, AMissingOrBrokenTemplateGivesTheErrorLineAndNoTableSetTerm) {
    writeFile("data/Quote_Grid_Short.htm", "<BODY><TR ID=Insurer1></TR></BODY>");  // no row for insurer 4
    writeFile("data/NoBody.htm", "<HTML>no body</HTML>");
    // Three ways to fail share one answer: no such file, a grid lacking a row that has to be
    // removed, and a page without a body.
    for (const char* name : {"Missing.htm", "Quote_Grid_Short.htm", "NoBody.htm"}) {
        EXPECT_EQ(question(name),
                  std::string("<font color=red>Error or Missing HTML Source '") + name + "'</font>\r\n");
        EXPECT_EQ(engine().service().Pages.TableSetScript, "") << name;
    }
    EXPECT_EQ(question("Plain", "NS"), "<font color=red>Error or Missing HTML Source 'Plain'</font>\r\n");
}

TEST_F(HtmlFileQuestionTest, OtherTemplatesGetOnlyTheGeneralFilling) {
    writeFile("data/Notes.htm", "<BODY>PPCommand <TR ID=Insurer5>$TMPSTPN1 [Del1]</TR></BODY>");
    // Insurer 5 is unused, but in a template that is no quote grid its row stays and PPCommand
    // remains plain text. Store names are still filled and the [Del1] mark is still taken out.
    answer("TMPSTPN1", ">*Alder");
    EXPECT_EQ(question("Notes.htm"), "PPCommand <TR ID=Insurer5>Alder </TR>\r\n");
}

}  // namespace
}  // namespace torvaline::testing
