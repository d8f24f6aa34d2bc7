// The edit operations on the current row, each keeping the statuses, renumbering and laying
// out again: cut, copy, paste, insert, edit, move, replace, undo of changes.
#include "document/editing/paragraph_edits.h"

#include <algorithm>
#include <string_view>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/edit_tools.h"
#include "document/editing/editing_editions.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"
#include "document/editing/paragraph_editor.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/page/answers/spelling.h"

namespace torvaline {

namespace {

// Editions whose paragraphs join the heading run above them.
constexpr CodeList headingRunEditions = "a1";
// Editions that number a new paragraph at once.
constexpr CodeList numberedNewParagraphEditions = "a5";

using Columns = std::array<std::string, 10>;

// Editions that renumber their own rows after a cut or paste instead of copying the numbering.
constexpr CodeList ownRenumberingEditions = "a2";
constexpr CodeList headingInsertEditions = "a1 b3";  // a new row goes above the headings over it
constexpr int YesNoQuestion = 4 + 32;
constexpr int Exclamation = 48;
// Eleven characters long, so position 11, where DeleteParagraph and EditParagraph read the row's
// flag, exists and is blank.
const std::string createdKey = "UC" + std::string(9, ' ');

DocumentTables& tablesOf(Engine& engine) { return engine.document().tables(); }
int& currentRow(Engine& engine) { return engine.editing().CurrentRow; }

// Asking for a row past the end grows the table up to that row. Growing may move the stored rows,
// so a reference from an earlier call must not be used after a call that can grow the table.
// openRow therefore asks for the highest row first.
Columns& rowAt(Engine& engine, int row) {
    DocumentTables& tables = tablesOf(engine);
    if (row >= static_cast<int>(tables.Document.size())) tables.Document.resize(static_cast<std::size_t>(row) + 1);
    return tables.Row(row);
}
// At least 1, so the loops over the rows have a first row even when the limit is zero.
int capacity(Engine& engine) { return std::max(tablesOf(engine).DocumentRowLimit, 1); }
std::string typeLetter(Engine& engine, int row) { return Mid(rowAt(engine, row)[4], TypeLetterAt, 1); }

void markChanged(Engine& engine) { engine.commands().SetCommandEnabled("save", 1); }
void refreshPalette(Engine& engine) { engine.editing().tools().RefreshEditedDocument(); }
// Edition a2 keeps no undo copy after the usual operations. The moves and the rebuild pass
// `everyEdition`, which makes a2 keep one there too.
void keepUndo(Engine& engine, bool everyEdition = false) {
    if (everyEdition || !CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions))
        KeepNumberingForUndo(engine);
}
void release(Engine& engine, Tool tool) { engine.editing().tools().Release(tool); }

bool askYes(Engine& engine, const std::string& title, const std::string& prompt) {
    engine.messages().ShowMessage(title, prompt, YesNoQuestion);
    return engine.messages().MessageResult == ButtonYes;
}

// Opens an empty place at `position` by moving every row from there one down. A full table
// is refused with a message, so the last row's paragraph is never pushed out.
bool openRow(Engine& engine, int position) {
    const int last = capacity(engine);
    // A key in column 1 marks a row as used. The second test refuses a place below the last row,
    // which pasting after that row would ask for.
    if (!rowAt(engine, last)[1].empty() || position > last) {
        engine.messages().ShowMessage("Document Full",
                                      "The document has no room for another paragraph.\r\nNothing has been changed.",
                                      Exclamation);
        return false;
    }
    // Runs from the bottom up so that each row is copied before it is overwritten: with position 3
    // and a limit of 5, row 4 goes to 5, then 3 to 4. Column 0 stays with its place. Row 3 still
    // holds its old contents afterwards, so the caller has to fill columns 1 to 9.
    for (int row = last - 1; row >= position; --row) {
        Columns& below = rowAt(engine, row + 1);
        const Columns& from = rowAt(engine, row);
        std::copy(from.begin() + 1, from.end(), below.begin() + 1);
    }
    return true;
}

// Row `position` taken out: every row below it moves one up, all ten columns.
void removeRow(Engine& engine, int position) {
    const int last = capacity(engine);
    for (int row = position; row < last; ++row) rowAt(engine, row) = rowAt(engine, row + 1);
    DocumentTables& tables = tablesOf(engine);
    // The count is lowered before the key chain is rebuilt, because RefreshKeyChain reads it to
    // find the end. Cutting row 7 with a count of 8 leaves a count of 7 and makes row 6 current.
    tables.ParagraphCount = std::max(tables.ParagraphCount - 1, 1);
    RefreshKeyChain(engine);
    currentRow(engine) = std::min(currentRow(engine), tables.ParagraphCount - 1);
}

// Writes the nine clipboard strings into columns 1 to 9 and leaves the clipboard filled, so the
// same paragraph can be pasted again. The source's key is replaced, so the pasted row carries
// neither its status nor its flag. Unless `keepKind` is set, column 6 comes from the row above, or
// is three blanks in row 1.
void putClipboard(Engine& engine, int row, bool keepKind) {
    Columns& columns = rowAt(engine, row);
    const std::array<std::string, 9>& clip = engine.editing().ParagraphClipboard;
    std::copy(clip.begin(), clip.end(), columns.begin() + 1);
    columns[1] = createdKey;
    if (!keepKind) columns[6] = row > 1 ? rowAt(engine, row - 1)[6] : std::string("   ");
}

// Column 0 is left out, so clipboard entry 0 is column 1 and entry 8 is column 9. putClipboard
// relies on the same shift.
void copyToClipboard(Engine& engine) {
    const Columns& columns = rowAt(engine, currentRow(engine));
    std::copy(columns.begin() + 1, columns.end(), engine.editing().ParagraphClipboard.begin());
}

// Edition a2's nearest numbered paragraph at or above `from`: not deleted, with a type
// letter and a text. 0 when there is none.
int numberedRowFrom(Engine& engine, int from) {
    for (int row = from; row >= 1; --row) {
        const Columns& columns = rowAt(engine, row);
        const std::string text = columns[7];
        if (IsDeletedStatus(columns[1]) || Trim(typeLetter(engine, row)).empty() || text.empty() || text == ".")
            continue;
        return row;
    }
    return 0;
}

// Edition a2 after a cut: the rows after the changed one counted on from the number above.
void renumberA2AfterCut(Engine& engine) {
    DocumentEditing& editing = engine.editing();
    // The search starts above the current row, because after a removal the current row already
    // holds the paragraph that moved up.
    const int above = numberedRowFrom(engine, editing.CurrentRow - 1);
    const std::string code = above > 0 ? rowAt(engine, above)[4] : std::string();
    // The level characters start at position 4 of the code. With no numbered row above, four zero
    // characters stand in for them and counting starts from nothing.
    editing.ChosenLevels = above > 0 ? Mid(code, 4) : std::string(4, '\0');
    editing.ApplyFromLevel1 = above > 0 ? CodeCharAt(code, 4) : 0;
    // ApplyNumberingCode is given no row and works from the shared CurrentRow, so that is set one
    // row up for the call and put back afterwards.
    --editing.CurrentRow;
    ApplyNumberingCode(engine);
    ++editing.CurrentRow;
}

// Edition a2 after a paste: the pasted row numbered one on from the deepest level of the
// number above (searched from `from`), and the rows after it counted on.
void renumberA2AfterPaste(Engine& engine, int from, int pasted) {
    DocumentEditing& editing = engine.editing();
    const int above = numberedRowFrom(engine, from);
    std::array<int, 4> levels{};
    if (above > 0)
        for (int i = 0; i < 4; ++i) levels[static_cast<std::size_t>(i)] = CodeCharAt(rowAt(engine, above)[4], 4 + i);
    // Finds the deepest level in use and adds one to it: 2,3,0,0 becomes 2,4,0,0. With no number
    // above, all four are zero, the loop reaches level 1 and gives 1,0,0,0; without the `i > 0`
    // test the row would get no number at all.
    for (int i = 3; i >= 0; --i) {
        if (levels[static_cast<std::size_t>(i)] == 0 && i > 0) continue;
        ++levels[static_cast<std::size_t>(i)];
        break;
    }
    std::string& code = rowAt(engine, pasted)[4];
    // Three filler characters keep the levels at positions 4 to 7, where they are read by the code
    // that copies them into ChosenLevels and by later searches.
    code = "XXX" + LevelChars({levels[0], levels[1], levels[2], levels[3]});
    editing.ChosenLevels = Mid(code, 4);
    editing.ApplyFromLevel1 = CodeCharAt(code, 4);
    const int kept = editing.CurrentRow;
    editing.CurrentRow = pasted;
    ApplyNumberingCode(engine);
    editing.CurrentRow = kept;
}

// The end every operation shares: the change mark, the layout, the palette and the undo copy.
void commonTail(Engine& engine) {
    markChanged(engine);
    engine.layout().LayoutDocument();
    refreshPalette(engine);
    keepUndo(engine);
}

// The serial of a new row's key: the first of 001 to 999 no row uses.
std::string freshCreatedKey(Engine& engine) {
    DocumentTables& tables = tablesOf(engine);
    // Takes the lowest gap: with 001 and 003 in use the new row gets 002. The whole table is
    // searched, not just the rows within ParagraphCount.
    for (int serial = 1; serial <= 999; ++serial) {
        // Pads to three digits: 7 gives "007" and 42 gives "042".
        const std::string digits = Right("00" + std::to_string(serial), 3);
        bool used = false;
        for (std::size_t row = 1; row < tables.Document.size() && !used; ++row)
            used = tables.Document[row][1].starts_with("UC" + digits);
        // Two letters, three digits, three blanks, two zero characters and a blank make eleven
        // characters, so the flag at position 11 reads as blank.
        if (!used) return "UC" + digits + "   " + std::string(2, '\0') + " ";
    }
    // With all 999 serials taken, the key has blanks in place of the serial but keeps its length
    // of eleven.
    return "UC" + std::string(6, ' ') + std::string(2, '\0') + " ";
}

std::string productIni(Engine& engine, const std::string& key) {
    return engine.company().ReadProductIni("Document Editing", key);
}

// True means the message has been shown and the caller must stop. Callers have to ask before they
// change the row.
bool refuseProtected(Engine& engine) {
    if (!IsProtectedExecutorParagraph(engine, currentRow(engine))) return false;
    engine.messages().ShowMessage("Please Note", "You cannot edit the executor paragraph", Exclamation);
    return true;
}

}  // namespace

