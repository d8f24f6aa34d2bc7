/*
 * Asks the store's search operations about cells that each test has just written, and compares
 * their text answers, mostly "1" for yes and "0" for no. Whether a cell counts depends on the
 * route: routeAllBut leaves out chosen slots, while askSlots sets the order of the questions, so
 * that CurrentQuestion decides how far a search reaches. Slots are known only once a cell is
 * written, so a test writes first, sets the route next and asks last. The tests of SAID add a read
 * before the question, because that operation works from the position the read leaves.
 */
#include "store/cells/store_searches.h"

#include "engine/session.h"
#include "foundation/kb/question_defaults.h"
#include "questionnaire/flow/question_locations.h"
#include "store/store_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

using StoreSearchesTest = StoreTest;

struct SearchCase {
    const char* description;
    std::vector<std::pair<std::string, bool>> cells;  // value, on the route
    std::string op;
    std::string option;
    std::string expected;
};

// The variable ANSIN40 with the cells given; "no cells" means the variable was never stored.
TEST_F(StoreSearchesTest, TheEverAndNeverFamily) {
    // EVER and NEVER look for one cell on the route that matches; NOTEVER looks for one that
    // differs, and NOTNEVER gives the opposite answer to it in each case here. The cases worth
    // knowing are those with nothing to compare: a variable never stored gives "1" to EVER with an
    // empty option, and NOTEVER changes from "1" to "0" once an option is given.
    const std::vector<SearchCase> cases = {
        {"EVER finds the value", {{"A", true}}, "EVER", "A", "1"},
        {"EVER off the route", {{"A", false}}, "EVER", "A", "0"},
        {"EVER of another value", {{"B", true}}, "EVER", "A", "0"},
        {"EVER with an empty option, never stored", {}, "EVER", "", "1"},
        {"EVER with an empty option, answered", {{"B", true}}, "EVER", "", "0"},
        {"EVER with an empty option, unanswered", {{">*?........?", true}}, "EVER", "", "1"},
        {"EVER compares text after its prefix", {{">*yes", true}}, "EVER", "yes", "1"},
        {"ECONT finds a part", {{">*my literary estate", true}}, "ECONT", "estate", "1"},
        {"ECONT misses", {{">*my house", true}}, "ECONT", "estate", "0"},
        {"NEVER never stored", {}, "NEVER", "A", "1"},
        {"NEVER finds it", {{"B", true}, {"A", true}}, "NEVER", "A", "0"},
        {"NEVER off the route", {{"A", false}}, "NEVER", "A", "1"},
        {"NOTEVER never stored, empty option", {}, "NOTEVER", "", "1"},
        {"NOTEVER never stored", {}, "NOTEVER", "A", "0"},
        {"NOTEVER all the same", {{"A", true}, {"A", true}}, "NOTEVER", "A", "0"},
        {"NOTEVER one differs", {{"A", true}, {"B", true}}, "NOTEVER", "A", "1"},
        {"NOTNEVER never stored, empty option", {}, "NOTNEVER", "", "0"},
        {"NOTNEVER never stored", {}, "NOTNEVER", "A", "1"},
        {"NOTNEVER all the same", {{"A", true}, {"A", true}}, "NOTNEVER", "A", "1"},
        {"NOTNEVER one differs", {{"A", true}, {"B", true}}, "NOTNEVER", "A", "0"},
    };
    for (const SearchCase& test : cases) {
        // Empties the cells of the case before. Without it the cases with no cells would find
        // ANSIN40 still stored.
        access("INIT", "LOOK");
        std::set<int> offRoute;
        int instance = 1;
        // The cells become instances 1, 2 and so on of the same variable, and the slot each write
        // returns is how a cell is later kept off the route.
        for (const auto& [value, onRoute] : test.cells) {
            const int slot = slotOf(write(instanced("ANSIN40", instance++), value));
            if (!onRoute) offRoute.insert(slot);
        }
        routeAllBut(offRoute);
        EXPECT_EQ(access("ANSIN40", test.op, test.option), test.expected) << test.description;
    }
}

TEST_F(StoreSearchesTest, AShortNameMatchesEveryCodeItBegins) {
    write("ANSIN12", "A");
    write("ANSIN13", "B");
    EXPECT_EQ(access("ANSIN1", "EVER", "B"), "1");
    // NSIN1 does stand in the stored text, one character into ANSIN12, but a match has to begin
    // where a cell begins.
    EXPECT_EQ(access("NSIN1", "EVER", "B"), "0") << "only at the start of a cell";
}

TEST_F(StoreSearchesTest, TheLiteraryOptionInItsEditions) {
    write("ANSIN40", ">*my literary estate");
    // EVER wants the whole text to be equal, so a part such as "lite" fails. In edition c3 this
    // one option is also met by a text that contains it.
    EXPECT_EQ(access("ANSIN40", "EVER", "lite"), "0");
    engine().session().CompanyCode = "c3";
    EXPECT_EQ(access("ANSIN40", "EVER", "lite"), "1");
    EXPECT_EQ(access("ANSIN40", "ECONT", "lite"), "1");
}

