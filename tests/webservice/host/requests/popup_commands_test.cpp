/*
 * Sends pop-up requests through the web session and checks both the returned page and the values
 * left in the store. Most tests open a pop-up first and then send the choice made in it, so the
 * requests of a test build on each other. A question is addressed by its position in the question
 * table, written with three digits, which the fixture finds from the question's label. Two plain
 * text helpers, for splitting and decoding dialog values, are checked without a session.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/popup_commands.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline {
namespace {

class PopupCommandsTest : public testing::WebSessionTest {
protected:
    std::string look(const std::string& name) { return engine().store().Look(name, "ANY"); }
    // Returns the table position of the question with this label, or 0 when the table has none, so
    // callers assert that the result is above 0. The search moves the session's CurrentQuestion
    // and leaves it on the match, or on the last question when nothing matches. A position holds
    // for the table as it stands: look it up again after a request that rebuilds the questions.
    int positionOf(const std::string& label) {
        Session& session = engine().session();
        for (int k = 1; k <= session.QuestionCount; ++k) {
            session.CurrentQuestion = k;
            if (Trim(AccessQuestionTable(engine(), 1, {})) == label) return k;
        }
        return 0;
    }
    // The name is appended to NewDataPath with no separator between them. The stream is a
    // temporary, so the file is written and closed before the next statement asks for a page, and
    // binary mode keeps the line ends as given.
    void writeTemplate(const std::string& name, const std::string& text) {
        std::ofstream(engine().paths().toHost(engine().session().NewDataPath + name), std::ios::binary) << text;
    }
};

TEST_F(PopupCommandsTest, ListPagingCategoryAndSearch) {
    show("LI", "012003C" + quest());
    EXPECT_EQ(look("TMPSTCQN"), "012003C");
    EXPECT_EQ(look("TMPSTCTP"), "1");
    // The steps share one session, so their order matters: each starts from the first entry the
    // step before left. The list opens at 1, NX moves on by ten (1, 11, 21) and PR back by ten
    // (21, 11, 1), where it stops.
    struct Step {
        const char* text;
        const char* first;
    } steps[] = {
        // The list's own page sends "|RS=", its product and the code.
        {"|RS=wqNX", "11"},  {"|RS=wqNX", "21"},                     // twice from the start: entry 21
        {"|RS=wqPR", "11"},  {"|RS=wqPR", "1"},  {"|RS=wqPR", "1"},  // never before the first
        {"|RS=wqCT03", "1"},
    };
    for (const Step& step : steps) {
        const std::string page = show("CC", step.text);
        EXPECT_EQ(look("TMPSTCTP"), step.first) << step.text;
        EXPECT_NE(page.find("<TITLE>Charity List</TITLE>"), std::string::npos) << step.text << ": the list again";
    }
    EXPECT_EQ(look("TMPSTCHC"), "03");
    // A start that is no multiple of ten away from 1: ten back from 5 would be -5, so the list
    // goes to entry 1.
    engine().store().Write("TMPSTCTP", "5");
    show("CC", "|RS=wqPR");
    EXPECT_EQ(look("TMPSTCTP"), "1") << "PR from 5";
    // Starting far down the list shows that a search goes back to the first entry; its text is
    // stored with %20 decoded to a blank.
    engine().store().Write("TMPSTCTP", "31");
    show("CC", "|RS=wqSXsmith%20trust");
    EXPECT_EQ(look("TMPSTSCR"), "smith trust");
    EXPECT_EQ(look("TMPSTCTP"), "1");
}

TEST_F(PopupCommandsTest, ChosenValuesAreStoredUnlessCancelled) {
    const int clientName = positionOf("CL12");
    ASSERT_GT(clientName, 0);
    const std::string target = Format(clientName, "000");
    // The percent escapes give "Jane <Doe> [PIPE] 25%" and the [PIPE] mark then becomes a bar. The
    // bar typed by the user thus stays apart from the one that ends the target.
    const std::string page = show("OD", target + "|Jane%20%3CDoe%3E%20%5BPIPE%5D%2025%25");
    EXPECT_EQ(look("ANSIN12"), ">*Jane <Doe> | 25%");
    EXPECT_NE(page.find("var CQuest="), std::string::npos) << "the question page again";
    EXPECT_EQ(engine().service().WebItemCount, 1) << "the page stays where it was";
    show("OC", target + "|Other:Cancel|x|y");
    EXPECT_EQ(look("ANSIN12"), ">*Jane <Doe> | 25%") << ":Cancel stores nothing";
}

TEST(ValueDialogTextTest, ThreeValuesAtTheFirstTwoBars) {
    struct Case {
        const char* text;
        std::array<std::string, 3> values;
    } cases[] = {
        {"Name|Street|123", {"Name", "Street", "123"}}, {"Name only", {"Name only", "", ""}},
        {"Name|Street", {"Name", "Street", ""}},  // a single bar keeps the second value
        {"Name|Street|", {"Name", "Street", ""}},       {"a|b|c|d", {"a", "b", "c|d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitValueDialogText(c.text), c.values) << c.text;
    // %25 becomes a percent sign, while "%zz" has no hex digits and "%4" has one digit too few, so
    // both are kept as typed.
    EXPECT_EQ(DecodeChosenText("50%25 %zz%4"), "50% %zz%4") << "a broken escape stays as it is";
}

TEST_F(PopupCommandsTest, QuoteReasonsAndDefinitions) {
    // The template has to exist before the request is sent. Its $ names are filled from the store,
    // and the page shows the values without their ">*" prefix.
    writeTemplate("PQ_Reasons_Not_quoted.htm", "<P>$TMPSTTYP from $TMPSTINS </P><PRE> $TMPSTNTS </PRE>");
    engine().store().Write("TMPSTIN2", "Acme Insurance");
    engine().store().Write("TMPSTR42",
                           "<Rejection id=1><Reason code=1>Too young</Reason><Reason>No licence</Reason>"
                           "</Rejection><Rejection id=2><Reason>Postcode</Reason></Rejection>");
    // For |PU42 the insurer comes from TMPSTIN2 and the reasons from TMPSTR42, both written above;
    // the request copies them to TMPSTINS and, as plain text, to TMPSTNTS.
    const std::string page = show("PU", "|PU42");
    EXPECT_EQ(look("TMPSTTYP"), ">*All Risk");
    EXPECT_EQ(look("TMPSTINS"), "Acme Insurance");
    // Each rejection gives an "Item:" line with its id, then one line per reason, indented by two
    // blanks. Below, a rejection without a Reason element gives no text at all, not even its item
    // line.
    EXPECT_EQ(RejectionReasonsText(look("TMPSTR42")),
              "Item: 1\r\n  Too young\r\n  No licence\r\nItem: 2\r\n  Postcode\r\n");
    EXPECT_TRUE(look("TMPSTNTS").starts_with(">*Item: 1\r\n")) << look("TMPSTNTS");
    EXPECT_NE(page.find("All Risk from Acme Insurance"), std::string::npos) << page;
    EXPECT_EQ(RejectionReasonsText("<Rejection id=1>none</Rejection>"), "");

    // A definition request names its code in its last three characters.
    writeTemplate("PQ_Criteria_Definitions.htm", "<P>Definition $TMPSTCDF</P>");
    EXPECT_NE(show("PU", "|RE0ABC").find("Definition ABC"), std::string::npos);
    // A missing template is the request's fault: the error page, the session kept.
    EXPECT_NE(show("VP").find("could not complete"), std::string::npos);
    EXPECT_NE(show("CL").find("var CQuest="), std::string::npos);
}

// The address finder's Go in the service: its list pop-up shows the premises at the postcode
// given, and the one picked fills the address (the desktop's selection dialog would wait for
// an answer nobody gives).
TEST_F(PopupCommandsTest, TheAddressFinderListsThePremisesAndThePickFillsTheAddress) {
    const int postcode = positionOf("CL16P");
    ASSERT_GT(postcode, 0);
    // The list request takes the position followed by "002", the pick just the position.
    const std::string code = Format(postcode, "000") + "002";
    const std::string target = Format(postcode, "000");

    engine().store().Write("ADDF1", ">*ZZ9 9ZZ");
    EXPECT_NE(show("LI", code + quest()).find("There are no items available at this time."), std::string::npos)
        << "a postcode with no premises";
    engine().store().Write("ADDF1", ">*ZZ1 1AA");
    const std::string list = show("LI", code + quest());
    for (const char* premises : {">12 Quay Street<", ">Sampleton Library, 14 Quay Street<"})
        EXPECT_NE(list.find(premises), std::string::npos) << premises << list;

    // A known value makes it visible whether a pick wrote the address. The refused line does not
    // use up the pick: the listed premises sent after it still fill the address.
    engine().store().Write("ADDA1", ">*Before");
    show("OD", target + "|99%20Quay%20Street");
    EXPECT_EQ(look("ADDA1"), ">*Before") << "a line that is none of the premises writes no address";
    show("OD", target + "|12%20Quay%20Street");
    EXPECT_EQ(look("ADDA1"), ">*12 Quay Street");
    EXPECT_EQ(look("ADDC1"), ">*Sampleton");
    EXPECT_EQ(look("ADDF1"), ">*ZZ1 1AA");
    show("OD", target + "|4%20Quay%20Street");
    EXPECT_EQ(look("ADDA1"), ">*12 Quay Street") << "the pick is used up";
}

TEST_F(PopupCommandsTest, PopUpsOfTheQuestionPage) {
    const std::string overview = show("F1", quest());
    EXPECT_NE(overview.find("<TITLE>Overview Locator</TITLE>"), std::string::npos);
    EXPECT_NE(overview.find("uvra_exclamation.jpg"), std::string::npos) << "the unanswered questions are marked";
    const std::string help = show("HP", "999001" + quest());
    EXPECT_NE(help.find("Help not available at this time."), std::string::npos) << help;
    const int relationship = positionOf("EX42");
    ASSERT_GT(relationship, 0);
    const std::string list = show("LI", Format(relationship, "000") + "002" + quest());
    EXPECT_NE(list.find("<TITLE>Pick List</TITLE>"), std::string::npos);
    EXPECT_NE(list.find("Solicitor"), std::string::npos) << "the relationships" << list;
    // A share list opens the percentage selector with what is still free.
    engine().store().Write("ANSIN60", "C");
    // Shows the page again after the answer was written straight to the store; the position of
    // RE62 is looked up after this, from the table as it then stands.
    show("NA", quest());
    const int share = positionOf("RE62");
    ASSERT_GT(share, 0);
    const std::string selector = show("LI", Format(share, "000") + "002");
    EXPECT_NE(selector.find("<TITLE>Percentage Selector</TITLE>"), std::string::npos);
    // No share has been given yet, so the whole 100 is still free.
    EXPECT_NE(selector.find("Max=100,"), std::string::npos);
    EXPECT_EQ(selector.find("<FRAMESET"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