// Protection applies only while the edition rules are active and the product settings name a
// sentence; with an empty setting no row is protected. The sentence is looked for in column 2, the
// original text, so rewording column 7 does not lift the protection.
bool IsProtectedExecutorParagraph(Engine& engine, int row) {
    if (!engine.company().EditionRulesActive || row < 1) return false;
    const std::string sentence = productIni(engine, "Executor Sentence");
    return !sentence.empty() && InStr(rowAt(engine, row)[2], sentence) > 0;
}

// Switches a row between original and edited only. A row with any other status, such as a deleted
// one, keeps it whatever its text says.
void RecomputeRowStatus(Engine& engine, int row) {
    Columns& columns = rowAt(engine, row);
    const std::string status = Left(columns[1], 2);
    if (status != OriginalParagraph && status != EditedParagraph) return;
    // The comparison is exact, so typing the original wording back makes the row original again.
    // Only the first two characters of the key change; the rest, including the flag at position
    // 11, stays.
    SetMid(columns[1], 1, columns[7] == columns[2] ? OriginalParagraph : EditedParagraph, 2);
}

// Links each row to its neighbours by copying their keys: column 8 holds the key above, column 9
// the key below. These are copies, so the chain has to be rebuilt after rows are shifted, swapped
// or replaced, and after ParagraphCount has its new value.
void RefreshKeyChain(Engine& engine) {
    const int last = capacity(engine);
    const int count = tablesOf(engine).ParagraphCount;
    for (int row = 1; row <= last; ++row) {
        Columns& columns = rowAt(engine, row);
        columns[8] = row == 1 ? std::string("Start") : rowAt(engine, row - 1)[1];
        // With a count of 4, rows 1 to 3 take the key of the row below, and row 4 and everything
        // after it get "End".
        columns[9] = row < count && row < last ? rowAt(engine, row + 1)[1] : std::string("End");
    }
}

