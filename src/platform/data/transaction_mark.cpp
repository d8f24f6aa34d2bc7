// PostgreSQL names a transaction by its id, and keeps the outcome of recent ones: the id
// taken before the commit tells a later session whether the commit was made.
#include "platform/data/database.h"

namespace torvaline {

std::string TransactionMark(Database& database) {
    if (database.dialect() != SqlDialect::Postgres) return {};
    DbResult result;
    if (database.run("SELECT txid_current()", {}, result) || result.rows.empty() || result.rows[0].empty()) return {};
    return result.rows[0][0].asText();
}

std::optional<bool> TransactionCommitted(Database& database, const std::string& mark) {
    if (mark.empty() || database.dialect() != SqlDialect::Postgres) return std::nullopt;
    DbResult result;
    if (database.run("SELECT txid_status(CAST(? AS BIGINT))", {DbValue::Text(mark)}, result) || result.rows.empty() ||
        result.rows[0].empty())
        return std::nullopt;
    const std::string status = result.rows[0][0].asText();
    if (status == "committed") return true;
    if (status == "aborted") return false;
    return std::nullopt;
}

}  // namespace torvaline
