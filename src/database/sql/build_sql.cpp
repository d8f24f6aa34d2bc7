// BuildSql in one pass over the field rows (from BaseRow) and the search rows (1 to 15):
// the field and table lists, the search conditions (grouped by their AND and OR
// connectors), the UPDATE assignments and conditions, and the INSERT lists. Each value
// becomes a Value piece that carries both the literal of the reference text and the value
// the dialect binds; SQL comes only from the knowledge base: "<SQL>" data sources of the
// field definitions and search sources beginning "!".
#include "database/sql/build_sql.h"

#include <array>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose maintenance search by GLB_DTIME has its own form.
constexpr CodeList maintenanceSearchEditions = "a6";
// Editions whose batch export of tracker history has its own form.
constexpr CodeList batchExportEditions = "a1";
// Editions whose search values take no wildcards.
constexpr CodeList plainSearchValueEditions = "a2";
// Editions whose numbers and quotes go to the database as written.
constexpr CodeList unquotedEditions = "a6";
// Editions whose tables are bracketed outside temp-file mode.
constexpr CodeList tempFileTableEditions = "a9";
// Editions whose XMLMESSAGE database turns back-slashes into commas.
constexpr CodeList xmlMessageEditions = "e1";
// Editions that double a reference's quotes unless it holds doubled ones.
constexpr CodeList doubledQuoteEditions = "a8";
// Editions whose dates reach SQL with blanks, turned into slashes.
constexpr CodeList spacedDateEditions = "a3";

using Kind = SqlPiece::Kind;
using Pieces = std::vector<SqlPiece>;

// EscapeSqlText stores an apostrophe as the byte 0x8D for these editions, and UnescapeDbText turns
// it back when the text is read.
constexpr CodeList substituteApostropheEditions = "b2 a7 a5 a1 b5 c4 b4 c5 b7";
// For these editions ReferenceTextLiteral leaves apostrophes as they stand. It asks
// doubledQuoteEditions first, so a code that stands in both lists, as a8 does, gets the
// doubled-quote treatment.
constexpr CodeList noDoublingEditions = "b2 a7 a5 a1 b5 a8 c4 b4 c5 b7";
// An INTEGER field is searched for a value above 32766 in these editions; in the others
// searchConditions leaves such a row out.
constexpr CodeList largeIntegerSearchEditions = "a9 c4 b4";
constexpr CodeList keepDateOrderEditions = "pa8 c4 b4x";
// The numeric type names run together: updateConditions asks whether a field's type occurs
// somewhere in this string, so a name added here is at once written as a plain number in its
// conditions.
constexpr std::string_view numericWords = "INTEGERLONGSINGLEDOUBLE";

// The other builders start from this one and set just the members their kind needs; the rest keep
// the defaults of SqlPiece.
SqlPiece piece(Kind kind, std::string t) {
    SqlPiece p;
    p.kind = kind;
    p.text = std::move(t);
    return p;
}
SqlPiece text(std::string t) { return piece(Kind::Text, std::move(t)); }
SqlPiece raw(std::string t) { return piece(Kind::Raw, std::move(t)); }
// `tableList` tells checkNames that the text may hold several names separated by commas, to be
// checked one by one. Without it the whole text counts as a single name.
SqlPiece name(std::string t, bool bracketed, bool tableList = false) {
    SqlPiece p = piece(Kind::Name, std::move(t));
    p.bracketed = bracketed;
    p.tableList = tableList;
    return p;
}
// `textCompare` is set by the branches that write the other side as a text condition; numbers and
// the date forms that have their own branch leave it false.
SqlPiece compare(std::string t, bool textCompare = false) {
    SqlPiece p = piece(Kind::Compare, std::move(t));
    p.textCompare = textCompare;
    return p;
}
// `reference` is the finished literal, with its quotes and wildcards, while `v` is the bare value
// to bind. A number 42 for Oracle can thus carry the reference '42' in quotes and the value 42
// without them.
SqlPiece value(std::string reference, SqlValueKind kind, std::string v) {
    SqlPiece p = piece(Kind::Value, {});
    p.reference = std::move(reference);
    p.valueKind = kind;
    p.value = std::move(v);
    return p;
}
void append(Pieces& to, const Pieces& from) { to.insert(to.end(), from.begin(), from.end()); }

// Section G: each "<SQL>x</SQL>" span becomes x with its commas removed.
std::string expandSqlMarkers(std::string t) {
    // One span is taken out per round; 5 and 6 are the lengths of the two markers.
    // "A<SQL>F(x,y)</SQL>B" has open = 2 and close = 13, so inner is the 6 characters from
    // position 7, "F(x,y)", and the result is "AF(xy)B". An opening marker without a closing one
    // ends the loop and stays in the text.
    for (;;) {
        const int open = InStr(t, "<SQL>");
        if (open == 0) break;
        const int close = InStr(t, "</SQL>", open);
        if (close == 0) break;
        const std::string inner = Replace(Mid(t, open + 5, close - open - 5), ",", "");
        t = Left(t, open - 1) + inner + Mid(t, close + 6);
    }
    return t;
}

// A text field often has its width as its type, such as "30", so a positive number counts as
// quoted too. A type that fails this test is compared as a number by searchConditions.
bool isQuotedKind(const std::string& type) {
    return type == "TEXT" || type == "DATE/TIME" || type == "TIMESTAMP" || Val(type) > 0;
}
bool isDateKind(const std::string& type) { return type == "DATE/TIME" || type == "TIMESTAMP"; }

// Serves one BuildSql call and turns the records into a list of pieces. It works on references to
// the records and settings of the DatabaseAccess, so that object must outlive it, and what it
// writes to DbDriverKind stays set after the call.
class Generator {
public:
    Generator(DatabaseAccess& db) : db_(db), session_(db.engine().session()), r_(db.records), s_(db.settings) {}

