/*
 * Checks the commands that change paragraphs of an open document: cutting, copying, pasting,
 * inserting, moving, editing and undoing edits. They act on the current row in the shared editing
 * state and change the rows of the tables, where column 1 holds the key with its two-letter
 * status, column 4 the number, column 7 the text, and columns 8 and 9 the keys of the neighbours.
 * Answers to message boxes and windows are set up before the command that asks for them. The later
 * tests cover the paragraph editor, its inline fields, the spelling check, the edit history and
 * the font dialog.
 */
#include "document/editing/paragraph_edits.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/edit_state.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/numbering/resequencing.h"
#include "document/editing/paragraph_editor.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/page/answers/spelling.h"
#include "questionnaire/page/page_model.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

class ParagraphEditsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().commands().EditToolsOpen = true;
    }
    DocumentTables& tables() { return engine().document().tables(); }
    DocumentEditing& editing() { return engine().editing(); }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    // Makes plain rows whose text carries their row number, so a test can tell which row it has in
    // hand.
    void manyRows(int count) {
        std::string source;
        for (int row = 1; row <= count; ++row)
            source += "WP R" + std::to_string(row) + " | 1 0 0 | | Text " + std::to_string(row) + ".\n";
        rows(source);
    }
    // The first two characters of the key are the status. In these tests WP is an original row, UE
    // an edited one, UC a created one, and DP and DE the deleted forms of WP and UE.
    std::string status(int row) { return tables().Row(row)[1].substr(0, 2); }
    // The placement dialog answers by ticking `boxes` and pressing OK.
    void answerPlacement(std::vector<PlacementDialog::Box> boxes) {
        // The boxes are captured by copy because the handler runs after this function has
        // returned. An empty list means OK is pressed with the dialog's own defaults.
        ui().onWindow("NewOneWhere", [boxes](ModalWindow& window) {
            auto& dialog = dynamic_cast<PlacementDialog&>(window);
            for (PlacementDialog::Box box : boxes) dialog.Click(box);
            dialog.Ok();
        });
    }
};

TEST_F(ParagraphEditsTest, CutAsksWithTheRowsLastTwoDigitsAndFillsTheClipboardEvenWhenDeclined) {
    // More than a hundred rows are needed to show that the title keeps just the last two digits: 7
    // gives "07" and 123 gives "23".
    manyRows(125);
    for (const auto& [row, digits] : std::vector<std::pair<int, std::string>>{{7, "07"}, {123, "23"}}) {
        ui().shown.clear();
        editing().CurrentRow = row;
        ui().queueReply(ButtonNo);
        DeleteParagraph(engine());
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, "Delete Paragraph '" + digits + "'");
        EXPECT_EQ(ui().shown[0].prompt, "Are you sure?");
        // The clipboard leaves out the first table column, so the text in column 7 of the row is
        // entry 6 here. It is filled before the question is answered.
        EXPECT_EQ(editing().ParagraphClipboard[6], "Text " + std::to_string(row) + ".");
        EXPECT_EQ(status(row), "WP") << "declined";
    }
}

TEST_F(ParagraphEditsTest, CutTogglesDeletionOrRemovesCreatedAndFlaggedRows) {
    rows(
        "WP A | 1 0 0 | | One.\nUE B | 2 0 0 | | Two edited. | Two.\nUC - | 3 0 0 | | Three.\nWP D R | 4 0 0 | | "
        "Four.");
    struct Case {
        int row;
        std::string first, second;
    };
    // An original or edited row is kept and just changes status, so a second cut brings back the
    // status it had before: WP to DP to WP, and UE to DE to UE.
    for (const Case& c : std::vector<Case>{{1, "DP", "WP"}, {2, "DE", "UE"}}) {
        editing().CurrentRow = c.row;
        ui().queueReply(ButtonYes);
        DeleteParagraph(engine());
        EXPECT_EQ(status(c.row), c.first);
        ui().queueReply(ButtonYes);
        DeleteParagraph(engine());
        EXPECT_EQ(status(c.row), c.second);
        EXPECT_EQ(ui().shown.back().title.substr(0, 2), "Un") << "the second cut undeletes";
    }
    EXPECT_EQ(tables().ParagraphCount, 5);
    // Row 3 is cut twice because the first cut removes the created row and the flagged one moves
    // up into its place. Both leave the table, so the count falls from 5 to 3.
    for (const int row : {3, 3}) {  // the created row, then the flagged one that moved up
        editing().CurrentRow = row;
        ui().queueReply(ButtonYes);
        DeleteParagraph(engine());
    }
    EXPECT_EQ(tables().ParagraphCount, 3);
    // Removing the last row would leave the current row beyond the end, so it has to be pulled
    // back.
    EXPECT_LE(editing().CurrentRow, tables().ParagraphCount - 1);
    EXPECT_TRUE(tables().Row(3)[1].empty());
    EXPECT_EQ(tables().Row(3)[9], "End") << "the key chain is refreshed";
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
}

