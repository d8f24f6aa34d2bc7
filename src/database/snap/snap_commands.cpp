// The cursor is `snapPosition` over the kept rows; the position equal to the number of rows
// is the end of file. A move beyond either end leaves the cursor at the end of file, as a
// forward record set does. The DLL environment has no snap records; CDB moves nothing.
#include "database/snap/snap_commands.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"

namespace torvaline {

namespace {

// Editions whose snapshots keep the session value.
constexpr CodeList sessionValueSnapEditions = "a3";

constexpr CodeList snapToJetEditions = "a9";

DatabaseAccess& dbOf(ScriptContext& context) { return context.engine.database(); }

// The DLL environment answers the move commands with this box and changes no flag.
bool refusedUnderDll(ScriptContext& context, const char* word) {
    if (dbOf(context).settings.Environment != DatabaseEnvironment::Dll) return false;
    context.engine.messages().ShowMessage("Improper Command", std::string("Unable to use ") + word + " with DLL", 48);
    return true;
}

bool movesNothing(ScriptContext& context) { return dbOf(context).settings.Environment == DatabaseEnvironment::Cdb; }

// Moves the cursor by `n`; false when no snap is open (the flags are the caller's).
bool move(DatabaseAccess& db, long n) {
    RecordActionState& a = db.action;
    if (!a.snap) return false;
    const long rows = static_cast<long>(a.snap->rows.size());
    const long target = static_cast<long>(a.snapPosition) + n;
    a.snapPosition = static_cast<std::size_t>(target < 0 || target > rows ? rows : target);
    return true;
}

bool atEnd(const DatabaseAccess& db) {
    return !db.action.snap || db.action.snapPosition >= db.action.snap->rows.size();
}

void flagsByEnd(ScriptContext& context) {
    if (atEnd(dbOf(context)))
        context.Fail();
    else
        context.Succeed();
}

void snapError(ScriptContext& context, const std::string& description) {
    context.engine.messages().ShowMessage("Error",
                                          "Error in SNAP2STORE with " + context.statement + "\r\n" + description, 0);
}

// The field's value in the current snap record: Null reads empty, without a message.
std::string snapValue(ScriptContext& context, const std::string& field) {
    DatabaseAccess& db = dbOf(context);
    if (atEnd(db)) {
        snapError(context, db.action.snap ? "No current record." : "No snap records are open.");
        return {};
    }
    const DbResult& snap = *db.action.snap;
    const int column = snap.column(field);
    if (column < 0) {
        snapError(context, "Item not found in this collection.");
        return {};
    }
    return snap.rows[db.action.snapPosition][static_cast<std::size_t>(column)].asText();
}

std::string eightCharacters(const std::string& name) { return Left(name + Space(8), 8); }

// A "-" name: only a session value that has a row changes; edition a3 keeps its values in
// the packed index, which makes a cell for a new name.
void toSessionValue(ScriptContext& context, const std::string& name, const std::string& value) {
    SessionValues& values = context.engine.store().sessionValues();
    const std::string plain = Replace(value, "\"", "");
    if (CodeIsOneOf(context.engine.session().CompanyCode, sessionValueSnapEditions)) {
        if (!values.WriteSessionValue(name, plain)) context.engine.scripts().ReportFailure();
        return;
    }
    const std::string key = Trim(Left(name, 8));
    for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row) {
        const SessionValues::Row& entry = values.SessionTable()[static_cast<std::size_t>(row)];
        if (entry.name.empty()) return;
        if (Trim(entry.name) == key) {
            values.SetRowValue(row, plain);
            return;
        }
    }
}

}  // namespace

void CloseSnapRecordset(DatabaseAccess& db) {
    db.action.snap.reset();
    db.action.snapPosition = 0;
}

void CloseSnap(ScriptContext& context, const std::string&) { CloseSnapRecordset(dbOf(context)); }

void MoveFirstSnapRecord(ScriptContext& context, const std::string&) {
    if (refusedUnderDll(context, "FIRST_SNAP_RECORD") || movesNothing(context)) return;
    DatabaseAccess& db = dbOf(context);
    if (!db.action.snap) {
        context.ScriptError("FIRST SNAP RECORD without an open snap search\r\nScript Line: " + context.statement);
        return;
    }
    db.action.snapPosition = 0;
}

void MoveSnapRecord(ScriptContext& context, const std::string& argument) {
    if (refusedUnderDll(context, "NEXT_SNAP_RECORD") || movesNothing(context)) return;
    if (!move(dbOf(context), static_cast<long>(Val(argument)))) return context.Fail();
    flagsByEnd(context);
}

void MoveNextSnapRecord(ScriptContext& context, const std::string&) {
    DatabaseAccess& db = dbOf(context);
    ++db.action.SnapshotRecordCounter;
    if (CodeIsOneOf(context.engine.session().CompanyCode, snapToJetEditions))
        db.settings.Environment = DatabaseEnvironment::Jet;
    if (refusedUnderDll(context, "NEXT_SNAP_RECORD") || movesNothing(context)) return;
    if (!move(db, 1)) return;
    flagsByEnd(context);
}

void SnapToStore(ScriptContext& context, const std::string& argument) {
    // Without a comma there is no store to write to.
    const int comma = InStr(argument, ",");
    if (comma == 0) return snapError(context, "The field and the store must be separated by a comma.");
    const std::string field = Left(argument, comma - 1);
    const std::string store = Mid(argument, comma + 1);
    const std::string raw = snapValue(context, field);
    Engine& engine = context.engine;
    if (store.starts_with("-")) return toSessionValue(context, store, raw);
    if (store.starts_with("KSTORE")) {
        const double slot = Val(Mid(store, 7, 2));
        if (slot < 0 || slot >= SessionValues::NumberedSlots) return snapError(context, "Subscript out of range");
        engine.store().sessionValues().SetRowValue(static_cast<int>(slot), Replace(raw, "\"", ""));
        return;
    }
    if (store.starts_with("_")) return WriteStore(engine, StoreCellName(store, CurrentInstance(engine)), ">*" + raw);
    if (store == "STATUS") {
        engine.session().StatusString = raw;
        return;
    }
    WriteStore(engine, eightCharacters(store), ">*" + raw);
}

long SnapRecordPosition(const DatabaseAccess& db, bool ado) {
    if (!db.action.snap) return 0;
    return static_cast<long>(db.action.snapPosition) + (ado ? 1 : 0);
}

}  // namespace torvaline
