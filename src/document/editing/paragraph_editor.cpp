// The paragraph editor's model filled from the current row with its history, its buttons
// (characters, spelling, adopt, accept, cancel), and the document font dialog.
#include "document/editing/paragraph_editor.h"

#include <algorithm>
#include <cctype>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/editing_editions.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/numbering/resequencing.h"
#include "document/editing/paragraph_edits.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/font_metrics.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/answers/spelling.h"
#include "session/users/access_levels.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Editions whose documents are always in Arial.
constexpr CodeList arialOnlyEditions = "g7";

// A single byte, the section sign in Latin-1 and Windows-1252, so it takes one position in the
// byte-based caret arithmetic.
const std::string sectionSign = "\xA7";

// The row being edited, as a reference into the table, so writes through it change the document at
// once. A `CurrentRow` below 1 counts as 1, and a table too short for the row is lengthened first:
// row 40 in a table of 40 entries makes it 41, as entry 0 counts too.
std::array<std::string, 10>& currentColumns(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    const int row = std::max(engine.editing().CurrentRow, 1);
    if (row >= static_cast<int>(tables.Document.size())) tables.Document.resize(static_cast<std::size_t>(row) + 1);
    return tables.Row(row);
}

}  // namespace

// `PendingAction` is read here to decide whether the review note can be cleared, so it must be set
// before the editor is built.
ParagraphEditor::ParagraphEditor(Engine& engine) : engine_(engine) {
    Session& session = engine_.session();
    const bool withHistory = CodeIsOneOf(session.CompanyCode, HistoryEditions);
    if (withHistory) height = 7590;
    FillParagraphEditor();
    const std::string& flag = session.PendingAction;
    clearReviewEnabled = flag == "C" || flag == "R" || flag == "U";
    if (CodeIsOneOf(session.CompanyCode, LevelSevenViewerEditions) && AccessLevelIs(engine_, 7)) acceptEnabled = false;
    if (withHistory) fillHistory();
}

// Column 2 holds the original wording and column 7 the edited one. The first two characters of
// column 1 choose the caption; any other status leaves `idCaption` as it was.
void ParagraphEditor::FillParagraphEditor() {
    const std::array<std::string, 10>& columns = currentColumns(engine_);
    originalText = ParagraphDisplayText(columns[2]);
    editText = ParagraphDisplayText(columns[7]);
    const std::string status = Left(columns[1], 2);
    // Pads to two digits: row 7 gives "07", row 12 gives "12".
    const std::string digits = Right("0" + std::to_string(engine_.editing().CurrentRow), 2);
    if (status == OriginalParagraph)
        idCaption = digits + "/Original Paragraph";
    else if (status == CreatedParagraph)
        idCaption = digits + "/User Created Text";
    else if (status == EditedParagraph)
        idCaption = digits + "/User Edited Text";
}

// Lists the versions of every paragraph, except rows marked "O", and preselects the last one that
// belongs to the current row. Each entry keeps its index `i` in the history, because skipped rows
// make list positions and history positions differ.
void ParagraphEditor::fillHistory() {
    historyVisible = true;
    const EditHistory& edits = engine_.interviewFiles().History;
    // The key without its two status characters, so a version still matches after the paragraph's
    // status has changed.
    const std::string reference = Mid(currentColumns(engine_)[1], 3);
    for (int i = 1; i <= edits.EditHistoryCount && i < static_cast<int>(edits.Rows.size()); ++i) {
        const EditHistory::Row& version = edits.Rows[static_cast<std::size_t>(i)];
        if (version[0] == "O") continue;
        const bool mine = Mid(version[1], 3) == reference;
        history.push_back({CleanHistoryText(version[7]), version[10], i, mine});
        if (mine) selectedHistory = static_cast<int>(history.size()) - 1;
    }
}

// An empty result means the typed character puts nothing in; braces are refused this way.
std::string ParagraphEditor::TypedText(char c) {
    if (c == '$') return sectionSign;
    if (c == '{' || c == '}') return {};
    return std::string(1, c);
}

bool ParagraphEditor::SelectsAllOnFocus() const { return Trim(editText) == "New Paragraph"; }

void ParagraphEditor::SpecialCharacters() {
    const std::string chosen = ShowSpecialCharacterDialog(engine_);
    if (chosen == "Cancel") return;
    // The caret is held within the text: caret 9 in a text of 5 characters inserts at 5 and ends
    // at 6.
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), editText.size());
    editText.insert(at, chosen);
    caret = static_cast<int>(at) + 1;
}

void ParagraphEditor::Spell() {
    const std::string checked = SpellCheckText(engine_, editText, 0);
    // An empty answer from the spelling check keeps the text as it stands.
    if (!checked.empty()) editText = checked;
}

// An index outside the list changes nothing. The preselection by `fillHistory` does not come
// through here, so it does not enable adopting.
void ParagraphEditor::SelectHistory(int index) {
    if (index < 0 || index >= static_cast<int>(history.size())) return;
    selectedHistory = index;
    adoptEnabled = true;
}

// Takes the wording from the stored history row, since the list holds only a cleaned copy. Only
// `editText` changes; the document keeps its text until `Accept`.
void ParagraphEditor::Adopt() {
    if (selectedHistory < 0 || selectedHistory >= static_cast<int>(history.size())) return;
    const EditHistory& edits = engine_.interviewFiles().History;
    const int version = history[static_cast<std::size_t>(selectedHistory)].version;
    if (version >= 1 && version < static_cast<int>(edits.Rows.size()))
        editText = edits.Rows[static_cast<std::size_t>(version)][7];
}

