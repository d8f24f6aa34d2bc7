/*
 * Builds small knowledge base files for the products wq and cq and checks what KbLists reads from
 * them: items, titles, kinds, choice lines, item texts, countries and the joint index. GetKbList
 * returns nothing and leaves its results in public fields, so a later call replaces those of an
 * earlier one. Items may hold $ references, which are filled from stored answers, so the tests
 * store the answers before they read the list. Where it matters whether a result was remembered,
 * the tests compare the data file's count of directory reads before and after.
 */
#include "foundation/kb/kb_lists.h"
#include "foundation/text/text.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Each head line gives a list's name, kind and title, and the indented lines are its items, with a
// code in braces where one is looked up. MR stands twice in TITLES so that the order of the search
// shows. The last row of JINDEX has no marker, which must give a blank and not shift the others.
constexpr const char* Lists =
    "list ADRSS 1 Addresses\n    Home {A}\n    Work {B}\n"
    "list TITLES 0 Titles\n    Mr {MR}\n    Mrs {MRS}\n    Mister {MR}\n"
    "list TOTALS 0 Totals\n    Total $GROSS1 net\n"
    "list LOOP 0 Loop\n    Starts $LOOPA here\n"
    "list NESTED 0 Nested\n    <$NESTA >\n"
    "list C_IDX 0 Countries\n    ZAF South Africa\n    GBR United Kingdom\n"
    "list JINDEX 0 Joint\n    ANSIN12    ANSIN22  1\n    GNAMES     GNAMES2  2\n    SURNAME    SPSURN\n";

class KbListsTest : public testing::KbProductTest {
protected:
    // Both products have a list ADRSS, but with different titles, and only wq has a choice member.
    // A test that changes the product code can therefore tell which file was read and whether old
    // choices were left behind.
    void SetUp() override {
        KbProductTest::SetUp();
        build("zzDATA.wqB", {{"zzlists.lst", Lists}, {"zzCHOICE.txt", "K1:First choice\nK2:Second choice\n"}});
        build("zzDATA.cqB", {{"zzlists.lst", "list ADRSS 2 Other\n    x\n"}});
    }
    KbLists& lists() { return engine().kbLists(); }
};

TEST_F(KbListsTest, AListGivesItsItemsEachFollowedByTheSeparatorAndAFinalEmptyItem) {
    lists().GetKbList("ADRSS", 0);
    // A blank is put behind each item before the separator. The last item is that blank alone, so
    // two items give three separators.
    EXPECT_EQ(lists().KbListItems, "Home {A} ><Work {B} >< ><");
    EXPECT_EQ(lists().KbListTitle, "Addresses");
    EXPECT_EQ(lists().KbListKind, 1);
    // The name matches as a prefix: the first list whose name begins with it.
    lists().GetKbList("TIT", 0);
    EXPECT_EQ(lists().KbListTitle, "Titles");
    // With 1 as second argument the items are not listed: the field holds LDLST followed by the
    // list's name, while the title is still filled in.
    lists().GetKbList("ADRSS", 1);
    EXPECT_EQ(lists().KbListItems, "LDLSTADRSS");
    EXPECT_EQ(lists().KbListTitle, "Addresses");
    // An unknown name must overwrite the results of the call before it, or the caller would go on
    // with the items of ADRSS.
    lists().GetKbList("NOSUCH", 0);
    EXPECT_EQ(lists().KbListItems, "");
    EXPECT_EQ(lists().KbListTitle, "No list defined");
    EXPECT_EQ(lists().KbListKind, 8);
    // The choice lines are read whatever was found.
    EXPECT_EQ(lists().KbChoiceLines[1], "K1:First choice");
    EXPECT_EQ(lists().KbChoiceLines[2], "K2:Second choice");
    EXPECT_EQ(lists().KbChoiceLines[3], "");
}

