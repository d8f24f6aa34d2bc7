/*
 * Drives the online will import from search to stored answers, against an importer program that
 * the test controls. A test writes the importer's answer files, clicks through the window in the
 * order search, row, load, and then reads the rows, the last message box, the stored cells and the
 * args.txt and stdin.txt left by the run. Some tests call FetchWillData directly to check the
 * importer run without the window. The last fixture uses a manual clock, so that the wait for a
 * slow importer can run out at once.
 */
#include "exchange/online/online_will_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/database_access.h"
#include "engine/session.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_will_fixture.h"
#include "exchange/online/online_list_fixture.h"
#include "foundation/text/text.h"
#include "script/commands/xml/xml_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using testing::ReadWholeFile;

const std::string Bom = "\xEF\xBB\xBF";

// The count is given apart from the entries, so an answer can claim 51 matches while it holds a
// single one.
std::string listOf(const std::string& entries, const std::string& numRead) {
    return Bom + "<?xml version=\"1.0\"?><ROOT>" + entries + "<RecordData NumRead=\"" + numRead + "\"/></ROOT>";
}
// The id also forms the reference: entry("77") carries ID 77 and reference R77, and the window is
// expected to list it under the key Key77.
std::string entry(const std::string& id, const std::string& name = "A Client") {
    return "<EntryData ID=\"" + id + "\" Name=\"" + name + "\" Email=\"a@example.org\" Reference=\"R" + id +
           "\" DateOfBirth=\"01/01/1970\"/>";
}
// The name is escaped twice. Parsing the XML turns &amp;nbsp; into the text &nbsp;, which the
// import must still turn into a plain space to give "John Smith".
const std::string OneWill = Bom +
                            "<MUQIData><Ref sf=\"tmp.qyPSNName1\" sc=\"Person010000\">John&amp;nbsp;Smith</Ref>"
                            "<Ref sf=\"tmp.qyWILCapConfirm\" sc=\"qyWILCap\">Y</Ref></MUQIData>";

class OnlineWillListTest : public testing::RealClockSampleTest {
protected:
    void SetUp() override {
        RealClockSampleTest::SetUp();
        // Both values are stored with a leading ">*", and the key has trailing blanks as well. The
        // first test expects them to reach the importer without these, while the space inside the
        // password stays.
        engine().store().Write("ANSY105D", ">*  KEY-0001  ");
        engine().store().Write("ANSY105E", ">*s3cret pass");
        answeringImporter();
        list_ = std::make_unique<ImportFromService>(engine());
        list_->Load();
    }
    std::string stored(const std::string& code) { return testing::CellValue(engine(), testing::StoreName(code)); }
    ImportFromService& window() { return *list_; }

private:
    std::unique_ptr<ImportFromService> list_;
};

TEST_F(OnlineWillListTest, ASearchListsTheWillsAndTheCredentialsGoOnStandardInputOnly) {
    write("answer-GetWillList.txt", listOf(entry("77", "John Smith") + entry("78"), "2"));
    window().SearchClicked();
    // A fatal check, because the lines below index Rows[0], which is undefined on an empty list.
    ASSERT_EQ(window().Rows.size(), 2u) << lastBox();
    EXPECT_EQ(window().Rows[0].key, "Key77");
    EXPECT_EQ(window().Rows[0].name, "John Smith");
    EXPECT_EQ(window().Rows[0].reference, "R77");
    EXPECT_EQ(engine().database().records.ListRowCount, 2);
    EXPECT_FALSE(window().FiftyMessageVisible);
    // An empty search box sends "null"; the key and password places hold "-".
    EXPECT_EQ(ReadWholeFile(home() / "args.txt"), "GetWillList\n-\n-\nnull\nnull\n");
    // Key and password arrive here one to a line, followed by the service address, so they need
    // not appear among the program's arguments, where other processes could see them.
    EXPECT_EQ(ReadWholeFile(home() / "stdin.txt"), "KEY-0001\ns3cret pass\nfile:online\n");
    EXPECT_EQ(window().Columns.size(), 4u);
    EXPECT_EQ(window().FormIntro1, "Here you can import Will information from the Kindrel Lorvan Service.");
}

