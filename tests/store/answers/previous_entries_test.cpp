/*
 * Checks the text that BuildPreviousEntryList returns for a kind of entry. A record file in the
 * data folder names the codes to gather, so a test first writes that file, then stores answers
 * under those codes, then asks for the list. A selection saved through StorePreviousEntrySelection
 * is put in front of what the records give. Whole texts are compared, so a wrong order, a repeat
 * or a stray mark fails the test.
 */
#include "store/answers/previous_entries.h"

#include "engine/session.h"
#include "store/computed/store_routines.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

constexpr char mark = '\xA7';  // §

class PreviousEntriesTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        // The edition and the data path decide the file read: "zz", "data\\" and the kind "QNames"
        // give data/zzQNames.dat.
        edition("zz");
        session().NewDataPath = "data\\";
    }
    std::string list(std::string kind = "QNames") { return BuildPreviousEntryList(engine(), kind); }
    // The mark stands before the first entry and after each one, so two entries carry three marks.
    static std::string marked(std::initializer_list<std::string> entries) {
        std::string text(1, mark);
        for (const std::string& entry : entries) text += entry + mark;
        return text;
    }
};

TEST_F(PreviousEntriesTest, ANameGivenInSeveralGroupsIsListedOnce) {
    writeFile("data/zzQNames.dat", "_G103...\r\n_G108...\r\nANSIN12.\r\n");  // 10-character records
    write(instanced("_G103", 1), ">*Anne Smith");
    write(instanced("_G103", 2), ">*Anne Smith");
    // The lead-in "c/o " goes before entries are compared, which makes this the same entry as the
    // two above.
    write(instanced("_G108", 1), ">*c/o Anne Smith");
    write("ANSIN12", ">*John Smith");
    EXPECT_EQ(list(), marked({"Anne Smith", "John Smith"}));
    EXPECT_FALSE(store().MultiLookMode);
}

TEST_F(PreviousEntriesTest, LeadInsAreDroppedAndAnUnansweredFirstInstanceEndsTheRecord) {
    writeFile("data/zzQNames.dat", "_G103...\r\n_G114...\r\n");
    write(instanced("_G103", 1), ">*both of Anne and Ben");
    write(instanced("_G114", 1), ">*?........?");
    // Instance 1 of _G114 holds only the unanswered pattern, so the record stops there and Cara
    // stays out.
    write(instanced("_G114", 2), ">*Cara");
    EXPECT_EQ(list(), marked({"Anne and Ben"}));
}

TEST_F(PreviousEntriesTest, TheStoredSelectionComesFirstAndKeepsItsNames) {
    writeFile("data/zzQNames.dat", "ANSIN12.");
    write("ANSIN12", ">*John}Smith");
    routines().StorePreviousEntrySelection("QNames", marked({"John\xA0Smith"}));
    EXPECT_EQ(list(), marked({"John\xA0Smith"})) << "a \"}\" is kept as a no-break blank";
    // Bob is in no stored answer, yet he is listed, and ahead of the name that the record gives.
    routines().StorePreviousEntrySelection("QNames", marked({"Bob"}));
    EXPECT_EQ(list(), marked({"Bob", "John\xA0Smith"}));
}

TEST_F(PreviousEntriesTest, AddressRecordsJoinTheLinesOfTheAddress) {
    writeFile("data/zzQAddrs.dat", "ADDR....");
    write("ADDA", ">*1 High St");
    // The unanswered middle line is left out together with its separator, so one blank joins the
    // other two.
    write("ADDB", ">*?........?");
    write("ADDC", ">*Town");
    EXPECT_EQ(list("QAddrs"), marked({"1 High St Town"}));
}

TEST_F(PreviousEntriesTest, AMissingRecordFileGivesNothing) {
    session().CurrentQuestion = 3;
    EXPECT_EQ(list(), "");
    EXPECT_EQ(session().CurrentQuestion, 3) << "put back";
}

}  // namespace
}  // namespace torvaline::testing
