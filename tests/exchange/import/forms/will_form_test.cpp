// A will form imported for the chosen client: its people, legacies, residue and executors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/import/forms/application_form_fixture.h"
#include "foundation/config/company_config.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// Client A, married, with client B beside her.
const FormFields MarriedA = {{"DataForm1/FirstNameA", "Ann"}, {"DataForm1/SurnameA", "Lee"},
                             {"DataForm1/TitleA", "Mrs"},     {"DataForm1/ProfileA_Married", "true"},
                             {"DataForm1/FirstNameB", "Tom"}, {"DataForm1/SurnameB", "Lee"},
                             {"DataForm1/TitleB", "Mr"},      {"DataForm1/ProfileB_Married", "true"}};

// It has no members of its own: the type gives these tests their suite name, while the import,
// lookup and message helpers come with the application form fixture and its header.
class WillFormTest : public ApplicationFormTest {};

// Ann is "Mrs", so the whole will is answered for a woman. The birth date 2001-12-05 must come out
// as 05/12/2001. Day and month are both twelve or less, so swapping them would still give a valid
// date, and only the exact text shows the mistake.
TEST_F(WillFormTest, TheClientsNameTitleBirthAndMaritalStatus) {
    import(with(MarriedA, {{ "DataForm1/DOBA", "2001-12-05" }}));
    // Free text is expected behind ">*" and the date behind ">A", while a chosen answer is a bare
    // letter. An expected value without the right prefix fails even when the text itself is right.
    EXPECT_EQ(cell("ANSIN12"), ">*Ann  Lee") << "an empty middle name leaves two blanks";
    EXPECT_EQ(cell("ANSIN11"), "B");
    EXPECT_EQ(cell("TITLEF1"), "A");
    EXPECT_EQ(cell("ANSIN24"), "B");
    // The marital answer has two possible variables, chosen by gender. A woman's goes to ANSIN24
    // and ANSIN24A must stay unwritten, so that the will never holds both.
    EXPECT_FALSE(written("ANSIN24A"));
    EXPECT_EQ(cell("AEM3C"), ">A05/12/2001");
    // With a real second client, INH and ANSIN28 hold the same name. They part only when a
    // marriage is contemplated and there is no client B, as the contemplated spouse test shows.
    EXPECT_EQ(cell("INH"), ">*Tom  Lee");
    EXPECT_EQ(cell("ANSIN28"), ">*Tom  Lee");
    EXPECT_FALSE(written("TITLEF2")) << "Mr writes no title for the other client";
    EXPECT_EQ(box("Please Note"), nullptr);
}

// Each row gives a title and marital ticks, and names the variable that must hold the marital
// letter. This checks the choice of variable and the choice of letter together.
TEST_F(WillFormTest, TheTitleDecidesTheGenderThatChoosesTheMaritalAnswer) {
    struct Case {
        FormFields fields;
        const char* variable;  // where the marital letter goes
        const char* letter;
        const char* sex;  // ANSIN11
    };
    // Row two ticks both Single and Partner and expects D, while Single alone in row four gives A,
    // so Partner outweighs Single. "Dr" lands in the man's variable ANSIN24A, but a missing title
    // lands in ANSIN24, so an unknown title and no title are different cases. Neither of these two
    // gets an ANSIN11 letter.
    const Case cases[] = {
        {{{"DataForm1/TitleA", "Mr"}, {"DataForm1/ProfileA_Married", "true"}}, "ANSIN24A", "B", "A"},
        {{{"DataForm1/TitleA", "Ms"}, {"DataForm1/ProfileA_Single", "true"}, {"DataForm1/ProfileA_Partner", "true"}},
         "ANSIN24",
         "D",
         "B"},
        {{{"DataForm1/TitleA", "Dr"}, {"DataForm1/ProfileA_Registered", "true"}}, "ANSIN24A", "H", ""},
        {{{"DataForm1/ProfileA_Single", "true"}}, "ANSIN24", "A", ""},
    };
    for (const Case& c : cases) {
        // Messages pile up from one import to the next. Clearing on each pass also means that a
        // note raised for the "Dr" row is gone before the fourth row, so the box checked after the
        // loop cannot be left over from it.
        ui().shown.clear();
        import(c.fields);
        // The first field's value labels a failure, which is the title in the first three rows.
        // Keep the title first in a new row, and never leave a row's fields empty, since front()
        // needs an element.
        EXPECT_EQ(cell(c.variable), c.letter) << c.fields.front().second;
        EXPECT_EQ(cell("ANSIN11"), c.sex) << c.fields.front().second;
    }
    // "Dr" matches no row: no title answer, a male assumed (the third case's ANSIN24A).
    import({{ "DataForm1/TitleA", "Dr" }});
    EXPECT_FALSE(written("TITLEF1"));
    // ASSERT ends the test here if no box was shown, because the next line dereferences the
    // pointer. The same pair of lines recurs wherever a message text is checked.
    ASSERT_NE(box("Please Note"), nullptr);
    EXPECT_THAT(box("Please Note")->prompt, HasSubstr("As the clients title was Other the system has assumed a male"));
}

