// Every question of the sample's products keeps the answer given to it: no question stores
// its answer under a name the store computes (such an answer is written and never read
// back, so it vanishes from the document without a word).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "questionnaire/flow/flow_fixture.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

// The names the questions of one product's question set store their answers under.
std::vector<std::string> QuestionVariables(const std::string& product) {
    std::ifstream in(std::string(TORVALINE_KB_SOURCE_DIR) + "/zz/data/zzDATA." + product + "B/zz.qst");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex variable(R"(^\s*variable\s+(\S+))", std::regex::multiline);
    std::vector<std::string> names;
    for (std::sregex_iterator at(source.begin(), source.end(), variable), end; at != end; ++at)
        names.push_back((*at)[1]);
    return names;
}

// Names that steer the walk rather than hold an answer: a section, the count of a group.
bool SteersTheWalk(const std::string& name) { return name.starts_with("SECTION") || name == "_COUNT"; }

class SampleAnswerNamesTest : public testing::FlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleAnswerNamesTest, EveryQuestionKeepsTheAnswerGivenToIt) {
    useFixture("kb:zz");
    testing::UseProduct(engine(), "zz", GetParam());
    engine().kbTables().InitProductTables();
    const std::vector<std::string> names = QuestionVariables(GetParam());
    ASSERT_GE(names.size(), 5u) << "no question set read for " << GetParam();
    for (const std::string& name : names) {
        if (SteersTheWalk(name)) continue;
        answer(name, ">*kept answer");
        EXPECT_EQ(engine().store().Look(name, "ANY"), ">*kept answer")
            << name << " of product " << GetParam() << " does not keep its answer";
    }
}

INSTANTIATE_TEST_SUITE_P(Products, SampleAnswerNamesTest, ::testing::Values("wq", "cq", "pa", "pw"));

}  // namespace
}  // namespace torvaline