std::string ParagraphDisplayText(const std::string& text) { return TakeInlineFields(text).text; }

// Splits stored text into what the user sees and the fields in braces, with enough about each
// field for RestoreInlineFields to put it back. "Dear {A}Smith" becomes "Dear Smith " with {A}
// recorded at offset 5 and the suffix "Smith ".
InlineFields TakeInlineFields(const std::string& storedText) {
    InlineFields taken;
    // The added blank closes the last word, so a suffix at the very end of the text is found like
    // any other. It stays in the shown text.
    std::string work = Replace(storedText + " ", " &&", "\r\n");
    std::size_t open = work.find('{');
    while (open != std::string::npos) {
        const std::size_t close = work.find('}', open);
        // An opening brace with no closing one ends the search and stays in the shown text.
        if (close == std::string::npos) break;
        // Searched from the opening brace, not the closing one, so a field with a blank inside its
        // braces gets no suffix.
        const std::size_t blank = work.find(' ', open);
        std::string suffix;
        if (blank == std::string::npos)
            suffix = work.substr(close + 1);
        else if (blank > close)
            suffix = work.substr(close + 1, blank - close - 1);
        const std::string field = work.substr(open, close - open + 1);
        // A lone full stop is too common to find a field's place by, so such a field is recorded
        // without a suffix and can return only by its offset.
        const bool hasSuffix = !suffix.empty() && suffix != " " && suffix != ".";
        if (hasSuffix) taken.fields.emplace_back(field, suffix + " ");
        // The offset is taken after the earlier fields have been erased, so it is a position in
        // the final shown text, not in the stored text.
        taken.places.push_back({open, field, hasSuffix ? suffix + " " : std::string()});
        work.erase(open, close - open + 1);
        // The search resumes at the same offset, because the erased field may have had another
        // directly behind it.
        open = work.find('{', open);
    }
    taken.text = work;
    return taken;
}

