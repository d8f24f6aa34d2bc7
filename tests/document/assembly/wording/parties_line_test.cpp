/*
 * Checks the line that names one client or both with their titles. The names, status and titles
 * come from stored answers, and the edition in the session decides which answers are read, how the
 * names are joined and whether titles carry dots. The second client is named when the edition does
 * so by itself or when a mirror file lies beside the current file. Answers stay in the store
 * during a test, so a later check builds on the earlier ones.
 */
#include "document/assembly/wording/parties_line.h"

#include "engine/session.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class PartiesLineTest : public KbProductTest {
protected:
    void couple(const std::string& first, const std::string& second) {
        storeAnswer("ANSIN12", ">*" + first);
        storeAnswer("INW", ">*" + second);
    }
};

// The line reads the names in the store's initials form ("J. Smith").
TEST_F(PartiesLineTest, EqualSurnamesPutTheClientTitledMrFirst) {
    engine().session().CompanyCode = "b9";  // both clients are always named
    couple("Jane Smith", "John Smith");
    // With this status the couple reads as Mr. and Mrs.; equal surnames are then written once
    // behind both titles, with the initial only when full names are asked for.
    storeAnswer("ANSIN24", "B");
    EXPECT_EQ(BuildPartiesLine(engine(), 1, 0), "Mr. & Mrs. J. Smith");
    EXPECT_EQ(BuildPartiesLine(engine(), 0, 0), "Mr. & Mrs. Smith");
    engine().session().CompanyCode = "zz";  // no mirror file: the joint flag is clear
    EXPECT_EQ(BuildPartiesLine(engine(), 1, 0), "Mrs. J. Smith");
}

TEST_F(PartiesLineTest, LinesByEditionAndFlags) {
    struct Case {
        std::string edition;
        int fullNames, firstOnly;
        std::string expected;
    };
    // With different surnames each client keeps a title and a name, and John Brown comes first
    // because he carries Mr., although he is stored second.
    couple("Jane Smith", "John Brown");
    storeAnswer("ANSIN24", "B");
    const std::vector<Case> cases = {
        {"b9", 1, 0, "Mr. J. Brown & Mrs. J. Smith"},
        {"b9", 0, 0, "Mr. Brown & Mrs. Smith"},
        {"b9", 1, 1, "Mr. J. Smith"},
        {"zz", 1, 0, "Mrs. J. Smith"},
        {"zz", 0, 1, "Mr. Smith"},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        EXPECT_EQ(BuildPartiesLine(engine(), c.fullNames, c.firstOnly), c.expected) << c.edition;
    }
}

TEST_F(PartiesLineTest, NoStatusAndNoTitlesNameMr) {
    engine().session().CompanyCode = "zz";
    // No status is stored, so the title falls back to Mr. until the TITLEF1 answer supplies Ms.
    storeAnswer("ANSIN12", ">*Jane Smith");
    EXPECT_EQ(BuildPartiesLine(engine(), 1, 0), "Mr. J. Smith");
    storeAnswer("TITLEF1", "C");
    EXPECT_EQ(BuildPartiesLine(engine(), 0, 1), "Ms. Smith");
}

TEST_F(PartiesLineTest, TheE5JoinerIsAnd) {
    engine().session().CompanyCode = "e5";
    engine().session().ProductCode = "wq";
    couple("Jane Smith", "John Brown");
    storeAnswer("ANSIN24", "B");
    EXPECT_EQ(BuildPartiesLine(engine(), 1, 0), "Mrs J Smith") << "no mirror file: one client, no dots";
    // The mirror file is looked for from these two session values: "files\" and client.wq1 lead to
    // client.wq2 in the same folder. Once it exists, the same call names both clients.
    engine().session().SourcePath = "files\\";
    engine().session().CurrentFileName = "client.wq1";
    writeFile("files/client.wq2", "mirror");
    EXPECT_EQ(BuildPartiesLine(engine(), 1, 0), "Mr J Brown and Mrs J Smith");
}

TEST_F(PartiesLineTest, ScriptFilledFamilies) {
    engine().session().CompanyCode = "c4";
    storeAnswer("TMPSTTL1", ">*Mr");
    storeAnswer("TMPSTTL2", ">*Mrs");
    storeAnswer("TMPSTNM3", ">*Smith");
    storeAnswer("TMPSTSP3", ">*Smith");
    // Mrs is already stored in TMPSTTL2, but she enters the line only when TMPSTWL2 is "1" as
    // well.
    storeAnswer("TMPSTWL1", ">*1");
    EXPECT_EQ(BuildPartiesLine(engine(), 0, 0), "Mr Smith");
    storeAnswer("TMPSTWL2", ">*1");
    EXPECT_EQ(BuildPartiesLine(engine(), 0, 0), "Mr and Mrs Smith");
    // The answers of edition c4 are still stored; b4 reads its own title and surname answers and
    // leaves them alone.
    engine().session().CompanyCode = "b4";
    storeAnswer("-Title1", ">*Ms");
    storeAnswer("SURNAME", ">*Jones");
    EXPECT_EQ(BuildPartiesLine(engine(), 0, 0), "Ms Jones");
}

}  // namespace
}  // namespace torvaline::testing
