// The database servers the tests use: a row written and read back through unixODBC on the
// PostgreSQL DSN, and the same through SQLite on a real file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "services/odbc_session.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// Text that must come back exactly as bound: quotes, a semicolon and SQL of its own.
const std::string Awkward = "O'Brien; DROP TABLE wills; --";

TEST(DatabaseServers, PostgresRowGoesThroughOdbcAndComesBack) {
    TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
    OdbcSession session;
    ASSERT_TRUE(session.Connect(PostgresConnectionString())) << session.error();
    const auto version = session.QueryText("SELECT version()");
    ASSERT_TRUE(version) << session.error();
    std::cout << "[ server   ] " << *version << " (through " << session.ServerVersion() << ")\n";

    ASSERT_TRUE(session.Execute("CREATE TEMPORARY TABLE smoke (id integer PRIMARY KEY, name text NOT NULL)"))
        << session.error();
    ASSERT_TRUE(session.Execute("INSERT INTO smoke (id, name) VALUES (?, ?)", {"7", Awkward})) << session.error();
    const auto name = session.QueryText("SELECT name FROM smoke WHERE id = ?", {"7"});
    ASSERT_TRUE(name) << session.error();
    EXPECT_EQ(*name, Awkward);

    const auto missing = session.QueryText("SELECT name FROM smoke WHERE id = ?", {"8"});
    EXPECT_FALSE(missing);
    EXPECT_EQ(session.error(), "");
}

TEST(DatabaseServers, PostgresRefusesAWrongPasswordWithAClearMessage) {
    TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
    OdbcSession session;
    EXPECT_FALSE(session.Connect("DSN=" + ServiceValue("TORVALINE_PG_DSN") +
                                 ";UID=" + ServiceValue("TORVALINE_PG_USER") + ";PWD=not-the-password;"));
    EXPECT_THAT(session.error(), HasSubstr("password authentication failed"));
}

TEST(DatabaseServers, SqliteRowGoesIntoAFileAndComesBack) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvaline-sqlite-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "smoke.db").string();
    std::cout << "[ library  ] SQLite " << sqlite3_libversion() << "\n";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE smoke (id INTEGER PRIMARY KEY, name TEXT NOT NULL)", nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO smoke (id, name) VALUES (?, ?)", -1, &insert, nullptr), SQLITE_OK);
    sqlite3_bind_int(insert, 1, 7);
    sqlite3_bind_text(insert, 2, Awkward.c_str(), static_cast<int>(Awkward.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // A second connection reads what the first left in the file.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM smoke WHERE id = ?", -1, &select, nullptr), SQLITE_OK);
    sqlite3_bind_int(select, 1, 7);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW) << sqlite3_errmsg(db);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), Awkward);
    sqlite3_finalize(select);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torvaline::testing