    SqlStatement build(const std::string& action) {
        // Must come before the first piece is built, because the literals choose their form by
        // DbDriverKind. With "Jet" the tests for Oracle, DB2 and the sql or CDB drivers all fail.
        if (s_.JetOnly) s_.DbDriverKind = "Jet";
        SqlStatement statement;
        // The action is matched exactly, in lower case. Whatever is neither "update" nor "append"
        // goes to selectOrDelete, where all but "delete" becomes a SELECT.
        if (action == "update")
            statement.pieces = update();
        else if (action == "append")
            statement.pieces = insert();
        else
            statement.pieces = selectOrDelete(action);
        // The names are checked once the pieces are complete. A refused statement still carries
        // its pieces, so the caller has to look at `refused` before using them.
        checkNames(statement);
        return statement;
    }

private:
    bool jetNaming() const { return s_.Environment == DatabaseEnvironment::Jet || db_.OdbcAccessDriver; }
    // Stricter than the negation of jetNaming, since JetOnly rules it out as well. It decides
    // whether a search condition may upper-case its text and use the driver's own date forms.
    bool serverCondition() const {
        return s_.Environment != DatabaseEnvironment::Jet && !db_.OdbcAccessDriver && !s_.JetOnly;
    }
    // Cutting to six characters and lowering the case lets longer driver names match too:
    // "Oracle8" gives "oracle". The words it is compared with, "oracle" and "db2cli", are
    // themselves six characters long.
    std::string driver6() const { return LCase(Left(s_.DbDriverKind, 6)); }
    // Compared exactly as written, "CDB" in capitals and "sql" in small letters, unlike driver6.
    bool sqlOrCdbDriver() const { return Left(s_.DbDriverKind, 3) == "CDB" || Left(s_.DbDriverKind, 3) == "sql"; }
    // Chooses the wildcard of the reference text, "*" or "%". The Value pieces mark their
    // wildcards with "%" in both cases.
    bool starWildcards() const {
        return s_.Environment == DatabaseEnvironment::Jet || s_.Environment == DatabaseEnvironment::Dll;
    }
    const std::string& field(int row, int column) const { return r_.field(row, column); }
    std::string dateFormat() const { return s_.DateFormat; }

    // The names a statement writes must pass the dialect's check.
    static void checkNames(SqlStatement& statement) {
        // Stops at the first name that fails and puts it into the refusal. A table list such as
        // "A, B" is cut at its commas and trimmed, so "A" and "B" are checked separately; a name
        // that is no list is checked whole, commas included.
        for (const SqlPiece& p : statement.pieces) {
            if (p.kind != Kind::Name) continue;
            std::string rest = p.text;
            for (;;) {
                const int comma = p.tableList ? InStr(rest, ",") : 0;
                const std::string one = Trim(comma > 0 ? Left(rest, comma - 1) : rest);
                if (!IsSafeSqlName(one)) {
                    statement.refused = true;
                    statement.refusal = "The name '" + one + "' cannot be used in a database statement";
                    return;
                }
                if (comma == 0) break;
                rest = Mid(rest, comma + 1);
            }
        }
    }

    // A.
    struct Lists {
        // The pieces go into the statement; the two texts are the same lists as plain strings,
        // which fixedStatement compares to recognise a particular query.
        Pieces fields, tables;
        std::string fieldsText, tablesText;
    };
    // `sqlNames`: a field name holding "<SQL>" that its definition wrote (never an answer)
    // is written as its SQL, as in the all-records SELECT.
    Lists lists(bool sqlNames = false) const {
        Lists l;
        std::string previousTable;
        bool first = true;
        // A BaseRow below 1 starts at row 1, as the rows count from 1. The first row without a
        // field name ends the list, so rows below such a gap are not read.
        for (int row = std::max(r_.BaseRow, 1); row <= FieldRowCount; ++row) {
            const std::string& fieldName = field(row, FieldNameAt);
            if (fieldName.empty()) break;
            // Skipped before the table is looked at, so a table that has nothing but IGNORE rows
            // does not get into the table list.
            if (fieldName == "IGNORE") continue;
            const std::string& table = field(row, TableAt);
            const bool bracketField = jetNaming() && InStr(fieldName, " ") > 0;
            if (!l.fields.empty()) l.fields.push_back(text(","));
            // All three conditions are needed before a name goes out as raw SQL. A name that holds
            // the marker but was not written by its definition takes the other branch and has to
            // pass checkNames.
            if (sqlNames && InStr(fieldName, "<SQL>") > 0 && r_.isDefinedSqlName(row)) {
                const std::string sql = expandSqlMarkers(fieldName);
                l.fields.push_back(raw(sql));
                l.fieldsText += (l.fieldsText.empty() ? "" : ",") + sql;
            } else {
                l.fields.push_back(name(fieldName, bracketField));
                l.fieldsText += (l.fieldsText.empty() ? "" : ",") + (bracketField ? "[" + fieldName + "]" : fieldName);
            }
            // A table is compared with that of the last listed row, not with the whole list, so
            // the rows of one table have to stand together to give one entry. `first` lets the
            // first row add its table even when that is empty and so equals the initial
            // previousTable.
            if (first || table != previousTable) {
                const bool bracketTable = jetNaming() && InStr(table, " ") > 0;
                if (!l.tables.empty()) l.tables.push_back(text(","));
                l.tables.push_back(name(table, bracketTable, true));
                // One entry may name several tables, and each gets its own brackets: "My
                // Table,Other" becomes "[My Table],[Other]".
                l.tablesText +=
                    (l.tablesText.empty() ? "" : ",") + (bracketTable ? "[" + Replace(table, ",", "],[") + "]" : table);
                previousTable = table;
                first = false;
            }
        }
        return l;
    }

    Pieces order() const {
        if (r_.SortFields.empty() && r_.SortOrder.empty()) return {};
        Pieces p{text(" ORDER BY ")};
        std::string rest = r_.SortFields;
        bool firstName = true;
        // The sort fields are split so that each becomes a Name piece of its own and is checked as
        // one name. "A, B" gives the names "A" and "B" with a comma between them.
        while (!rest.empty()) {
            const int comma = InStr(rest, ",");
            const std::string one = Trim(comma > 0 ? Left(rest, comma - 1) : rest);
            if (!firstName) p.push_back(text(","));
            p.push_back(name(one, false));
            firstName = false;
            rest = comma > 0 ? Mid(rest, comma + 1) : std::string{};
        }
        p.push_back(text(" "));
        // The direction is written as plain text, so just these two words are let through and
        // another one is dropped. In SQL it belongs to the last name: "A, B" with "DESC" sorts B
        // downwards and A upwards.
        if (r_.SortOrder == "ASC" || r_.SortOrder == "DESC") p.push_back(text(r_.SortOrder));
        return p;
    }

