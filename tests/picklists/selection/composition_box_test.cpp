// The composition box of the selection dialog (composition_box.cpp).
#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/main_commands.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char F = '\x81';

class CompositionTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    SelectDlg open(const std::string& marker, const std::vector<std::string>& items, const std::string& given = "") {
        std::string request = "LtLfa|D" + marker + "Names" + F + "Name";
        for (const std::string& item : items) request += "|S" + item;
        engine().session().PendingAction = request;
        engine().page().DialogResult = given;
        return SelectDlg(engine());
    }
    static void addEach(SelectDlg& dialog, std::initializer_list<int> items) {
        for (int item : items) {
            dialog.clickItem(item);
            dialog.add();
        }
    }
};

TEST_F(CompositionTest, PicksAreJoinedInTheRequestsStyle) {
    struct Case {
        const char* marker;
        std::initializer_list<int> picks;
        const char* text;
    };
    const Case cases[] = {
        {"(concat)", {1, 2}, "A and B"},
        {"(concat)", {1, 2, 3}, "A, B and C"},
        {"(concat)(keepand)", {1, 2, 3}, "A and B and C"},
        {"(concat2)", {1, 2, 3}, "A\r\nB\r\nC"},
        {"(concat3)", {1, 2}, " A B"},
        {"(concat)", {4, 2, 3}, "D, B and C"},  // "D," then B: the ",," a joint would make is one comma
    };
    for (const Case& c : cases) {
        SelectDlg dialog = open(c.marker, {"A", "B", "C", "D,"});
        addEach(dialog, c.picks);
        EXPECT_EQ(dialog.AddText, c.text) << c.marker;
    }
}

TEST_F(CompositionTest, TheAnswerGivenSoFarStartsTheBoxAndOkReturnsTheComposition) {
    SelectDlg dialog = open("(concat)", {"A", "B"}, "Earlier");
    EXPECT_TRUE(dialog.CompositionShown);
    EXPECT_EQ(dialog.AddText, "Earlier");
    addEach(dialog, {2});
    dialog.ok();
    EXPECT_EQ(engine().page().DialogResult, "Earlier and B");

    SelectDlg plain = open("", {"A"}, "SELECT me");
    EXPECT_FALSE(plain.CompositionShown);
    EXPECT_EQ(plain.AddText, "");
}

TEST_F(CompositionTest, AChooseFieldIsCurrentAndOffersItsWordings) {
    SelectDlg dialog = open("", {"I leave [CHOOSE:his/her/their] estate to [INSERT:Name]"});
    EXPECT_TRUE(dialog.FieldMode);
    EXPECT_EQ(dialog.JoinMode, 1) << "a field in an item makes a composition";
    EXPECT_EQ(dialog.ListRows, 15);
    addEach(dialog, {1});
    EXPECT_THAT(dialog.RepList, ElementsAre("his", "her", "their"));
    ASSERT_EQ(dialog.Spans.size(), 3u);
    EXPECT_FALSE(dialog.Spans[0].current);
    EXPECT_TRUE(dialog.Spans[2].current);
    EXPECT_EQ(dialog.Spans[2].start, 8);
    EXPECT_EQ(dialog.Spans[2].length, 22);
    EXPECT_TRUE(dialog.RtbNextEnabled);

    dialog.clickReplacement(1);
    dialog.insert();
    EXPECT_EQ(dialog.RichText, "I leave her estate to [INSERT:Name]");
    EXPECT_EQ(dialog.FieldStart, 22) << "the next field became current";
    EXPECT_THAT(dialog.RepList, IsEmpty());

    int caret = 30;  // inside the field's label
    dialog.typeKey(caret, 'J');
    EXPECT_EQ(engine().commands().status.InfoText, "Current Insertion: INSERT:Name");
    EXPECT_EQ(dialog.RichText, "I leave her estate to J");
    EXPECT_EQ(caret, 23);
    dialog.ok();
    EXPECT_EQ(engine().page().DialogResult, "I leave her estate to J");
}

TEST_F(CompositionTest, ANamedChoiceListOffersItsWordings) {
    engine().kbLists().KbChoiceLines = {"", "Colours:red/blue", "Pets:dog/cat/"};
    SelectDlg dialog = open("", {"My [CHOOSE:Pets] is fed"});
    addEach(dialog, {1});
    EXPECT_THAT(dialog.RepList, ElementsAre("dog", "cat"));
}

TEST_F(CompositionTest, NoneOfTheAboveRemovesTheFieldOrLeavesThePlaceholder) {
    for (const char* edition : {"zz", "d6"}) {
        engine().session().CompanyCode = edition;
        SelectDlg dialog = open("", {"Buried [CHOOSE:at sea/None of the above] soon"});
        addEach(dialog, {1});
        dialog.clickReplacement(1);
        dialog.InsertSelected();
        EXPECT_EQ(dialog.RichText, std::string(edition) == "d6" ? "Buried !........! soon" : "Buried  soon");
    }
}

TEST_F(CompositionTest, TheNearerFieldIsCurrentAndNextWrapsToTheFirst) {
    SelectDlg dialog = open("", {"[INSERT:A] then [CHOOSE:x/y]"});
    addEach(dialog, {1});
    EXPECT_EQ(dialog.FieldStart, 0);
    dialog.rtbNext();
    EXPECT_EQ(dialog.FieldStart, 16);
    dialog.rtbNext();
    EXPECT_EQ(dialog.FieldStart, 0) << "past the last field the search starts again";
}

TEST_F(CompositionTest, InsertWithoutAWordingSaysSo) {
    SelectDlg dialog = open("", {"[CHOOSE:x/y]"});
    addEach(dialog, {1});
    dialog.insert();
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Insert Error");
    EXPECT_EQ(ui().shown[0].prompt, "No item selected");
    EXPECT_EQ(dialog.RichText, "[CHOOSE:x/y]");
}

TEST_F(CompositionTest, AClickBeforeAPlaceholderSelectsItInEditionD6) {
    for (const char* edition : {"d6", "zz"}) {
        engine().session().CompanyCode = edition;
        SelectDlg dialog = open("", {"[CHOOSE:a/b]"});
        dialog.RichText = "To !........! now";
        dialog.SelectionStart = -1;
        dialog.releaseInRichBox(3, true);
        EXPECT_EQ(dialog.SelectionStart, std::string(edition) == "d6" ? 3 : -1) << edition;
    }
}

TEST_F(CompositionTest, ClearEmptiesBothBoxes) {
    SelectDlg dialog = open("(concat)", {"A"});
    addEach(dialog, {1});
    dialog.clear();
    EXPECT_EQ(dialog.AddText, "");
    EXPECT_EQ(dialog.RichText, "");
}

}  // namespace
}  // namespace torvaline
