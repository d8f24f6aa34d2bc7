/*
 * Checks the menu commands that choose the numbering style. A command stores its style number in
 * the system options, moves the tick to its own menu item and writes its short name into the
 * caption of the parent menu. It also has the document built again if a document view is open.
 */
#include "document/editing/numbering/numbering_styles.h"

#include <gtest/gtest.h>

#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class NumberingStylesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    MainCommands& commands() { return engine().commands(); }
};

TEST_F(NumberingStylesTest, EachCommandMakesItsStyleCurrentTicksOnlyItselfAndNamesIt) {
    struct Case {
        void (*command)(Engine&);
        int style;
        std::string item;
        std::string caption;
    };
    // The style numbers skip 5: the last command sets 6, and its menu item has a different name
    // from the one in the caption.
    const std::vector<Case> cases = {
        {SelectNumberingNNR, 0, "NNR", "Set &Numbering Format (NNR)"},
        {SelectNumberingNNA, 1, "NNA", "Set &Numbering Format (NNA)"},
        {SelectNumberingNAR, 2, "NAR", "Set &Numbering Format (NAR)"},
        {SelectNumberingWNA, 3, "WNA", "Set &Numbering Format (WNA)"},
        {SelectNumberingNNN, 4, "NNN", "Set &Numbering Format (NNN)"},
        {SelectNumberingNNNN, 6, "All Numbers (Indented)", "Set &Numbering Format (NNNN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        c.command(engine());
        EXPECT_EQ(engine().systemOptions().NumberingStyle, c.style);
        EXPECT_EQ(commands().MenuCaption("Set &Numbering Format"), c.caption);
        // The commands run one after another without a reset, so this also proves that the tick of
        // the previous style is taken away.
        for (const Case& other : cases)
            EXPECT_EQ(commands().IsMenuTicked(other.item), other.item == c.item) << other.item;
    }
}

TEST_F(NumberingStylesTest, OnlyNnaFinishesTheRunningCommandAndTheOpenViewIsBuiltAgain) {
    armCommandEnds();
    SelectNumberingNAR(engine());
    EXPECT_EQ(commandEnds(), 0);
    SelectNumberingNNA(engine());
    EXPECT_EQ(commandEnds(), 1);

    // A reference, so a new layout shows through it. The -1 is a marker that a rebuild overwrites.
    int& laidOut = engine().layout().LastPageLine();
    laidOut = -1;
    SelectNumberingNNN(engine());
    EXPECT_EQ(laidOut, -1) << "no document view, no rebuild";
    engine().sessions().DocumentOpen = true;
    // The style is already the current one here, and the open document is still built again.
    SelectNumberingNNN(engine());
    EXPECT_NE(laidOut, -1) << "the open view's document is built again";
}

}  // namespace
}  // namespace torvaline::testing
