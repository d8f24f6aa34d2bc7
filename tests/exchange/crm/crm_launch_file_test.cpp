/*
 * These tests check how ReadCrmLaunchFile takes a client's launch XML into the session and the
 * answer store, and which outcome it reports. A test usually writes a changed copy of a stored
 * launch file, sometimes saves an interview file for the read to find, calls the read and then
 * inspects answers, file names and message boxes. Two tests go on to write the answers file, to
 * show how the letters in the store map back to the CRM's values. The product table and activity
 * list are loaded first, because the read narrows them to the launched product.
 */
#include "exchange/crm/crm_launch_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "exchange/crm/crm_answers_file.h"
#include "exchange/crm/crm_test_support.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "store/cells/store_support.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class CrmLaunchFileTest : public CrmLinkedTest {
protected:
    void SetUp() override {
        CrmLinkedTest::SetUp();
        engine().catalogue().LoadProductTable();
        engine().activity().LoadActivityList();
    }
    // The changes are plain text replacements made in order, each working on the result of the one
    // before. The search text must match the fixture exactly, or the test runs on an unchanged
    // file. The file name always carries C1001, whatever reference the XML holds.
    void launch(const std::string& product, const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        std::string text = CrmFixture("launch_" + product + ".xml");
        for (const auto& [from, to] : changes) text = Replace(text, from, to);
        writeExchangeFile("Launch_C1001.xml", text);
    }
    // An interview file of the client in the data folder, holding `answers`.
    void interviewFile(const std::string& name, const std::vector<std::pair<std::string, std::string>>& answers) {
        // The answers go through the store because SaveInterviewFile saves what the store holds.
        // They are blanked again below, so a value seen later must have been loaded from the file.
        for (const auto& [variable, value] : answers) answer(variable, value);
        std::string path = engine().session().SourcePath + name;
        EXPECT_TRUE(SaveInterviewFile(engine(), path));
        // In a helper a failed ASSERT leaves only the helper, so the calling test would go on with
        // the answers still in the store.
        ASSERT_TRUE(std::filesystem::exists(engine().paths().toHost(path))) << path;
        for (const auto& [variable, value] : answers) answer(variable, "");
        engine().commands().UnsavedChanges = false;  // as at start-up
    }
    // What an answer holds, unanswered questions as "".
    std::string text(const std::string& name) { return BlankUnansweredMarker(Mid(stored(name), 3)); }
    // Gives the first box with this title or nullptr. Tests that loop clear ui().shown each round,
    // so as not to find a box from the round before.
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }
};

TEST_F(CrmLaunchFileTest, AWillsClientIsReadIntoTheStoreAndWrittenBackAsSheCameIn) {
    launch("wq");
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(engine().session().ProductCode, "wq");
    EXPECT_EQ(engine().session().CurrentFileName, "C1001.wq1");
    // The store keeps choices as letters. The write at the end of this test turns them back: B in
    // ANSIN11 gives "F", C in TITLEF1 gives "Ms" and D in ANSIN24 gives "L".
    EXPECT_EQ(stored("ANSIN11"), "B");
    EXPECT_EQ(stored("TITLEF1"), "C");
    EXPECT_EQ(stored("ANSIN24"), "D");
    EXPECT_EQ(rawValue("ANSIN12"), ">*Mary  Smith") << "an empty middle name leaves two blanks";
    EXPECT_EQ(stored("ANSIN14"), ">AMolly");
    EXPECT_EQ(stored("ADDA"), ">A1 High Street");
    EXPECT_EQ(stored("ADDF"), ">AKB1 1AA");
    EXPECT_EQ(text("ADDC"), "") << "an empty line is not written";
    EXPECT_EQ(text("ANSIN15R"), "");
    EXPECT_EQ(stored("INH"), ">*John Paul Jones");
    EXPECT_EQ(stored("INW"), ">*John Paul Jones");
    EXPECT_EQ(stored("SSEX"), "A");
    EXPECT_EQ(stored("ANSIN36A"), ">*Dr");
    // Names start at AD5 and addresses at AD35, so a person's address is 30 places after the name.
    // The second person has no address, which leaves AD36 unanswered.
    EXPECT_EQ(stored("AD5"), ">*Ann Green");
    EXPECT_EQ(stored("AD6"), ">*Bob Brown");
    EXPECT_EQ(stored("AD35"), ">A2 Low Road");
    EXPECT_EQ(text("AD36"), "");
    EXPECT_EQ(stored("AD1"), "A");
    // Filling the store from the launch file does not count as a change by the user.
    EXPECT_FALSE(engine().commands().UnsavedChanges);

    WriteCrmAnswersXml(engine());
    const std::string answers = answersFile();
    EXPECT_THAT(answers, HasSubstr("<Gender>F</Gender>"));
    EXPECT_THAT(answers, HasSubstr("<Title>Ms</Title>"));
    EXPECT_THAT(answers, HasSubstr("<MaritalStatus>L</MaritalStatus>"));
}

