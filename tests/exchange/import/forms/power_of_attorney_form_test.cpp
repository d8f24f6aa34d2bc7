// A lasting power of attorney form imported on the test product "lp" (tests/fixtures/lpa).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/session.h"
#include "exchange/import/forms/application_form_fixture.h"
#include "foundation/kb/kb_tables.h"
#include "session/files/session_state.h"
#include "support/lpa_product.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// The form the tests build on. They change it through with(), where a later field of the same path
// replaces the earlier text. The client it relates to is A, which matches the import's default of
// the primary client. The B fields describe the spouse, whom the attorney test draws on.
const FormFields Donor = {{"DataForm4/lpa_RelatesToClient", "A"},
                          {"DataForm1/FirstNameA", "Ann"},
                          {"DataForm1/SurnameA", "Lee"},
                          {"DataForm1/TitleA", "Miss"},
                          {"DataForm1/DOBA", "1961-04-23"},
                          {"DataForm1/ProfileA_Married", "true"},
                          {"DataForm1/FirstNameB", "Tom"},
                          {"DataForm1/SurnameB", "Lee"},
                          {"DataForm1/TitleB", "Mr"},
                          {"DataForm1/DOBB", "1960-01-02"},
                          {"DataForm1/OccupationA", "Teacher"},
                          {"DataForm1/OccupationB", "Builder"},
                          {"DataForm1/PostCode_A1", "LS1 4AB"},
                          {"DataForm1/FullAddress_A1", "2 elm way,leeds,ls1 4ab"},
                          {"DataForm1/HomeTel_A1", "0113 496 0001"},
                          {"DataForm1/Email_A", "ann@example.org"}};

class PowerOfAttorneyFormTest : public ApplicationFormTest {
protected:
    // The order counts: the product must exist before the session names it, and InitProductTables
    // takes no product of its own, so the code has to be set before the call.
    void SetUp() override {
        ApplicationFormTest::SetUp();
        AddLpaTestProduct(engine(), home());
        engine().session().ProductCode = "lp";
        engine().kbTables().InitProductTables();
    }
};

// Overriding the client with B while importing for A brings the refusal. Unlike a form that cannot
// be read, this one does not keep the earlier answers: FNAME is gone and the questionnaire is
// rebuilt empty.
TEST_F(PowerOfAttorneyFormTest, AFormForTheOtherClientIsRefusedIntoAnEmptyRefreshedInterview) {
    engine().store().Write("FNAME", ">*Earlier");
    import(with(Donor, {{ "DataForm4/lpa_RelatesToClient", "B" }}));
    ASSERT_NE(box("Please Note"), nullptr);
    EXPECT_EQ(box("Please Note")->prompt, "You have picked Client A, but the form is for Client B");
    EXPECT_EQ(ui().shown.size(), 1u) << "no closing note follows";
    EXPECT_FALSE(written("FNAME"));
    EXPECT_FALSE(written("ANSIN11"));
    EXPECT_GT(engine().session().QuestionCount, 0) << "the questionnaire was rebuilt";
}

TEST_F(PowerOfAttorneyFormTest, TheDonorsDetailsInTheShortAddressForm) {
    import(Donor);
    EXPECT_EQ(cell("FNAME"), ">*Ann");
    EXPECT_FALSE(written("MNAME")) << "an empty middle name is not written";
    EXPECT_EQ(cell("ANSIN11"), "B");
    EXPECT_EQ(cell("TITLE"), "B") << "the donor's own codes: Miss is B";
    // The date is turned to day, month, year and carries the prefix >A, where the other typed
    // answers here have >*.
    EXPECT_EQ(cell("AEM3C"), ">A23/04/1961");
    // "2 elm way,leeds,ls1 4ab" is split at its commas: the street goes to line A and "leeds" to
    // D, and the postcode segment ends the split. Line F comes from the postcode field with its
    // blank removed.
    EXPECT_EQ(cell("ADDA"), ">*2 Elm Way");
    EXPECT_EQ(cell("ADDD"), ">*leeds") << "the short form adds no blank after a comma";
    EXPECT_FALSE(written("ADDC"));
    EXPECT_EQ(cell("ADDF"), ">*LS14AB");
    EXPECT_EQ(cell("DS23"), ">*ann@example.org");
    EXPECT_EQ(box("Please Note"), nullptr);
}

