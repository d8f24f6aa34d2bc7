// A record written on PostgreSQL whose commit reply is lost as the server stops answering for
// eight seconds: once the server answers again within the wait for a statement, the write is
// reported as made (once); when it answers only later, the user is told that its outcome is
// unknown, never that it failed. ctest runs these alone: they hold up the server that every
// database test shares.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "database/database_access.h"
#include "script/interpreter/command_table.h"
#include "support/database_fixture.h"

namespace torvaline::testing {
namespace {

using namespace std::chrono_literals;

// The server's main process, which takes every new connection, from its data folder.
pid_t postmaster() {
    const std::string pidFile = ReadFileBytes(ServiceValue("TORVALINE_PG_DATA") + "/postmaster.pid");
    return static_cast<pid_t>(std::atol(pidFile.c_str()));
}

// The server stops answering new connections (its main process held) for a while, then
// answers again; it answers again whatever the test did.
class Unanswering {
public:
    explicit Unanswering(std::chrono::milliseconds length) : length_(length) {}
    void begin() {
        pid_ = postmaster();
        if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) return;
        timer_ = std::thread([this] {
            std::this_thread::sleep_for(length_);
            ::kill(pid_, SIGCONT);
        });
    }
    bool begun() const { return timer_.joinable(); }
    // Waits until the server answers again.
    void waitOver() {
        if (timer_.joinable()) timer_.join();
        if (pid_ > 0) ::kill(pid_, SIGCONT);
    }
    ~Unanswering() { waitOver(); }

private:
    std::chrono::milliseconds length_;
    pid_t pid_ = 0;
    std::thread timer_;
};

// A connection whose commit is made and whose reply is lost, the server then not answering.
class ReplyLostInOutage : public Database {
public:
    ReplyLostInOutage(std::unique_ptr<Database> real, Unanswering& outage) : real_(std::move(real)), outage_(outage) {}
    SqlDialect dialect() const override { return real_->dialect(); }
    std::optional<DbError> run(const std::string& sql, const std::vector<DbValue>& parameters,
                               DbResult& result) override {
        return real_->run(sql, parameters, result);
    }
    std::optional<DbError> begin() override { return real_->begin(); }
    std::optional<DbError> commit() override {
        (void)real_->commit();
        outage_.begin();
        return DbError{"08S01", "Communication link failure", 0, true, false};
    }
    void rollback() override { real_->rollback(); }
    bool alive() override { return false; }

private:
    std::unique_ptr<Database> real_;
    Unanswering& outage_;
};

struct OutageCase {
    const char* name;
    int statementSeconds;  // how long a statement may take: the wait for the server
    const char* flags;
    bool toldUnknown;
};

std::ostream& operator<<(std::ostream& out, const OutageCase& c) { return out << c.name; }

class CommitOutage : public BackendFixtureTest, public ::testing::WithParamInterface<OutageCase> {
protected:
    void SetUp() override {
        BackendFixtureTest::SetUp();
        TORVALINE_NEED_SERVICE("TORVALINE_PG_DATA");
        openBackend(true, "", {"Parties (id serial PRIMARY KEY, Name varchar(40))"});
        if (HasFatalFailure() || IsSkipped()) return;
        ui().cancelWhenUnanswered = true;
        run("KILL DEFINITIONS");
        run("KILL SEARCH");
    }
};

TEST_P(CommitOutage, AWriteIsReportedAsItWas) {
    const OutageCase& c = GetParam();
    // A connection the server does not take fails after a second: the server is asked again
    // and again while it does not answer.
    db().settings.timeouts.connectSeconds = 1;
    db().settings.timeouts.statementSeconds = c.statementSeconds;
    answer("NAME", ">*Smith");
    run("SET TABLE Parties");
    run("SET FIELD Name (40) = NAME,A,*");
    run("SET DATA");
    Unanswering outage(8s);
    db().connection = std::make_unique<ReplyLostInOutage>(std::move(db().connection), outage);
    const auto started = std::chrono::steady_clock::now();
    // The record statements come before the command table, as the statement loop has them.
    const CommandRow* insert = FindPreTableCommand("INSERT RECORD");
    ASSERT_NE(insert, nullptr);
    ScriptRun scriptRun;
    ScriptContext context{engine(), scripts(), scriptRun, *insert, "INSERT RECORD"};
    insert->handler(context, CommandArgument(*insert, "INSERT RECORD"));
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(outage.begun());
    const std::string shown = boxes();
    EXPECT_EQ(outcome(), c.flags) << shown;
    if (c.toldUnknown) {
        EXPECT_THAT(shown, ::testing::HasSubstr("Error in DB_Action\r\nThe connection to the database was lost as the "
                                                "write was committed, and whether it was written could not be found "
                                                "out."));
        EXPECT_LT(took, 8s) << "given up within the wait";
    } else {
        EXPECT_EQ(shown, "") << "nothing is reported failed";
        EXPECT_GE(took, 8s) << "found out once the server answered";
    }
    // The write was made, once, whatever the user was told.
    outage.waitOver();
    if (!db().connection) db().DB_Connect();
    ASSERT_TRUE(db().connection) << boxes();
    const auto names = rows("SELECT Name FROM Parties");
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0][0].asText(), "Smith");
}

INSTANTIATE_TEST_SUITE_P(Waits, CommitOutage,
                         ::testing::Values(OutageCase{"TheServerAnswersWithinTheWait", 30, "SUCCESS", false},
                                           OutageCase{"TheServerAnswersOnlyAfterTheWait", 2, "FAILED", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace torvaline::testing
