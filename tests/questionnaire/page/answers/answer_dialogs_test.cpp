// The special-character grid, the option dialog of a choice field and the record short list.
#include "questionnaire/page/answers/answer_dialogs.h"

#include <gmock/gmock.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "questionnaire/page/page_fixture.h"

namespace torvaline::testing {
namespace {

// Dialogs run without a screen here: a handler registered under a window name acts as the user
// while that window is open, and the value the Show function gives back is then checked. Tests
// that need no modal run build the dialog object directly.
class AnswerDialogsTest : public PageTest {
protected:
    HeadlessUi& ui() { return *engine().headlessUi(); }
};

TEST_F(AnswerDialogsTest, SpecialCharactersByKeysAndMouse) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        // A negative x means the case makes no click. The click at x 100 is a real one that falls
        // left of the grid's edge at 120.
        double x = -1, y = -1;
        std::string result;
    };
    // The cursor starts on 0xC0 and a row holds 32 codes, so Down gives 0xC0 + 32 = 0xE0, and 40
    // presses of Right stop at 0xC0 + 31 = 0xDF. Columns 32 and 33 lie outside the keys' range and
    // are reached by mouse: column 33 starts at x = 120 + 33 * 180.
    const Case cases[] = {
        {"OK at once", {}, -1, -1, "\xC0"},
        {"down a row", {keys::Down}, -1, -1, "\xE0"},
        {"right stops at column 31", std::vector<int>(40, keys::Right), -1, -1, "\xDF"},
        {"left stops at column 0", {keys::Left}, -1, -1, "\xC0"},
        {"column 33 row 7 by mouse", {}, 120 + 33 * 180 + 10, 700, "\xBE"},
        {"column 32 row 6 by mouse", {}, 120 + 32 * 180 + 10, 450, "%"},
        {"a click off the grid", {}, 100, 450, "\xC0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before the dialog is shown, because the Show call returns only when the
        // window has closed.
        ui().onWindow("SPCHR", [&](ModalWindow& window) {
            auto& dialog = dynamic_cast<SpecialCharacterDialog&>(window);
            for (int key : c.keys) dialog.KeyUp(key);
            if (c.x >= 0) dialog.MouseUp(c.x, c.y);
            dialog.Ok();
        });
        EXPECT_EQ(ShowSpecialCharacterDialog(engine()), c.result);
    }
}

TEST_F(AnswerDialogsTest, ClosingTheSpecialCharacterDialogCancels) {
    // No handler is set, so nothing calls Ok. The caller gets the word "Cancel", not an empty
    // text.
    EXPECT_EQ(ShowSpecialCharacterDialog(engine()), "Cancel");
}

TEST_F(AnswerDialogsTest, DialogsArePulledBackInsideTheWorkArea) {
    const DialogArea owner{10000, 0, 6000, 4000};
    // Centred on its owner the dialog would start at 10000 + (6000 - 6520) / 2 = 9740 and end at
    // 16260, past the work area's 14400. It is moved left to keep 300 free at the edge. The top,
    // (4000 - 1500) / 2 = 1250, fits and stays.
    const DialogArea placed = CentreDialog(owner, 6520, 1500, 14400, 10800);
    EXPECT_EQ(placed.left, 14400 - 6520 - 300);
    EXPECT_EQ(placed.top, 1250);
}

TEST_F(AnswerDialogsTest, AShortChoiceOfTwoIsShorter) {
    Session s;
    // An empty third text hides the third option, which takes 360 off the height.
    ShortChoiceDialog two(s, {"buried", "cremated", ""});
    ShortChoiceDialog three(s, {"buried", "cremated", "at sea"});
    // A fixed 100 per character makes the layout independent of fonts. "cremated" measures 800,
    // well under the minimum of 2300.
    const auto width = [](const std::string& text) { return 100.0 * static_cast<double>(text.size()); };
    EXPECT_FALSE(two.ThirdVisible());
    EXPECT_EQ(three.LayOut(width).height - two.LayOut(width).height, 360);
    EXPECT_EQ(two.LayOut(width).width, 2300 + 400) << "never narrower than 2300 inside";
    two.Ok();
    EXPECT_EQ(s.PendingAction, "Cancel") << "OK with nothing chosen";
    // Selected counts from 1 here, and 0 stands for no choice. Both dialogs write to the same
    // session, so this answer replaces the "Cancel" left by the first.
    three.Selected = 3;
    three.Ok();
    EXPECT_EQ(s.PendingAction, "at sea");
}

class ShortListTest : public AnswerDialogsTest {
protected:
    // The table has a row for each field: column 2 holds its name, column 3 its width and column 4
    // + r the value of record r.
    RecordArray& records() { return engine().database().records; }
    void field(int f, const std::string& name, const std::string& width) {
        (void)records().actionData.set(f, 2, name);
        (void)records().actionData.set(f, 3, width);
    }
    void value(int f, int record, const std::string& text) { (void)records().actionData.set(f, 4 + record, text); }
};

TEST_F(ShortListTest, FiftyRecordsAtMostAndTheirCount) {
    field(1, "Surname", "10");
    // Adding 100 gives the names equal length, Name101 to Name151.
    for (int r = 1; r <= 51; ++r) value(1, r, "Name" + std::to_string(100 + r));
    records().ListRowCount = 51;
    ShortListDialog many(engine());
    EXPECT_EQ(many.ShortInfo, " Showing 1st 50 found");
    EXPECT_EQ(many.Entries.size(), 50u);
    records().ListRowCount = 5;
    // The constructor builds the entries from ListRowCount, so a changed count needs a new dialog.
    // The other 46 records are still in the table but are not listed.
    ShortListDialog few(engine());
    EXPECT_EQ(few.ShortInfo, " Showing all 5 found");
}

TEST_F(ShortListTest, LinesHideFilePathsAndCopyTheChosenRecord) {
    field(1, "Surname", "8");
    field(2, "DocFilePath", "20");
    field(3, "Born", "DATE/TIME");
    value(1, 1, "Smith");
    value(2, 1, "/secret/file");
    value(3, 1, "01/02/1950");
    value(1, 2, "Adams");
    value(3, 2, "03/04/1960");
    records().ListRowCount = 2;
    ui().onWindow("wqshort", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<ShortListDialog&>(window);
        // Selected counts from 0 in the sorted list. Entry 0 is record 2, so the test fails if the
        // entry's position is taken for the record number.
        dialog.Selected = 0;  // sorted: Adams (record 2), then Smith
        dialog.Accept();
    });
    ShortListDialog shown(engine());
    ASSERT_EQ(shown.Entries.size(), 2u);
    // "Adams" is padded to its width of 8 and a separating blank, 9 characters, and the date
    // column takes 16. The hidden path field leaves no gap between them.
    EXPECT_EQ(ShortListDialog::ShownText(shown.Entries[0]), "Adams    03/04/1960      ");
    // The whole entry is searched, not just its shown part, so the path may not sit in the hidden
    // part either.
    EXPECT_THAT(shown.Entries[1], ::testing::Not(::testing::HasSubstr("secret")));
    EXPECT_EQ(ShowShortList(engine()), "OK");
    EXPECT_EQ(records().actionData.cell(1, records().CurrentRecord), "Adams");
    EXPECT_EQ(records().actionData.cell(3, records().CurrentRecord), "03/04/1960");
}

