// The record array's lifecycle (start-up, CLEAR, REDIM, the reset at each top-level
// script run) and the outcome flags the record commands leave.
#include "database/database_access.h"

#include <algorithm>

#include "engine/engine.h"
#include "foundation/system/file_helpers.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

DatabaseAccess::DatabaseAccess(Engine& engine) : engine_(engine) {
    if (MarkerFileExists(engine, "ADO")) settings.Environment = DatabaseEnvironment::Ado;
    if (MarkerFileExists(engine, "Jet")) settings.JetOnly = true;
    settings.OleDbMode = MarkerFileExists(engine, "OLEDB");
    settings.TraceMode = MarkerFileExists(engine, "tellme");
}

DatabaseAccess::~DatabaseAccess() = default;

void DatabaseAccess::ClearActionData() {
    RecordArray& r = records;
    engine_.scripts().MatrixList.entries.clear();
    r.ListRowCount = 0;
    if (r.BaseRow != 1) {
        for (int row = std::max(r.BaseRow, 1); row <= FieldRowCount; ++row) r.actionData.clearRow(row);
    } else {
        // An array REDIM ACTIONDATA enlarged is emptied too, keeping its size.
        r.actionData = ActionData(std::max(r.actionData.lastColumn(), StartPositionColumn));
    }
    r.CurrentRecord = FirstRecordColumn;
    r.searchdata = {};
    r.CurrentTable.clear();
    r.SortFields.clear();
    r.SortOrder.clear();
    settings.DbName.clear();
    // Under a kept block the next definition follows the block, where the SQL generator and
    // SET DATA begin: a gap left between them would hold definitions that neither sees.
    r.TableCount = r.BaseRow == 1 ? 0 : std::clamp(r.BaseRow - 1, 0, FieldRowCount);
    r.SearchCount = 0;
    engine_.scripts().ClearFailure();
}

void DatabaseAccess::RedimActionData(int n) {
    records.actionData = ActionData(std::max(n, StartPositionColumn));
    records.RedimColumns = n;
}

void DatabaseAccess::ResetForScriptStart() {
    RecordArray& r = records;
    r.searchdata = {};
    r.SearchCount = 0;
    r.CurrentTable.clear();
    r.SortFields.clear();
    r.SortOrder.clear();
    r.IndexFieldName.clear();
    r.IndexFieldType.clear();
    r.BaseRow = 1;
    settings.DbName.clear();
    settings.DbProgramName.clear();
}

void DatabaseAccess::SetOutcome(bool failed, bool success) { engine_.scripts().SetOutcomeFlags(failed, success); }

std::string MaskPasswords(const std::string& text) {
    std::string masked = text;
    const std::string lower = LCase(text);
    for (const std::string_view key : {"password=", "pwd="}) {
        std::size_t at = 0;
        while ((at = lower.find(key, at)) != std::string::npos) {
            const std::size_t from = at + key.size();
            // A braced value may hold ";": it runs to its closing "}" ("}}" stands for one).
            std::size_t to = from;
            if (from < masked.size() && masked[from] == '{') {
                for (to = from + 1; to < masked.size(); ++to) {
                    if (masked[to] != '}') continue;
                    if (to + 1 < masked.size() && masked[to + 1] == '}') {
                        ++to;
                        continue;
                    }
                    ++to;
                    break;
                }
            } else {
                to = masked.find(';', from);
                if (to == std::string::npos) to = masked.size();
            }
            for (std::size_t i = from; i < to; ++i) masked[i] = '*';
            at = to;
        }
    }
    return masked;
}

std::string EnvironmentModeName(DatabaseEnvironment environment) {
    switch (environment) {
        case DatabaseEnvironment::Local: return "Local";
        case DatabaseEnvironment::Ado: return "ADO";
        case DatabaseEnvironment::Jet: return "Jet";
        case DatabaseEnvironment::Odbc: return "ODBC";
        default: return {};
    }
}

}  // namespace torvaline