TEST_F(OnlineWillListTest, TheSearchTextTravelsAsOneArgument) {
    write("answer-GetWillList.txt", listOf("", "0"));
    // Quotes, a semicolon, a variable and a star would be split or expanded by a shell. The text
    // must come out unchanged on one line of args.txt, which shows that no shell has read it.
    window().SearchName = "Smith; rm -rf \"$HOME\" *";
    window().SearchClicked();
    EXPECT_EQ(ReadWholeFile(home() / "args.txt"), "GetWillList\n-\n-\nSmith; rm -rf \"$HOME\" *\nnull\n");
    EXPECT_TRUE(window().Rows.empty());
}

TEST_F(OnlineWillListTest, TheNoticeShowsAboveFiftyMatches) {
    // The notice follows NumRead and not the rows: every answer here holds one entry, yet 50
    // leaves the notice hidden and 51 shows it.
    for (const auto& [numRead, shown] :
         std::vector<std::pair<std::string, bool>>{{"50", false}, {"51", true}, {"999", true}}) {
        write("answer-GetWillList.txt", listOf(entry("1"), numRead));
        window().SearchClicked();
        EXPECT_EQ(window().FiftyMessageVisible, shown) << numRead;
    }
}

TEST_F(OnlineWillListTest, AListWithoutTheMarkLoadsWholeAndLongListsAreCutAtFifty) {
    std::string entries;
    for (int id = 1; id <= 60; ++id) entries += entry(std::to_string(id));
    // Cuts off the three bytes of Bom. A reader that dropped three bytes without looking would
    // lose "<?x" and could not parse the list.
    write("answer-GetWillList.txt", listOf(entries, "60").substr(3));
    window().SearchClicked();
    EXPECT_EQ(window().Rows.size(), 50u);
}

TEST_F(OnlineWillListTest, DuplicateIdsEndTheSearchWithTheLogLabelsOnly) {
    // The ids are read in order 5, 6, 5, 7. The second 5 ends the search, so the two rows before
    // it stay and 7 is not added.
    write("answer-GetWillList.txt", listOf(entry("5") + entry("6") + entry("5") + entry("7"), "4"));
    window().SearchClicked();
    EXPECT_EQ(window().Rows.size(), 2u);
    EXPECT_TRUE(lastBox().starts_with("wserror:")) << lastBox();
    const std::string log = ReadWholeFile(home() / "YOSKError.log");
    // The log holds four quoted labels, each ended by CR LF, with no values after them. The exact
    // comparison fails as soon as a key, password or search text gets into the file.
    EXPECT_EQ(log, "\"Calling:\"\r\n\"Service:\"\r\n\"Password:\"\r\n\"Params:\"\r\n");
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
}

TEST_F(OnlineWillListTest, BadListsEndTheSearchWithAMessage) {
    // Three kinds of bad list: an entry lacking Email, Reference and DateOfBirth, a document cut
    // off inside a tag, and a well-formed one with no RecordData.
    for (const std::string& answer :
         {listOf("<EntryData ID=\"9\" Name=\"x\"/>", "1"), Bom + "<?xml version=\"1.0\"?><ROOT><EntryData",
          Bom + "<?xml version=\"1.0\"?><ROOT/>"}) {
        // Without this a message from the previous answer could satisfy the check on lastBox.
        ui().shown.clear();
        write("answer-GetWillList.txt", answer);
        window().SearchClicked();
        EXPECT_TRUE(window().Rows.empty());
        EXPECT_TRUE(lastBox().starts_with("wserror:")) << answer;
    }
    // An answer that is error text rather than XML is shown as it stands, without the mark and
    // without the "wserror:" prefix.
    write("answer-GetWillList.txt", Bom + "Error: account not found");
    window().SearchClicked();
    EXPECT_EQ(lastBox(), "Error: account not found");
}

TEST_F(OnlineWillListTest, AClickEnablesLoadAndANewSearchDisablesIt) {
    write("answer-GetWillList.txt", listOf(entry("77"), "1"));
    window().SearchClicked();
    EXPECT_FALSE(window().LoadEnabled);
    window().WillListClicked(0);
    EXPECT_TRUE(window().LoadEnabled);
    // The answer is the same as before, so it is the new search itself that drops the earlier
    // choice and disables loading.
    window().SearchClicked();
    EXPECT_FALSE(window().LoadEnabled);
}

