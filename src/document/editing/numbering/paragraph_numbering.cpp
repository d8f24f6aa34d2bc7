// New paragraphs numbered by the levels above, types changed and retyped by key, numbering
// codes applied, and the numbering column kept for the palette's undo.
#include "document/editing/numbering/paragraph_numbering.h"

#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/editing_editions.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/editing/numbering/resequencing.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose paragraph numbers are a P.
constexpr CodeList paragraphLetterEditions = "a5";
// Editions whose numbers follow the levels above.
constexpr CodeList levelsAboveEditions = "a2";
// Editions whose numbering retypes by key.
constexpr CodeList keyedRetypeEditions = "a1";

using Columns = std::array<std::string, 10>;
constexpr CodeList freshGroupKeyEditions = "a1 b3";  // a new row gets a group of its own
// Types in these editions are changed on a short path of their own in ChangeParagraphType, which
// returns early and leaves column 1 unmarked.
constexpr CodeList simpleRetypeEditions = "d2 b1";
// Fills the two key characters and the type letter, so the levels start at character 4. The letter
// must not be blank, or IsNumberedRow and ApplyNumberingCode would pass the row over.
constexpr std::string_view unnumberedInsert = "XXX";
constexpr std::string_view headingLevel = "4";

// Unlike the lookup in numbering_codes.cpp, which gives null, a row past the end resets the table
// to that row first. A negative row is not caught here.
Columns& rowAt(Engine& engine, int row) {
    DocumentTables& tables = engine.document().tables();
    if (row >= static_cast<int>(tables.Document.size())) tables.Reset(row);
    return tables.Row(row);
}

bool isDeleted(const Columns& row) { return !row[1].empty() && row[1][0] == 'D'; }

// Levels 1 to 4 of the nearest row above `row` that shows a number.
std::array<int, 4> levelsAbove(Engine& engine, int row) {
    for (int above = row - 1; above >= 1; --above) {
        if (!IsNumberedRow(engine, above, false)) continue;
        const std::string& code = rowAt(engine, above)[4];
        return {CodeCharAt(code, 4), CodeCharAt(code, 5), CodeCharAt(code, 6), CodeCharAt(code, 7)};
    }
    return {};
}

// Builds the three-character plain code for a placement level, or returns the row's present code
// for a level it has no rule for. It writes nothing itself, so an overflow thrown here leaves the
// row untouched.
std::string plainNumbering(Engine& engine, const std::string& level, int row) {
    const Session& session = engine.session();
    const bool attach = engine.editing().AttachToGroupAbove;
    const std::string& current = rowAt(engine, row)[4];
    const std::string above = row > 1 ? rowAt(engine, row - 1)[4] : std::string();
    // The zeros are appended as single characters because a string literal would end at the first
    // one.
    if (level == "1") return std::string("P") + '\0' + '\0';
    if (level == "2") {
        if (!attach) return std::string("PP") + '\0';
        // Attaching copies the leading number of the row above. Row 1 has none above it and starts
        // from 1.
        return (row == 1 ? std::string(1, '\x01') : PadLevels(above, 1)) + "P" + '\0';
    }
    if (level == "3") {
        if (!attach) return std::string("PP") + '\x01';
        return row == 1 ? std::string("\x01P\x01") : PadLevels(above, 2) + '\x01';
    }
    if (level != headingLevel) return current;
    if (IsSecondWillProduct(session)) {
        int h = 0;
        // Only a row whose text holds "<<HEAD" gets a heading number, one more than the fourth
        // character of the row above: 2 there gives 3. A shorter code above gives 0, and 255 above
        // makes LevelChar throw.
        if (InStr(rowAt(engine, row)[7], "<<HEAD") > 0) h = above.size() < 4 ? 0 : CodeCharAt(above, 4) + 1;
        return std::string(3, '\0') + LevelChar(h);
    }
    if (CodeIsOneOf(session.CompanyCode, paragraphLetterEditions)) return std::string("P") + '\0' + '\0';
    return current;
}

// The placement dialog asked for the new type; false when it was cancelled.
bool askPlacement(Engine& engine, std::string& level) {
    engine.session().PendingAction = "type";
    ShowPlacementDialog(engine);
    const std::string& answer = engine.session().PendingAction;
    if (answer == "Cancel") return false;
    level = Mid(answer, 2, 1);
    return true;
}

// Events are held off while the button is let up. The flag ends false whatever it was before, so a
// caller that is itself holding events off must raise it again.
void releaseTypeButton(Engine& engine) {
    bool& suppressed = engine.activity().EventsSuppressed;
    suppressed = true;
    engine.editing().tools().button(Tool::Type).pressed = false;
    suppressed = false;
}

