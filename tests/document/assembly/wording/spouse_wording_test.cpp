/*
 * Checks how "my wife" and "my husband" are reworded to fit the couple's status, and how related
 * words are found for a name or a step-child. The status comes from stored answers and the edition
 * from the session; together they decide the word, so the same text gives different results. Most
 * calls return a new text, but the possessive swap changes the stored answers themselves.
 */
#include "document/assembly/wording/spouse_wording.h"

#include "engine/session.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class SpouseWordingTest : public KbProductTest {
protected:
    void edition(const std::string& code) { engine().session().CompanyCode = code; }
    void answer(const std::string& name, const std::string& letter) { storeAnswer(name, letter); }
    // Answers outlive a case, so the names used in the case table are emptied before each one;
    // otherwise an earlier status would also reword the later texts.
    void clearAnswers() {
        for (const char* name : {"ANSIN24G", "ANSIN24F", "ANSIN24Y", "ANSIN25"}) storeAnswer(name, "");
    }
};

TEST_F(SpouseWordingTest, PartnerAwareEditions) {
    struct Case {
        std::string edition, name, letter, text, expected;
    };
    // The same answer B removes the words in e5, leaving the blanks on both sides, but gives
    // "intended wife" in zz. "the enemy wife" shows that "my wife" must start at a word, and a
    // "my" left alone before "the" is dropped.
    const std::vector<Case> cases = {
        {"e5", "", "", "to my wife absolutely", "to my wife absolutely"},
        {"e5", "ANSIN24G", "A", "to my wife absolutely", "to my partner absolutely"},
        {"e5", "ANSIN24G", "A", "my wifes", "my partners"},
        {"e5", "ANSIN24G", "B", "to my wife absolutely", "to  absolutely"},
        {"e5", "ANSIN24F", "A", "My husband shall", "My partner shall"},
        {"e5", "ANSIN25", "C", "to my husband", "to my intended partner"},
        {"zz", "", "", "My partner shall", "My partner shall"},
        {"zz", "ANSIN24G", "B", "to my wife", "to my intended wife"},
        {"zz", "ANSIN24G", "B", "My wife shall", "My intended wife shall"},
        {"zz", "ANSIN24Y", "E", "My wife shall", "My friend shall"},
        {"zz", "", "", "the enemy wife", "the enemy wife"},
        {"zz", "", "", "and my the house", "and the house"},
    };
    for (const Case& c : cases) {
        clearAnswers();
        edition(c.edition);
        if (!c.name.empty()) answer(c.name, c.letter);
        EXPECT_EQ(RewriteSpouseWording(engine(), c.text), c.expected) << c.edition << " " << c.name << "=" << c.letter;
    }
}

TEST_F(SpouseWordingTest, StateCodeOfEditionC2) {
    edition("c2");
    answer("ANSIN24G", "B");
    answer("ANSIN25", "X");
    // Only the state changes between the two checks: the same status answers give "domestic
    // partner" for TAS and "de facto wife" for NSW.
    answer("ANSYST", ">*TAS");
    EXPECT_EQ(RewriteSpouseWording(engine(), "to my wife"), "to my domestic partner");
    answer("ANSYST", ">*NSW");
    EXPECT_EQ(RewriteSpouseWording(engine(), "to my wife"), "to my de facto wife");
}

TEST_F(SpouseWordingTest, CivilPartnersAndTheWordForAName) {
    edition("c7");
    answer("ANSIN24", "H");
    answer("ANSIN24G", "A");
    // The blank at the end belongs to the result.
    EXPECT_EQ(RewriteSpouseWording(engine(), "to my wife"), "to my civil partner ");
    answer("INW", ">*Jane Smith");
    // The name is found in spite of the tag before it, the lower case and the words behind it. A
    // name that is not the partner's gives an empty text.
    EXPECT_EQ(SpouseWordForName(engine(), "{T}jane smith of Leeds"), "my civil partner ");
    EXPECT_EQ(SpouseWordForName(engine(), "John Brown"), "");
}

TEST_F(SpouseWordingTest, StepChildrenThroughThePartnersName) {
    edition("c7");
    EXPECT_EQ(DescribePartnerRelation(engine(), "step-son"), "") << "no partner's name";
    answer("-AALCD", ">*Mary");
    // "step-" is replaced by the partner's name in the possessive, so this needs the name; a plain
    // "son" passes through unchanged.
    EXPECT_EQ(DescribePartnerRelation(engine(), "step-son"), "Mary's son");
    EXPECT_EQ(DescribePartnerRelation(engine(), "son"), "son");
}

TEST_F(SpouseWordingTest, PossessivesSwapEveryOccurrence) {
    storeAnswer("GIFT", ">*my husband's car and my husband's boat");
    // The key names the word to replace and its replacement. The swap works on the store, so the
    // result is read back from there, and an unknown key changes nothing.
    SwapPartnerWording(engine(), "HUSBANDS-PARTNERS");
    EXPECT_EQ(engine().store().Look("GIFT"), ">*my partner's car and my partner's boat");
    SwapPartnerWording(engine(), "UNKNOWN");
    EXPECT_EQ(engine().store().Look("GIFT"), ">*my partner's car and my partner's boat");
}

}  // namespace
}  // namespace torvaline::testing
