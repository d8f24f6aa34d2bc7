#include "store/files/save_verification.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/file_details.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"
#include "store/store_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

class SaveVerificationTest : public testing::StoreTest {
protected:
    // A file read back has not been walked yet: its answers are read whatever the route.
    std::string look(std::string name, std::string option = "ANY") {
        return StoreTest::look(std::move(name), std::move(option));
    }
    void SetUp() override {
        StoreTest::SetUp();
        Session& session = engine().session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.CurrentFileName = "Smith.wq1";
        session.UserId = "JB";
        clock().set({2026, 2, 3, 4, 5, 6, 0});
        write("ANSIN12", ">*John Smith");
    }
    bool verify() { return VerifyBeforeSave(engine(), "Smith.wq1"); }
    std::string contentOf(const fs::path& file) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(file, content)) << file;
        return content;
    }
    static fs::perms permissionsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }
};

TEST_F(SaveVerificationTest, CompleteStorePassesAndClearsThePendingAction) {
    engine().session().PendingAction = "something";
    EXPECT_TRUE(verify());
    EXPECT_EQ(engine().session().PendingAction, "");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(SaveVerificationTest, ValuesThatPassAndValuesThatFail) {
    struct Case {
        std::string code;
        std::string value;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"TMPSTREF", "", true},                   // a script temporary may be empty
        {"ANSIN20", "?........?", true},          // unanswered is not empty
        {"ANSIN21", ">*Verify data test", true},  // the marker is matched with its case
        {"ANSIN22", "", false},
        {"ANSIN23", ">*a verify data test value", false},
        {"ADDR1", "", false},  // outside a power-of-attorney activity
    };
    for (const Case& c : cases) {
        look("INIT");
        write(c.code, c.value);
        EXPECT_EQ(verify(), c.passes) << c.code;
    }
}

TEST_F(SaveVerificationTest, CellsBeyondTheThousandthAreNotChecked) {
    store().SetStoreSize(2000);
    store().cells().SetCell(1500, "ANSIN50   ");
    EXPECT_TRUE(verify());
}

TEST_F(SaveVerificationTest, StoreWithAnEmptyNamedValueWritesNoInterviewFileButTheLogAndACopy) {
    write("ANSIN13", "");
    std::string name = "SAVE";
    std::string path = "Smith.wq1";
    std::string option;
    store().AccessStore(name, path, option);

    EXPECT_FALSE(fs::exists(home() / "Smith.wq1"));
    EXPECT_EQ(engine().session().PendingAction, "SAVE failed");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(contentOf(home() / ErrorLogFileName),
              "This file has failed a verification check as this interview appears to be missing some mandatory "
              "data in ANSIN13 \r\n"
              "File:Smith.wq1\r\n"
              "Date:03/02/202604:05:06\r\n"
              "User:JB\r\n");
    const std::string copy = contentOf(home() / "Error_file_Smith.wq1");
    EXPECT_EQ(copy.substr(0, 3), "HD5");
    EXPECT_NE(copy.find(">*John Smith\r\n"), std::string::npos);
    EXPECT_EQ(permissionsOf(home() / "Error_file_Smith.wq1"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(permissionsOf(home() / ErrorLogFileName), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Warning");
    EXPECT_EQ(ui().shown[0].buttons, 48);
    EXPECT_EQ(ui().shown[0].prompt,
              "This file has failed a verification check as this interview appears to be missing some mandatory "
              "data in ANSIN13 \r\n\r\nPlease:\r\n"
              "Review the interview and ensure all fields have proper inputs/options as required.\r\n"
              "Report this matter to your System Administrator\r\n\r\n"
              "The original file has NOT been saved, but a copy of the file has been made.");
}

TEST_F(SaveVerificationTest, FailuresAreAppendedToTheLogFolderOfTheProductSettings) {
    writeFile("zzprod.ini", "[Default Paths]\r\nLog Path=logs\r\nTest Log Path=testlogs\\\r\n");
    write("ANSIN13", "");
    EXPECT_FALSE(verify());
    EXPECT_FALSE(verify());
    const std::string log = contentOf(home() / "logs" / ErrorLogFileName);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 8);
    EXPECT_TRUE(fs::exists(home() / "logs" / "Error_file_Smith.wq1"));

    engine().company().TestKeyPrefix = "Test ";
    EXPECT_FALSE(verify());
    EXPECT_TRUE(fs::exists(home() / "testlogs" / ErrorLogFileName));
}

TEST_F(SaveVerificationTest, CopyOfAScrambledEditionIsPlainAndReadsBack) {
    engine().session().CompanyCode = "e8";
    engine().fileDetails().SetFileDetail("FileType=", "Encrypted");
    write("ANSIN13", "");
    EXPECT_FALSE(verify());
    const std::string copy = contentOf(home() / "Error_file_Smith.wq1");
    EXPECT_NE(copy.find(">*John Smith\r\n"), std::string::npos);
    EXPECT_EQ(copy.find("Encrypted"), std::string::npos);
}

TEST_F(SaveVerificationTest, LogThatCannotBeWrittenIsToldAndTheSaveStillFails) {
    fs::create_directories(home() / ErrorLogFileName);  // a folder where the log should be
    write("ANSIN13", "");
    EXPECT_FALSE(verify());
    EXPECT_EQ(engine().session().PendingAction, "SAVE failed");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_TRUE(ui().shown[0].prompt.ends_with("\r\n\r\nAn error occured trying to log this error"));
}

TEST_F(SaveVerificationTest, BoxShowsWhileMessagesAreSilencedButNeverBlocksTheWebService) {
    write("ANSIN13", "");
    engine().messages().MessagesSilenced = true;
    EXPECT_FALSE(verify());
    EXPECT_EQ(ui().shown.size(), 1u);

    engine().service().SetWebServiceRunning(true);
    EXPECT_FALSE(verify());
    EXPECT_EQ(ui().shown.size(), 1u);
    const std::string log = contentOf(home() / "Torvaline.log");
    EXPECT_NE(log.find("Warning: This file has failed a verification check"), std::string::npos);
    engine().service().SetWebServiceRunning(false);

    engine().messages().EngineHostMode = true;
    EXPECT_FALSE(verify());
    EXPECT_EQ(ui().shown.size(), 1u);
}

}  // namespace
}  // namespace torvaline
