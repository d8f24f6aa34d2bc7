// The two renderers of a generated statement. The reference one concatenates the pieces'
// reference texts. The dialect one writes names plain (or double-quoted when they hold a
// blank), puts "?" for each value and binds it typed (numbers as numbers, dates as ISO
// text, LIKE patterns with "%", "_" and "\" escaped), makes text comparisons case-blind
// (NOCASE columns in SQLite, ILIKE in PostgreSQL) and moves "TOP n" to a LIMIT.
#include "database/sql/sql_statement.h"

#include <cctype>

#include "foundation/text/text.h"

namespace torvaline {

namespace {

// In a table list each comma becomes "],[" before the outer brackets go on, so "Clients,Wills" is
// written "[Clients],[Wills]". A name without the bracketed mark passes through as it is.
std::string bracketName(const SqlPiece& piece) {
    if (!piece.bracketed) return piece.text;
    if (piece.tableList) return "[" + Replace(piece.text, ",", "],[") + "]";
    return "[" + piece.text + "]";
}

// An empty part or one that begins with a digit is not plain, so quotePart puts it in double
// quotes. The casts to unsigned char are needed because the character tests are undefined for
// negative char values.
bool isPlainIdentifier(std::string_view part) {
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0]))) return false;
    for (const char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A double quote inside the part is not doubled here. RenderDialect lets a name come this far only
// after IsSafeSqlName, which refuses that character.
std::string quotePart(const std::string& part) { return isPlainIdentifier(part) ? part : "\"" + part + "\""; }

// The table and its field are quoted apart: "Clients.First Name" gives Clients."First Name".
// Quoted as a whole, the dot would become part of one identifier.
std::string dialectName(const std::string& name) {
    const int dot = InStr(name, ".");
    if (dot > 0) return quotePart(Trim(Left(name, dot - 1))) + "." + quotePart(Trim(Mid(name, dot + 1)));
    return quotePart(Trim(name));
}

// Works together with the ESCAPE clause RenderDialect writes: "50%" is bound as "50\%" and matches
// a real percent sign. The backslash is escaped as well, or one typed in a value would act on the
// character after it.
std::string escapeLike(const std::string& value) {
    std::string out;
    for (const char c : value) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Takes one optional sign, digits and at most one point: "-.5" and "5." pass, while "1e5", "1,000"
// and a lone "-" or "." do not.
bool isPlainNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// A whole value is bound as an integer and the rest as reals: "12.0" becomes 12, "12.5" stays
// 12.5.
DbValue numberValue(const std::string& text) {
    if (!isPlainNumber(text)) return DbValue::Null();  // never equal to anything
    const double n = Val(text);
    if (n == static_cast<double>(static_cast<std::int64_t>(n)) && std::abs(n) < 9e15)
        return DbValue::Int(static_cast<std::int64_t>(n));
    return DbValue::Real(n);
}

}  // namespace

// Names cannot be bound as values, so this check decides which of them may enter the dialect's SQL
// text. Commas are refused too, which is why a table list has to be split before its names are
// checked.
bool IsSafeSqlName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    int dots = 0;
    for (const char c : name) {
        if (c == '.')
            ++dots;
        else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ' ')
            return false;
    }
    // One dot may separate table and field: "A.B" passes, "A.B.C" and "A." do not.
    return dots <= 1 && name.back() != '.';
}

// Value literals are copied ready-made from piece.reference, so quoting and apostrophe doubling
// must be done when the piece is built. The default branch covers Text, Raw, Top and Compare,
// which all write their text unchanged.
std::string RenderReference(const SqlStatement& statement) {
    std::string sql;
    for (const SqlPiece& piece : statement.pieces) {
        switch (piece.kind) {
            case SqlPiece::Kind::Name:
                sql += piece.upperName ? "UPPER(" + bracketName(piece) + ")" : bracketName(piece);
                break;
            case SqlPiece::Kind::Value: sql += piece.reference; break;
            default: sql += piece.text; break;
        }
    }
    return sql;
}

