/*
 * Checks the statements built from table, field and search definitions, first as text and then by
 * running them. BuildSql reads the record arrays and gives a statement that can be written in two
 * ways: RenderReference puts the values into the text, while RenderDialect uses placeholders and
 * returns the values beside it. The first fixture compares these renderings without executing
 * them. The second runs script lines for each case on SQLite and on PostgreSQL and compares the
 * flags, boxes, reference text and the rows left or found. Rows of both arrays are numbered in the
 * order of their definitions, so definitions come before values.
 */
#include "database/sql/build_sql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"
#include "support/database_fixture.h"

namespace torvaline::testing {
namespace {

// Statements from definitions written as the scripts write them, with the record and
// search values set directly.
class BuildSqlTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        run("SET DATABASE zzdata");
    }
    DatabaseAccess& db() { return engine().database(); }
    // The row is the position of the SET FIELD command, counted from 1. An IGNORE field also takes
    // a row, so fields after it move up by one.
    void value(int row, const std::string& v) { (void)db().records.actionData.set(row, FirstRecordColumn, v); }
    // Does by hand what SET DATA would do. The row is the position of the SET SEARCH command,
    // which is independent of the field's own row.
    void searchValue(int row, const std::string& v) {
        db().records.searchdata[static_cast<std::size_t>(row)][SearchValueAt] = v;
    }
    std::string reference(const std::string& action) { return RenderReference(BuildSql(db(), action)); }
    RenderedSql dialect(const std::string& action, SqlDialect d = SqlDialect::Sqlite) {
        std::optional<RenderedSql> r = RenderDialect(BuildSql(db(), action), d, "DD/MM/YYYY");
        // A refused statement has no rendering, so this helper suits only statements that are
        // expected to be accepted. After a failed check the empty value lets the test go on to its
        // other comparisons.
        EXPECT_TRUE(r.has_value());
        return r.value_or(RenderedSql{});
    }
    // Quoted fields A, B, C with search types and values 1, 2, 3.
    void threeQuotedSearches(const std::string& t1, const std::string& t2, const std::string& t3,
                             const char* names = "ABC") {
        // The fields have a plain width as their type, which makes them text, so the numbers 1 to
        // 3 appear in quotes. An AND or OR at the end of a search type joins that condition to the
        // next one.
        run("SET TABLE T");
        for (int i = 0; i < 3; ++i) run(std::string("SET FIELD ") + names[i] + " (10) = S,A,*");
        const std::string types[] = {t1, t2, t3};
        for (int i = 0; i < 3; ++i) {
            run(std::string("SET SEARCH ") + names[i] + ",S," + types[i]);
            searchValue(i + 1, std::to_string(i + 1));
        }
    }
};

TEST_F(BuildSqlTest, FieldsOfTwoTablesWithoutConditions) {
    run("SET TABLE A");
    run("SET FIELD Ref (LONG) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    run("SET TABLE B");
    run("SET FIELD Code (10) = C,A,*");
    // Both tables are listed and the fields keep the order of definition; no condition is made up
    // to join the tables.
    EXPECT_EQ(reference("read"), "SELECT Ref,Name,Code FROM A,B");
}

TEST_F(BuildSqlTest, NumericAndContainsConditionsInJet) {
    run("SET TABLE Clients");
    run("SET FIELD Ref (LONG) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    run("SET SEARCH Ref,R,=");
    run("SET SEARCH Name,N,?");
    searchValue(1, "7");
    searchValue(2, "Smith");
    // The blanks around the 7 belong to the expected text, which is compared character by
    // character. JET has * as its wildcard.
    EXPECT_EQ(reference("search"), "SELECT Ref,Name FROM Clients WHERE (Ref =  7 ) AND Name like '*Smith*'");
    const RenderedSql sql = dialect("search");
    EXPECT_EQ(sql.sql, "SELECT Ref,Name FROM Clients WHERE (Ref =  ? ) AND Name LIKE ? ESCAPE '\\'");
    // The wildcard moves from the text into the bound value and becomes %. The number is bound as
    // an integer because Ref is LONG.
    EXPECT_EQ(sql.values, (std::vector<DbValue>{DbValue::Int(7), DbValue::Text("%Smith%")}));
}

TEST_F(BuildSqlTest, OrGroupsJoinTheLastAndTerm) {
    threeQuotedSearches("=OR", "=", "=");
    // The OR of the first search joins A with B. The second has a bare "=", so it ends the group
    // and C follows with AND.
    EXPECT_EQ(reference("read"), "SELECT A,B,C FROM T WHERE (A = '1' OR B = '2') AND C = '3'");
}

TEST_F(BuildSqlTest, AnOrAfterAnAndOpensAGroup) {
    threeQuotedSearches("=AND", "=OR", "=", "xyz");
    // The AND after x closes its group, and the OR after y opens a new one that takes in z.
    // Without the second pair of brackets, AND would bind tighter than OR and z = '3' alone would
    // be enough.
    EXPECT_EQ(reference("read"), "SELECT x,y,z FROM T WHERE (x = '1') AND ( y = '2' OR z = '3')");
    // On PostgreSQL even an equality on text is written with ILIKE, which ignores case as the
    // NOCASE columns of the local file do. No wildcard is added, so the whole text still has to
    // match.
    EXPECT_EQ(
        dialect("read", SqlDialect::Postgres).sql,
        "SELECT x,y,z FROM T WHERE (x ILIKE ? ESCAPE '\\') AND ( y ILIKE ? ESCAPE '\\' OR z ILIKE ? ESCAPE '\\')");
}

// A search value for a numeric field and whether its condition is expected to stay in the
// statement under the given edition.
struct NumericCase {
    const char* type;
    const char* value;
    const char* edition;
    bool kept;
};

class NumericSearchValues : public BuildSqlTest, public ::testing::WithParamInterface<NumericCase> {};

TEST_P(NumericSearchValues, KeepOrDropTheirCondition) {
    engine().session().CompanyCode = GetParam().edition;
    run("SET TABLE T");
    run(std::string("SET FIELD N (") + GetParam().type + ") = S,A,*");
    run("SET SEARCH N,S,=");
    searchValue(1, GetParam().value);
    const std::string sql = reference("read");
    // A dropped condition takes the WHERE with it, so the bare SELECT is the sign that the value
    // was not accepted.
    EXPECT_EQ(sql != "SELECT N FROM T", GetParam().kept) << sql;
}

// 40000 is above 32767, the largest 16-bit number, so an INTEGER field drops it under zz, while a9
// and c4 keep it. For LONG a zero is a real value and stays, whereas -5 and text are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericSearchValues,
    ::testing::Values(NumericCase{"LONG", "-5", "zz", false}, NumericCase{"LONG", "abc", "zz", false},
                      NumericCase{"LONG", "0", "zz", true}, NumericCase{"INTEGER", "40000", "zz", false},
                      NumericCase{"INTEGER", "40000", "a9", true}, NumericCase{"INTEGER", "40000", "c4", true}));

TEST_F(BuildSqlTest, ApostrophesAreDoubledOnceInTheReferenceAndBoundAsTheyAre) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = S,A,*");
    run("SET SEARCH Name,S,=");
    value(1, "O'Brien");
    searchValue(1, "O'Brien");
    EXPECT_EQ(reference("read"), "SELECT Name FROM T WHERE Name = 'O''Brien'");
    // The value already holds a doubled apostrophe and must come out the same, not with four.
    searchValue(1, "O''Brien");
    EXPECT_EQ(reference("read"), "SELECT Name FROM T WHERE Name = 'O''Brien'");
    const RenderedSql insert = dialect("append");
    EXPECT_EQ(insert.sql, "INSERT INTO T (Name) VALUES (?)");
    // A bound value is no part of the SQL text, so the apostrophe stays single; doubling it would
    // store two.
    EXPECT_EQ(insert.values, std::vector<DbValue>{DbValue::Text("O'Brien")});
}

