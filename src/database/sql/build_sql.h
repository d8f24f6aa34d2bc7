// The SQL generator: the record array and the search rows turned into one statement for a
// record action ("read", "search", "delete", "update", "append"), as a statement structure
// (sql_statement.h), with the text conversions that belong to it.
#pragma once

#include <cstdint>
#include <optional>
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
// What a display-format field type ("0.00", "YES/NO", "dd/mm/yyyy") holds: yes/no words, a
// date pattern (day, month or year letters) or a number pattern; None for other types.
enum class FieldFormat : std::uint8_t { None, Number, Flag, Date };
FieldFormat FieldFormatOf(const std::string& type);
// A yes/no value: "Yes", "Y", "True", "On" or a number other than 0 is yes; "No", "N",
// "False", "Off" or 0 is no; nothing for an empty or another text.
[[nodiscard]] std::optional<bool> FlagValue(const std::string& text);
// Every character is one of "0123456789. -/" (true for an empty text).
[[nodiscard]] bool IsNumberOrDateText(const std::string& text);

}  // namespace torvaline
