// PostgreSQL stopped in the middle of a run: the calls on an open connection and new
// connections fail soon with the driver's reason, never hang, and once the server is back a
// new connection finds the data again. ctest runs this test alone (it stops the server that
// every database test shares).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "services/odbc_session.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Longest a failing call may take: the driver's time-outs and a margin.
constexpr auto FailureBound = std::chrono::seconds(3 * OdbcSession::TimeoutSeconds);

// Stops or starts the tests' server through the control that scripts/services.sh wrote.
bool ControlServer(const char* action) {
    const std::string command = "'" + ServiceValue("TORVALINE_PG_CONTROL") + "' " + action;
    return std::system(command.c_str()) == 0;
}

// Brings the server back whatever the test did, so the tests after it find it running.
struct RestartWhenLeft {
    bool stopped = false;
    ~RestartWhenLeft() {
        if (stopped && !ControlServer("start")) std::cerr << "PostgreSQL did not start again\n";
    }
};

TEST(PostgresRestart, StoppedServerFailsCallsClearlyAndComesBackWithItsData) {
    TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
    TORVALINE_NEED_SERVICE("TORVALINE_PG_CONTROL");
    const std::string table = "restart_smoke_" + std::to_string(getpid());
    {
        OdbcSession setup;
        ASSERT_TRUE(setup.Connect(PostgresConnectionString())) << setup.error();
        ASSERT_TRUE(setup.Execute("CREATE TABLE " + table + " (id integer PRIMARY KEY, name text)")) << setup.error();
        ASSERT_TRUE(setup.Execute("INSERT INTO " + table + " VALUES (?, ?)", {"1", "kept"})) << setup.error();
    }

    OdbcSession open;
    ASSERT_TRUE(open.Connect(PostgresConnectionString())) << open.error();
    ASSERT_TRUE(open.QueryText("SELECT name FROM " + table + " WHERE id = ?", {"1"})) << open.error();

    RestartWhenLeft guard;
    ASSERT_TRUE(ControlServer("stop"));
    guard.stopped = true;

    auto started = Clock::now();
    EXPECT_FALSE(open.QueryText("SELECT name FROM " + table + " WHERE id = ?", {"1"}));
    EXPECT_LT(Clock::now() - started, FailureBound);
    EXPECT_NE(open.error().find("SQLSTATE"), std::string::npos) << open.error();
    std::cout << "[ stopped  ] open connection: " << open.error() << "\n";

    started = Clock::now();
    OdbcSession refused;
    EXPECT_FALSE(refused.Connect(PostgresConnectionString()));
    EXPECT_LT(Clock::now() - started, FailureBound);
    EXPECT_NE(refused.error().find("SQLSTATE"), std::string::npos) << refused.error();
    std::cout << "[ stopped  ] new connection: " << refused.error() << "\n";

    ASSERT_TRUE(ControlServer("start"));
    guard.stopped = false;

    OdbcSession again;
    ASSERT_TRUE(again.Connect(PostgresConnectionString())) << again.error();
    const auto name = again.QueryText("SELECT name FROM " + table + " WHERE id = ?", {"1"});
    ASSERT_TRUE(name) << again.error();
    EXPECT_EQ(*name, "kept");
    EXPECT_TRUE(again.Execute("DROP TABLE " + table)) << again.error();
}

}  // namespace
}  // namespace torvaline::testing