void ParagraphEditor::Accept() {
    if (!acceptEnabled) return;
    engine_.commands().SetCommandEnabled("save", 1);
    AcceptParagraphEdit(engine_, editText);
    closed = true;
}

// Works on the document at once, so a later `Cancel` does not bring the note back.
void ParagraphEditor::ClearReview() {
    if (!clearReviewEnabled) return;
    ClearReviewNote(engine_);
    clearReviewEnabled = false;
    engine_.layout().LayoutDocument();
    engine_.commands().SetCommandEnabled("save", 1);
}

// Typed text is dropped simply by not being written: only `Accept` passes `editText` on to the
// table.
void ParagraphEditor::Cancel() { closed = true; }

void ShowParagraphEditor(Engine& engine) {
    ParagraphEditor editor(engine);
    engine.ui().showModalWindow("ParaEdit", editor);
    // Cleared only after the window has closed, because the constructor needs it; left standing,
    // it would enable clearing a review for the next paragraph opened.
    engine.session().PendingAction.clear();
}

void AcceptParagraphEdit(Engine& engine, const std::string& editedText) {
    std::string text = editedText;
    if (InStr(text, "<<<") > 0 || InStr(text, ">>>") > 0) {
        engine.messages().ShowMessage("Edit", "The edit text contained too many chevrons, these have been removed.", 0);
        // For example, "<<<HEAD>>>" becomes "<<HEAD>>".
        text = Replace(Replace(text, ">>>", ">>"), "<<<", "<<");
    }
    std::array<std::string, 10>& columns = currentColumns(engine);
    // The fields hidden while editing go back where the edit left them.
    const InlineFields taken = TakeInlineFields(columns[7]);
    // The fields have to be taken from column 7 before this line overwrites it.
    columns[7] = RTrim(RestoreInlineFields(text, taken));
    // Follows the write to column 7, so the status is worked out with the new text in place.
    RecomputeRowStatus(engine, std::max(engine.editing().CurrentRow, 1));
    const Session& session = engine.session();
    // New text can change the numbers, as the general renumbering looks for "<<" in column 7. It
    // runs before the layout so that the page is laid out with the final numbers.
    if (IsSecondWillProduct(session)) ResequenceNumbering(engine);
    engine.layout().LayoutDocument();
}

// Blanks the eleventh character of the key, the one the general renumbering reads as "U" or "R" to
// give a row zero levels. A shorter key has no such character and is left alone.
void ClearReviewNote(Engine& engine) {
    std::string& key = currentColumns(engine)[1];
    if (key.size() >= 11) key[10] = ' ';
}

DocumentFontDialog::DocumentFontDialog(Engine& engine) : engine_(engine) {
    fonts = engine_.fonts().FontNames();
    std::sort(fonts.begin(), fonts.end(), SortedListBefore);
    const SystemOptions& options = engine_.systemOptions();
    // Falls back to the last font in sorted order when the current document font is not listed,
    // and to -1 when there are no fonts.
    selectedFont = fonts.empty() ? -1 : static_cast<int>(fonts.size()) - 1;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == options.DocumentFontName) selectedFont = static_cast<int>(i);
    // Sizes are compared as numbers, not as text; without a match `selectedSize` keeps its initial
    // value.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (Val(sizes[i]) == options.FontSize) selectedSize = static_cast<int>(i);
    engine_.session().MarkCancelled();
}

// Without a valid font selection this acts as `Cancel` and leaves the options untouched. Otherwise
// `EditFontName` gets the name chosen and `DocumentFontName` the one resolved from it, and the two
// can differ.
void DocumentFontDialog::Ok() {
    if (selectedFont < 0 || selectedFont >= static_cast<int>(fonts.size())) return Cancel();
    const std::string chosen = fonts[static_cast<std::size_t>(selectedFont)];
    SystemOptions& options = engine_.systemOptions();
    menuCaption = "Document Font (" + chosen + ")";
    if (MenuItem* item = engine_.commands().menuItem("fontnameset")) item->caption = menuCaption;
    options.EditFontName = chosen;
    if (selectedSize >= 0 && selectedSize < static_cast<int>(sizes.size()))
        options.FontSize = Val(sizes[static_cast<std::size_t>(selectedSize)]);
    // Each fallback runs only while `font` is still empty: the chosen font if present, then
    // "Courier" or Times New Roman by part of the name, then Arial. "Courier New" on a machine
    // without it thus gives "Courier". Arial-only editions override whatever was found.
    std::string font;
    if (engine_.fonts().HasFont(chosen)) font = ResolveDocumentFont(engine_, chosen);
    if (font.empty() && InStr(chosen, "Courier") > 0) font = "Courier";
    if (font.empty() && InStr(chosen, "Times") > 0) font = ResolveDocumentFont(engine_, "Times New Roman");
    if (font.empty() || CodeIsOneOf(engine_.session().CompanyCode, arialOnlyEditions))
        font = ResolveDocumentFont(engine_, "Arial");
    options.DocumentFontName = font;
    closed = true;
}

void DocumentFontDialog::Cancel() {
    engine_.session().MarkCancelled();
    closed = true;
}

void ShowDocumentFontDialog(Engine& engine) {
    DocumentFontDialog dialog(engine);
    engine.ui().showModalWindow("DocFont", dialog);
    // The session ends up marked cancelled after `Ok` as well, so the outcome has to be read from
    // the system options, not from that mark.
    engine.session().MarkCancelled();
}

}  // namespace torvaline