namespace {

// Where each field goes back in the edited text. The text before and after the edit that
// the edit left alone line up with the shown text; a field goes with the character after
// it, as a tag goes with its value, so one whose next character was left alone returns to
// its very place. A field whose next character was rewritten goes back in front of its
// suffix wherever the rewritten part still holds a blank and that suffix, and is dropped
// with its word otherwise.
std::vector<std::pair<std::size_t, std::string>> fieldPlaces(const std::string& shown, const std::string& edited,
                                                             const InlineFields& taken) {
    const std::size_t shorter = std::min(shown.size(), edited.size());
    std::size_t prefix = 0;
    while (prefix < shorter && shown[prefix] == edited[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter && shown[shown.size() - 1 - suffix] == edited[edited.size() - 1 - suffix]) ++suffix;
    // Prefix and suffix can overlap and must not be counted twice. From "Pay Smith now " to "Pay
    // John Smith now " the prefix is 4 and the suffix 11, but the shorter text has 14 characters;
    // the suffix is cut to 10, and the rewritten part ends at 19 - 10 = 9.
    const std::size_t rewrittenEnd = edited.size() - std::min(suffix, shorter - prefix);
    // Recorded suffixes end in a blank, so the edited text needs one too for a suffix at its end
    // to match.
    const std::string searched = edited + " ";

    std::vector<std::pair<std::size_t, std::string>> places;
    for (const InlineFields::Place& place : taken.places) {
        // The field lies in the unchanged end and shifts by the difference in length. In the
        // example above, a field at 4 passes because 4 + 11 is not below 14, and goes to 4 + 19 -
        // 14 = 9, again in front of "Smith".
        if (place.at + suffix >= shown.size()) {
            // The addition comes first because the values are unsigned and the edited text may be
            // the shorter one. The test above keeps the result from falling below zero.
            places.emplace_back(place.at + edited.size() - shown.size(), place.field);
        } else if (place.at < prefix) {
            places.emplace_back(place.at, place.field);
        } else if (!place.suffix.empty()) {
            // The leading blank makes the suffix match as a whole word, so "art " is not found
            // inside "part ".
            const std::string wanted = " " + place.suffix;
            // Starts one character before the rewritten part, since the blank in front of the word
            // may be the last unchanged character. If "Pay Smith now " becomes "Sum Smith due ",
            // the blank is found at 3 and the field goes in at 4. Each match in the rewritten part
            // receives the field.
            for (std::size_t at = searched.find(wanted, prefix == 0 ? 0 : prefix - 1);
                 at != std::string::npos && at + 1 <= rewrittenEnd; at = searched.find(wanted, at + 1))
                places.emplace_back(at + 1, place.field);
        }
    }
    // Fields at one place keep their order.
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return places;
}

}  // namespace

std::string RestoreInlineFields(const std::string& edited, const InlineFields& taken) {
    std::string text;
    std::size_t copied = 0;
    // Needs the places in ascending order: `at - copied` is unsigned and would wrap if a place
    // came before the previous one. Two fields at one place work, as the second copies no text
    // between them.
    for (const auto& [at, field] : fieldPlaces(taken.text, edited, taken)) {
        text += edited.substr(copied, at - copied) + field;
        copied = at;
    }
    text += edited.substr(copied);
    // Line breaks are turned back last, because the offsets were counted with two-character breaks
    // and " &&" has three.
    return Replace(text, "\r\n", " &&");
}

// Cuts a paragraph or, on one already marked deleted, brings it back. The clipboard is filled
// before the question, so it holds the paragraph even when the answer is no.
void DeleteParagraph(Engine& engine) {
    copyToClipboard(engine);
    if (refuseProtected(engine)) return;
    const int row = currentRow(engine);
    Columns& columns = rowAt(engine, row);
    const std::string status = Left(columns[1], 2);
    const std::string title = std::string(IsDeletedStatus(status) ? "UnDelete" : "Delete") + " Paragraph '" +
                              Right("0" + std::to_string(row), 2) + "'";
    if (!askYes(engine, title, "Are you sure?")) {
        refreshPalette(engine);
        keepUndo(engine);
        return;
    }
    // A row flagged U or R is taken out of the table whatever its status. Otherwise an original or
    // edited row only changes to its deleted counterpart and back, so its text and the
    // original/edited distinction survive; a row with any other status is removed.
    const std::string flag = Mid(columns[1], 11, 1);
    if (flag == "U" || flag == "R")
        removeRow(engine, row);
    else if (status == DeletedOriginal)
        SetMid(columns[1], 1, OriginalParagraph, 2);
    else if (status == DeletedEdited)
        SetMid(columns[1], 1, EditedParagraph, 2);
    else if (status == OriginalParagraph)
        SetMid(columns[1], 1, DeletedOriginal, 2);
    else if (status == EditedParagraph)
        SetMid(columns[1], 1, DeletedEdited, 2);
    else
        removeRow(engine, row);
    if (!CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) CopyRowNumbering(engine);
    if (CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions))
        renumberA2AfterCut(engine);
    else
        ResequenceNumbering(engine);
    commonTail(engine);
}

