/*
 * Checks LocatePrecedent, which does several jobs depending on its arguments. "INIT" loads the
 * index from the built file; a label with two zeros runs that precedent's tests and returns
 * "ADDIN" or "GOTO" with a label, or empty text; other numbers return positions, labels or fields.
 * The tests read stored answers, whose key is an eight-character name and a two-character
 * instance. Precedents must therefore be built and loaded, and answers stored, before a label is
 * tested.
 */
#include "document/assembly/precedent_index.h"

#include <gtest/gtest.h>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "foundation/text/number_codes.h"
#include "store/parties/group_names.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class PrecedentIndexTest : public KbProductTest {
protected:
    // The extra members are taken by value because the precedent source is appended to them before
    // the build.
    void precedents(const std::string& source, std::vector<KbSource> more = {}) {
        more.push_back({"zz.prc", source});
        build("zzDATA.wqB", more);
        LocatePrecedent(engine(), "INIT", 0, 0);
    }
    std::string test(const std::string& label) { return LocatePrecedent(engine(), label, 0, 0); }
    std::string answer(const std::string& code) {
        // The code may have at most 8 characters, or the count of blanks would wrap to a huge
        // number. The two zero characters are made by count because a plain literal would end at
        // the first one.
        return code + std::string(8 - code.size(), ' ') + std::string(2, '\0');
    }
};

TEST_F(PrecedentIndexTest, TestsAddJumpOrEndTheChain) {
    precedents(
        "precedent WP1\n  next WP2\n"
        "precedent WP2\n  test * MARRIED N A\n  test G WP100\n"
        "precedent WP3\n  test * MARRIED = A\n"
        "precedent WP100\n");
    EXPECT_EQ(test("WP1"), "ADDINWP1     ") << "no conditions: added";
    // A precedent is added when its tests fail. With B, "N A" holds and the jump to WP100 is
    // taken; with A it fails, so WP2 is added.
    storeAnswer(answer("MARRIED"), "B");
    EXPECT_EQ(test("WP2"), "GOTOWP100   ");
    storeAnswer(answer("MARRIED"), "A");
    EXPECT_EQ(test("WP2"), "ADDINWP2     ") << "the jump is passed over while the test fails";
    EXPECT_EQ(test("WP3"), "") << "a test that holds to the end ends the chain";
    EXPECT_EQ(test("WP9"), "No Question Location");
    EXPECT_EQ(LocatePrecedent(engine(), "WP3", 1, 0), "3");
    // The last argument asks for the label at a position. Four precedents are built, so position 5
    // is the closing cell.
    EXPECT_EQ(LocatePrecedent(engine(), "", 0, 2), "WP2     ");
    EXPECT_EQ(LocatePrecedent(engine(), "", 0, 5), "--------") << "the closing cell after the last";
    EXPECT_EQ(LocatePrecedent(engine(), "WP2", 1, 0), "2");
    EXPECT_EQ(LocatePrecedent(engine(), "", 15, 0), "0   ");
    EXPECT_EQ(LocatePrecedent(engine(), "WP1", 1, 0), "1");
    // An empty label reads from the precedent located last, so the order of these calls matters:
    // WP1 was located just before, and its next label is WP2.
    EXPECT_EQ(LocatePrecedent(engine(), "", 10, 0), "WP2     ");
}

TEST_F(PrecedentIndexTest, ALabelOnlyNamedAsANextLabelIsNotFound) {
    precedents("precedent WP1\n  next WPX\n");
    EXPECT_EQ(LocatePrecedent(engine(), "WPX", 1, 0), "No Question Location");
}

TEST_F(PrecedentIndexTest, ComparisonValuesByKind) {
    struct Case {
        const char* test;      // the test entry
        const char* stored;    // NAME's answer ("" none)
        const char* other;     // OTHER's answer
        const char* expected;  // ADDIN (the test failed) or "" (it held)
    };
    // The ">*" in front of a stored text takes no part in the comparison. The order tests compare
    // numbers: 12 is greater than 5, though as text "12" would sort first. "?" looks for the value
    // inside the answer and "!" is its opposite.
    const Case cases[] = {
        {"* NAME = \"\\\"YES\\\"\"", ">*YES", "", ""},
        {"* NAME = \"\\\"YES\"", ">*YES", "", ""},    // no closing quote: to the end
        {"* NAME = \"\\\"A B\\\"\"", ">*A", "", ""},  // a quoted literal ends at its blank
        {"* NAME = OTHER", ">*Smith", ">*Smith", ""},
        {"* NAME = OTHER", ">*Smith", ">*Jones", "ADDIN"},
        {"* NAME = OTHER", "", "", "ADDIN"},    // two empty answers are not equal
        {"* NAME = \"\\\"\\\"\"", "", "", ""},  // an empty answer equals an empty literal
        {"* NAME > 5", ">*12", "", ""},
        {"* NAME < 5", ">*12", "", "ADDIN"},
        {"* NAME ? ith", ">*Smith", "", ""},
        {"* NAME ! ith", ">*Smith", "", "ADDIN"},
        {"* NAME N B", "A", "", ""},
    };
    precedents("precedent WP1\n");
    for (const Case& c : cases) {
        // The knowledge base is rebuilt for each case, since the test under check is part of the
        // source.
        precedents(std::string("precedent WP1\n  test ") + c.test + "\n");
        storeAnswer(answer("NAME"), c.stored);
        storeAnswer(answer("OTHER"), c.other);
        const std::string result = test("WP1");
        // "ADDIN" is followed by the padded label, so only the first five characters are compared.
        EXPECT_EQ(result.empty() ? "" : Left(result, 5), std::string(c.expected)) << c.test << " with " << c.stored;
    }
}

