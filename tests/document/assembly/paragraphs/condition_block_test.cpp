/*
 * Checks how a condition block decides whether a bracketed part of a paragraph is replaced. The
 * block holds 16-character condition lines, each tested against stored answers and joined to the
 * result so far, then a "}" line with the part to find and its replacement. Answers must be stored
 * before the block is applied. The gender and date comparisons are also tested directly.
 */
#include "document/assembly/paragraphs/condition_block.h"

#include <gtest/gtest.h>

#include "document/assembly/assembly_services.h"
#include "foundation/text/number_codes.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class ConditionBlockTest : public KbProductTest {
protected:
    // The storage key is the code padded to eight characters plus the instance as a two-character
    // number. A code must not be longer than eight, as the padding length is unsigned.
    void answer(const std::string& code, int instance, const std::string& value) {
        storeAnswer(code + std::string(8 - code.size(), ' ') + EncodeNumber2(instance), value);
    }
    // A 16-character condition line.
    static std::string line(char kind, const std::string& name, char op, const std::string& value) {
        // One character for the kind, eight for the name, one for the operator and six for the
        // value: REL = male becomes "*REL     =male  ".
        return std::string(1, kind) + name + std::string(8 - name.size(), ' ') + op + value +
               std::string(6 - value.size(), ' ');
    }
    // The outcome shows in the text: "Give them away" means the conditions held, "Give [it] away"
    // that they did not.
    std::string apply(const std::string& block, int base = 0) {
        return ApplyConditionBlock(engine(), "Give [it] away", block + "}[it],[them]\r\n", {"WP1     ", base, 0});
    }
};

TEST_F(ConditionBlockTest, LinesDecideWhetherTheSubstitutionApplies) {
    answer("REL", 0, ">*grandson");
    answer("NAME", 10, ">*Second");
    answer("NUMBER", 0, ">*2");
    answer("ID", 0, ">*8001015009087");
    EXPECT_EQ(apply(""), "Give [it] away") << "before any condition line the result is false";
    // Against "male" the gender of the relationship is compared, not the word: grandson counts as
    // male.
    EXPECT_EQ(apply(line('*', "REL", '=', "male")), "Give them away");
    EXPECT_EQ(apply(line('*', "REL", 'N', "female")), "Give them away") << "N with female is plain inequality";
    // Groups are ten instances apart, so NAME-2 reads the answer stored at instance 10.
    EXPECT_EQ(apply(line('*', "NAME-2", '=', "Second")), "Give them away") << "the second instance group";
    EXPECT_EQ(apply(line('*', "EMPTY", '=', "\"\"")), "Give them away") << "an unanswered value is empty";
    EXPECT_EQ(apply(line('*', "NUMBER", '>', "1") + line('&', "REL", '?', "son")), "Give them away")
        << "truth values combine as truth values";
    // 2 > 5 is false, but the "o" line joins its own true result with "or".
    EXPECT_EQ(apply(line('*', "NUMBER", '>', "5") + line('o', "REL", '!', "x")), "Give them away");
    EXPECT_EQ(apply(line('*', "ID", '=', "MODULU")), "Give [it] away") << "a valid identity number: 0";
    // Only the last digit differs from the valid number above.
    answer("ID", 0, ">*8001015009088");
    EXPECT_EQ(apply(line('*', "ID", '=', "MODULU")), "Give them away") << "an invalid one: 1";
    EXPECT_EQ(apply("x" + line('*', "REL", '=', "male")), "Give [it] away") << "another first character ends the block";
}

TEST_F(ConditionBlockTest, SubstitutionsReplaceTheWholeBracketedPart) {
    answer("A", 0, "Y");
    const std::string when = line('*', "A", '=', "Y");
    // The search text names just the start of the part; the replacement runs to the matching outer
    // bracket, taking [nested] with it.
    EXPECT_EQ(ApplyConditionBlock(engine(), "x [my [nested] part] y", when + "}[my],[other]\r\n", {"WP1", 0, 0}),
              "x other y");
    // A part that is not in the text changes nothing and brings up no box, unlike the unclosed
    // substitution below.
    EXPECT_EQ(ApplyConditionBlock(engine(), "x [a] y", when + "}[missing],[b]\r\n", {"WP1", 0, 0}), "x [a] y");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(ApplyConditionBlock(engine(), "x [a] y", when + "}[a,b\r\n", {"WP7", 0, 0}), "x [a] y");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "End bracket not found in substitution\r\nfor precedent ref:WP7");
}

TEST_F(ConditionBlockTest, RelationshipGenderAndStoredDates) {
    // 1 stands for male and 3 for both sexes, which includes children. Matching heeds capitals, so
    // "Son" gives 0.
    EXPECT_EQ(RelationshipGender("grandson and daughter"), 3);
    EXPECT_EQ(RelationshipGender("stepson"), 1);
    EXPECT_EQ(RelationshipGender("Son"), 0);
    EXPECT_EQ(RelationshipGender("person"), 1) << "words match inside words";
    EXPECT_EQ(RelationshipGender("children"), 3);
    answer("DOB1", 0, ">*15/01/1980");
    // The first six digits of the identity number are year, month and day: 800115 agrees with
    // 15/01/1980 and gives 0, 810115 gives 1. A blank number counts as no difference.
    EXPECT_EQ(CompareStoredDate(engine(), "8001155009087", "MOD2DOB1"), 0);
    EXPECT_EQ(CompareStoredDate(engine(), "8101155009087", "MOD2DOB1"), 1);
    EXPECT_EQ(CompareStoredDate(engine(), "   ", "MOD2DOB1"), 0);
}

}  // namespace
}  // namespace torvaline::testing
