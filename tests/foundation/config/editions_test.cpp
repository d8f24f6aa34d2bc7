/*
 * Checks how edition and product codes are matched against lists, and how the predicates over a
 * Session answer from those lists. The predicate cases build a session from one edition and one
 * product and ask several questions of it, so a row pins down answers that must hold together. The
 * format rules for a CodeList are checked by static_assert, so breaking one stops the build before
 * a test can run. The closing tests go through the engine instead: they put answers into its
 * store, set the user id on its session and check which stored slot is returned.
 */
#include "foundation/config/editions.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/session.h"
#include "store/cells/answer_store.h"
#include "support/edition_session.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// The product is set after EditionSession has built the session, so it replaces whatever product
// code came with the edition.
Session sessionOf(const std::string& edition, const std::string& product) {
    Session session = testing::EditionSession(edition);
    session.ProductCode = product;
    return session;
}

TEST(EditionCodes, ListedCodeMatchesWholeCodesOnly) {
    EXPECT_TRUE(IsListedCode("a9 c2 b2", "a9"));
    EXPECT_TRUE(IsListedCode("a9 c2 b2", "b2"));
    // These two characters do occur in the list text, the end of a9 and the blank after it, so a
    // plain substring search would accept them.
    EXPECT_FALSE(IsListedCode("a9 c2 b2", "9 "));
    EXPECT_FALSE(IsListedCode("a9 c2 b2", "a"));
    EXPECT_FALSE(IsListedCode("a9 c2 b2", "c2 b2"));
    // A substring search finds the empty string in any text, so an empty code needs its own
    // refusal.
    EXPECT_FALSE(IsListedCode("a9 c2 b2", ""));
    EXPECT_FALSE(IsListedCode("a9 c2 b2", "A9"));  // codes are compared exactly
}