TEST_F(BuildSqlTest, UpdatesStopAtNowriteAndEndInWhereWithoutValues) {
    run("SET TABLE T");
    run("SET FIELD Ref (LONG) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    // The source nowrite ends the list of assignments, so the value "never" must not appear in
    // either update.
    run("SET FIELD Other (40) = nowrite,A,*");
    run("SET SEARCH Ref,R,=");
    value(1, "12");
    value(2, "Ann");
    value(3, "never");
    // No search value has been set yet, so nothing follows WHERE. The bare word keeps the text
    // from being a complete statement; without it the update would apply to every row of the
    // table.
    EXPECT_EQ(reference("update"), "UPDATE [T] SET [Ref] = 12, [Name] = 'Ann' WHERE ");
    searchValue(1, "12");
    EXPECT_EQ(reference("update"), "UPDATE [T] SET [Ref] = 12, [Name] = 'Ann' WHERE [Ref] =  12");
}

// The update reaches the records the same conditions would find: a row left out takes its
// OR with it, and an OR after an AND joins the last AND-term only.
TEST_F(BuildSqlTest, UpdateConditionsJoinAsSearchesDo) {
    run("SET TABLE T");
    run("SET FIELD Ref (LONG) = R,A,*");
    run("SET FIELD IGNORE (10) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    run("SET SEARCH Name,N,=");
    // This search gets no value and is left out together with its OR. Had the OR stayed, it would
    // have joined Name and Ref as alternatives and widened the update.
    run("SET SEARCH Town,T,=OR");
    run("SET SEARCH Ref,R,=");
    // IGNORE holds row 2 and gets no value, so Name is row 3.
    value(1, "7");
    value(3, "Ann");
    searchValue(1, "Smith");
    searchValue(3, "7");
    EXPECT_EQ(reference("update"), "UPDATE [T] SET [Ref] = 7, [Name] = 'Ann' WHERE ([Name] = 'Smith') AND [Ref] = 7");
    // Only the searches are cleared. The fields and their values remain, which is why the SET part
    // below is the same as above.
    run("KILL SEARCH");
    run("SET SEARCH Name,N,=");
    run("SET SEARCH Ref,R,=OR");
    run("SET SEARCH Ref,R,=");
    searchValue(1, "Smith");
    searchValue(2, "7");
    searchValue(3, "8");
    EXPECT_EQ(reference("update"),
              "UPDATE [T] SET [Ref] = 7, [Name] = 'Ann' WHERE ([Name] = 'Smith') AND ( [Ref] = 7 OR [Ref] = 8)");
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Ref],[Name]) VALUES (7,'Ann')");
}

TEST_F(BuildSqlTest, TextIsCutToItsWidthAndEmptyTextIsOneBlank) {
    run("SET TABLE T");
    run("SET FIELD Code (10) = C,A,*");
    run("SET FIELD Note (10) = N,A,*");
    value(1, "ABCDEFGHIJKLMN");
    // The 14 letters are cut to the field's width of 10. Note has no value at all and is written
    // as a single blank, not as an empty string.
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Code],[Note]) VALUES ('ABCDEFGHIJ',' ')");
}