// Edition a1's retyped row: a key and a type letter by the level, the place and the will.
std::string keyedRetype(Engine& engine, const std::string& level, int row) {
    DocumentEditing& editing = engine.editing();
    const std::string keyAbove = row > 1 ? PadLevels(rowAt(engine, row - 1)[4], 2) : std::string(2, '\0');
    const bool joint = engine.store().Look("WILLTYPE", "ANY") == "B";
    const std::string levels(4, '\0');
    if (level == headingLevel) return keyAbove + (joint ? "H" : "P") + levels;
    if (level == "3") return rowAt(engine, row)[4];
    const bool main = level == "1";
    if (editing.AttachToGroupAbove) return keyAbove + (main ? "A" : "B") + levels;
    // The row still holds its old code during this search, so its own key counts as used: the only
    // row of group 50 moves to another key.
    const std::string key = FindFreeGroupKey(engine);
    if (joint) return key + (main ? "A" : "B") + levels;
    return key + (main ? "B" : "C") + levels;
}

void renumberAfterRetype(Engine& engine) {
    ResequenceNumbering(engine);
    engine.layout().LayoutDocument();
}

}  // namespace

// Takes the lowest key from 50 to 99 that no row starts with, deleted rows included; with 50 and
// 51 in use it gives "52". When all fifty are taken it gives "00", which is then not unique.
std::string FindFreeGroupKey(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    for (int k = 50; k <= 99; ++k) {
        const std::string key = std::to_string(k);
        bool used = false;
        for (int row = 1; row <= tables.ParagraphCount && !used && row < static_cast<int>(tables.Document.size());
             ++row)
            used = Left(tables.Row(row)[4], 2) == key;
        if (!used) return key;
    }
    return "00";
}

// The edition decides the method, and `level` matters only on the last path, through
// plainNumbering.
void NumberNewParagraph(Engine& engine, const std::string& level, int row) {
    const Session& session = engine.session();
    DocumentEditing& editing = engine.editing();
    Columns& columns = rowAt(engine, row);
    try {
        if (CodeIsOneOf(session.CompanyCode, freshGroupKeyEditions)) {
            columns[4] = FindFreeGroupKey(engine) + "A" + std::string(4, '\0');
            return;
        }
        if (CodeIsOneOf(session.CompanyCode, levelsAboveEditions)) {
            std::array<int, 4> l = levelsAbove(engine, row);
            int deepest = 3;
            while (deepest > 0 && l[static_cast<std::size_t>(deepest)] == 0) --deepest;
            ++l[static_cast<std::size_t>(deepest)];
            columns[4] = std::string(unnumberedInsert) + LevelChars({l[0], l[1], l[2], l[3]});
            columns[7] = "New Paragraph";
            editing.ChosenLevels = Mid(columns[4], FirstLevelAt);
            editing.ApplyFromLevel1 = l[0];
            // This renumbers the rows below editing.CurrentRow, not below `row`, so the two must
            // agree for the numbers to follow on from the new paragraph.
            ApplyNumberingCode(engine);
            return;
        }
        columns[4] = plainNumbering(engine, level, row);
    } catch (const NumberingOverflow&) {
        // No number above 255 can be written; the row keeps the code it had.
    }
}

void ChangeParagraphType(Engine& engine) {
    const Session& session = engine.session();
    DocumentEditing& editing = engine.editing();
    const int row = editing.CurrentRow;
    std::string level;
    // Cancelling leaves the row as it was; only the tools are brought back in step.
    if (!askPlacement(engine, level)) {
        RefreshEditTools(engine);
        if (!CodeIsOneOf(session.CompanyCode, simpleRetypeEditions)) releaseTypeButton(engine);
        return;
    }
    Columns& columns = rowAt(engine, row);
    if (CodeIsOneOf(session.CompanyCode, simpleRetypeEditions)) {
        NumberNewParagraph(engine, level, row);
        columns[6] = level == headingLevel ? "L" : "";
        renumberAfterRetype(engine);
        CreateDocImage(engine, 0, 0);
        RefreshEditTools(engine);
        engine.commands().SetCommandEnabled("save", true);
        return;
    }
    if (CodeIsOneOf(session.CompanyCode, keyedRetypeEditions)) {
        columns[4] = keyedRetype(engine, level, row);
    } else if (level != headingLevel) {
        NumberNewParagraph(engine, level, row);
        columns[6].clear();
    } else {
        columns[6] = "L";
        columns[4] = std::string(3, '\0');
    }
    // A key starting with "UC" keeps its mark; any other has its first two characters set to "UE".
    if (!columns[1].starts_with("UC")) SetMid(columns[1], 1, "UE", 2);
    renumberAfterRetype(engine);
    RefreshEditTools(engine);
    engine.commands().SetCommandEnabled("save", true);
    releaseTypeButton(engine);
}

