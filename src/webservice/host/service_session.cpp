// The service flag set, and the next web question instance decoded from the table.
#include "webservice/host/service_session.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"

namespace torvaline {

void ServiceSession::SetWebServiceRunning(bool running) {
    running_ = running;
    engine_.store().cells().SetReservedSlots(running ? SessionHousekeepingSlots : StoreCells::HousekeepingSlots);
}

int ServiceSession::NextWebQuestionInstance() {
    if (WebItemCount < 1) return 0;
    Session& session = engine_.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = WebItemCount;
    const int next = DecodeNumber2(AccessQuestionTable(engine_, 7, ""));
    session.CurrentQuestion = kept;
    return next;
}

}  // namespace torvaline
