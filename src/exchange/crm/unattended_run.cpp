// The unattended run's notice window model: the job's script run on activation with the
// product's database settings, and the program ended after.
#include "exchange/crm/unattended_run.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text_codec.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

UnattendedRunWindow::UnattendedRunWindow(Engine& engine, UnattendedRunSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

void UnattendedRunWindow::Load() {
    const MainCommands& commands = engine_.commands();
    Left = (commands.ScreenWorkWidth - Width) / 2;
    Top = (commands.ScreenWorkHeight - Height) / 2;
}

void UnattendedRunWindow::Activate() {
    if (Activated) return;
    Activated = true;
    Label1 = settings_.LaunchMode;
    if (repaint) repaint();
    ScriptInterpreter& scripts = engine_.scripts();
    scripts.RunScript("ODBC", "NO MESSAGE");
    // Read after the connection script: they are for what the job connects to.
    if (settings_.BrowserServerMode) takeDatabaseSettings();
    if (settings_.LaunchMode == "EXPORT") scripts.RunScript("EXPOR3", "NO MESSAGE");
    if (settings_.LaunchMode == "IMPORT") scripts.RunScript("IMPOR3", "NO MESSAGE");
    Unloaded = true;
}

// The product's data source, user and password, each only when set; the password is kept
// decoded in memory only.
void UnattendedRunWindow::takeDatabaseSettings() {
    Messages& messages = engine_.messages();
    DatabaseSettings& database = engine_.database().settings;
    const std::string ini = engine_.session().CompanyCode + "prod.ini";
    const std::string& p = settings_.PresentationStyle;
    const std::string dsn = messages.ReadIniValue("TIIS Settings", p + "ODBCDSN", ini);
    if (!dsn.empty()) database.DbDsn = dsn;
    const std::string user = messages.ReadIniValue("TIIS Settings", p + "UserID", ini);
    if (!user.empty()) database.DbUserId = user;
    const std::string password =
        EncodeStoredText(engine_.session(), messages.ReadIniValue("TIIS Settings", p + "Password", ini), 1, 0);
    if (!password.empty()) database.DbPassword = password;
}

void RunUnattendedJob(Engine& engine, const UnattendedRunSettings& settings) {
    UnattendedRunWindow window(engine, settings);
    window.Load();
    engine.ui().showModalWindow("ORCOMS", window);
    window.Activate();
}

}  // namespace torvaline