// Attorneys fill the slots in order, the spouse first. AD6 to AD9 belong to slot 1, AD16 to AD19
// to slot 2, and AD26 staying empty shows that no third was begun.
TEST_F(PowerOfAttorneyFormTest, TheSpouseAndAnAttorneyTakeTheFirstSlots) {
    import(with(Donor, {{"DataForm4/lpa_SpouseToBeAttorney", "Yes"},
                        {"DataForm4/TitleAT2", "Dr"},
                        {"DataForm4/AT2_FirstName", "Sam"},
                        {"DataForm4/AT2_Surname", "Cole"},
                        {"DataForm4/AT2_Relationship", "Friend"},
                        {"DataForm4/AT2_DateOfBirth", "1970-02-03"},
                        {"DataForm4/AT2PostCode", "YO1 1AA"},
                        {"DataForm4/AT2FullAddress", "1 mill lane,york,uk"},
                        { "DataForm4/lpa_AttorneysActing",
                          "Independently" }}));
    EXPECT_EQ(cell("AD1"), "B");
    EXPECT_EQ(cell("AD6"), ">*Tom");
    EXPECT_EQ(cell("AD6B"), ">*Lee");
    EXPECT_EQ(cell("AD6C"), "A") << "the spouse's own title";
    EXPECT_EQ(cell("AD7"), ">*02/01/1960") << "the spouse's own date of birth";
    EXPECT_EQ(cell("AD9P"), ">*Builder");
    // Occupation, name, title and birth date come from the B fields, while the telephone and
    // address that follow are the donor's, since the form gives none for the spouse.
    EXPECT_EQ(cell("AD8A"), ">*0113 496 0001");
    EXPECT_EQ(cell("ADDA1"), ">*2 Elm Way");
    EXPECT_EQ(cell("ADDF1"), ">*LS14AB");
    EXPECT_EQ(cell("AD9Q"), "D");
    EXPECT_EQ(cell("AD9R"), ">*Spouse");
    EXPECT_EQ(cell("AD16"), ">*Sam");
    // "Dr" is not one of the four titles, so the letter is E and the title itself is kept as text
    // in AD16D.
    EXPECT_EQ(cell("AD16C"), "E");
    EXPECT_EQ(cell("AD16D"), ">*Dr");
    EXPECT_EQ(cell("AD17"), ">*03/02/1970");
    // Of "1 mill lane,york,uk" the street becomes line A; the postcode comes from its own field
    // and loses its blank.
    EXPECT_EQ(cell("ADDA2"), ">*1 Mill Lane");
    EXPECT_EQ(cell("ADDF2"), ">*YO11AA");
    EXPECT_EQ(cell("AD19R"), ">*friend");
    EXPECT_EQ(cell("AD105"), "B");
    EXPECT_FALSE(written("AD26"));

    import(with(Donor, {{"DataForm4/AT2_FirstName", "Sam"}, { "DataForm4/AT2_Surname", "Cole" }}));
    // One attorney gives A here, where two gave B.
    EXPECT_EQ(cell("AD1"), "A");
    EXPECT_EQ(cell("AD6"), ">*Sam") << "the second attorney alone takes slot 1";
}

