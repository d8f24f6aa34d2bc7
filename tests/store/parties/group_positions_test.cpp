/*
 * Checks how a position number is split into sections of 400 and items of 10, and how share totals
 * use the same split to choose what they add. GroupInstance is the shared position: section and
 * layer names move it during a document build, and COUNT then steps it item by item. Outside the
 * build those names leave it alone and COUNT words the current question's place instead. Lookups
 * therefore depend on the ones before them, and their order within a test matters.
 */
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "store/parties/group_names.h"
#include "store/question_table_fixture.h"

namespace torvaline::testing {
namespace {

class GroupPositionsTest : public QuestionTableTest {
protected:
    StoreGroups& groups() { return store().groups(); }
    // The switch changes what a name means: with it on, COUNT walks the items and returns plain
    // numbers; with it off, COUNT returns an ordinal and SECTION1 returns nothing.
    void building(bool on) { engine().document().Building = on; }
};

TEST_F(GroupPositionsTest, SectionsCountTheirItemsAndCountWalksThemDuringTheBuild) {
    table({{1, "_GIFT", 400 + 5}, {2, "_GIFT", 400 + 35}, {3, "_OTHER", 800 + 90}});
    building(true);
    // The furthest question sets the size: 435 is 35 into the section that starts at 400, and 35 /
    // 10 gives 3. Question 3, at 890, belongs to the next section and is not counted here.
    EXPECT_EQ(look("SECTION1"), "3") << "offset 35 in items of 10";
    EXPECT_EQ(groups().GroupInstance, 400);
    EXPECT_EQ(look("COUNT"), "1");
    EXPECT_EQ(look("COUNT"), "2");
    // The second item starts at 410, because the walk began on the section's own start at 400.
    EXPECT_EQ(groups().GroupInstance, 410);
    EXPECT_EQ(look("COUNT"), "3");
    EXPECT_EQ(look("COUNT"), "0") << "past the last item";
    EXPECT_EQ(look("COUNT"), "0") << "and until the next section name";
    EXPECT_EQ(look("SECTION2"), "9");
    // SECTSIZE repeats the size last measured, here that of SECTION2: 890 - 800 = 90, so 9 items.
    EXPECT_EQ(look("SECTSIZE"), "9");
}

TEST_F(GroupPositionsTest, SectionNamesOutsideTheBuildGiveNothingAndLeaveThePosition) {
    table({{1, "_GIFT", 435}});
    groups().GroupInstance = 1234;
    EXPECT_EQ(look("SECTION1"), "");
    EXPECT_EQ(look("LAYER2"), "");
    // An arbitrary position, so that any move by the two names would show.
    EXPECT_EQ(groups().GroupInstance, 1234);
}

TEST_F(GroupPositionsTest, LayersMoveTheWalkToTheSecondClientAndTheNextBlock) {
    table({{1, "_GIFT", 4400 + 25}});
    building(true);
    EXPECT_EQ(look("LAYER2"), "");
    EXPECT_EQ(groups().GroupInstance, 28000);
    edition("b2");
    look("LAYER2");
    EXPECT_EQ(groups().GroupInstance, 28800);
    edition("zz");
    look("LAYER1");
    EXPECT_EQ(groups().GroupInstance, 0);
    // LAYER1 leaves a mark that the next section name uses up. SECTION1 then starts at 4400
    // instead of 400, and the question at 4425 gives 25 / 10 = 2.
    EXPECT_EQ(look("SECTION1"), "2") << "the first section after LAYER1 is a block further on";
    EXPECT_EQ(groups().GroupInstance, 4400);
    EXPECT_FALSE(groups().LayerMark);
}

TEST_F(GroupPositionsTest, SetSectionMeasuresTheSectionHoldingThePosition) {
    table({{1, "_GIFT", 800 + 57}});
    groups().GroupInstance = 830;
    // No build is on here, yet SETSECT still measures. Position 830 lies in the section from 800
    // to 1199, where the question at 857 gives 57 / 10 = 5.
    EXPECT_EQ(look("SETSECT"), "");
    EXPECT_EQ(look("SECTSIZE"), "5");
}

TEST_F(GroupPositionsTest, ItemOrdinalsNumberTheQuestionsOfAGroup) {
    table({{1, "_GIFT", 4830}, {2, "_GIFTB", 4833}});
    session().CurrentQuestion = 1;
    // 4830 is 30 into the section from 4800, and items are numbered from one, so it is in the 4th.
    // SCOUNT instead reads the place inside the item: 4833 ends in 3.
    EXPECT_EQ(look("COUNT"), "4th");
    session().CurrentQuestion = 2;
    EXPECT_EQ(look("SCOUNT"), "3rd");
    struct Case {
        int item;
        const char* ordinal;
    };
    // 11 is the exception to the last-digit rule that 1, 21, 22 and 23 follow.
    for (const Case& c : std::vector<Case>{{1, "1st"},
                                           {2, "2nd"},
                                           {11, "11th"},
                                           {20, "20th"},
                                           {21, "21st"},
                                           {22, "22nd"},
                                           {23, "23rd"},
                                           {25, "25th"}})
        EXPECT_EQ(ItemOrdinalText(c.item), c.ordinal) << c.item;
}

TEST_F(GroupPositionsTest, BlockAndPartPositions) {
    groups().GroupInstance = 8410;
    EXPECT_EQ(look("SECTPOS"), "4000");
    groups().GroupInstance = 28400;
    // 28400 lies in the block from 28000, and 28000 - 32000 = -4000.
    EXPECT_EQ(look("SECTPOS"), "4000") << "the second layer's block less 32000, given without its sign";
    groups().GroupInstance = 437;
    engine().documentView().DocumentImageNumber = 5;
    engine().documentView().ImagesPerPart = 2;
    // With two images to a part, image 5 falls in part 3. The position moves to that item of its
    // section: 400 + 2 * 10 = 420.
    EXPECT_EQ(look("PARTIS"), " 3");
    EXPECT_EQ(groups().GroupInstance, 420);
    EXPECT_EQ(look("RESCOUNT"), "0");
    EXPECT_EQ(groups().GroupInstance, 0);
    // This result and the next are dropped, as the two names are looked up for the counter they
    // move.
    look("STARTPTG");
    look("PTG50");
    EXPECT_EQ(groups().PartCounter, 2);
    EXPECT_EQ(look("TORV"), "1");
    engine().productSettings().ProductKind = 3;
    EXPECT_EQ(look("DOCTYPEX"), "3");
}

TEST_F(GroupPositionsTest, InstanceStepsByEdition) {
    edition("a9");
    EXPECT_EQ(InstanceStepForEdition(session()), 20);
    edition("zz");
    EXPECT_EQ(InstanceStepForEdition(session()), 10);
}

// Shares of one gift: three share questions of an item and the question after them; the
// totals are read at the question after that.
class ShareTotalsTest : public GroupPositionsTest {
protected:
    // The shares get neighbouring locations from the given one, so 4810 to 4812 fall in one item.
    // ANSNEXT at 4815 is in that item too and, as the question before the current one, selects it.
    // Pass at most five values, because a sixth would share its location.
    void shares(const std::vector<std::string>& values, const std::string& code = "_D786", int location = 4810) {
        std::vector<Entry> entries;
        for (std::size_t at = 0; at < values.size(); ++at)
            entries.push_back({static_cast<int>(at) + 1, code, location + static_cast<int>(at)});
        entries.push_back({50, "ANSNEXT", location + 5});
        table(entries);
        for (std::size_t at = 0; at < values.size(); ++at)
            give(static_cast<int>(at) + 1, code, static_cast<int>(at) + 1, values[at]);
    }
};

TEST_F(ShareTotalsTest, SharesAddUpAndWhatIsLeftKeepsItsSign) {
    struct Case {
        std::vector<std::string> values;
        const char* name;
        const char* expected;
        const char* description;
    };
    // _SPTG1 gives the sum and _SPTO1 gives 100 less the sum, so 70 and 50 leave -20. The 9999 for
    // a zero denominator replaces the total and is not added to the other 50.
    const std::vector<Case> cases = {
        {{">*33.33", ">*33.33", ">*33.34"}, "_SPTG1", "100", "thirds make exactly 100"},
        {{">*50", ">*30"}, "_SPTO1", "20", "what is left"},
        {{">*70", ">*50"}, "_SPTO1", "-20", "over-allocated shares leave a negative share"},
        {{">*2 1/2"}, "SPTGCHK", "2.5", "a whole number and a fraction"},
        {{">*1/4", ">*1/4"}, "SPTGCHK", ".5", "fractions, in the plain decimal form"},
        {{">*1/0", ">*50"}, "SPTGCHK", "9999", "a zero denominator"},
        {{">*?........?", ">*30"}, "_SPTG1", "100", "an unanswered share counts as the whole"},
        {{">*?........?", ">*30"}, "SPTGCHK", "30", "except for the check"},
    };
    for (const Case& c : cases) {
        // Each case lays the table again, with one to three shares.
        shares(c.values);
        EXPECT_EQ(look(c.name), c.expected) << c.description;
    }
}

TEST_F(ShareTotalsTest, OnlyTheItemOfTheQuestionBeforeTheCurrentOneCounts) {
    shares({">*40", ">*20"});
    give(10, "_D786", 9, ">*15");  // a share of another gift, held by no question
    // 100 - 40 - 20 = 40. Counting the stray 15 would give 25.
    EXPECT_EQ(look("_SPTO1"), "40");
    table({{1, "_D786", 4810}, {2, "_D786", 4821}, {3, "ANSNEXT", 4815}});
    give(1, "_D786", 1, ">*40");
    give(2, "_D786", 2, ">*20");
    // 4821 is in the item after 4810, so 100 - 40 = 60 is left. Counting it would give 40.
    EXPECT_EQ(look("_SPTO1"), "60") << "the next item's share lies outside";
}

TEST_F(ShareTotalsTest, PercentageTotalsSpanTheWholeSection) {
    shares({">*12.5", ">*50"}, "_D286", 4810);
    EXPECT_EQ(look("_PTO1"), "37.5");
    EXPECT_EQ(look("_PTG1"), "62.5");
}

TEST_F(ShareTotalsTest, TheSecondClientsSharesAreHisOwn) {
    // The lower-case code is the second client's spelling of _D786. The first client has no share
    // here, so view 1 finds the whole 100 left.
    shares({">*60"}, "_d786");
    store().PersonView = 2;
    EXPECT_EQ(look("_SPTO1"), "40");
    EXPECT_EQ(look("SPTGCHK"), "60") << "the names keep their meaning in the second client's spelling";
    store().PersonView = 1;
    EXPECT_EQ(look("_SPTO1"), "100");
}

}  // namespace
}  // namespace torvaline::testing
