// The plain page the service answers with when a request could not be completed. Every page
// is HTML text in lines ended by CR LF.
#pragma once

#include <string>

namespace torvaline {

class ServiceHost;

std::string ServiceErrorPage(ServiceHost& host);
// The page of a new session the service cannot give now (no slot for it, or too many for
// one client).
std::string ServiceBusyPage();
// The page of a request for a session from a browser that no front could bind to it.
std::string SessionRefusedPage();
// The page of a request for a session that ended because its saved state could not be read.
std::string SessionLostPage();
}  // namespace torvaline
