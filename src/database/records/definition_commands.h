// The script commands that fill the record array: field and search definitions, the table,
// the sort order, the counters and the commands that empty it. Every malformed line is
// reported in a "Script Error" box and nothing is written.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

void SetTable(ScriptContext& context, const std::string& argument);
// SET FIELD and SET INDEX FIELD: the row's first value is the marker ("" or "INDEX").
void SetField(ScriptContext& context, const std::string& argument);
void SetIndex(ScriptContext& context, const std::string& argument);
void SetSearch(ScriptContext& context, const std::string& argument);
void SetSort(ScriptContext& context, const std::string& argument);
void SetSortBy(ScriptContext& context, const std::string& argument);
void PopSearch(ScriptContext& context, const std::string& argument);
void KillDefinitions(ScriptContext& context, const std::string& argument);
void KillSearch(ScriptContext& context, const std::string& argument);
void SetBase(ScriptContext& context, const std::string& argument);
void SetTableCount(ScriptContext& context, const std::string& argument);
void ClearRecordArray(ScriptContext& context, const std::string& argument);
void RedimActionDataCommand(ScriptContext& context, const std::string& argument);

// The type words a field definition accepts besides a width and a display format.
[[nodiscard]] bool IsFieldTypeWord(const std::string& type);

}  // namespace torvaline
