// The DLL environment by edition: b1's record library, a5's CRM component; any other
// edition has no interface and says so.
#include "database/libraries/record_libraries.h"

#include "database/database_access.h"
#include "database/libraries/atl_library.h"
#include "database/libraries/crm_component.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"

namespace torvaline {

namespace {

void noInterface(DatabaseAccess& db) {
    db.engine().messages().ShowMessage("Error",
                                       "A definition for the DLL interface has not been defined for this company", 0);
    db.SetOutcome(true, false);
}

const std::string& edition(DatabaseAccess& db) { return db.engine().session().CompanyCode; }

}  // namespace

void DllReadRecord(DatabaseAccess& db, const std::string& action) {
    if (edition(db) == "b1") return AtlReadRecord(db, action);
    if (edition(db) == "a5" && action != "delete") return CrmReadRecord(db, action);
    noInterface(db);
}

void DllWriteRecord(DatabaseAccess& db) {
    if (edition(db) == "b1") return AtlWriteRecord(db);
    if (edition(db) == "a5") return CrmWriteRecord(db);
    noInterface(db);
}

}  // namespace torvaline
