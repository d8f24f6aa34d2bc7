// The two database error handlers and the connection's failure report. A handler shows the
// error (or logs it in the file modes), recognises a lost connection and offers to
// reconnect, and answers 4 (Retry: the caller runs the failing step again) or another
// button (the caller gives up with FAILED set).
#pragma once

#include "platform/data/database.h"

namespace torvaline {

class DatabaseAccess;

inline constexpr int RetryButton = 4;

// The DAO handler: JET and ODBC, the Jet build and field commands.
[[nodiscard]] int HandleDatabaseError(DatabaseAccess& db, const DbError& error);
// The ADO handler: ADO and LOCAL.
[[nodiscard]] int LogDatabaseError(DatabaseAccess& db, const DbError& error);
// The boxes of a failed connection attempt (none while QuietConnect is set).
void reportConnectFailure(DatabaseAccess& db, const DbError& error);
// Appends an error-log entry ("Error :" + text + CR LF + the statement + CR LF CR LF) to a
// log file of the working folder, made owner-only; values never go into it.
void AppendDatabaseLog(DatabaseAccess& db, const std::string& fileName, const std::string& text);

}  // namespace torvaline