TEST(EditionCodes, NamedListMatchesWholeCodesAsWritten) {
    // Both c2 and c2x are in the list, so the search must find the shorter code in its own place
    // and the longer one as a whole.
    constexpr CodeList list = "a9 c2 b2 c2x";
    struct Case {
        const char* code;
        bool listed;
    };
    const Case cases[] = {
        {"a9", true},     {"b2", true},   {"c2x", true},  // the first, the last but one, a longer code
        {"c2", true},     {"a", false},   {"9", false},   // no part of a code
        {"c2 b2", false}, {"", false},    {"A9", false},  // never two codes, nothing, another case
        {"b2x", false},   {"a9 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeIsOneOf(c.code, list), c.listed) << c.code;
    EXPECT_FALSE(CodeIsOneOf("c2", CodeList("c2x")));  // a longer code never stands for its first two letters
}

// A list that breaks these rules does not compile where it is written.
static_assert(CodeList::WellFormed("a9"));
static_assert(CodeList::WellFormed("a9 c2 b2 a7"));
static_assert(CodeList::WellFormed("a8 a1 c2x vktb2 b5oxlo"));
static_assert(!CodeList::WellFormed(""));
static_assert(!CodeList::WellFormed(" a9"));
static_assert(!CodeList::WellFormed("a9 "));
// A second blank would leave an empty code between the two.
static_assert(!CodeList::WellFormed("a9  c2"));
static_assert(!CodeList::WellFormed("a9,c2"));
static_assert(!CodeList::WellFormed("A9"));
static_assert(!CodeList::WellFormed("a"));
static_assert(!CodeList::WellFormed("a9x"));       // longer codes only as the rules write them
static_assert(!CodeList::WellFormed("a9 c2 a9"));  // no code twice
// The repeated code is c2x. Having c2 and c2x side by side is allowed, as the constexpr list in
// the test above shows.
static_assert(!CodeList::WellFormed("c2x c2 c2x"));
// e2 is missing from this list, yet IsFirstGroupEdition accepts it in the next test: the group is
// wider than its own editions.
static_assert(CodeIsOneOf("a7", FirstGroupOwnEditions) && !CodeIsOneOf("e2", FirstGroupOwnEditions));

TEST(EditionCodes, EditionGroupsAreTheTwoNamedLists) {
    for (const char* edition : {"a9", "c2", "b2", "a7", "e2"}) {
        EXPECT_TRUE(IsFirstGroupEdition(sessionOf(edition, "wq"))) << edition;
        EXPECT_FALSE(IsNotFirstGroupEdition(sessionOf(edition, "wq"))) << edition;
        EXPECT_FALSE(IsSecondGroupEdition(sessionOf(edition, "wq"))) << edition;
    }
    for (const char* edition : {"d9", "f4", "d5"}) {
        EXPECT_TRUE(IsSecondGroupEdition(sessionOf(edition, "wq"))) << edition;
        EXPECT_FALSE(IsNotSecondGroupEdition(sessionOf(edition, "wq"))) << edition;
        EXPECT_FALSE(IsFirstGroupEdition(sessionOf(edition, "wq"))) << edition;
    }
    // An edition in neither group satisfies both negated predicates, so "not in the first group"
    // must not be read as "in the second".
    EXPECT_TRUE(IsNotFirstGroupEdition(sessionOf("zz", "wq")));
    EXPECT_TRUE(IsNotSecondGroupEdition(sessionOf("zz", "wq")));
    EXPECT_FALSE(IsFirstGroupEdition(sessionOf("A9", "wq")));
}

TEST(EditionCodes, ProductPredicatesByEditionAndProduct) {
    struct Case {
        const char* edition;
        const char* product;
        // For b1 the default follows the open product: sw gives sw and d8 gives d8. The other
        // editions here give wq.
        const char* defaultProduct;
        bool will;
        bool powerOfAttorney;
        bool fpOrFm;
    };
    // The same product can answer differently by edition: fp counts under a4 but not under a5, cq
    // under a1 but not under a8. The answers are not exclusive either, since pa under g7 is both a
    // will and a power of attorney.
    const Case cases[] = {
        {"b1", "sw", "sw", true, false, false},  // b1's alternative will products
        {"b1", "d8", "d8", true, false, false},
        {"a8", "sw", "wq", false, false, false},  // elsewhere "sw" is no will
        {"zz", "wq", "wq", true, false, false},
        {"zz", "we", "wq", true, false, false},
        {"zz", "d4", "wq", true, false, false},
        {"g7", "pa", "wq", true, true, false},   // every product of g7 is a will
        {"a1", "cq", "wq", true, false, false},  // a1 and a2 count codicils and trusts
        {"a2", "tq", "wq", true, false, false},
        {"a8", "cq", "wq", false, false, false},
        {"zz", "cq", "wq", false, false, false},
        {"zz", "pa", "wq", false, true, false},
        {"zz", "pe", "wq", false, true, false},
        {"zz", "e4", "wq", false, true, false},
        {"zz", "fm", "wq", false, false, true},
        {"a5", "fp", "wq", false, false, false},
        {"a4", "fp", "wq", false, false, true},
        {"zz", "WQ", "wq", false, false, false},  // product codes are lower case
    };
    for (const Case& c : cases) {
        const Session session = sessionOf(c.edition, c.product);
        SCOPED_TRACE(std::string(c.edition) + " " + c.product);
        EXPECT_EQ(GetDefaultProductCode(session), c.defaultProduct);
        EXPECT_EQ(IsWillProduct(session), c.will);
        EXPECT_EQ(IsPowerOfAttorneyProduct(session), c.powerOfAttorney);
        EXPECT_EQ(IsFpOrFmProduct(session), c.fpOrFm);
    }
}

TEST(EditionCodes, HasWillProductLooksAtEveryRowInAnyCase) {
    // The will stands last, behind an empty row, so a search that stopped at the empty row would
    // miss it. Its code is in capitals, which IsWillProduct refuses for the session's own product.
    const std::array<std::string, 3> upperWill = {"pa Power of Attorney (Questionnaire)", "",
                                                  "WQ Will (Questionnaire)"};
    const std::array<std::string, 2> noWill = {"pa Power of Attorney (Questionnaire)", "cq Codicil (Questionnaire)"};
    EXPECT_TRUE(HasWillProduct(sessionOf("zz", "pa"), upperWill));
    EXPECT_FALSE(HasWillProduct(sessionOf("zz", "pa"), noWill));
    EXPECT_TRUE(HasWillProduct(sessionOf("zz", "wi"), noWill));  // the open product is one
    // With no rows the answer rests on the open product alone.
    EXPECT_FALSE(HasWillProduct(sessionOf("zz", "pa"), {}));
}

TEST(EditionCodes, ClientFirmOnlyForItsProduct) {
    // Only emptiness is compared, so the name itself can change without touching this test.
    EXPECT_FALSE(GetProductClientName(sessionOf("zz", "mo")).empty());
    EXPECT_TRUE(GetProductClientName(sessionOf("zz", "wq")).empty());
}

class CurrentUserTest : public testing::EngineTest {
protected:
    // Copies the arguments into local strings, so the caller's values stay as they are whatever
    // AccessStore does with its parameters. The tests put ">*" before each value, and the lookup
    // gives back the text after it: ">*second" comes out as "second".
    void answer(const std::string& name, const std::string& value) {
        std::string storeName = name;
        std::string op = value;
        std::string option;
        engine().store().AccessStore(storeName, op, option);
    }
};

TEST_F(CurrentUserTest, NoSlotHoldingTheUserGivesNoUserMale) {
    engine().session().UserId = "JSMITH";
    // The B answer names the user and the M answer of the same number holds the text to return.
    // Here the name differs, so M1 must not come back.
    answer("ANSY60B", ">*someone");
    answer("ANSY60M", ">*M1");
    EXPECT_EQ(GetCurrentUserM(engine()), "NO USER MALE");
}

TEST_F(CurrentUserTest, MatchingSlotIsFoundWithoutRegardToCaseAndTheLastWins) {
    engine().session().UserId = "jsmith";
    answer("ANSY61B", ">*JSmith");
    answer("ANSY61M", ">*first");
    // 101 comes after 61 as a number, but ANSY101B sorts before ANSY61B as text. A scan in text
    // order would end on "first".
    answer("ANSY101B", ">*JSMITH");
    answer("ANSY101M", ">*second");
    EXPECT_EQ(GetCurrentUserM(engine()), "second");
}

}  // namespace
}  // namespace torvaline
