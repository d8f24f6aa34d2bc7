/*
 * Checks names worked out from a client's full name or its parts, and the lookups that change
 * stored answers as they run. Which source wins depends on the edition, the product, the client
 * being served and the route, so tests change one of these and read the same name again. SAME_SEX
 * and DO_MENTION are looked up for their effect on the store, and the answers they touch are read
 * afterwards.
 */
#include "store/parties/person_names.h"

#include "engine/session.h"
#include "session/files/session_state.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class PersonNamesTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        edition("zz");
        session().RouteEnd = session().QuestionCount;
    }
};

TEST_F(PersonNamesTest, WordsOfTheClientsFullName) {
    write("ANSIN12", ">*John Peter Smith");
    // The number picks a word of ANSIN12, and past the last word the result is empty. The prefix
    // is "*>" here, the reverse of the stored ">*".
    EXPECT_EQ(look("GNAME1"), "*>John");
    EXPECT_EQ(look("GNAME2"), "*>Peter");
    EXPECT_EQ(look("GNAME3"), "*>Smith");
    EXPECT_EQ(look("GNAME4"), "");
    write("GNAMES", ">*stored");
    EXPECT_EQ(look("GNAMES"), ">*stored") << "a name after GNAME that is no word number is an answer";
    EXPECT_EQ(look("CLNTINTS"), "J.P.");
    EXPECT_EQ(look("CLNTSN"), "Smith");
    EXPECT_EQ(look("CLNTFNMS"), "John Peter");
    write("ANSIN12", ">*Cher");
    // A single word is taken as the surname, which leaves no initials and no forenames.
    EXPECT_EQ(look("CLNTINTS"), "");
    EXPECT_EQ(look("CLNTSN"), "Cher");
    EXPECT_EQ(look("CLNTFNMS"), "");
}

TEST_F(PersonNamesTest, PartiesLineForms) {
    write("ANSIN12", ">*James Harris");
    EXPECT_EQ(look("CLNTS1"), "Mr. Harris'") << "a final s takes an apostrophe alone";
    write("ANSIN12", ">*John Smith");
    EXPECT_EQ(look("CLNTS1"), "Mr. Smith's");
    // The literal is split because C is a hexadecimal digit: written in one piece, the escape
    // would run on into the name.
    EXPECT_EQ(look("\xA3"
                   "CLNTW2"),
              "MR. J. SMITH")
        << "the parties line names by initials";
    EXPECT_EQ(look("CLNTW3"), "");
    EXPECT_EQ(look("USERNAME"), "NO USER NAME");
}

TEST_F(PersonNamesTest, SecondClientSwapsTheClientsNames) {
    write("ANSIN12", ">*John Smith");
    write("INW", ">*Mary Smith");
    store().PersonView = 2;
    // The swap works in both directions: in the second client's view ANSIN12 gives the partner's
    // name and INW the first client's.
    EXPECT_EQ(look("ANSIN12"), ">*Mary Smith") << "no ANSIN51: the partner names joined";
    EXPECT_EQ(look("INW"), ">*John Smith");
    write("AIN1H", "B");  // a shared answer, written for both
    EXPECT_EQ(look("AIN1H"), "B");
    EXPECT_EQ(store().PersonView, 2);
}

TEST_F(PersonNamesTest, ComposedNamesInTwoPartEditions) {
    edition("b5");
    write("ANSIN12", ">*stored");
    write("GNAMES", ">*John Peter");
    write("SURNAME", ">*Smith");
    EXPECT_EQ(look("ANSIN12"), ">*John Peter Smith");
    EXPECT_EQ(look("~ANSIN12"), ">*Smith");
    // Cell 3 is SURNAME, the third answer written, so the order of the writes above matters. With
    // it off the route, the composed name loses its surname.
    routeAllBut({3});
    EXPECT_EQ(look("ANSIN12"), ">*John Peter") << "the parts are read through the route filter";
    routeAllBut({});
    EXPECT_EQ(look("ANSIN12", "ANY"), ">*John Peter Smith");
    EXPECT_EQ(store().cells().Value(1), ">*stored") << "a written name is kept, never lost to the composed one";
    EXPECT_EQ(look("POW"), "D");
    write("ANSIN11", "A");
    write("GNAMES2", ">*Mary");
    write("SURNAME2", ">*Smith");
    // Called again after the new writes, so that the route covers the partner's parts too.
    routeAllBut({});
    EXPECT_EQ(look("INW"), ">*Mary Smith") << "the first client is a man, so the wife is the second client";
    EXPECT_EQ(look("INH"), "");
}

TEST_F(PersonNamesTest, SameSexCoupleTurnsTheSexAnswer) {
    write("ANSIN24", "D");
    write("SSEX", "B");
    write("ANSIN11", "A");
    look("SAME_SEX");
    EXPECT_EQ(look("ANSIN11"), "B");
    write("SSEX", "A");
    look("SAME_SEX");
    // The lookup turned A into B once. With SSEX now A it must not turn it back.
    EXPECT_EQ(look("ANSIN11"), "B") << "not a same-sex couple";
}

TEST_F(PersonNamesTest, PartnerMentionsBecomeTheClientsName) {
    write("ANSIN12", ">*John Smith");
    write("INW", ">*Mary Smith");
    write("EXEC1", ">*Mary Smith");
    write("EXEC2", ">*Bob Brown");
    EXPECT_EQ(look("DO_MENTION"), "");
    // EXEC1 held the same name as INW and was rewritten in the store. EXEC2 names someone else and
    // stays.
    EXPECT_EQ(look("EXEC1"), ">*John Smith");
    EXPECT_EQ(look("EXEC2"), ">*Bob Brown");
    EXPECT_EQ(look("INW"), ">*Mary Smith") << "the name answers themselves stay";
}

TEST_F(PersonNamesTest, ClientAddressLineJoinsSixLines) {
    write("ANSYADA", ">*1 High St  ");
    write("ANSYADB", ">*?........?");
    write("ANSYADC", ">*Town");
    // The blanks at the end of the first line add nothing: two stand between the lines, not four.
    // The unanswered line is left out.
    EXPECT_EQ(look("ANSYADR"), ">A1 High St  Town");
}

TEST_F(PersonNamesTest, ClientDetailsComeFromTheFileHeaderInTheirProducts) {
    // The header holds one NAME=value per line. In the first product the store still wins; in "bl"
    // the header does.
    engine().sessions().ClientFileDetails = "ANSIN24A=B\r\nANSIN12=>*From the file\r\n";
    write("ANSIN12", ">*From the store");
    EXPECT_EQ(look("ANSIN12"), ">*From the store");
    edition("zz", "bl");
    EXPECT_EQ(look("ANSIN12"), ">*From the file");
    // Never written to the store, so this value can come from the header alone.
    EXPECT_EQ(look("ANSIN24A"), "B");
}

}  // namespace
}  // namespace torvaline::testing
