// The beneficiary blocks, the gifts and the residue on small will data.
#include <gtest/gtest.h>

#include "engine/session.h"
#include "exchange/import/beneficiary_blocks.h"
#include "exchange/import/online_sections.h"
#include "exchange/import/online_will_fixture.h"

namespace torvaline {
namespace {

using testing::OnlineWillTest;
using testing::WillField;

// Runs the gift import and then the residue import over a small list of will fields, and builds
// the linked person records the lists refer to.
class GiftSectionsTest : public OnlineWillTest {
protected:
    void SetUp() override {
        OnlineWillTest::SetUp();
        // Instances in one list are 10 apart, so a second money gift is at 4410. The numbers in
        // between belong to the shares of one gift: 4801 to 4809 for the gift at 4800. The base
        // SetUp goes first, so it cannot replace this value.
        engine().session().InstanceStep = 10;
    }
    void run(const std::vector<WillField>& fields) {
        // Old answers are dropped so that one test can run several wills and still check that a
        // variable is unwritten. Only the cells are freed here: the import object and its
        // SchemeFlag carry over from one run to the next.
        engine().store().cells().FreeAll();
        load(fields);
        ImportGifts(import());
        ImportResidue(import());
    }
    // Person `b` of a list at `prefix` + two digits + "0000".
    static void person(std::vector<WillField>& will, const std::string& member, const std::string& id,
                       const std::string& name, const std::string& relationship = "", const std::string& address = "") {
        // A person is stored in two steps: the list entry holds only an id, and the details sit
        // under that id followed by "0000". Two lists could point to one person, so ids must
        // differ within a will unless that is meant.
        will.push_back({member, "qyPSNPersonID", id});
        will.push_back({id + "0000", "qyPSNName1", name});
        // Relationship and address fields are added only when given, so a person without them has
        // no such field at all, rather than an empty one.
        if (!relationship.empty()) will.push_back({id + "0000", "qyPSNRelationshp", relationship});
        if (!address.empty()) {
            will.push_back({id + "0000", "qyPSNAddResOpt", "Y"});
            will.push_back({id + "0000", "qyPSNAddResLine1", address});
        }
    }
};

TEST(FurtherBeneficiariesTest, ThePersonsAfterTheSlotsAsOneRunningText) {
    // The first eight records stand for persons who already have slots of their own. The second
    // argument, 8, tells how many to pass over, so the text starts with the ninth.
    std::vector<BeneficiaryRecord> eleven(8, BeneficiaryRecord{"Slot", "", "", ""});
    eleven.push_back({"Person Nine", "son", "1 Mill Lane ", ""});
    eleven.push_back({"Person Ten", "", "", ""});
    eleven.push_back({"Person Eleven", "niece", "", ""});
    // A relationship is put before the name with "my", and an address follows after "of" without
    // its trailing blank. Commas separate the persons, and "and" comes before the last one.
    EXPECT_EQ(FurtherBeneficiaries(eleven, 8),
              "my son Person Nine of 1 Mill Lane, Person Ten and my niece Person Eleven");
    EXPECT_EQ(FurtherBeneficiaries(std::vector<BeneficiaryRecord>(eleven.begin(), eleven.begin() + 9), 8),
              "my son Person Nine of 1 Mill Lane");
    // Exactly eight persons leave nobody over, which gives an empty text and no stray "and".
    EXPECT_EQ(FurtherBeneficiaries(std::vector<BeneficiaryRecord>(eleven.begin(), eleven.begin() + 8), 8), "");
}

TEST_F(GiftSectionsTest, SchemeOWithTwoMoneyGifts) {
    std::vector<WillField> will{{"qyWILD010000", "qyWILDisScheme", "O"},     {"qyMO010000", "qyWILMOCount", "2"},
                                {"qyMO01010000", "qyWILDMOGftValue", "500"}, {"qyMO01010000", "qyWILDMOGSD", "C"},
                                {"qyMO01020000", "qyWILDMOGftValue", "250"}, {"qyMO01020000", "qyWILDMOGSD", "W"},
                                {"qyMO010201010000", "qyWILDMOCPC", "C"},    {"qyMO01020000", "qyWILDGiftCPSPs", "Y"},
                                {"qyMO01020000", "qyWILDGiftCPSPa", "30"},   {"qyMO01020000", "qyWILDGiftLiving", "X"}};
    // The person's key is the group's key with one more pair of digits: group qyMO01020101 and
    // person 01 give qyMO0102010101, each closed by "0000".
    person(will, "qyMO01020101010000", "Person07", "Fenwick Rescue", "", "1 Shelter Road");
    // The charity number belongs to the person record and not to the gift, so it is added under
    // the id.
    will.push_back({"Person070000", "qyWILCharityNum", "1012345"});
    run(will);
    for (const char* code : {"AND11", "AND12", "AND13", "AND14"}) EXPECT_EQ(value(code), "B") << code;
    EXPECT_TRUE(import().SchemeFlag);
    EXPECT_EQ(value("AND14B"), "A");
    EXPECT_EQ(value("S1NNNNN1"), "A");
    EXPECT_EQ(value("_D66", 4400), "500");
    // As with other lists, the first gift has no _COUNT and the second one has "A".
    EXPECT_EQ(raw("_COUNT", 4400), "");
    EXPECT_EQ(value("_D69", 4400), "B");
    EXPECT_EQ(value("_D68B", 4400), "B");
    EXPECT_EQ(raw("_D68E", 4400), "");
    EXPECT_EQ(raw("_D19", 4400), "");  // kind "C" names nothing
    EXPECT_EQ(value("_D66", 4410), "250");
    EXPECT_EQ(value("_COUNT", 4410), "A");
    EXPECT_EQ(value("_D19", 4410), "C");
    EXPECT_EQ(value("_D76", 4410), "Fenwick Rescue");
    EXPECT_EQ(value("_D78", 4410), "1012345");
    EXPECT_EQ(value("_D77", 4410), "1 Shelter Road ");
    // The blank at the end is expected: it follows the address line even when there is only one.
    // The running text for further beneficiaries drops it.
    EXPECT_EQ(raw("_D22", 4410), "");
    // Age 30 is answered in two places, with the letter D here and the number itself in _D73A. The
    // first gift has no age condition, so its _D68E stays unwritten.
    EXPECT_EQ(value("_D68E", 4410), "D");
    EXPECT_EQ(value("_D73A", 4410), "30");
    EXPECT_EQ(value("_D68C", 4410), "B");
    EXPECT_EQ(raw("_D26", 4410), "");
}

TEST_F(GiftSectionsTest, ASchemeOtherThanTheThreeKeepsTheFlagAnEmptyOneClearsIt) {
    import().SchemeFlag = true;
    // The flag is set by hand before this run, because only a flag that is already true can show
    // that scheme "X" leaves it alone.
    run({{"qyWILD010000", "qyWILDisScheme", "X"}, {"qyWILD030000", "qyWILDisAnyGifts", "Y"}});
    EXPECT_TRUE(import().SchemeFlag);
    EXPECT_EQ(value("AND372"), "B");  // distribution 3's empty residue, written last
    EXPECT_EQ(value("NNNNNNN2"), "A");
    // The flag is still true from the run above, since run() does not reset it. Its being false
    // afterwards is therefore the work of the import when no scheme is given.
    run({{"qyWILD030000", "qyWILDisAnyGifts", "Y"}});
    EXPECT_FALSE(import().SchemeFlag);
    // The same "any gifts" answer gave an A above. With the flag clear nothing is written, so this
    // variable depends on the flag as well as on the field.
    EXPECT_EQ(raw("NNNNNNN2"), "");
}

TEST_F(GiftSectionsTest, AMoneyGiftToAGroupOfKindS) {
    // A substitute's keys mirror the gift's: qyMS01010000 belongs to qyMO01010000. It is asked for
    // by the gift's own qyWILDMOSubRqd.
    std::vector<WillField> will{{"qyMO010000", "qyWILMOCount", "1"},      {"qyMO01010000", "qyWILDMOGSD", "S"},
                                {"qyMO010101010000", "qyWILDMOCPG", "G"}, {"qyMO01010000", "qyWILDMOSubRqd", "Y"},
                                {"qyMS01010000", "qyWILDMOGSD", "S"},     {"qyMS010101010000", "qyWILDMOCPG", "G"}};
    person(will, "qyMO01010101010000", "Person08", "my grandchildren");
    person(will, "qyMS01010101010000", "Person09", "their children");
    run(will);
    EXPECT_EQ(value("_D19", 4400), "B");
    EXPECT_EQ(value("_D24", 4400), "B");
    EXPECT_EQ(value("_D66A", 4400), "A");
    EXPECT_EQ(value("_D25", 4400), "my grandchildren");
    EXPECT_EQ(value("_D79G", 4400), "A");
    EXPECT_EQ(value("_D79H", 4400), "B");
    // The substitute shares the gift's instance, 4400, and is kept apart only by its own
    // variables, so gift and substitute must never use the same code for a recipient.
    EXPECT_EQ(value("_D1901", 4400), "B");
    EXPECT_EQ(value("_D1902", 4400), "their children");
}

TEST_F(GiftSectionsTest, ASpecificGiftOfThreeShares) {
    // One count name serves three levels, told apart by the key: 1 gift under qySP010000, 3 shares
    // under qySP01010000 and 6 persons under the first share's group.
    std::vector<WillField> will{{"qySP010000", "qyWILSPCount", "1"},
                                {"qySP01010000", "qyWILDSPGSD", "P"},
                                {"qySP01010000", "qyWILDSPGftCat", "Bank accounts"},
                                {"qySP01010000", "qyWILSPCount", "3"},
                                {"qySP01010000", "qyWILDGiftCond", "Y"},
                                {"qySP0101010000", "qyWILDSPPtg", "50"},
                                {"qySP0101010000", "qyWILDSPGSD", "E"},
                                {"qySP010101010000", "qyWILDSPCPG", "P"},
                                {"qySP01010101010000", "qyWILSPCount", "6"},
                                {"qySP0101010000", "qyWILDGiftCond", "Y"},
                                {"qySP0101010000", "qyWILDGiftLText", "if living"},
                                {"qySP0101020000", "qyWILDSPPtg", "30"},
                                {"qySP0101030000", "qyWILDSPPtg", "20"}};
    for (int b = 1; b <= 6; ++b)
        person(will, "qySP0101010101" + TwoDigits(b) + "0000", "Person" + TwoDigits(20 + b),
               "Heir " + std::to_string(b));
    run(will);
    EXPECT_EQ(value("_D96M", 4800), "D");
    EXPECT_EQ(value("_D96", 4800), "B");
    EXPECT_EQ(value("_D101A", 4800), "B");
    EXPECT_EQ(raw("_D136", 4800), "");
    EXPECT_EQ(raw("_D100A", 4800), "");
    // A share's instance is the gift's plus the share number, so the three shares of the gift at
    // 4800 are at 4801, 4802 and 4803.
    EXPECT_EQ(value("_D786", 4801), "50");
    EXPECT_EQ(value("_D786", 4802), "30");
    EXPECT_EQ(value("_D786", 4803), "20");
    // A share with a condition gets its text, and one without gets the letter B in the same
    // variable.
    EXPECT_EQ(value("_D820", 4801), "if living");
    EXPECT_EQ(value("_D820", 4802), "B");
    EXPECT_EQ(value("_D787", 4801), "B");
    EXPECT_EQ(value("_D792", 4801), "A");
    EXPECT_EQ(value("_D795", 4801), "Heir 1");
    EXPECT_EQ(value("_D809", 4801), "Heir 4");
    EXPECT_EQ(value("_D803", 4801), "A");
    // A share has slots for four persons, the fourth in _D809. Persons five and six are joined
    // into one text, as in the further beneficiaries test.
    EXPECT_EQ(value("_D812A", 4801), "Heir 5 and Heir 6");
}

// Eight persons fit in each list, but there is only one place for those left over. With nine in
// both, the gift and its substitute both need _D9TH.
TEST_F(GiftSectionsTest, ThePersonListsOfAGiftAndItsSubstituteShareTheFurtherBeneficiaries) {
    std::vector<WillField> will{{"qyMO010000", "qyWILMOCount", "1"},      {"qyMO01010000", "qyWILDMOGSD", "E"},
                                {"qyMO010101010000", "qyWILDMOCPG", "P"}, {"qyMO010101010000", "qyWILMOCount", "9"},
                                {"qyMO01010000", "qyWILDMOSubRqd", "Y"},  {"qyMS01010000", "qyWILDMOGSD", "E"},
                                {"qyMS010101010000", "qyWILDMOCPG", "P"}, {"qyMS010101010000", "qyWILMOCount", "9"}};
    // The ids run from 11 to 19 for the gift and from 31 to 39 for the substitute, so no person
    // record is shared between the two lists.
    for (int b = 1; b <= 9; ++b) {
        person(will, "qyMO01010101" + TwoDigits(b) + "0000", "Person" + TwoDigits(10 + b), "Gift " + std::to_string(b));
        person(will, "qyMS01010101" + TwoDigits(b) + "0000", "Person" + TwoDigits(30 + b), "Sub " + std::to_string(b));
    }
    run(will);
    EXPECT_EQ(value("_D61", 4400), "Gift 8");
    EXPECT_EQ(value("_D60", 4400), "A");
    EXPECT_EQ(value("_D1932G", 4400), "Sub 8");
    // The substitute's ninth person ends up in the shared place, and the gift's ninth is named in
    // a note so that the loss is not silent.
    EXPECT_EQ(value("_D9TH", 4400), "Sub 9");
    // ASSERT is needed because the next line indexes the first note, which must exist.
    ASSERT_EQ(import().Notes().size(), 1u);
    EXPECT_NE(import().Notes()[0].find("\"Gift 9\""), std::string::npos);
}

TEST_F(GiftSectionsTest, ACountOf999IsCutBeforeTheNextListsInstances) {
    std::vector<WillField> will{{"qyMO010000", "qyWILMOCount", "999"},
                                {"qySP010000", "qyWILSPCount", "1"},
                                {"qySP01010000", "qyWILDSPGftDesc", "the car"},
                                {"qySP01010000", "qyWILDSPGSD", "P"},
                                {"qySP01010000", "qyWILSPCount", "999"}};
    // Forty-one gifts are one more than fit. The fortieth is at 4400 + 39 × 10 = 4790, and the
    // next would be at 4800, where the specific gifts begin.
    for (int i = 1; i <= 41; ++i)
        will.push_back({"qyMO01" + TwoDigits(i) + "0000", "qyWILDMOGftValue", std::to_string(i)});
    // Ten shares are also one too many: the ninth is at 4809, and a tenth would fall on 4810, the
    // instance of the next specific gift.
    for (int s = 1; s <= 10; ++s)
        will.push_back({"qySP0101" + TwoDigits(s) + "0000", "qyWILDSPPtg", std::to_string(s)});
    run(will);
    EXPECT_EQ(value("_D66", 4790), "40");
    EXPECT_EQ(raw("_D66", 4800), "");
    // The car still stands at 4800, which shows that the long money list did not write over it.
    EXPECT_EQ(value("_D96C", 4800), "the car");
    EXPECT_EQ(value("_D786", 4809), "9");
    EXPECT_EQ(raw("_D786", 4810), "");
    // Two lists were cut short, the gifts and the shares, and there are two notes.
    EXPECT_EQ(import().Notes().size(), 2u);
}

// Where distribution 2 goes depends on the scheme flag, so the test runs it with the flag clear,
// then set, then clear again without a distribution 3.
TEST_F(GiftSectionsTest, ResidueByDistributionAndSchemeFlag) {
    // Distribution 2 to a charity with the flag clear.
    std::vector<WillField> will{{"qyWILD010000", "qyWILDisScheme", "N"},  {"qyRE020000", "qyWILDREGSD", "W"},
                                {"qyRE020101010000", "qyWILDRECPC", "C"}, {"qyRE030000", "qyWILDREGSD", "E"},
                                {"qyRE030101010000", "qyWILDRECPG", "G"}, {"qyRE030000", "qyWILDGiftCPSPs", "Y"},
                                {"qyRE030000", "qyWILDGiftCPSPa", "30"}};
    person(will, "qyRE02010101010000", "Person60", "Fenwick Rescue", "", "1 Shelter Road");
    will.push_back({"Person600000", "qyWILCharityNum", "1012345"});
    person(will, "qyRE03010101010000", "Person61", "my godchildren");
    run(will);
    EXPECT_FALSE(import().SchemeFlag);
    EXPECT_EQ(value("AND372"), "A");
    EXPECT_EQ(value("AND535"), "C");
    EXPECT_EQ(value("AND541"), "Fenwick Rescue");
    EXPECT_EQ(value("AND542"), "1 Shelter Road ");
    EXPECT_EQ(value("AND543"), "1012345");
    EXPECT_EQ(value("AND586"), "A");
    EXPECT_EQ(value("NNNNNNN6"), "B");
    EXPECT_EQ(value("AND644"), "A");
    EXPECT_EQ(value("AND645"), "B");
    EXPECT_EQ(value("AND646"), "my godchildren");
    EXPECT_EQ(value("AND639C"), "D");
    EXPECT_EQ(value("AND374C"), "30");
    // Distribution 1 without residue data still writes its qualifying answers.
    EXPECT_EQ(value("AND239A"), "B");
    EXPECT_EQ(value("AND372A"), "B");

    // The flag set: distribution 2 to one person writes set A, AND369 its kind answer.
    const std::vector<WillField> toOnePerson{{"qyRE020000", "qyWILDREGSD", "W"},
                                             {"qyRE020101010000", "qyWILDRECPC", "P"},
                                             {"qyRE02010101010000", "qyPSNPersonID", "Person62"},
                                             {"Person620000", "qyPSNName1", "Jo Bloggs"},
                                             {"Person620000", "qyPSNRelationshp", "cousin"}};
    // Assigning the base list throws away the fields of the earlier run, so the scheme added next
    // is the only one in the will.
    will = toOnePerson;
    will.push_back({"qyWILD010000", "qyWILDisScheme", "S"});
    will.push_back({"qyRE030000", "qyWILDREGSD", "W"});
    run(will);
    EXPECT_EQ(value("AND373"), "A");
    EXPECT_EQ(raw("AND372"), "");
    EXPECT_EQ(value("AND369"), "A");
    // With the flag set, the person goes to AND236. The last run of this test has the same fields
    // under scheme "N", and there the name goes to AND536.
    EXPECT_EQ(value("AND236"), "Jo Bloggs");
    EXPECT_EQ(value("AND238"), "cousin");
    EXPECT_EQ(value("AND586"), "A");

    // Distribution 3 without residue is written after distribution 2 and replaces its "A".
    will = toOnePerson;
    will.push_back({"qyWILD010000", "qyWILDisScheme", "N"});
    run(will);
    EXPECT_EQ(value("AND536"), "Jo Bloggs");
    // Both distributions write AND372, and the later one wins. The order of the two must stay as
    // it is for this B to stand.
    EXPECT_EQ(value("AND372"), "B");
    EXPECT_EQ(value("AND373"), "B");
    EXPECT_EQ(raw("AND586"), "");
}

TEST_F(GiftSectionsTest, ResidueSharesAndASubstituteInShares) {
    std::vector<WillField> will{
        {"qyRE010000", "qyWILDREGSD", "P"},         {"qyRE010000", "qyWILRECount", "2"},
        {"qyRE01010000", "qyWILDREPtg", "60"},      {"qyRE01010000", "qyWILDRESubRqd", "Y"},
        {"qyRE01010000", "qyWILDGiftCond", "Y"},    {"qyRE01010000", "qyWILDGiftLText", "if married"},
        {"qyRE01020000", "qyWILDREPtg", "40"},      {"qyRS01010000", "qyWILDREGSD", "P"},
        {"qyRS01010000", "qyWILRECount", "2"},      {"qyRS0101010000", "qyWILDREPtg", "70"},
        {"qyRS0101020000", "qyWILDREPtg", "30"},    {"qyRE010000", "qyWILDGiftCPSPs", "Y"},
        {"qyRS0101010000", "qyWILDGiftCPSPs", "Y"}, {"qyRS0101010000", "qyWILDGiftCPSPa", ""}};
    run(will);
    EXPECT_EQ(value("AND235"), "B");
    EXPECT_EQ(value("AND244"), "B");
    // These two answers were written in the test above, where distribution 1 had no residue data.
    // Here it has shares, and they stay unwritten.
    EXPECT_EQ(raw("AND372A"), "");
    EXPECT_EQ(raw("AND239A"), "");
    // Residue shares start at 6000 and use the same step of 10 as the gifts, so the second is at
    // 6010. It has no _COUNT, unlike a second gift.
    EXPECT_EQ(value("_D286", 6000), "60");
    EXPECT_EQ(value("_D286", 6010), "40");
    EXPECT_EQ(raw("_COUNT", 6010), "");
    // The one condition text is copied to three variables of the first share, and the second
    // share, which has no condition, must show none of them.
    for (const char* code : {"_D320", "_D321", "_D322"}) {
        EXPECT_EQ(value(code, 6000), "if married") << code;
        EXPECT_EQ(value(code, 6010), "") << code;
    }
    EXPECT_EQ(value("_D324", 6000), "A");
    EXPECT_EQ(value("_D327", 6000), "B");
    EXPECT_EQ(value("_D327A", 6000), "B");
    EXPECT_EQ(raw("_D331B", 6000), "");
    // The substitute's shares use the numbers after the share they replace: 6000 + 1 and 6000 + 2.
    // They stay below 6010, where the second residue share is.
    EXPECT_EQ(value("_D786", 6001), "70");
    EXPECT_EQ(value("_D786", 6002), "30");
    EXPECT_EQ(value("_D820A", 6001), "A");
    EXPECT_EQ(value("_D819", 6001), "E");
    EXPECT_EQ(value("_D820B", 6001), "E");
    EXPECT_EQ(raw("_D859D", 6001), "");
}

// Shares of distribution 2 start at 10000 but use the same codes as those of distribution 1 at
// 6000, so the instance alone keeps them apart. Its substitute shares follow at 10001 and 10002.
TEST_F(GiftSectionsTest, ASubstituteInSharesUnderDistributionTwo) {
    run({{"qyWILD010000", "qyWILDisScheme", "N"},
         {"qyRE020000", "qyWILDREGSD", "P"},
         {"qyRE020000", "qyWILRECount", "1"},
         {"qyRE02010000", "qyWILDRESubRqd", "Y"},
         {"qyRS02010000", "qyWILDREGSD", "P"},
         {"qyRS02010000", "qyWILRECount", "2"},
         {"qyRS0201010000", "qyWILDREPtg", "50"},
         {"qyRS0201020000", "qyWILDREPtg", "50"}});
    EXPECT_EQ(value("AND535"), "B");
    EXPECT_EQ(value("AND544"), "B");
    EXPECT_EQ(value("_D327", 10000), "B");
    EXPECT_EQ(value("_D327A", 10000), "B");
    EXPECT_EQ(value("_D786", 10001), "50");
    EXPECT_EQ(value("_D786", 10002), "50");
}

}  // namespace
}  // namespace torvaline
