#include "database/sql/build_sql.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/command_test_support.h"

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
    void value(int row, const std::string& v) { (void)db().records.actionData.set(row, FirstRecordColumn, v); }
    void searchValue(int row, const std::string& v) { db().records.searchdata[static_cast<std::size_t>(row)][SearchValueAt] = v; }
    std::string reference(const std::string& action) { return RenderReference(BuildSql(db(), action)); }
    RenderedSql dialect(const std::string& action, SqlDialect d = SqlDialect::Sqlite) {
        std::optional<RenderedSql> r = RenderDialect(BuildSql(db(), action), d, "DD/MM/YYYY");
        EXPECT_TRUE(r.has_value());
        return r.value_or(RenderedSql{});
    }
    // Quoted fields A, B, C with search types and values 1, 2, 3.
    void threeQuotedSearches(const std::string& t1, const std::string& t2, const std::string& t3,
                             const char* names = "ABC") {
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
    EXPECT_EQ(reference("search"), "SELECT Ref,Name FROM Clients WHERE (Ref =  7 ) AND Name like '*Smith*'");
    const RenderedSql sql = dialect("search");
    EXPECT_EQ(sql.sql, "SELECT Ref,Name FROM Clients WHERE (Ref =  ? ) AND Name LIKE ? ESCAPE '\\'");
    EXPECT_EQ(sql.values, (std::vector<DbValue>{DbValue::Int(7), DbValue::Text("%Smith%")}));
}

TEST_F(BuildSqlTest, OrGroupsJoinTheLastAndTerm) {
    threeQuotedSearches("=OR", "=", "=");
    EXPECT_EQ(reference("read"), "SELECT A,B,C FROM T WHERE (A = '1' OR B = '2') AND C = '3'");
}

TEST_F(BuildSqlTest, AnOrAfterAnAndOpensAGroup) {
    threeQuotedSearches("=AND", "=OR", "=", "xyz");
    EXPECT_EQ(reference("read"), "SELECT x,y,z FROM T WHERE (x = '1') AND ( y = '2' OR z = '3')");
    EXPECT_EQ(dialect("read", SqlDialect::Postgres).sql,
              "SELECT x,y,z FROM T WHERE (x ILIKE ? ESCAPE '\\') AND ( y ILIKE ? ESCAPE '\\' OR z ILIKE ? ESCAPE '\\')");
}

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
    EXPECT_EQ(sql != "SELECT N FROM T", GetParam().kept) << sql;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericSearchValues,
                         ::testing::Values(NumericCase{"LONG", "-5", "zz", false}, NumericCase{"LONG", "abc", "zz", false},
                                           NumericCase{"LONG", "0", "zz", true}, NumericCase{"INTEGER", "40000", "zz", false},
                                           NumericCase{"INTEGER", "40000", "a9", true},
                                           NumericCase{"INTEGER", "40000", "c4", true}));

TEST_F(BuildSqlTest, ApostrophesAreDoubledOnceInTheReferenceAndBoundAsTheyAre) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = S,A,*");
    run("SET SEARCH Name,S,=");
    value(1, "O'Brien");
    searchValue(1, "O'Brien");
    EXPECT_EQ(reference("read"), "SELECT Name FROM T WHERE Name = 'O''Brien'");
    searchValue(1, "O''Brien");
    EXPECT_EQ(reference("read"), "SELECT Name FROM T WHERE Name = 'O''Brien'");
    const RenderedSql insert = dialect("append");
    EXPECT_EQ(insert.sql, "INSERT INTO T (Name) VALUES (?)");
    EXPECT_EQ(insert.values, std::vector<DbValue>{DbValue::Text("O'Brien")});
}

TEST_F(BuildSqlTest, UpdatesStopAtNowriteAndEndInWhereWithoutValues) {
    run("SET TABLE T");
    run("SET FIELD Ref (LONG) = R,A,*");
    run("SET FIELD Name (40) = N,A,*");
    run("SET FIELD Other (40) = nowrite,A,*");
    run("SET SEARCH Ref,R,=");
    value(1, "12");
    value(2, "Ann");
    value(3, "never");
    EXPECT_EQ(reference("update"), "UPDATE [T] SET [Ref] = 12, [Name] = 'Ann' WHERE ");
    searchValue(1, "12");
    EXPECT_EQ(reference("update"), "UPDATE [T] SET [Ref] = 12, [Name] = 'Ann' WHERE [Ref] =  12");
}