    Pieces selectHead(const Lists& l) const {
        Pieces p{text("SELECT ")};
        if (!r_.SelectPrefix.empty()) p.push_back(piece(Kind::Top, r_.SelectPrefix));
        append(p, l.fields);
        p.push_back(text(" FROM "));
        append(p, l.tables);
        return p;
    }

    Pieces selectOrDelete(const std::string& action) {
        const Lists l = lists();
        if (action != "delete") {
            // The special queries come before the search conditions are built, and a delete does
            // not try them. An empty result means that the general form is used.
            if (std::optional<Pieces> fixed = fixedStatement(l)) return *fixed;
        }
        bool allRecords = false;
        const Pieces conditions = searchConditions(allRecords);
        if (action == "delete") {
            Pieces p{text("DELETE FROM ")};
            append(p, l.tables);
            // WHERE is written even when no condition came out of the search rows. The statement
            // is then incomplete SQL; without the word it would be complete and would delete all
            // records of the table.
            p.push_back(text(" WHERE "));
            append(p, conditions);
            return p;
        }
        // The field list is built anew so that names defined as "<SQL>" spans are written as their
        // SQL. Here sort fields count only together with a SortOrder, whereas the general form
        // below also sorts by fields alone.
        if (allRecords) {
            Pieces p = selectHead(lists(true));
            if (!r_.SortOrder.empty()) append(p, order());
            return p;
        }
        Pieces p = selectHead(l);
        // If the search rows were all left out there is no WHERE, and the SELECT returns all
        // records of its tables.
        if (!conditions.empty()) {
            p.push_back(text(" WHERE "));
            append(p, conditions);
        }
        append(p, order());
        return p;
    }

    std::optional<Pieces> fixedStatement(const Lists& l) {
        const SearchRow& first = r_.searchdata[1];
        // The first search row (index 1) must ask for MMAINT equal to "B" and the first field row
        // must be GLB_DTIME. The statement then picks the records whose GLB_DTIME is the smallest
        // among those with MMAINT 'B', which the general conditions cannot express.
        if (CodeIsOneOf(session_.CompanyCode, maintenanceSearchEditions) && field(1, FieldNameAt) == "GLB_DTIME" &&
            first[FieldNameAt] == "MMAINT" && first[SearchValueAt] == "B") {
            Pieces p = selectHead(l);
            p.push_back(text(" WHERE GLB_DTIME = (SELECT MIN(GLB_DTIME) FROM "));
            p.push_back(name(first[TableAt], false, true));
            p.push_back(text(" WHERE MMAINT='B')"));
            return p;
        }
        if (CodeIsOneOf(session_.CompanyCode, batchExportEditions) && BatchExport &&
            l.fieldsText == "ClientRef,TransactionDate" && l.tablesText == "TrackerHistory") {
            AnswerStore& store = db_.engine().store();
            const std::string from = store.Look("TMPSTFRM"), to = store.Look("TMPSTTO");
            return Pieces{text("SELECT DISTINCT ClientRef FROM TrackerHistory WHERE TransactionDate > "),
                          value("'" + from + "'", SqlValueKind::Text, from), text(" and TransactionDate < "),
                          value("'" + to + "'", SqlValueKind::Text, to),
                          text(" and ClientRef > 126500 ORDER BY ClientRef ASC")};
        }
        return std::nullopt;
    }

    // The type of a searched field: the first field row from BaseRow with its name (any
    // case), up to the first row without a table; "TEXT" when none has it.
    std::string searchFieldType(const std::string& f, int fromRow, bool emptyWhenMissing) const {
        for (int row = std::max(fromRow, 1); row <= FieldRowCount; ++row) {
            // Only a walk that starts elsewhere than at row 1 stops at a row without a table. From
            // row 1 it goes on to the last field row.
            if (fromRow != 1 && field(row, TableAt).empty()) break;
            if (EqualsNoCase(field(row, FieldNameAt), f)) return field(row, FieldTypeAt);
        }
        // The two callers need different answers for an unknown field: searchConditions takes
        // "TEXT" and so quotes the value, while updateConditions takes the empty type and writes a
        // number.
        return emptyWhenMissing ? std::string{} : std::string("TEXT");
    }

    // The search type holds the operator and then the connector to the next row: ">=AND" has "AND"
    // at position 3, so the first two characters, ">=", are returned. Without a connector the
    // whole type is the operator.
    static std::string operatorOf(const std::string& type) {
        int at = InStr(type, "OR");
        if (at == 0) at = InStr(type, "AND");
        return at > 0 ? Left(type, at - 1) : type;
    }
    // The counterpart of operatorOf: "=OR" gives "OR" and ">=AND" gives "AND". A type without a
    // connector gives an empty string, which Connectors treats as AND.
    static std::string connectorOf(const std::string& type) {
        int at = InStr(type, "OR");
        if (at == 0) at = InStr(type, "AND");
        return at > 0 ? Mid(type, at) : std::string{};
    }

    // Relies on the exact piece " AND " that joined adds. If the spelling changes in
    // Connectors::next, it must change here and in openAfterLastAnd as well.
    static bool hasAnd(const Pieces& p) {
        for (const SqlPiece& piece : p)
            if (piece.kind == Kind::Text && piece.text == " AND ") return true;
        return false;
    }
    static void wrap(Pieces& p) {
        p.insert(p.begin(), text("("));
        p.push_back(text(")"));
    }
    // The OR regrouping: "( " after the last " AND " of the conditions.
    static void openAfterLastAnd(Pieces& p) {
        // Walks backwards to find the last AND, so that earlier groups stay closed. The pieces
        // "(A) AND B" become "(A) AND ( B"; the closing parenthesis is left to the caller.
        for (std::size_t i = p.size(); i-- > 0;) {
            if (p[i].kind == Kind::Text && p[i].text == " AND ") {
                p.insert(p.begin() + static_cast<std::ptrdiff_t>(i) + 1, text("( "));
                return;
            }
        }
    }