// The refusal comes first here, so a protected paragraph leaves the clipboard as it was.
void CopyParagraph(Engine& engine) {
    if (refuseProtected(engine)) return;
    refreshPalette(engine);
    copyToClipboard(engine);
    refreshPalette(engine);
}

void PasteParagraph(Engine& engine) {
    Session& session = engine.session();
    DocumentTables& tables = tablesOf(engine);
    // PendingAction carries the request into the dialog and the answer out. The answer's first
    // character chooses the place: 1 at the current row, 2 below it, 3 over it. The second is the
    // paragraph type.
    session.PendingAction = "paste";
    ShowPlacementDialog(engine);
    const std::string answer = session.PendingAction;
    if (answer == "Cancel" || answer.empty()) {
        refreshPalette(engine);
        return;
    }
    const std::string type = Mid(answer, 2, 1);
    const int row = currentRow(engine);
    if (!CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) CopyRowNumbering(engine);
    if (answer[0] == '1') {
        int at = row;
        // If rows 4 and 5 have type letter H and row 6 is current, the paragraph goes in at row 4,
        // above both.
        if (CodeIsOneOf(session.CompanyCode, headingRunEditions))
            while (at > 1 && typeLetter(engine, at - 1) == "H") --at;
        if (!openRow(engine, at)) return refreshPalette(engine);
        putClipboard(engine, at, false);
        // Raised before RefreshKeyChain, which would otherwise end the chain one row too early.
        ++tables.ParagraphCount;
        RefreshKeyChain(engine);
        if (!CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) NumberNewParagraph(engine, type, at);
        currentRow(engine) = row;
        // Edition a2 does not climb over headings, so the pasted row is `row` itself and the
        // number above is searched from the row before it.
        if (CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions))
            renumberA2AfterPaste(engine, row - 1, row);
        else
            ResequenceNumbering(engine);
    } else if (answer[0] == '2') {
        if (!openRow(engine, row + 1)) return refreshPalette(engine);
        // Pasting below keeps the clipboard's own column 6; the other two places take it from the
        // row above.
        putClipboard(engine, row + 1, true);
        ++tables.ParagraphCount;
        RefreshKeyChain(engine);
        if (CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) {
            renumberA2AfterPaste(engine, row, row + 1);
        } else {
            NumberNewParagraph(engine, type, row + 1);
            ResequenceNumbering(engine);
        }
    } else if (answer[0] == '3') {
        // Overwrites the current row, so no place is opened and ParagraphCount stays the same.
        putClipboard(engine, row, false);
        RefreshKeyChain(engine);
        if (CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) {
            renumberA2AfterPaste(engine, row - 1, row);
        } else {
            NumberNewParagraph(engine, type, row);
            ResequenceNumbering(engine);
        }
    } else {
        return refreshPalette(engine);
    }
    commonTail(engine);
}

