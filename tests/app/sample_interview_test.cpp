/*
 * Runs the sample interview on the sample edition and checks its text report, the file it saves
 * and the absence of message boxes. Both tests load the fixture, then make the edition report and
 * stop if that fails, and only then run the interview.
 */
#include "app/sample_interview.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/edition_report.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class SampleInterviewTest : public testing::EngineTest {};

TEST_F(SampleInterviewTest, TheSampleWillAsksSavesAndLoadsBack) {
    useFixture("kb:zz");
    ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
    const SampleInterviewReport report = RunSampleInterview(engine());
    EXPECT_TRUE(report.ok) << report.text;
    EXPECT_NE(report.text.find("An empty will interview asks "), std::string::npos) << report.text;
    EXPECT_NE(report.text.find(" CL11 CL1T CL12"), std::string::npos) << "the client's questions come first";
    EXPECT_NE(report.text.find("GU50"), std::string::npos) << "a child under eighteen brings the guardians";
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "Sample Will.wq1"));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().title << ": " << ui().shown.front().prompt;
}

TEST_F(SampleInterviewTest, TheSampleRunPrintsEachAskedQuestionAsPrepared) {
    useFixture("kb:zz");
    ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
    const std::string text = RunSampleInterview(engine()).text;
    // The fragments are searched for one by one, so their order in the report is not checked.
    for (const char* shown : {"Does John Andrew have children?", "* Street ****", "(mask 99/99/9999)",
                              "N LIST02SPECIAL1", "N LIST09SPECIAL6"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

}  // namespace
}  // namespace torvaline