    // C.
    // The connector joining a condition to those before it. A row left out (no value, or
    // a number that is not searched) takes its term out of its OR group: the conditions on
    // either side of it are joined by OR only when every connector between them is OR, so
    // "A =, B =OR (empty), C" stays A AND C.
    class Connectors {
    public:
        // A row's own connector joins it to the row after it, so it is remembered here and read by
        // next() when that row comes.
        void used(const std::string& own) { or_ = own == "OR"; }
        // An OR survives a row left out only if that row's connector is OR too. "A =OR, (empty)
        // =OR, C" gives A OR C, and with plain "=" on the empty row it gives A AND C.
        void skipped(const std::string& own) { or_ = or_ && own == "OR"; }
        std::string next() const { return or_ ? " OR " : " AND "; }

    private:
        bool or_ = false;
    };

    // The conditions so far joined to the next one: wrapped in parentheses before an AND;
    // before an OR, a group is opened after their last AND, so that the new condition joins
    // the last AND-term only (the group is closed after it: `closeOwed`).
    static Pieces joined(Pieces conditions, const std::string& connector, bool& closeOwed) {
        closeOwed = false;
        // The first condition has nothing before it, so its connector is dropped. This also covers
        // leading rows that were left out.
        if (conditions.empty()) return {};
        // AND binds more tightly than OR in SQL: without the parentheses, "A OR B" followed by AND
        // C would mean A OR (B AND C). Wrapped, it reads (A OR B) AND C.
        if (connector == " AND ")
            wrap(conditions);
        else if (hasAnd(conditions)) {
            // For "(A) AND B" followed by OR C this gives "(A) AND ( B OR ", then the caller adds
            // C and, because closeOwed is set, the ")". Without the group, C alone would be enough
            // to find a record.
            openAfterLastAnd(conditions);
            closeOwed = true;
        }
        conditions.push_back(text(connector));
        return conditions;
    }

    // Reads the search rows from 1 up to the first without a field name and joins one condition
    // per usable row, left to right. The result is empty when no row is usable, or when a "*" row
    // sets allRecords. It is not const because a date condition may write DbDriverKind.
    Pieces searchConditions(bool& allRecords) {
        Pieces conditions;
        allRecords = false;
        Connectors connectors;
        for (int i = 1; i <= SearchRowCount; ++i) {
            const SearchRow& row = r_.searchdata[static_cast<std::size_t>(i)];
            const std::string& f = row[FieldNameAt];
            if (f.empty()) break;
            const std::string own = connectorOf(row[SearchTypeAt]);
            // The value of FilingLocation keeps its outer blanks, so one made up of blanks still
            // counts as a value; for another field it is trimmed to nothing and the row is left
            // out.
            std::string v = f == "FilingLocation" ? row[SearchValueAt] : Trim(row[SearchValueAt]);
            // A value that starts with "?" counts as not given, just like an empty one. The
            // connectors must still be told, or an OR would reach across the gap.
            if (v.empty() || v.front() == '?') {
                connectors.skipped(own);
                continue;
            }
            const bool rawSource = !row[SearchSourceAt].empty() && row[SearchSourceAt].front() == '!';
            const std::string t = searchFieldType(f, r_.BaseRow, false);
            const std::string op = operatorOf(row[SearchTypeAt]);
            const std::string connector = connectors.next();
            std::string comparison, lp, ls;
            bool like = false;
            const std::string wild = starWildcards() ? "*" : "%";
            if (op == "=" || op == "<>" || op == ">" || op == ">=" || op == "<" || op == "<=")
                comparison = " " + op + " ";
            else if (op == "?")
                comparison = " like ", lp = wild, ls = wild, like = true;
            else if (op == "%")
                comparison = " like ", ls = wild, like = true;
            else if (op == "*") {
                // One such row with a value overrides the search: the conditions gathered so far
                // are thrown away and the rows below it are not read.
                allRecords = true;
                return {};
            } else
                comparison = " = ";  // an unknown search type compares for equality
            // Three underscores stand for one blank: "A___B" is searched as "A B". As this follows
            // the trimming, it lets a value begin or end with a blank.
            if (InStr(v, "___") > 0) v = Replace(v, "___", " ");
            // Only the wildcards are taken away; a "?" or "%" search keeps its " like "
            // comparison.
            if (CodeIsOneOf(session_.CompanyCode, plainSearchValueEditions) || isDateKind(t)) lp.clear(), ls.clear();
            const bool bracketed = jetNaming() && InStr(f, " ") > 0;
            bool closeOwed = false;
            if (isQuotedKind(t)) {
                // `conditions` is moved from here and must not be read until it is assigned again
                // below. The connector was fetched earlier, before used(own) replaces it with the
                // one meant for the next row.
                Pieces p = joined(std::move(conditions), connector, closeOwed);
                append(p, quotedCondition(f, bracketed, t, comparison, v, rawSource, like, lp, ls));
                if (closeOwed) p.push_back(text(")"));
                conditions = std::move(p);
                connectors.used(own);
                continue;
            }
            const double number = Val(v);
            // A number is searched when it is above 0 or is written exactly "0"; "-5", "0.0" and
            // "abc" leave the row out. An INTEGER field also leaves out 32767 and above, except in
            // the editions listed for large values.
            if (!(number > 0 || v == "0") ||
                (t == "INTEGER" && number > 32766 && !CodeIsOneOf(session_.CompanyCode, largeIntegerSearchEditions))) {
                connectors.skipped(own);
                continue;
            }
            // Numbers have no wildcard search, so the " like " of "?" and "%" turns into equality:
            // "%" with 12 searches for = 12.
            if (comparison != " > " && comparison != " >= " && comparison != " < " && comparison != " <= " &&
                comparison != " <> ")
                comparison = " = ";
            // Numbers are regrouped for OR as texts are, so that AND does not bind first.
            Pieces p = joined(std::move(conditions), connector, closeOwed);
            p.push_back(name(f, bracketed));
            p.push_back(compare(comparison));
            p.push_back(text(" "));
            if (rawSource)
                p.push_back(raw(Mid(v, 2)));
            else {
                // The quotes belong to the reference text alone; the value to bind stays the bare
                // number.
                const bool quoted =
                    !CodeIsOneOf(session_.CompanyCode, unquotedEditions) && !s_.JetOnly && driver6() == "oracle";
                p.push_back(value(quoted ? "'" + v + "'" : v, SqlValueKind::Number, v));
            }
            p.push_back(text(" "));
            if (closeOwed) p.push_back(text(")"));
            conditions = std::move(p);
            connectors.used(own);
        }
        return conditions;
    }

