/*
 * Checks the numbering of single paragraphs: finding a free key, giving a new row its number,
 * moving later rows on and changing a paragraph's type. The functions read their input from the
 * tables and from the shared editing state, so a test sets the current row, the chosen levels or
 * the attach flag before the call. Results come back in the rows' codes in column 4, in their
 * status and text, and in the state of the tools and the save command.
 */
#include "document/editing/numbering/paragraph_numbering.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/libraries/placement_dialog.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"

namespace torvaline::testing {
namespace {

class ParagraphNumberingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
    }
    DocumentTables& tables() { return engine().document().tables(); }
    DocumentEditing& editing() { return engine().editing(); }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    std::vector<int> levels(int row) { return KeyedLevels(tables().Row(row)[4]); }
};

TEST_F(ParagraphNumberingTest, FreeGroupKeyIsTheFirstUnusedFromFiftyOrZeroZero) {
    std::string source;
    // Takes up the keys 50 to 99, which leaves none free, so the answer falls back to "00". Row 1
    // holds key 50, so row 7 holds 56, and overwriting that row makes 56 the first free key.
    for (int k = 50; k <= 99; ++k)
        source += "WP K" + std::to_string(k) + " | \"" + std::to_string(k) + "P\" | | Text.\n";
    rows(source);
    EXPECT_EQ(FindFreeGroupKey(engine()), "00");
    tables().Row(7)[4] = "10P";
    EXPECT_EQ(FindFreeGroupKey(engine()), "56");
}

