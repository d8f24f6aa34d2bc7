// The snap commands: the records of the last DO SEARCH ... TO SNAP stay kept as a cursor
// that the script walks, copying single fields into the answer store, session values, the
// numbered slots or the file's status string.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class DatabaseAccess;

// CLOSE SNAP's routine: the snap records forgotten (nothing open is no fault).
void CloseSnapRecordset(DatabaseAccess& db);

void CloseSnap(ScriptContext& context, const std::string& argument);
void MoveFirstSnapRecord(ScriptContext& context, const std::string& argument);
void MoveSnapRecord(ScriptContext& context, const std::string& argument);
void MoveNextSnapRecord(ScriptContext& context, const std::string& argument);
void SnapToStore(ScriptContext& context, const std::string& argument);

// The cursor's position as the record sets give it: 0-based for the local one, 1-based for
// the ADO one; 0 without snap records.
long SnapRecordPosition(const DatabaseAccess& db, bool ado);

}  // namespace torvaline