    // Builds one condition for a text or date field. The tests run from special to general: SQL
    // from the knowledge base, a missing value, text, and last the dates, whose literal depends on
    // the driver.
    Pieces quotedCondition(const std::string& f, bool bracketed, const std::string& t, const std::string& comparison,
                           const std::string& v, bool rawSource, bool like, const std::string& lp,
                           const std::string& ls) {
        Pieces p;
        // Both the search source and the value must begin with "!"; the rest of the value is then
        // written as SQL. A "!" source with an ordinary value goes on below and is quoted like
        // another value.
        if (rawSource && v.front() == '!') {
            p = {name(f, bracketed), compare(comparison), raw(Mid(v, 2))};
            return p;
        }
        // "= NULL" is true of no record in any database: the test for a missing value is
        // "is Null" ("is not Null" for "<>") on every back end.
        if (v == "NULL" || v == "Is Null")
            return {name(f, bracketed), text(comparison == " <> " ? " is not Null" : " is Null")};
        const std::string df = dateFormat();
        if (!isDateKind(t)) {
            SqlPiece n = name(f, bracketed);
            std::string shown = v;
            // To ignore case, both sides are raised: upperName marks the column and `shown` holds
            // the value in capitals. Values made of digits and date characters have no case, so
            // the column is then left as it is.
            if (serverCondition() && s_.UpperCaseSearch && !IsNumberOrDateText(v)) {
                n.upperName = true;
                shown = UCase(v);
            }
            SqlPiece val =
                value("'" + lp + ReferenceTextLiteral(session_, shown) + ls + "'", SqlValueKind::Text, shown);
            val.like = like;
            // The bound value has no wildcards in it; lp and ls say on which side they belong. A
            // "%" search for Smith on Jet has the reference 'Smith*', the value Smith, an empty lp
            // and "%" as ls.
            val.lp = lp.empty() ? "" : "%";
            val.ls = ls.empty() ? "" : "%";
            return {n, compare(comparison, true), val};
        }
        const SqlValueKind kind = t == "TIMESTAMP" ? SqlValueKind::Timestamp : SqlValueKind::Date;
        // Set before the driver tests below, which read it: the date is then enclosed in
        // apostrophes instead of "#". The change is made in the shared settings and stays there.
        if (s_.Environment == DatabaseEnvironment::Cdb) s_.DbDriverKind = "CDB";
        std::string reference;
        // ReorderDateForSql may change the string it is given, so it works on this copy while `v`
        // is bound as it was entered.
        std::string w = v;
        if (serverCondition()) {
            // DB2 writes a timestamp's time with dots. With the DateFormat "YYYY-MM-DD", 5 March
            // 2024 at 14:07:09 is formatted as "2024-03-05-14:07:09" and becomes
            // "2024-03-05-14.07.09".
            if (driver6() == "db2cli" && t == "TIMESTAMP") {
                reference = "TIMESTAMP('" + Replace(formatDate(v, df + "-HH:MM:SS"), ":", ".") + "')";
            } else if (driver6() == "db2cli") {
                std::string d = v;
                if (!df.empty()) d = formatDate(ReorderDateForSql(session_, d), df);
                reference = "DATE('" + Left(d, 10) + "')";
            } else if (driver6() == "oracle") {
                // The first ten characters hold the date; a time after them is cut off, because
                // the format passed to TO_DATE has no part for it.
                reference = "TO_DATE('" + Left(v, 10) + "', '" + df + "')";
            } else if (sqlOrCdbDriver()) {
                reference = "'" + ReorderDateForSql(session_, w) + "'";
            } else {
                reference = "#" + ReorderDateForSql(session_, w) + "#";
            }
        } else {
            reference = sqlOrCdbDriver() ? "'" + v + "'" : "#" + v + "#";
        }
        return {name(f, bracketed), compare(comparison), value(reference, kind, v)};
    }

    // A date formatted by a DateFormat-style pattern; the plain text when it is no date.
    std::string formatDate(const std::string& v, const std::string& pattern) const {
        const std::optional<std::string> iso = DateTextToIso(v, s_.DateFormat);
        if (!iso) return v;
        std::string out = UCase(pattern);
        out = Replace(out, "YYYY", Left(*iso, 4));
        // The month is replaced only where it stands next to a slash or between hyphens. A plain
        // replacement of "MM" would also put the month into the minutes of "HH:MM:SS".
        out = Replace(out, "MM/", Mid(*iso, 6, 2) + "/");
        out = Replace(out, "DD", Mid(*iso, 9, 2));
        out = Replace(out, "-MM-", "-" + Mid(*iso, 6, 2) + "-");
        out = Replace(out, "/MM", "/" + Mid(*iso, 6, 2));
        // The time starts at position 12 of the ISO text, after the ten characters of the date and
        // a separator. A date without a time gets midnight.
        const std::string time = iso->size() > 10 ? Mid(*iso, 12) : "00:00:00";
        out = Replace(out, "HH:MM:SS", time);
        return out;
    }

