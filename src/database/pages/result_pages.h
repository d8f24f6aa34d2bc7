// The result pages of a paged search: the records of the search stay kept after it, and
// each page routine walks them again to load the next or the previous page into record
// columns 5 onward. Positions count only the records whose first field is not Null, from 1.
// The explorer's two page buttons ("Next50", "Last50") follow the page shown, except while
// the print manager pages through its tasks by itself.
#pragma once

namespace torvaline {

class DatabaseAccess;

// The records per page: the explorer's page size, 50 while the print manager pages.
int ResultPageSize(DatabaseAccess& db);
// After a paged search: the first page is shown and the kept records wait for the others.
void StartResultPages(DatabaseAccess& db);
// The page after the one shown; nothing without a paged search.
void ShowNextResultPage(DatabaseAccess& db);
// The page before the one shown; nothing without a paged search.
void ShowPreviousResultPage(DatabaseAccess& db);
// Forgets the kept records; with the explorer open both its page buttons go off.
void CloseResultRecordset(DatabaseAccess& db);

}  // namespace torvaline
