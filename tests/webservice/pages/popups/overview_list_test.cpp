/*
 * Fills answers into the store, has FormatOverviewAnswer build the overview list and reads the
 * lines back. Section titles start with "+" and answer lines with "[", and BrowserMode decides how
 * unanswered questions appear: 1 for the service, 0 for the desktop, -1 for the browser-hosted
 * shell. The later fixtures alter the sample questionnaire itself, so that templates sit on items
 * and conditions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "webservice/host/web_session_fixture.h"
#include "webservice/pages/popups/overview_list.h"

namespace torvaline {
namespace {

// The overview line of the question labelled `label` in the given browser mode, "" when it
// has none.
std::string OverviewLineOf(Engine& engine, const std::string& label, int browserMode) {
    // The mode applies to the build alone and is set to 1 afterwards, whatever it was before. The
    // search moves CurrentQuestion, because the label is read for the current question, and does
    // not put it back.
    Session& session = engine.session();
    session.BrowserMode = browserMode;
    FormatOverviewAnswer(engine);
    session.BrowserMode = 1;
    const OverviewLineList& list = OverviewListOf(engine);
    for (int k = 0; k < list.OverviewLineCount; ++k) {
        // OverviewLines and OverviewLineQuestions run in parallel: entry k of one belongs to entry
        // k of the other.
        session.CurrentQuestion = list.OverviewLineQuestions[static_cast<std::size_t>(k)];
        const std::string& line = list.OverviewLines[static_cast<std::size_t>(k)];
        // Section lines are passed over by their "+", so a section that shares its question with
        // an answer line is not returned in its place.
        if (line.starts_with("[") && Trim(AccessQuestionTable(engine, 1, {})) == label) return line;
    }
    return {};
}

// The sample's overview list in the service (BrowserMode 1) and on the desktop (0).
class OverviewListTest : public testing::WebSessionTest {
protected:
    // The list is returned as a copy, so a result kept by a test does not change when the list is
    // built again.
    std::vector<std::string> lines(int browserMode = 1) {
        engine().session().BrowserMode = browserMode;
        FormatOverviewAnswer(engine());
        engine().session().BrowserMode = 1;
        return OverviewListOf(engine()).OverviewLines;
    }
    std::string lineOf(const std::string& label, int browserMode = 1) {
        return OverviewLineOf(engine(), label, browserMode);
    }
    void answer(const std::string& name, const std::string& value) {
        engine().store().Write(name, value);
        show("NA", quest());
    }
};

TEST_F(OverviewListTest, SectionLinesAndTheOwnAnswerTemplates) {
    // lines() is used here because the search by label would itself move the current question.
    engine().session().CurrentQuestion = 3;
    const std::vector<std::string> first = lines();
    EXPECT_EQ(engine().session().CurrentQuestion, 3) << "the current question is kept";
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "+Client Details");
    EXPECT_NE(std::find(first.begin(), first.end(), "+Marital Status"), first.end());

    struct Case {
        const char* value;
        const char* line;
    } cases[] = {
        {"B", "[The practice's standard answers"},
        {"A", "[Own answers"},
        {"D", ""},  // a code the template does not know
        {"?........?", ""},
    };
    for (const Case& c : cases) {
        // The stored code selects the text of the line. An unknown code and the unanswered value
        // "?........?" both leave CL17 without a line, even in the service, unlike CL12 in the
        // next test.
        engine().store().Write("STDANSWR", c.value);
        EXPECT_EQ(lineOf("CL17"), c.line) << c.value;
    }
}

TEST_F(OverviewListTest, StoreReferencesAndOutstandingAnswers) {
    // The dollar is part of the answer. If the finished line were expanded once more, "$12" would
    // be taken for a store reference.
    engine().store().Write("ANSIN12", ">*$12 Smith");
    EXPECT_EQ(lineOf("CL12"), "[Client: $12 Smith") << "a typed dollar is no reference";
    engine().store().Write("ANSIN12", ">*?........?");
    EXPECT_EQ(lineOf("CL12"), "[Client: ***Outstanding Data***") << "the service marks what is still to answer";
    EXPECT_EQ(lineOf("CL12", 0), "") << "the desktop drops the line";
    EXPECT_EQ(lineOf("CL12", -1), "") << "so does the browser-hosted shell";
}

TEST_F(OverviewListTest, CouncilSectionLinesCarryTheirColourDigits) {
    // The council type puts three digits between the "+" and the title, here 110. The type stays
    // "council" for the second build, so the company code e8 alone is what removes them.
    engine().session().CompanyType = "council";
    const std::vector<std::string> council = lines();
    EXPECT_NE(std::find(council.begin(), council.end(), "+110Client Details"), council.end());
    engine().session().CompanyCode = "e8";
    const std::vector<std::string> e8 = lines();
    EXPECT_NE(std::find(e8.begin(), e8.end(), "+Client Details"), e8.end())
        << "e8 keeps the title alone in the service";
}

TEST_F(OverviewListTest, TheFirstChildIsCountedFromOne) {
    answer("ANSIN30", "B");
    EXPECT_EQ(lineOf("CH31"), "[1st child: ***Outstanding Data***");
}

// A question whose items carry the templates: the status letter chooses the item.
class OverviewItemTemplateTest : public testing::WebSessionTest {
protected:
    // The changes are made in the constructor because googletest runs it before SetUp. Each pair
    // is a text of the sample and its replacement. The part after "OVL" is the template; the last
    // pair moves the status letter from A to B, which makes the item "Female" the one whose
    // template counts.
    OverviewItemTemplateTest() {
        sampleChanges_ = {
            {"item    B \"Female\"", "item    B \"FemaleOVLNot married\""},
            {"Full names of the first executor?\"", "Full names of the first executor?OVLMarried $ANSIN24 = B\""},
            {"Start from the practice's standard answers?OVLSTDANSWR A:Own answers,B:The practice's standard answers",
             "Start from the practice's standard answers?OVLSTDANSWR A:Yes,B:Maybe,C:No"},
            {"    status  A\n", "    status  B\n"}};
    }
    std::string lineAt(const std::string& label, int browserMode) {
        return OverviewLineOf(engine(), label, browserMode);
    }
};

TEST_F(OverviewItemTemplateTest, TheItemOfTheStatusLetterGivesTheLine) {
    // CL11 has no answer yet. The desktop does not look at that, while the service replaces the
    // template until ANSIN11 is filled.
    EXPECT_EQ(lineAt("CL11", 0), "[Not married") << "the desktop takes the template as it stands";
    EXPECT_EQ(lineAt("CL11", 1), "[***Outstanding Data***") << "the service shows the unanswered question";
    engine().store().Write("ANSIN11", "B");
    EXPECT_EQ(lineAt("CL11", 1), "[Not married");

    // CL17 picks from "A:Yes,B:Maybe,C:No": code B gives the text from its colon to the next
    // comma, "Maybe", and D matches no pair. EX41 has the condition "$ANSIN24 = B", so its line
    // appears for B and is missing for C.
    struct Case {
        const char* variable;
        const char* value;
        const char* label;
        const char* line;
    } cases[] = {
        {"STDANSWR", "B", "CL17", "[Maybe"}, {"STDANSWR", "C", "CL17", "[No"},  // the last pair runs to the end
        {"STDANSWR", "D", "CL17", ""},       {"ANSIN24", "B", "EX41", "[Married"}, {"ANSIN24", "C", "EX41", ""},
    };
    for (const Case& c : cases) {
        engine().store().Write(c.variable, c.value);
        EXPECT_EQ(lineAt(c.label, 0), c.line) << c.variable << "=" << c.value;
    }
}

class OverviewStatusATest : public testing::WebSessionTest {
protected:
    // The item gets the same template as above, but the status letter is left at A.
    OverviewStatusATest() { sampleChanges_ = {{"item    B \"Female\"", "item    B \"FemaleOVLNot married\""}}; }
};

TEST_F(OverviewStatusATest, AnItemOfAnotherLetterGivesNoLine) {
    // The answer is B, the letter of the item with the template, which shows that the status
    // letter and not the answer chooses the item.
    engine().store().Write("ANSIN11", "B");
    engine().session().BrowserMode = 0;
    FormatOverviewAnswer(engine());
    // The whole list is searched instead of the line of one label, so the text would be found
    // under any question.
    const std::vector<std::string>& all = OverviewListOf(engine()).OverviewLines;
    EXPECT_EQ(std::find(all.begin(), all.end(), "[Not married"), all.end());
}

}  // namespace
}  // namespace torvaline
