// The DLL environment by edition: b1's record library, a5's CRM component; any other
// edition has no interface and says so.
#include "database/libraries/record_libraries.h"

#include "database/database_access.h"
#include "database/libraries/atl_library.h"
#include "database/libraries/crm_component.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"

namespace torvaline {

namespace {

void noInterface(DatabaseAccess& db) {
    db.engine().messages().ShowMessage("Error",
                                       "A definition for the DLL interface has not been defined for this company", 0);
    db.SetOutcome(true, false);
}

// The editions whose records go through the Atl library and through the CRM library.
constexpr CodeList atlLibraryEditions = "b1";
constexpr CodeList crmLibraryEditions = "a5";

}  // namespace

void DllReadRecord(DatabaseAccess& db, const std::string& action) {
    const std::string& edition = db.engine().session().CompanyCode;
    if (CodeIsOneOf(edition, atlLibraryEditions)) return AtlReadRecord(db, action);
    if (CodeIsOneOf(edition, crmLibraryEditions) && action != "delete") return CrmReadRecord(db, action);
    noInterface(db);
}

void DllWriteRecord(DatabaseAccess& db) {
    const std::string& edition = db.engine().session().CompanyCode;
    if (CodeIsOneOf(edition, atlLibraryEditions)) return AtlWriteRecord(db);
    if (CodeIsOneOf(edition, crmLibraryEditions)) return CrmWriteRecord(db);
    noInterface(db);
}

}  // namespace torvaline
