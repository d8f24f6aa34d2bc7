/*
 * Runs the SQLite form of Database on a real file and checks how values, transactions, locks and
 * open failures come out, then how ODBC values are quoted. run() and begin() hand back an error or
 * nothing, so ASSERT_FALSE on them means success. The statements share the fixture's one result,
 * which holds the answer of the latest.
 */
#include "platform/data/database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        DbError error;
        db = OpenSqliteDatabase(folder.path() / "t.mdb", true, {1, 1}, error);
        ASSERT_TRUE(db) << error.text;
        ASSERT_FALSE(db->run("CREATE TABLE T (n INTEGER, r REAL, t TEXT COLLATE NOCASE)", {}, result));
    }
    // Declared before db so that the connection is closed before the folder object is destroyed.
    TempFolder folder;
    std::unique_ptr<Database> db;
    DbResult result;
};

TEST_F(SqliteDatabaseTest, ValuesKeepTheirTypesAndTextCrossesAsUtf8) {
    ASSERT_FALSE(db->run("INSERT INTO T VALUES (?, ?, ?), (?, ?, ?)",
                         {DbValue::Int(7), DbValue::Real(1.5), DbValue::Text("\xE9 \xA3"), DbValue::Null(),
                          DbValue::Null(), DbValue::Text("O'Brien")},
                         result));
    EXPECT_EQ(result.rowsAffected, 2);
    ASSERT_FALSE(db->run("SELECT n, r, t, hex(t) FROM T ORDER BY t", {}, result));
    ASSERT_EQ(result.rows.size(), 2u);
    // The O'Brien row sorts first, ahead of the accented letter, and it is the one with nulls.
    EXPECT_EQ(result.rows[0][0], DbValue::Null());
    EXPECT_EQ(result.rows[1][0], DbValue::Int(7));
    EXPECT_EQ(result.rows[1][1], DbValue::Real(1.5));
    EXPECT_EQ(result.rows[1][2], DbValue::Text("\xE9 \xA3"));
    EXPECT_EQ(result.rows[1][3], DbValue::Text("C3A920C2A3"));  // stored as UTF-8
    EXPECT_EQ(result.column("T"), 2);
}

TEST_F(SqliteDatabaseTest, ARolledBackTransactionLeavesNothing) {
    ASSERT_FALSE(db->begin());
    ASSERT_FALSE(db->run("INSERT INTO T (n) VALUES (1)", {}, result));
    db->rollback();
    ASSERT_FALSE(db->run("SELECT COUNT(*) FROM T", {}, result));
    EXPECT_EQ(result.rows[0][0], DbValue::Int(0));
}

TEST_F(SqliteDatabaseTest, ALockedFileReportsBusyAfterTheTimeOut) {
    DbError error;
    std::unique_ptr<Database> other = OpenSqliteDatabase(folder.path() / "t.mdb", false, {1, 1}, error);
    ASSERT_TRUE(other);
    ASSERT_FALSE(other->begin());
    // A deferred BEGIN takes no lock in SQLite, so this fails only if begin() claims the write
    // lock at once.
    const std::optional<DbError> busy = db->begin();
    ASSERT_TRUE(busy.has_value());
    EXPECT_TRUE(busy->busy);
    EXPECT_FALSE(busy->connectionLost);
    other->rollback();
}

TEST_F(SqliteDatabaseTest, ANewFileIsTheOwnersAlone) {
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "t.mdb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    DbError error;
    EXPECT_FALSE(OpenSqliteDatabase(folder.path() / "missing.mdb", false, {1, 1}, error));
    EXPECT_EQ(error.sqlState, "08001");
}

TEST(OdbcValues, PlainValuesStayPlainAndOthersAreBraced) {
    EXPECT_EQ(OdbcBraced("5432"), "5432");
    EXPECT_EQ(OdbcBraced("a;b"), "{a;b}");
    // A closing brace inside the value is doubled so that it does not end the braced part.
    EXPECT_EQ(OdbcBraced("x}y="), "{x}}y=}");
    EXPECT_EQ(OdbcBraced(""), "{}");
}

}  // namespace
}  // namespace torvaline::testing
