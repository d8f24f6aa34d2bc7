#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/session.h"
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

// Two browsers on the marital status page, one with a partner and one without, each posting
// a changed answer on its page in turn: every full rebuild gives the list of its own
// session's answers, whatever the other session's request before it left behind.
TEST_F(PageSteppingTest, AlternatingSessionsRebuildTheirOwnLists) {
    struct Browser {
        std::string id;
        std::string statuses;  // the answers it posts in turn
        std::vector<std::string> labels;
    };
    const auto labels = [this] {
        std::vector<std::string> list;
        for (int n = 1; n <= engine().session().QuestionCount; ++n) {
            engine().session().CurrentQuestion = n;
            list.push_back(Trim(AccessQuestionTable(engine(), 1, {})));
        }
        return list;
    };
    const auto holds = [](const std::vector<std::string>& list, const std::string& label) {
        return std::find(list.begin(), list.end(), label) != list.end();
    };
    const auto ask = [this](const std::string& id, const std::string& command, const std::string& text) {
        post(id, command, text);
        dispatch();
        return reply(id);
    };
    const std::string page = "|Quest=12|";
    // Married or in a civil partnership: the partner's questions; single or divorced: none.
    Browser partnered{id_, "BC", {}};
    Browser alone{newSession("NONCE000000002"), "AD", {}};
    ask(alone.id, "CL", {});
    for (Browser* browser : {&partnered, &alone}) {
        ask(browser->id, "NQ", "|Quest=1|");
        ASSERT_EQ(firstLabel(), "MS24");
        ASSERT_EQ(engine().service().WebItemCount, 12);
        ask(browser->id, "NA", page + "|01:" + browser->statuses.substr(0, 1));
        browser->labels = labels();
    }
    ASSERT_TRUE(holds(partnered.labels, "MS22"));
    ASSERT_FALSE(holds(alone.labels, "MS22"));
    for (int round = 1; round <= 4; ++round) {
        for (Browser* browser : {&partnered, &alone}) {
            const std::string status = browser->statuses.substr(static_cast<std::size_t>(round % 2), 1);
            const std::string reply = ask(browser->id, "NA", page + "|01:" + status);
            EXPECT_NE(reply.find("var CQuest=12"), std::string::npos) << "the same page back";
            EXPECT_EQ(labels(), browser->labels) << status << " round " << round;
            EXPECT_EQ(engine().store().Look("ANSIN24", "ANY"), status);
            EXPECT_EQ(firstLabel(), "MS24");
        }
    }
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

TEST_F(PageSteppingTest, ARequestFromAPageTheSessionLeftIsRefusedWithANotice) {
    // Two tabs of one session on the marital status; one answers and moves on to the children.
    show("NQ", quest());
    ASSERT_EQ(firstLabel(), "MS24");
    const std::string stale = quest();
    show("NQ", quest() + "|01:A");
    ASSERT_EQ(firstLabel(), "CH30");
    const int children = engine().service().WebItemCount;
    // The other tab's requests, each with an answer of its old page.
    for (const char* command : {"NQ", "PQ", "TP", "EN", "NO", "NA", "F2"}) {
        const std::string page = show(command, stale + "|01:E");
        EXPECT_NE(page.find("This page was out of date"), std::string::npos) << command;
        EXPECT_EQ(engine().service().WebItemCount, children) << command << ": the session stays where it was";
        EXPECT_EQ(engine().store().Look("ANSIN24"), "A") << command << ": the old page's answer is not stored";
    }
    // The current tab's Next goes on from the children's question.
    const std::string next = show("NQ", quest() + "|01:A");
    EXPECT_EQ(next.find("This page was out of date"), std::string::npos);
    EXPECT_GT(engine().service().WebItemCount, children);
    EXPECT_EQ(firstLabel(), "EX40");
}

TEST_F(PageSteppingTest, APageWhoseQuestionsChangedSinceItWasShownIsOutOfDate) {
    // Two tabs on the marital status; one answers married, and the page grows by the
    // spouse's questions.
    const auto codeOf = [](const std::string& page) {
        const auto at = page.find("var CPage=\"");
        return at == std::string::npos ? std::string() : page.substr(at + 11, 8);
    };
    const std::string before = show("NQ", quest());
    ASSERT_EQ(firstLabel(), "MS24");
    const std::string old = "|Page=" + codeOf(before) + quest();
    const std::string grown = show("NA", old + "|01:B");
    ASSERT_EQ(pageSize(), 4);
    ASSERT_NE(codeOf(grown), codeOf(before));
    // The other tab still shows the page of one question: its answer is not taken for the
    // questions the page has now.
    EXPECT_NE(show("NQ", old + "|01:A").find("This page was out of date"), std::string::npos);
    EXPECT_EQ(engine().store().Look("ANSIN24"), "B");
    EXPECT_EQ(firstLabel(), "MS24");
    // The tab that shows the page as it is goes on.
    const std::string next = show("NQ", "|Page=" + codeOf(grown) + quest() + "|01:B");
    EXPECT_EQ(next.find("This page was out of date"), std::string::npos);
    EXPECT_EQ(firstLabel(), "CH30");
}

}  // namespace
}  // namespace torvaline
