/*
 * Checks how the people and bodies named in the answers are gathered into two lists with counts
 * kept by letter, and how a sentence is made from items answered yes. The tests write answers by
 * code and instance, call BuildBeneficiaryList, then read the rows, the counts or the -bn names.
 * The template file and the clock must be set before the build, since the first decides whether
 * anything is listed and the second who is under age.
 */
#include "store/parties/beneficiary_lists.h"

#include "engine/session.h"
#include "script/interpreter/script_interpreter.h"
#include "store/computed/store_routines.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class BeneficiaryListsTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        edition("zz");
        session().NewDataPath = "data\\";
        // The content is only filler: the build needs the file to be there, under the edition's
        // code, or it lists nothing.
        writeFile("data/zzQBEN.dat", "beneficiary templates");
        at(2026, 1, 1);
    }
    BeneficiaryLists& lists() { return store().beneficiaries(); }
    int count(char letter) { return lists().BeneficiaryCounts[letter]; }
    std::string name(int list, int row) {
        return (list == 1 ? lists().BeneficiaryList1 : lists().BeneficiaryList2)[static_cast<std::size_t>(row)][0];
    }
};

TEST_F(BeneficiaryListsTest, RowsFollowTheGroupOrderWhateverTheAnswerOrder) {
    write(instanced("_D288", 1), ">*Cancer Research");
    write(instanced("_G108", 1), ">*Ben");
    write(instanced("_G103", 1), ">*Anne");
    write(instanced("_G103", 2), ">*Alan");
    lists().BuildBeneficiaryList();
    EXPECT_EQ(name(1, 1), "Anne");
    EXPECT_EQ(name(1, 2), "Alan");
    EXPECT_EQ(name(1, 3), "Ben");
    EXPECT_EQ(name(2, 1), "Cancer Research");
    EXPECT_EQ(look("-bn1"), ">*Anne");
    // Three rows stand in the first list, so number 4 is row 1 of the second.
    EXPECT_EQ(look("-bn4"), ">*Cancer Research");
    // Here the total is the three rows of list 1 ('H') and the one of list 2 ('G').
    EXPECT_EQ(count('A'), 4);
    EXPECT_EQ(count('H'), 3);
    EXPECT_EQ(count('G'), 1);
    EXPECT_EQ(count('Q'), 3);
    EXPECT_EQ(count('R'), 2);
    EXPECT_EQ(count('J'), 1);
}

TEST_F(BeneficiaryListsTest, ChildrenUnderAgeAreCountedByGroup) {
    write(instanced("_G103", 1), ">*Anne");
    write(instanced("_G105", 1), ">*01/01/2016");
    // With the clock at 1 January 2026 this birth date makes the child exactly ten.
    write(instanced("_G108", 2), ">*Ben");
    write(instanced("_G105", 2), ">*01/01/2016");
    // Ben's date and sex carry the same instance number as his name, 2. No instance 1 of _G108
    // exists, and that gap does not end the group.
    write(instanced("_G104", 2), "A");
    lists().BuildBeneficiaryList();
    EXPECT_EQ(count('B'), 2);
    EXPECT_EQ(count('I'), 2);
    EXPECT_EQ(count('O'), 2);
    EXPECT_EQ(count('P'), 1) << "only the _G103 child";
    EXPECT_EQ(lists().BeneficiaryList1[1][1], "0") << "under age";
    EXPECT_EQ(lists().BeneficiaryList1[2][7], "A") << "column H: the sex answer";
}

TEST_F(BeneficiaryListsTest, AnOffRouteInstanceIsSkippedAndABlankOneEndsTheGroup) {
    write(instanced("_G103", 1), ">*Anne");
    write(instanced("_G103", 2), ">*Alan");
    write(instanced("_G103", 3), ">*   ");
    write(instanced("_G103", 4), ">*Abel");
    // Slot 1 is Anne, the first answer written. Alan moves up to row 1, and the blank instance 3
    // stops the group before Abel is reached, so 'H' is 1.
    routeAllBut({1});
    lists().BuildBeneficiaryList();
    EXPECT_EQ(name(1, 1), "Alan");
    EXPECT_EQ(name(1, 2), "");
    EXPECT_EQ(count('H'), 1);
}

TEST_F(BeneficiaryListsTest, SessionPersonsAreAddedOnlyWhenNamed) {
    lists().BuildBeneficiaryList();
    EXPECT_EQ(count('A'), 0) << "an empty first person is no beneficiary";
    EXPECT_EQ(count('G'), 0);
    write("-PERSON1", "Mary Smith");
    write("-PERSON2", "Trust Co");
    write("AG169", "A");
    write("AG178", ">*trustee");
    lists().BuildBeneficiaryList();
    EXPECT_EQ(name(2, 1), "Mary Smith");
    EXPECT_EQ(name(2, 2), "Trust Co");
    // Both persons are in the second list, so 'G' counts two while 'A' counts only the first.
    EXPECT_EQ(count('A'), 1) << "the second person is not counted in A";
    EXPECT_EQ(count('G'), 2);
    EXPECT_EQ(lists().BeneficiaryList2[2][6], "A");
    EXPECT_EQ(lists().BeneficiaryList2[2][4], "trustee");
}

TEST_F(BeneficiaryListsTest, NoTemplateFileListsNothing) {
    // SetUp has already written the file, so it is removed here; the answer below would otherwise
    // fill row 1.
    std::filesystem::remove(home() / "data" / "zzQBEN.dat");
    write(instanced("_G103", 1), ">*Anne");
    lists().BuildBeneficiaryList();
    EXPECT_EQ(count('A'), 0);
    EXPECT_EQ(name(1, 1), "");
}

TEST_F(BeneficiaryListsTest, ItemSentenceNamesTheItemsAnsweredYes) {
    routines().ClearStoreList("1");
    ASSERT_TRUE(routines().SetStoreListItem("1,2,the house"));
    ASSERT_TRUE(routines().SetStoreListItem("1,3,the car"));
    // The second and third entries are Yes, and items 2 and 3 of the list are named; the No adds
    // nothing. QBBB is empty but must still be passed, as the call with one code fails.
    write("QAAA", ">*[2,2=No][2,3=Yes][2,5=Yes]");
    write("QBBB", ">*");
    lists().BuildBeneficiaryListText("1,QAAA,QBBB");
    EXPECT_EQ(look("-BENLIST"), ">*the house and the car");
    EXPECT_EQ(look("-BENCNT"), ">*2");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    lists().BuildBeneficiaryListText("1,QAAA");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1) << "two codes are needed";
    write("QAAA", ">*[2,2=No]");
    lists().BuildBeneficiaryListText("1,QAAA,QBBB");
    // With no Yes left, the sentence of the earlier call must not remain readable.
    EXPECT_EQ(look("-BENLIST"), "") << "emptied";
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

}  // namespace
}  // namespace torvaline::testing
