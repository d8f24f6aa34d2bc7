// The sample will interview (kb/zz, product wq) walked by the question list rebuild.
#include <gtest/gtest.h>

#include "foundation/kb/kb_tables.h"
#include "platform/clock.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

using Labels = std::vector<std::string>;

const Labels Opening = {"CL11", "CL1T", "CL12", "CL13", "CL14", "CL15", "CL16", "CL16T", "CL16P",
                        "CL17", "CL18", "MS24", "CH30", "EX40", "EX41", "EX42", "EX43",  "EX44",
                        "EX45", "GF89", "GF90", "RE60", "FU70", "FU71", "SG80", "SG81",  "SG82"};

class SampleWillTest : public testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useFixture("kb:zz");
        testing::UseProduct(engine(), "zz", "wq");
        engine().sessions().CorporateMode = true;  // the sample is a corporate installation: scripts run
        engine().kbTables().InitProductTables();
        if (auto* clock = dynamic_cast<ManualClock*>(&engine().clock())) clock->set({2024, 6, 15, 10, 0, 0, 0});
    }
    // The labels asked up to the signing questions; sections added after them are left out.
    Labels willLabels() {
        Labels asked = labels();
        const auto signing = std::find(asked.begin(), asked.end(), "SG82");
        if (signing != asked.end()) asked.erase(signing + 1, asked.end());
        return asked;
    }
    bool asks(const std::string& label) {
        const Labels asked = labels();
        return std::find(asked.begin(), asked.end(), label) != asked.end();
    }
    // Adds child n (0, 1 ...) of the children's group with a date of birth.
    void addChild(int n, const std::string& name, const std::string& born) {
        answer("ANSIN30", "B");
        answer(instanced("_G103", 10 * n), ">*" + name);
        answer(instanced("_G105", 10 * n), ">*" + born);
    }
};

TEST_F(SampleWillTest, AnEmptyInterviewAsksTheOpeningQuestions) {
    rebuild();
    EXPECT_EQ(willLabels(), Opening);
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    // The second walk follows the placeholders the first stored, down the same road.
    rebuild();
    EXPECT_EQ(willLabels(), Opening);
}

TEST_F(SampleWillTest, MarriedAddsTheSpousesQuestionsAndSingleRemovesThem) {
    answer("ANSIN24", "B");
    rebuild();
    EXPECT_TRUE(asks("MS22") && asks("MS23") && asks("MS25"));
    answer("ANSIN24", "A");
    rebuild();
    EXPECT_FALSE(asks("MS22") || asks("MS23") || asks("MS25"));
    EXPECT_EQ(willLabels(), Opening);
}

TEST_F(SampleWillTest, EachChildIsAskedUnderTheNextCountId) {
    addChild(0, "Ann Smith", "01/02/1990");
    answer(instanced("_COUNT", 10), "B");  // more children
    addChild(1, "Bob Smith", "03/04/1992");
    rebuild();
    const Labels asked = labels();
    ASSERT_EQ(std::count(asked.begin(), asked.end(), "CH31"), 2);
    EXPECT_EQ(countId(static_cast<int>(std::find(asked.begin(), asked.end(), "CH31") - asked.begin()) + 1), 0);
    EXPECT_FALSE(asks("GU50")) << "grown-up children need no guardians";
}

TEST_F(SampleWillTest, AChildUnderEighteenAddsTheGuardiansQuestions) {
    addChild(0, "Ann Smith", "01/02/1990");
    rebuild();
    EXPECT_FALSE(asks("GU50"));

    answer(instanced("_COUNT", 10), "B");
    addChild(1, "Cara Smith", "16/06/2006");  // seventeen on the day of the interview
    rebuild();
    EXPECT_TRUE(asks("GU50") && asks("GU51") && asks("GU52") && asks("GU53"));

    answer("ANSIN50", "B");  // the client appoints no guardians
    rebuild();
    EXPECT_TRUE(asks("GU50"));
    EXPECT_FALSE(asks("GU51"));
}

TEST_F(SampleWillTest, ChildOfEighteenTodayNeedsNoGuardian) {
    addChild(0, "Dan Smith", "15/06/2006");
    rebuild();
    EXPECT_FALSE(asks("GU50"));
}

TEST_F(SampleWillTest, ConditionScriptsOffLeaveTheGuardiansQuestionsOut) {
    addChild(0, "Cara Smith", "16/06/2010");
    engine().scripts().ConditionScriptsOff = true;
    rebuild();
    EXPECT_FALSE(asks("GU50")) << "MINORS did not run, so no child counts as under eighteen";
}

