// The status string read, started and marked a key at a time, and the binary status kept in
// the database where the edition keeps one.
#include "script/commands/store/status_keys.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

// Editions that keep no status in the database.
constexpr CodeList noStatusDatabaseEditions = "a9";

}  // namespace

// Returns the session's own string, so assigning through the reference changes the file's status.
std::string& StatusStringOf(Engine& engine) { return engine.session().StatusString; }

std::string InitialStatusString(Engine& engine) { return engine.status().MakeInitialStatus(); }

// Works on a local string and assigns it at the end, so the session never holds a half-marked
// status and `reached` may even be the session's own string.
void MarkStatusKeys(Engine& engine, const std::string& reached) {
    std::string status = InitialStatusString(engine);
    for (const char c : reached) {
        // A marked key is no longer found in lower case, so a repeated capital changes nothing;
        // characters without a key are skipped.
        const std::size_t at = status.find(LCaseChar(c));
        if (at != std::string::npos) status[at] = c;
    }
    StatusStringOf(engine) = status;
}

// Unlike MarkStatusKeys, this keeps the keys already marked, and it matches either case at every
// position, so a lower-case key takes a mark back.
bool MarkStatusKey(Engine& engine, char key) {
    std::string& status = StatusStringOf(engine);
    if (Trim(status).empty()) status = InitialStatusString(engine);
    bool found = false;
    const char wanted = LCaseChar(key);
    for (char& c : status) {
        if (LCaseChar(c) != wanted) continue;
        c = key;
        found = true;
    }
    return found;
}

void SetStatusKey(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    std::string& status = StatusStringOf(engine);
    if (Trim(status).empty()) status = InitialStatusString(engine);
    // Tested before the length check, which would otherwise refuse the word as too long.
    if (argument == "RESET") {
        status = InitialStatusString(engine);
        RecordArray& records = engine.database().records;
        for (int row = 1; row <= FieldRowCount; ++row) {
            const std::string name = UCase(records.field(row, FieldNameAt));
            if (name == "STATUS") {
                // The field type holds the column width as text, and the status is cut to it:
                // width 24 keeps the first 24 characters. A width outside the range writes an
                // empty text; the limit also keeps the conversion to int valid.
                const double width = Val(records.field(row, FieldTypeAt));
                (void)records.actionData.set(row, records.CurrentRecord,
                                             Left(status, width > 0 && width < 32768 ? static_cast<int>(width) : 0));
            } else if (name == "SSTATUS" || name == "TSTATUS") {
                (void)records.actionData.set(row, records.CurrentRecord, "");
            }
            // The first row without a name ends the used rows.
            if (name.empty()) break;
        }
        return;
    }
    if (argument.size() >= 2) {
        context.ScriptError(
            "Set Status too long. Only one Status key can be set at one time\r\nPlease correct definition for this "
            "line.");
        return;
    }
    // The size test also catches an empty argument before argument[0] is read.
    if (argument.size() != 1 || !MarkStatusKey(engine, argument[0]))
        context.ScriptError("Set Status Failed. Status character '" + argument +
                            "' Not Found\r\nPlease correct definition for this line.");
}

void SetStatusCommand(ScriptContext& context, const std::string& argument) {
    SetStatusKey(context, argument);
    // The search starts at the second character, so a blank in first place does not count. A
    // single key has no such blank, and the logon status stays untouched.
    const int blank = InStr(argument, " ", 2);
    if (blank == 0 || CodeIsOneOf(context.engine.session().CompanyCode, noStatusDatabaseEditions)) return;
    DatabaseSettings& settings = context.engine.database().settings;
    settings.LogonStatusCode = "S";
    // Takes the text before the blank: "C DONE" gives "Status Changed :C".
    settings.LogonStatusText = "Status Changed :" + Left(argument, blank - 1);
}

// The value read is dropped; the read is made for what the store does while answering it.
void BinaryStatus(ScriptContext& context, const std::string& /*argument*/) {
    (void)LookStore(context.engine, "BINARYSTATUS", "ANY");
}

void UpdateStatus(ScriptContext& context, const std::string& /*argument*/) {
    // The prefix must go first, or its second character could be marked as a key.
    MarkStatusKeys(context.engine, WithoutStatusPrefix(LookStore(context.engine, "TMPSTSTA", "ANY")));
}

}  // namespace torvaline
