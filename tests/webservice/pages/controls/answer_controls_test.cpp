/*
 * Builds question strips for sample screens and compares the HTML of their answer controls: text
 * boxes, text areas, drop-downs, radio buttons and locked boxes. A test first stores answers or
 * picks the browser kind, then calls stripOf, whose optional lambda changes the question, and
 * lastly searches the returned body. One test calls BuildDropDownOptions directly instead.
 * HasSubstr matches exact text, so spacing, quoting and attribute order in the markup are part of
 * what these tests hold fixed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webservice/pages/page_fixture.h"
#include "webservice/pages/strip_body.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AnswerControlsTest : public WebPageTest {};

TEST_F(AnswerControlsTest, FieldItemsGiveTheirLabelAndControlWidths) {
    struct Case {
        const char* item;
        const char* expected;
    };
    // Two colons after a label give 100 pixels and three give 150, while only one colon is shown.
    // Five stars and *x5 are two ways to mark a field, and five stars give maxlength=5 and a 50
    // pixel box. At 120 characters the control is a text area, 60 columns wide alone but 40 beside
    // a label.
    const Case cases[] = {
        {"Name:: *****", "<TD valign=top width=100><P>Name:</P></TD>"},
        {"Name:: *****",
         "<TD width=50><INPUT maxlength=5 style=\"width:50px\" type=\"text\" id=Q01I name=Q01I value=\"\"></TD>"},
        {"*x120", "<TEXTAREA maxlength=120 rows=3 cols=60 id=Q01I name=Q01I >"},
        {"Notes *x120", "<TEXTAREA maxlength=120 rows=3 cols=40 id=Q01I name=Q01I >"},
        {"Surname *x40", "style=\"width:270px\""},
        {"Nam *x60", "style=\"width:500px\""},
        {"Town::: *x5", "<TD valign=top width=150><P>Town:</P></TD>"},
    };
    for (const Case& c : cases) {
        const std::string body = stripOf("CL14", 1, [&](QuestionPresentation& p) { setItem(p, 1, c.item, "*"); });
        EXPECT_THAT(body, HasSubstr(c.expected)) << c.item;
    }
    // Checked once after the loop, so it covers only the strip built for the last case.
    EXPECT_EQ(stripState(1), "2");
}

// For 25 characters the width is 250, and the size is that width divided by 12, 20.8333333333333,
// printed with its fraction.
TEST_F(AnswerControlsTest, NsFieldsGiveTheirSizeInCharacters) {
    engine().service().BrowserKind = "NS";
    const std::string body = stripOf("CL14", 1, [](QuestionPresentation& p) { setItem(p, 1, "Surname *x25", "*"); });
    EXPECT_THAT(
        body,
        HasSubstr("<TD width=250><INPUT maxlength=25 style='width:250'size= 20.8333333333333 type=\"text\" id=Q01I"));
}

TEST_F(AnswerControlsTest, KeyFormatsAddTheirHandlers) {
    const std::string body = stripOf("CL14", 1, [](QuestionPresentation& p) { p.AnswerFormatCode = "ALFA"; });
    EXPECT_THAT(body, HasSubstr("<INPUT  onKeydown=\"return KeyHandler(event,'Alfa')\" onKeyup=\"return "
                                "KeyUpHandler(event);\" OnChange = \"return uppercase(event)\"maxlength=60"));
}

TEST_F(AnswerControlsTest, DropDownOptionsStartEmptyUnlessTheListSaysOtherwise) {
    struct Case {
        const char* options;
        const char* answer;
        const char* expected;
    };
    // A leading NOBLANK entry is dropped but its line break stays, and a list starting with 0 is
    // left without a blank; other lists get an empty option in front. The \xA7 sign in a list
    // matches a $ in the answer. Its literal is split because a hex escape would otherwise take in
    // the digits 100.
    const Case cases[] = {
        {"<OPTION>NOBLANK</OPTION>\r\n<OPTION>Mr</OPTION>\r\n", "", "\r\n<OPTION>Mr</OPTION>\r\n"},
        {"<OPTION>0</OPTION>\r\n<OPTION>1</OPTION>\r\n", "1", "<OPTION>0</OPTION>\r\n<OPTION selected>1</OPTION>\r\n"},
        {"<OPTION>Mr</OPTION>\r\n", "Mr", "<OPTION></OPTION><OPTION selected>Mr</OPTION>\r\n"},
        {"<OPTION>\xA7"
         "100</OPTION>\r\n",
         "$100",
         "<OPTION></OPTION><OPTION selected>\xA7"
         "100</OPTION>\r\n"},
    };
    for (const Case& c : cases) {
        // The call rewrites dropDownOptions in place, so a fresh StripWork keeps one case from
        // reaching the next.
        StripWork work;
        work.dropDownOptions = c.options;
        work.answer = c.answer;
        BuildDropDownOptions(engine(), work);
        EXPECT_EQ(work.dropDownOptions, c.expected) << c.options;
        EXPECT_TRUE(work.dropDown);
    }
}

// With no answer given here, the selected mark falls on the added blank option, not on Mr.
TEST_F(AnswerControlsTest, TheSampleTitleListFillsTheDropDown) {
    const std::string body = stripOf("WP94", 5);
    EXPECT_THAT(body, HasSubstr("<SELECT maxlength=10 style=\"width:100px\" id=Q05I name=Q05I value=\"\""));
    EXPECT_THAT(body, HasSubstr("<OPTION selected></OPTION><OPTION>Mr</OPTION>\r\n<OPTION>Mrs</OPTION>\r\n"));
}

TEST_F(AnswerControlsTest, SixChoicesOfTenCharactersFillTwoRowsOfThree) {
    const std::string body = stripOf("WP93", 1, [](QuestionPresentation& p) {
        const char* letters[] = {"A", "B", "C", "D", "E", "F"};
        // Items count from 1 but the array from 0, so item 1 takes A and item 6 takes F.
        // "Choice000" plus one digit makes the ten characters.
        for (int k = 1; k <= 6; ++k) setItem(p, k, "Choice000" + std::to_string(k), letters[k - 1]);
    });
    EXPECT_THAT(body, HasSubstr("<TD valign=top width=15 ></TD><TD align=left width=160><LABEL ><INPUT  type=\"radio\" "
                                "id=Q01 name=Q01 value=A>Choice0001</LABEL></TD>"))
        << "the text is the radio's label";
    // After the third choice the first row is filled up with two 50 pixel cells before it closes.
    EXPECT_THAT(body, HasSubstr("Choice0003</LABEL></TD>\r\n<TD width=*>&nbsp;</TD><TD width=50>&nbsp;</TD><TD "
                                "width=50>&nbsp;</TD></TR><TR>\r\n"));
    EXPECT_THAT(body, HasSubstr("Choice0006</LABEL></TD>\r\n<TD width=*>&nbsp;</TD>\r\n"))
        << "a full last row needs no filling cells";
}

// A locked question shows its answer as plain cell text without the stored ">*" prefix, and its
// state is "0 " with a trailing space, where an open field gives "2".
TEST_F(AnswerControlsTest, ALockedAnswerIsAGreyBoxForNs) {
    answer("SURNAME", ">*Smith");
    engine().service().BrowserKind = "NS";
    const std::string body = stripOf("CL14", 3, [](QuestionPresentation& p) { p.QuestionLocked = 1; });
    EXPECT_THAT(body, HasSubstr("bgcolor=#D0D0D0  height =10 bordercolor=Black>Smith&nbsp;</TD></TABLE>"));
    EXPECT_EQ(stripState(3), "0 ");
}

TEST_F(AnswerControlsTest, AnAnswerArrivesInEveryControlAsText) {
    const std::string hostile = ">*<script>alert(1)</script>\"'</TEXTAREA>";
    const std::string escaped = "&lt;script&gt;alert(1)&lt;/script&gt;&quot;&#39;&lt;/TEXTAREA&gt;";
    answer("SURNAME", hostile);
    answer("WISHTXT", hostile);
    answer("WISHTTL", hostile);
    const std::string field = stripOf("CL14", 1);
    EXPECT_THAT(field, HasSubstr("value=\"" + escaped + "\""));
    const std::string area = stripOf("WP91", 1);
    EXPECT_THAT(area, HasSubstr(">" + escaped + "</TEXTAREA>"));
    // The first and last match being the same position proves there is a single end tag, as the
    // answer's own tag is escaped.
    EXPECT_EQ(area.find("</TEXTAREA>"), area.rfind("</TEXTAREA>")) << "only the area's own end tag";
    const std::string list = stripOf("WP94", 1);
    EXPECT_THAT(list, HasSubstr("value=\"" + escaped + "\""));
    // Set only now, so that the three strips above are built with the browser kind the fixture
    // starts with.
    engine().service().BrowserKind = "NS";
    const std::string box = stripOf("CL14", 1, [](QuestionPresentation& p) { p.QuestionLocked = 1; });
    EXPECT_THAT(box, HasSubstr(">" + escaped + "&nbsp;</TD>"));
    for (const std::string& body : {field, area, list, box}) EXPECT_THAT(body, Not(HasSubstr("<script>")));
}

TEST_F(AnswerControlsTest, AnAddressGivesOneTextBoxPerFieldInTheQuestionsOrder) {
    for (const std::string kind : {"IE", "NS"}) {
        engine().service().BrowserKind = kind;
        const std::string body = stripOf("EX43", 1);
        const std::size_t street = body.find("<P>Street:</P>");
        const std::size_t town = body.find("<P>Town:</P>");
        const std::size_t postcode = body.find("<P>Postcode:</P>");
        // These must stop the test: npos is the largest size_t, so a missing town would still pass
        // the street comparison below.
        ASSERT_NE(street, std::string::npos) << body;
        ASSERT_NE(town, std::string::npos) << body;
        ASSERT_NE(postcode, std::string::npos) << body;
        EXPECT_LT(street, town);
        EXPECT_LT(town, postcode);
        EXPECT_THAT(body, Not(HasSubstr("checkbox"))) << "a field is not a not-applicable box";
        EXPECT_THAT(body, Not(HasSubstr("**"))) << "a field's marker is never shown as text";
        std::size_t boxes = 0;
        // Searching on from at + 1 steps past the tag just counted; starting at the same position
        // would find it again forever.
        for (std::size_t at = body.find("<INPUT"); at != std::string::npos; at = body.find("<INPUT", at + 1)) ++boxes;
        EXPECT_EQ(boxes, 3U) << kind;
        EXPECT_EQ(stripState(1), "2");
    }
}

// Storing B must mark the radio whose value is B and leave A unmarked, so both are checked.
TEST_F(AnswerControlsTest, AStoredChoiceComesBackChosen) {
    answer("ANSIN11", "B");
    const std::string body = stripOf("CL11", 1);
    EXPECT_THAT(body, HasSubstr("<INPUT checked type=\"radio\" id=Q01 name=Q01 value=B>Female</LABEL>")) << body;
    EXPECT_THAT(body, Not(HasSubstr("checked type=\"radio\" id=Q01 name=Q01 value=A>")));
}

}  // namespace
}  // namespace torvaline::testing