void InsertParagraph(Engine& engine) {
    Session& session = engine.session();
    DocumentEditing& editing = engine.editing();
    DocumentTables& tables = tablesOf(engine);
    auto cancelled = [&] {
        release(engine, Tool::Insert);
        refreshPalette(engine);
        keepUndo(engine);
    };
    session.PendingAction.clear();
    // Cleared before the dialog opens, so any text found near the end of this function arrived
    // during this insertion and not an earlier one.
    editing.HistoricEditText.clear();
    ShowPlacementDialog(engine);
    std::string answer = session.PendingAction;
    if (answer == "Cancel" || answer.empty() || answer[0] == '3') return cancelled();
    // Inserting below is handled as inserting at the next row. The row is remembered after this
    // step, so that next row is the current one at the end.
    if (answer[0] == '2') {
        ++editing.CurrentRow;
        answer[0] = '1';
    }
    if (answer[0] != '1') return cancelled();
    const std::string type = Mid(answer, 2, 1);
    const int remembered = editing.CurrentRow;
    int at = remembered;
    if (CodeIsOneOf(engine.session().CompanyCode, headingInsertEditions))
        while (at > 1 && typeLetter(engine, at - 1) == "H") --at;
    if (!openRow(engine, at)) return cancelled();
    if (!CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) CopyRowNumbering(engine);
    // Taken only after openRow, which may grow the table and shifts the rows.
    Columns& columns = rowAt(engine, at);
    const bool keyed = CodeIsOneOf(engine.session().CompanyCode, KeyedNumberingEditions);
    columns[1] = freshCreatedKey(engine);
    columns[2].clear();
    columns[3] = columns[5] = std::string(3, '\0');
    columns[4] = keyed ? "00?" + std::string(4, '\0') : std::string(3, '\0');
    columns[6] = at > 1 ? rowAt(engine, at - 1)[6] : std::string("   ");
    columns[7].clear();
    // The flag is used up by the first insertion that sees it, so the next new paragraph starts
    // empty again.
    if (CodeIsOneOf(session.CompanyCode, SubSubSubEditions) && editing.SubSubSubFlag) {
        editing.SubSubSubFlag = false;
        columns[7] = "+";
    }
    columns[8].clear();
    columns[9].clear();
    ++tables.ParagraphCount;
    RefreshKeyChain(engine);
    if (type == "1" || type == "2" || type == "3") {
        if (CodeIsOneOf(engine.session().CompanyCode, headingInsertEditions))
            columns[4] = FindFreeGroupKey(engine) + "A" + std::string(4, '\0');
        else
            NumberNewParagraph(engine, type, at);
        rowAt(engine, at)[6].clear();
    } else if (type == "4") {
        if (keyed) {
            columns[4] = FindFreeGroupKey(engine) + "A" + std::string(4, '\0');
        } else {
            columns[4] = std::string(3, '\0') + Mid(at > 1 ? rowAt(engine, at - 1)[4] : std::string(), 4, 1);
            // The row below also has its code changed; the test keeps this from growing the table
            // past its limit.
            if (at + 1 <= capacity(engine)) SetCodeCharAt(rowAt(engine, at + 1)[4], 2, '\x01');
        }
        Columns& heading = rowAt(engine, at);
        const bool a4 = CodeIsOneOf(session.CompanyCode, SubSubSubEditions);
        // Both text columns get the placeholder, so RemoveChanges later returns the heading to it
        // instead of to an empty text.
        heading[7] = heading[2] = a4 ? "<<HEADNew Heading Here>>" : "<<New Heading Here>>";
        heading[6] = "L";
        if (CodeIsOneOf(session.CompanyCode, numberedNewParagraphEditions)) {
            NumberNewParagraph(engine, type, at);
            // For the editions that number at once, this replaces the "L" set just above.
            rowAt(engine, at)[6].clear();
        }
    }
    // Text handed over during the insertion replaces the empty text or the placeholder in both
    // columns, and so becomes the row's original text.
    if (!editing.HistoricEditText.empty()) rowAt(engine, at)[2] = rowAt(engine, at)[7] = editing.HistoricEditText;
    editing.CurrentRow = remembered;
    if (!CodeIsOneOf(engine.session().CompanyCode, ownRenumberingEditions)) ResequenceNumbering(engine);
    engine.layout().LayoutDocument();
    markChanged(engine);
    refreshPalette(engine);
    keepUndo(engine);
    release(engine, Tool::Insert);
}