// Two sources compete for ANSIN28: the contemplated spouse and the second client. Client B is
// blank here, and that blank name must not replace "Bob Hill".
TEST_F(WillFormTest, AContemplatedSpousesNameStaysWhenTheFormHasNoSecondClient) {
    const FormFields single = {{"DataForm1/FirstNameA", "Ann"}, {"DataForm1/ProfileA_Single", "true"}};
    import(with(single, {{"DataForm1/MarriageContemplation", "Yes"},
                         {"DataForm1/MarriageCFirstName", "Bob"},
                         { "DataForm1/MarriageCSurname",
                           "Hill" }}));
    EXPECT_EQ(cell("ANSIN25"), "A");
    // A single blank stands between the names because the contemplated spouse has only a first
    // name and a surname. A client's name also has a middle part, so an empty one leaves two
    // blanks.
    EXPECT_EQ(cell("ANSIN28"), ">*Bob Hill");
    // First, middle and last names are all empty, so only the two joining blanks remain after the
    // prefix. An absent person is therefore written as blanks and not left unwritten.
    EXPECT_EQ(cell("INH"), ">*  ");
    EXPECT_EQ(cell("INW"), ">*  ");

    import(single);
    // The same test imports twice, so this also shows that the contemplation answer of the first
    // import does not survive into the second.
    EXPECT_FALSE(written("ANSIN25"));
    EXPECT_EQ(cell("ANSIN28"), ">*  ");
}

TEST_F(WillFormTest, ChildrenGoToTheListOfWhoseChildrenTheyAre) {
    // The three children differ on purpose: Amy has a birth date and no age, Ben an age and no
    // date, and Cal neither. Cal belongs to A and a former partner, which sends him to another
    // list.
    const FormFields children = {
        {"DataForm1/C1FirstName", "Amy"},     {"DataForm1/C1Surname", "Lee"},   {"DataForm1/C1Whose", "A,B"},
        {"DataForm1/C1DOB", "2004-06-30"},    {"DataForm1/C1Sex", "Female"},    {"DataForm1/C2FirstName", "Ben"},
        {"DataForm1/C2Surname", "Lee"},       {"DataForm1/C2Whose", "A,B"},     {"DataForm1/C2Sex", "Male"},
        {"DataForm1/C2AgeIfOver18", "19"},    {"DataForm1/C3FirstName", "Cal"}, {"DataForm1/C3Surname", "Ray"},
        {"DataForm1/C3Whose", "A,Ex-Partner"}};
    import(with(MarriedA, children));
    EXPECT_EQ(cell("G101C"), "A");
    // Children of both clients start at instance 6800 and go up by 20, so Ben is at 6820. Cal is
    // the third child on the form but the first of his own list, so he gets its first instance,
    // 7200, and not a number counted on from Ben.
    EXPECT_EQ(cell("_G103", 6800), ">*Amy  Lee");
    EXPECT_EQ(cell("_G105", 6800), ">*2004");
    EXPECT_EQ(cell("_G104", 6800), "B");
    EXPECT_EQ(cell("_G105B", 6800), "B") << "no age over 18: a minor";
    // _COUNT marks an entry that follows another in the same list. Amy and Cal are each first in
    // theirs and have none, while Ben has "A".
    EXPECT_FALSE(written("_COUNT", 6800));
    EXPECT_EQ(cell("_G103", 6820), ">*Ben  Lee");
    EXPECT_EQ(cell("_G104", 6820), "A");
    EXPECT_EQ(cell("_G105B", 6820), "A");
    EXPECT_EQ(cell("_COUNT", 6820), "A");
    EXPECT_EQ(cell("_G108", 7200), ">*Cal  Ray");
    EXPECT_EQ(box("Please Note"), nullptr);

    import(with({{ "DataForm1/ProfileA_Single", "true" }}, children));
    // The same children are imported for a single client with no client B. Amy and Ben, marked
    // "A,B", then have no list to go to, but Cal keeps his place because his list does not depend
    // on client B.
    EXPECT_FALSE(written("_G103", 6800));
    EXPECT_FALSE(written("_G103", 6820));
    EXPECT_EQ(cell("_G108", 7200), ">*Cal  Ray");
    EXPECT_FALSE(written("_COUNT", 7200));
    // Messages were not cleared between the two imports, but the check above found no such box
    // after the first, so this one comes from the second.
    ASSERT_NE(box("Please Note"), nullptr) << "the children of no list are named";
    EXPECT_THAT(box("Please Note")->prompt, HasSubstr("The child Amy  Lee was not imported"));
    EXPECT_THAT(box("Please Note")->prompt, HasSubstr("The child Ben  Lee was not imported"));
}

