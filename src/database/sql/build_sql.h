// The SQL generator: the record array and the search rows turned into one statement for a
// record action ("read", "search", "delete", "update", "append"), as a statement structure
// (sql_statement.h), with the text conversions that belong to it.
#pragma once

#include <string>

#include "database/sql/sql_statement.h"

namespace torvaline {

class DatabaseAccess;
struct Session;

[[nodiscard]] SqlStatement BuildSql(DatabaseAccess& db, const std::string& action);

// The value made ready for the database: the apostrophe, double-quote and comma
// substitutes (characters 141, 142, 143) of the editions that store them. Apostrophes are
// not doubled: values are bound; only the reference text doubles them.
std::string EscapeSqlText(const DatabaseAccess& db, const std::string& text);
// Undoes the substitutes of EscapeSqlText for display.
std::string UnescapeDbText(const DatabaseAccess& db, const std::string& text);
// A quoted literal of the reference text: apostrophes doubled as the edition does.
std::string ReferenceTextLiteral(const Session& session, const std::string& text);
// Day and month swapped when the third character is "-" or "/": 25/12/2020 -> 12/25/2020.
std::string ReorderDateForSql(const Session& session, std::string& text);
// Every character is one of "0123456789. -/" (true for an empty text).
bool IsNumberOrDateText(const std::string& text);

}  // namespace torvaline