TEST_F(BuildSqlTest, RawSqlPassesOnlyFromTheKnowledgeBase) {
    run("SET TABLE T");
    run("SET FIELD Stamp (40) = <SQL>GETDATE()</SQL>,A,*");
    run("SET FIELD Name (40) = N,A,*");
    // Both rows hold the same kind of markup. It is run in row 1, where the definition's own
    // source contains it, and treated as plain text in row 2, where it is only a value.
    value(1, "<SQL>GETDATE()</SQL>");
    value(2, "<SQL>(SELECT 1)</SQL>");
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Stamp],[Name]) VALUES (GETDATE(),'<SQL>(SELECT 1)</SQL>')");
    const RenderedSql sql = dialect("append");
    EXPECT_EQ(sql.sql, "INSERT INTO T (Stamp,Name) VALUES (GETDATE(),?)");
    EXPECT_EQ(sql.values, std::vector<DbValue>{DbValue::Text("<SQL>(SELECT 1)</SQL>")});
}

TEST_F(BuildSqlTest, AnExclamationSearchIsRawOnlyFromItsSource) {
    run("SET TABLE T");
    run("SET FIELD Ref (10) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    // Here the exclamation mark stands in the definition, so the rest is put into the statement as
    // written. The equal text given to Name is a value and is bound with its mark.
    run("SET SEARCH Ref,!1=1,=");
    run("SET SEARCH Name,N,=");
    searchValue(1, "!1=1");
    searchValue(2, "!1=1");
    const RenderedSql sql = dialect("read");
    EXPECT_EQ(sql.sql, "SELECT Ref,Name FROM T WHERE (Ref = 1=1) AND Name = ?");
    EXPECT_EQ(sql.values, std::vector<DbValue>{DbValue::Text("!1=1")});
}

TEST_F(BuildSqlTest, DatesInJetAreSwappedInBrackets) {
    run("SET TABLE T");
    run("SET FIELD Born (DATE/TIME) = DOB");
    run("SET SEARCH Born,DOB,=");
    value(1, "25/12/2020");
    searchValue(1, "25/12/2020");
    // The insert writes month before day, 12/25, while the search condition below keeps 25/12 as
    // entered. The two forms are expected to differ.
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Born]) VALUES (#12/25/2020#)");
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = #25/12/2020#");
    const RenderedSql sql = dialect("read", SqlDialect::Postgres);
    EXPECT_EQ(sql.sql, "SELECT Born FROM T WHERE Born = CAST(? AS DATE)");
    // The server receives the date as year, month, day, a form that does not depend on its date
    // settings, and the cast gives it the type of the column.
    EXPECT_EQ(sql.values, std::vector<DbValue>{DbValue::Text("2020-12-25")});
}

TEST_F(BuildSqlTest, ServerDatesFollowTheDriver) {
    run("SET ENVIRONMENT ODBC");
    // The database is named again after the change of environment, before the table is defined.
    run("SET DATABASE zzdata");
    run("SET TABLE T");
    run("SET FIELD Born (DATE/TIME) = DOB");
    run("SET SEARCH Born,DOB,=");
    searchValue(1, "25/12/2020");
    db().settings.DateFormat = "DD/MM/YYYY";
    db().settings.DbDriverKind = "oracle";
    // Oracle is the only one of the three drivers here whose text carries the DateFormat, as the
    // pattern for TO_DATE. The others get the date with the month first, in apostrophes or between
    // # signs.
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = TO_DATE('25/12/2020', 'DD/MM/YYYY')");
    db().settings.DbDriverKind = "sqlsrv32";
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = '12/25/2020'");
    db().settings.DbDriverKind = "psqlodbcw";
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = #12/25/2020#");
}

TEST_F(BuildSqlTest, AllRecordsSearchOrdersOnlyWithASortOrder) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    // The type * asks for all records, so the value "x" set below does not lead to a condition.
    run("SET SEARCH Name,N,*");
    searchValue(1, "x");
    run("SET SORTBY Name");
    // Naming a sort field is not enough: ORDER BY appears only after SET SORT has given a
    // direction.
    EXPECT_EQ(reference("search"), "SELECT Name FROM T");
    run("SET SORT DESC");
    EXPECT_EQ(reference("search"), "SELECT Name FROM T ORDER BY Name DESC");
}

TEST_F(BuildSqlTest, TopMovesToALimit) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    // The prefix is put directly before the field list, so its trailing blank is needed to part
    // "5" from "Name".
    db().records.SelectPrefix = "TOP 5 ";
    EXPECT_EQ(reference("search"), "SELECT TOP 5 Name FROM T");
    // Neither SQLite nor PostgreSQL knows TOP, so the number moves to the end of the statement as
    // LIMIT 5.
    EXPECT_EQ(dialect("search").sql, "SELECT Name FROM T LIMIT 5");
}

TEST_F(BuildSqlTest, NamesThatCouldChangeTheStatementAreRefused) {
    // A name cannot be bound as a value and would go into the statement as text, so the semicolon
    // has to be caught while the statement is built.
    run("SET TABLE T;DROP TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    const SqlStatement statement = BuildSql(db(), "read");
    EXPECT_TRUE(statement.refused);
    // A refused statement gives no SQL at all, which leaves a caller nothing to run.
    EXPECT_FALSE(RenderDialect(statement, SqlDialect::Sqlite, {}).has_value());
}

TEST_F(BuildSqlTest, EscapeSqlTextKeepsTheSubstitutesOfTheEditionsThatStoreThem) {
    // In the default edition only the double quotes are replaced, by 0x8E. Edition b2 below also
    // replaces the apostrophe, by 0x8D, and UnescapeDbText turns both back.
    EXPECT_EQ(EscapeSqlText(db(), "O'Brien \"x\""), "O'Brien \x8Ex\x8E");
    engine().session().CompanyCode = "b2";
    // The literal is split after the escape because B is a hex digit and would otherwise be read
    // as part of it.
    EXPECT_EQ(EscapeSqlText(db(), "O'Brien"),
              "O\x8D"
              "Brien");
    EXPECT_EQ(UnescapeDbText(db(),
                             "O\x8D"
                             "Brien \x8Ex\x8E"),
              "O'Brien \"x\"");
    std::string date = "25/12/2020";
    EXPECT_EQ(ReorderDateForSql(engine().session(), date), "12/25/2020");
}

}  // namespace
}  // namespace torvaline::testing