TEST_F(WillFormTest, GuardiansByTheMinorsAndTheGuardianshipType) {
    // The slots carry an age and no name, which shows that a slot counts as a minor unless an age
    // over 18 is given, even when no child is named in it.
    const FormFields adults = {{"DataForm1/C1AgeIfOver18", "30"},
                               {"DataForm1/C2AgeIfOver18", "30"},
                               {"DataForm1/C3AgeIfOver18", "30"},
                               {"DataForm1/C4AgeIfOver18", "30"},
                               {"DataForm1/C5AgeIfOver18", "30"}};
    const FormFields guardian = {{"DataForm1/G1_FirstName", "Sam"},
                                 {"DataForm1/G1_Surname", "Cole"},
                                 {"DataForm1/G1_RelatedTo", "B"},
                                 {"DataForm1/G1_Relationship", "Brother"}};
    // Slots 1 to 5 adults: one slot, the sixth, counts as a minor.
    import(with(with(MarriedA, adults), guardian));
    // One minor gives ANSG1, while several give ANSG2. With five adult slots out of six, one is
    // left, hence ANSG1. Without the ages all six count, hence ANSG2 in the next import.
    EXPECT_EQ(cell("ANSG1"), "A");
    EXPECT_FALSE(written("ANSG2"));
    EXPECT_EQ(cell("ANSG1415"), ">*Sam Cole");
    EXPECT_EQ(cell("ANSG17"), ">*wifes brother");
    EXPECT_EQ(cell("ANSG13"), "A");

    import(with(MarriedA, guardian));  // six minors
    EXPECT_EQ(cell("ANSG2"), "A");

    import(with(with(with(MarriedA, adults), guardian), {{"DataForm1/G2_FirstName", "Jo"},
                                                         {"DataForm1/G2_Surname", "Cole"},
                                                         {"DataForm1/G2Guardianship", "Joint"},
                                                         { "DataForm1/G2_Relationship",
                                                           "Aunt" }}));
    // The five adult slots are still there, and the same single minor left ANSG2 unwritten above.
    // Here it is the second, joint guardian who brings it in.
    EXPECT_EQ(cell("ANSG2"), "A");
    EXPECT_EQ(cell("ANSG13"), "B");
    EXPECT_EQ(cell("ANSG19"), ">*Jo Cole");
    // Jo has a relationship but nobody named as the person she is related to, so the word stands
    // alone in lower case, without the possessive that Sam's has.
    EXPECT_EQ(cell("ANSG20"), ">*aunt");

    import(with(with(MarriedA, guardian), {{"DataForm1/G2_FirstName", "Jo"},
                                           { "DataForm1/G2Guardianship",
                                             "Alternate" }}));
    // An alternate guardian leaves ANSG13 as it is for one guardian and goes to variables of her
    // own, ANSG75A and ANSG141A. Only "Joint" turns ANSG13 to B.
    EXPECT_EQ(cell("ANSG13"), "A");
    EXPECT_EQ(cell("ANSG75A"), "A");
    EXPECT_EQ(cell("ANSG141A"), ">*Jo ");

    // Earlier imports in this test may have shown messages, so the list is emptied to tie the note
    // below to the missing guardianship type.
    ui().shown.clear();
    import(with(with(MarriedA, guardian), {{ "DataForm1/G2_FirstName", "Jo" }}));
    EXPECT_EQ(cell("ANSG13"), "A");
    // Without a type the second guardian is not taken as joint: ANSG13 stays A and the user is
    // told to look at the details.
    ASSERT_NE(box("Please Note"), nullptr);
    EXPECT_THAT(
        box("Please Note")->prompt,
        HasSubstr("There appears to be a second Guardian appointed, but guardianship type was not completed.\r\n"
                  "Please review Guardian details"));
}

