// The plain pages the service answers with until their page builders are in place: the
// loader page of a new session, the expired, ended and error pages. Every page is HTML text in lines ended by CR LF.
#pragma once

#include <string>

namespace torvaline {

class ServiceHost;

std::string SessionExpiredPage(ServiceHost& host);
std::string SessionLoaderPage(ServiceHost& host, const std::string& sessionId);
std::string SessionEndedPage(ServiceHost& host);
std::string ServiceErrorPage(ServiceHost& host);
// The address a page calls back: the profile's host page, the query, the queue token, the
// product in upper case, the command and the session id.
std::string ServiceRequestAddress(ServiceHost& host, const std::string& command, const std::string& sessionId);

}  // namespace torvaline
