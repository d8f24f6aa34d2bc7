// The service tables QuestionManager, StatusManager and OverviewManager (columns UserRef,
// Product, Sequence, Instance, Data) in the service database, and the page writer that
// stores generated pages in them.
//
// The service database is the SQLite file "VKT_CMS.mdb" in the database folder, made
// readable by its owner only, unless the database layer is set to a server connection
// (without the Jet-only switch): then it is the first ODBC connection of the service
// settings. Every statement binds its values.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/database.h"

namespace torvaline {

class Engine;

// The current time as six digits, hours, minutes and seconds.
std::string TimeStampHhmmss(Engine& engine);

// "'" as character 255, a double quote as 251, CR as 253 and LF as 252: the form the
// readers of the tables undo.
std::string EscapeTableData(std::string text);

class ServiceTables {
public:
    static constexpr std::size_t PageRowSize = 10000;
    static constexpr const char* DatabaseFile = "VKT_CMS.mdb";

    explicit ServiceTables(Engine* engine) : engine_(engine) {}
    ~ServiceTables();
    ServiceTables(const ServiceTables&) = delete;
    ServiceTables& operator=(const ServiceTables&) = delete;

    // The request being answered, set by the caller.
    std::string TableName = "QuestionManager";
    std::string UserReference;
    int Sequence = 0;
    int ClientEndId = 1;
    // The page's time stamp, taken when the page is begun (BeginPage).
    std::string PageStamp;
    void BeginPage();

    // Appends a page line; "END" closes the page. A failing statement throws.
    void WriteServiceTableLine(const std::string& line);

    // True when the database is open; otherwise `error` says why.
    [[nodiscard]] bool OpenServiceDatabase(std::string& error);
    void CloseServiceDatabase();
    [[nodiscard]] bool IsOpen() const { return db_ != nullptr; }
    // Runs a statement on the open database; the error when it failed.
    [[nodiscard]] std::optional<DbError> ExecuteServerSql(const std::string& sql,
                                                          const std::vector<DbValue>& values = {});
    // The rows of a query (a snapshot); nothing, with `error` set, when it failed.
    [[nodiscard]] std::optional<DbResult> OpenServiceRecordset(const std::string& sql,
                                                               const std::vector<DbValue>& values, DbError& error);

    // The stored path of the page file of the current page ("TMP" + stamp + ".htm" in the
    // web root).
    std::string PageFilePath() const;

private:
    void flush();
    void insertRow(const std::string& data);

    Engine* engine_;
    std::string buffer_;
    std::unique_ptr<Database> db_;
};

}  // namespace torvaline
