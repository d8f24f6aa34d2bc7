/*
 * Drives the editing palette, the placement dialog and the status markers, and reads buttons,
 * boxes and markers back as plain fields. The tests share one fixture that fills the document
 * table from text rows, and they steer the code through shared state, chiefly CompanyCode, the
 * current row and PendingAction. The palette is loaded before use and refreshed after the current
 * row changes, since its button states depend on that row. The dialog takes its mode from
 * PendingAction and leaves its answer in the same field.
 */
#include "document/editing/edit_tools.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/edit_markers.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "session/files/session_state.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

class EditToolsPaletteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
    }
    DocumentTables& tables() { return engine().document().tables(); }
    DocumentEditing& editing() { return engine().editing(); }
    EditTools& tools() { return editing().tools(); }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    // The group is the first two characters of the numbering in column 4, so "50P" 1 0 0 0 gives
    // 50; the type letter follows at index 2.
    std::string group(int row) { return tables().Row(row)[4].substr(0, 2); }
};

TEST_F(EditToolsPaletteTest, TheStatesFollowTheRowsStatusAndPlace) {
    rows(
        "WP A | \"50P\" 1 0 0 0 | | One.\nWP B | \"50P\" 1 1 0 0 | | Two.\nDP C | \"51P\" 2 0 0 0 | | Three."
        "\nUE D | \"52P\" 3 0 0 0 | | Four. | Old four.");
    tools().Load();
    struct Case {
        int row;
        bool edit, rewind, up, down, groupTools;
    };
    // Row 2 has no MoveUp although a row stands above it: its levels are 1 1, under the 1 0 of row
    // 1 in the same group 50. Row 3 has status DP and loses Edit and Type; row 4 has status UE and
    // an old text, the one case with Rewind.
    const std::vector<Case> cases = {
        {1, true, false, false, true, false},
        {2, true, false, false, true, true},
        {3, false, false, true, true, true},
        {4, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        editing().CurrentRow = c.row;
        tools().RefreshEditedDocument();
        EXPECT_EQ(tools().button(Tool::Edit).enabled, c.edit);
        EXPECT_EQ(tools().button(Tool::Type).enabled, c.edit);
        EXPECT_EQ(tools().button(Tool::Rewind).enabled, c.rewind);
        EXPECT_TRUE(tools().button(Tool::Insert).enabled);
        EXPECT_EQ(tools().button(Tool::MoveUp).enabled, c.up);
        EXPECT_EQ(tools().button(Tool::MoveDown).enabled, c.down);
        EXPECT_EQ(tools().button(Tool::AttachAbove).enabled, c.groupTools);
    }
    EXPECT_FALSE(engine().commands().IsCommandEnabled("paste")) << "nothing copied yet";
}

TEST_F(EditToolsPaletteTest, LayoutsDifferByEdition) {
    struct Case {
        std::string edition;
        int width, height;
        bool numberingTools, type, cut;
    };
    const std::vector<Case> cases = {
        {"zz", 3200, 855, false, true, false}, {"a1", 2870, 1855, true, false, false},
        {"a9", 3580, 855, false, true, false}, {"e4", 1300, 855, false, false, false},
        {"a2", 420, 2195, false, true, false}, {"a8", 375 * 9 + 60 + 375 * 3 + 120, 855, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        engine().session().CompanyCode = c.edition;
        // The same palette is laid out again for each code, so a layout must also undo the one
        // before: AttachAbove is shown for a1 and has to be hidden again for a9.
        tools().Init_EditTools();
        EXPECT_EQ(tools().width, c.width);
        EXPECT_EQ(tools().height, c.height);
        EXPECT_EQ(tools().button(Tool::AttachAbove).visible, c.numberingTools);
        EXPECT_EQ(tools().button(Tool::Type).visible, c.type);
        EXPECT_EQ(tools().button(Tool::Cut).visible, c.cut);
    }
    EXPECT_EQ(tools().button(Tool::MoveDown).tooltip, "Move Pargraph Down");
}

TEST_F(EditToolsPaletteTest, GroupToolsOfA1RegroupAndRenumber) {
    engine().session().CompanyCode = "a1";
    rows("WP A | \"50P\" 1 0 0 0 | | One.\nWP B | \"50A\" 1 1 0 0 | | Two.\nWP C | \"51A\" 2 0 0 0 | | Three.");
    tools().Load();
    editing().CurrentRow = 3;
    tools().RefreshEditedDocument();
    EXPECT_FALSE(tools().button(Tool::AttachAbove).pressed);
    EXPECT_TRUE(tools().button(Tool::Detach).pressed);

    tools().Click(Tool::AttachAbove);  // pressed: joins the group above
    EXPECT_EQ(group(3), "50");
    EXPECT_TRUE(tools().button(Tool::Oops).enabled);
    // Rows 1 and 2 hold 50 and row 3 has left 51, so 51 is free to be handed out again.
    tools().Click(Tool::AttachAbove);  // released: a fresh group
    EXPECT_EQ(group(3), "51");

    tools().Click(Tool::GroupLower);
    EXPECT_EQ(tables().Row(3)[4][2], 'B');
    EXPECT_FALSE(tools().button(Tool::GroupLower).pressed);
    tools().Click(Tool::GroupHigher);
    EXPECT_EQ(tables().Row(3)[4][2], 'A');

    tools().Click(Tool::HideNumber);
    EXPECT_EQ(tables().Row(3)[4].substr(0, 3), "00L");

    engine().commands().SuppressUiEvents = true;
    const auto before = tables().Document;
    tools().Click(Tool::Detach);
    EXPECT_EQ(tables().Document, before) << "a click while events are suppressed does nothing";
}

// Rows 1 to 50 use up the keys 50 to 99 and row 51 shares 99 with row 50, so no higher two-digit
// key is left and the new group becomes 00.
TEST_F(EditToolsPaletteTest, FreshKeysRunOutAtZeroZero) {
    engine().session().CompanyCode = "a1";
    std::string source;
    for (int k = 50; k <= 99; ++k)
        source += "WP K" + std::to_string(k) + " | \"" + std::to_string(k) + "A\" 1 0 0 0 | | T.\n";
    source += "WP Z | \"99A\" 1 0 0 0 | | Last.\n";
    rows(source);
    tools().Load();
    editing().CurrentRow = 51;
    tools().RefreshEditedDocument();
    // A click toggles the button, so it is released first to make the click a press.
    tools().SetPressed(Tool::Detach, false);
    tools().Click(Tool::Detach);  // pressed: a group of its own
    EXPECT_EQ(group(51), "00");
}

class PlacementDialogTest : public EditToolsPaletteTest {};

TEST_F(PlacementDialogTest, AnswersByModeAndEdition) {
    rows("WP A | 1 0 0 | | One.\nWP B | 1 1 0 | | Two.");
    editing().CurrentRow = 1;
    struct Case {
        std::string edition, mode;
        std::string answer;
        bool attach;
    };
    // AttachToGroupAbove outlives each dialog, and the cases run from true to false, so the dialog
    // has to write it both ways.
    const std::vector<Case> cases = {
        {"a2", "", "11", true},
        {"a1", "paste", "11", true},
        {"b3", "", "11", false},
        {"zz", "", "11", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        engine().session().CompanyCode = c.edition;
        engine().session().PendingAction = c.mode;
        // The constructor takes the mode out of PendingAction and puts Cancel there at once, so a
        // dialog left without Ok answers Cancel. Ok then writes the two-digit answer over it.
        PlacementDialog dialog(engine());
        EXPECT_EQ(dialog.boxes[PlacementDialog::Replacing].enabled, c.mode == "paste");
        EXPECT_EQ(engine().session().PendingAction, "Cancel");
        dialog.Ok();
        EXPECT_EQ(engine().session().PendingAction, c.answer);
        EXPECT_EQ(editing().AttachToGroupAbove, c.attach);
    }
    engine().session().CompanyCode = "zz";
    // The loop's last Ok left 11 here, which the next constructor would take as its mode.
    engine().session().PendingAction = "";
    PlacementDialog after(engine());
    after.Click(PlacementDialog::After);
    after.Click(PlacementDialog::Sub);
    after.Ok();
    EXPECT_EQ(engine().session().PendingAction, "22");
    EXPECT_TRUE(editing().AttachToGroupAbove);
}

TEST_F(PlacementDialogTest, ChangeOfTypeTicksTheRowsLevel) {
    rows("WP A | 1 2 3 | | One.\nWP B | 1 2 4 | | Two.\nWP C | 0 0 0 | | Three.");
    struct Case {
        int row;
        PlacementDialog::Box type;
        bool attach, detach, groupEnabled;
    };
    // No box is clicked, so the ticks are those the constructor chose. Levels 1 2 3 reach the
    // third level, hence SubSub; row 2 (1 2 4) continues the 1 2 of the row above and starts
    // attached; 0 0 0 has no level, so it is a Heading with Attach disabled.
    const std::vector<Case> cases = {
        {1, PlacementDialog::SubSub, false, false, true},  // row 1: no row above to compare
        {2, PlacementDialog::SubSub, true, false, true},
        {3, PlacementDialog::Heading, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        editing().CurrentRow = c.row;
        engine().session().PendingAction = "type";
        PlacementDialog dialog(engine());
        EXPECT_EQ(dialog.caption, "Set Paragraph Type");
        EXPECT_TRUE(dialog.boxes[c.type].ticked);
        EXPECT_EQ(dialog.boxes[PlacementDialog::Attach].ticked, c.attach);
        EXPECT_EQ(dialog.boxes[PlacementDialog::DetachBox].ticked, c.detach);
        EXPECT_EQ(dialog.boxes[PlacementDialog::Attach].enabled, c.groupEnabled);
    }
}

TEST_F(PlacementDialogTest, CaptionsFollowTheEditionAndA5OffersVersionsNotInTheDocument) {
    rows("WP GIFT1 | 1 0 0 | | One.");
    engine().session().CompanyCode = "a4";
    engine().session().PendingAction = "";
    PlacementDialog a4(engine());
    EXPECT_EQ(a4.boxes[PlacementDialog::Heading].caption, "Main");
    EXPECT_EQ(a4.boxes[PlacementDialog::SubSub].caption, "Sub/Sub/Sub");
    a4.Click(PlacementDialog::SubSub);
    a4.Ok();
    EXPECT_EQ(engine().session().PendingAction, "12") << "the box answers, not its caption";
    EXPECT_TRUE(editing().SubSubSubFlag);

    engine().session().CompanyCode = "a5";
    EditHistory& history = engine().interviewFiles().History;
    // The document holds GIFT1 with status WP and the history with UE, so the match must go by the
    // reference and not by the whole key.
    const std::vector<std::string> keys = {FixtureKey("UE GIFT1"), FixtureKey("UE GIFT9")};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        history.Rows[i + 1][1] = keys[i];
        history.Rows[i + 1][7] = "ITLOld [text] \xA7";
        history.Rows[i + 1][10] = "2026-01-01 09:00";
    }
    history.Rows[2][7] = FixtureText("ITLOld [text] \\xA7");
    history.EditHistoryCount = 2;
    engine().session().PendingAction = "";
    PlacementDialog a5(engine());
    ASSERT_EQ(a5.history.size(), 1u) << "GIFT1 is in the document already";
    // The version is the row number in the history, not the position in the filtered list: the
    // entry at 0 is row 2.
    EXPECT_EQ(a5.history[0].version, 2);
    // The shown context drops the leading ITL and the brackets and shows byte A7 as $; selecting
    // the entry hands over the stored text unchanged.
    EXPECT_EQ(a5.history[0].context, "Old text $");
    a5.SelectHistory(0);
    EXPECT_TRUE(a5.historyTextEnabled);
    EXPECT_EQ(editing().HistoricEditText, FixtureText("ITLOld [text] \\xA7"));
}

class EditMarkersTest : public EditToolsPaletteTest {};

TEST_F(EditMarkersTest, MarkersArePlacedAndLabelledByStatus) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nDP C | 3 0 0 | | Three.\nDE D | 4 0 0 | | Four.");
    struct Case {
        std::string row, label;
        int sourceY;
    };
    // The label comes from the status: WP becomes OP and DP becomes DO, while DE stays. The row
    // text is trimmed, so "4 " gives DE/4.
    for (const Case& c : std::vector<Case>{{"3", "DO/3", 54}, {"1", "OP/1", 0}, {"4 ", "DE/4", 54}}) {
        const StatusMarkerPlacement placed = PlaceStatusMarker(engine(), 1, 1250, 413, c.row);
        EXPECT_EQ(placed.label, c.label);
        EXPECT_EQ(placed.sourceY, c.sourceY);
        EXPECT_EQ(placed.sourceX, 52);
        EXPECT_EQ(placed.x, 83);
        EXPECT_EQ(placed.y, 20);
        EXPECT_DOUBLE_EQ(placed.labelX, 1250 + 10 + 120);
    }
    engine().session().CompanyCode = "b3";
    const StatusMarkerPlacement compact = PlaceStatusMarker(engine(), 0, 1250, 413, "1");
    EXPECT_TRUE(compact.compact);
    EXPECT_EQ(compact.width, 19);
    EXPECT_EQ(compact.height, 14);

    engine().session().CompanyCode = "zz";
    editing().ScreenPixelsPerInch = 192;
    EXPECT_EQ(PlaceStatusMarker(engine(), 0, 1250, 413, "1").x, 166) << "scaled by the screen's pixels per inch";
}

TEST_F(EditMarkersTest, DrawnMarkersCarryTheReviewFlagAndTheStampsAreDrawnOnce) {
    rows("WP A R | 1 0 0 | | One.");
    tools().Load();
    std::string rowText = "001 ";
    // The row text is passed in and rewritten: "001 " loses its blank, keeps its zeros and gains
    // the OP/ in front.
    DrawEditStatusMarker(engine(), false, 1, 1250, 413, 0, rowText);
    EXPECT_EQ(rowText, "OP/001");
    DocumentView& view = engine().documentView();
    ASSERT_EQ(view.SideMarkers.size(), 2u);
    EXPECT_EQ(view.SideMarkers[0].kind, "review");
    EXPECT_EQ(view.SideMarkers[0].sourceX, 17);
    EXPECT_EQ(view.SideMarkers[1].kind, "current") << "row 1 is the current row";
    StampEditedMarker(engine());
    StampEditedMarker(engine());
    EXPECT_EQ(view.Stamps.size(), 2u) << "both pictures, each once";
}

TEST_F(EditMarkersTest, EditsAreBlockedOnlyInCorporateModeForLevelOneUsers) {
    engine().session().AccessLevel = "1";
    EXPECT_EQ(IsDocumentEditBlocked(engine()), 0);
    // Corporate mode stays on for the rest of the test, so the 0 for a4 below comes from the
    // edition alone.
    engine().sessions().CorporateMode = true;
    EXPECT_EQ(IsDocumentEditBlocked(engine()), 1);
    engine().session().CompanyCode = "a4";
    EXPECT_EQ(IsDocumentEditBlocked(engine()), 0);
    engine().session().AccessLevel = "9";
    engine().session().CompanyCode = "e5";
    engine().session().ProductCode = "wq";
    editing().OptionLetters = "E";
    // The expected value is asked of IsWillProduct, so for e5 the block follows the product even
    // at access level 9.
    EXPECT_EQ(IsDocumentEditBlocked(engine()), IsWillProduct(engine().session()) ? 1 : 0);
}

}  // namespace
}  // namespace torvaline::testing
