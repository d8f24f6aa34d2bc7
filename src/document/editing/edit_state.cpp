// The status-key queries of the document table: deletion, the edit state, review counts, and
// the match of previous rows; the table cleared.
#include "document/editing/edit_state.h"

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Compared with column 0 of a history row; MatchPreviousRows takes a row with another value there
// as recorded later.
constexpr std::string_view originalMarker = "O";  // a history row of the document as first built

}  // namespace

// The empty test comes first so that the first character is read only when there is one.
bool IsDeletedStatus(std::string_view statusKey) { return !statusKey.empty() && statusKey[0] == 'D'; }

// Row 0 never counts, so a table of fewer than two rows answers 0.
int DocumentEditState(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    if (tables.Document.size() < 2) return 0;
    const int state = Trim(tables.Row(1)[1]).empty() ? 0 : 1;
    for (std::size_t row = 1; row < tables.Document.size(); ++row) {
        const std::string status = Left(tables.Document[row][1], 2);
        // Empty keys are passed over. One "UE" or "DP" row anywhere settles the answer at 2,
        // whatever row 1 gave.
        if (!status.empty() && status != OriginalParagraph) return 2;
    }
    return state;
}

bool CountReviewItems(Engine& engine, int& edited, int& created, int& changed) {
    edited = created = changed = 0;
    DocumentTables& tables = engine.document().tables();
    for (std::size_t row = 1; row < tables.Document.size(); ++row) {
        const std::array<std::string, 10>& columns = tables.Document[row];
        if (columns[7].empty()) continue;
        // Character 11, counted from 1, is the last of the key; a shorter key matches none of the
        // three letters.
        const std::string flag = Mid(columns[1], 11, 1);
        edited += flag == "U";
        created += flag == "R";
        changed += flag == "C";
    }
    DocumentEditing& editing = engine.editing();
    editing.ReviewUserEdited = edited;
    editing.ReviewUserCreated = created;
    editing.ReviewOriginalChanged = changed;
    return edited + created + changed > 0;
}

// The waiting section has to go too, since WriteEditsSection returns it unchanged, in place of the
// table, while it is set.
void ClearDocumentTable(Engine& engine) {
    engine.document().tables().ClearDocument();
    engine.editing().UnreadEditsSection.reset();
}

bool MatchPreviousRows(Engine& engine) {
    const EditHistory& history = engine.interviewFiles().History;
    // Bounded by the stored count and by the rows really held, whichever ends first.
    for (int row = 1; row <= history.EditHistoryCount && row < static_cast<int>(history.Rows.size()); ++row)
        if (history.Rows[static_cast<std::size_t>(row)][0] != originalMarker) return true;
    return false;
}

}  // namespace torvaline