// The two directions differ for this status. Reading W leaves both answers blank, while a C
// already in the store is written as W.
TEST_F(CrmLaunchFileTest, WidowedIsNeverReadButTheStoresLetterCIsWrittenAsW) {
    launch("wq", {{"<MaritalStatus>L</MaritalStatus>", "<MaritalStatus>W</MaritalStatus>"}});
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(text("ANSIN24"), "");
    EXPECT_EQ(text("ANSIN24A"), "");
    answer("ANSIN24", "C");
    WriteCrmAnswersXml(engine());
    EXPECT_THAT(answersFile(), HasSubstr("<MaritalStatus>W</MaritalStatus>"));
}

// The product is the first two characters of the activity in lower case: "wq1" gives "wq" and
// "(wq" gives "(w". The single entry left in the list is the caption found for the activity, which
// is empty for "wq1".
TEST_F(CrmLaunchFileTest, TheActivityNarrowsTheListToItsProduct) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"WQ", "wq", "Create/Modify Will"},
        {"wq1", "wq", ""},
        {"(wq", "(w", "(wq"},  // an early "(" keeps the text and stops nothing
    };
    for (const auto& [activity, product, caption] : cases) {
        // The read blanks table rows, so without a fresh table the check on row 2 would pass on
        // what the previous round left.
        engine().catalogue().LoadProductTable();
        launch("wq", {{"<ActivityID>WQ</ActivityID>", "<ActivityID>" + activity + "</ActivityID>"}});
        ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done) << activity;
        EXPECT_EQ(engine().session().ProductCode, product) << activity;
        EXPECT_EQ(engine().activity().entries, std::vector<std::string>{caption}) << activity;
        EXPECT_EQ(engine().catalogue().ProductRows[2], "") << activity;
    }
}

// The launch file is found under the good id C1001, and it is the reference inside it that makes
// the read fail. The return file is gone all the same, and the reading flag is cleared on this
// path too.
TEST_F(CrmLaunchFileTest, ALeftoverReturnFileIsDeletedEvenWhenTheReadFails) {
    launch("wq", {{"<CRMReference>C1001</CRMReference>", "<CRMReference>../x</CRMReference>"}});
    writeExchangeFile("Return_C1001.xml", "old");
    EXPECT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(exchangeFile("Return_C1001.xml")));
    ASSERT_NE(box("CRM XML Read Error"), nullptr);
    EXPECT_THAT(box("CRM XML Read Error")->prompt, HasSubstr("../x"));
    EXPECT_FALSE(engine().crmLink().ReadingLaunchFile);
}

// There is no C1001.wq2, and this must not be reported as a failed load. The current name still
// becomes the second client's, so a later save does not go to the first client's file.
TEST_F(CrmLaunchFileTest, TheSecondClientOfAWillWithoutAFileStartsFromTheFirstClientsFile) {
    interviewFile("C1001.wq1", {{"SURNAME", ">*from the first file"}});
    launch("wq", {{"<PersonIndicator>1</PersonIndicator>", "<PersonIndicator>2</PersonIndicator>"}});
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(engine().session().CurrentFileName, "C1001.wq2");
    EXPECT_EQ(box("Load failed"), nullptr);
}

// The same situation as for a will, with a first client's file on disk, but here its SURNAME must
// not reach the store.
TEST_F(CrmLaunchFileTest, ThePowerOfAttorneysSecondClientLoadsNothing) {
    interviewFile("C1001.pa1", {{"SURNAME", ">*first"}});
    launch("pa", {{"<PersonIndicator>1</PersonIndicator>", "<PersonIndicator>2</PersonIndicator>"}});
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(engine().session().CurrentFileName, "C1001.pa2");
    EXPECT_EQ(text("SURNAME"), "");
}

// SURNAME is not among the launch values and keeps what the file held. ANSIN14 is in both, and
// "Molly" winning shows that the file is loaded before the launch values are written.
TEST_F(CrmLaunchFileTest, TheFirstClientsOwnFileIsLoadedAndTheLaunchValuesGoOverIt) {
    interviewFile("C1001.wq1", {{"SURNAME", ">*kept from the file"}, {"ANSIN14", ">AOld alias"}});
    launch("wq");
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(stored("SURNAME"), ">*kept from the file");
    EXPECT_EQ(stored("ANSIN14"), ">AMolly");
}