TEST_F(ParagraphEditsTest, InsertsTakeTheNextFreeSerialAndAfterTheLastGoesBelowIt) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.");
    answerPlacement({});
    editing().CurrentRow = 2;
    InsertParagraph(engine());
    editing().CurrentRow = 2;
    InsertParagraph(engine());
    // With no box ticked a new row goes before the current one, so the second insert stands above
    // the first and pushes it to row 3. The serial follows the order of creation, not the
    // position.
    EXPECT_EQ(tables().Row(2)[1].substr(0, 5), "UC002");
    EXPECT_EQ(tables().Row(3)[1].substr(0, 5), "UC001");
    // The key is padded to its full width of 11 characters; the review flag sits in the last one.
    EXPECT_EQ(tables().Row(3)[1].size(), 11u);
    EXPECT_EQ(tables().Row(4)[7], "Two.");
    EXPECT_EQ(tables().ParagraphCount, 5);

    answerPlacement({PlacementDialog::After});
    editing().CurrentRow = 4;
    InsertParagraph(engine());
    EXPECT_EQ(status(5), "UC");
    EXPECT_EQ(editing().CurrentRow, 5);
    // The chain starts with "Start" in the first row and ends with "End" in the slot just behind
    // the last row, which is row 6 for five rows.
    EXPECT_EQ(tables().Row(1)[8], "Start");
    EXPECT_EQ(tables().Row(4)[9], tables().Row(5)[1]);
    EXPECT_EQ(tables().Row(6)[9], "End");
}

// A main paragraph put after the last clause raised "the next row" of the sorted table,
// which is the unnumbered title: the title took the number 1 and every clause moved one up.
TEST_F(ParagraphEditsTest, ANewMainParagraphAtEitherEndNeverNumbersTheTitle) {
    // Row 1 is the title with no number, and the last clause has sub-numbers, so a mistake at
    // either end of the document would shift visible numbers.
    const std::string will =
        "WP TITLE | 0 0 0 | | <<HEADTHIS IS THE WILL>>\nWP REVOKE | 1 0 0 | | I revoke.\nWP EXEC | 2 0 0 | | I "
        "appoint.\n"
        "WP GIFT | 3 0 0 | | I give.\nWP GIFTA | 3 1 0 | | First.\nWP GIFTB | 3 2 0 | | Second.";
    using Codes = std::vector<std::vector<int>>;
    struct Case {
        std::string what;
        bool paste;
        PlacementDialog::Box where;
        int currentRow;
        Codes after;
    };
    const std::vector<Case> cases = {
        {"insert after the last row",
         false,
         PlacementDialog::After,
         6,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {4, 0, 0}}},
        {"paste after the last row",
         true,
         PlacementDialog::After,
         6,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {4, 0, 0}}},
        {"insert before the first clause",
         false,
         PlacementDialog::Prior,
         2,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}}},
        {"insert before the first row",
         false,
         PlacementDialog::Prior,
         1,
         {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}}},
        {"paste before the first row",
         true,
         PlacementDialog::Prior,
         1,
         {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}}},
    };
    // Cuts codes to three levels and pads short ones with zeros, so rows whose codes differ in
    // length can be compared.
    const auto codes = [&] {
        Codes all;
        for (int row = 1; row < tables().ParagraphCount; ++row) {
            std::vector<int> levels = CodesOf(Left(tables().Row(row)[4], 3));
            levels.resize(3, 0);
            all.push_back(levels);
        }
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows(will);
        editing().CurrentRow = 2;
        // The clipboard is filled in every case; the insert cases do not use it, and the paste
        // cases copy the first clause.
        CopyParagraph(engine());
        editing().CurrentRow = c.currentRow;
        // Main is ticked as well, so the new row takes a top number of its own whatever stands
        // next to it.
        answerPlacement({c.where, PlacementDialog::Main});
        if (c.paste)
            PasteParagraph(engine());
        else
            InsertParagraph(engine());
        EXPECT_EQ(codes(), c.after);
        // Numbering the whole document again must give the same result, which shows that the
        // numbers set by the single edit already fit the full rules.
        ResequenceNumbering(engine());
        EXPECT_EQ(codes(), c.after) << "numbered again";
    }
}

