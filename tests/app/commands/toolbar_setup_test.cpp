/*
 * The tests build the toolbar from small ini files and check which buttons show, where they stand
 * and which menu items go with them. Positions are compared with the right edge of the button
 * before, so they hold whatever the widths are: 105 separates groups, 15 is a narrow gap and 0
 * means that two buttons touch. Many tests set up several layouts on one engine, so each setup
 * must also undo what the previous one hid or moved.
 */
#include "app/commands/toolbar_setup.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"

namespace torvaline {
namespace {

using testing::ProductRow;

class ToolbarSetupTest : public testing::ProductIniTest {
protected:
    MainCommands& commands() { return engine().commands(); }
    const Ribbon& ribbon(const char* name) { return commands().ribbon(name); }
    // The ini files are written before the product table is loaded, and the product code is set
    // before the toolbar reads it. The company text is added under the section heading, so each of
    // its lines needs its own line end.
    ToolbarState setUp(const std::string& edition, int corporate, const std::string& company = {}) {
        useProducts(edition, {{"wq Will", "Document", ""}});
        writeFile(edition + "comp.ini", "[System Parameters]\r\n" + company);
        engine().catalogue().LoadProductTable();
        engine().session().ProductCode = "wq";
        ToolbarOptions options;
        options.CorporateMode = corporate;
        return InitialiseToolbar(engine(), options);
    }
    // The place where a button following without a gap would start.
    int rightOf(const char* name) { return ribbon(name).left + ribbon(name).width; }
};

TEST_F(ToolbarSetupTest, A3CorporateHasNoPrintAndTheQuestionnaireFollowsSave) {
    setUp("a3", 1);
    EXPECT_FALSE(ribbon("P_Print").visible);
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuPrint"));
    // With Print gone, the questionnaire button takes its place, one group gap after Save, and the
    // document button joins it directly.
    EXPECT_EQ(ribbon("P_ViewQ").left, rightOf("P_Save") + 105);
    EXPECT_EQ(ribbon("P_ViewD").left, rightOf("P_ViewQ"));

    // The second layout has to bring Print back, after the first one hid it on the same engine.
    setUp("zz", 1);
    EXPECT_TRUE(ribbon("P_Print").visible);
    EXPECT_EQ(ribbon("P_Print").left, rightOf("P_Save") + 105);
    EXPECT_EQ(ribbon("P_ViewQ").left, rightOf("P_Print") + 105);
    EXPECT_EQ(ribbon("P_Open").left, rightOf("P_New") + 15);
    EXPECT_EQ(commands().MenuCaption("MnuSaveAs"), "Save &As New Version");
}

// Without a place in the spell group (the sample's corporate layout) the spelling buttons
// end the row and come and go with the spelling commands; an edition of the spell group
// keeps them where its layout put them.
TEST_F(ToolbarSetupTest, TheSpellingButtonsComeWithTheSpellingCommands) {
    setUp("zz", 1);
    EXPECT_FALSE(ribbon("p_Spell").visible);
    EXPECT_FALSE(ribbon("P_CurrentSpell").visible);
    EXPECT_FALSE(commands().IsMenuItemVisible("mnuCurSpell"));
    // The button and its menu item appear and become usable in one step, with no new layout.
    commands().SetCommandEnabled("spell", 1);
    commands().SetCommandEnabled("currentspell", 1);
    EXPECT_TRUE(ribbon("p_Spell").visible && ribbon("p_Spell").enabled);
    EXPECT_TRUE(ribbon("P_CurrentSpell").visible && ribbon("P_CurrentSpell").enabled);
    EXPECT_TRUE(commands().IsMenuItemVisible("mnuCurSpell") && commands().IsMenuItemEnabled("mnuCurSpell"));
    EXPECT_EQ(ribbon("P_CurrentSpell").left, rightOf("P_Notes") + 105);
    EXPECT_EQ(ribbon("p_Spell").left, rightOf("P_CurrentSpell"));
    commands().SetCommandEnabled("spell", 0);
    commands().SetCommandEnabled("currentspell", 0);
    EXPECT_FALSE(ribbon("p_Spell").visible);
    EXPECT_FALSE(commands().IsMenuItemVisible("mnuCurSpell"));

    // In this edition the button keeps its place in the row and is only greyed when the command is
    // off.
    setUp("e4", 1);
    commands().SetCommandEnabled("spell", 0);
    EXPECT_TRUE(ribbon("p_Spell").visible);
    EXPECT_FALSE(ribbon("p_Spell").enabled);
}

TEST_F(ToolbarSetupTest, WithoutTheFileExplorerOpenIsDroppedAndSaveFollowsNew) {
    const ToolbarState state = setUp("zz", 1, "<0,0>File Explorer Required=No\r\n");
    EXPECT_FALSE(state.FileExplorerRequired);
    EXPECT_FALSE(ribbon("P_Open").visible);
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuOpen"));
    EXPECT_EQ(ribbon("P_New").left, 60);
    // New begins the row at 60, and Save closes up to it with no gap left where Open would stand.
    EXPECT_EQ(ribbon("P_Save").left, rightOf("P_New"));
}

// An empty entry and N/A both count as no thermal printer. While the entry is empty the default
// printer is not taken up either, so the device name stays empty.
TEST_F(ToolbarSetupTest, AnEmptyThermalPrinterKeepsThePrinterChosenAtStart) {
    ToolbarState state = setUp("zz", 1, "<0,0>Thermal Printer=\r\n<0,0>Default Printer=Labels\r\n");
    EXPECT_FALSE(state.ThermalPrinterConfigured);
    EXPECT_EQ(state.ChosenPrinter, "");
    EXPECT_EQ(engine().printing().printer().DeviceName, "");

    // The printer has to be in the list before the next setup, which is to choose it.
    engine().printing().headlessPrinters()->printers.push_back("Labels");
    state = setUp("zz", 1, "<0,0>Thermal Printer=Zebra\r\n<0,0>Default Printer=Labels\r\n");
    EXPECT_TRUE(state.ThermalPrinterConfigured);
    // The thermal printer's name only switches the choice on; the printer taken is the default
    // one, Labels and not Zebra.
    EXPECT_EQ(state.ChosenPrinter, "Labels");
    EXPECT_EQ(engine().printing().printer().DeviceName, "Labels");
    state = setUp("zz", 1, "<0,0>Thermal Printer=N/A\r\n");
    EXPECT_FALSE(state.ThermalPrinterConfigured);
}

TEST_F(ToolbarSetupTest, A9ShowsOnlyTheSecondPersonAsTheMirrorInstrument) {
    setUp("a9", 1);
    EXPECT_FALSE(ribbon("P_Person1").visible);
    EXPECT_FALSE(commands().IsMenuItemVisible("Mnu1stPerson"));
    EXPECT_TRUE(ribbon("P_Person2").visible);
    // With the first person hidden, the second starts the group after Paste; in zz it stands
    // directly after the first.
    EXPECT_EQ(ribbon("P_Person2").left, rightOf("P_Paste") + 105);
    EXPECT_EQ(ribbon("P_Person2").tooltip, "Create Mirror Instrument based on current interview");
    EXPECT_EQ(commands().MenuCaption("Mnu2ndPerson"), "Create Mirror Instrument");

    setUp("zz", 1);
    EXPECT_TRUE(ribbon("P_Person1").visible);
    EXPECT_EQ(ribbon("P_Person2").left, rightOf("P_Person1"));
    // Edition a2 hides both buttons, so this layout also has to take away those that zz had just
    // shown.
    setUp("a2", 1);
    EXPECT_FALSE(ribbon("P_Person1").visible);
    EXPECT_FALSE(ribbon("P_Person2").visible);
}

// In this layout Open touches New, where the corporate layout leaves 15 between them. The hidden
// buttons leave no holes, as each remaining group starts 105 after the one before.
TEST_F(ToolbarSetupTest, ThePublicLayoutKeepsTheFileAndEditingButtonsInOneRow) {
    setUp("zz", 0);
    for (const char* hidden :
         {"P_RCM", "P_IM1", "P_IM2", "P_Person1", "P_Person2", "P_Addnote", "P_Notes", "P_EditDoc"})
        EXPECT_FALSE(ribbon(hidden).visible) << hidden;
    EXPECT_EQ(ribbon("P_Open").left, rightOf("P_New"));
    EXPECT_EQ(ribbon("P_FontSize").left, rightOf("P_ViewD") + 105);
    EXPECT_EQ(ribbon("P_OverView").left, rightOf("P_Paste") + 105);
    EXPECT_EQ(ribbon("P_HelpC").left, rightOf("p_Spell") + 105);
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuSetProductPath"));
}

TEST_F(ToolbarSetupTest, OnlyCounterInstallationsOfferThePrintOptionsWithPrint) {
    setUp("zz", 0);
    EXPECT_TRUE(commands().IsMenuItemVisible("MnuPrintOptions"));
    // Shown but greyed at first; enabling the print command releases it together with Print
    // itself.
    EXPECT_FALSE(commands().IsMenuItemEnabled("MnuPrintOptions"));
    commands().SetCommandEnabled("print", 1);
    EXPECT_TRUE(commands().IsMenuItemEnabled("MnuPrint"));
    EXPECT_TRUE(commands().IsMenuItemEnabled("MnuPrintOptions"));
    setUp("zz", 1);
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuPrintOptions"));
}

// IM1 shows as pressed although it is disabled, so its state is set by the setup and not by a
// click.
TEST_F(ToolbarSetupTest, TheStartingStatesAreSetWithoutRaisingClicks) {
    setUp("zz", 1);
    EXPECT_TRUE(ribbon("P_IM1").pressed);
    EXPECT_FALSE(ribbon("P_IM1").enabled);
    EXPECT_TRUE(ribbon("P_Person1").pressed);
    EXPECT_FALSE(ribbon("P_Save").enabled);
    EXPECT_FALSE(commands().IsMenuItemEnabled("MnuPrint"));
    EXPECT_FALSE(commands().IsMenuItemEnabled("MnuViewDocument"));
    // The flag must be down again after the setup, or the user's first clicks would be ignored.
    EXPECT_FALSE(commands().SuppressUiEvents);
    // The extra parentheses keep the macro from splitting the array at its commas.
    EXPECT_EQ(ribbon("P_New").cells, (std::array<int, 3>{0, 1, 2}));
}

TEST_F(ToolbarSetupTest, TheHybridLayoutHidesTheFileButtonsAndTheActivityList) {
    useProducts("zz", {{"wq Will", "Document", ""}});
    engine().catalogue().LoadProductTable();
    // The options are filled in by hand, because setUp() can only choose the corporate mode.
    ToolbarOptions options;
    options.HybridMode = true;
    const ToolbarState state = InitialiseToolbar(engine(), options);
    EXPECT_FALSE(state.ActivityVisible);
    // The file buttons take up no room, so the row is still at its starting place of 60 and the
    // font size button stands there.
    EXPECT_EQ(state.CurrentLeft, 60);
    EXPECT_FALSE(ribbon("P_New").visible);
    EXPECT_EQ(ribbon("P_FontSize").left, 60);
    EXPECT_EQ(commands().MenuCaption("MnuExit"), "Exit");
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuSave"));
}

}  // namespace
}  // namespace torvaline
