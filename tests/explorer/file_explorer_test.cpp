/*
 * Drives the explorer through its controls with a short INI file and, for the list, a record array
 * filled by hand, so no saved wills or query are needed for rows. SetUp loads it once in mode
 * Open; a test wanting another mode, INI text or set-up edition changes these and calls Load
 * again. records() fills the engine's record array, LoadRecordList turns that into Rows, and mouse
 * calls with coordinates then select, sort or resize. Load replaces PendingAction by an outcome,
 * so the mode has to be written before each Load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "platform/ui.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

// The will's explorer columns: a name with a maximum length, a kind, a dated column, the
// person, the status under its mask, and the hidden path; column 4 reads a "$" token.
constexpr const char* explorerColumns =
    "[File Explorer]\n"
    "Column1wq=Client|filename,Name2|XXXXXXXXXXXXXXXXXXXX|Y|12\n"
    "Column2wq=Kind|filetype|XXXX|N\n"
    "Column3wq=Saved|date| dd/mm/yy|N\n"
    "Column4wq=Person|person $USERBRAN|UUUU\n"
    "Column5wq=Status|status| SSSSSN |N\n"
    "Column6wq=|path|X\n";

class FileExplorerTest : public testing::ProductIniTest {
protected:
    void SetUp() override {
        ProductIniTest::SetUp();
        useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", ""}}, explorerColumns);
        engine().session().ProductCode = "wq";
        // The INI file, product and mode all come before Load, which works out the columns and the
        // outcome from them.
        engine().session().PendingAction = "Open";
        explorer().Load();
    }
    FileExplorer& explorer() { return engine().explorer(); }
    // Records 1 to n of the record array, fields filename, Name2, filetype, date, status, path.
    void records(int n) {
        // The array lies on its side: each row is a field and each column a record. Names stand in
        // column FieldNameAt, and record k in column FirstRecordColumn + k - 1.
        RecordArray& r = engine().database().records;
        const char* names[] = {"files.filename", "files.Name2",  "files.filetype",
                               "files.date",     "files.status", "files.path"};
        for (int j = 1; j <= 6; ++j) (void)r.actionData.set(j, FieldNameAt, names[j - 1]);
        // Odd and even records differ in name and year: record 1 is dated 02/12/99, record 2
        // 03/12/01 and record 4 05/12/01. The third has an empty Name2, which makes LoadRecordList
        // leave it out, so n records from 3 up give one row fewer.
        for (int k = 1; k <= n; ++k) {
            const int c = FirstRecordColumn + k - 1;
            const std::string number = std::to_string(k);
            (void)r.actionData.set(1, c, k % 2 ? "JOHN SMITH (SNR)" + number : "O'BRIEN" + number);
            (void)r.actionData.set(2, c, k == 3 ? "" : "Smith");
            (void)r.actionData.set(3, c, "wq1");
            (void)r.actionData.set(4, c,
                                   (k < 10 ? "0" : "") + std::to_string(k % 28 + 1) + "/12/" + (k % 2 ? "99" : "01"));
            (void)r.actionData.set(5, c, " ABcde1");
            (void)r.actionData.set(6, c, "C:\\files\\F" + number + ".wq1");
        }
        // With 60 records the total is set to 123, so a caption showing the total cannot be
        // mistaken for one counting the records held.
        r.ListRowCount = n == 60 ? 123 : n;
    }
};

TEST_F(FileExplorerTest, ColumnsAreSetUpFromTheirIniValues) {
    const FileExplorer& e = explorer();
    EXPECT_EQ(e.Columns[1].caption, "Client ");
    EXPECT_EQ(e.Columns[1].searchable, "Y");
    EXPECT_EQ(e.Columns[2].searchable, "N");
    EXPECT_EQ(e.Columns[4].searchable, "") << "two bars: not searchable";
    EXPECT_EQ(e.Columns[4].fields, "person") << "the token is cut out";
    // The cell's format gains a blank at its end compared with the INI value.
    EXPECT_EQ(e.Columns[5].format, " SSSSSN  ");
    EXPECT_EQ(e.Columns[6].fields, "path");
    ExplorerControl& name = explorer().control("search0");
    EXPECT_EQ(name.maxLength, 12);
    // The INI mask has 20 places, but the maximum length of 12 in the fifth part cuts it to 12.
    // Column 2 names no maximum and keeps its mask whole.
    EXPECT_EQ(name.mask, std::string(12, 'X'));
    EXPECT_EQ(explorer().control("search1").mask, "XXXX");
    for (int i = 0; i < 5; ++i) {
        const ExplorerControl& heading = explorer().control("Heading" + std::to_string(i));
        EXPECT_EQ(heading.width % 15, 0) << i;
        EXPECT_GT(heading.width, 0) << i;
        if (i > 0) {
            const ExplorerControl& before = explorer().control("Heading" + std::to_string(i - 1));
            // Checks how the headings join and not fixed positions: one at 100 with a width of
            // 1500 puts the next at 1615.
            EXPECT_EQ(heading.left, before.left + before.width + 15) << i;
        }
    }
    EXPECT_EQ(explorer().control("Next50").caption, "Next 50") << "the database's row limit is 50";
    // Mode Open has been used up by Load, which leaves this as the outcome.
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    EXPECT_TRUE(explorer().State.SearchPagingOn);
}

TEST_F(FileExplorerTest, AnEmptyColumnHidesTheLaterOnesAndABadValueIsNamed) {
    // Column 2 has two parts where the others have four, so it cannot be set up. Column 3 is well
    // formed, which shows that its hiding comes from the gap before it.
    useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", ""}},
                "[File Explorer]\nColumn1wq=Client|filename|XXXX|Y\nColumn2wq=Kind|only one\n"
                "Column3wq=Saved|date| dd/mm/yy|N\n");
    // The limit and the mode are changed before Load, since the button's caption and the outcome
    // are made there.
    engine().database().action.DbRowLimit = 150;
    engine().session().PendingAction = "Archive";
    explorer().Load();
    EXPECT_TRUE(explorer().control("Heading0").visible);
    EXPECT_FALSE(explorer().control("Heading1").visible);
    EXPECT_FALSE(explorer().control("Heading2").visible) << "hidden after the first empty heading";
    // The search box of a hidden column is moved above the window's upper edge.
    EXPECT_EQ(explorer().control("search2").top, -500);
    // Just the bad value is reported; column 3 is hidden without an error of its own. The
    // assertion also guards the index below.
    ASSERT_EQ(explorer().SetupErrors.size(), 1u);
    EXPECT_EQ(explorer().SetupErrors[0], "Column2wq");
    EXPECT_EQ(explorer().control("Next50").caption, "Next 150");
    // Mode Archive leaves Exit where mode Open left Cancel.
    EXPECT_EQ(engine().session().PendingAction, "Exit");
    EXPECT_FALSE(explorer().FilingMode) << "off unless the INI file asks for it";
    EXPECT_TRUE(explorer().control("SourcePath").enabled) << "the default device types its paths";
}

TEST_F(FileExplorerTest, TheTrackerListsItsActionsAndTheStatusStages) {
    useProducts(
        "zz", {{"wq Create/Modify Will", "Questionnaire", ""}},
        std::string(explorerColumns) +
            "[Drafting Action]\nAction0wq=Draft will\nAction2wq=Check will\n[Filing Action]\nAction0wq=File it\n"
            "[Status Key]\nLetter0wq=A\nPTDesc0wq=Drafted\nLetter1wq=B\nLetter2wq=C\nPTDesc2wq=Signed\n");
    // Makes the next Load read the status keys again, in case an earlier one has already done so.
    engine().status().KeysLoaded = false;  // the keys of the INI file just written
    // The mode is written each time because the previous Load has replaced it.
    const auto load = [&] {
        engine().session().PendingAction = "Tracker";
        explorer().Load();
    };
    load();
    // Names are put in capitals, and the missing Action1 leaves no empty entry.
    EXPECT_EQ(explorer().Actions, (std::vector<std::string>{"DRAFT WILL", "CHECK WILL"}));
    // Letter B has no PTDesc value and so gives no stage; "All" is put ahead of those that have
    // one.
    EXPECT_EQ(explorer().StatusList, (std::vector<std::string>{"All", "Drafted", "Signed"}));
    EXPECT_TRUE(explorer().control("ComboStat").visible);
    EXPECT_FALSE(explorer().control("search4").visible);
    engine().session().AccessLevel = "2";
    load();
    // For access level 2 the filing actions go over the drafting ones number by number: "File it"
    // takes place 0, while place 2 has no filing action and keeps "Check will".
    EXPECT_EQ(explorer().Actions, (std::vector<std::string>{"FILE IT", "CHECK WILL"}));
    engine().session().CompanyCode = "a3";
    load();
    // Edition a3 has a fixed list of its own, in mixed case, and ignores both action sections.
    EXPECT_EQ(explorer().Actions, (std::vector<std::string>{"Drafting Required", "Attention Required", "Archive"}));
    EXPECT_EQ(explorer().StatusList.front(), "Drafted") << "no \"All\" in edition a3";
}

TEST_F(FileExplorerTest, ADefaultDevicePressesItsLocationsAndReadsItsFolders) {
    useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", ""}},
                std::string(explorerColumns) +
                    "[Default Paths]\nDefault Device=Local\nServer Files=C:\\server\nServer Database=C:\\serverdb\\\n");
    // Writing a file creates its folder, so the server's files folder exists while serverdb does
    // not. That one gap leads to the message checked at the end.
    writeFile("server/x", "x");
    explorer().Load();
    // The device names the source; the server becomes the destination without being named in the
    // INI file.
    EXPECT_TRUE(explorer().control("S_Local").pressed);
    EXPECT_TRUE(explorer().control("D_Server").pressed);
    EXPECT_FALSE(explorer().control("SourcePath").enabled);
    // A missing final backslash is added, and the database path below, which already has one, does
    // not get a second.
    EXPECT_EQ(engine().session().ExplorerPath, "C:\\server\\");
    EXPECT_EQ(explorer().DestinationDatabasePath, "C:\\serverdb\\");
    // back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Error");
    EXPECT_EQ(ui().shown.back().prompt, "Server Path Error") << "the database folder is missing";
}

TEST_F(FileExplorerTest, RecordsThatDoNotFitGiveEmptyCells) {
    RecordArray& r = engine().database().records;
    // Fills every field row the array has. Just filename and filetype belong to a column, so the
    // others must be passed over without spilling into the cells.
    for (int j = 1; j <= FieldRowCount; ++j) {
        (void)r.actionData.set(j, FieldNameAt, j == 1 ? "filename" : j == 2 ? "filetype" : "extra" + std::to_string(j));
        (void)r.actionData.set(j, FirstRecordColumn, "v" + std::to_string(j));
    }
    r.ListRowCount = 1;
    explorer().LoadRecordList();
    ASSERT_EQ(explorer().Rows.count, 1) << "120 fields, most of them in no column";
    // Cells of the name column start with a blank, which the texts expected in other tests show as
    // well.
    EXPECT_EQ(explorer().Rows.cells[0][0], " v1");
    EXPECT_EQ(explorer().Rows.cells[5][0], "") << "a row without a path";
    explorer().Rows.cells[4][0] = " A";  // a status shorter than its mask
    // Draws the list again with the short status, which must not be read past its end.
    explorer().display_files();
    explorer().ListMouseUp(0, 1, 300, 20);
    engine().sessions().CurrentPerson = 1;
    explorer().OpenSelectedFile();
    // With no path in the row, opening falls back to the unnamed file.
    EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1");
}

TEST_F(FileExplorerTest, RowsAreBuiltFromTheRecordArray) {
    // In edition c2 names are shown in mixed case; under zz, as in the sorting test, they stay in
    // capitals.
    engine().session().CompanyCode = "c2";
    records(60);
    explorer().LoadRecordList();
    const ExplorerRows& rows = explorer().Rows;
    // Of 60 records the first 50 are read and the third is dropped: 50 - 1 = 49.
    EXPECT_EQ(rows.count, 49) << "records 1 to DbRowLimit but the third, whose second field is empty";
    EXPECT_EQ(rows.cells[0][0], " John Smith (Snr)1 Smith");
    EXPECT_EQ(rows.cells[0][1], " O'brien2 Smith");
    // Row and record numbers part after the gap: row index 2 holds record 4.
    EXPECT_EQ(rows.cells[0][2], " O'brien4 Smith");
    EXPECT_EQ(rows.cells[4][0], " ABcde1") << "the status keeps its case";
    EXPECT_EQ(rows.cells[5][0], "C:\\files\\F1.wq1");
    // The caption counts records, not rows, so it says 50 although 49 are listed, and its total
    // comes from ListRowCount.
    EXPECT_EQ(explorer().control("infopan").caption, " Records: 1 to 50 ( of 123)");
    // Outer blanks are cut. A letter after a blank, a bracket or a digit stays a capital, but not
    // one after an apostrophe or hyphen: 1ST becomes 1St, while O'BRIEN becomes O'brien.
    EXPECT_EQ(FileExplorer::Lowertext("  JOHN SMITH (SNR) "), "John Smith (Snr)");
    EXPECT_EQ(FileExplorer::Lowertext("O'BRIEN"), "O'brien");
    EXPECT_EQ(FileExplorer::Lowertext("1ST FLOOR"), "1St Floor");
    EXPECT_EQ(FileExplorer::Lowertext("MACDONALD-JONES"), "Macdonald-jones");

    // An empty result must also clear the 49 rows of the list before it.
    engine().database().records.ListRowCount = 0;
    explorer().LoadRecordList();
    EXPECT_EQ(explorer().control("infopan").caption, " Records: 0 ");
    EXPECT_EQ(explorer().Rows.count, 0);
}

TEST_F(FileExplorerTest, DateColumnsSortYearFirstAndASecondClickReverses) {
    records(4);
    explorer().LoadRecordList();
    ExplorerRows& rows = explorer().Rows;
    // The assertion protects the direct writes to rows 0 to 2 below.
    ASSERT_EQ(rows.count, 3) << "the third record has no second field";
    rows.cells[1][0] = " w\xA7q";  // the separator stays in its own cell
    rows.cells[2][2] = " 05/12/2001 10:30";
    // Dates 02/12/99, 03/12/01 and 05/12/2001: by their texts year first, and column 3's first
    // order is filled from the end.
    explorer().HeadingClick(2);
    // The years compare as texts, not numbers: "99" is above "2001", and "2001" above "01". From
    // high to low that gives 02/12/99, 05/12/2001, 03/12/01.
    EXPECT_EQ(rows.cells[2][0], " 02/12/99");
    EXPECT_EQ(rows.cells[2][1], " 05/12/2001 10:30");
    EXPECT_EQ(rows.cells[2][2], " 03/12/01");
    // A cell holding the byte A7 comes through the sort unchanged, so the character does not split
    // the row.
    EXPECT_EQ(rows.cells[1][0], " w\xA7q");
    EXPECT_EQ(rows.cells[0][0], " JOHN SMITH (SNR)1 Smith") << "the row moves whole";
    explorer().HeadingClick(2);
    EXPECT_EQ(rows.cells[2][0], " 03/12/01") << "the same heading again reverses";
    explorer().HeadingClick(0);
    // The click on heading 0 makes this a first click again, so the order is that of the first
    // sort and not another reversal.
    explorer().HeadingClick(2);
    EXPECT_EQ(rows.cells[2][0], " 02/12/99") << "another column in between resets the order";
}

TEST_F(FileExplorerTest, HeadingBordersAreDraggedButNotPastTheirCaptions) {
    FileExplorer& e = explorer();
    // References to the live controls, so the sizes before the drag are copied into plain values
    // below.
    ExplorerControl& first = e.control("Heading0");
    ExplorerControl& second = e.control("Heading1");
    const int firstWidth = first.width, secondWidth = second.width, secondLeft = second.left;
    // Pressing 30 units inside the right border arms the drag; the click that follows must then
    // leave the sort column alone.
    e.HeadingMouseDown(0, first.width - 30);
    e.HeadingClick(0);
    EXPECT_EQ(e.SortColumn, "Column1") << "an armed drag does not sort";
    // The pointer goes 150 units left of where it was pressed. The first column loses 150 and the
    // second gains 150, so the outer edges stay put, and the search box below moves along.
    e.HeadingMouseMove(0, 1, first.width - 30 - 150);
    EXPECT_EQ(first.width, firstWidth - 150);
    EXPECT_EQ(second.width, secondWidth + 150);
    EXPECT_EQ(second.left, secondLeft - 150);
    EXPECT_EQ(e.control("search1").left, second.left);
    // A pull to the right by about the second column's whole width. The move is refused as a whole
    // and not carried out up to the smallest width, so the earlier result stands.
    e.HeadingMouseMove(0, 1, first.width - 180 + second.width);
    EXPECT_EQ(first.width, firstWidth - 150) << "the second column would be narrower than its caption";
    e.HeadingMouseDown(0, 10);
    EXPECT_EQ(e.LeftDragStart, 100) << "the outer left border never moves";
    // 300 units in is far enough from both borders of heading 2 to count as a plain click.
    e.HeadingMouseDown(2, 300);
    e.HeadingClick(2);
    EXPECT_EQ(e.SortColumn, "Column3") << "a click in the middle sorts";
}

TEST_F(FileExplorerTest, TheStatusCellIsDrawnGreyWhereKeysArePending) {
    records(1);
    explorer().LoadRecordList();
    explorer().display_files();
    std::vector<CanvasCall> texts = explorer().recordedSurface(4).callsOf(CanvasCall::Kind::Text);
    // The status " ABcde1" takes seven calls: six single characters, then the number at its end.
    ASSERT_EQ(texts.size(), 7u);
    const char expected[] = " ABcde";
    for (int i = 1; i <= 6; ++i) {
        const CanvasCall& t = texts[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(t.text, std::string(1, expected[i - 1]));
        // Each character has a slot of 130 units, so the first is at 45 and the second at 175.
        EXPECT_EQ(t.x, 130.0 * i - 85) << i;
        // Places 4 to 6 hold the small letters c, d and e, which are the pending ones; the
        // capitals A and B are drawn black.
        EXPECT_EQ(t.colour, i >= 4 ? Rgb(128, 128, 128) : ColourBlack) << i;
    }
    // The last character, 1, is set apart from the keys by a dash.
    EXPECT_EQ(texts[6].text, " - 1");
}

TEST_F(FileExplorerTest, OpenTakesOneRowAndArchiveTagsMany) {
    // Five records give four rows, as the third is left out.
    records(5);
    explorer().LoadRecordList();
    // Rows are 195 units high, so 215 falls in row 1 and 605 in row 3.
    explorer().ListMouseUp(0, 1, 300, 195 * 1 + 20);
    explorer().ListMouseUp(0, 1, 300, 195 * 3 + 20);
    // In mode Open the second click moves the selection instead of adding to it.
    EXPECT_EQ(explorer().selectedCount(), 1);
    EXPECT_EQ(explorer().Rows.selected[3], 1);
    EXPECT_TRUE(explorer().control("OpenButton").enabled);
    explorer().ListMouseUp(0, 1, 300, 195 * 3 + 20);
    EXPECT_EQ(explorer().selectedCount(), 1) << "a click on the selected row keeps it";
    // At 1755 the click would be in row 9 of a list of four, so it selects nothing and clears what
    // was selected.
    explorer().ListMouseUp(0, 1, 300, 195 * 9);
    EXPECT_EQ(explorer().selectedCount(), 0) << "below the last row";
    EXPECT_FALSE(explorer().control("OpenButton").enabled);
    EXPECT_FALSE(explorer().control("HistoryButton").enabled);
    EXPECT_FALSE(explorer().Menu.enabled);

    engine().session().PendingAction = "Archive";
    explorer().Load();
    explorer().LoadRecordList();
    // In mode Archive a click toggles its row. Rows 0, 1 and 3 are tagged, then row 1 is untagged
    // and tagged again, which leaves 3.
    for (int row : {0, 1, 3, 1, 1}) explorer().ListMouseUp(0, 1, 300, 195.0 * row + 5);
    EXPECT_EQ(explorer().control("infopan").caption, " 3 files tagged out of 4");
    EXPECT_TRUE(explorer().control("CopyButton").enabled);
}

TEST_F(FileExplorerTest, ADoubleClickOpensExceptInSomeEditions) {
    writeFile("files/F1.wq1", "x");
    records(2);
    explorer().LoadRecordList();
    explorer().ListMouseUp(0, 1, 300, 20);
    // The edition is changed after the row is selected, so both double clicks act on the same row
    // and just the edition decides.
    engine().session().CompanyCode = "d2";
    explorer().FrameDoubleClick();
    EXPECT_NE(engine().session().CurrentFileName, "F1.wq1");
    engine().session().CompanyCode = "zz";
    explorer().FrameDoubleClick();
    EXPECT_EQ(engine().session().CurrentFileName, "F1.wq1");
}

TEST_F(FileExplorerTest, MaskedTypingByEdition) {
    struct Case {
        const char* edition;
        const char* mask;
        const char* text;
        int caret;
        char key;
        bool swallowed;
        int keyAfter;
        const char* textAfter;
    };
    // An accepted key is not put into the text here: one trailing blank is removed to make room,
    // "AB  " becoming "AB ", and the key goes back to the box, changed to the mask's case if need
    // be. A refused key is swallowed and the text stays. Backspace is handled fully: at caret 2,
    // ABCD becomes "A CD", keeping its length. Edition zz leaves the text alone.
    const Case cases[] = {
        {"a3", "UUUU", "AB  ", 2, '7', false, '7', "AB "},   {"a6", "UUUU", "AB  ", 2, '7', true, '7', "AB  "},
        {"a6", "UUUU", "AB  ", 2, 'c', false, 'C', "AB "},   {"a6", "LLLL", "ab  ", 2, 'C', false, 'c', "ab "},
        {"a6", "####", "12  ", 2, 'x', true, 'x', "12  "},   {"a6", "####", "12  ", 2, '3', false, '3', "12 "},
        {"a2", "####", "12  ", 2, '%', false, '%', "12 "},   {"zz", "UUUU", "AB  ", 2, '7', false, '7', "AB  "},
        {"a6", "UUUU", "ABCD", 2, '\b', true, '\b', "A CD"},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        ExplorerControl& box = explorer().control("search0");
        box.mask = c.mask;
        box.text = c.text;
        // Goes through unsigned char so that a character above 127 would not become a negative key
        // code.
        int key = static_cast<unsigned char>(c.key);
        // Copies, because SearchKeyPress takes the key and caret by reference and the cases are
        // constant.
        int caret = c.caret;
        EXPECT_EQ(explorer().SearchKeyPress(0, key, caret), c.swallowed) << c.edition << c.mask << c.key;
        EXPECT_EQ(key, c.keyAfter) << c.edition << c.mask << c.key;
        EXPECT_EQ(box.text, c.textAfter) << c.edition << c.mask << c.key;
    }
    engine().session().PendingAction = "Archive";
    explorer().Load();
    int enter = 13, caret = 0;
    EXPECT_FALSE(explorer().SearchKeyPress(0, enter, caret)) << "Enter in Archive does not search";
}

TEST_F(FileExplorerTest, FunctionKeysFillTheBoxesTheirEditionsName) {
    engine().session().UserId = "JSMITH";
    struct Case {
        const char* edition;
        int box;
        int key;
        const char* text;
    };
    // The same key writes the user's ID into box 2 for a8 and box 3 for a1. The other two cases
    // show that neither another box nor edition zz gets it.
    const Case cases[] = {{"a8", 2, 121, "JSMITH"}, {"a8", 1, 121, ""}, {"a1", 3, 121, "JSMITH"}, {"zz", 2, 121, ""}};
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        ExplorerControl& box = explorer().control("search" + std::to_string(c.box));
        // The boxes are shared by the cases, and box 2 still holds the ID from the first when the
        // last one runs.
        box.text.clear();
        int caret = 0;
        explorer().SearchKeyUp(c.box, c.key, caret);
        EXPECT_EQ(box.text, c.text) << c.edition << " box " << c.box;
    }
    engine().session().CompanyCode = "zz";
    // The character window hands its choice back through PendingAction, the value the explorer
    // also uses for its own outcome.
    ui().onWindow("SPCHR", [&](ModalWindow&) { engine().session().PendingAction = "\xE9"; });
    ExplorerControl& box = explorer().control("search0");
    box.text = "Ren";
    int caret = 3;
    // A known outcome is set beforehand, so the last check can tell that it was put back after the
    // character was read.
    engine().session().PendingAction = "Cancel";
    explorer().SearchKeyUp(0, 123, caret);
    EXPECT_EQ(box.text, "Ren\xE9");
    // The caret moves past the inserted character, from 3 to 4, so typing goes on behind it.
    EXPECT_EQ(caret, 4);
    EXPECT_EQ(engine().session().PendingAction, "Cancel") << "the explorer's outcome is kept";
}

TEST_F(FileExplorerTest, OpeningARowSetsTheFolderPersonAndProduct) {
    writeFile("files/SMITH.wq2", "x");
    records(1);
    explorer().LoadRecordList();
    // The path is changed to end in wq2, so that person 2 and product wq below must come from the
    // file's extension.
    explorer().Rows.cells[5][0] = "C:\\files\\SMITH.wq2";
    explorer().ListMouseUp(0, 1, 300, 20);
    // A different product is set first, so finding wq afterwards shows that opening changed it.
    engine().session().ProductCode = "pa";
    explorer().OpenSelectedFile();
    EXPECT_EQ(engine().session().SourcePath, "C:\\files\\");
    EXPECT_EQ(engine().session().CurrentFileName, "SMITH.wq2");
    EXPECT_EQ(engine().sessions().CurrentPerson, 2);
    EXPECT_EQ(engine().session().ProductCode, "wq");
    // The reference is the first word of the row's name.
    EXPECT_EQ(engine().sessions().ClientReference, "JOHN");

    // One row is listed, so a click at 975 is below it and clears the selection.
    explorer().ListMouseUp(0, 1, 300, 195 * 5);
    // Opening the wq2 file left person 2, so the person is set back before the unnamed file is
    // asked for.
    engine().sessions().CurrentPerson = 1;
    explorer().OpenSelectedFile();
    EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1") << "no row chosen";

    // This file was never written, so the row is valid but opening it must fail.
    explorer().Rows.cells[5][0] = "C:\\files\\GONE.wq1";
    explorer().ListMouseUp(0, 1, 300, 20);
    explorer().OpenSelectedFile();
    // Looks for the box by its title, as its place among the boxes shown is not fixed.
    const auto loadError = std::find_if(ui().shown.begin(), ui().shown.end(),
                                        [](const MessageBoxRequest& box) { return box.title == "Load Error"; });
    ASSERT_NE(loadError, ui().shown.end());
    EXPECT_EQ(loadError->prompt, "Binary File not found: C:\\files\\GONE.wq1\r\nBinary file NOT loaded");
    // After a failed load the session names the unnamed file, not the missing one.
    EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1");
}

TEST_F(FileExplorerTest, ClosedFromItsControlBoxTheExplorerLeavesExit) {
    engine().session().PendingAction = "Open";
    // No handler is registered yet, so the window closes as if by its control box, and the Cancel
    // left by Load becomes Exit.
    ShowExplorerWindow(engine());
    EXPECT_EQ(engine().session().PendingAction, "Exit");
    // Paging is on after Load, so finding it off shows that closing also undoes the set-up.
    EXPECT_FALSE(explorer().State.SearchPagingOn);
    EXPECT_FALSE(explorer().Shown);

    bool open = false;
    // Read while the window is open, since the value is off again once ShowExplorerWindow returns.
    ui().onWindow("Explorer", [&](ModalWindow&) { open = explorer().State.SearchPagingOn; });
    engine().session().PendingAction = "Open";
    ShowExplorerWindow(engine());
    EXPECT_TRUE(open);
    // The handler returns without choosing anything, and the outcome then stays as Load left it
    // instead of turning into Exit.
    EXPECT_EQ(engine().session().PendingAction, "Cancel") << "the set-up's outcome of mode Open";
}

}  // namespace
}  // namespace torvaline