TEST_F(ParagraphEditsTest, PasteGoesPriorAfterOrOverTheCurrentRow) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nWP C | 3 0 0 | | Three.");
    editing().CurrentRow = 1;
    CopyParagraph(engine());
    struct Case {
        PlacementDialog::Box where;
        int pastedRow;
        int count;
        std::string shifted;  // the text the current row's place holds after
    };
    // The cases build on each other: the table is not put in again, and the clipboard is filled
    // once. Three rows become four with Prior (count 5) and five with After (count 6); Replacing
    // overwrites row 2 and leaves the count at 6.
    const std::vector<Case> cases = {
        {PlacementDialog::Prior, 2, 5, "One."},
        {PlacementDialog::After, 3, 6, "One."},
        {PlacementDialog::Replacing, 2, 6, "One."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pastedRow);
        editing().CurrentRow = 2;
        answerPlacement({c.where});
        PasteParagraph(engine());
        EXPECT_EQ(tables().Row(c.pastedRow)[7], "One.");
        // A pasted row counts as created, but its key has blanks where an inserted row has its
        // serial.
        EXPECT_EQ(tables().Row(c.pastedRow)[1], "UC" + std::string(9, ' '));
        EXPECT_EQ(tables().ParagraphCount, c.count);
        EXPECT_EQ(tables().Row(c.pastedRow)[8], tables().Row(c.pastedRow - 1)[1]);
        EXPECT_EQ(tables().Row(c.pastedRow)[9], tables().Row(c.pastedRow + 1)[1]);
    }
    EXPECT_EQ(tables().Row(5)[7], "Three.");
}

TEST_F(ParagraphEditsTest, OpeningARowInAFullTableIsRefusedAndLosesNothing) {
    manyRows(5);
    // Fills the remaining slots up to the limit and sets the count one past it, so there is no
    // free slot to open a row in.
    for (int row = 6; row <= tables().DocumentRowLimit; ++row) tables().Row(row)[1] = FixtureKey("WP FULL");
    tables().ParagraphCount = tables().DocumentRowLimit + 1;
    answerPlacement({});
    editing().CurrentRow = 3;
    const auto before = tables().Document;
    InsertParagraph(engine());
    EXPECT_EQ(tables().Document, before);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Document Full");
}

TEST_F(ParagraphEditsTest, RemoveChangesMakesTheDocumentUneditedAgain) {
    rows("WP A | 1 0 0 | | One.\nUE B | 2 0 0 | | Two edited. | Two.");
    // The last field of the edited row is its original text. State 2 stands for an edited document
    // and 1 for an unedited one, so the check here makes sure that the later change means
    // something.
    ASSERT_EQ(DocumentEditState(engine()), 2);
    editing().CurrentRow = 2;
    ui().queueReply(ButtonYes);
    RemoveChanges(engine());
    EXPECT_EQ(tables().Row(2)[7], "Two.");
    EXPECT_EQ(DocumentEditState(engine()), 1);
}

TEST_F(ParagraphEditsTest, MovingSwapsNeighboursAndRebuildsTheKeyChain) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nWP C | 3 0 0 | | Three.");
    RefreshKeyChain(engine());
    editing().CurrentRow = 2;
    MoveParagraphDown(engine());
    EXPECT_EQ(tables().Row(3)[7], "Two.");
    // The current row follows the moved paragraph, so the move up that comes next acts on the same
    // paragraph and puts it back.
    EXPECT_EQ(editing().CurrentRow, 3);
    EXPECT_EQ(tables().Row(2)[9], tables().Row(3)[1]);
    MoveParagraphUp(engine());
    EXPECT_EQ(tables().Row(2)[7], "Two.");
}

