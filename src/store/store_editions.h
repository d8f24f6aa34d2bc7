// The edition rules of the answer store and its interview files that other rooms read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// The edition whose "ep" product is edited in place: rich answers with marked inline fields
// and numbered items, text kept through a redo, client guides set on a save, and a document
// that only users with the E right edit.
inline constexpr CodeList EditorRightEditions = "a3";
inline constexpr CodeList EditorRightProducts = "ep";
// Editions that keep an edit history in the interview file.
inline constexpr CodeList HistoryEditions = "a5 a1";
// Editions that keep questionnaires in the store's interview folder.
inline constexpr CodeList InterviewFolderEditions = "a5";
// Products whose group and value reads go to the previous responses' store.
inline constexpr CodeList PreviousStoreProducts = "ep";
// Products whose store names keep their full caret code and whose dates in words follow rule L.
inline constexpr CodeList FullCaretProducts = "e5";

}  // namespace torvaline
