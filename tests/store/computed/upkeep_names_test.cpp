/*
 * Looks up names that do work on the store as well as giving a value: dates, calculations,
 * deletion of group items, status letters, list name expansion and cross-referenced answers. Each
 * test prepares the store or engine state, triggers the work by a lookup or a write, and then
 * reads the effect back. The fixture starts every test in edition zz, and the tests that need
 * another rule switch from there.
 */
#include "store/computed/upkeep_names.h"
#include "explorer/status/document_status.h"

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/ui.h"
#include "store/files/interview_file.h"
#include "store/names_fixture.h"
#include "store/parties/group_names.h"

namespace torvaline::testing {
namespace {

class UpkeepNamesTest : public NamesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as edition() works on what it prepares.
        NamesTest::SetUp();
        edition("zz");
    }
};

TEST_F(UpkeepNamesTest, DatesOfANewInterviewAreToday) {
    at(2026, 3, 5);
    // The clock supplies the date for this unnamed file: 5 March 2026, a Thursday.
    session().CurrentFileName = "Unnamed.wq1";
    EXPECT_EQ(look("DATE"), "5th day of March Two Thousand and Twenty Six");
    EXPECT_EQ(look("SHORTDT2"), "Thursday 5th March, 2026");
    EXPECT_EQ(look("SHORTDT "), "5th March, 2026");
}

TEST_F(UpkeepNamesTest, CalculationNamesOfTheWrongLengthAreErrors) {
    // Six characters are refused, while seven pass and give an empty text.
    EXPECT_EQ(look("MATH12"), "ERROR");
    EXPECT_EQ(look("MATH123"), "");
    EXPECT_EQ(look("caTOTAL"), ">*");
}

TEST_F(UpkeepNamesTest, DeletingItemsFreesThemAndMovesTheLaterOnesDown) {
    for (int instance = 4; instance <= 9; ++instance)
        write(instanced("_GIFT", instance), ">*gift " + std::to_string(instance));
    // Save is switched off so that the last check can show the deletion turning it on again.
    engine().commands().SetCommandEnabled("save", false);
    // Item 5 goes and 8 is the last to move: 6, 7 and 8 become 5, 6 and 7, place 8 is freed, and 9
    // stays where it is.
    store().groups().DeletionRequest = {5, 5, 8, "7"};
    EXPECT_EQ(look("DELGIFT"), "");
    EXPECT_EQ(look(instanced("_GIFT", 4)), ">*gift 4");
    EXPECT_EQ(look(instanced("_GIFT", 5)), ">*gift 6");
    EXPECT_EQ(look(instanced("_GIFT", 7)), ">*gift 8");
    EXPECT_EQ(look(instanced("_GIFT", 8)), "") << "moved down";
    EXPECT_EQ(look(instanced("_GIFT", 9)), ">*gift 9") << "beyond the last to move";
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
}

TEST_F(UpkeepNamesTest, StatusLettersByEdition) {
    engine().session().StatusString = "AbC";
    // The small b, 0x62, plus 128 is 0xE2.
    EXPECT_EQ(look("SSTAT"), std::string("A") + '\xE2' + "C") << "keys not reached are moved up by 128";
    auto& keys = engine().status().Keys;
    keys[1] = {"A", "Drafted", "", "", "P", ""};
    keys[2] = {"B", "Sent", "", "", "P", ""};
    keys[3] = {"C", "", "", "", "P", ""};
    edition("a4");
    // B is not reached and C has no caption, which leaves A. Edition b2 does not ask for a
    // caption, so it gives AC.
    EXPECT_EQ(look("SSTAT"), "A") << "reached keys of kind P with a caption";
    edition("b2");
    EXPECT_EQ(look("SSTAT"), "AC");
    EXPECT_EQ(look("SEARTSTA"), "");
}

TEST_F(UpkeepNamesTest, ListNameExpansionRemindsTheUserUnlessAskedNotTo) {
    write("ANSIN12", ">*John");
    look("CDICHANGE");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Translation Check");
    // Writing 1 runs the expansion without the reminder, so the count of messages stays at one.
    write("CDICHANGE", "1");
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(look("ANSIN12"), ">*John");
}

TEST_F(UpkeepNamesTest, UnstoredAnswerNamesComeFromTheCrossReference) {
    // The name is passed padded to ten characters. Once ANSYQQ has a stored value, the
    // cross-reference no longer applies and the stored text is given.
    EXPECT_TRUE(IsCrossReferencedName(engine(), "ANSYQQ    "));
    write("ANSYQQ", ">*stored");
    EXPECT_FALSE(IsCrossReferencedName(engine(), "ANSYQQ    "));
    EXPECT_EQ(look("ANSYQQ"), ">*stored");
    edition("zz", "sq");
    EXPECT_FALSE(IsCrossReferencedName(engine(), "SIGTYPE1  "));
}

}  // namespace
}  // namespace torvaline::testing
