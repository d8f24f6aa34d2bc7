// The pop-up windows of the web questionnaire: the overview locator, pick lists, help, the
// charity list and the percentage selector for shares. The dispatcher prepares the interview
// and calls BuildPopupPage; the page it leaves in PageHtml is the reply.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Fills PageHtml with the pop-up of `kind` ("OverView", "List", "Help"), heading `title`
// and pop-up `code` (question number in characters 1 to 3, then the item; a final "C" asks
// for the charity list). A template file that cannot be read throws.
void BuildPopupPage(Engine& engine, const std::string& kind, const std::string& title, const std::string& code);

// The percentage selector for a share of at most `maximum` percent, for pop-up `code`.
std::string BuildPercentageSelector(Engine& engine, const std::string& maximum, const std::string& code);
// The charity page of product qy, from "uvra_charlist.htm".
std::string BuildCharityPage(Engine& engine);

}  // namespace torvaline
