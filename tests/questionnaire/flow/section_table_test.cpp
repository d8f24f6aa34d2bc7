/*
 * Checks how a question label is turned into its section, a five-digit display code followed by
 * the section's name, from the zzsect.txt member of a product. Each test builds product data and
 * then asks by label; INIT loads the current product's table, and other labels are looked up in
 * the table already loaded.
 */
#include "questionnaire/flow/section_table.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class SectionTableTest : public testing::KbProductTest {
protected:
    // An empty result means that the label has no section.
    std::string section(const std::string& label) { return engine().sectionTable().LoadSectionTable(label); }
};

TEST_F(SectionTableTest, ALabelTakesTheFirstLineWhoseCodeItBeginsWith) {
    build("zzDATA.wqB",
          {{"zzsect.txt", "IN 110 Personal Details\nA* 001 Assets\nAD 011 Address\n\nZZ 100 After the end\n"}});
    EXPECT_EQ(section("INIT"), "11012Personal Details");
    EXPECT_EQ(section("IN4     "), "11012Personal Details");
    // AD100 also fits the later AD line, so the order of lines decides, not the longer code.
    EXPECT_EQ(section("AD100   "), "00124Assets") << "the one-letter code comes first";
    EXPECT_EQ(section("ZZ1     "), "") << "reading stops at the first empty line";
    EXPECT_EQ(section("Q1      "), "");
    // Labels of one section follow each other, and sections come back.
    EXPECT_EQ(section("AD101   "), "00124Assets");
    // Going back to an earlier section must work after a later one was found.
    EXPECT_EQ(section("IN5     "), "11012Personal Details");
    EXPECT_EQ(section("IN6     "), "11012Personal Details");
    EXPECT_EQ(section("Q2      "), "");
}

TEST_F(SectionTableTest, FlagDigitsGiveTheDisplayCode) {
    const std::pair<const char*, const char*> cases[] = {{"001", "00124"}, {"010", "01013"}, {"011", "01114"},
                                                         {"100", "10018"}, {"101", "10117"}, {"110", "11012"},
                                                         {"000", "00000"}, {"111", "11100"}};
    // The flags stay in front and two digits follow: 110 becomes 11012. For 000 and 111 those
    // digits are 00.
    for (const auto& [flags, code] : cases) EXPECT_EQ(SectionTable::DisplayCode(flags), code) << flags;
}

TEST_F(SectionTableTest, AProductWithoutTheMemberHasNoSections) {
    // The product has data, just no zzsect.txt.
    build("zzDATA.wqB", {{"zzlists.txt", "X\n"}});
    EXPECT_EQ(section("INIT"), "");
    EXPECT_EQ(section("IN4"), "");
}

TEST_F(SectionTableTest, InitAfterAProductSwitchLoadsTheNewProductsTable) {
    build("zzDATA.wqB", {{"zzsect.txt", "IN 110 Will\n"}});
    build("zzDATA.cqB", {{"zzsect.txt", "IN 101 Codicil\n"}});
    EXPECT_EQ(section("INIT"), "11012Will");
    // Changing the product code alone does not reload anything; only the next INIT does.
    engine().session().ProductCode = "cq";
    EXPECT_EQ(section("IN2"), "11012Will") << "still the loaded table";
    EXPECT_EQ(section("INIT"), "10117Codicil");
}

}  // namespace
}  // namespace torvaline