// Walks down from the row after the current one, which must already carry its new code. a1 to a4
// hold the numbers last given out, and f the old level 1 that a1 now stands for. With a1 at 3 and
// f at 2, old 2 becomes 3, and a following old 3 becomes 4.
void ApplyNumberingCode(Engine& engine) {
    DocumentEditing& editing = engine.editing();
    DocumentTables& tables = engine.document().tables();
    const bool b3 = CodeIsOneOf(engine.session().CompanyCode, SingleLevelEditions);
    int a1 = CodeCharAt(editing.ChosenLevels, 1), a2 = CodeCharAt(editing.ChosenLevels, 2);
    int a3 = CodeCharAt(editing.ChosenLevels, 3), a4 = CodeCharAt(editing.ChosenLevels, 4);
    int f = editing.ApplyFromLevel1;
    try {
        // The last two rows of the document are never renumbered.
        for (int row = editing.CurrentRow + 1; row <= tables.ParagraphCount - 2; ++row) {
            Columns& columns = rowAt(engine, row);
            std::string& code = columns[4];
            const std::string text = Trim(columns[7]);
            const std::string letter = Mid(code, TypeLetterAt, 1);
            // Skipped rows leave the running numbers alone, so the count carries on across them.
            if (isDeleted(columns) || Trim(letter).empty() || text.empty() || text == "." || (b3 && letter == "L"))
                continue;
            int r1 = CodeCharAt(code, 4), r2 = CodeCharAt(code, 5), r3 = CodeCharAt(code, 6), r4 = CodeCharAt(code, 7);
            // Moves level 1 on only; the deeper levels are left to the code that calls it.
            auto newTopGroup = [&] {
                ++f;
                ++a1;
                r1 = a1;
            };
            if (r1 < f) r1 = f;
            if (r1 == f) {
                r1 = a1;
            } else {
                newTopGroup();
                a2 = a3 = a4 = 0;
            }
            if (r2 > 0) {
                // A repeated number with nothing below it, or one that leaves a gap, takes the
                // next number: with a2 at 2, both a bare 2 and a 5 become 3. A repeat that has a
                // third level stays, as it belongs to the same parent.
                if ((r3 == 0 && r2 == a2) || r2 > a2 + 1) {
                    r2 = a2 + 1;
                    a2 = r2;
                    a3 = a4 = 0;
                } else {
                    // A second number that falls back is read as the start of another top group:
                    // with a1 at 3 and a2 at 4, a second number of 1 gives 4,1.
                    if (a2 > 1 && r2 < a2) {
                        newTopGroup();
                        r2 = 1;
                        r3 = r4 = 0;
                    }
                    if (r2 > a2) a3 = a4 = 0;
                    a2 = r2;
                }
            }
            if (r3 > 0) {
                if ((r4 == 0 && r3 == a3) || r3 > a3 + 1) {
                    r3 = a3 + 1;
                    a3 = r3;
                    a4 = 0;
                } else {
                    // Unlike level 2, falling back here restarts at 1 without moving the parent
                    // on.
                    if (a3 > 1 && r3 < a3) {
                        r3 = 1;
                        r4 = 0;
                    }
                    a3 = r3;
                }
            }
            if (r4 > 0) {
                // No deeper level is looked at, so every repeat moves on: with a4 at 2, a 2 or a 7
                // becomes 3, and a 1 stays 1.
                if (r4 == a4 || r4 > a4 + 1) {
                    r4 = a4 + 1;
                    a4 = r4;
                } else {
                    if (a4 > 1 && r4 < a4) r4 = 1;
                    a4 = r4;
                }
            }
            // The key and type letter are kept and level 5 is cleared. LevelChars throws before
            // the assignment, so a row is never left half written.
            code = PadLevels(code, 3) + LevelChars({r1, r2, r3, r4, 0});
        }
    } catch (const NumberingOverflow&) {
        // The rows renumbered so far keep their numbers; the rest keep theirs.
    }
}

void KeepNumberingForUndo(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    DocumentEditing& editing = engine.editing();
    // Indexed by row number, with entry 0 unused. Each call replaces the earlier copy, and rows
    // beyond the end of the table stay empty.
    editing.NumberingUndoCopy.assign(static_cast<std::size_t>(std::max(tables.ParagraphCount, 0)) + 1, std::string());
    for (int row = 1; row <= tables.ParagraphCount && row < static_cast<int>(tables.Document.size()); ++row)
        editing.NumberingUndoCopy[static_cast<std::size_t>(row)] = tables.Row(row)[4];
    if (engine.commands().EditToolsOpen) editing.tools().button(Tool::Oops).enabled = false;
}

void CopyRowNumbering(Engine& /*engine*/) {}

}  // namespace torvaline