TEST_F(ParagraphEditsTest, AParagraphFileTextMakesAnOriginalRowEdited) {
    rows("WP A | 1 0 0 | | One.");
    editing().CurrentRow = 1;
    ui().onWindow("Pdbase", [](ModalWindow& window) {
        auto& file = dynamic_cast<ParagraphFileWindow&>(window);
        // The window hands over its text through this field, and Accept is what makes the command
        // use it.
        file.text = "Chosen text.";
        file.Accept();
    });
    InsertCustomParagraph(engine());
    EXPECT_EQ(tables().Row(1)[7], "Chosen text.");
    EXPECT_EQ(status(1), "UE");
    InsertPrecedentText(engine());  // cancelled
    EXPECT_EQ(tables().Row(1)[7], "Chosen text.");
}

TEST_F(ParagraphEditsTest, InlineFieldsGoBackRightBeforeTheirSuffixes) {
    const InlineFields taken = TakeInlineFields("To the {TNAME}'s wife &&and {KIDS} children.");
    // The stored break " &&" is shown as a line break, and one blank is added at the end. The text
    // after a field up to and including the next blank is its suffix, here "'s ", and marks where
    // the field goes back.
    EXPECT_EQ(taken.text, "To the 's wife\r\nand  children. ");
    ASSERT_EQ(taken.fields.size(), 1u) << "a field followed by a blank has no suffix";
    EXPECT_EQ(taken.fields[0].first, "{TNAME}");
    EXPECT_EQ(taken.fields[0].second, "'s ");
    // The suffix is looked for in the new text, so the field finds its place although "wife" has
    // become "sister". The line break turns back into " &&".
    EXPECT_EQ(RestoreInlineFields("To the 's sister\r\nonly. ", taken), "To the {TNAME}'s sister &&only. ");
}

