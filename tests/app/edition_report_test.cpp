/*
 * Checks the edition report through its ok flag and its text: a folder with the sample's settings,
 * one with no settings, and one whose data folder is gone. The tests hand the report text to the
 * failure output, so a mismatch shows what was produced.
 */
#include "app/edition_report.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class EditionReportTest : public testing::EngineTest {};

TEST_F(EditionReportTest, SampleEditionReportsItsProductsAndDataFile) {
    useFixture("kb:zz");
    const EditionReport report = MakeEditionReport(engine(), "");
    ASSERT_TRUE(report.ok) << report.text;
    EXPECT_NE(report.text.find("Edition zz: Torvaline Sample Practice"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("wq Create/Modify Will (Document)"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("zzDATA.wqB"), std::string::npos) << report.text;
    // The report goes back as text alone; making it must not raise a message box.
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(EditionReportTest, FolderWithoutEditionSettingsSaysSo) {
    // No useFixture call comes first, so there are no settings to find.
    const EditionReport report = MakeEditionReport(engine(), "");
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.text.find("No edition settings"), std::string::npos);
}

TEST_F(EditionReportTest, MissingDataFolderEndsWithThePathErrors) {
    useFixture("kb:zz");
    // Removed after useFixture, so the settings are still found and the missing data folder is the
    // sole fault.
    std::filesystem::remove_all(home() / "data");
    const EditionReport report = MakeEditionReport(engine(), "zz");
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.text.find("Path Error"), std::string::npos) << report.text;
}

}  // namespace
}  // namespace torvaline