// The statements of the record commands, run on each backend: the statement built (the
// reference text of the Windows editions, as JET on the local file and as a server on
// PostgreSQL) and what it left in the tables, read back with a plain SELECT, or the records
// it found.
namespace torvaline::testing {
namespace {

// One scenario with its expected statement and result. The cases are written as positional lists,
// so a new member belongs at the end, or the values of existing cases would shift to the wrong
// members. Members with a default can be left out from the right.
struct StatementCase {
    std::string name;
    std::vector<std::string> seeds;    // rows put in first, as plain SQL
    std::vector<std::string> answers;  // "STORE=value", values with their status prefix
    // Statements run in order; "@" lines are the test's own steps (see runStep).
    std::vector<std::string> lines;
    std::string action;             // the statement BuildSql is asked for afterwards
    std::string jetReference{};     // its reference text on the local file (environment JET)
    std::string serverReference{};  // on PostgreSQL (environment ODBC); "" when the same
    std::string select{};           // the plain SELECT read back; "" for the records found
    std::string outcome{};          // its rows, "|" between values (~ for Null), "; " between rows
    std::string flags = "SUCCESS";
    bool postgresOnly = false;  // an SQLite file answers its commit itself: no reply is lost
    bool fileOnly = false;      // the server would tell the outcome of a lost commit; a file cannot
    std::string shows{};        // what the boxes shown hold
};

// GoogleTest prints parameters in its messages; with this operator it shows the case name instead
// of the raw bytes of the structure.
std::ostream& operator<<(std::ostream& out, const StatementCase& c) { return out << c.name; }

// A connection whose commit reply is lost: the commit is made (or not), then the
// connection reports itself gone.
class LostCommitReply : public Database {
public:
    LostCommitReply(std::unique_ptr<Database> real, bool commits) : real_(std::move(real)), commits_(commits) {}
    SqlDialect dialect() const override { return real_->dialect(); }
    std::optional<DbError> run(const std::string& sql, const std::vector<DbValue>& parameters,
                               DbResult& result) override {
        return real_->run(sql, parameters, result);
    }
    std::optional<DbError> begin() override { return real_->begin(); }
    // Both outcomes return the same error, so the caller cannot tell from it whether the rows were
    // written and has to find out in another way. The real result of the commit is ignored on
    // purpose.
    std::optional<DbError> commit() override {
        if (commits_)
            (void)real_->commit();
        else
            real_->rollback();
        return DbError{"08S01", "Communication link failure", 0, true, false};
    }
    void rollback() override { real_->rollback(); }
    // Reports the connection as gone at any time, even before the commit, so it fits the error
    // returned there.
    bool alive() override { return false; }

private:
    std::unique_ptr<Database> real_;
    bool commits_;
};

// Joins numbered names: Wide("C", 1, 3, ", ") gives "C1, C2, C3". The separator stands only
// between items, so a caller that puts a column type into it has to add the type once more after
// the last name.
std::string Wide(const char* prefix, int from, int to, const char* separator) {
    std::string text;
    for (int n = from; n <= to; ++n) text += (n > from ? separator : "") + std::string(prefix) + std::to_string(n);
    return text;
}

// Each test gets a pair of backend name and case, so the same script lines are run on the local
// file and on the server.
class RecordStatements : public BackendFixtureTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, StatementCase>> {
protected:
    void SetUp() override {
        BackendFixtureTest::SetUp();
        // Skipping during set-up also keeps the test body from running. It happens before a
        // backend is opened, so a skipped case leaves no tables behind.
        if (testCase().postgresOnly && !postgres()) GTEST_SKIP() << "an SQLite file answers its commit itself";
        if (testCase().fileOnly && postgres()) GTEST_SKIP() << "the server tells the outcome of a lost commit";
        const std::string wide =
            postgres() ? Wide("C", 1, 120, " varchar(20), ") + " varchar(20)" : Wide("C", 1, 120, " TEXT, ") + " TEXT";
        // Both branches make the same three tables in the types of their backend. The automatic id
        // gives a reliable order for reading rows back, and Married is a boolean on the server but
        // an integer in the file.
        if (postgres()) {
            openBackend(true, "",
                        {"Parties (id serial PRIMARY KEY, Ref integer, Name varchar(40), Town varchar(40), "
                         "Note varchar(60), Amount numeric(12,2), Married boolean, TSTAT varchar(1))",
                         "Kept (Code varchar(10))", "Wide (id serial PRIMARY KEY, " + wide + ")"});
        } else {
            openBackend(false, "CLTABL", {});
            sql("CREATE TABLE Parties (id INTEGER PRIMARY KEY AUTOINCREMENT, Ref INTEGER, Name TEXT COLLATE NOCASE, "
                "Town TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE, Amount NUMERIC, Married INTEGER, TSTAT TEXT)");
            sql("CREATE TABLE Kept (Code TEXT)");
            sql("CREATE TABLE Wide (id INTEGER PRIMARY KEY AUTOINCREMENT, " + wide + ")");
        }
        ASSERT_EQ(boxes(), "");
        ui().cancelWhenUnanswered = true;  // an error box is answered by backing out
        run("KILL DEFINITIONS");           // the fixture's own table was defined to build it
        run("KILL SEARCH");
        // Kept for the "@DATABASE" step, with which a case names the same database again after
        // CLEAR.
        database = db().settings.DbName;
        auto& keys = engine().status().Keys;
        keys[1] = {"D", "&Drafted", "", "", "T", "Drafted"};
        keys[2] = {"C", "&Closed", "", "", "T", "Closed"};
    }
    bool postgres() const { return std::get<0>(GetParam()) == "postgres"; }
    const StatementCase& testCase() const { return std::get<1>(GetParam()); }