// The second path begins in the data folder but climbs out through "..", so looking at its start
// alone would let it through. A refused file does not fail the read: the outcome is still Done,
// with a "Load failed" box.
TEST_F(CrmLaunchFileTest, AnInterviewFileOutsideTheDataAndExchangeFoldersIsRefused) {
    interviewFile("C1001.wq1", {{"SURNAME", ">*named file"}});
    const std::vector<std::pair<std::string, bool>> cases = {
        {"files\\C1001.wq1", true},
        {"files\\..\\zzprod.ini", false},
        {"/etc/passwd", false},
    };
    for (const auto& [path, loaded] : cases) {
        ui().shown.clear();
        // Clears the name loaded in the first round, which would otherwise look like a load in the
        // refused ones.
        answer("SURNAME", "");
        launch("wq", {{"<BinaryFilename></BinaryFilename>", "<BinaryFilename>" + path + "</BinaryFilename>"},
                      {"<PersonIndicator>1</PersonIndicator>", "<PersonIndicator>3</PersonIndicator>"}});
        ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done) << path;
        EXPECT_EQ(text("SURNAME"), loaded ? "named file" : "") << path;
        EXPECT_EQ(box("Load failed") != nullptr, !loaded) << path;
    }
}

// With product code sq already set, the read stops at noting the pending action. Unlike in the
// failing read above, the return file is kept.
TEST_F(CrmLaunchFileTest, TheSystemParametersOnlyNoteTheirOpenMode) {
    engine().session().ProductCode = "sq";
    writeExchangeFile("Return_C1001.xml", "kept");
    EXPECT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::NotRead);
    EXPECT_EQ(engine().session().PendingAction, "Read System Questionnaire");
    EXPECT_TRUE(std::filesystem::exists(exchangeFile("Return_C1001.xml")));
    EXPECT_TRUE(ui().shown.empty());
}

// No launch file is written here, so C1001 stands for a proper id whose file is missing. The other
// two are ids that point outside the folder, and they end the same way.
TEST_F(CrmLaunchFileTest, AMissingLaunchFileOrAnUnsafeIdEndsTheProgram) {
    for (const std::string id : {"C1001", "../x", ".."}) {
        ui().shown.clear();
        engine().crmLink().LaunchId = id;
        EXPECT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::ProgramEnded) << id;
        ASSERT_NE(box("Missing XML Directory"), nullptr) << id;
        EXPECT_THAT(box("Missing XML Directory")->prompt, HasSubstr("This application will now close"));
        EXPECT_TRUE(engine().endRequested());
    }
}

// A file that is present but cut off does not end the program as a missing one does. The read
// reports Done, with an empty product code and no answers.
TEST_F(CrmLaunchFileTest, ALaunchFileThatIsNotXmlReadsAsEmptyValues) {
    writeExchangeFile("Launch_C1001.xml", "<ROOT><CRMReference>C1001</CRM");
    EXPECT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(engine().session().ProductCode, "");
    EXPECT_EQ(text("ANSIN12"), "");
    EXPECT_EQ(box("CRM XML Read Error"), nullptr);
}

// The first person has no Address element and takes up no place, so Name 1 lands in AD5. Name k
// goes to AD(4 + k) and its address to AD(34 + k), up to k = 20 at AD24 and AD54. Names 21 to 25
// are dropped, and AD25 and AD55 stay blank.
TEST_F(CrmLaunchFileTest, TwentyFiveDataBlockNamesFillTheTwentyPlacesAndAPersonWithoutAChildIsSkipped) {
    std::string persons = "<Person><Name>No Address</Name></Person>";
    for (int k = 1; k <= 25; ++k)
        persons += "<Person><Name>Name " + std::to_string(k) + "</Name><Address>Address " + std::to_string(k) +
                   "</Address></Person>";
    // The second change removes the fixture's other person, so that only the generated ones are
    // left to fill the places.
    launch("wq", {{"<Person><Name>Ann Green</Name><Address>2 Low Road</Address></Person>", persons},
                  {"<Person><Name>Bob Brown</Name><Address></Address></Person>", ""}});
    ASSERT_EQ(ReadCrmLaunchFile(engine()), CrmReadOutcome::Done);
    EXPECT_EQ(stored("AD5"), ">*Name 1");
    EXPECT_EQ(stored("AD24"), ">*Name 20");
    EXPECT_EQ(text("AD25"), "");
    EXPECT_EQ(stored("AD35"), ">AAddress 1");
    EXPECT_EQ(stored("AD54"), ">AAddress 20");
    EXPECT_EQ(text("AD55"), "");
}

}  // namespace
}  // namespace torvaline::testing