TEST_F(KbListsTest, StoreReferencesTakeTheAnswersOfThePreviousQuestionsInstance) {
    // The question before the current one addresses instance 6800.
    storeAnswer("GROSS1  " + EncodeNumber2(6800), ">*500");  // slot 1
    AccessQuestionTable(engine(), 100, "");
    // Entries are 14 characters long, so with question 5 current the one before it, question 4,
    // starts at 3 * 14 + 1 = 43. The entry holds the slot number, then the variable padded to
    // eight characters, then the instance.
    SetMid(engine().flow().QuestionEntries, 3 * 14 + 1, *EncodeNumber3(1) + "GROSS1  " + EncodeNumber2(6800));
    engine().session().CurrentQuestion = 5;
    lists().GetKbList("TOTALS", 0);
    // The answer is inserted without its >* prefix.
    EXPECT_EQ(lists().KbListItems, "Total 500 net >< ><");
    // The instance comes from the previous question, but the session must still stand on question
    // 5 afterwards.
    EXPECT_EQ(engine().session().CurrentQuestion, 5);

    // This answer, a question mark at each end with dots between, is shown as quoted blanks.
    storeAnswer("GROSS1  " + EncodeNumber2(6800), ">*?........?");
    lists().GetKbList("TOTALS", 0);
    EXPECT_EQ(lists().KbListItems, "Total \"    \" net >< ><");

    // An answer of 0 reads as Nil in company f9. The company code is also part of the file and
    // member names, so f9 needs its own data file before the list can be read.
    storeAnswer("GROSS1  " + EncodeNumber2(6800), "0");
    engine().session().CompanyCode = "f9";
    build("f9DATA.wqB", {{"f9lists.lst", Lists}});
    lists().GetKbList("TOTALS", 0);
    EXPECT_EQ(lists().KbListItems, "Total  Nil net >< ><");
}

TEST_F(KbListsTest, ReferencesInsideAnswersResolveAndAListReferringToItselfStops) {
    storeAnswer("NESTA   " + EncodeNumber2(0), ">*[$NESTB ]");
    storeAnswer("NESTB   " + EncodeNumber2(0), ">*deep");
    lists().GetKbList("NESTED", 0);
    // The item becomes <[$NESTB ] > first and <[deep ] > after the second replacement. The blanks
    // behind the names stay in the text.
    EXPECT_EQ(lists().KbListItems, "<[deep ] > >< ><");
    EXPECT_TRUE(ui().shown.empty());

    // Each replacement brings $LOOPA back, so resolving would never finish by itself. It has to
    // stop with a single message, and the unresolved reference stays in the items.
    storeAnswer("LOOPA   " + EncodeNumber2(0), ">*x $LOOPA");
    lists().GetKbList("LOOP", 0);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_NE(ui().shown[0].prompt.find("LOOP"), std::string::npos);
    EXPECT_NE(lists().KbListItems.find("$LOOPA"), std::string::npos);
}

TEST_F(KbListsTest, ItemTextsAreLookedUpByCodeAndRememberedPerLanguage) {
    KbFile& kb = engine().kbFile();
    engine().session().PendingAction = "Reloading";  // every member search reads a directory
    // The code is passed as a named string because the lookup can write to its argument, as the
    // $TITLE case below shows.
    std::string code = "MR";
    EXPECT_EQ(lists().LookupListItemText(code), "Mister");  // the last item of the line wins
    const int reads = kb.DirectoryReads;
    EXPECT_EQ(lists().LookupListItemText(code), "Mister");
    // The second lookup is answered from memory, so no member is searched.
    EXPECT_EQ(kb.DirectoryReads, reads);

    std::string missing = "ZZZ";
    EXPECT_EQ(lists().LookupListItemText(missing), "");
    EXPECT_EQ(lists().LookupListItemText(missing), "");
    // A code that was not found is not remembered: each of the two lookups searches the member
    // again and adds one read.
    EXPECT_EQ(kb.DirectoryReads, reads + 2);

    // Texts are remembered for one language at a time, so the same code needs one more read under
    // language 2.
    engine().session().CurrentLanguage = 2;
    EXPECT_EQ(lists().LookupListItemText(code), "Mister");
    EXPECT_EQ(kb.DirectoryReads, reads + 3);

    storeAnswer("$TITLE", ">*MRS");
    std::string reference = "$TITLE";
    EXPECT_EQ(lists().LookupListItemText(reference), "Mrs");
    // The reference is resolved to the stored answer, and the caller's string is left holding that
    // code.
    EXPECT_EQ(reference, "MRS");
    std::string empty;
    EXPECT_EQ(lists().LookupListItemText(empty), "");
}

