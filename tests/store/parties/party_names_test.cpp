/*
 * Writes the parts of people's names and checks the forms that look() builds from them: partner
 * names, salutations, pronouns, initials, joined lists and addresses. The edition decides whether
 * a name is composed or read as a stored answer, so it is set before the parts are written. The
 * client being served, the couple answer and the files on disk also change the outcome. Most
 * results start with the answer prefix ">*", but several forms are plain text, and the expected
 * strings keep that difference.
 */
#include "store/parties/party_names.h"

#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/interpreter/script_interpreter.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

// Every answer is asked, and the route ends at the last question.
class PartyNamesTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        session().RouteEnd = session().QuestionCount;
    }
};

TEST_F(PartyNamesTest, PartnerNamesAreBuiltFromTheSecondClientsParts) {
    edition("a2");
    write("ANSIN11", "A");
    write("GNAMES2", ">*John Peter");
    write("SURNAME2", ">*Smith");
    EXPECT_EQ(look("INW"), ">*John Peter Smith");
    // A leading ^ cuts the result to the first given name, and @ puts underscores for the blanks.
    EXPECT_EQ(look("^INW"), ">*John");
    EXPECT_EQ(look("@INW"), ">*John_Peter_Smith");
    EXPECT_EQ(look("INH"), "") << "the husband's name needs the other letter";
    // The sex answer chooses which of the two names exists: A fills INW, B fills INH, and the
    // other one is empty.
    write("ANSIN11", "B");
    EXPECT_EQ(look("INH"), ">*John Peter Smith");
}

TEST_F(PartyNamesTest, PartnerNamesWhileTheSecondClientIsServedAreTheFirstClients) {
    edition("a2");
    write("ANSIN11", "B");
    write("GNAMES", ">*Anne");
    write("SURNAME", ">*Jones");
    // Switched after the writes, which are the first client's own answers. B makes that client the
    // wife, so INW is filled from GNAMES and SURNAME without the 2.
    store().PersonView = 2;
    EXPECT_EQ(look("INW"), ">*Anne Jones");
    EXPECT_EQ(look("ANSIN28"), ">*Anne Jones");
    // The lookups read the other client's parts, but the view must be the caller's again
    // afterwards.
    EXPECT_EQ(store().PersonView, 2);
}

// A couple with titles and given names but no surnames: each test adds those it needs, because
// equal or different surnames decide the form.
class SalutationTest : public PartyNamesTest {
protected:
    void SetUp() override {
        PartyNamesTest::SetUp();
        edition("c9");
        write("TMPSTJNT", "J");
        write("TMPSTCT1", ">*Mr");
        write("TMPSTCN1", ">*John Peter");
        write("TMPSTCT2", ">*Mrs");
        write("TMPSTCN2", ">*Mary");
    }
};

TEST_F(SalutationTest, CoupleWithOneSurnameNamesItOnce) {
    write("TMPSTCS1", ">*smith");
    write("TMPSTCS2", ">*smith");
    // Given names shrink to initials and the surname gets its capital. With equal surnames the
    // first person's is left out, and the shorter CLNTSALS drops the initials too.
    EXPECT_EQ(look("CLNTSALI"), ">*Mr J P & Mrs M Smith");
    EXPECT_EQ(look("@CLNTSALI"), ">*Mr_J_P_&_Mrs_M_Smith");
    EXPECT_EQ(look("CLNTSALS"), ">*Mr & Mrs Smith");
}

TEST_F(SalutationTest, CoupleWithTwoSurnamesNamesBothInFull) {
    write("TMPSTCS1", ">*smith");
    write("TMPSTCS2", ">*jones");
    EXPECT_EQ(look("CLNTSALI"), ">*Mr J P Smith & Mrs M Jones");
    EXPECT_EQ(look("CLNTSALS"), ">*Mr Smith & Mrs Jones");
}