TEST_F(ShortListTest, TwoClientRecordsAreSplit) {
    session().CompanyCode = "a1";
    field(1, "Ref", "4");
    field(2, "Name1", "6");
    field(3, "Name2", "6");
    value(1, 1, "R1");
    value(2, 1, "Ann");
    value(3, 1, "Bob");
    value(1, 2, "R2");
    value(2, 2, "Cy");
    // Record 1 has both names and gives two lines, while record 2 has no Name2 and gives one.
    records().ListRowCount = 2;
    ShortListDialog dialog(engine());
    ASSERT_EQ(dialog.Entries.size(), 3u) << "the second record has no second client";
    EXPECT_EQ(ShortListDialog::ShownText(dialog.Entries[0]), "R1   Ann    ");
    // The P goes into the last place of the 4-character Ref column, so the name still starts at
    // character 5.
    EXPECT_EQ(ShortListDialog::ShownText(dialog.Entries[1]), "R1 P Bob    ") << "the names line up";
    EXPECT_EQ(ShortListDialog::ShownText(dialog.Entries[2]), "R2   Cy     ");
    dialog.Selected = 0;
    dialog.Accept();
    EXPECT_TRUE(engine().headlessUi()->shown.empty()) << "the first client's line gives no note";
    dialog.Selected = 1;
    dialog.Accept();
    ASSERT_EQ(engine().headlessUi()->shown.size(), 1u);
    EXPECT_EQ(engine().headlessUi()->shown[0].prompt, "The selected client is the second testator.");
}

TEST_F(ShortListTest, CancelLeavesTheCurrentRecord) {
    field(1, "Surname", "8");
    value(1, 1, "Smith");
    records().ListRowCount = 1;
    // Cancel must leave the cells of the current record as they were.
    ui().onWindow("wqshort", [](ModalWindow& window) { dynamic_cast<ShortListDialog&>(window).Cancel(); });
    EXPECT_EQ(ShowShortList(engine()), "Cancel");
    EXPECT_EQ(records().actionData.cell(1, records().CurrentRecord), "Smith") << "record 1 is the current row";
}

}  // namespace
}  // namespace torvaline::testing