TEST_F(PrecedentIndexTest, CombinedTestsAndLanguageMarkers) {
    precedents(
        "precedent WP1\n  test * A = X\n  test o B = X\n"
        "precedent WP2\n  test * A = X\n  test & B = X\n"
        "precedent WP3\n  test * A = X\n  test 2 ----\n  test x FILLER\n  test * B = X\n");
    // A = X holds and B = X fails, so "o" lets WP1's tests hold while "&" makes WP2's fail. In
    // WP3, language 1 sees only A = X, and language 2 skips the marker and the filler and sees
    // only B = X.
    storeAnswer(answer("A"), "X");
    storeAnswer(answer("B"), "Y");
    EXPECT_EQ(test("WP1"), "") << "A or B holds";
    EXPECT_EQ(test("WP2"), "ADDINWP2     ") << "A and B does not";
    EXPECT_EQ(test("WP3"), "") << "language 1: only the tests before the marker of language 2";
    storeAnswer(answer("AIN1H"), "B");  // the document in the second language
    EXPECT_EQ(test("WP3"), "ADDINWP3     ") << "language 2: the tests 36 characters after its marker";
}

TEST_F(PrecedentIndexTest, GroupNamesAndInstances) {
    precedents("precedent WP1\n  test * _D287 = \"\\\"\\\"\"\n  test * *A = Y\n");
    InstanceBase(engine()) = 20;
    InstanceDigit(engine()) = 3;
    // Stored at instance 20, the base without the digit. Had "*A" added the digit it would look at
    // 23, find nothing, and WP1 would be added.
    storeAnswer("_D287A  " + EncodeNumber2(20), "Y");
    EXPECT_EQ(test("WP1"), "") << "*A is _D287A at the base alone";
    EXPECT_EQ(engine().document().index().StarGroupName, "_D287   ");
    EXPECT_EQ(engine().document().index().HashGroupName, "_D287   ");
}

// A gift's clause reads its first share one instance above the gift: "STARTPTG" sets the
// digit that the "_D7" names add to the base, "PTG50" raises it.
TEST_F(PrecedentIndexTest, ThePartNamesSetTheInstanceDigit) {
    // WP1 sets the digit to 1 and so reads _D786 at 20 + 1 = 21, which holds 50. WP2 is tested
    // after it and takes the digit to 2, reading 25 at 22.
    precedents(
        "precedent WP1\n  test * STARTPTG = 1\n  test * _D786 = 50\n"
        "precedent WP2\n  test * PTG50 = 1\n  test * _D786 = 25\n");
    InstanceBase(engine()) = 20;
    storeAnswer("_D786   " + EncodeNumber2(21), "50");
    storeAnswer("_D786   " + EncodeNumber2(22), "25");
    EXPECT_EQ(test("WP1"), "") << "the first share, at the base + 1";
    EXPECT_EQ(InstanceDigit(engine()), 1);
    EXPECT_EQ(test("WP2"), "") << "the second share, at the base + 2";
    EXPECT_EQ(InstanceDigit(engine()), 2);
}

TEST_F(PrecedentIndexTest, BadMembersAreReportedAndAMissingProductEmptiesTheIndex) {
    precedents("precedent WP1\n");
    ASSERT_EQ(LocatePrecedent(engine(), "WP1", 1, 0), "1");
    // An index of 11-character records with a record cut short.
    build("zzDATA.wqB", {{"zzpidx1.bin", std::string("\0\0\0WP1     \0\0\0WP2", 18)},
                         {"zzpidx2.rec", "n3 0 pad 8 \"\" \"0 ^ \" n3 0"},
                         {"zzpcond.bin", ""}});
    LocatePrecedent(engine(), "INIT", 0, 0);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_NE(ui().shown.back().prompt.find("zzpidx1"), std::string::npos) << ui().shown.back().prompt;
    EXPECT_EQ(LocatePrecedent(engine(), "WP1", 1, 0), "1");
    // This file has no index members, so INIT must clear what was loaded before; otherwise WP1
    // would still be found from the earlier build.
    build("zzDATA.wqB", {{"zzother.txt", "x"}});
    LocatePrecedent(engine(), "INIT", 0, 0);
    EXPECT_EQ(LocatePrecedent(engine(), "WP1", 1, 0), "No Question Location");
    EXPECT_TRUE(engine().document().index().ConditionCache.empty());
}

}  // namespace
}  // namespace torvaline::testing
