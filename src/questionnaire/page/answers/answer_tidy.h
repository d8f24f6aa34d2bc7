// The tidying of an answer's blanks before it is used: blanks at the end removed and inner
// runs of blanks collapsed, except in the address fields of editions that keep their
// inner spacing. Blanks at the start stay.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct Session;

// `name` is the store variable code or address field name the text belongs to.
std::string TidyAnswerText(const Session& session, const std::string& text, const std::string& name);
std::string TidyAnswerText(Engine& engine, const std::string& text, const std::string& name);
// The same, on the text itself.
void TidyAnswerTextInPlace(const Session& session, std::string& text, const std::string& name);

}  // namespace torvaline
