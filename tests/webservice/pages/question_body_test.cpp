/*
 * Renders single questions as strips of a page and checks their HTML. stripOf takes a question
 * label, a strip number and, where needed, a function that changes the question's presentation
 * before its body is written. stripState then gives the strip's state for the same number, so it
 * is read after the strip has been made. Tests that depend on answers or settings store them
 * before they ask for the strip.
 */
#include "webservice/pages/question_body.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "questionnaire/flow/question_list.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class QuestionBodyTest : public WebPageTest {};

// The search goes on one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(QuestionBodyTest, TheStripNumberNamesEveryElementAndFunction) {
    const std::string radios = stripOf("WP93", 7);
    EXPECT_THAT(radios, HasSubstr("id=Q07 name=Q07 value=A"));
    // The items are replaced for this strip to get a text field, an N/A box and a help entry
    // together. Strip 7 must appear as two digits in all their names, as in Q07I and Q07NA.
    const std::string field = stripOf("CL14", 7, [](QuestionPresentation& p) {
        setItem(p, 1, "Surname:: ********", "*");
        setItem(p, 2, "N/A", "C");
        setItem(p, 3, "HELP 3 Which surname", "N");
    });
    EXPECT_THAT(field, HasSubstr("id=Q07I name=Q07I"));
    EXPECT_THAT(field, HasSubstr("id=Q07NA name=Q07NA onclick=\"return Q07NAS()\""));
    EXPECT_THAT(field, HasSubstr("function P070Click()"));
    EXPECT_EQ(stripState(7), "3") << "the N/A box is the strip's last control";
}

TEST_F(QuestionBodyTest, YesNoAndNotApplicableAreThreeChoiceRadios) {
    const std::string body = stripOf("WP93", 4);
    EXPECT_EQ(count(body, "type=\"radio\""), 3) << body;
    EXPECT_THAT(body, HasSubstr("value=C>N/A</LABEL></TD>"));
    EXPECT_EQ(stripState(4), "1");
}

TEST_F(QuestionBodyTest, UpperCaseYesAndNoMakeTheRadioPairOfTheTextRow) {
    const std::string body = stripOf("WP90", 1);
    EXPECT_THAT(body, HasSubstr("<TD valign=top width=50><LABEL><INPUT  type=\"radio\"  id=Q01 name=Q01 value=A "
                                ">Yes</LABEL></TD><TD valign=top width=50><LABEL><INPUT  type=\"radio\"  id=Q01 "
                                "name=Q01 value=B >No</LABEL></TD></TR>"));
    // Replacing the second item takes the "no" away while the "yes" stays, so this checks that
    // both are needed before radios are written.
    const std::string alone = stripOf("WP90", 1, [](QuestionPresentation& p) { setItem(p, 2, "Maybe", "B"); });
    EXPECT_THAT(alone, Not(HasSubstr(">Yes</LABEL></TD>"))) << "a yes item without a no item is no pair";
    EXPECT_EQ(count(alone, "type=\"radio\""), 0) << "and its choice count is 0";
}

TEST_F(QuestionBodyTest, ANoShowQuestionWritesNothingUnlessReferencesAreShown) {
    EXPECT_EQ(stripOf("CL18", 2), "");
    EXPECT_EQ(stripState(2), "0");
    engine().service().Settings.values.showReferences = true;
    const std::string& before = engine().service().Settings.Current().Text(ProfileKey::QBackColour);
    // A copy is needed, because the reference above would follow a change of the profile and the
    // last comparison would then compare the value with itself.
    const std::string kept = before;
    const std::string shown = stripOf("CL18", 2);
    EXPECT_THAT(shown, HasSubstr("Reference: "));
    EXPECT_THAT(shown, HasSubstr("<TABLE bgcolor=#e0e0e0 border=0"));
    // The strip was drawn on #e0e0e0, and that colour must not stay behind in the profile, where
    // later strips would pick it up.
    EXPECT_EQ(engine().service().Settings.Current().Text(ProfileKey::QBackColour), kept);
}

TEST_F(QuestionBodyTest, AnHtmlFileQuestionWithoutItsTemplateShowsTheErrorLine) {
    const std::string body = stripOf(
        "CL14", 1, [](QuestionPresentation& p) { p.Export.ExportQuestionText = "HTMLFILE=\"Quote_Grid.htm\""; });
    // Compares the whole body, so the error line must stand alone with nothing of the normal
    // question around it.
    EXPECT_EQ(body, "<font color=red>Error or Missing HTML Source 'Quote_Grid.htm'</font>\r\n");
}

// The sample's documents held: a heading question and three rows, asked when the practice
// keeps the will. The marker texts never reach the page.
TEST_F(QuestionBodyTest, ColumnQuestionsAreOneTableOfCaptionsAndRadios) {
    answer("WISHPLC", "A");
    // Comes after the answer and before the strips: the list has to be rebuilt with WISHPLC stored
    // for the document questions to be on it.
    RebuildQuestionList(engine(), "FULL");
    const std::string heading = stripOf("WPDH0", 3);
    EXPECT_THAT(heading, Not(HasSubstr("ColumnHeading")));
    EXPECT_EQ(count(heading, "<TH "), 3) << heading;
    // Each flag stands for one colour part, 0 giving 00 and 1 giving 80 in hex, which is 128. So
    // 011 becomes 008080.
    EXPECT_THAT(heading, HasSubstr("background:#008080'><FONT color=white style='font-size:8pt'>Not held</FONT></TH>"))
        << "the flags 011 give RGB(0,128,128)";

    answer("DOCBIRTH", "B");
    const std::string row = stripOf("WPDH1", 4);
    EXPECT_THAT(row, Not(HasSubstr("ColumnSelect")));
    EXPECT_THAT(row, HasSubstr(">Birth certificate</SPAN></TD>"));
    // Three radios match the three captions counted in the heading strip, which keeps the table's
    // columns in line.
    EXPECT_EQ(count(row, "type=radio id=Q04 name=Q04"), 3);
    EXPECT_THAT(row, HasSubstr("value=B checked title='Copy'")) << "the stored choice is ticked";
    EXPECT_EQ(stripState(4), "1") << "the page's script posts the row's choice";
}

}  // namespace
}  // namespace torvaline::testing
