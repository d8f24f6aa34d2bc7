// The frame pages of a browser session: the loader page of a new session, the frame set of
// the current profile, and the navigation frames (column, tree, header and the
// outstanding-question buttons) filled from the installation's templates.
#pragma once

#include <string>

namespace torvaline {

class Engine;
class ServiceHost;

// The id of the session the request serves: its slot's, else the transport's.
std::string CurrentSessionId(ServiceHost& host);
// Name k (from 1) of a comma-separated list such as the profile's NavSections; "" past its end.
std::string NthSectionName(const std::string& sections, int k);
// A template of the new-data folder, read whole; a missing one fails the request.
std::string ReadServiceTemplate(Engine& engine, const std::string& name);
// The base of the addresses the pages call back: the profile's URL for from-component
// requests, else its ASPURL, the control-message query and the queue token.
std::string ServiceBaseAddress(ServiceHost& host);
// The address of the short-list page that a script's SHORTLIST opens as a pop-up: the
// session's key, the time (so that each address differs) and the presentation style.
std::string ShortListRequestAddress(ServiceHost& host);
// The base address, the product code in upper case, the command, the session id, "RS=" and
// the page product code.
std::string FrameRequestAddress(ServiceHost& host, const std::string& command);

std::string BuildLoaderPage(ServiceHost& host);
// Reads the browser's width, height and kind from the "XX" target and writes the frame set.
std::string BuildFrameSet(ServiceHost& host);
std::string BuildNavigationColumn(ServiceHost& host);
std::string BuildNavigationTree(ServiceHost& host);
std::string BuildNavigationHeader(ServiceHost& host);
// "NP" or "NN": the outstanding-question button frames.
std::string BuildOutstandingButtonFrame(ServiceHost& host, bool previous);

}  // namespace torvaline
