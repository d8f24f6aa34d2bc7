#include <gtest/gtest.h>

#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/requests/page_stepping.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline {
namespace {

// The sample's pages: the client's questions, then marital status (with the spouse's
// questions once the client is married), then the children ...
class PageSteppingTest : public testing::WebSessionTest {
protected:
    std::string firstLabel() {
        engine().session().CurrentQuestion = engine().service().WebItemCount;
        return Trim(AccessQuestionTable(engine(), 1, {}));
    }
    int pageSize() { return engine().service().PageLastQuestion - engine().service().WebItemCount + 1; }
};

TEST_F(PageSteppingTest, NextAndPreviousStepByWholePages) {
    EXPECT_EQ(firstLabel(), "CL11");
    show("NQ", quest());
    EXPECT_EQ(firstLabel(), "MS24");
    EXPECT_EQ(pageSize(), 1) << "the spouse's questions wait for the answer";
    // Married: the page grows, and Next shows it again.
    const std::string longer = show("NQ", quest() + "|01:B");
    EXPECT_EQ(firstLabel(), "MS24");
    EXPECT_EQ(pageSize(), 4);
    EXPECT_NE(longer.find("Surname of the spouse or civil partner?"), std::string::npos);
    show("NQ", quest());
    EXPECT_EQ(firstLabel(), "CH30");
    show("PQ", quest());
    EXPECT_EQ(firstLabel(), "MS24");
    show("PQ", quest());
    EXPECT_EQ(firstLabel(), "CL11");
    show("PQ", quest());
    EXPECT_EQ(firstLabel(), "CL11") << "the first page stays";
}

TEST_F(PageSteppingTest, JumpsAndTheFirstAndLastPage) {
    struct Case {
        std::string command, text, label;
    };
    const Case cases[] = {
        {"JT", "maritalstatus01234567890123|x", "MS24"},   // blanks and case of the heading do not count
        {"JT", "Marital Status01234567890123|x", "MS24"},  // the target's blanks do: nothing matches
        {"TP", "", "CL11"},
        {"JV", "CH|x", "CH30"},
        {"OG", "|9999", ""},  // beyond the table: the last start
        {"TP", "", "CL11"},
    };
    for (const Case& c : cases) {
        show(c.command, c.text.empty() ? quest() : c.text);
        if (!c.label.empty()) {
            EXPECT_EQ(firstLabel(), c.label) << c.command << c.text;
        }
    }
    show("OG", "|9999");
    EXPECT_EQ(engine().service().PageLastQuestion, engine().session().QuestionCount - 1);
    show("TP", quest());
    show("EN", quest());
    EXPECT_EQ(engine().service().PageLastQuestion, engine().session().QuestionCount - 1);
}

TEST_F(PageSteppingTest, NextUnansweredFromAPageWithEverythingAfterItAnswered) {
    show("NQ", quest());
    EXPECT_EQ(firstLabel(), "MS24");
    // Every question after the marital status page is unanswered: NO goes to the next one.
    show("NO", quest());
    EXPECT_EQ(firstLabel(), "CH30");
}

TEST_F(PageSteppingTest, NextUnansweredWithNothingUnansweredAfterThePage) {
    // The last page: only the table's closing entry stands after it.
    show("EN", quest());
    const int last = engine().service().WebItemCount;
    show("PQ", quest());
    const int before = engine().service().WebItemCount;
    ASSERT_LT(before, last);
    show("NQ", quest());
    ASSERT_EQ(engine().service().WebItemCount, last);
    show("NO", quest());
    EXPECT_EQ(engine().service().WebItemCount, before) << "the page before the current one";
}

TEST_F(PageSteppingTest, AScriptMovingForwardMovesOnePage) {
    engine().scripts().Settings.MoveForward = true;
    show("CL");
    EXPECT_EQ(firstLabel(), "MS24");
    EXPECT_FALSE(engine().scripts().Settings.MoveForward);
    EXPECT_FALSE(host().AutoAdvanceFlag);
    show("CL");
    EXPECT_EQ(firstLabel(), "MS24") << "one page only";
}

TEST_F(PageSteppingTest, EqualLocationCodesShareAPage) {
    struct Case {
        std::string edition;
        int a, b;
        bool same;
    };
    const Case cases[] = {
        {"zz", 5, 5, true},    {"zz", 5, 6, false}, {"a5", 5, 5, true}, {"a5", 10, 410, true},  // different sections
        {"a5", 10, 11, false},  // one section, different codes
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        EXPECT_EQ(CompareQuestionPositions(engine(), EncodeNumber2(c.a), EncodeNumber2(c.b)), c.same)
            << c.edition << " " << c.a << " " << c.b;
    }
    engine().session().CompanyCode = "zz";
}

// The sample with the marital status question hidden: the pages step over it.
class HiddenQuestionSteppingTest : public PageSteppingTest {
protected:
    HiddenQuestionSteppingTest() {
        sampleChanges_ = {
            {"    goto    CH30\n    default ?\n    relationship", "    goto    CH30\n    default -\n    relationship"}};
    }
};

TEST_F(HiddenQuestionSteppingTest, NextAndPreviousStepOverAHiddenQuestion) {
    EXPECT_EQ(firstLabel(), "CL11");
    show("NQ", quest());
    EXPECT_EQ(firstLabel(), "CH30");
    show("PQ", quest());
    EXPECT_EQ(firstLabel(), "CL11");
}

}  // namespace
}  // namespace torvaline