TEST_F(SalutationTest, OneClientAndTheCountOfPairedFiles) {
    write("TMPSTJNT", "");
    write("TMPSTCS1", ">*smith");
    // The second person's title and given names are still stored, so the empty couple answer alone
    // keeps them out.
    EXPECT_EQ(look("CLNTSALI"), ">*Mr J P Smith");
    engine().session().CurrentFileName = "pair.wq1";
    engine().session().SourcePath = "files\\";
    // The pair is the current file's name with the other client's extension, looked for under
    // SourcePath.
    writeFile("files/pair.wq2", "HD5");
    write("TMPSTCS2", ">*smith");
    EXPECT_EQ(look("CLNTSALI"), ">*Mr J P & Mrs M Smith") << "edition c9 counts a mirror pair as a couple";
    EXPECT_EQ(look("CLNTSAEI"), ">*Mr J P Smith") << "the untranslated form asks the couple answer alone";
    EXPECT_EQ(look("CLNTFN1"), "JOHN PETER SMITH");
}

TEST_F(SalutationTest, PronounsFitTheClientOrTheCouple) {
    // The couple answer from the set-up still holds and gives the plural, so no sex answer is
    // needed until it is cleared.
    EXPECT_EQ(look("AHISHER"), "their");
    EXPECT_EQ(look("ACLIENTS"), "clients");
    write("TMPSTJNT", "");
    write("TMPSTCG1", "A");
    EXPECT_EQ(look("AHIMHER"), "him");
    write("TMPSTCG1", "B");
    EXPECT_EQ(look("AHESHE"), "she");
    EXPECT_EQ(look("ACLIENTS"), "client");
}

TEST_F(SalutationTest, WillTypeAndFullNames) {
    write("JOINT2", "C");
    EXPECT_EQ(look("WILLTYPE"), "B");
    // The numbers are one apart: FULLNAM2 is built from the parts ending in 3.
    write("GNAMES3", ">*Ann");
    write("SURNAME3", ">*Lee");
    EXPECT_EQ(look("FULLNAM2"), ">*Ann Lee");
    write("INW", ">*Bob");
    EXPECT_EQ(look("CLNTNAM2"), "Bob") << "INW is a stored answer in edition c9";
}

TEST_F(PartyNamesTest, GroupListEndsWithAnd) {
    edition("zz");
    // Members of a group are instances of one code, ten apart as in this edition: 6800, 6810,
    // 6820.
    auto item = [&](int instance, const std::string& value) { write(instanced("_G103", instance), value); };
    item(6800, ">*Anne");
    // A single member gets neither comma nor "and"; the "and" stands before the last of several.
    EXPECT_EQ(look("ALLG103"), "Anne");
    item(6810, ">*Ben");
    item(6820, ">*Cara");
    EXPECT_EQ(look("ALLG103"), "Anne, Ben and Cara");
}

TEST_F(PartyNamesTest, InitialsAndNameCuts) {
    edition("zz");
    write("ANSIN12", ">*John Peter Smith");
    // Each initial is followed by a blank, the last one too, and the surname gives none.
    EXPECT_EQ(look("INIT1"), "J P ");
    EXPECT_EQ(look("FNTESTR1"), "John");
    EXPECT_EQ(look("ONTESTR1"), "Peter");
    EXPECT_EQ(look("SNTESTR1"), "Smith");
    write("ANSIN12", ">*John Smith");
    // With two words there is nothing between the first name and the surname.
    EXPECT_EQ(look("ONTESTR1"), "");
    write("INH", ">*Mary Ann Jones");
    EXPECT_EQ(look("FNTESTR2"), "Mary");
    EXPECT_EQ(look("INIT2"), "M A ");
    EXPECT_EQ(look("TESTAT2"), "Mary");
    edition("a4");
    write("GNAMES", ">*John Peter Paul");
    write("SURNAME", ">*Smith");
    EXPECT_EQ(look("INIT1"), "JP") << "edition a4 runs its initials together, two dropped at the end";
    EXPECT_EQ(look("ONTESTR1"), "Peter Paul");
}