TEST_F(OnlineWillListTest, LoadingKey77FetchesEntry77AndImportsIt) {
    write("answer-GetWillList.txt", listOf(entry("77"), "1"));
    write("answer-GetWillData.txt", OneWill);
    window().SearchClicked();
    window().WillListClicked(0);
    window().LoadClicked();
    EXPECT_TRUE(window().CloseRequested);
    // The fourth argument is the search text and the fifth the entry id, with "null" for the one
    // not used. The id goes out as 77, without the "Key" that the list puts before it. The file
    // shows the second run only.
    EXPECT_EQ(ReadWholeFile(home() / "args.txt"), "GetWillData\n-\n-\nnull\n77\n");
    EXPECT_EQ(stored("ANSIN12"), ">*John Smith");
    // "A" tells an imported will from a failed one: the two tests that follow expect "B" in the
    // same cell.
    EXPECT_EQ(stored("NEXTSET1"), "A");
}

// An error text counts as an answer, so the load goes on to the sections. They find no will fields
// and write their defaults: D, B, and a name cell with ">" followed by blanks only.
TEST_F(OnlineWillListTest, AnErrorResultShowsItsTextAndTheSectionsWriteOnlyTheirDefaults) {
    write("answer-GetWillList.txt", listOf(entry("77"), "1"));
    write("answer-GetWillData.txt", Bom + "Error: account not found");
    window().SearchClicked();
    window().WillListClicked(0);
    window().LoadClicked();
    EXPECT_EQ(lastBox(), "Error: account not found");
    // The shared document still holds the list.
    EXPECT_TRUE(XmlDocumentBuild(engine()).child("ROOT"));
    EXPECT_EQ(stored("TITLEF1"), "D");
    EXPECT_EQ(stored("NEXTSET1"), "B");
    EXPECT_EQ(stored("ANSIN12").substr(0, 1), ">");
    EXPECT_EQ(Trim(stored("ANSIN12").substr(1)), "");
}

TEST_F(OnlineWillListTest, AWillDocumentThatDoesNotParseShowsAMessageAndGoesOnAsAfterAnError) {
    write("answer-GetWillList.txt", listOf(entry("77"), "1"));
    // The text stops in the middle of an attribute, so the parser must reject it.
    write("answer-GetWillData.txt", Bom + "<MUQIData><Ref sf=\"tmp.qyPSNName1\" sc=");
    window().SearchClicked();
    window().WillListClicked(0);
    window().LoadClicked();
    EXPECT_NE(lastBox().find("not a will-data document"), std::string::npos) << lastBox();
    EXPECT_EQ(stored("NEXTSET1"), "B");
}

TEST_F(OnlineWillListTest, AWillWithoutTheMarkLoadsWhole) {
    write("answer-GetWillData.txt", OneWill.substr(3));
    ASSERT_TRUE(engine().onlineImport().FetchWillData("1"));
    // The lookup leaves out the "tmp." that stands before the field name in the document's sf
    // attribute. The second argument is matched with sc.
    EXPECT_EQ(engine().onlineImport().ImportFieldText("qyPSNName1", "Person010000"), "John Smith");
}

