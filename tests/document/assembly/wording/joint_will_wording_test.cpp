/*
 * Checks the rewriting of a single person's will text into the wording of two people. Plain texts
 * go straight through the joint helper, which also takes the section code that can switch the
 * rewriting off. Texts with a relative's tag need more state first: the name table, the answers
 * and an entry in the joint index must be in place, and then the group code and free text decide
 * how the relative is described.
 */
#include "document/assembly/wording/joint_will_wording.h"

#include "document/assembly/document_build.h"
#include "foundation/kb/kb_lists.h"
#include "store/question_table_fixture.h"

namespace torvaline::testing {
namespace {

class JointWillWordingTest : public QuestionTableTest {
protected:
    void SetUp() override {
        QuestionTableTest::SetUp();
        edition("zz");
    }
    // The default code "1" is one of the sections that are rewritten, so most tests can leave it
    // out.
    std::string joint(const std::string& text, const std::string& sectionCode = "1") {
        return ApplyJointWillWording(engine(), build, text, sectionCode);
    }
    ParagraphBuild build;
};

TEST_F(JointWillWordingTest, TheSingularBecomesThePlural) {
    // Text between the answer markers is what the user typed. It holds both "my" and "I" to show
    // that the rewriting skips it.
    const std::string answer = std::string(1, AnswerStart) + "my car I own" + AnswerEnd;
    // Phrases about death are replaced as a whole: "at my death" becomes "at the death of the
    // survivor of us", not "at our death". "the estate of the bank" stays singular because no "my"
    // belongs to it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"I GIVE my watch", "We GIVE our watch"},
        {"  I GIVE", "We GIVE"},
        {"the house I live in", "the house we live in"},
        {"absolutely. I WISH", "absolutely. We WISH"},
        {"My body shall be cremated", "Our bodies shall be cremated"},
        {"in my grave.", "in our graves."},
        {"my estate and the estate of the bank", "our estates and the estate of the bank"},
        {"to the estate of the survivor of us and my estate ", "to the estate of the survivor of us and our estate "},
        {"who survive me, and meet me", "who survive us, and meet us"},
        {"living at my death in equal shares", "living at the death of the survivor of us in equal shares"},
        {"alive at the date of my death",
         "alive at the date of our death, or at the date of death of the survivor of us, as the case may be"},
        {"I GIVE " + answer, "We GIVE " + answer},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(joint(text), expected) << text;
}

TEST_F(JointWillWordingTest, SectionsZeroAndTwoKeepTheSingular) {
    for (const char* code : {"0", "2"}) EXPECT_EQ(joint("I GIVE my watch", code), "I GIVE my watch") << code;
}

// A niece of group 1 ("JONE"), the second relative of the group: her group answers are
// read at instance 60002.
TEST_F(JointWillWordingTest, EachRelativeIsWordedByTheGroupCode) {
    table({{1, "JONE1"}, {2, "JONE2"}, {3, "OTHER"}});
    answer(1, "SON", ">*Tom");
    answer(2, "NIECE", ">*Anne");
    // The entry has eleven blanks before the variable name and the group number 1 behind it. OTHER
    // gets no entry, which is why its tag is still in the text in the last check.
    engine().kbLists().JointIndex.items.push_back(std::string(11, ' ') + "NIECE    1");
    struct Case {
        std::string code, freeText, expected;
    };
    // The group code decides the words before the name, while the rest of the sentence turns
    // plural in each case. With E the relative keeps "my" next to "our watch"; with B the words
    // behind the letter are used as they stand. With "-" the free text is used when there is one,
    // and otherwise the variable's own word, niece.
    const std::vector<Case> cases = {
        {">A", "", "We GIVE to our niece Anne our watch"},
        {">E", "", "We GIVE to my niece Anne our watch"},
        {">F", "", "We GIVE to the niece of the 1st Testator Anne our watch"},
        {">G", "", "We GIVE to Anne our watch"},
        {">H", ">*cousin", "We GIVE to my cousin Anne our watch"},
        {">-", ">*cousin", "We GIVE to my cousin Anne our watch"},
        {">-", "", "We GIVE to my niece Anne our watch"},
        {">Bgoddaughter", "", "We GIVE to goddaughter Anne our watch"},
        {">C", "", "We GIVE to my niece Anne our watch"},
        {">X", ">*friend", "We GIVE to the said friend Anne our watch"},
    };
    for (const Case& c : cases) {
        // Both answers are stored again in each round, the empty ones too. Without that, the
        // second ">-" case would still find "cousin" from the round before and not fall back to
        // "niece".
        give(10, "_JSTORE1", 60002, c.code);
        give(11, "_AR1", 60002, c.freeText);
        EXPECT_EQ(joint("I GIVE to my {NIECE}niece Anne my watch"), c.expected) << c.code << " " << c.freeText;
    }
    // The last round's answers, ">X" and ">*friend", are still stored here, so the relative reads
    // "the said friend". The name Anne disappears because it stands behind the second tag.
    EXPECT_EQ(joint("I GIVE to my {NIECE}niece {NIECE}Anne my watch"), "We GIVE to the said friend our watch")
        << "a following tag of the same variable is taken in";
    EXPECT_EQ(joint("I GIVE to my {OTHER}friend"), "We GIVE to our {OTHER}friend") << "not in the joint index";
}

}  // namespace
}  // namespace torvaline::testing
