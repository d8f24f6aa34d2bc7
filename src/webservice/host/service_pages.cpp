// The error, refused and busy pages written line by line, and the host's question page built
// for the request being answered.
#include "webservice/host/service_pages.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

std::string page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n" + body + "</BODY>\r\n</HTML>\r\n";
}

}  // namespace

std::string ServiceErrorPage(ServiceHost& /*host*/) {
    return page("Error", "<P>The service could not complete this request. Please try again.</P>\r\n");
}

std::string SessionLostPage() {
    return page("Session expired",
                "<P>Session expired: your interview could not be restored. Please start again.</P>\r\n");
}

std::string SessionRefusedPage() { return page("Refused", "<P>This session belongs to another browser.</P>\r\n"); }

std::string ServiceBusyPage() {
    return page(
        "Service busy",
        "<P>The service is busy and cannot start a new interview now. Please try again in a few minutes.</P>\r\n");
}

// The question page of the current web page, for the request being answered.
std::string ServiceHost::BuildQuestionPage() {
    PreparePageRequest();
    // The scripts this page offers are the ones its requests may run.
    if (!engine_.store().sessionValues().WriteSessionValue("-WEBOFFER", "|")) engine_.scripts().ReportFailure();
    return torvaline::BuildQuestionPage(engine_);
}

void ServiceHost::PreparePageRequest() {
    PageRequest& request = engine_.service().Pages.Request;
    const std::string id = currentSlot > 0 ? slots[static_cast<std::size_t>(currentSlot)].id : std::string();
    const std::string& clientEnd = engine_.service().Web.ClientEndId;
    request.PageProductCode = PageProductCode;
    request.QueueToken = BuildQueueToken();
    request.ClientEndId = clientEnd.empty() ? id : clientEnd;
    request.FromDll = transport.fromComponent;
    request.ShellMode = engine_.session().BrowserMode == -1;
    request.PendingOnLoadScript = PendingOnLoadScript;
    request.ScrollPosition = ClientScrollPosition;
}

}  // namespace torvaline
