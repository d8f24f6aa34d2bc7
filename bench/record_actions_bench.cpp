// Record actions per second on each backend: inserts, updates of one record, reads by key
// and searches finding 150 records (50 copied), through the whole action call: statement
// built, rendered with bound values, run, results copied. PostgreSQL runs when the test
// servers' data source is named in TORVALINE_PG_DSN.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_home.h"
#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace {

using namespace torvaline;

// An unset variable comes back as "", because building a std::string from the null that getenv
// then returns is undefined; unset and empty therefore look the same to callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// One engine with the BenchClients table defined, in a home of its own. The constructor returns
// early, with ready still false, when PostgreSQL has no data source name or no connection, so
// callers test ready before the first action.
struct Backend {
    bench::BenchHome home;
    Engine* engine = nullptr;
    bool ready = false;

    explicit Backend(bool postgres) {
        engine = &home.startEngine();
        if (postgres) {
            if (env("TORVALINE_PG_DSN").empty()) return;
            runAll({"SET ENVIRONMENT ODBC", "SET ODBCDSN " + env("TORVALINE_PG_DSN"),
                    "SET USERID " + env("TORVALINE_PG_USER"), "SET PASSWORD " + env("TORVALINE_PG_PASSWORD"),
                    "SET DATABASE " + env("TORVALINE_PG_DATABASE")});
            db().DB_Connect();
            if (!db().connection) return;
            // Dropping and recreating the table keeps records of an earlier run out of the counts;
            // the columns must agree with the fields define() names.
            DbResult ignored;
            (void)db().connection->run("DROP TABLE IF EXISTS benchclients", {}, ignored);
            (void)db().connection->run(
                "CREATE TABLE benchclients (id serial PRIMARY KEY, willnumber integer, "
                "surname varchar(40), notes text)",
                {}, ignored);
            define();
        } else {
            runAll({"SET ENVIRONMENT JET", "SET DATABASE bench"});
            define();
            runAll({"BUILD DATABASE"});
        }
        ready = true;
    }
    DatabaseAccess& db() { return engine->database(); }
    // The order of the SET FIELD statements matters: record() fills rows 1, 2 and 3 as WillNumber,
    // Surname and Notes, and the single SET SEARCH goes with searchdata[1].
    void define() {
        runAll({"SET TABLE BenchClients", "SET FIELD WillNumber (LONG) = WILLNO,A,*",
                "SET FIELD Surname (40) = SURNAME,A,*", "SET FIELD Notes (MEMO) = NOTES,A,*",
                "SET SEARCH WillNumber,WILLNO,="});
    }
    void runAll(const std::vector<std::string>& statements) {
        for (const std::string& s : statements) {
            // The result is dereferenced unchecked, so every statement passed here must start with
            // a word of the command table.
            const CommandRow* row = FindCommand(s);
            ScriptRun run;
            ScriptContext context{*engine, engine->scripts(), run, *row, s};
            row->handler(context, CommandArgument(*row, s));
        }
    }
    // Puts one record into the first record column and its number into the search value as well,
    // so that one call prepares an insert, an update or a read.
    void record(int willNumber, const std::string& surname) {
        (void)db().records.actionData.set(1, FirstRecordColumn, std::to_string(willNumber));
        (void)db().records.actionData.set(2, FirstRecordColumn, surname);
        (void)db().records.actionData.set(3, FirstRecordColumn, "notes");
        db().records.searchdata[1][SearchValueAt] = std::to_string(willNumber);
    }
    void act(const std::string& action) { RunRecordAction(db(), action); }
};

void run(benchmark::State& state, bool postgres, const std::string& what) {
    Backend backend(postgres);
    if (!backend.ready) {
        state.SkipWithError("the PostgreSQL data source is not running");
        return;
    }
    // Seeds numbers 1 to 150 outside the timed loop; the update of 75 and the reads depend on
    // these records being there.
    for (int i = 1; i <= 150; ++i) {
        backend.record(i, "Name" + std::to_string(i));
        backend.act("insert");
    }
    // Starting above the seeded numbers makes the first timed insert 1001, which repeats none of
    // them. Reads wrap within the seeded range: n = 1001 gives 1 + 1001 % 150 = 102.
    int n = 1000;
    for (auto _ : state) {
        if (what == "insert")
            backend.record(++n, "Insert"), backend.act("insert");
        else if (what == "update")
            backend.record(75, "Updated" + std::to_string(++n % 10)), backend.act("update");
        else if (what == "read")
            backend.record(1 + ++n % 150, ""), backend.act("read");
        else {
            // record() also writes "0" as the search value, a number no record here has, so the
            // clear has to come after it.
            backend.record(0, "");
            backend.db().records.searchdata[1][SearchValueAt].clear();
            backend.act("search");
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SqliteInsert(benchmark::State& s) { run(s, false, "insert"); }
void BM_SqliteUpdate(benchmark::State& s) { run(s, false, "update"); }
void BM_SqliteReadByKey(benchmark::State& s) { run(s, false, "read"); }
void BM_SqliteSearch150(benchmark::State& s) { run(s, false, "search"); }
void BM_PostgresInsert(benchmark::State& s) { run(s, true, "insert"); }
void BM_PostgresUpdate(benchmark::State& s) { run(s, true, "update"); }
void BM_PostgresReadByKey(benchmark::State& s) { run(s, true, "read"); }
void BM_PostgresSearch150(benchmark::State& s) { run(s, true, "search"); }

BENCHMARK(BM_SqliteInsert);
BENCHMARK(BM_SqliteUpdate);
BENCHMARK(BM_SqliteReadByKey);
BENCHMARK(BM_SqliteSearch150);
BENCHMARK(BM_PostgresInsert);
BENCHMARK(BM_PostgresUpdate);
BENCHMARK(BM_PostgresReadByKey);
BENCHMARK(BM_PostgresSearch150);

}  // namespace
