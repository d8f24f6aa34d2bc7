/*
 * Checks how enabling, pressing and pointer requests spread from a command name to the
 * unsaved-changes flag, the menu items, the ribbon buttons and the editing tools. Tests first call
 * use(), which writes a product table, loads it and picks the current edition and product, because
 * the outcome depends on both. They then issue a command by its short lower-case name and read the
 * state back through the menu and ribbon names. Refused names are seen through the message boxes
 * that the fixture's user interface records.
 */
#include "foundation/system/main_commands.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/product_ini_fixture.h"

namespace torvaline {
namespace {

using testing::ProductRow;

class MainCommandsTest : public testing::ProductIniTest {
protected:
    MainCommands& commands() { return engine().commands(); }
    // An edition whose catalogue holds the will, a product that may not print and a
    // product that keeps no file, with `product` current.
    void use(const std::string& edition, const std::string& product) {
        // The 3 in "Print Enabled3" is the row number counted from one, so the setting belongs to
        // "np", the third product. Reordering the rows would move the refusal to another product.
        useProducts(edition, {{"wq Will", "Document", ""}, {"rw Review", "Document", ""}, {"np No Print", "Form", ""}},
                    "Print Enabled3=No\n");
        // The table is loaded after the settings are written and before a product code is chosen,
        // so that lookups by code find these three rows.
        engine().catalogue().LoadProductTable();
        engine().session().ProductCode = product;
    }
    // Gives null while no box has been shown, so a test must check the pointer before it reads the
    // title or prompt.
    const MessageBoxRequest* lastBox() { return ui().shown.empty() ? nullptr : &ui().shown.back(); }
};

TEST_F(MainCommandsTest, DisablingSaveKeepsSaveAsOnlyForD7Reviews) {
    struct Case {
        const char *edition, *product;
        bool saveAsAfter;
    };
    // The second and third cases each change one half of the d7/rw pair, which shows that neither
    // the edition nor the product alone keeps "Save As" available.
    for (const Case c : {Case{"d7", "rw", true}, Case{"d7", "wq", false}, Case{"zz", "rw", false}}) {
        use(c.edition, c.product);
        commands().SetCommandEnabled("save", 1);
        commands().SetCommandEnabled("saveas", 1);
        // Without this precondition the later check for a cleared flag would also pass if enabling
        // "save" had never set it.
        ASSERT_TRUE(commands().UnsavedChanges);
        commands().SetCommandEnabled("save", 0);
        EXPECT_FALSE(commands().UnsavedChanges);
        EXPECT_FALSE(commands().IsCommandEnabled("save"));
        EXPECT_FALSE(commands().IsMenuItemEnabled("MnuSave"));
        EXPECT_EQ(commands().IsMenuItemEnabled("MnuSaveAs"), c.saveAsAfter) << c.edition << " " << c.product;
    }
}

TEST_F(MainCommandsTest, ProgramsProcessesAndUnfiledProductsAreNeverMarkedUnsaved) {
    use("zz", "wq");
    // Both kinds refuse "save" and "saveas" although the calls ask for them with 1, so the product
    // kind outranks the request.
    for (const int kind : {ProgramProduct, ProcessProduct}) {
        engine().productSettings().ProductKind = kind;
        commands().SetCommandEnabled("save", 1);
        commands().SetCommandEnabled("saveas", 1);
        EXPECT_FALSE(commands().UnsavedChanges) << kind;
        EXPECT_FALSE(commands().IsCommandEnabled("save")) << kind;
        EXPECT_FALSE(commands().IsMenuItemEnabled("MnuSaveAs")) << kind;
    }
    engine().productSettings().ProductKind = QuestionnaireProduct;
    engine().productSettings().FilePossible = false;
    commands().SetCommandEnabled("save", 1);
    EXPECT_FALSE(commands().UnsavedChanges);
    // The flag is raised by the command and not by the setting, hence the repeated call. With the
    // same kind and the same request, FilePossible alone turns the result from false to true.
    engine().productSettings().FilePossible = true;
    commands().SetCommandEnabled("save", 1);
    EXPECT_TRUE(commands().UnsavedChanges);
    EXPECT_TRUE(commands().ribbon("P_Save").enabled);
}

TEST_F(MainCommandsTest, PrintFollowsTheEditionAndTheProductRow) {
    struct Case {
        const char *edition, *product;
        bool enabled;
    };
    // "xx" matches no row: its "Print Enabled" reads empty, not the previous product's "No".
    const Case cases[] = {{"zz", "wq", true}, {"a3", "wq", false}, {"zz", "np", false}, {"zz", "xx", true}};
    for (const Case& c : cases) {
        use(c.edition, "np");
        // Printing is first requested under "np", so its "No" has just been read. Then the product
        // code alone changes, with no reload, and a value carried over from "np" would wrongly
        // disable "xx".
        commands().SetCommandEnabled("print", 1);
        engine().session().ProductCode = c.product;
        commands().SetCommandEnabled("print", 1);
        EXPECT_EQ(commands().IsCommandEnabled("print"), c.enabled) << c.edition << " " << c.product;
        EXPECT_EQ(commands().IsMenuItemEnabled("MnuPrint"), c.enabled);
    }
}

TEST_F(MainCommandsTest, DocumentViewAndEditingFollowTheAccessLevel) {
    struct Case {
        const char *edition, *command, *level;
        bool enabled;
    };
    // The pairs sit on either side of each limit: a2 opens the document view from level 4 and a3
    // opens editing from level 1. The last row shows that the limit a2 puts on viewing does not
    // extend to editing.
    const Case cases[] = {{"a2", "viewd", "3", false}, {"a2", "viewd", "4", true},    {"a1", "viewd", "0", false},
                          {"zz", "viewd", "0", true},  {"a3", "editdoc", "0", false}, {"a3", "editdoc", "1", true},
                          {"a2", "editdoc", "0", true}};
    for (const Case& c : cases) {
        use(c.edition, "wq");
        engine().session().AccessLevel = c.level;
        commands().SetCommandEnabled(c.command, 1);
        EXPECT_EQ(commands().IsCommandEnabled(c.command), c.enabled) << c.edition << " " << c.command << " " << c.level;
    }
}

TEST_F(MainCommandsTest, TheEditingToolsRepeatCutCopyAndPasteInTheirEditions) {
    use("a8", "wq");
    commands().EditToolsOpen = true;
    commands().SetCommandEnabled("copy", 1);
    EXPECT_TRUE(commands().editToolsButtons["copy"]);
    use("zz", "wq");
    // Removes the entry that the a8 half put in, so that an empty collection afterwards proves
    // that zz added none. The menu item must still follow the command there.
    commands().editToolsButtons.clear();
    commands().SetCommandEnabled("copy", 1);
    EXPECT_TRUE(commands().editToolsButtons.empty());
    EXPECT_TRUE(commands().IsMenuItemEnabled("MnuCopy"));
}

TEST_F(MainCommandsTest, PressedStatesAndTheViewCaptions) {
    use("zz", "wq");
    commands().SetCommandChecked("viewq", 1);
    // The caption names what a click would do next, so a pressed view offers "Close".
    EXPECT_EQ(commands().MenuCaption("MnuViewQuestionnaire"), "Close &Questionnaire");
    EXPECT_TRUE(commands().ribbon("P_ViewQ").pressed);
    // State 2 is neither pressed nor released, and the caption treats it like 0: just the value 1
    // counts as open.
    for (const int state : {0, 2}) {
        commands().SetCommandChecked("viewq", state);
        EXPECT_EQ(commands().MenuCaption("MnuViewQuestionnaire"), "Open &Questionnaire") << state;
    }
    commands().SetCommandChecked("viewd", 1);
    EXPECT_EQ(commands().MenuCaption("MnuViewDocument"), "Close Docu&ment");
    commands().SetCommandChecked("im2", 1);
    EXPECT_TRUE(commands().IsMenuTicked("mnuIM2"));
    EXPECT_TRUE(commands().ribbon("P_IM2").pressed);
    // "cut" has a pressed look on the ribbon but no tick in the menu, unlike "im2" above, which
    // shows both.
    commands().SetCommandChecked("cut", 1);
    EXPECT_TRUE(commands().ribbon("P_Cut").pressed);
    EXPECT_FALSE(commands().IsMenuTicked("MnuCut"));
    // The flag must be down again once the calls return, or later user events would stay
    // suppressed.
    EXPECT_FALSE(commands().SuppressUiEvents);
}

TEST_F(MainCommandsTest, UnknownNamesAreReportedAndChangeNothing) {
    use("zz", "wq");
    // Names are compared with their case, so "Save" is not "save" and is refused with a box
    // instead of raising the flag.
    commands().SetCommandEnabled("Save", 1);
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->title, "Error");
    EXPECT_EQ(lastBox()->prompt, "Unknown Enabled Save");
    EXPECT_FALSE(commands().UnsavedChanges);
    commands().SetCommandChecked("bogus", 1);
    EXPECT_EQ(lastBox()->prompt, "Unknown Icon bogus");
    EXPECT_FALSE(commands().SuppressUiEvents);
    // The count taken here shows that "spell" is a known name for both calls: neither adds a box.
    const std::size_t shown = ui().shown.size();
    commands().SetCommandEnabled("spell", 1);
    commands().SetCommandChecked("spell", 1);
    EXPECT_TRUE(commands().IsCommandEnabled("spell"));
    EXPECT_EQ(ui().shown.size(), shown);
    commands().SetCommandEnabled("spell", 0);
    EXPECT_FALSE(commands().IsCommandEnabled("spell"));
    // This command reaches its ribbon button alone; the menu item of similar name stays disabled.
    commands().SetCommandEnabled("previousResponses", 1);
    EXPECT_TRUE(commands().ribbon("p_PreviousResponses").enabled);
    EXPECT_FALSE(commands().IsMenuItemEnabled("mnuPreviousresponses"));
}

TEST_F(MainCommandsTest, EveryCommandRestartsTheIdlePeriodAndAnOnlineLaunchKeepsItsPointer) {
    use("zz", "wq");
    // The clock is set running by hand before each call, since a stopped clock would hide whether
    // the call stopped it.
    commands().IdleClockRunning = true;
    commands().SetCommandEnabled("new", 1);
    EXPECT_FALSE(commands().IdleClockRunning);
    commands().IdleClockRunning = true;
    commands().SetCommandChecked("cut", 0);
    EXPECT_FALSE(commands().IdleClockRunning);

    commands().SetMousePointer(11);
    EXPECT_EQ(ui().mousePointer, 11);
    EXPECT_EQ(commands().ribbon("P_Save").mousePointer, 11);
    commands().OnlineLaunch = true;
    commands().IdleClockRunning = true;
    // During an online launch the request for pointer 1 is dropped by both the screen and the
    // ribbon, which keep 11. The idle clock still stops, so that step must not depend on the
    // pointer being changed.
    engine().SetMousePointer(1);
    EXPECT_EQ(ui().mousePointer, 11);
    EXPECT_EQ(commands().ribbon("P_Save").mousePointer, 11);
    EXPECT_FALSE(commands().IdleClockRunning);
}

TEST_F(MainCommandsTest, TheFontSizeButtonTakesItsPicturesFromTheSizeChoice) {
    use("zz", "wq");
    // Each size choice selects three consecutive pictures: 10 gives 30 to 32 and 8 gives 27 to 29.
    commands().SetFontSizeButtonIcon(10);
    EXPECT_EQ(commands().ribbon("P_FontSize").cells, (std::array<int, 3>{30, 31, 32}));
    commands().SetFontSizeButtonIcon(8);
    EXPECT_EQ(commands().ribbon("P_FontSize").cells, (std::array<int, 3>{27, 28, 29}));
}

}  // namespace
}  // namespace torvaline