    // F.
    Pieces literal(int row) {
        // Gives the one piece that writes this row's value. The branches run from special to
        // general and each returns, so the last lines see just the types that are taken as a text
        // width.
        const std::string& type = field(row, FieldTypeAt);
        const std::string w = r_.value(row);
        const bool rawSource = InStr(field(row, DataSourceAt), "<SQL>") > 0;
        // The marker must be in the field's data source as well as in the value. A value that
        // merely contains "<SQL>" is handled as data by the branches below.
        if (rawSource && InStr(w, "<SQL>") > 0) return {raw(expandSqlMarkers(w))};
        const std::string driver = driver6();
        const bool jetDates = s_.Environment == DatabaseEnvironment::Jet || db_.OdbcAccessDriver;
        // A display format ("0.00", "YES/NO", "dd/mm/yyyy") says what the column holds: a
        // number, a yes/no flag or a date, written as such (a width of 0 would write ' ').
        const FieldFormat format = FieldFormatOf(type);
        if (type == "INTEGER" || type == "LONG" || type == "SINGLE" || type == "DOUBLE" || type == "CURRENCY" ||
            format == FieldFormat::Number) {
            // Val stops reading at a comma, so the thousands separators go first: "1,234" is
            // written as 1234 and not as 1. An empty value is written as 0. For Oracle the
            // reference text puts the number in parentheses.
            const std::string number = CStr(Val(Replace(w, ",", "")));
            return {value(driver == "oracle" ? "(" + number + ")" : number, SqlValueKind::Number, number)};
        }
        if (format == FieldFormat::Flag) {
            // A value that is neither yes nor no gives Null in the reference and an empty bound
            // value, so it stays distinct from "no", which is bound as "0".
            const std::optional<bool> flag = FlagValue(w);
            const std::string reference = !flag         ? "Null"
                                          : jetNaming() ? (*flag ? "True" : "False")
                                                        : (*flag ? "1" : "0");
            return {value(reference, SqlValueKind::Flag, !flag ? std::string{} : *flag ? "1" : "0")};
        }
        // A copy for ReorderDateForSql, which may change its argument; the bound value is `w` as
        // it was entered.
        std::string work = w;
        if (type == "DATE/TIME" || format == FieldFormat::Date) {
            const std::string df = dateFormat();
            std::string reference;
            const std::string trimmed = Trim(w);
            if (jetDates)
                reference = "#" + ReorderDateForSql(session_, work) + "#";
            else if (!s_.JetOnly && driver == "db2cli") {
                // More than ten characters means that the value carries a time; it is then passed
                // on unchanged, and only a plain date is reordered and formatted.
                if (trimmed.size() > 10)
                    reference = "DATE('" + w + "')";
                else {
                    std::string d = trimmed;
                    if (!df.empty()) d = formatDate(ReorderDateForSql(session_, d), df);
                    reference = "DATE('" + d + "')";
                }
            } else if (!s_.JetOnly && driver == "oracle") {
                // A value with a time needs a format with a time. "05/03/2024 02:30:00 PM" with
                // the DateFormat "DD/MM/YYYY" gets 'DD/MM/YYYY HH:MI:SS AM'; without AM or PM in
                // the value the 24-hour form is used.
                if (trimmed.size() > 10)
                    reference = "TO_DATE('" + w + "', '" + df +
                                (InStr(w, "AM") > 0 || InStr(w, "PM") > 0 ? " HH:MI:SS AM" : " HH24:MI:SS") + "')";
                else
                    reference = "TO_DATE('" + trimmed + "', '" + df + "')";
            } else
                reference = "'" + ReorderDateForSql(session_, work) + "'";
            return {value(reference, SqlValueKind::Date, w)};
        }
        if (type == "TIMESTAMP") {
            std::string reference;
            if (jetDates)
                reference = "#" + ReorderDateForSql(session_, work) + "#";
            else if (!s_.JetOnly && driver == "db2cli")
                reference = "TIMESTAMP('" + Replace(formatDate(w, dateFormat() + "-HH:MM:SS"), ":", ".") + "')";
            else
                reference = "'" + ReorderDateForSql(session_, work) + "'";
            return {value(reference, SqlValueKind::Timestamp, w)};
        }
        // A memo has no width, so its text is not cut. An empty one is written as a single blank,
        // as the other texts are.
        if (type == "MEMO") return {value(w.empty() ? "' '" : "'" + w + "'", SqlValueKind::Text, w.empty() ? " " : w)};
        // The type is the width: "30" keeps the first 30 characters. The cut comes before
        // EscapeSqlText, whose substitutes replace one byte by one byte, so the result still fits
        // the column.
        const int width = static_cast<int>(Val(type));
        // The substitutes SET DATA makes, also for a value that came another way.
        const std::string cut = EscapeSqlText(db_, Left(w, std::max(width, 0)));
        // An empty text is written as one blank: stored records and scripts expect it.
        if (cut.empty()) return {value("' '", SqlValueKind::Text, " ")};
        return {value("'" + ReferenceTextLiteral(session_, cut) + "'", SqlValueKind::Text, cut)};
    }

    // Ends the whole list of written fields, not just this row: the rows below are left out as
    // well. The store is the part of the data source before its first comma, so "NoWrite,5" stops
    // too. update and insert share this test and thus end at the same row.
    bool stopsAssignments(int row) const {
        const std::string& source = field(row, DataSourceAt);
        const int comma = InStr(source, ",");
        const std::string store = comma > 0 ? Left(source, comma - 1) : source;
        return EqualsNoCase(store, "nowrite") || EqualsNoCase(field(row, FieldNameAt), "rownum") ||
               field(row, FieldNameAt).empty();
    }
    // Jet gets brackets around each written name, Access over ODBC only around names with a blank.
    bool bracketWriteName(const std::string& n) const {
        return s_.Environment == DatabaseEnvironment::Jet || (db_.OdbcAccessDriver && InStr(n, " ") > 0);
    }