TEST_F(StoreSearchesTest, SumsAddTheNumbersOnTheRouteAsDigits) {
    write(instanced("_SH1", 1), ">*10");
    write(instanced("_SH1", 2), ">*2.5");
    write(instanced("_SH1", 3), ">*-4");
    write(instanced("_SH1", 4), ">*100");
    // Slot 4 holds the 100, so the sum is 10 + 2.5 - 4 = 8.5.
    routeAllBut({4});
    EXPECT_EQ(look("+_SH1"), "8.5");

    write("NEG", ">*-3");
    // The minus sign counts while adding, as the -4 above shows, but is not part of the answer: a
    // total of -3 reads as 3.
    EXPECT_EQ(look("+NEG"), "3");
}

TEST_F(StoreSearchesTest, SumsReadTableCells) {
    write(instanced("_TB1", 1), "[1,2=10][2,1=5]");
    write(instanced("_TB1", 2), "[1,2=7]");
    // The digits after the point are the cell's first number and then its second in two digits, so
    // .102 means [1,2=...]. Both instances have that cell, 10 + 7 = 17, while .201 is found only
    // in the first.
    EXPECT_EQ(look("+_TB1.102"), "17");
    EXPECT_EQ(look("+_TB1.201"), "5");
}

TEST_F(StoreSearchesTest, SumsLookAtTheQuestionsBeforeTheCurrentOne) {
    const int slot = slotOf(write("AMT", ">*5"));
    askSlots({slot + 1, slot + 2, slot});  // AMT is the third question
    engine().session().CurrentQuestion = 3;
    // The current question itself is left out: at 3 the search covers questions 1 and 2, and AMT
    // comes in only at 4. The check after it makes sure that the search leaves CurrentQuestion as
    // it was.
    EXPECT_EQ(look("+AMT"), "0");
    EXPECT_EQ(engine().session().CurrentQuestion, 3);
    engine().session().CurrentQuestion = 4;
    EXPECT_EQ(look("+AMT"), "5");
}

TEST_F(StoreSearchesTest, FirstInSectionLooksAtInstanceFieldsOnly) {
    write("A", "x");                                     // "A" and nine blanks
    write(instanced("AB", 65), "x");                     // begins "A": a blank and "A" stand across two cells
    const std::string instance = EncodeNumber2(0x2041);  // " A": blank then "A"
    EXPECT_EQ(access("1STINSECT", "LOOK", instance), "");
    write(instanced("_G1", 0x2041), "y");
    EXPECT_EQ(access("1STINSECT", "LOOK", instance), "FOUND");
    // Cells are ten characters wide with the instance in the last two. The third cell starts at
    // position 21, so its instance field starts at 29. The false match would have been at 10, the
    // last blank of the first cell and the A that opens the second.
    EXPECT_EQ(store().LastFoundPosition, 29);
}

TEST_F(StoreSearchesTest, LifeAndIndexNames) {
    EXPECT_EQ(look("LIFE"), "0");
    write("NRBST", ">*x");
    EXPECT_EQ(look("LIFE"), "1");

    // With no _D68A stored the answer is one blank, not an empty text. The second read uses small
    // letters to show that case doesn't matter in the name.
    EXPECT_EQ(look("INDEX1"), " ");
    write(instanced("_D68A", 3), "A");
    EXPECT_EQ(look("index1"), "A");
}

TEST_F(StoreSearchesTest, TrustCheckLooksOneQuestionOn) {
    const int slot = slotOf(write("AND24d", "C"));
    askSlots({slot + 1, slot + 2, slot});  // the trust answer is the third question
    engine().session().CurrentQuestion = 2;
    // At question 2 the check reaches question 3, where the trust answer is; at question 1 it
    // reaches only question 2 and finds nothing. CurrentQuestion must be unchanged afterwards.
    EXPECT_EQ(look("TRUSTCHK"), "1");
    EXPECT_EQ(engine().session().CurrentQuestion, 2);
    engine().session().CurrentQuestion = 1;
    EXPECT_EQ(look("TRUSTCHK"), "0");
}

TEST_F(StoreSearchesTest, CharitiesCountTheCellsOfTheFixedList) {
    write(instanced("_D173", 1), ">*a");
    write(instanced("_D173", 2), ">*b");
    store().cells().SetCell(3, "*v");  // a knowledge-base code, written by its slot
    store().cells().SetValue(3, ">*c");
    write("OTHER", ">*d");
    // Two cells of _D173 and the one coded *v make three; OTHER is not on the list. Taking slot 3
    // off the route then leaves two.
    EXPECT_EQ(look("CHARITYS"), "3");
    routeAllBut({3});
    EXPECT_EQ(look("CHARITYS"), "2");
}