TEST_F(WillFormTest, TheMemorandumAndGiftsOnEachDeath) {
    // The four legacies cover the branches: R1 is a specific gift on the client's own death, R2 a
    // class gift on the second death, R3 a cash gift with conditions and R4 a cash gift that is
    // not client A's.
    const FormFields gifts = {{"DataForm2/leg_MemorandumA", "Yes"},
                              {"DataForm2/leg_R1DeathType", "MyDeath"},
                              {"DataForm2/leg_R1Gift",
                               "\xA3"
                               "1,000"},
                              {"DataForm2/leg_R1FirstName", "Sam"},
                              {"DataForm2/leg_R1Surname", "Cole"},
                              {"DataForm2/leg_R1RelatedTo", "B"},
                              {"DataForm2/leg_R1Relationship", "Brother"},
                              {"DataForm2/leg_R2DeathType", "Second"},
                              {"DataForm2/leg_R2GiftType", "ClassGift"},
                              {"DataForm2/leg_R2Gift", "my books"},
                              {"DataForm2/leg_R2DoneeDetails", "my nephews"},
                              {"DataForm2/leg_R3DeathType", "MyDeath"},
                              {"DataForm2/leg_R3CashGift", "Yes"},
                              {"DataForm2/leg_R3Gift",
                               "\xA3"
                               "1,000"},
                              {"DataForm2/leg_R3GOC", "Yes"},
                              {"DataForm2/leg_R3AgeOfVesting", "30"},
                              {"DataForm2/leg_R3Sex", "Male"},
                              {"DataForm2/leg_R3GiftIndexLinked", "Yes"},
                              {"DataForm2/leg_R4A", "No"},
                              {"DataForm2/leg_R4CashGift", "Yes"},
                              {"DataForm2/leg_R4DeathType", "MyDeath"}};
    import(with(with(MarriedA, {{ "DataForm2/res_ToSpouseA", "Yes" }}), gifts));
    EXPECT_EQ(cell("S1NNNNN2"), "A");
    // The memorandum takes the first instance of the specific gifts, 4800, which pushes legacy R1
    // to 4820. R1 therefore carries a _COUNT although it is the first legacy on the form.
    EXPECT_EQ(cell("_D96M", 4800), "A");
    EXPECT_THAT(cell("_D96C", 4800), HasSubstr(">*all my possessions set out in any list or memorandum"));
    EXPECT_EQ(cell("_COUNT", 4820), "A");
    EXPECT_EQ(cell("_D96M", 4820), "L");
    // The pound sign is a literal of its own because a hex escape takes in every hex digit after
    // it: written together, the "1" of "1,000" would become part of the escape.
    EXPECT_EQ(cell("_D96C", 4820),
              ">*\xA3"
              "1,000")
        << "a specific gift keeps its pound sign";
    EXPECT_EQ(cell("_D96", 4820), "A");
    EXPECT_EQ(cell("_D99", 4820), ">*wifes brother");
    EXPECT_EQ(cell("_D100A", 4820), "B");
    // The second death's class gift.
    EXPECT_EQ(cell("AND198"), "A");
    EXPECT_EQ(cell("AND2064"), "A");
    EXPECT_EQ(cell("S2NNNNN2"), "A");
    EXPECT_EQ(cell("_D96", 8800), "B");
    EXPECT_EQ(cell("_D102", 8800), ">*my nephews");
    // The cash legacy, with its vesting age and gift over.
    EXPECT_EQ(cell("S1NNNNN1"), "A");
    // R3 is the third legacy but the first cash one, so it sits at the first cash instance, 4400.
    // Its amount loses the pound sign that a specific gift keeps.
    EXPECT_EQ(cell("_D66", 4400), ">*1,000");
    EXPECT_EQ(cell("_D68A", 4400), "A");
    // The wording is built from two fields: Sex "Male" gives "his", and vesting age 30 gives
    // "attaining 30 years of age".
    EXPECT_EQ(cell("_D71", 4400), ">*his surviving me and attaining 30 years of age");
    EXPECT_EQ(cell("_D68E", 4400), "D");
    EXPECT_EQ(cell("_D73A", 4400), "30") << "the age is written bare";
    EXPECT_FALSE(written("_D66", 4420)) << "legacy 4 is client B's only";
    EXPECT_EQ(cell("AND11"), "B") << "a legacy keeps the residue's letter";
    EXPECT_EQ(cell("AND12"), "B");
    EXPECT_FALSE(written("AND14B"));

    import(with(MarriedA, {{ "DataForm2/res_ToSpouseA", "Yes" }}));
    // Married client and residue to the spouse are the same as before and only the gifts are gone,
    // so it is the gifts that turned AND11 and AND12 to B.
    EXPECT_EQ(cell("AND11"), "A");
    EXPECT_EQ(cell("AND12"), "A");

    import({{"DataForm1/ProfileA_Single", "true"},
            {"DataForm2/leg_R1CashGift", "Yes"},
            {"DataForm2/leg_R1Gift", "100"},
            {"DataForm2/leg_R1DeathType", "MyDeath"},
            { "DataForm2/leg_R2Gift",
              "" }});
    EXPECT_FALSE(written("AND11"));
    EXPECT_EQ(cell("AND14B"), "A");
    EXPECT_EQ(cell("_D66", 4400), ">*100");
    EXPECT_FALSE(written("S1NNNNN2")) << "a blank legacy gives no gift";
    EXPECT_EQ(cell("TP551"), "B");
}

