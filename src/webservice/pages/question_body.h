// The body of one question strip of the web question page: its text, answer controls,
// buttons and pop-up launchers, written into the page's question buffers from what the
// question presentation's load-only build left.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Writes strip `strip` (1 for the page's first) of the question that BuildQuestionStrip
// has just read, with the current question number set to it.
void BuildQuestionBodyHtml(Engine& engine, int strip);

// The options of a drop-down list: one "<OPTION>" line per entry of the question's pick
// list, for the code of six digits (question number, then the list item's number).
std::string BuildOptionList(Engine& engine, const std::string& code);

}  // namespace torvaline
