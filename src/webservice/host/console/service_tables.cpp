// The service database opened, and a page's lines buffered and inserted into its table as
// escaped rows under a time stamp.
#include "webservice/host/console/service_tables.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Lines given to WriteServiceTableLine gather in a buffer that flush empties in chunks of about
// PageRowSize characters. StatusManager and OverviewManager chunks become table rows through
// insertRow, which opens the database on first need. QuestionManager chunks are appended to a page
// file in the web root, and only a closing row naming that file reaches the table. The caller sets
// the table name and user reference before the first line. The line "END" completes a page and
// resets the sequence, buffer and stamp for the next one.
constexpr const char* CrLf = "\r\n";
constexpr const char* tableNames[] = {"QuestionManager", "StatusManager", "OverviewManager"};

// A table name cannot be bound as a statement value, so insertRow joins it into the SQL text; this
// exact, case-sensitive match limits what can be joined there.
bool knownTable(const std::string& name) {
    for (const char* table : tableNames)
        if (name == table) return true;
    return false;
}

std::string two(int value) { return Format(value, "00"); }

}  // namespace

// Each part is padded to two digits, so 9:05:07 gives "090507".
std::string TimeStampHhmmss(Engine& engine) {
    const DateTime now = engine.clock().now();
    return two(now.hour) + two(now.minute) + two(now.second);
}

std::string EscapeTableData(std::string text) {
    for (char& c : text) {
        if (c == '\'')
            c = '\xFF';
        else if (c == '"')
            c = '\xFB';
        else if (c == '\r')
            c = '\xFD';
        else if (c == '\n')
            c = '\xFC';
    }
    return text;
}

ServiceTables::~ServiceTables() = default;

void ServiceTables::BeginPage() { PageStamp = TimeStampHhmmss(*engine_); }

// The web root is joined without a separator, so it must end in its own: "webroot\" and the stamp
// "090507" give "webroot\TMP090507.htm".
std::string ServiceTables::PageFilePath() const {
    return engine_->service().Settings.values.webRoot + "TMP" + PageStamp + ".htm";
}

bool ServiceTables::OpenServiceDatabase(std::string& error) {
    if (db_) return true;
    Engine& engine = *engine_;
    const DatabaseSettings& settings = engine.database().settings;
    DbError failure;
    const bool server = settings.Environment != DatabaseEnvironment::Jet && !settings.JetOnly;
    if (server) {
        const DatabaseConnection& connection = engine.service().Settings.values.first;
        std::string text = "DSN=" + OdbcBraced(connection.dataSource) + ";";
        if (!connection.databaseName.empty()) text += "DATABASE=" + OdbcBraced(connection.databaseName) + ";";
        if (!connection.userId.empty()) text += "UID=" + OdbcBraced(connection.userId) + ";";
        if (!connection.password.empty()) text += "PWD=" + OdbcBraced(connection.password) + ";";
        db_ = OpenOdbcDatabase(text, settings.timeouts, failure);
    } else {
        const std::filesystem::path file =
            engine.paths().toHostForWriting(engine.session().DatabasePath + DatabaseFile);
        db_ = OpenSqliteDatabase(file, true, settings.timeouts, failure);
        if (db_) {
            // Only the SQLite file gets its tables made here. If one cannot be made, the database
            // is dropped again, so IsOpen does not report one that lacks a table and the next call
            // starts afresh.
            DbResult ignored;
            for (const char* table : tableNames) {
                const std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table +
                                        " (UserRef TEXT, Product TEXT, Sequence INTEGER, Instance INTEGER, Data TEXT)";
                if (const auto created = db_->run(sql, {}, ignored)) {
                    failure = *created;
                    db_.reset();
                    break;
                }
            }
        }
    }
    if (!db_) error = "the service database cannot be opened: " + failure.sqlState + " " + failure.text;
    return db_ != nullptr;
}

void ServiceTables::CloseServiceDatabase() { db_.reset(); }

std::optional<DbError> ServiceTables::ExecuteServerSql(const std::string& sql, const std::vector<DbValue>& values) {
    if (!db_) return DbError{"08003", "the service database is not open", 0, true, false};
    DbResult ignored;
    return db_->run(sql, values, ignored);
}

std::optional<DbResult> ServiceTables::OpenServiceRecordset(const std::string& sql, const std::vector<DbValue>& values,
                                                            DbError& error) {
    if (!db_) {
        error = {"08003", "the service database is not open", 0, true, false};
        return std::nullopt;
    }
    DbResult result;
    if (const auto failure = db_->run(sql, values, result)) {
        error = *failure;
        return std::nullopt;
    }
    return result;
}

void ServiceTables::insertRow(const std::string& data) {
    if (!knownTable(TableName)) throw std::runtime_error("no service table " + TableName);
    std::string error;
    if (!OpenServiceDatabase(error)) throw std::runtime_error(error);
    const std::string sql = "INSERT INTO " + TableName + "(UserRef,Product,Sequence,Instance,Data) VALUES (?,?,?,?,?)";
    const auto failure =
        ExecuteServerSql(sql, {DbValue::Text(UserReference), DbValue::Text(engine_->session().ProductCode),
                               DbValue::Int(Sequence), DbValue::Int(1), DbValue::Text(EscapeTableData(data))});
    if (failure) throw std::runtime_error(TableName + ": " + failure->text);
}

void ServiceTables::flush() {
    // Text lines carry their CR LF in the buffer, so only the closing mark can equal "END" here.
    if (TableName == "QuestionManager" && buffer_ != "END") {
        // Without an earlier BeginPage the stamp is taken at the first chunk. It must then stay
        // the same until the page ends, so that later chunks go to the same file and the closing
        // row names it.
        if (PageStamp.empty()) BeginPage();
        const std::filesystem::path file = engine_->paths().toHostForWriting(PageFilePath());
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << buffer_;
        if (!out) throw std::runtime_error("the page file " + PageFilePath() + " cannot be written");
        return;
    }
    insertRow(TableName == "QuestionManager" ? "END" + PageFilePath() : buffer_);
}

void ServiceTables::WriteServiceTableLine(const std::string& line) {
    const bool end = line == "END";
    // The size is tested before the line is added, so a chunk may pass the limit by its last line.
    // Lines of 100 characters take 102 each: 98 make 9996, the 99th still goes in (10098), and the
    // 100th flushes first.
    if (!end && buffer_.size() < PageRowSize) {
        buffer_ += line + CrLf;
        return;
    }
    if (!buffer_.empty()) {
        ++Sequence;
        flush();
    }
    if (!end) {
        buffer_ = line + CrLf;
        return;
    }
    // The closing mark has a number of its own: after chunks 1 and 2 it is 3.
    ++Sequence;
    buffer_ = "END";
    flush();
    Sequence = 0;
    buffer_.clear();
    PageStamp.clear();
}

}  // namespace torvaline