TEST_F(WillFormTest, TheResidueToTheChildrenOrInShares) {
    const FormFields children = {{"DataForm1/C1FirstName", "Amy"},
                                 {"DataForm1/C1Surname", "Lee"},
                                 {"DataForm1/C3FirstName", "Cal"},
                                 {"DataForm1/C3Surname", "Lee"}};
    import(with(with(MarriedA, children), {{"DataForm2/res_ToSpouseA", "Yes"},
                                           {"DataForm2/res_ToChildrenA", "Yes"},
                                           {"DataForm2/res_R1VestingAge", "21"},
                                           { "DataForm2/res_ResidueANotPassChildrenToChildren",
                                             "true" }}));
    EXPECT_EQ(cell("AND369"), "B");
    EXPECT_FALSE(written("AND235"));
    EXPECT_EQ(cell("AND244"), "A");
    // Children named in the residue keep their form slot. Slot 2 is empty, so its variable AND252
    // stays unwritten and Cal of slot 3 goes to AND257, not moved up.
    EXPECT_EQ(cell("AND248"), ">*Amy  Lee");
    EXPECT_FALSE(written("AND252"));
    EXPECT_EQ(cell("AND256"), "A");
    EXPECT_EQ(cell("AND257"), ">*Cal  Lee");
    EXPECT_EQ(cell("AND285D"), "B");
    EXPECT_EQ(cell("AND285A"), "B");

    import(with(with(MarriedA, children), {{"DataForm2/res_R1Share", "50%"},
                                           {"DataForm2/res_R2Share", "50%"},
                                           { "DataForm2/res_R2VestingAge",
                                             "18" }}));
    EXPECT_EQ(cell("AND235"), "B");
    EXPECT_EQ(cell("AND244"), "B");
    // Each share sits at 6000 plus 20 for each share number after the first and takes the child of
    // the same number, so R1 is Amy at 6000 and R2 is at 6020. Unlike the children's list, a
    // second share has no _COUNT.
    EXPECT_EQ(cell("_D286", 6000), ">*50%");
    EXPECT_EQ(cell("_D288", 6000), ">*Amy  Lee");
    EXPECT_EQ(cell("_D286", 6020), ">*50%");
    EXPECT_EQ(cell("_D320B", 6020), "A");
    EXPECT_FALSE(written("_COUNT", 6020));

    import(with(MarriedA, {{ "DataForm2/res_R4Share", "all" }}));
    // Only share 4 is given, yet it is not moved up: 6000 + 3 × 20 = 6060.
    EXPECT_EQ(cell("_D286", 6060), ">*all");
    EXPECT_EQ(cell("_D288", 6060), ">*  ") << "the empty child name";
}