// Asks whether the text of an answer has already been given elsewhere. Tests go through said,
// since calling SAID without the read before it would work from whatever position was left last.
class SaidTest : public StoreTest {
protected:
    std::string said(const std::string& name, const std::string& op = "SAID") {
        look(name, "ANY");  // the caller's read leaves the position
        return access(name, op);
    }
};

TEST_F(SaidTest, TheClientsOwnNameIsSaid) {
    write("ANSIN12", ">*John Smith");
    write("ANSG20", ">*John Smith");
    EXPECT_EQ(said("ANSG20"), "1");
}

TEST_F(SaidTest, ANameGivenInAReferredAnswerIsSaid) {
    // Each entry is a name filled up with dots to eight characters and closed by a line end.
    // ANSG19 is listed, so its text counts as said, while Peter Pan matches no listed answer.
    store().ReferredNames = "ANSG19..\r\n";
    write("ANSG19", ">*Mary Jones");
    write("ANSG30", ">*Mary Jones");
    write("ANSG31", ">*Peter Pan");
    EXPECT_EQ(said("ANSG30"), "1");
    EXPECT_EQ(said("ANSG31"), "0");
}

TEST_F(SaidTest, OnlyAnswersOnTheRouteCount) {
    store().ReferredNames = "ANSG19..\r\n";
    write("ANSG19", ">*Mary Jones");
    write("ANSG30", ">*Mary Jones");
    // Slot 1 is ANSG19, the listed answer, so the same name that counted in the test above no
    // longer does.
    routeAllBut({1});
    EXPECT_EQ(said("ANSG30"), "0");
}

TEST_F(SaidTest, AGroupAnswerIsComparedWithItsOtherCells) {
    write(instanced("_G103", 1), ">*Tom");
    write(instanced("_G103", 2), ">*Tom");
    write(instanced("_G103", 3), ">*Sue");
    EXPECT_EQ(said(instanced("_G103", 2)), "1");
    // Sue stands only in the cell being asked about, so a cell must not be compared with itself.
    EXPECT_EQ(said(instanced("_G103", 3)), "0");
}

TEST_F(SaidTest, UnansweredAndEmptyValuesAreNeverSaid) {
    // Two cells hold the same marker and would match if it were taken for text.
    write("ANSG30", ">*?........?");
    write("ANSG31", ">*?........?");
    EXPECT_EQ(said("ANSG30"), "0");
    write("ANSG40", "");
    write("ANSG41", "");
    EXPECT_EQ(said("ANSG40"), "0") << "an empty answer equals an absent client name";
}

TEST_F(SaidTest, EditionsPassOverSomeCodes) {
    engine().session().CompanyCode = "b1";
    store().ReferredNames = "_G103...\r\n";
    write(instanced("_G103", 1), ">*Tom");
    write("ANSG30", ">*Tom");
    // _G103 is listed and holds the same name, yet edition b1 passes over it. Only the company
    // code changes before the second question, which then finds it.
    EXPECT_EQ(said("ANSG30"), "0");
    engine().session().CompanyCode = "zz";
    EXPECT_EQ(said("ANSG30"), "1");
}

TEST_F(SaidTest, MarkedQuestionEditionsTestWithoutTheParagraphOffset) {
    UseProduct(engine(), "a8", "tq");
    // The data file declares RELATE as a relationship question. The two calls below load it, and
    // they come before the route is laid out with RELATE as its third entry.
    BuildKbDataFile(home() / "data", "a8DATA.tqB", {{"a8.qst", "question OTHER\nquestion RELATE\nrelationship\n"}});
    engine().questionLocations().LocateQuestion("INIT", 0);
    engine().questionDefaults().GetDefaultRelationship(0, 0);
    store().ReferredNames = "ANSG19..\r\n";
    const int named = slotOf(write("ANSG19", ">*Mary"));
    const int other = slotOf(write("ANSG30", ">*Mary"));
    // ANSG19 is the second question, and a question of the relationship check follows it.
    askSlots({other, named, other});
    // Skips two whole entries and overwrites the eight-character name of the third in place, so
    // the blanks after RELATE are needed to cover the old name.
    SetMid(engine().flow().QuestionEntries, 2 * QuestionFlow::EntryWidth + 4, "RELATE  ");
    engine().session().CurrentQuestion = 2;
    SetQuestionTableParagraphOffset(engine(), 1);
    EXPECT_EQ(said("ANSG30"), "1") << "the second question counts only without the offset";
    EXPECT_EQ(QuestionTableParagraphOffset(engine()), 1);
}

TEST_F(StoreSearchesTest, ExcludedAddressesReadEmptyOnlyWhileADocumentIsBuilt) {
    store().ExcludedAddressNames = "WADD....\r\n";
    write("WADD", ">*1 High St");
    // No document is being built here, so the listed name is not treated as excluded and its value
    // reads as usual.
    EXPECT_FALSE(IsExcludedAddress(engine(), "WADD      "));
    EXPECT_EQ(look("WADD"), ">*1 High St");
}

}  // namespace
}  // namespace torvaline::testing