TEST_F(PartyNamesTest, MedicalPractitionerAndJoinedAddresses) {
    edition("zz");
    write("AHB1A", ">*Brown");
    write("AHB1B", ">*Alan James");
    EXPECT_EQ(look("MED_NAME"), ">*A J Brown");
    write("ADDA", ">*1 High St");
    write("ADDC", ">*Town");
    // ADDB was never written and leaves no empty place between commas.
    EXPECT_EQ(look("MED_ADDR"), ">*1 High St,Town");
    write("ANSYBDDA", ">*2 Low Rd");
    write("ANSYBDDB", ">*?........?");
    write("ANSYBDDC", ">*Village");
    // The unanswered middle line drops out, the others are parted by two blanks, and the joined
    // line starts with ">A" instead of ">*".
    EXPECT_EQ(look("ANSYBDDR"), ">A2 Low Rd  Village");
}

TEST_F(PartyNamesTest, JointAccountLine) {
    edition("zz");
    EXPECT_EQ(look("JOINTAC"), "");
    write("JOINT", "A");
    write("TITLE", ">*Mr");
    write("GNAMES", ">*John Peter");
    write("SURNAME", ">*Smith");
    write("TITLE2", ">*Mrs");
    write("GNAMES2", ">*Mary");
    write("SURNAME2", ">*Smith");
    // A shared surname is given once, in front. Different surnames each go before their own title
    // and initials.
    EXPECT_EQ(look("JOINTAC"), "Smith Mr JP & Mrs M");
    write("SURNAME2", ">*Jones");
    EXPECT_EQ(look("JOINTAC"), "Smith Mr JP & Jones Mrs M");
}

TEST_F(PartyNamesTest, SurnameAndForenamesAreReadAndWrittenTogether) {
    edition("zz");
    // NextNumber is the instance that the split parts are stored under, hence the lookups with 3
    // below.
    engine().database().NextNumber = 3;
    // The write cuts the value at the slash and stores both halves in capitals; reading the name
    // joins them again.
    EXPECT_EQ(write("VANNAMES", ">*smith/john peter"), "");
    EXPECT_EQ(look(instanced("SURNAME", 3)), ">*SMITH");
    EXPECT_EQ(look(instanced("GNAMES", 3)), ">*JOHN PETER");
    EXPECT_EQ(look("VANNAMES"), ">*SMITH/JOHN PETER");
    EXPECT_EQ(look("SURNAME1"), ">*SMITH");
}

TEST_F(PartyNamesTest, CouncilCarersDeclineWhenNoTestHolds) {
    edition("zz");
    session().CompanyType = "council";
    write(instanced("_CH22", 4), ">*stored");
    EXPECT_EQ(look(instanced("_CH22", 4)), ">*stored");
    write(instanced("_CH22B", 4), "A");
    write("AB1B", ">*Dr Who");
    // _CH22B counts at the same instance, 4. Once it is A, the value comes from AB1B and wins over
    // the stored one, which the lookup before returned for want of such an answer.
    EXPECT_EQ(look(instanced("_CH22", 4)), ">*Dr Who") << "the B answer names the carer AA1 gives";
}

TEST_F(PartyNamesTest, EditionE9SalutationsCarryNoPrefix) {
    edition("e9");
    write("CLNTSA", ">*Mr");
    write("CLIENTF", ">*john");
    write("CLIENTM", ">*peter paul");
    write("CLIENTS", ">*smith");
    // Every given name yields an initial, both words of CLIENTM included, and this edition's
    // result has no ">*".
    EXPECT_EQ(look("CLNTSALI"), "Mr J P P Smith");
    EXPECT_EQ(look("CLNTSALN"), "Mr Smith");
}

TEST_F(PartyNamesTest, EditionA1FillsTheTrustInstitutionsWorkingValues) {
    edition("a1", "wq");
    write("ANSE500", "B");
    EXPECT_EQ(look("TMPST8"), "Nembra");
    EXPECT_EQ(look("TMPST7"), "NEMBRA GROUP LIMITED") << "stored with underscores, read with blanks";
    write("ANSE500", "Z");
    write("TMPST8", "kept");
    // Z fills no working value, so the one written by hand survives the lookup.
    EXPECT_EQ(look("TMPST8"), "kept");
}

}  // namespace
}  // namespace torvaline::testing