TEST_F(KbListsTest, CountriesJointIndexAndTheScratchList) {
    EXPECT_EQ(lists().LookupCountry("South Africa"), "ZAF");
    // Part of a country's name is enough to find its code.
    EXPECT_EQ(lists().LookupCountry("Kingdom"), "GBR");
    EXPECT_EQ(lists().LookupCountry("Atlantis"), "");

    lists().LoadJointIndex();
    const JointIndexTable& joint = lists().JointIndex;
    ASSERT_GE(joint.count, 3);
    EXPECT_EQ(joint.items[1], "GNAMES     GNAMES2  2");
    // Codes are stored in one string as records of nine characters, eight for the padded code and
    // one for the separator. The second row therefore starts at 9 and its separator is at 17.
    EXPECT_EQ(joint.firstCodes.substr(9, 8), "GNAMES  ");
    EXPECT_EQ(joint.secondCodes.substr(9, 8), "GNAMES2 ");
    EXPECT_EQ(joint.firstCodes[17], '\xBF');
    // One character for each row: 1, 2, and a blank for the SURNAME row, which has no marker.
    EXPECT_EQ(joint.markers.substr(0, 3), "12 ");

    // The first list's items, each one that a separator follows.
    lists().LoadListsIntoListBox();
    EXPECT_EQ(lists().List1, (std::vector<std::string>{"Home {A}", "Work {B}"}));
}

TEST_F(KbListsTest, AProductWithoutChoicesHasNone) {
    lists().GetKbList("ADRSS", 0);
    // This first read fills the choices, so that the empty line expected below shows they were
    // cleared and not merely never loaded.
    ASSERT_EQ(lists().KbChoiceLines[1], "K1:First choice");
    engine().session().ProductCode = "cq";
    lists().GetKbList("ADRSS", 0);
    EXPECT_EQ(lists().KbListTitle, "Other");
    EXPECT_EQ(lists().KbChoiceLines[1], "");
}

// Every list read leaves the choice table as the member has it, also when it was changed
// in between or the member was built again.
TEST_F(KbListsTest, EveryListReadLeavesTheChoicesOfTheMember) {
    lists().GetKbList("ADRSS", 1);
    // Index 0 stays empty and the choices start at 1.
    ASSERT_EQ(lists().KbChoiceLines.size(), 151u);
    lists().KbChoiceLines[2] = "changed";
    lists().KbChoiceLines[0] = "changed";
    lists().GetKbList("ADRSS", 1);
    EXPECT_EQ(lists().KbChoiceLines[0], "");
    EXPECT_EQ(lists().KbChoiceLines[2], "K2:Second choice");
    // A table that was replaced by a shorter one must get its full size back as well as its lines.
    lists().KbChoiceLines = {"", "K1:First choice"};
    lists().GetKbList("ADRSS", 1);
    EXPECT_EQ(lists().KbChoiceLines.size(), 151u);
    EXPECT_EQ(lists().KbChoiceLines[2], "K2:Second choice");

    build("zzDATA.wqB", {{"zzlists.lst", Lists}, {"zzCHOICE.txt", "K9:Only choice\n"}});
    lists().GetKbList("ADRSS", 1);
    EXPECT_EQ(lists().KbChoiceLines[1], "K9:Only choice");
    EXPECT_EQ(lists().KbChoiceLines[2], "");
    EXPECT_EQ(lists().KbListTitle, "Addresses");
}

TEST_F(KbListsTest, TheCountryTableKeepsEveryCountry) {
    std::string source = "list C_IDX 0 Countries\n";
    // The codes run from 101 to 360, so country 260 is the last line of the member and is lost if
    // the table stops early.
    for (int n = 1; n <= 260; ++n) source += "    " + std::to_string(100 + n) + " Country " + std::to_string(n) + "\n";
    build("zzDATA.wqB", {{"zzlists.lst", source}});
    EXPECT_EQ(lists().LookupCountry("Country 260"), "360");
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace
}  // namespace torvaline