TEST_F(BuildSqlTest, TextIsCutToItsWidthAndEmptyTextIsOneBlank) {
    run("SET TABLE T");
    run("SET FIELD Code (10) = C,A,*");
    run("SET FIELD Note (10) = N,A,*");
    value(1, "ABCDEFGHIJKLMN");
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Code],[Note]) VALUES ('ABCDEFGHIJ',' ')");
}

TEST_F(BuildSqlTest, RawSqlPassesOnlyFromTheKnowledgeBase) {
    run("SET TABLE T");
    run("SET FIELD Stamp (40) = <SQL>GETDATE()</SQL>,A,*");
    run("SET FIELD Name (40) = N,A,*");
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
    EXPECT_EQ(reference("append"), "INSERT INTO [T] ([Born]) VALUES (#12/25/2020#)");
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = #25/12/2020#");
    const RenderedSql sql = dialect("read", SqlDialect::Postgres);
    EXPECT_EQ(sql.sql, "SELECT Born FROM T WHERE Born = CAST(? AS DATE)");
    EXPECT_EQ(sql.values, std::vector<DbValue>{DbValue::Text("2020-12-25")});
}

TEST_F(BuildSqlTest, ServerDatesFollowTheDriver) {
    run("SET ENVIRONMENT ODBC");
    run("SET DATABASE zzdata");
    run("SET TABLE T");
    run("SET FIELD Born (DATE/TIME) = DOB");
    run("SET SEARCH Born,DOB,=");
    searchValue(1, "25/12/2020");
    db().settings.DateFormat = "DD/MM/YYYY";
    db().settings.DbDriverKind = "oracle";
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = TO_DATE('25/12/2020', 'DD/MM/YYYY')");
    db().settings.DbDriverKind = "sqlsrv32";
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = '12/25/2020'");
    db().settings.DbDriverKind = "psqlodbcw";
    EXPECT_EQ(reference("read"), "SELECT Born FROM T WHERE Born = #12/25/2020#");
}

TEST_F(BuildSqlTest, AllRecordsSearchOrdersOnlyWithASortOrder) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    run("SET SEARCH Name,N,*");
    searchValue(1, "x");
    run("SET SORTBY Name");
    EXPECT_EQ(reference("search"), "SELECT Name FROM T");
    run("SET SORT DESC");
    EXPECT_EQ(reference("search"), "SELECT Name FROM T ORDER BY Name DESC");
}

TEST_F(BuildSqlTest, TopMovesToALimit) {
    run("SET TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    db().records.SelectPrefix = "TOP 5 ";
    EXPECT_EQ(reference("search"), "SELECT TOP 5 Name FROM T");
    EXPECT_EQ(dialect("search").sql, "SELECT Name FROM T LIMIT 5");
}

TEST_F(BuildSqlTest, NamesThatCouldChangeTheStatementAreRefused) {
    run("SET TABLE T;DROP TABLE T");
    run("SET FIELD Name (40) = N,A,*");
    const SqlStatement statement = BuildSql(db(), "read");
    EXPECT_TRUE(statement.refused);
    EXPECT_FALSE(RenderDialect(statement, SqlDialect::Sqlite, {}).has_value());
}

TEST_F(BuildSqlTest, EscapeSqlTextKeepsTheSubstitutesOfTheEditionsThatStoreThem) {
    EXPECT_EQ(EscapeSqlText(db(), "O'Brien \"x\""), "O'Brien \x8Ex\x8E");
    engine().session().CompanyCode = "b2";
    EXPECT_EQ(EscapeSqlText(db(), "O'Brien"), "O\x8D" "Brien");
    EXPECT_EQ(UnescapeDbText(db(), "O\x8D" "Brien \x8Ex\x8E"), "O'Brien \"x\"");
    std::string date = "25/12/2020";
    EXPECT_EQ(ReorderDateForSql(engine().session(), date), "12/25/2020");
}

}  // namespace
}  // namespace torvaline::testing
