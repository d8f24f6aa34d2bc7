/*
 * Checks how charities are stored in one file per letter and turned into the texts that the lists
 * use. A record is three lines, for name, address and number; in memory it becomes either an entry
 * with marked fields or a part of the selection request. The tests write files into the product's
 * home folder, or let WriteCharityFile create them, and then read them back through the same
 * functions. Failed writes and the titles from the product's ini file are covered as well.
 */
#include "picklists/charity/charity_files.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>

#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "picklists/charity/charity_lists.h"
#include "picklists/pick_lists.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Separates the fields within an entry text, with six blanks in front of each mark.
const std::string Mark(1, '\xA0');

class CharityFilesTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        engine().session().CharityPath = "charity\\";
    }
    std::string read(const std::string& relative) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(home() / relative, content)) << relative;
        return content;
    }
    // The selection route's parts for one letter.
    std::string request(char letter) {
        // With SelectionRoute set, the parts are added to PendingAction. It is cleared first so
        // that the result holds this letter's charities and nothing from an earlier call.
        engine().pickLists().SelectionRoute = true;
        engine().pickLists().CharityLetter = letter;
        engine().session().PendingAction.clear();
        ReadCharityFile(engine());
        return engine().session().PendingAction;
    }
};

// Splitting trims the padding blanks, so an entry survives the round trip. A text without marks is
// all name and leaves the other two fields empty.
TEST_F(CharityFilesTest, EntryTextsJoinAndSplitTheThreeFields) {
    const std::string entry = MakeCharityEntry({"Oxfam", "Oxford", "202918"});
    EXPECT_EQ(entry, "Oxfam      " + Mark + "Oxford      " + Mark + "202918");
    EXPECT_EQ(SplitCharityEntry(entry), (Charity{"Oxfam", "Oxford", "202918"}));
    EXPECT_EQ(SplitCharityEntry("Only a name  "), (Charity{"Only a name", "", ""}));
}

// The address loses its trailing blanks, and a number made only of blanks becomes an empty line.
// That line must still be written, since a record is recognised by its count of three lines.
TEST_F(CharityFilesTest, CommasAreWrittenAsCharacter254AndReadBackAsCommas) {
    const std::string name = "Smith, Jones and Partners Trust";
    ASSERT_TRUE(WriteCharityFile(
        engine(), 'S',
        {MakeCharityEntry({name, "1 High St, Leeds   ", "   "}), MakeCharityEntry({"Blue Cross", "", "224392"})}));
    EXPECT_EQ(read("charity/zzCharS.dat"),
              "Smith\xFE Jones and Partners Trust\r\n1 High St\xFE Leeds\r\n\r\nBlue Cross\r\n\r\n224392\r\n");
    // The writer's "Char" is found by the reader's "char".
    EXPECT_EQ(request('S'),
              "|SSmith, Jones and Partners Trust\x81"
              "1 High St, Leeds\x81|SBlue Cross\x81\x81"
              "224392");
}

// The files are added in reverse order of preference: "chara" wins over "charc", and "char", once
// it exists, wins over both. Upper or lower case makes no difference to the search.
TEST_F(CharityFilesTest, ReadersTakeTheFirstNameVariantThatExists) {
    writeFile("charity/ZZCHARAB.DAT", "From chara\r\n\r\n1\r\n");
    writeFile("charity/zzcharcB.dat", "From charc\r\n\r\n1\r\n");
    EXPECT_EQ(request('B'),
              "|SFrom chara\x81\x81"
              "1");
    writeFile("charity/zzcharB.dat", "From char\r\n\r\n1\r\n");
    EXPECT_EQ(request('B'),
              "|SFrom char\x81\x81"
              "1");
    EXPECT_EQ(request('Q'), "") << "no file: nothing added";
}

// The nameless record at the front is skipped and does not count towards the limit, so the last
// charity given is number 521 and not 520. Each part starts with one bar, so counting bars counts
// charities.
TEST_F(CharityFilesTest, AFileOf600RecordsGives521AndNamelessOrShortRecordsAreLeftOut) {
    std::string file = "\r\nno name\r\n1\r\n";
    for (int n = 1; n <= 600; ++n)
        file += "Charity " + std::to_string(n) + "\r\nAddress\r\n" + std::to_string(n) + "\r\n";
    writeFile("charity/zzcharC.dat", file);
    const std::string parts = request('C');
    EXPECT_EQ(std::count(parts.begin(), parts.end(), '|'), 521);
    EXPECT_THAT(parts, ::testing::StartsWith("|SCharity 1\x81"));
    EXPECT_THAT(parts, ::testing::EndsWith("|SCharity 521\x81"
                                           "Address\x81"
                                           "521"));

    // The second record ends after its address line, and a record without all three lines is
    // dropped.
    EXPECT_EQ(ParseCharityRecords("Whole\r\nAddr\r\n1\r\nCut\r\nshort"),
              (std::vector<Charity>{{"Whole", "Addr", "1"}}));
}

