/*
 * Drives the dialog that gives the current row a new paragraph number, from loading its choices to
 * accepting or cancelling. A test puts rows into the document tables, sets the current row, builds
 * the dialog and calls Load, which fills the choices from the number above. SelectChoice then
 * refreshes the appearance and advice texts, and Accept or Cancel ends the dialog. The results are
 * read back from the dialog's fields and from column 4 of the rows, which holds the number codes.
 */
#include "document/editing/numbering/edit_numbering.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"

namespace torvaline::testing {
namespace {

class EditNumberingTest : public EngineTest {
protected:
    // Style 1 fixes how the numbers print, so the expected texts such as "2.3.i." depend on it.
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().systemOptions().NumberingStyle = 1;
    }
    DocumentTables& tables() { return engine().document().tables(); }
    void rows(const std::string& source, int current) {
        PutDocumentRows(engine(), ParseDocumentRows(source));
        engine().editing().CurrentRow = current;
    }
    // Finds a choice by its printed text, so a test does not depend on its position. A missing
    // text fails the test but still returns -1, which the caller passes on to SelectChoice.
    int choice(const EditNumbering& dialog, const std::string& text) {
        for (std::size_t i = 0; i < dialog.choices.size(); ++i)
            if (dialog.choices[i] == text) return static_cast<int>(i);
        ADD_FAILURE() << "no choice " << text;
        return -1;
    }
};

// The row's own levels 1 1 make "1.1." the current number, and that is entry 1 of the choices,
// counted from 0.
TEST_F(EditNumberingTest, WithoutANumberAboveTheFirstNumbersAreOffered) {
    rows(R"(WP CUR | "10A" 1 1 0 0 | | Current.)", 1);
    EditNumbering dialog(engine());
    dialog.Load();
    EXPECT_EQ(dialog.choices, (std::vector<std::string>{"1.", "1.1.", "1.1.i."}));
    EXPECT_EQ(dialog.currentNumber, "1.1.");
    EXPECT_EQ(dialog.selected, 1);
}

TEST_F(EditNumberingTest, TheNumbersAfterTwoThreeAndWhetherTheRowsAfterNeedRenumbering) {
    const std::string source = R"(WP PREV | "10P" 2 3 0 0 | | Two three.
WP CUR | "10A" 2 4 0 0 | | Current.
WP NEXT | "10A" 2 5 0 0 | | Next.
WP MORE | "11P" 3 0 0 0 | | Three.
WP LAST1 | "12P" 4 0 0 0 | | .
WP LAST2 | "13P" 5 0 0 0 | | Five.)";
    rows(source, 2);
    EditNumbering dialog(engine());
    dialog.Load();
    EXPECT_EQ(dialog.choices, (std::vector<std::string>{"2.3.i.", "2.3.i.1.", "2.4.", "2.4.i.", "3.", "3.1."}));
    EXPECT_EQ(dialog.choices[static_cast<std::size_t>(dialog.selected)], "2.4.");
    // The two dots are intended: the number "2.4." ends in its own dot and the sentence adds
    // another.
    EXPECT_EQ(dialog.appearanceText, "The selected item will appear in the document as 2.4..");
    // The row below is already 2.5, so choosing 2.4 leaves the sequence intact.
    EXPECT_EQ(dialog.adviceText, "The currently selected paragraph number does not impact on the remaining sequence.");
    EXPECT_FALSE(dialog.autoSettingVisible);

    // The next row is 2.4. too: renumbering is advised, Yes selected.
    tables().Row(3)[4] = std::string("10A\x02\x04\x00\x00", 7);
    dialog.SelectChoice(choice(dialog, "2.4."));
    EXPECT_EQ(dialog.adviceText,
              "The selected paragraph number will require subsequent paragraphs to be renumbered. Do you wish to "
              "Auto-renumber these paragraphs?");
    EXPECT_TRUE(dialog.autoSettingVisible);
    EXPECT_TRUE(dialog.autoYes);
    dialog.Accept();
    EXPECT_TRUE(dialog.closed);
    // Accepting writes the levels behind the three key characters and leaves extra zero bytes at
    // the end. The row below moves from 2.4 to 2.5.
    EXPECT_EQ(CodesOf(tables().Row(2)[4]), (std::vector<int>{'1', '0', 'A', 2, 4, 0, 0, 0, 0}));
    EXPECT_EQ(CodesOf(tables().Row(3)[4]), (std::vector<int>{'1', '0', 'A', 2, 5, 0, 0, 0}));
}

TEST_F(EditNumberingTest, AFirstSubSubNumberShowsAsItsTopNumberUntilASecondComes) {
    rows(R"(WP PREV | "10P" 3 0 0 0 | | Three.
WP CUR | "10A" 3 0 0 0 | | Current.
WP NEXT | "11P" 4 0 0 0 | | Four.)",
         2);
    EditNumbering dialog(engine());
    dialog.Load();
    dialog.SelectChoice(choice(dialog, "3.1.i."));
    EXPECT_EQ(dialog.appearanceText,
              "The selected item will appear in the document as 3. until another sub-paragraph 3.2. is created.");
}

TEST_F(EditNumberingTest, CancelChangesNothing) {
    rows(R"(WP PREV | "10P" 2 3 0 0 | | Two three.
WP CUR | "10A" 2 4 0 0 | | Current.)",
         2);
    // This is a copy of the whole table, so a change to any row or column made before Cancel would
    // show.
    const auto before = tables().Document;
    EditNumbering dialog(engine());
    dialog.Load();
    dialog.SelectChoice(choice(dialog, "3.1."));
    dialog.Cancel();
    EXPECT_TRUE(dialog.closed);
    EXPECT_FALSE(dialog.accepted);
    EXPECT_EQ(tables().Document, before);
}

}  // namespace
}  // namespace torvaline::testing
