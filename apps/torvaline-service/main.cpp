// The web questionnaire service: the engine behind the service console's model (headless),
// and the HTTP front on a loopback port.
//
//   torvaline-service "Iserver,zz,wq,uvra[,instance]" [--home FOLDER] [--mode both|engine|front]
//                     [--port N] [--web-root FOLDER]
//
// The Redis password is read from the file the "Queue Password File" setting names (a file
// only its owner can read), or from TORVALINE_QUEUE_PASSWORD when set.
// Modes: "both" runs the front and the engine in one process over the embedded queue (or the
// Redis server named by the "Queue Server" setting); "engine" and "front" run one side each
// and need the Redis server.
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "printing/printing.h"
#include "ui/platform/pdf_page_writers.h"
#include "webservice/host/console/service_launch.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_run.h"
#include "webservice/host/service_session.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onSignal(int) { stopSignal = 1; }

int usage() {
    std::fprintf(stderr,
                 "usage: torvaline-service \"Iserver,xx,yy,mode[,instance]\" [--home FOLDER] "
                 "[--mode both|engine|front] [--port N] [--web-root FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace torvaline;
    if (argc < 2) return usage();
    const auto launch = ParseServiceLaunchLine(argv[1]);
    if (!launch) return usage();
    std::filesystem::path home;
    if (const char* set = std::getenv("TORVALINE_HOME"); set && *set) home = set;
    std::string mode = "both";
    int port = 0;
    std::filesystem::path webRoot;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc)
            home = argv[++i];
        else if (arg == "--mode" && i + 1 < argc)
            mode = argv[++i];
        else if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--web-root" && i + 1 < argc)
            webRoot = argv[++i];
        else
            return usage();
    }
    if (mode != "both" && mode != "engine" && mode != "front") return usage();

    // The PDF writer draws with Qt's painter: a GUI application without a screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    EngineOptions options;
    options.home = home;
    Engine engine(options);
    engine.dates().UseMachineDateOrder();
    // The PDF button's script writes the drafted will through the PDF writer.
    PdfPageWriters pageWriters(engine.fonts());
    engine.printing().SetPageWriters(&pageWriters);
    std::string error;
    if (!ApplyServiceLaunch(engine, *launch, error)) {
        std::fprintf(stderr, "torvaline-service: %s\n", error.c_str());
        return 1;
    }
    ServiceSettings& settings = engine.service().Settings;
    settings.LoadServiceSettings();

    if (settings.values.queueServer.empty() && mode != "both") {
        std::fprintf(stderr, "torvaline-service: mode %s needs a \"Queue Server\" setting\n", mode.c_str());
        return 1;
    }
    // The password may come from the environment instead of the settings file.
    const char* password = std::getenv("TORVALINE_QUEUE_PASSWORD");
    std::unique_ptr<MessageQueue> queue = MakeServiceQueue(engine, password ? password : "", error);
    if (!queue) {
        std::fprintf(stderr, "torvaline-service: %s\n", error.c_str());
        return 1;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    std::unique_ptr<HttpFront> front;
    if (mode != "engine") {
        front = StartServiceFront(engine, *queue, *launch, port, webRoot);
        if (!front) {
            std::fprintf(stderr, "torvaline-service: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        std::printf("listening on 127.0.0.1:%d\n", front->port());
        std::fflush(stdout);
    }
    if (mode == "front") {
        while (!stopSignal) engine.clock().sleepMillis(250);
        return 0;
    }
    ServiceHost host(engine, *queue, *launch);
    host.console().Load();
    std::printf("service ready\n");
    std::fflush(stdout);
    // Each tick serves the request that waits, or waits for one at most 100 ms in the queue:
    // a request costs its own work, not a timer period. The heartbeat and the releases keep
    // their own clocks inside the tick.
    while (!stopSignal && !host.stopRequested) host.console().Tick();
    return 0;
}