TEST_F(WillFormTest, FurtherResiduaryBeneficiariesCountOnlyTheEntriesGiven) {
    ui().shown.clear();
    import(with(MarriedA, {{"DataForm2/AP2_FirstName", "Sam"},
                           {"DataForm2/AP2_Surname", "Cole"},
                           {"DataForm2/AP2_Relationship", "Friend"},
                           {"DataForm2/AP2_ShareInformation", "half"},
                           {"DataForm2/AP2_GoC", "true"},
                           {"DataForm2/AP2_VestingAge", "21"},
                           {"DataForm2/AP3_FirstName", "Jo"},
                           {"DataForm2/AP3_ShareEqually", "true"},
                           {"DataForm2/AP3_GoC", "true"},
                           {"DataForm2/AP3_VestingAge", "25"},
                           { "DataForm2/AP4_Surname",
                             "Ray" }}));
    EXPECT_EQ(cell("AND372"), "A");
    EXPECT_EQ(cell("AND544"), "A") << "the equal part came last";
    // Entries here are counted as they are found, unlike the shares above, which keep their form
    // number. The form starts at AP2, so Sam gets the first instance, 8000.
    EXPECT_EQ(cell("_D286", 8000), ">*half") << "AP2 is entry 1";
    EXPECT_EQ(cell("_D288", 8000), ">*Sam Cole");
    EXPECT_EQ(cell("_D290", 8000), ">*friend");
    EXPECT_EQ(cell("_D320A", 8000), "B") << "written as the knowledge bases read it";
    EXPECT_EQ(cell("_D320B", 8000), "B");
    EXPECT_EQ(cell("AND552"), ">*Jo ") << "AP3 is entry 2";
    EXPECT_EQ(cell("AND585A"), "A");
    EXPECT_FALSE(written("AND585C"));
    ASSERT_NE(box("Please Note"), nullptr);
    // The two blanks after "Jo" are real: her empty surname leaves one at the end of the name, and
    // the sentence adds its own.
    EXPECT_THAT(box("Please Note")->prompt, HasSubstr("The vesting age 25 given for Jo  has no answer"));
    EXPECT_FALSE(written("AND557")) << "AP4 has a stated share without its text";
    // As entry 3, AP4 would be at 8000 + 2 × 20 = 8040. It gives neither an equal share nor a
    // share text, so nothing is written there.
    EXPECT_FALSE(written("_D286", 8040));
}