TEST_F(ParagraphNumberingTest, NewPlainParagraphsGetPlaceholdersByLevel) {
    rows("WP A | 4 2 0 | | Above.\nUC B | 0 0 0 | | New.");
    struct Case {
        std::string level;
        bool attach;
        std::string code;
    };
    // P marks a level whose number is still to be worked out. With the row above at 4.2, attaching
    // fills in its levels: level 2 gives 4.P and level 3 gives 4.2.1, where the unattached forms
    // keep P. Level 4 gives 4.2.1 without the flag. The explicit length 3 keeps the zero
    // characters in the strings.
    const std::vector<Case> cases = {
        {"1", false, std::string("P\0\0", 3)},       {"2", false, std::string("PP\0", 3)},
        {"2", true, std::string("\x04P\0", 3)},      {"3", false, std::string("PP\x01", 3)},
        {"3", true, std::string("\x04\x02\x01", 3)}, {"4", false, std::string("\x04\x02\x01", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        editing().AttachToGroupAbove = c.attach;
        NumberNewParagraph(engine(), c.level, 2);
        EXPECT_EQ(tables().Row(2)[4], c.code);
    }
    editing().AttachToGroupAbove = true;
    // Row 1 has no row above to take a top number from, so 1 is used.
    NumberNewParagraph(engine(), "2", 1);
    EXPECT_EQ(tables().Row(1)[4], std::string("\x01P\0", 3)) << "a sub paragraph on row 1 attaches to 1";
}

TEST_F(ParagraphNumberingTest, BracketedEditionNumbersANewParagraphAndRenumbersItsGroup) {
    engine().session().CompanyCode = "a2";
    rows(R"(WP A | "10P" 3 1 0 0 | | Three one.
WP B | "10A" 3 2 0 0 | | Three two.
UC NEW | "10A" 0 0 0 0 | | .
WP C | "10A" 3 3 0 0 | | Was three three.
WP D | "10A" 3 4 0 0 | | Was three four.
WP E | "11P" 4 0 0 0 | | Four.
WP LAST | "12P" 5 0 0 0 | | Never visited.)");
    editing().CurrentRow = 3;
    // The level "1" asked for does not make this a top number: the row continues from 3.2 above
    // and becomes 3.3. The old 3.3 and 3.4 move to 3.4 and 3.5, while 4 and 5 stay.
    NumberNewParagraph(engine(), "1", 3);
    // The key is replaced by "XXX", and the levels follow it.
    EXPECT_EQ(tables().Row(3)[4].substr(0, 3), "XXX");
    EXPECT_EQ(levels(3), (std::vector<int>{3, 3, 0, 0}));
    EXPECT_EQ(tables().Row(3)[7], "New Paragraph");
    EXPECT_EQ(levels(4), (std::vector<int>{3, 4, 0, 0}));
    EXPECT_EQ(levels(5), (std::vector<int>{3, 5, 0, 0}));
    EXPECT_EQ(levels(6), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(levels(7), (std::vector<int>{5, 0, 0, 0}));
}

TEST_F(ParagraphNumberingTest, RenumberingFromAChosenNumberMovesTheSiblingsOn) {
    engine().session().CompanyCode = "a2";
    rows(R"(WP CUR | "10A" 2 1 2 0 | | Inserted as 2.1.2.
WP S2 | "10A" 2 1 2 0 | | Sibling.
WP S3 | "10A" 2 1 3 0 | | Sibling.
WP S4 | "10A" 2 1 4 0 | | Sibling.
WP T4 | "11P" 3 0 0 0 | | Top.
WP T5 | "12P" 4 0 0 0 | | Top.
WP END1 | "13P" 9 0 0 0 | | Not visited.
WP END2 | "14P" 9 0 0 0 | | Not visited.)");
    editing().CurrentRow = 1;
    editing().ChosenLevels = std::string("\x02\x01\x02\x00", 4);
    // The top number to start from equals the chosen one, 2, so the row stays within its top
    // number. Just the siblings after 2.1.2 move on by one, and the top numbers 3 and 4 are left
    // alone.
    editing().ApplyFromLevel1 = 2;
    ApplyNumberingCode(engine());
    EXPECT_EQ(levels(2), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(levels(3), (std::vector<int>{2, 1, 4, 0}));
    EXPECT_EQ(levels(4), (std::vector<int>{2, 1, 5, 0}));
    EXPECT_EQ(levels(5), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(levels(6), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(levels(8), (std::vector<int>{9, 0, 0, 0})) << "the last two rows are not visited";

    // The current row moved from top number 3 into 4: the later top numbers follow.
    rows(R"(WP CUR | "10P" 4 0 0 0 | | Now four.
WP T4 | "11P" 4 0 0 0 | | Was four.
WP T5 | "12P" 5 0 0 0 | | Was five.
WP END1 | "13P" 9 0 0 0 | | .
WP END2 | "14P" 9 0 0 0 | | .)");
    editing().ChosenLevels = std::string("\x04\x00\x00\x00", 4);
    // Starting from 3 with 4 chosen tells that the row has become a new top number, so the old 4
    // and 5 become 5 and 6.
    editing().ApplyFromLevel1 = 3;
    ApplyNumberingCode(engine());
    EXPECT_EQ(levels(2), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_EQ(levels(3), (std::vector<int>{6, 0, 0, 0}));
}

TEST_F(ParagraphNumberingTest, ChangeOfTypeAsksThePlacementDialogAndCancelChangesNothing) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nWP C | 3 0 0 | | Three.");
    editing().CurrentRow = 2;
    const auto before = tables().Document;
    ChangeParagraphType(engine());
    EXPECT_EQ(tables().Document, before);
    // No answer is set up for the window yet, so it is shown and counts as cancelled.
    EXPECT_EQ(ui().windowsShown, (std::vector<std::string>{"NewOneWhere"}));

    ui().onWindow("NewOneWhere", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<PlacementDialog&>(window);
        dialog.Click(PlacementDialog::Sub);
        dialog.Click(PlacementDialog::Attach);
        dialog.Ok();
    });
    editing().tools().button(Tool::Type).pressed = true;
    ChangeParagraphType(engine());
    EXPECT_EQ(CodesOf(tables().Row(2)[4]), (std::vector<int>{1, 1, 0})) << "a sub paragraph of the paragraph above";
    // Row 2 gave up its top number, so the old 3 closes the gap and becomes 2.
    EXPECT_EQ(CodesOf(tables().Row(3)[4]), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(tables().Row(2)[1].substr(0, 2), "UE");
    EXPECT_FALSE(editing().tools().button(Tool::Type).pressed);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));

    // The key column is 11 characters wide, with the status in the first two, so the name is
    // padded with blanks.
    tables().Row(3)[1] = "UCNEW1     ";
    editing().CurrentRow = 3;
    ui().onWindow("NewOneWhere", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<PlacementDialog&>(window);
        dialog.Click(PlacementDialog::Heading);
        dialog.Ok();
    });
    ChangeParagraphType(engine());
    EXPECT_EQ(tables().Row(3)[1].substr(0, 2), "UC") << "a created row stays created";
    // A heading is a layout row, "L", and carries no number: its three levels are set to zero.
    EXPECT_EQ(tables().Row(3)[6], "L");
    EXPECT_EQ(tables().Row(3)[4], std::string(3, '\0'));
}

TEST_F(ParagraphNumberingTest, KeepingTheNumberingForUndoDisablesOops) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.");
    engine().commands().EditToolsOpen = true;
    KeepNumberingForUndo(engine());
    // The copy is indexed by row number like the table, so entry 2 is the code of row 2.
    ASSERT_EQ(editing().NumberingUndoCopy.size(), 4u);
    EXPECT_EQ(editing().NumberingUndoCopy[2], std::string("\x02\0\0", 3));
    EXPECT_FALSE(editing().tools().button(Tool::Oops).enabled);
}

}  // namespace
}  // namespace torvaline::testing