    // D.
    Pieces update() {
        // The table comes from the first search row, whereas insert takes its table from the field
        // rows.
        const std::string& table = r_.searchdata[1][TableAt];
        Pieces p{text("UPDATE "), name(table, bracketWriteName(table), true), text(" SET ")};
        bool firstAssignment = true;
        for (int row = std::max(r_.BaseRow, 1); row <= FieldRowCount; ++row) {
            if (stopsAssignments(row)) break;
            const std::string& f = field(row, FieldNameAt);
            if (f == "IGNORE") continue;  // a column the table does not have
            // A field used to find the record is not assigned as well, unless PrimaryKeyUpdate
            // asks for it, so its key columns stay unchanged.
            if (!r_.PrimaryKeyUpdate && isSearchedField(f)) continue;
            // An empty date is left out of the assignments, so the column keeps what it holds.
            if (isDateKind(field(row, FieldTypeAt)) && Trim(r_.value(row)).empty()) continue;
            if (!firstAssignment) p.push_back(text(", "));
            p.push_back(name(f, bracketWriteName(f)));
            p.push_back(text(" = "));
            append(p, literal(row));
            firstAssignment = false;
        }
        // Written even if no condition follows: the statement is then incomplete SQL, while
        // without WHERE it would change all records of the table.
        p.push_back(text(" WHERE "));
        append(p, updateConditions());
        return p;
    }

    bool isSearchedField(const std::string& f) const {
        for (int i = 1; i <= SearchRowCount; ++i) {
            const SearchRow& row = r_.searchdata[static_cast<std::size_t>(i)];
            if (row[TableAt].empty()) break;
            // The table has to match as well, so a search on a field of the same name in another
            // table does not stop this one from being written.
            if (row[FieldNameAt] == f && row[TableAt] == field(std::max(r_.BaseRow, 1), TableAt)) return true;
        }
        return false;
    }

    // The update's conditions join as the search's do: across a row left out, and with an
    // OR after an AND joining the last AND-term only, so that the update reaches the records
    // the search would find.
    Pieces updateConditions() {
        Pieces conditions;
        Connectors connectors;
        const std::string wild = starWildcards() ? "*" : "%";
        for (int i = 1; i <= SearchRowCount; ++i) {
            const SearchRow& row = r_.searchdata[static_cast<std::size_t>(i)];
            const std::string& f = row[FieldNameAt];
            if (f.empty()) break;
            // Here the operator is the first character and the connector is what follows it: "%OR"
            // gives "%" and "OR".
            const std::string own = Mid(row[SearchTypeAt], 2);
            const std::string& v = row[SearchValueAt];
            const std::string t = searchFieldType(f, 1, true);
            // A date made up of blanks counts as not given, but a text of blanks is still
            // searched, as values are not trimmed here.
            if (v.empty() || v.front() == '?' || (isDateKind(t) && Trim(v).empty())) {
                connectors.skipped(own);
                continue;
            }
            const std::string op = Left(row[SearchTypeAt], 1);
            // next() has to be read before used(own): it holds what the previous rows passed on,
            // while `own` applies to the row after this one.
            const std::string connector = connectors.next();
            connectors.used(own);
            std::string comparison = " = ", lp, ls;
            bool like = false;
            if (op == "?")
                comparison = " like ", lp = wild, ls = wild, like = true;
            else if (op == "%")
                comparison = " like ", ls = wild, like = true;
            // Read before `conditions` is moved from in the call to joined. It only decides
            // whether a blank follows the comparison of a number.
            const bool first = conditions.empty();
            bool closeOwed = false;
            Pieces p = joined(std::move(conditions), connector, closeOwed);
            const bool bracketed = bracketWriteName(f);
            const bool rawSource = !row[SearchSourceAt].empty() && row[SearchSourceAt].front() == '!';
            p.push_back(name(f, bracketed));
            if (rawSource) {
                p.push_back(compare(comparison));
                p.push_back(raw(Mid(v, 2)));
            } else if (t.empty() || InStr(numericWords, t) > 0) {
                p.push_back(compare(comparison));
                if (first) p.push_back(text(" "));
                p.push_back(value(v, SqlValueKind::Number, v));
            } else if (t == "DATE/TIME" &&
                       (s_.Environment == DatabaseEnvironment::Jet || db_.OdbcAccessDriver || s_.JetOnly)) {
                std::string work = v;
                const std::string quote = sqlOrCdbDriver() ? "'" : "#";
                p.push_back(compare(comparison));
                p.push_back(value(quote + lp + ReorderDateForSql(session_, work) + ls + quote, SqlValueKind::Date, v));
            } else if (t == "DATE/TIME" && (driver6() == "db2cli" || driver6() == "oracle")) {
                p.push_back(compare(comparison));
                p.push_back(value(driver6() == "oracle" ? "TO_DATE('" + Trim(v) + "', '" + dateFormat() + "')"
                                                        : "DATE('" + Trim(v) + "')",
                                  SqlValueKind::Date, v));
            } else {
                // Takes the texts and also the dates that no branch above has handled; both are
                // written in apostrophes, with the wildcards noted in lp and ls as in
                // quotedCondition.
                p.push_back(compare(comparison, true));
                SqlPiece val = value("'" + lp + ReferenceTextLiteral(session_, v) + ls + "'",
                                     isDateKind(t) ? SqlValueKind::Date : SqlValueKind::Text, v);
                val.like = like;
                val.lp = lp.empty() ? "" : "%";
                val.ls = ls.empty() ? "" : "%";
                p.push_back(val);
            }
            if (closeOwed) p.push_back(text(")"));
            conditions = std::move(p);
        }
        return conditions;
    }

    // E.
    // Every field row from BaseRow is written, to the table of BaseRow's row (a kept block
    // below it belongs to another record).
    Pieces insert() {
        const std::string& table = field(std::max(r_.BaseRow, 1), TableAt);
        const bool bracketTable = s_.Environment == DatabaseEnvironment::Jet || s_.JetOnly ||
                                  (CodeIsOneOf(session_.CompanyCode, tempFileTableEditions) && TempFileMode == 0) ||
                                  (db_.OdbcAccessDriver && InStr(table, " ") > 0);
        Pieces fields, values;
        for (int row = std::max(r_.BaseRow, 1); row <= FieldRowCount; ++row) {
            if (stopsAssignments(row)) break;
            const std::string& f = field(row, FieldNameAt);
            if (f == "IGNORE") continue;
            if (isDateKind(field(row, FieldTypeAt)) && Trim(r_.value(row)).empty()) continue;
            // Names and values grow in step, and a row that is left out skips both, so the n-th
            // value belongs to the n-th name.
            if (!fields.empty()) fields.push_back(text(",")), values.push_back(text(","));
            fields.push_back(name(f, bracketWriteName(f)));
            append(values, literal(row));
        }
        Pieces p{text("INSERT INTO "), name(table, bracketTable, true), text(" (")};
        append(p, fields);
        p.push_back(text(") VALUES ("));
        append(p, values);
        p.push_back(text(")"));
        return p;
    }

