// The record commands of the DLL environment: edition b1 reaches its outside record system
// through the record library, edition a5 its customer-relationship system through the CRM
// component; no other edition has one.
#pragma once

#include <string>

namespace torvaline {

class DatabaseAccess;

// READ RECORD, DO SEARCH and DELETE RECORD ("read", "search", "delete").
void DllReadRecord(DatabaseAccess& db, const std::string& action);
// WRITE RECORD, INSERT RECORD, UPDATE RECORD and REPEAT WRITE's writes.
void DllWriteRecord(DatabaseAccess& db);

}  // namespace torvaline
