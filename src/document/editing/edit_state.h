// The edit state of the document table: what a row's status key says, and the small
// queries other subsystems ask about it.
//
// A status key is 11 characters: the edit status (1-2), the paragraph reference (3-10) and
// the review flag (11: "U", "R", "C" or a blank). An empty key marks an unused row.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The edit statuses.
inline constexpr std::string_view OriginalParagraph = "WP";  // as assembled
inline constexpr std::string_view EditedParagraph = "UE";    // the user changed its text
inline constexpr std::string_view CreatedParagraph = "UC";   // inserted or pasted
inline constexpr std::string_view DeletedOriginal = "DP";
inline constexpr std::string_view DeletedEdited = "DE";
// A key whose status begins "D" is a deleted row.
[[nodiscard]] bool IsDeletedStatus(std::string_view statusKey);

// 2 when any row has a status other than "WP"; else 1 when row 1 holds a paragraph, 0 when
// there is no document.
int DocumentEditState(Engine& engine);
// Whether any row with a current text carries a review flag; the rows flagged "U", "R"
// and "C" are counted (every row of the table is looked at).
[[nodiscard]] bool CountReviewItems(Engine& engine, int& edited, int& created, int& changed);
// Columns 1 to 9 of every row emptied (column 0 kept); no edits section waits to be
// written back.
void ClearDocumentTable(Engine& engine);
// True when the edit history holds a row recorded after the document first stood.
[[nodiscard]] bool MatchPreviousRows(Engine& engine);

}  // namespace torvaline
