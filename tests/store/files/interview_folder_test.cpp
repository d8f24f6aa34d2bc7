#include "store/files/interview_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class InterviewFolderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().session().ExplorerPath = "clients\\";
        clock().set({2026, 7, 14, 10, 0, 0, 0});
    }
};

TEST_F(InterviewFolderTest, LoadedInterviewBelongsInTheFolderOfItsFile) {
    engine().store().InterviewFolder = "C:\\wills\\smith\\";
    engine().session().CompanyCode = "a5";
    engine().company().FileSubPath = "YYMM";
    EXPECT_EQ(GetInterviewFolder(engine()), "C:\\wills\\smith\\");
}

TEST_F(InterviewFolderTest, NewInterviewBelongsInTheExplorersFolder) {
    engine().session().CompanyCode = "zz";
    EXPECT_EQ(GetInterviewFolder(engine()), "clients\\");
    EXPECT_FALSE(std::filesystem::exists(home() / "clients"));
}

TEST_F(InterviewFolderTest, EditionsFilingByMonthMakeTheDatedSubFolder) {
    engine().session().CompanyCode = "a5";
    engine().company().FileSubPath = "YYMM";
    EXPECT_EQ(GetInterviewFolder(engine()), "clients\\2607\\");
    EXPECT_TRUE(std::filesystem::is_directory(home() / "clients" / "2607"));
}

}  // namespace
}  // namespace torvaline