TEST_F(ParagraphEditsTest, AcceptedEditsAreStoredWithLineBreaksAndWithoutTrailingBlanks) {
    rows("WP A | 1 0 0 | | One {X}'s. | One {X}'s.");
    editing().CurrentRow = 1;
    struct Case {
        std::string typed, stored, status;
        bool chevronMessage;
    };
    // The first case gives back the original text once {X} is restored, so the row stays WP. The
    // last one shortens four chevrons to three and tells the user.
    const std::vector<Case> cases = {
        {"One 's. ", "One {X}'s.", "WP", false},
        {"Line one\r\nline two  ", "Line one &&line two", "UE", false},
        {"Say >>>> now", "Say >>> now", "UE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui().shown.clear();
        AcceptParagraphEdit(engine(), c.typed);
        EXPECT_EQ(tables().Row(1)[7], c.stored);
        EXPECT_EQ(status(1), c.status);
        EXPECT_EQ(!ui().shown.empty(), c.chevronMessage);
    }
}

// The editor shows a text without its inline fields; accepting it put back only the fields
// followed directly by a word, so an unchanged accept of "I appoint {ZQEXNAME} as
// executor." stored the text without the executor's field and marked the row edited.
TEST_F(ParagraphEditsTest, AcceptingTheEditorKeepsEveryInlineField) {
    struct Case {
        std::string stored;
        std::string typed;  // "" accepts the text as shown
        std::string kept;
        std::string status;
    };
    // Two fields, each followed by a text between the marks \x01 and \x02. Accepting without a
    // change must bring back the fields and the marks exactly.
    const std::string peter = "{EX}\x01Peter \x02{EX}\x01Jones\x02";
    // The typed cases show how a field finds its place after a change: by the words around it, by
    // a word that was corrected, as in Jhon to John, or by a suffix such as "'s". When the whole
    // word behind a field is deleted, the field goes with it.
    const std::vector<Case> cases = {
        {"I appoint {ZQEXNAME} as executor.", "", "I appoint {ZQEXNAME} as executor.", "WP"},
        {"I appoint " + peter + " to be executor.", "", "I appoint " + peter + " to be executor.", "WP"},
        {"Fields {A}{B}together and {C}.", "", "Fields {A}{B}together and {C}.", "WP"},
        {"At the end {F}", "", "At the end {F}", "WP"},
        {"Line {L} &&break {M}here", "", "Line {L} &&break {M}here", "WP"},
        {"I appoint {ZQEXNAME} as executor.", "I name  as executor. ", "I name {ZQEXNAME} as executor.", "UE"},
        {"I appoint {ZQEXNAME} as executor.", "I appoint  as sole executor. ", "I appoint {ZQEXNAME} as sole executor.",
         "UE"},
        {"To {N}Jhon today.", "To John today. ", "To {N}John today.", "UE"},
        {"To the {TNAME}'s wife.", "To my friend's wife. ", "To my friend{TNAME}'s wife.", "UE"},
        {"Gone {G}word here.", "Gone here. ", "Gone here.", "UE"},  // the word went, and its field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " / " + c.typed);
        rows("WP A | 1 0 0 | | " + c.stored);
        editing().CurrentRow = 1;
        // The editor takes over the row's text when it is built, so the row and the current row
        // must be set first.
        ParagraphEditor editor(engine());
        if (!c.typed.empty()) editor.editText = c.typed;
        editor.Accept();
        EXPECT_EQ(tables().Row(1)[7], FixtureText(c.kept));
        EXPECT_EQ(status(1), c.status);
    }
}

// The spelling check's save had the same fault: a field before a blank was lost.
TEST_F(ParagraphEditsTest, TheSpellingCheckKeepsEveryInlineField) {
    // The page shares ownership of the service, so the reference stays valid while the test goes
    // on using it.
    SpellingService& service = *(engine().page().Spelling = std::make_shared<SpellingService>());
    // Sets up the decisions beforehand, so the check corrects Jhon and passes over the two names
    // without having to ask.
    service.ReplacedAll["Jhon"] = "John";
    for (const char* name : {"ZQEXNAME", "Peter"}) service.IgnoredAll.insert(name);
    rows("WP A | 1 0 0 | | I appoint {ZQEXNAME} as executor and {ZQWIT}Jhon as witness.");
    editing().CurrentRow = 1;
    SaveParagraphEdit(engine());
    // Without a dictionary no word can be checked, so the test is skipped here instead of failing
    // on the missing correction.
    if (!service.Words.Ready()) GTEST_SKIP() << "no British dictionary";
    // The checked text keeps the blank the check works with.
    EXPECT_EQ(tables().Row(1)[7], "I appoint {ZQEXNAME} as executor and {ZQWIT}John as witness. ");
    EXPECT_EQ(status(1), "UE");
}

TEST_F(ParagraphEditsTest, TheEditorShowsTheRowAndTypesDollarAsSection) {
    rows("UE A R | 1 0 0 | | New {F}'s text &&here | Old text");
    editing().CurrentRow = 1;
    engine().session().PendingAction = "R";
    ParagraphEditor editor(engine());
    // The caption joins the row number in two digits with the meaning of the status UE.
    EXPECT_EQ(editor.idCaption, "01/User Edited Text");
    EXPECT_EQ(editor.editText, "New 's text\r\nhere ");
    EXPECT_EQ(editor.originalText, "Old text ");
    EXPECT_TRUE(editor.clearReviewEnabled);
    EXPECT_FALSE(editor.historyVisible);
    // This is the height without the history list; with the list shown the editor is taller, 7590.
    EXPECT_EQ(editor.height, 4110);
    EXPECT_EQ(ParagraphEditor::TypedText('$'), "\xA7");
    // Braces enclose inline fields, so typing one gives nothing. A dollar sign becomes the section
    // sign.
    EXPECT_EQ(ParagraphEditor::TypedText('{'), "");
    editor.ClearReview();
    // Index 10 is the last character of the key, where the review flag R stood; a blank clears it
    // and keeps the width.
    EXPECT_EQ(tables().Row(1)[1][10], ' ');
}

TEST_F(ParagraphEditsTest, EditOpensTheEditorAndLeavesNoPendingAction) {
    rows("WP A | 1 0 0 | | One.");
    editing().CurrentRow = 1;
    ui().onWindow("ParaEdit", [](ModalWindow& window) {
        auto& editor = dynamic_cast<ParagraphEditor&>(window);
        editor.editText = "Changed.";
        editor.Accept();
    });
    EditParagraph(engine());
    EXPECT_EQ(tables().Row(1)[7], "Changed.");
    EXPECT_EQ(status(1), "UE");
    // The action must be cleared when the editor closes, since it is shared by the whole session.
    EXPECT_TRUE(engine().session().PendingAction.empty());
}

TEST_F(ParagraphEditsTest, TheA5EditorListsTheHistoryAndTicksThisParagraphsVersions) {
    engine().session().CompanyCode = "a5";
    rows("UE GIFT1 | 1 0 0 | | Now. | Then.\nWP GIFT2 | 2 0 0 | | Other.");
    EditHistory& history = engine().interviewFiles().History;
    // The section sign is written with a doubled backslash and left for FixtureText to decode. As
    // a C++ escape, \xA75 would take the 5 as a further hex digit.
    const std::vector<std::array<std::string, 3>> versions = {{"", FixtureKey("UE GIFT1"), "BLDEarlier \\xA75[x]"},
                                                              {"O", FixtureKey("WP GIFT1"), "Then."},
                                                              {"", FixtureKey("UE GIFT2"), "Elsewhere"}};
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // History rows count from 1 like the document rows, while the list in the editor counts
        // from 0.
        EditHistory::Row& row = history.Rows[i + 1];
        row[0] = versions[i][0];
        row[1] = versions[i][1];
        row[7] = FixtureText(versions[i][2]);
        row[10] = "2026-01-0" + std::to_string(i + 1) + " 10:00";
    }
    history.EditHistoryCount = 3;
    editing().CurrentRow = 1;
    ParagraphEditor editor(engine());
    EXPECT_EQ(editor.height, 7590);
    // The entry marked "O" in column 0 is left out, so the list holds two of the three versions.
    ASSERT_EQ(editor.history.size(), 2u) << "recorded originals are not listed";
    EXPECT_TRUE(editor.history[0].ticked);
    // The list shows a readable form: the leading BLD and the brackets are dropped, and the
    // section sign appears as a dollar sign.
    EXPECT_EQ(editor.history[0].context, "Earlier $5x");
    EXPECT_FALSE(editor.history[1].ticked);
    // The version of GIFT1 is ticked and selected because it belongs to the row being edited;
    // GIFT2 is listed without a tick.
    EXPECT_EQ(editor.selectedHistory, 0);
    editor.SelectHistory(0);
    editor.Adopt();
    // Adopting takes the stored text with its marks, not the shortened form from the list.
    EXPECT_EQ(editor.editText, FixtureText("BLDEarlier \\xA75[x]"));
}