TEST_F(WillFormTest, FuneralWishAndWhoActsAsExecutors) {
    const FormFields two = {
        {"DataForm2/fw_BodyToBeA", "Cremated"}, {"DataForm2/exec_E1Name", "Sam"},
        {"DataForm2/exec_E1Surname", "Cole"},   {"DataForm2/exec_E1FullAddress", "12 oak road,leeds,ls1 4ab"},
        {"DataForm2/exec_E2Name", ""},          {"DataForm2/exec_E2FullAddress", "1 mill lane,york"},
        {"DataForm2/exec_E3Name", "Jo"},        {"DataForm2/exec_E3Relationship", "Sister"}};
    import(with(with(MarriedA, two), {{ "DataForm2/fw_ActingA", "PartnerJointly" }}));
    EXPECT_EQ(cell("ANSFU1"), "A");
    EXPECT_EQ(cell("ANSFU5"), "A");
    EXPECT_EQ(cell("ANSE4"), "B") << "a woman's spouse";
    EXPECT_EQ(cell("ANSE13X"), "A");
    // The spouse acts jointly and takes the first place, so the named executors start at EX2ND and
    // EX1ST stays unwritten.
    EXPECT_EQ(cell("EX2ND"), ">*Sam Cole");
    // The address is typed in lower case without blanks after its commas. It comes out with
    // capitals on its words, a blank after each comma and the postcode in upper case.
    EXPECT_EQ(cell("ANSE17"), ">*12 Oak Road, Leeds, LS1 4AB");
    EXPECT_EQ(cell("EX3RD"), ">*Jo ") << "the executor without a name took no slot";
    EXPECT_EQ(cell("ANSE21"), ">*sister");
    EXPECT_EQ(cell("ANSE6"), "F");
    EXPECT_FALSE(written("EX1ST"));

    ui().shown.clear();
    import(with(with(MarriedA, two), {{"DataForm2/fw_ActingA", "PartnerJointly"},
                                      {"DataForm2/exec_E2Name", "Al"},
                                      { "DataForm2/exec_E4Name",
                                        "Di" }}));
    // Beside the spouse there is room for three: Sam, Al and Jo fill the second to fourth places.
    // Di, the fourth named executor, has no place left, and the message says so.
    EXPECT_EQ(cell("EX4TH"), ">*Jo ");
    ASSERT_NE(box("Please Note"), nullptr);
    EXPECT_THAT(box("Please Note")->prompt,
                HasSubstr("Spouse/partner as joint Executors selected with 4 other executors\r\n"
                          "Maximum number of Executors is 4 INCLUDING spouse/partner.  Please review."));

    import(with(MarriedA, {{ "DataForm2/fw_ActingA", "PersonsBelow" }}));
    EXPECT_EQ(cell("ANSE4"), "B");
    EXPECT_EQ(cell("ANSE4A"), "A");
    import({{"DataForm1/TitleA", "Mr"}, { "DataForm2/fw_ActingA", "PersonsBelow" }});
    // A man's answers use the ANSE3 pair and a woman's the ANSE4 pair, so ANSE4 must stay
    // unwritten in this import.
    EXPECT_EQ(cell("ANSE3"), "B");
    EXPECT_EQ(cell("ANSE3A"), "B");
    EXPECT_FALSE(written("ANSE4"));
}

TEST_F(WillFormTest, AnExecutorsAddressFromTheTrustCorporationOrTheClient) {
    const std::string configured = engine().company().ReadProductIni("Application Forms", "Trust Corporation Address");
    // An empty setting stops the test at once, so a wrong address further down cannot be put down
    // to missing configuration.
    ASSERT_FALSE(configured.empty());
    import(with(MarriedA, {{"DataForm1/FullAddress_A1", "2 elm way,york,yo1 1aa"},
                           {"DataForm1/PropertyName_A1", "the barn"},
                           {"DataForm2/fw_ActingA", "PartnerSolely"},
                           {"DataForm2/exec_E1Name", "Quendale"},
                           {"DataForm2/exec_E1QDaddress", "TRUE"},
                           {"DataForm2/exec_E2Name", "Sam"},
                           {"DataForm2/exec_E2QDaddress", "true"},
                           { "DataForm2/exec_E2SameAddress",
                             "A1" }}));
    EXPECT_EQ(cell("ANSE32B"), "A");
    EXPECT_EQ(cell("ANSE34"), "D");
    // No address was typed for this executor. The flag alone supplies it, and it is accepted in
    // capitals as "TRUE".
    EXPECT_EQ(cell("ANSE42"), ">*Quendale Trust Corporation, 1 Bank Street, York, YO1 7HH");
    EXPECT_EQ(cell("EXS2ND"), ">*Sam ");
    // Both address flags are set for Sam, and the same-address choice beats the trust corporation.
    // Property name and address are joined by one blank before the capitals are set.
    EXPECT_EQ(cell("ANSE45"), ">*The Barn 2 Elm Way, York, YO1 1AA") << "the client's address wins";
}

}  // namespace
}  // namespace torvaline::testing
