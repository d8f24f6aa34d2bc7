#include "webservice/host/service_pages.h"

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "webservice/host/question_groups.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

std::string page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n" + body + "</BODY>\r\n</HTML>\r\n";
}

// Text for HTML: the characters that would start mark-up are written as entities.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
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
    return page("Loading", "<P ID=\"session\">" + escaped(sessionId) + "</P>\r\n<P><A HREF=\"" + escaped(address) +
                               "\">Start</A></P>\r\n");
}

std::string SessionEndedPage(ServiceHost& /*host*/) {
    return page("Session ended", "<P>Your session has ended.</P>\r\n");
}

std::string ServiceErrorPage(ServiceHost& /*host*/) {
    return page("Error", "<P>The service could not complete this request. Please try again.</P>\r\n");
}

// The questions of the current web page: from WebItemCount on while a question group
// lists every question met.
std::string ServiceHost::BuildQuestionPage() {
    Session& session = engine_.session();
    ServiceSession& service = engine_.service();
    const int saved = session.CurrentQuestion;
    const int first = service.WebItemCount < 1 ? 1 : service.WebItemCount;
    int last = first;
    std::string items;
    ResetQuestionGroups(engine_);
    for (int question = first; question <= session.QuestionCount; ++question) {
        session.CurrentQuestion = question;
        const std::string code = Trim(AccessQuestionTable(engine_, 1, {}));
        const bool grouped = MatchQuestionGroups(engine_, code);
        if (question > first && !grouped) break;
        items += "<LI>" + escaped(code) + "</LI>\r\n";
        last = question;
    }
    session.CurrentQuestion = saved;
    service.PageLastQuestion = static_cast<std::int16_t>(last);
    const std::string id = currentSlot > 0 ? slots[static_cast<std::size_t>(currentSlot)].id : std::string();
    return page("Questions", "<OL START=\"" + std::to_string(first) + "\">\r\n" + items + "</OL>\r\n<P ID=\"session\">" +
                                 escaped(id) + "</P>\r\n");
}

}  // namespace torvaline
