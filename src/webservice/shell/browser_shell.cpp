// The desktop's browser shell made on first use over a hosted service host, and shown.
#include "webservice/shell/browser_shell.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "platform/ui.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/shell/desktop_shell.h"

namespace torvaline {

BrowserShell::BrowserShell(Engine& engine) {
    const Session& session = engine.session();
    host_ = std::make_unique<ServiceHost>(engine, queue_,
                                          ServiceLaunch{session.CompanyCode, session.ProductCode, "uvra", ""});
    // The desktop's own interview is served: the user answers its boxes, and its store
    // keeps the desktop's housekeeping slots.
    engine.service().SetWebServiceRunning(false);
    host_->HostedModeFlag = true;
    ServiceSettings& settings = host_->settings();
    settings.ApplyServiceDefaults();
    settings.LoadServiceSettings();
    LoadQuestionGroups(engine);
    shell_ = std::make_unique<DesktopShell>(engine, *host_);
}

BrowserShell::~BrowserShell() = default;

BrowserShell& BrowserShellOf(Engine& engine) {
    std::shared_ptr<BrowserShell>& shell = engine.service().DesktopBrowserShell;
    if (!shell) shell = std::make_shared<BrowserShell>(engine);
    return *shell;
}

void ShowBrowserShell(Engine& engine) {
    BrowserShellOf(engine);
    engine.ui().showToolWindow("fMUQ1", true);
}

}  // namespace torvaline