// A failed importer gives a message and no import, and an earlier run's file is never read.
TEST_F(OnlineWillListTest, AFailedImporterStopsTheLoadBeforeTheSections) {
    struct Case {
        std::string name;
        std::string body;  // empty: no importer
        std::string message;
    };
    const Case cases[] = {
        {"exits non-zero", "exit 3", "exit status 3"},
        {"writes a huge result", "truncate -s 100M YOSKServiceResult.txt", "too large"},
        {"writes nothing", "true", "left no result"},
        {"missing", "", "missing"},
    };
    for (const Case& c : cases) {
        ui().shown.clear();
        // Cells are emptied between cases, so that nothing kept from one case can answer for the
        // next.
        engine().store().cells().FreeAll();
        // The will of an earlier run is still in the working folder.
        write("YOSKServiceResult.txt", OneWill);
        if (c.body.empty())
            std::filesystem::remove(home() / "torvaline-online-importer");
        else
            fakeImporter(c.body);
        EXPECT_FALSE(engine().onlineImport().FetchWillData("77")) << c.name;
        EXPECT_NE(lastBox().find(c.message), std::string::npos) << c.name << ": " << lastBox();
        // With no importer the old file may stay, so that case is left out. In the others it must
        // be gone or differ in size, as after the 100 MB result.
        if (!c.body.empty()) {
            std::error_code missing;
            const auto size = std::filesystem::file_size(home() / "YOSKServiceResult.txt", missing);
            EXPECT_TRUE(missing || size != OneWill.size()) << c.name;
        }
        // The leftover will would give "John Smith" here, so an empty text shows that it was not
        // read.
        EXPECT_EQ(engine().onlineImport().ImportFieldText("qyPSNName1", "Person010000"), "") << c.name;
    }
    // Through the window the load ends without any section writing.
    answeringImporter();
    write("answer-GetWillList.txt", listOf(entry("77"), "1"));
    window().SearchClicked();
    window().WillListClicked(0);
    // The importer is replaced only after the list has arrived, so that the search works and the
    // fetch of the will fails.
    fakeImporter("exit 1");
    window().LoadClicked();
    EXPECT_TRUE(window().CloseRequested);
    // Empty cells show that the sections did not run at all. After an error text they would have
    // written "D" and "B".
    EXPECT_EQ(stored("TITLEF1"), "");
    EXPECT_EQ(stored("NEXTSET1"), "");
}

TEST_F(OnlineWillListTest, OurImporterReadsTheSamplesFolderAddress) {
    // copy_file throws when its target exists, so the importer placed by SetUp has to go first.
    std::filesystem::remove(home() / "torvaline-online-importer");
    std::filesystem::copy_file(TORVALINE_ONLINE_IMPORTER, home() / "torvaline-online-importer");
    window().SearchClicked();
    ASSERT_EQ(window().Rows.size(), 2u) << lastBox();
    window().WillListClicked(1);
    window().LoadClicked();
    EXPECT_EQ(stored("ANSIN12"), ">*Rowan Green");
    EXPECT_EQ(stored("EX1F"), ">*Ellen Green");
    // The fetch returns true although no such will exists: the importer ran and left a result, and
    // the text of that result is shown. False is for a run that failed or was refused.
    EXPECT_TRUE(engine().onlineImport().FetchWillData("999"));
    EXPECT_EQ(lastBox(), "Error: no such will");
}

TEST_F(OnlineWillListTest, AnEntryIdOutsideItsLettersIsRefusedUnrun) {
    EXPECT_FALSE(engine().onlineImport().FetchWillData("../77"));
    // A run leaves args.txt behind, so its absence shows that the id was refused before the
    // importer started.
    EXPECT_FALSE(std::filesystem::exists(home() / "args.txt"));
}

TEST_F(OnlineWillListTest, EditionA1TakesTheAccountFromItsOwnersFileOnly) {
    engine().session().CompanyCode = "a1";
    const auto file = home().parent_path() / "config" / "online-account.ini";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "OnlineAccountKey=AB-1234-CDE-5678-FGH\nOnlineAccountPassword=pa55word\n";
    // Only the owner may read the account file. The same file is read again below with group read
    // added, and then the password comes back empty and the message names chmod 600.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    OnlineAccount account = OnlineAccountOf(engine());
    EXPECT_EQ(account.key, "AB-1234-CDE-5678-FGH");
    EXPECT_EQ(account.password, "pa55word");
    std::filesystem::permissions(file, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    account = OnlineAccountOf(engine());
    EXPECT_EQ(account.password, "");
    EXPECT_NE(lastBox().find("chmod 600"), std::string::npos);
}

// The ten seconds pass at once on the manual clock while the importer sleeps on.
class OnlineImporterTimeOutTest : public testing::SampleEditionTest {};

TEST_F(OnlineImporterTimeOutTest, AnImporterPastTheWaitIsEndedAndItsResultNeverRead) {
    // With exec the sleep takes the place of the shell, so ending the started process ends the
    // sleep too and leaves no child running.
    writeFile("torvaline-online-importer", "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions(home() / "torvaline-online-importer", std::filesystem::perms::owner_all);
    writeFile("YOSKServiceResult.txt", OneWill);
    EXPECT_FALSE(engine().onlineImport().FetchWillData("77"));
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_NE(ui().shown.back().prompt.find("did not answer in time"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home() / "YOSKServiceResult.txt"));
}

}  // namespace
}  // namespace torvaline