void EditParagraph(Engine& engine) {
    refreshPalette(engine);
    // The editor takes the row's flag from PendingAction, so this has to come before it is shown.
    // Trimming turns a blank flag into an empty string.
    engine.session().PendingAction = Trim(Mid(rowAt(engine, currentRow(engine))[1], 11, 1));
    if (refuseProtected(engine)) return;
    ShowParagraphEditor(engine);
    release(engine, Tool::Edit);
    refreshPalette(engine);
    if (CodeIsOneOf(engine.session().CompanyCode, headingInsertEditions)) ResequenceNumbering(engine);
    keepUndo(engine);
}

void SaveParagraphEdit(Engine& engine) {
    const int row = currentRow(engine);
    // The document language's dictionary would be chosen here; the spelling service has one.
    (void)TranslateDocumentPhrase(engine, "vktbrit");
    // The spelling check sees the text without its fields. The same record is needed afterwards to
    // put them back, as the offsets belong to exactly this text.
    const InlineFields taken = TakeInlineFields(rowAt(engine, row)[7]);
    const std::string checked = SpellCheckText(engine, taken.text, 0);
    // An empty result leaves the stored text and the change mark alone; the status and the layout
    // are still refreshed below.
    if (!checked.empty()) {
        markChanged(engine);
        rowAt(engine, row)[7] = RestoreInlineFields(checked, taken);
        CreateDocImage(engine, 0, 0);
    }
    RecomputeRowStatus(engine, row);
    engine.layout().LayoutDocument();
    refreshPalette(engine);
    keepUndo(engine);
}

