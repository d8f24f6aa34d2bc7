// The database tests' fixtures over the records fixture (edition zz, product wq, a corporate
// installation, every answer on the route): the local database file with the tables a
// script builds, or, for each backend in turn, also the PostgreSQL data source of the test
// servers with the tables in a schema of the test's own (the tests run side by side on one
// database).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {

class RecordsFixtureTest : public CommandTest {
protected:
    void openRecords() {
        useFixture("records");
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());
        engine().sessions().CorporateMode = true;
        db().settings.timeouts = {3, 2};
    }
    // The local database file with the tables `script` builds, connected.
    void openLocal(const std::string& script = "CLTABL") {
        openRecords();
        scripts().RunScript(script);
        db().DB_Connect();
        ASSERT_TRUE(db().connection) << boxes();
    }
    DatabaseAccess& db() { return engine().database(); }
    void sql(const std::string& text, const std::vector<DbValue>& values = {}) {
        DbResult ignored;
        const std::optional<DbError> error = db().connection->run(text, values, ignored);
        ASSERT_FALSE(error.has_value()) << text << ": " << error->text;
    }
    std::vector<std::vector<DbValue>> rows(const std::string& text) {
        DbResult result;
        const std::optional<DbError> error = db().connection->run(text, {}, result);
        EXPECT_FALSE(error.has_value()) << text << ": " << (error ? error->text : "");
        return result.rows;
    }
};

// A test on one backend: the local file with the tables `localScript` builds, or
// PostgreSQL with `tables` ("Name (columns)") in a schema of the test's own.
class BackendFixtureTest : public RecordsFixtureTest {
protected:
    void openBackend(bool postgres, const std::string& localScript, const std::vector<std::string>& tables) {
        if (!postgres) return openLocal(localScript);
        openRecords();
        TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
        schema = "s" + std::to_string(::getpid());
        WriteSchemaOdbcIni(engine(), schema);
        answer("DBKIND", ">*PG");
        scripts().RunScript("CONNEC");
        db().DB_Connect();
        ASSERT_TRUE(db().settings.DbConnected) << boxes();
        sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        sql("CREATE SCHEMA " + schema);
        for (const std::string& table : tables) sql("CREATE TABLE " + table);
    }
    void TearDown() override {
        if (!schema.empty() && db().connection) sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        RecordsFixtureTest::TearDown();
    }
    std::string schema;
};

// Parameter "sqlite" or "postgres".
class BackendRecordsTest : public BackendFixtureTest, public ::testing::WithParamInterface<std::string> {
protected:
    bool postgres() const { return GetParam() == "postgres"; }
    void openBackend(const std::string& localScript, const std::vector<std::string>& tables) {
        BackendFixtureTest::openBackend(postgres(), localScript, tables);
    }
};

}  // namespace torvaline::testing