    // Carries out one line of a case. Lines with "@" change the state of the test directly, and
    // the others are script statements. A prefix is compared with its trailing blank, so "@SCRIPT
    // " does not also match "@SCRIPTNAME".
    void runStep(const std::string& line) {
        if (line == "@DATABASE") return run("SET DATABASE " + database);
        if (line.starts_with("@EDITION ")) {
            engine().session().CompanyCode = line.substr(9);
            return;
        }
        if (line.starts_with("@SCRIPTNAME ")) {
            scripts().ScriptName = line.substr(12);
            return;
        }
        if (line.starts_with("@SCRIPT ")) return scripts().RunScript(line.substr(8));
        if (line.starts_with("@VALUE ")) {  // "@VALUE row text": a record value set directly
            // The search starts at 7, just after "@VALUE ", so the first blank found ends the row
            // number. In "@VALUE 1 O'Brien "Jr"" the row is 1 and the rest, with its own blank, is
            // the text.
            const std::size_t blank = line.find(' ', 7);
            (void)db().records.actionData.set(std::stoi(line.substr(7, blank - 7)), db().records.CurrentRecord,
                                              line.substr(blank + 1));
            return;
        }
        if (line == "@LOSE COMMIT REPLY" || line == "@LOSE COMMIT") {
            // The wrapper takes over the open connection, so this step has to stand between the
            // SET DATA and the statement whose commit is to be lost. Only "@LOSE COMMIT REPLY"
            // lets the real commit go through.
            db().connection =
                std::make_unique<LostCommitReply>(std::move(db().connection), line == "@LOSE COMMIT REPLY");
            return;
        }
        if (line.starts_with("@FILE ")) {
            engine().session().OutputFolder = "out\\";
            // A file name also changes what the test compares: the bytes of this file instead of
            // rows.
            file = line.substr(6);
            return;
        }
        // The record statements come before the command table, as the statement loop has them.
        const CommandRow* row = FindPreTableCommand(line);
        // Statements without an entry there go the usual way through run. For the others the
        // handler is called directly, with a context built for this one line.
        if (!row) return run(line);
        ScriptRun scriptRun;
        ScriptContext context{engine(), scripts(), scriptRun, *row, line};
        row->handler(context, CommandArgument(*row, line));
    }

    static std::string text(const DbValue& value) { return value.isNull() ? "~" : value.asText(); }
    std::string tableRows(const std::string& select) {
        std::string out;
        for (const auto& row : rows(select)) {
            if (!out.empty()) out += "; ";
            for (std::size_t c = 0; c < row.size(); ++c) out += (c > 0 ? "|" : "") + text(row[c]);
        }
        return out;
    }
    // The records the last read or search copied into the record array.
    std::string found() {
        const RecordArray& r = db().records;
        std::string out;
        for (int k = 0; k < r.ListRowCount; ++k) {
            if (!out.empty()) out += "; ";
            for (int row = std::max(r.BaseRow, 1); row <= FieldRowCount && !r.field(row, FieldNameAt).empty(); ++row)
                out += (row > std::max(r.BaseRow, 1) ? "|" : "") + r.field(row, FirstRecordColumn + k);
        }
        return out;
    }

