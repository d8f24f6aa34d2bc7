#include "database/libraries/record_libraries.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"

namespace torvaline {

namespace {

void noInterface(DatabaseAccess& db) {
    db.engine().messages().ShowMessage("Error", "A definition for the DLL interface has not been defined for this company", 0);
    db.SetOutcome(true, false);
}

}  // namespace

void DllReadRecord(DatabaseAccess& db, const std::string&) { noInterface(db); }
void DllWriteRecord(DatabaseAccess& db) { noInterface(db); }

}  // namespace torvaline