    DatabaseAccess& db_;
    const Session& session_;
    RecordArray& r_;
    DatabaseSettings& s_;

public:
    bool BatchExport = false;
    int TempFileMode = 0;
};

}  // namespace

// Uses a fresh generator for each call, but the call can change DbDriverKind in the settings of
// `db`. The caller has to check `refused` in the result.
SqlStatement BuildSql(DatabaseAccess& db, const std::string& action) {
    Generator generator(db);
    return generator.build(action);
}

FieldFormat FieldFormatOf(const std::string& type) {
    // A display format is recognised by its slash or point. "DATE/TIME" has a slash too but is a
    // type of its own, so it is ruled out here.
    if ((InStr(type, "/") == 0 && InStr(type, ".") == 0) || isDateKind(type)) return FieldFormat::None;
    const std::string t = UCase(type);
    // Must come before the search for D, M and Y, because "YES/NO" contains a Y and would be taken
    // for a date.
    if (t == "YES/NO" || t == "TRUE/FALSE" || t == "ON/OFF") return FieldFormat::Flag;
    if (t.find_first_of("DMY") != std::string::npos) return FieldFormat::Date;
    return FieldFormat::Number;
}

// Returns no value for an empty text or an unknown word, so callers can tell "not answered" from
// "no".
std::optional<bool> FlagValue(const std::string& text) {
    const std::string t = LCase(Trim(text));
    if (t.empty()) return std::nullopt;
    if (t == "yes" || t == "y" || t == "true" || t == "t" || t == "on") return true;
    if (t == "no" || t == "n" || t == "false" || t == "f" || t == "off") return false;
    // Needs at least one digit and nothing but number characters: "-1" is true, "0.0" is false,
    // and "-" alone gives no value.
    const bool number =
        t.find_first_of("0123456789") != std::string::npos && t.find_first_not_of("0123456789.-+") == std::string::npos;
    if (number) return Val(t) != 0;
    return std::nullopt;
}

// Replaces characters by single-byte substitutes before a text is stored. UnescapeDbText is its
// counterpart, so a substitute changed here must be changed there too, or stored texts come back
// altered.
std::string EscapeSqlText(const DatabaseAccess& db, const std::string& t) {
    Engine& engine = const_cast<DatabaseAccess&>(db).engine();
    const Session& session = engine.session();
    std::string out = t;
    if (CodeIsOneOf(session.CompanyCode, xmlMessageEditions) && db.settings.DbName == "XMLMESSAGE")
        out = Replace(out, "\\", ",");
    else if (CodeIsOneOf(session.CompanyCode, substituteApostropheEditions))
        out = Replace(out, "'", "\x8D");
    if (!CodeIsOneOf(session.CompanyCode, unquotedEditions)) out = Replace(out, "\"", "\x8E");
    // Runs last, so the commas just made from back-slashes are substituted as well.
    if (db.settings.Environment == DatabaseEnvironment::Dll) out = Replace(out, ",", "\x8F");
    return out;
}

std::string UnescapeDbText(const DatabaseAccess& db, const std::string& t) {
    Engine& engine = const_cast<DatabaseAccess&>(db).engine();
    // Done for all editions, without asking which of them substitute apostrophes when writing.
    std::string out = Replace(t, "\x8D", "'");
    if (!CodeIsOneOf(engine.session().CompanyCode, unquotedEditions)) out = Replace(out, "\x8E", "\"");
    if (db.settings.Environment == DatabaseEnvironment::Dll) out = Replace(out, "\x8F", ",");
    return out;
}

std::string ReferenceTextLiteral(const Session& session, const std::string& t) {
    // A text that already holds a doubled apostrophe is taken as prepared and left alone as a
    // whole; otherwise "O'Neil" becomes "O''Neil".
    if (CodeIsOneOf(session.CompanyCode, doubledQuoteEditions)) return InStr(t, "''") > 0 ? t : Replace(t, "'", "''");
    if (CodeIsOneOf(session.CompanyCode, noDoublingEditions)) return t;
    // A lone apostrophe is doubled; a pair already standing together stays one pair.
    std::string out;
    // Writes two apostrophes for a lone one or for a pair and then skips the second of the pair.
    // "O'Neil" gives "O''Neil", "a''b" stays the same, and three in a row become four, so the
    // count comes out even.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\'') {
            out += t[i];
            continue;
        }
        out += "''";
        if (i + 1 < t.size() && t[i + 1] == '\'') ++i;
    }
    return out;
}

// Swaps the first two parts of a date. `t` is taken by reference and may be changed for the
// spaced-date editions, so callers that still need the entered value pass a copy.
std::string ReorderDateForSql(const Session& session, std::string& t) {
    // Applies to dates without a time: "05 03 2024" becomes "05/03/2024" first, so that the swap
    // below finds its separator.
    if (CodeIsOneOf(session.CompanyCode, spacedDateEditions) && InStr(t, ":") == 0) t = Replace(Left(t, 10), " ", "/");
    if (CodeIsOneOf(session.CompanyCode, keepDateOrderEditions)) return t;
    // A separator as the third character shows two leading digits: "05/03/2024" becomes "03" + "/"
    // + "05" + "/2024", that is "03/05/2024". A date such as "2024-03-05" or "5/3/2024" has a
    // digit there and is returned unchanged.
    if (t.size() >= 3 && (t[2] == '-' || t[2] == '/')) return Mid(t, 4, 2) + t[2] + Left(t, 2) + Mid(t, 6);
    return t;
}

// Looks at the characters only, so "555-1234" passes as well, and so does an empty text.
bool IsNumberOrDateText(const std::string& t) {
    for (const char c : t)
        if (std::string_view("0123456789. -/").find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace torvaline
