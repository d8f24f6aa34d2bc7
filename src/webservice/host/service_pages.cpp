#include "webservice/host/service_pages.h"

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "webservice/host/question_groups.h"
#include "engine/neighbour_services.h"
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

std::string ServiceRequestAddress(ServiceHost& host, const std::string& command, const std::string& sessionId) {
    const auto& profile = host.engine().service().Settings.Current();
    return profile.Text(ProfileKey::ASPURL) + "?WCI=CTLMSG&WCE=Read&" + host.BuildQueueToken() +
           UCase(host.PageProductCode) + command + sessionId;
}

std::string SessionExpiredPage(ServiceHost& /*host*/) {
    return page("Session expired", "<P>Your session has expired. Please start again.</P>\r\n");
}

std::string SessionLoaderPage(ServiceHost& host, const std::string& sessionId) {
    const std::string address = ServiceRequestAddress(host, "CL", sessionId);
    return page("Loading", "<P ID=\"session\">" + EscapeHtml(sessionId) + "</P>\r\n<P><A HREF=\"" + EscapeHtml(address) +
                               "\">Start</A></P>\r\n");
}

std::string SessionEndedPage(ServiceHost& /*host*/) {
    return page("Session ended", "<P>Your session has ended.</P>\r\n");
}

std::string ServiceErrorPage(ServiceHost& /*host*/) {
    return page("Error", "<P>The service could not complete this request. Please try again.</P>\r\n");
}

// The question page of the current web page, for the request being answered.
std::string ServiceHost::BuildQuestionPage() {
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
    return torvaline::BuildQuestionPage(engine_);
}

}  // namespace torvaline
