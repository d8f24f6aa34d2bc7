// A generated statement as pieces: fixed SQL text, knowledge-base names, comparisons,
// values (each marked with its origin) and knowledge-base raw SQL. Two renderers read it:
// the reference one writes the statement text of the Jet, SQL Server, Oracle, DB2 and CDB
// editions exactly (values as literals); the dialect one writes SQLite or PostgreSQL with
// a "?" for every value and gives the values to bind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/database.h"

namespace torvaline {

// Flag: a yes/no value, "1" or "0" ("" for none).
enum class SqlValueKind : std::uint8_t { Text, Number, Date, Timestamp, Flag };

struct SqlPiece {
    enum class Kind : std::uint8_t {
        Text,     // fixed SQL of the generator: keywords, blanks, parentheses
        Name,     // a knowledge-base field or table name (or a comma-separated table list)
        Compare,  // a comparison: " = ", " like " ...
        Value,    // a value from the answers or the records: always bound by the dialect
        Raw,      // SQL the knowledge base wrote ("<SQL>" data sources, "!" search sources)
        Top,      // the SELECT prefix "TOP n "
    };
    Kind kind = Kind::Text;
    std::string text;        // Text, Raw, Top; Name: the name; Compare: the comparison
    bool bracketed = false;  // Name: the reference writes it in brackets ("]," + "[" between tables)
    bool tableList = false;  // Name: a list of tables
    bool upperName = false;  // Name: UPPER(name) in the reference and the dialect
    // Value:
    std::string reference;  // the literal as the reference text writes it
    SqlValueKind valueKind = SqlValueKind::Text;
    std::string value;  // the value itself (engine text; dates as the record holds them)
    bool like = false;  // the value is a LIKE pattern: wildcards lp and ls around it
    std::string lp, ls;
    bool textCompare = false;  // Compare: between a text column and a text value
};

struct SqlStatement {
    std::vector<SqlPiece> pieces;
    bool refused = false;  // a name failed its check: nothing may run
    std::string refusal;   // why
};

struct RenderedSql {
    std::string sql;
    std::vector<DbValue> values;
};

// The reference text of the Windows editions.
std::string RenderReference(const SqlStatement& statement);
// The statement for SQLite or PostgreSQL with bound values. `dateFormat` reads the dates
// the records hold ("DD/MM/YYYY" when empty). Nothing when a name cannot be written.
[[nodiscard]] std::optional<RenderedSql> RenderDialect(const SqlStatement& statement, SqlDialect dialect,
                                                       const std::string& dateFormat);

// A date or date-and-time text in `dateFormat` (or DD/MM/YYYY, or ISO) as ISO
// "YYYY-MM-DD[ HH:MM:SS]"; nothing when it is no date.
[[nodiscard]] std::optional<std::string> DateTextToIso(const std::string& text, const std::string& dateFormat);
// An ISO date or timestamp read from a database as "DD/MM/YYYY" (+ " HH:MM:SS").
std::string IsoToDateText(const std::string& iso);
// A knowledge-base name may be written in SQL: letters, digits, "_", blanks and one "."
// between a table and its field; it does not begin with a digit or a blank.
[[nodiscard]] bool IsSafeSqlName(const std::string& name);

}  // namespace torvaline
