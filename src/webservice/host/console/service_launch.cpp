// ApplyServiceLaunch: the launch line's mode sets the engine-hosted control and its delivery.
#include "webservice/host/console/service_launch.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "session/files/session_state.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/service_host.h"

namespace torvaline {

// The edition and product codes go into the session before the catalogue, company settings and
// system options are read, and the service modes are switched on only after those reads succeed.
// On a false return the session therefore already holds the new codes and launch line, but the
// engine host, online and corporate modes have not been touched.
bool ApplyServiceLaunch(Engine& engine, const ServiceLaunch& launch, std::string& error) {
    Session& session = engine.session();
    session.CompanyCode = launch.edition;
    session.ProductCode = launch.product;
    // Without an instance name the line ends at the mode word with no trailing comma, as in
    // "Iserver,xx,yy,online".
    session.LaunchLine = "Iserver," + launch.edition + "," + launch.product + "," + launch.modeWord +
                         (launch.instanceName.empty() ? std::string() : "," + launch.instanceName);
    // Only "uvra" (3) and "asp" (1) are told apart; "online" and every other word give 2.
    session.ServiceLaunchMode = launch.modeWord == "uvra" ? 3 : launch.modeWord == "asp" ? 1 : 2;
    ProductCatalogue& catalogue = engine.catalogue();
    catalogue.LoadProductTable();
    if (!engine.company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix())) {
        error = "the settings of edition " + launch.edition + " cannot be read";
        return false;
    }
    engine.systemOptions().Set_System_Options();
    engine.session().BrowserMode = 1;
    // The modes other than "asp" and "uvra" host the questionnaire-engine control; "online"
    // answers it through the service table QuestionManager.
    engine.messages().SetEngineHostMode(launch.modeWord != "uvra" && launch.modeWord != "asp");
    // The match is exact, so a differently cased word hosts the control without online mode.
    engine.engineMessages().OnlineMode = launch.modeWord == "online";
    engine.sessions().SetCorporateMode(true);
    engine.session().TestingMode = std::filesystem::exists(engine.paths().homeFolder() / "testing");
    engine.kbTables().InitProductTables();
    return true;
}

}  // namespace torvaline