namespace {
// Swaps the row with its neighbour, except for column 0, which stays with its place, and lets the
// current row follow the paragraph. At either end nothing moves, but the palette, the undo copy
// and the button release still take place.
void moveParagraph(Engine& engine, int step, Tool tool) {
    const int row = currentRow(engine);
    const int other = row + step;
    // With a count of 6, row 5 cannot move down, because 6 is not below 6.
    if (row >= 1 && other >= 1 && other < tablesOf(engine).ParagraphCount) {
        Columns& here = rowAt(engine, row);
        Columns& there = rowAt(engine, other);
        std::swap_ranges(here.begin() + 1, here.end(), there.begin() + 1);
        currentRow(engine) = other;
        RefreshKeyChain(engine);
        ResequenceNumbering(engine);
        engine.layout().LayoutDocument();
        markChanged(engine);
    }
    refreshPalette(engine);
    keepUndo(engine, true);
    release(engine, tool);
}

// The text a library window chose, or nothing when it was cancelled.
void replaceFromLibrary(Engine& engine, bool fromParagraphFile) {
    Session& session = engine.session();
    if (fromParagraphFile)
        ShowParagraphFileWindow(engine);
    else
        ShowPrecedentLibrary(engine);
    if (session.PendingAction != "Cancel") {
        const int row = currentRow(engine);
        // Only column 7 changes. Column 2 keeps the original, so the status is worked out against
        // it and RemoveChanges can bring it back.
        rowAt(engine, row)[7] = session.PendingAction;
        RecomputeRowStatus(engine, row);
        engine.layout().LayoutDocument();
        refreshPalette(engine);
        keepUndo(engine);
        markChanged(engine);
    } else {
        refreshPalette(engine);
        keepUndo(engine);
    }
    // Both buttons are released whichever window was shown, and also after a cancel.
    release(engine, Tool::Custom);
    release(engine, Tool::Brindlow);
}
}  // namespace

void MoveParagraphUp(Engine& engine) { moveParagraph(engine, -1, Tool::MoveUp); }
void MoveParagraphDown(Engine& engine) { moveParagraph(engine, 1, Tool::MoveDown); }

// While the edition rules are active, the paragraph file is not opened. The notice comes from the
// product settings, with a fixed text when none is set, and both buttons are still released.
void InsertCustomParagraph(Engine& engine) {
    if (engine.company().EditionRulesActive) {
        std::string notice = productIni(engine, "Broker Notice");
        if (notice.empty()) notice = "This function is not available to brokers.";
        engine.messages().ShowMessage("Please Note:", notice, Exclamation);
        release(engine, Tool::Custom);
        release(engine, Tool::Brindlow);
        return;
    }
    replaceFromLibrary(engine, true);
}

void InsertPrecedentText(Engine& engine) { replaceFromLibrary(engine, false); }

void RemoveChanges(Engine& engine) {
    if (askYes(engine, "Remove Changes", "Are you sure?")) {
        Columns& columns = rowAt(engine, currentRow(engine));
        columns[7] = columns[2];
        // Sets the status to original whatever it was, so a deleted row also comes back. A row
        // without a key is left without one.
        if (!columns[1].empty()) SetMid(columns[1], 1, OriginalParagraph, 2);
        engine.layout().LayoutDocument();
        markChanged(engine);
    }
    release(engine, Tool::Rewind);
    refreshPalette(engine);
    keepUndo(engine);
}

void RecreateOriginalText(Engine& engine) {
    if (askYes(
            engine, "Recreate Original Text",
            "Any edited changes to this document will be lost.\r\nAre you sure you wish to recreate this document?")) {
        // Tells RedoDocument which kind of rebuild is wanted, and is cleared afterwards so that no
        // later operation takes it for its own request or answer.
        engine.session().PendingAction = "CreateandLose";
        RedoDocument(engine);
        engine.session().PendingAction.clear();
        markChanged(engine);
    }
    refreshPalette(engine);
    keepUndo(engine, true);
    release(engine, Tool::Rebuild);
}

}  // namespace torvaline
