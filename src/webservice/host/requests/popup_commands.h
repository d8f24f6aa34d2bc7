// The commands of the question page's small windows: help, the overview locator, pick lists
// with their paging, category and search, the values chosen in pop-ups, and the insurance
// quote frames and detail pop-ups.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class ServiceHost;
enum class CommandEnding;

// Runs one of "HP", "LI", "CC", "F1", "OD", "OC", "PP", "VE", "PC", "VP", "PU"; false for
// any other command. A pop-up's page goes into the host's PageHtml (SendPageBuffer); a
// stored choice ends by showing the question page.
[[nodiscard]] bool RunPopupCommand(ServiceHost& host, const std::string& command, CommandEnding& ending);

// A value dialog text split into its three values at the first two "|": the first value is
// the whole text without one, a text with a single "|" keeps its second value.
std::array<std::string, 3> SplitValueDialogText(const std::string& text);

// The reasons text of a quote's rejections: "Item:" lines with the rejection id and the
// reasons under them, each line ended by CR LF.
std::string RejectionReasonsText(const std::string& reasons);

// A return request's chosen text as the pop-up sent it: every "%XX" escape decoded.
std::string DecodeChosenText(const std::string& text);

}  // namespace torvaline
