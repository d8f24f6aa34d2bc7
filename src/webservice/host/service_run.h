// One run of the web questionnaire service in this process: the message queue of the
// settings (the embedded queue, or the Redis server named by "Queue Server"), the HTTP front
// on a loopback port when the front runs here, and the host whose console serves the queue.
// The service program and the desktop program's service launch both start it here.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/message_queue.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_host.h"

namespace torvaline {

class Engine;

// The queue the settings name; nothing (with the reason in `error`) when the Redis server
// cannot be reached. `password` replaces the settings' "Queue Password" when not empty.
std::unique_ptr<MessageQueue> MakeServiceQueue(Engine& engine, const std::string& password, std::string& error);

// The HTTP front over `queue` for the launch's product, serving `webRoot` (the web root
// setting's folder when empty, never the working folder); nothing when it cannot listen.
std::unique_ptr<HttpFront> StartServiceFront(Engine& engine, MessageQueue& queue, const ServiceLaunch& launch, int port,
                                             const std::filesystem::path& webRoot);

struct ServiceRun {
    std::unique_ptr<MessageQueue> queue;
    std::unique_ptr<HttpFront> front;  // with the embedded queue only: the front shares it
    std::unique_ptr<ServiceHost> host;
};

// The desktop program's service launch: the settings loaded, the queue, the front when the
// queue is the embedded one, and the host with its console loaded. Nothing, with the reason
// in `error`, when the queue or the front cannot start.
std::unique_ptr<ServiceRun> StartServiceRun(Engine& engine, const ServiceLaunch& launch, std::string& error);

// The service console window "VeltoServer" of a service launch line, which starts the
// service run; nothing when the launch line is not one.
void ShowServiceConsole(Engine& engine);

}  // namespace torvaline
