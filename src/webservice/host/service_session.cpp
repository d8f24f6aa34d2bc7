#include "webservice/host/service_session.h"

#include "engine/engine.h"
#include "store/cells/answer_store.h"

namespace torvaline {

void ServiceSession::SetWebServiceRunning(bool running) {
    running_ = running;
    engine_.store().cells().SetReservedSlots(running ? SessionHousekeepingSlots : StoreCells::HousekeepingSlots);
}

}  // namespace torvaline
