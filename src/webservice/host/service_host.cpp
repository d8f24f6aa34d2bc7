// The service launch line parsed, and the host's settings and settings editor reached.
#include "webservice/host/service_host.h"
#include "script/commands/outside/outside_state.h"
#include "webservice/host/console/settings_editor.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/data/message_queue.h"
#include "webservice/host/console/service_control_file.h"
#include "webservice/host/service_session.h"

namespace torvaline {

std::optional<ServiceLaunch> ParseServiceLaunchLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string rest = line;
    for (int comma = InStr(rest, ","); comma > 0; comma = InStr(rest, ",")) {
        fields.push_back(Trim(Left(rest, comma - 1)));
        rest = Mid(rest, comma + 1);
    }
    fields.push_back(Trim(rest));
    if (fields.size() < 4 || !EqualsNoCase(fields[0], "Iserver")) return std::nullopt;
    ServiceLaunch launch;
    launch.edition = LCase(fields[1]);
    launch.product = LCase(fields[2]);
    launch.modeWord = LCase(fields[3]);
    if (fields.size() > 4) launch.instanceName = fields[4];
    if (launch.edition.size() < 2 || launch.product.size() != 2 || launch.modeWord.empty()) return std::nullopt;
    return launch;
}

ServiceHost::ServiceHost(Engine& engine, MessageQueue& queue, ServiceLaunch launch)
    : engine_(engine), queue_(queue), launch_(std::move(launch)) {
    engine_.service().ShowOnConsole = [this](const std::string& text) { (void)console_.DrawLed(3, text); };
    if (!launch_.instanceName.empty()) {
        const int number = static_cast<int>(Val(Right(launch_.instanceName, 2)));
        instanceNumber_ = number >= 1 && number <= 10 ? number : 0;
    }
    controlFile_ = std::make_unique<ServiceControlFile>(engine_.paths().toHostForWriting("temp\\profile.csm"),
                                                        instanceNumber_, engine_.clock(), engine_.ui());
    std::error_code ignored;
    std::filesystem::create_directories(engine_.paths().toHost("temp\\"), ignored);
    PageProductCode = engine_.session().ProductCode;
    engine_.service().SetWebServiceRunning(true);
    OutsideStateOf(engine_).QueueHost = this;  // the queue commands of the scripts reach the host here
}

ServiceHost::~ServiceHost() {
    FlushDoneEntry();
    engine_.service().ShowOnConsole = nullptr;
    if (OutsideStateOf(engine_).QueueHost == this) OutsideStateOf(engine_).QueueHost = nullptr;
}

ServiceSettings& ServiceHost::settings() { return engine_.service().Settings; }

SettingsEditor& ServiceHost::settingsEditor() {
    if (!settingsEditor_) settingsEditor_ = std::make_unique<SettingsEditor>(*this);
    return *settingsEditor_;
}

}  // namespace torvaline