TEST_F(ParagraphEditsTest, TheFontDialogSelectsTheDocumentFontAndOkSetsIt) {
    // The first dialog just supplies the list of fonts. At least two are needed so that the first
    // and the last differ.
    DocumentFontDialog dialog(engine());
    ASSERT_GE(dialog.fonts.size(), 2u);
    engine().systemOptions().DocumentFontName = dialog.fonts.front();
    engine().systemOptions().FontSize = 14;
    DocumentFontDialog again(engine());
    EXPECT_EQ(again.selectedFont, 0) << "the first font of the list";
    // The size is held as an index into a list: 14 is entry 2, and entry 0 below gives 10.
    EXPECT_EQ(again.selectedSize, 2);
    // Opening the dialog already leaves "Cancel" as the pending action, before a button is
    // pressed.
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    again.selectedFont = static_cast<int>(again.fonts.size()) - 1;
    again.selectedSize = 0;
    again.Ok();
    EXPECT_EQ(engine().systemOptions().EditFontName, again.fonts.back());
    EXPECT_EQ(engine().systemOptions().FontSize, 10);
    EXPECT_FALSE(engine().systemOptions().DocumentFontName.empty());
    EXPECT_EQ(again.menuCaption, "Document Font (" + again.fonts.back() + ")");
}

}  // namespace
}  // namespace torvaline::testing
