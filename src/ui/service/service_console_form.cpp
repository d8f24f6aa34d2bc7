// The service console tool window: the service run started for the launch line, held as long
// as the window lives.
#include "ui/service/service_console_form.h"

// Before every Qt header: Qt's keyword macro "slots" would rewrite the host's slot table.
#include "webservice/host/service_run.h"

#include <QObject>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "ui/qt_ui.h"
#include "ui/service_console_window.h"

namespace torvaline {

namespace {

// Keeps the service run as long as the console window that shows it.
class ServiceRunHolder final : public QObject {
public:
    ServiceRunHolder(std::unique_ptr<ServiceRun> run, QObject* parent) : QObject(parent), run_(std::move(run)) {}

private:
    std::unique_ptr<ServiceRun> run_;
};

}  // namespace

void RegisterServiceConsoleWindow(Engine& engine) {
    QtUi::registerToolWindow("VeltoServer", [&engine](QWidget* parent) -> QWidget* {
        const auto launch = ParseServiceLaunchLine(engine.session().LaunchLine);
        if (!launch) return nullptr;
        std::string error;
        std::unique_ptr<ServiceRun> run = StartServiceRun(engine, *launch, error);
        if (!run) {
            engine.messages().ShowMessage("Service", "The service cannot start: " + error, 16);
            return nullptr;
        }
        auto* window = new ServiceConsoleWindow(run->host->console(), parent);
        window->setWindowFlag(Qt::Window);
        new ServiceRunHolder(std::move(run), window);
        return window;
    });
}

}  // namespace torvaline
