// The desktop program's service launch: its run over the embedded queue with the front on a
// loopback port, and the console window the start-up shows for it.
#include "webservice/host/service_run.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/startup_neighbours.h"
#include "platform/data/message_queue.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/requests/http_front.h"

namespace torvaline {
namespace {

class ServiceRunTest : public testing::HostTest {};

TEST_F(ServiceRunTest, TheEmbeddedQueueRunsWithItsFrontAndALoadedConsole) {
    std::string error;
    const std::unique_ptr<ServiceRun> run = StartServiceRun(engine(), {"zz", "wq", "uvra", ""}, error);
    ASSERT_NE(run, nullptr) << error;
    ASSERT_NE(run->front, nullptr);
    EXPECT_GT(run->front->port(), 0);
    EXPECT_TRUE(run->host->console().shown);
    EXPECT_TRUE(run->host->queueMode());
}

TEST_F(ServiceRunTest, TheStartUpShowsTheConsoleOfAServiceLaunchLineOnly) {
    engine().session().LaunchLine = "Software";
    engine().startupNeighbours().ShowServiceConsole();
    EXPECT_FALSE(ui().toolWindows.contains("VeltoServer"));
    engine().session().LaunchLine = "Iserver,zz,wq,uvra";
    engine().startupNeighbours().ShowServiceConsole();
    EXPECT_TRUE(ui().toolWindows["VeltoServer"]);
}

}  // namespace
}  // namespace torvaline