// A mobile number belongs in ANSIN15U and another number in ANSIN15Q, and the day number goes
// first. The home number is used when there is no day number, or as the second number beside a day
// mobile. In the third case the day number is a landline, and the home mobile is not written at
// all.
TEST_F(PowerOfAttorneyFormTest, TheDonorsTelephones) {
    struct Case {
        const char* day;
        const char* home;
        const char* mobile;  // ANSIN15U
        const char* other;   // ANSIN15Q
        // With no attorneys on the form, AD1 follows the day number alone: B for a mobile, A for
        // another number, nothing when it is empty.
        const char* ad1;
    };
    const Case cases[] = {
        {"07700 900123", "", "07700 900123", "", "B"},
        {"07700 900123", "0113 496 0001", "07700 900123", "0113 496 0001", "B"},
        {"0113 496 0000", "07700 900123", "", "0113 496 0000", "A"},
        {"", "07700 900123", "07700 900123", "", ""},
        {"", "0113 496 0001", "", "0113 496 0001", ""},
    };
    // Each import must start from cleared answers: the third case expects no mobile although the
    // second wrote one.
    for (const Case& c : cases) {
        import({{"DataForm4/lpa_RelatesToClient", "A"},
                {"DataForm1/DayTel_A", c.day},
                { "DataForm1/HomeTel_A1",
                  c.home }});
        // Looks at the first character, so an empty expectation stays "" without the prefix, which
        // is also what cell() gives for an answer not written.
        EXPECT_EQ(cell("ANSIN15U"), *c.mobile ? std::string(">*") + c.mobile : "") << c.day << "/" << c.home;
        EXPECT_EQ(cell("ANSIN15Q"), *c.other ? std::string(">*") + c.other : "") << c.day << "/" << c.home;
        EXPECT_EQ(cell("AD1"), c.ad1) << c.day << "/" << c.home;
    }
}

TEST_F(PowerOfAttorneyFormTest, RestrictionsReplacementAndPersonsToNotify) {
    import(with(Donor, {{"DataForm4/lpa_AttorneysMentalCapability", "Yes"},
                        {"DataForm4/TitleRA1", "Mrs"},
                        {"DataForm4/RA1_FirstName", "Di"},
                        {"DataForm4/RA1_Surname", "Ray"},
                        {"DataForm4/RA1PostCode", "LS1 4AB"},
                        {"DataForm4/RA1FullAddress", "3 elm way"},
                        {"DataForm4/TitlePerson2", "Ms"},
                        {"DataForm4/Person2_FirstName", "Jo"},
                        {"DataForm4/Person2_Surname", "Hill"},
                        {"DataForm4/Person2FullAddress", "4 elm way"},
                        { "DataForm4/Person2_DaytimeTel",
                          "0113 496 0002" }}));
    EXPECT_EQ(cell("RC5"), "A");
    // Restrictions take RC10 and then RC20 in turn. Alone, the one on mental capability stands in
    // RC10; the second import below adds the one on the will, which comes first and moves it to
    // RC20.
    EXPECT_THAT(cell("RC10"), HasSubstr(">*My attorneys cannot use my LPA after being registered"));
    EXPECT_FALSE(written("RC20"));
    EXPECT_EQ(cell("RA"), "A");
    EXPECT_EQ(cell("RA6"), ">*Di");
    EXPECT_EQ(cell("RA6C"), "B");
    EXPECT_EQ(cell("ADDF9"), ">*LS14AB");
    EXPECT_FALSE(written("ADDA9")) << "an address without a comma gives only its postcode";
    EXPECT_EQ(cell("RA9Q"), "D");
    EXPECT_EQ(cell("NO1"), "A");
    EXPECT_EQ(cell("NO2"), "B");
    // Persons to notify keep their own place: Jo is entered as the second person and lands in
    // NO30, while NO10 stays empty. Attorneys, by contrast, move up into the first free slot.
    EXPECT_EQ(cell("NO30"), ">*Jo");
    EXPECT_EQ(cell("NO35"), "C");
    EXPECT_EQ(cell("NO45"), ">*0113 496 0002");
    EXPECT_FALSE(written("NO10"));
    // This address has neither a comma nor a postcode, so its street line is not written.
    EXPECT_FALSE(written("ADDA40"));

    import(with(Donor, {{"DataForm4/lpa_AttorneysMentalCapability", "Yes"},
                        { "DataForm4/lpa_AttorneysViewWill",
                          "Yes" }}));
    EXPECT_EQ(cell("RC10"), ">*I authorise the release of my will to my attorneys if requested by them.");
    EXPECT_THAT(cell("RC20"), HasSubstr("lack mental capacity."));
}

}  // namespace
}  // namespace torvaline::testing