    std::string database;
    std::string file;
};

TEST_P(RecordStatements, WriteWhatTheyAreGivenAndFindWhatTheySay) {
    const StatementCase& c = testCase();
    for (const std::string& seed : c.seeds) sql(seed);
    for (const std::string& a : c.answers) {
        // Only the first equals sign parts store and value, so "AMT=>*>5000" gives the store AMT
        // and the value ">*>5000".
        const std::size_t equals = a.find('=');
        answer(a.substr(0, equals), a.substr(equals + 1));
    }
    for (const std::string& line : c.lines) runStep(line);
    const std::string shown = boxes();
    EXPECT_EQ(outcome(), c.flags) << shown;
    if (!c.shows.empty()) {
        EXPECT_THAT(shown, ::testing::HasSubstr(c.shows));
    }
    // The statement is built again from the definitions and values the script lines have left, so
    // it also shows what stays in the record arrays after the command.
    EXPECT_EQ(RenderReference(BuildSql(db(), c.action)),
              postgres() && !c.serverReference.empty() ? c.serverReference : c.jetReference);
    // A command that lost its connection may have left none, and the rows still have to be read
    // back.
    if (!db().connection) db().DB_Connect();
    // A file is compared first if one was named, then the record array for cases without a SELECT,
    // and otherwise the rows of the table.
    if (!file.empty())
        EXPECT_EQ(ReadFileBytes(engine().paths().toHost(file)), c.outcome);
    else if (c.select.empty())
        EXPECT_EQ(found(), c.outcome);
    else
        EXPECT_EQ(tableRows(c.select), c.outcome) << shown;
}

// The cast makes a boolean and an integer column read back alike, as 1 or 0. The seven columns
// explain the seven places in the expected rows, such as "~|Smith|~|~|~|~|~".
const std::string parties =
    "SELECT Ref, Name, Town, Note, Amount, CAST(Married AS INTEGER), TSTAT FROM Parties ORDER BY id";
// The rows share refs, surnames and towns in different pairings, so a wrongly grouped AND or OR
// changes which of them are found. One town is Null for the searches on missing values.
const std::vector<std::string> threeParties = {"INSERT INTO Parties (Ref, Name, Town) VALUES (7, 'Smith', 'Leeds')",
                                               "INSERT INTO Parties (Ref, Name, Town) VALUES (8, 'Jones', NULL)",
                                               "INSERT INTO Parties (Ref, Name, Town) VALUES (7, 'Brown', 'York')",
                                               "INSERT INTO Parties (Ref, Name, Town) VALUES (8, 'Smith', 'York')"};
const std::vector<std::string> partyFields = {"SET TABLE Parties", "SET FIELD Ref (LONG) = REF,A,*",
                                              "SET FIELD Name (40) = NAME,A,*", "SET FIELD Town (40) = TOWN,A,*"};

// The first list is taken by value, so the shared field definitions stay unchanged for the next
// case.
std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::vector<StatementCase> Cases() {
    std::vector<StatementCase> cases;
    // Only the two characters of the status prefix are removed from ">*>5000"; the second ">"
    // belongs to the answer and has to reach the table.
    cases.push_back({"AnAnswerBeginningWithAGreaterThanSignKeepsIt",
                     {},
                     {"AMT=>*>5000"},
                     {"SET TABLE Parties", "SET FIELD Note (40) = AMT,A,*", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Note]) VALUES ('>5000')",
                     "INSERT INTO Parties (Note) VALUES ('>5000')",
                     parties,
                     "~|~|~|>5000|~|~|~"});
    cases.push_back({"AnUnansweredSecondStoreAddsNothing",
                     {},
                     {"FORENAME=>*Ann"},
                     {"SET TABLE Parties", "SET FIELD Note (60) = FORENAME,SURNAME", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Note]) VALUES ('Ann')",
                     "INSERT INTO Parties (Note) VALUES ('Ann')",
                     parties,
                     "~|~|~|Ann|~|~|~"});
    // The stored 42 proves that the database worked out 40+2. Bound or quoted as a value, the
    // expression would not have been calculated.
    cases.push_back({"ADataSourceOfKnowledgeBaseSqlIsRun",
                     {},
                     {},
                     {"SET TABLE Parties", "SET FIELD Ref (LONG) = <SQL>40+2</SQL>,A", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Ref]) VALUES (40+2)",
                     "INSERT INTO Parties (Ref) VALUES (40+2)",
                     parties,
                     "42|~|~|~|~|~|~"});
    // The answer "Closed" is the description of key C, so the search asks for 'C' and finds the
    // row named Done. An empty server reference means that the same text is expected on both
    // backends.
    cases.push_back(
        {"AStatusAnswerIsSearchedByItsKey",
         {"INSERT INTO Parties (Name, TSTAT) VALUES ('Open', 'D')",
          "INSERT INTO Parties (Name, TSTAT) VALUES ('Done', 'C')"},
         {"CLSTAT=>*Closed"},
         {"SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET SEARCH TSTAT,CLSTAT,=", "SET DATA", "DO SEARCH"},
         "search",
         "SELECT Name FROM Parties WHERE TSTAT = 'C'",
         "",
         "",
         "Done"});
    // The thousands comma is removed before the amount is written, so "5,000.50" becomes 5000.5.
    // Yes is True in the JET text and 1 in the server text.
    cases.push_back({"AMoneyAmountAndAYesNoAnswerAreInserted",
                     {},
                     {"NAME=>*Smith", "AMT=>*5,000.50", "MARRIED=>*Yes"},
                     {"SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET FIELD Amount (0.00) = AMT,A,*",
                      "SET FIELD Married (YES/NO) = MARRIED,A,*", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Name],[Amount],[Married]) VALUES ('Smith',5000.5,True)",
                     "INSERT INTO Parties (Name,Amount,Married) VALUES ('Smith',5000.5,1)",
                     parties,
                     "~|Smith|~|~|5000.5|1|~"});
    // The ignored row lies between Ref and Amount. The values after it must still go to their own
    // columns, which the stored 12.25 and 0 confirm.
    cases.push_back({"AMoneyAmountAndAYesNoAnswerAreUpdatedPastAnIgnoredField",
                     {"INSERT INTO Parties (Ref, Name, Amount) VALUES (7, 'Smith', 10)"},
                     {"REF=>*7", "AMT=>*12.25", "MARRIED=>*No"},
                     {"SET TABLE Parties", "SET FIELD Ref (LONG) = REF,A,*", "SET FIELD IGNORE (10) = REF,A,*",
                      "SET FIELD Amount (0.00) = AMT,A,*", "SET FIELD Married (YES/NO) = MARRIED,A,*",
                      "SET SEARCH Ref,REF,=", "SET DATA", "UPDATE RECORD"},
                     "update",
                     "UPDATE [Parties] SET [Ref] = 7, [Amount] = 12.25, [Married] = False WHERE [Ref] =  7",
                     "UPDATE Parties SET Ref = 7, Amount = 12.25, Married = 0 WHERE Ref =  7",
                     parties,
                     "7|Smith|~|~|12.25|0|~"});
    {
        StatementCase wide{"OneHundredAndTwentyFieldsAreInserted", {}, {}, {"SET TABLE Wide"}, "append"};
        for (int n = 1; n <= 120; ++n) {
            wide.answers.push_back("W" + std::to_string(n) + "=>*v" + std::to_string(n));
            wide.lines.push_back("SET FIELD C" + std::to_string(n) + " (20) = W" + std::to_string(n) + ",A,*");
        }
        wide.lines.insert(wide.lines.end(), {"SET DATA", "INSERT RECORD"});
        std::string values;
        for (int n = 1; n <= 120; ++n) values += (n > 1 ? "," : "") + std::string("'v") + std::to_string(n) + "'";
        // The brackets are built from prefix and separator: "[C" and "]," give "[C1],[C2]" and so
        // on, and the last "]" is added by hand.
        wide.jetReference = "INSERT INTO [Wide] (" + Wide("[C", 1, 120, "],") + "]) VALUES (" + values + ")";
        wide.serverReference = "INSERT INTO Wide (" + Wide("C", 1, 120, ",") + ") VALUES (" + values + ")";
        wide.select = "SELECT " + Wide("C", 1, 120, ", ") + " FROM Wide";
        wide.outcome = Wide("v", 1, 120, "|");
        cases.push_back(wide);
    }
    // Base 2 keeps the field of the Kept table in row 1 and starts the Parties definitions below
    // it. The count of 0 shows that nothing was inserted into Kept.
    cases.push_back({"UnderAKeptBlockTheInsertGoesToItsOwnTable",
                     {},
                     {"CODE=>*K1", "NAME=>*Smith"},
                     {"SET TABLE Kept", "SET FIELD Code (10) = CODE,A,*", "SET BASE 2", "SET TABLECOUNT 1",
                      "SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Name]) VALUES ('Smith')",
                     "INSERT INTO Parties (Name) VALUES ('Smith')",
                     "SELECT Name, (SELECT COUNT(*) FROM Kept) FROM Parties",
                     "Smith|0"});
    // Town is defined before CLEAR but not after it, so it may not return in the insert although
    // it still has an answer. The stored row has Null for the town.
    cases.push_back({"ClearUnderAKeptBlockLeavesNoGap",
                     {},
                     {"CODE=>*K1", "NAME=>*Smith", "TOWN=>*Leeds"},
                     {"SET TABLE Kept", "SET FIELD Code (10) = CODE,A,*", "SET BASE 2", "SET TABLECOUNT 1",
                      "SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET FIELD Town (40) = TOWN,A,*", "CLEAR",
                      "@DATABASE", "SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET DATA", "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Name]) VALUES ('Smith')",
                     "INSERT INTO Parties (Name) VALUES ('Smith')",
                     parties,
                     "~|Smith|~|~|~|~|~"});
    // TOWN is answered with an empty text, so its condition is left out. Smith and ref 7 together
    // match one row; had the OR survived between them, three rows would match.
    cases.push_back({"ASkippedRowTakesItsOrWithIt",
                     threeParties,
                     {"NAME=>*Smith", "TOWN=>*", "REF=>*7"},
                     With(partyFields, {"SET SEARCH Name,NAME,=", "SET SEARCH Town,TOWN,=OR",
                                        "SET SEARCH Ref,REF,=", "SET DATA", "DO SEARCH"}),
                     "search",
                     "SELECT Ref,Name,Town FROM Parties WHERE (Name = 'Smith') AND Ref =  7 ",
                     "",
                     "",
                     "7|Smith|Leeds"});
    // Without the brackets AND would bind first, and the search would mean Smith with 7, or anyone
    // with 8. That would also find Jones.
    cases.push_back(
        {"NumbersJoinedByOrAreGrouped",
         threeParties,
         {"NAME=>*Smith", "REF=>*7", "REF2=>*8"},
         With(partyFields, {"SET SEARCH Name,NAME,=", "SET SEARCH Ref,REF,=OR",
                            "SET SEARCH Ref,REF2,=", "SET SORTBY Ref", "SET SORT ASC", "SET DATA", "DO SEARCH"}),
         "search",
         "SELECT Ref,Name,Town FROM Parties WHERE (Name = 'Smith') AND ( Ref =  7  OR Ref =  8 ) ORDER BY Ref ASC",
         "",
         "",
         "7|Smith|Leeds; 8|Smith|York"});
    // The quoted word NULL is turned into a test for a missing value, not compared as text. The
    // found town is Null, so the expected record ends after the last bar.
    cases.push_back({"ANullSearchFindsTheMissingValues",
                     threeParties,
                     {},
                     With(partyFields, {"SET SEARCH Town,\"NULL\",=", "SET DATA", "DO SEARCH"}),
                     "search",
                     "SELECT Ref,Name,Town FROM Parties WHERE Town is Null",
                     "",
                     "",
                     "8|Jones|"});
    cases.push_back({"ANotNullSearchFindsTheOthers",
                     threeParties,
                     {},
                     With(partyFields,
                          {"SET SEARCH Town,\"NULL\",NOT", "SET SORTBY Name", "SET SORT ASC", "SET DATA", "DO SEARCH"}),
                     "search",
                     "SELECT Ref,Name,Town FROM Parties WHERE Town is not Null ORDER BY Name ASC",
                     "",
                     "",
                     "7|Brown|York; 7|Smith|Leeds; 8|Smith|York"});
    // The limit stays in the record state after the first search, so the second one, which does
    // not ask for it, still returns a single record.
    cases.push_back({"ALaterSearchKeepsTheTopOfAnEarlierOne",
                     threeParties,
                     {},
                     With(partyFields, {"SET SORTBY Name", "SET SORT ASC", "DO SEARCH TOP 1", "DO SEARCH"}),
                     "search",
                     "SELECT TOP 1 Ref,Name,Town FROM Parties ORDER BY Name ASC",
                     "",
                     "",
                     "7|Brown|York"});
    // The commit was made and only its reply was lost, so success is expected and the table must
    // hold exactly one row. A blind second attempt would leave two. The JET text is empty because
    // the case does not run on the file.
    cases.push_back(
        {"ARecordWhoseCommitReplyIsLostIsWrittenOnceAndReported",
         {},
         {"NAME=>*Smith"},
         {"SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET DATA", "@LOSE COMMIT REPLY", "INSERT RECORD"},
         "append",
         "",
         "INSERT INTO Parties (Name) VALUES ('Smith')",
         parties,
         "~|Smith|~|~|~|~|~",
         "SUCCESS",
         true});
    // A write that may have been made is never reported failed: the user hears that its
    // outcome is unknown.
    cases.push_back(
        {"AWriteWhoseCommitOutcomeCannotBeFoundOutIsReportedUnknown",
         {},
         {"NAME=>*Smith"},
         {"SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET DATA", "@LOSE COMMIT REPLY", "INSERT RECORD"},
         "append",
         "INSERT INTO [Parties] ([Name]) VALUES ('Smith')",
         "",
         parties,
         "~|Smith|~|~|~|~|~",
         "FAILED",
         false,
         true,
         "Error in DB_Action\r\nThe connection to the database was lost as the write was committed, and whether "
         "it was written could not be found out."});
    // Here the wrapper rolls back before it reports the lost connection. The table is empty
    // afterwards, and the command has to report failure.
    cases.push_back(
        {"ARecordWhoseCommitIsLostIsReportedUnwritten",
         {},
         {"NAME=>*Smith"},
         {"SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "SET DATA", "@LOSE COMMIT", "INSERT RECORD"},
         "append",
         "",
         "INSERT INTO Parties (Name) VALUES ('Smith')",
         parties,
         "",
         "FAILED",
         true});
    // Each field is set to the right of a fixed width: 8 for the number, 12 for the name and 6 for
    // the town. "Ann Smith" has 9 characters and so gets 3 blanks before it, and the Null town is
    // 6 blanks.
    cases.push_back({"TheExportScriptOfTheseEditionsWritesFixedPlaces",
                     {"INSERT INTO Parties (Ref, Name) VALUES (7, 'Ann Smith')"},
                     {},
                     {"@EDITION a2", "@SCRIPTNAME EXPOR3", "@FILE out\\parties.txt", "SET TABLE Parties",
                      "SET FIELD Ref (LONG) = REF,A,*", "SET FIELD Name (12) = NAME,A,*",
                      "SET FIELD Town (6) = TOWN,A,*", "DO SEARCH TO FILE out\\parties.txt"},
                     "search",
                     "SELECT Ref,Name,Town FROM Parties",
                     "",
                     "",
                     "       7   Ann Smith      \r\n"});
    // The script name is what differs from the case above. The doubled blank in the stored name is
    // reduced to one, and the name follows the number without blanks to fill its width.
    cases.push_back({"OtherScriptsWriteTheFieldsCollapsed",
                     {"INSERT INTO Parties (Ref, Name) VALUES (7, 'Ann  Smith')"},
                     {},
                     {"@EDITION a2", "@SCRIPTNAME EXPORT", "@FILE out\\parties.txt", "SET TABLE Parties",
                      "SET FIELD Ref (LONG) = REF,A,*", "SET FIELD Name (12) = NAME,A,*",
                      "SET FIELD Town (6) = TOWN,A,*", "DO SEARCH TO FILE out\\parties.txt"},
                     "search",
                     "SELECT Ref,Name,Town FROM Parties",
                     "",
                     "",
                     "       7Ann Smith      \r\n"});
    // The value is set directly and SET DATA is left out, as that would fill the row from the
    // unanswered store NAME. The substitutes must appear in the statement and also in the stored
    // row.
    cases.push_back({"ARecordValueGetsTheSubstitutesOfTheEdition",
                     {},
                     {},
                     {"@EDITION b2", "SET TABLE Parties", "SET FIELD Name (40) = NAME,A,*", "@VALUE 1 O'Brien \"Jr\"",
                      "INSERT RECORD"},
                     "append",
                     "INSERT INTO [Parties] ([Name]) VALUES ('O\x8D"
                     "Brien \x8EJr\x8E')",
                     "INSERT INTO Parties (Name) VALUES ('O\x8D"
                     "Brien \x8EJr\x8E')",
                     parties,
                     "~|O\x8D"
                     "Brien \x8EJr\x8E|~|~|~|~|~"});
    // The field comes from the script itself, so the expression is run and gives 8, the highest
    // ref in the four rows.
    cases.push_back({"AllRecordsTakeAFieldOfKnowledgeBaseSql",
                     threeParties,
                     {},
                     {"@SCRIPT MAXREF"},
                     "search",
                     "SELECT MAX(Ref) FROM Parties",
                     "",
                     "",
                     "8"});
    // The same expression arrives through an answer this time. Its marks stay in the statement as
    // part of the name, so nothing is calculated, the search fails and no record is found.
    cases.push_back({"AFieldNameFromAnAnswerIsNeverSql",
                     threeParties,
                     {"TMPSTFLD=>*<SQL>MAX(Ref)</SQL>"},
                     {"@SCRIPT ANSREF"},
                     "search",
                     "SELECT <SQL>MAX(Ref)</SQL> FROM Parties",
                     "",
                     "",
                     "",
                     "FAILED"});
    return cases;
}

// Combine runs every case on both backends and joins the two names with an underscore, as in
// "sqlite_ANullSearchFindsTheMissingValues". GoogleTest accepts only letters, digits and
// underscores in such names and needs them to be unique, which also binds the names of new cases.
INSTANTIATE_TEST_SUITE_P(Backends, RecordStatements,
                         ::testing::Combine(::testing::Values("sqlite", "postgres"), ::testing::ValuesIn(Cases())),
                         [](const auto& test) { return std::get<0>(test.param) + "_" + std::get<1>(test.param).name; });

}  // namespace
}  // namespace torvaline::testing
