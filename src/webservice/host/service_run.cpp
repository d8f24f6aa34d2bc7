// The service's queue made from its settings, the front started on a loopback port where it
// runs here, and the console shown.
#include "webservice/host/service_run.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/data/message_queue.h"
#include "platform/ui.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_session.h"

namespace torvaline {

std::unique_ptr<MessageQueue> MakeServiceQueue(Engine& engine, const std::string& password, std::string& error) {
    const ServiceSettingsValues& values = engine.service().Settings.values;
    const std::string& server = values.queueServer;
    if (server.empty()) {
        // The shared records (browser bindings, session owners) outlive a restart of the
        // process, as the session files do.
        auto embedded = std::make_unique<EmbeddedMessageQueue>();
        embedded->KeepRecordsIn(engine.paths().toHostForWriting("temp\\ServiceRecords.txt"));
        return embedded;
    }
    RedisQueueSettings redis;
    const int colon = InStrRev(server, ":");
    redis.host = colon > 0 ? Left(server, colon - 1) : server;
    if (colon > 0) redis.port = static_cast<int>(Val(Mid(server, colon + 1)));
    redis.password = password.empty() ? values.queuePassword : password;
    redis.commandTimeoutMillis = values.queueCommandSeconds * 1000;
    auto connected = std::make_unique<RedisMessageQueue>(redis);
    if (!connected->Connected()) {
        error = "queue server " + server + ": " + connected->LastError();
        return nullptr;
    }
    return connected;
}

std::unique_ptr<HttpFront> StartServiceFront(Engine& engine, MessageQueue& queue, const ServiceLaunch& launch, int port,
                                             const std::filesystem::path& webRoot) {
    const ServiceSettingsValues& values = engine.service().Settings.values;
    FrontSettings settings;
    settings.queuePrefix = values.queuePrefix;
    settings.productCode = launch.product;
    // The front serves the web root setting's folder, never the working folder with its
    // interview files.
    settings.webRoot = webRoot.empty() ? engine.paths().toHost(values.webRoot) : webRoot;
    std::error_code made;
    std::filesystem::create_directories(settings.webRoot, made);
    settings.timeoutSeconds = values.frontTimeoutSeconds;
    settings.connections = values.frontConnections;
    settings.requestSeconds = values.frontRequestSeconds;
    settings.bodyLimit = static_cast<std::size_t>(values.frontBodyLimit);
    settings.requestsPerClient = values.frontRequestsPerClient;
    settings.connectionsPerClient = values.frontConnectionsPerClient;
    // Every front of the service reads the same binding key, made at the first start.
    if (MakeOwnerOnlySecret(engine, values.frontKeyFile))
        settings.bindingKey = ReadOwnerOnlySecret(engine, values.frontKeyFile);
    settings.headerSeconds = values.frontHeaderSeconds;
    settings.bodySeconds = values.frontBodySeconds;
    settings.trustedProxy = values.frontTrustedProxy;
    auto front = std::make_unique<HttpFront>(queue, settings);
    if (!front->Start(port)) return nullptr;
    return front;
}

std::unique_ptr<ServiceRun> StartServiceRun(Engine& engine, const ServiceLaunch& launch, std::string& error) {
    engine.service().Settings.LoadServiceSettings();
    auto run = std::make_unique<ServiceRun>();
    run->queue = MakeServiceQueue(engine, {}, error);
    if (!run->queue) return nullptr;
    if (engine.service().Settings.values.queueServer.empty()) {
        run->front = StartServiceFront(engine, *run->queue, launch, 0, {});
        if (!run->front) {
            error = "the service's front cannot listen on 127.0.0.1";
            return nullptr;
        }
    }
    run->host = std::make_unique<ServiceHost>(engine, *run->queue, launch);
    run->host->console().Load();
    if (run->front)
        engine.service().Settings.WriteEventLog("Service front on 127.0.0.1:" + std::to_string(run->front->port()),
                                                false);
    return run;
}

void ShowServiceConsole(Engine& engine) {
    // The console window starts the service run it shows (ui/service/service_console_form.h).
    if (!ParseServiceLaunchLine(engine.session().LaunchLine)) return;
    engine.ui().showToolWindow("VeltoServer", true);
}

}  // namespace torvaline