TEST_F(CharityFilesTest, TheBrowserRouteGivesOptionsWithItsApostrophesTurned) {
    writeFile("charity/zzcharD.dat", "Dogs' Trust\r\n London \r\n227523\r\n");
    EXPECT_EQ(ReadCharityFile(engine(), 'D'), "<OPTION>Dogs\xB4 Trust|London|227523</OPTION>");
}

TEST_F(CharityFilesTest, AFolderThatCannotBeWrittenAsksRetryOrCancel) {
    // A plain file stands where the path needs a folder, so no attempt can succeed and the outcome
    // depends only on the answers.
    writeFile("blocker", "a plain file");
    engine().session().CharityPath = "blocker\\charity\\";
    ui().queueReply(ButtonRetry);
    ui().queueReply(ButtonCancel);
    EXPECT_FALSE(WriteCharityFile(engine(), 'A', {MakeCharityEntry({"A", "", ""})}));
    ASSERT_EQ(ui().shown.size(), 2u) << "Retry tried once more, Cancel gave up";
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "Error updating charity file");
    EXPECT_EQ(ui().shown[0].buttons, 5 + 48);

    // Unanswered, the retries end.
    ui().shown.clear();
    // The two queued answers are used up by now. With none left, the writer gives up after five
    // messages instead of asking for ever.
    EXPECT_FALSE(WriteCharityFile(engine(), 'A', {MakeCharityEntry({"A", "", ""})}));
    EXPECT_EQ(ui().shown.size(), 5u);
}

TEST_F(CharityFilesTest, ACancelledWriteLeavesTheOldFileWhole) {
    engine().session().CharityPath = "charity\\";
    writeFile("charity/zzCharA.dat", "Old\r\n\r\n1\r\n");
    // Makes the write step fail as if the disk were full. The hook is set outside the fixture's
    // engine, so it is taken out again below before other tests write files.
    SetReplaceStepCheck([](ReplaceStep step) { return step == ReplaceStep::Write ? ENOSPC : 0; });
    ui().queueReply(ButtonCancel);
    EXPECT_FALSE(WriteCharityFile(engine(), 'A', {MakeCharityEntry({"New", "", ""})}));
    SetReplaceStepCheck(nullptr);
    EXPECT_EQ(read("charity/zzCharA.dat"), "Old\r\n\r\n1\r\n");
}

// The keys are read in the order @, A, B, C and so on. C is missing, so reading stops there and
// the title under D is not taken.
TEST_F(CharityFilesTest, TheTitlesComeFromTheProductIniUpToTheFirstMissingKey) {
    writeFile("zzprod.ini",
              "[Title List]\r\nList Type=Charities\r\n@=(All Charities)\r\nA=Animals\r\nB=Blind\r\nD=Disabled\r\n");
    const CharityTitles titles = ReadCharityTitles(engine());
    EXPECT_EQ(titles.listType, "Charities");
    EXPECT_EQ(titles.sections, (std::vector<std::string>{"(All Charities)", "Animals", "Blind"}));
}

// In the second case the first comma gains a blank, the next one already has its own and ends the
// work, and so "Fish,Reptiles" stays as it is.
TEST_F(CharityFilesTest, GroupTitlesGainBlanksAfterCommasUpToTheFirstSpacedOne) {
    const struct {
        const char* title;
        const char* spaced;
    } cases[] = {
        {"Animals,Birds,Fish", "Animals, Birds, Fish"},
        {"Animals,Birds, Fish,Reptiles", "Animals, Birds, Fish,Reptiles"},
        {"Animals, Birds,Fish", "Animals, Birds,Fish"},
        {"Trailing,", "Trailing, "},
        {"None", "None"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpaceTitleCommas(c.title), c.spaced) << c.title;
}

}  // namespace
}  // namespace torvaline