// With "DD/MM/YYYY", "25/12/2020 09:30:00" becomes "2020-12-25 09:30:00". Texts shorter than ten
// characters, or with a non-digit in the year, month or day, give nothing.
std::optional<std::string> DateTextToIso(const std::string& text, const std::string& dateFormat) {
    const std::string t = Trim(text);
    if (t.size() < 10) return std::nullopt;
    const std::string date = Left(t, 10);
    // The time is read from character 12, so whichever single character separates it from the date
    // is skipped.
    const std::string time = Trim(Mid(t, 12));
    auto digits = [](const std::string& s) {
        for (const char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return !s.empty();
    };
    std::string year, month, day;
    const std::string format = UCase(dateFormat);
    // The text's own shape says whether the year comes first; a year-first format still
    // reads the day-first dates that SET DATA writes in most editions.
    if (date[4] == '-' || date[4] == '/') {
        year = Left(date, 4), month = Mid(date, 6, 2), day = Mid(date, 9, 2);
    } else if (Left(format, 2) == "MM") {
        month = Left(date, 2), day = Mid(date, 4, 2), year = Mid(date, 7, 4);
    } else {
        // Taken for every format that does not begin with "MM", an empty one included:
        // "03/04/2021" is 3 April here and 4 March in the branch above.
        day = Left(date, 2), month = Mid(date, 4, 2), year = Mid(date, 7, 4);
    }
    if (!digits(year) || !digits(month) || !digits(day)) return std::nullopt;
    std::string iso = year + "-" + month + "-" + day;
    // Only a full HH:MM:SS is kept, and what follows it is cut; "09:30" is dropped and the date
    // stands alone. RenderDialect tells a date from a timestamp by the length this leaves, 10 or
    // 19.
    if (time.size() >= 8 && time[2] == ':' && time[5] == ':') iso += " " + Left(time, 8);
    return iso;
}

// Text without dashes at characters 5 and 8 comes back unchanged, so values that are not ISO dates
// can pass through.
std::string IsoToDateText(const std::string& iso) {
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return iso;
    std::string text = Mid(iso, 9, 2) + "/" + Mid(iso, 6, 2) + "/" + Left(iso, 4);
    const std::string time = Left(Trim(Mid(iso, 12)), 8);
    // A midnight time is left out, so "2020-12-25 00:00:00" reads as "25/12/2020".
    if (time.size() == 8 && time != "00:00:00") text += " " + time;
    return text;
}

// Makes one pass over the pieces and adds each "?" and its bound value in the same step, so the
// order of out.values matches the placeholders. One refused name or TOP count gives up the whole
// statement.
std::optional<RenderedSql> RenderDialect(const SqlStatement& statement, SqlDialect dialect,
                                         const std::string& dateFormat) {
    if (statement.refused) return std::nullopt;
    RenderedSql out;
    std::string limit;
    const bool postgres = dialect == SqlDialect::Postgres;
    // A comparison is held back here until the next piece is seen, because the value after it
    // decides whether " = " stays or turns into a LIKE form.
    std::string pendingCompare;
    bool textCompare = false;
    for (const SqlPiece& piece : statement.pieces) {
        // No value followed the comparison, as when two fields are compared, so it is written
        // unchanged before this piece.
        if (piece.kind != SqlPiece::Kind::Value && !pendingCompare.empty()) {
            out.sql += pendingCompare;
            pendingCompare.clear();
        }
        switch (piece.kind) {
            case SqlPiece::Kind::Text:
            case SqlPiece::Kind::Raw: out.sql += piece.text; break;
            case SqlPiece::Kind::Top: {
                // The count starts after the four characters of "TOP ": "TOP 5 " gives "5". It is
                // held in limit because LIMIT belongs at the end of the statement.
                const std::string count = Trim(Mid(piece.text, 5));
                if (!isPlainNumber(count) || Val(count) < 1) return std::nullopt;
                limit = " LIMIT " + std::to_string(static_cast<long long>(Val(count)));
                break;
            }
            case SqlPiece::Kind::Name: {
                std::string names;
                if (piece.tableList) {
                    std::string rest = piece.text;
                    for (;;) {
                        const int comma = InStr(rest, ",");
                        const std::string one = comma > 0 ? Left(rest, comma - 1) : rest;
                        // An empty entry fails the check, so "A,,B" refuses the whole statement.
                        if (!IsSafeSqlName(Trim(one))) return std::nullopt;
                        names += (names.empty() ? "" : ",") + dialectName(one);
                        if (comma == 0) break;
                        rest = Mid(rest, comma + 1);
                    }
                } else {
                    if (!IsSafeSqlName(Trim(piece.text))) return std::nullopt;
                    names = dialectName(piece.text);
                }
                out.sql += piece.upperName ? "UPPER(" + names + ")" : names;
                break;
            }
            case SqlPiece::Kind::Compare:
                pendingCompare = piece.text;
                textCompare = piece.textCompare;
                break;
            case SqlPiece::Kind::Value: {
                std::string compare = pendingCompare;
                const bool wasCompare = !pendingCompare.empty();
                // Cleared so that a second value directly after this one, as in a list of values,
                // does not repeat the comparison.
                pendingCompare.clear();
                DbValue value;
                std::string placeholder = "?";
                if (piece.like || (postgres && textCompare && (compare == " = " || compare == " <> "))) {
                    // Case-blind matching: ILIKE in PostgreSQL; SQLite's LIKE is case-blind for ASCII.
                    const std::string word = postgres ? "ILIKE" : "LIKE";
                    compare = compare == " <> " ? " NOT " + word + " " : " " + word + " ";
                    // The wildcards lp and ls are added after escaping, so they alone act as
                    // wildcards and the value itself is matched literally.
                    value = DbValue::Text(piece.lp + escapeLike(piece.value) + piece.ls);
                    placeholder = "? ESCAPE '\\'";
                } else if (piece.valueKind == SqlValueKind::Flag) {
                    // A boolean column in PostgreSQL; 1 or 0 in SQLite, which has none.
                    if (piece.value.empty())
                        value = DbValue::Null();
                    else
                        value = postgres ? DbValue::Text(piece.value == "1" ? "true" : "false")
                                         : DbValue::Int(piece.value == "1" ? 1 : 0);
                    if (postgres) placeholder = "CAST(? AS BOOLEAN)";
                } else if (piece.valueKind == SqlValueKind::Number) {
                    // Thousands commas go first because numberValue would turn "1,250.50" into
                    // NULL.
                    value = numberValue(Replace(piece.value, ",", ""));
                } else if (piece.valueKind == SqlValueKind::Date || piece.valueKind == SqlValueKind::Timestamp) {
                    const std::optional<std::string> iso = DateTextToIso(piece.value, dateFormat);
                    // A text that is no date is bound as NULL, and the statement is still written.
                    value = iso ? DbValue::Text(*iso) : DbValue::Null();
                    if (postgres)
                        placeholder = piece.valueKind == SqlValueKind::Date && (!iso || iso->size() == 10)
                                          ? "CAST(? AS DATE)"
                                          : "CAST(? AS TIMESTAMP)";
                } else {
                    value = DbValue::Text(piece.value);
                }
                if (wasCompare) out.sql += compare;
                out.sql += placeholder;
                // Must stay paired with the placeholder written just above, or later values would
                // bind to the wrong "?".
                out.values.push_back(std::move(value));
                break;
            }
        }
    }
    out.sql += pendingCompare;
    out.sql += limit;
    return out;
}

}  // namespace torvaline
