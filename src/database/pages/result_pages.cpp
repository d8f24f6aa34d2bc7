// A page routine empties the page's cells, walks every kept record counting positions,
// copies the ones of its page, pads the will numbers of every column it loaded and sets
// the page bounds and buttons. After a short last page the page start still moves on by a
// page, so that "Last" goes back to the page before the short one.
#include "database/pages/result_pages.h"

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "explorer/file_explorer.h"
#include "foundation/text/text.h"
#include "script/commands/records/field_conversions.h"

namespace torvaline {

namespace {

constexpr int printManagerPageSize = 50;

void setPageButtons(DatabaseAccess& db, bool next, bool last) {
    if (!db.action.SearchPagingOn || db.action.PrintManagerPaging) return;
    FileExplorer& explorer = db.engine().explorer();
    explorer.control("Next50").enabled = next;
    explorer.control("Last50").enabled = last;
}

// "WillNumber" as eight digits with leading zeros ("Nil" as "00000000") in the search rows
// and in every record column of the page.
void padWillNumbers(RecordArray& records, int columns) {
    const auto padded = [](const std::string& value) {
        const std::string trimmed = Trim(value);
        return Right(std::string(8, '0') + (trimmed == "Nil" ? "0" : trimmed), 8);
    };
    WalkSearchValues(records, "WillNumber", true, padded);
    WalkFieldValues(records, "WillNumber", columns, FieldWalk::SkipEmpty, padded);
}

// Loads the kept records at positions `from` onward, at most a page of them; the number
// loaded back.
int loadPage(DatabaseAccess& db, int from) {
    RecordArray& records = db.records;
    const int size = ResultPageSize(db);
    for (int row = 1; row <= FieldRowCount; ++row)
        records.actionData.clearColumns(row, FirstRecordColumn, size + FirstRecordColumn + 1);
    const DbResult& kept = *db.action.SearchRecordset;
    int position = 1;
    int loaded = 0;
    for (std::size_t k = 0; k < kept.rows.size(); ++k) {
        if (kept.rows[k].empty() || kept.rows[k][0].isNull()) continue;
        if (position >= from && loaded < size) CopyRecordToActionData(db, kept, k, loaded++);
        ++position;
    }
    padWillNumbers(records, loaded);
    return loaded;
}

}  // namespace

int ResultPageSize(DatabaseAccess& db) {
    return db.action.PrintManagerPaging ? printManagerPageSize : db.engine().explorer().PageSize;
}

void StartResultPages(DatabaseAccess& db) {
    RecordActionState& a = db.action;
    a.PageStart = 1;
    a.PageEnd = ResultPageSize(db);
    a.PagedSearchRequested = false;
    setPageButtons(db, a.DbRowLimit < db.records.ListRowCount, false);
}

void ShowNextResultPage(DatabaseAccess& db) {
    RecordActionState& a = db.action;
    if (!a.SearchRecordset) return;
    const int size = ResultPageSize(db);
    const int loaded = loadPage(db, a.PageStart + size);
    a.PageEnd += loaded;
    if (a.PrintManagerPaging) return;
    if (loaded > 0) a.PageStart += size;
    setPageButtons(db, a.PageEnd < db.records.ListRowCount, size < a.PageEnd);
}

void ShowPreviousResultPage(DatabaseAccess& db) {
    RecordActionState& a = db.action;
    if (!a.SearchRecordset) return;
    const int size = ResultPageSize(db);
    const int loaded = loadPage(db, a.PageStart - size);
    if (size < a.PageStart) a.PageStart -= size;
    a.PageEnd = a.PageStart + loaded - 1;
    setPageButtons(db, a.PageStart + size < db.records.ListRowCount, size < a.PageStart);
}

void CloseResultRecordset(DatabaseAccess& db) {
    setPageButtons(db, false, false);
    db.action.SearchRecordset.reset();
}

}  // namespace torvaline