// The executors asked follow the choice: none named beside the spouse alone (whose
// relationship question stays, answered in advance from the relationships list), two
// named ones otherwise.
TEST_F(SampleWillTest, TheExecutorsAskedFollowTheChoiceOfExecutors) {
    struct Case {
        const char* choice;
        Labels asked;
        Labels passed;
    };
    const Case cases[] = {
        {"A", {"EX42"}, {"EX41", "EX43", "EX44", "EX45"}},
        {"B", {"EX41", "EX42", "EX43", "EX44", "EX45"}, {}},
        {"C", {"EX41", "EX42", "EX43", "EX44", "EX45"}, {}},
    };
    for (const Case& c : cases) {
        answer("ANSIN24", "B");
        answer("ANSIN40", c.choice);
        rebuild();
        for (const std::string& label : c.asked) EXPECT_TRUE(asks(label)) << c.choice << " " << label;
        for (const std::string& label : c.passed) EXPECT_FALSE(asks(label)) << c.choice << " " << label;
    }
}

// The residue's questions follow its choice: the named beneficiaries, their shares and who
// takes a share of one who dies first only for a residue to named beneficiaries; the
// spouse's and the children's residue clauses say themselves who takes instead.
TEST_F(SampleWillTest, TheResiduesQuestionsFollowTheChoiceOfResidue) {
    const Labels named = {"RE61", "RE62", "RE64", "RE65", "RE63"};
    for (const char* choice : {"A", "B", "C"}) {
        answer("ANSIN60", choice);
        rebuild();
        for (const std::string& label : named) EXPECT_EQ(asks(label), *choice == 'C') << choice << " " << label;
    }
}

// A choice that names a spouse or children the client does not have brings a note to the
// page, where the will would otherwise leave the clause out or name no one; the note is
// never outstanding.
TEST_F(SampleWillTest, AChoiceOfASpouseOrChildrenTheClientHasNotBringsANote) {
    struct Case {
        const char* status;
        const char* children;
        const char* executors;
        const char* residue;
        Labels notes;
    };
    const Case cases[] = {
        {"A", "A", "A", "A", {"EX40M", "RE60S"}},
        {"D", "A", "B", "B", {"RE60K"}},
        {"B", "A", "A", "A", {}},
        {"C", "B", "A", "B", {}},
        {"A", "B", "C", "B", {}},
        {"E", "B", "C", "C", {}},
    };
    for (const Case& c : cases) {
        answer("ANSIN24", c.status);
        answer("ANSIN30", c.children);
        answer("ANSIN40", c.executors);
        answer("ANSIN60", c.residue);
        rebuild();
        Labels notes;
        for (const std::string& label : labels())
            if (label == "EX40M" || label == "RE60S" || label == "RE60K") notes.push_back(label);
        EXPECT_EQ(notes, c.notes) << c.status << c.children << c.executors << c.residue;
    }
}

TEST_F(SampleWillTest, GiftsRepeatUnderTheirOwnCountIds) {
    answer("GIFTS", "B");
    rebuild();
    const Labels asked = labels();
    EXPECT_TRUE(asks("GF91") && asks("GF95") && asks("GF96"));
    EXPECT_EQ(willLabels().back(), "SG82");
    EXPECT_LT(std::find(asked.begin(), asked.end(), "GF96"), std::find(asked.begin(), asked.end(), "SG82"));
}

TEST_F(SampleWillTest, SectionsOfTheWalkFormTheOverviewList) {
    answer("ANSIN24", "B");
    rebuild();
    const auto& list = flow().OverviewList;
    EXPECT_EQ(list[1], " 1   11012Client Details");
    EXPECT_EQ(Mid(list[2], 6), "01114Marital Status");
    EXPECT_EQ(Mid(list[3], 6), "10117Children");
    EXPECT_EQ(Mid(list[4], 6), "10018Executorship");
    EXPECT_GE(flow().OverviewCount, 9) << "client, marriage, children, executors, gifts, residue, funeral, signing";
}

TEST_F(SampleWillTest, TheOutstandingCountFollowsTheWalk) {
    engine().sessions().QuestionnaireOpen = true;
    OutstandingQuestions& outstanding = engine().outstandingQuestions();
    outstanding.RelationshipCheckMode = true;
    engine().page().FirstShownQuestion = 1;
    rebuild();
    outstanding.UpdateOutstandingQuestions();
    const int single = outstanding.Total;
    EXPECT_EQ(single, 3) << "the marital status and the executors' relationships";

    answer("ANSIN24", "B");
    addChild(0, "Cara Smith", "16/06/2010");
    rebuild();
    outstanding.UpdateOutstandingQuestions();
    EXPECT_EQ(outstanding.Total, single + 2) << "the child's sex and the guardian's relationship";
    EXPECT_FALSE(engine().page().ModeMoveBackEnabled);
    EXPECT_TRUE(engine().page().ModeMoveFwdEnabled);
}

}  // namespace
}  // namespace torvaline
