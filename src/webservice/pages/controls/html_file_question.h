// A question whose text is HTMLFILE= and a quoted template name: its body is the template's
// page, filled from the store and the quote temporaries. A ratings grid ("Ratings_Grid" in
// the name) is filled as its grid; a quote grid ("Quote_Grid") first gets its pop-up
// commands and loses the rows of unused insurers; every other template only the general
// filling: the insurer selection buttons, the selected column, the "$" store names, the
// no-quote cells and the pop-up address.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Writes the question of text `questionText` into QuestionHtml as one line and adds its
// term to TableSet; a template that cannot be read or filled writes the red error line
// instead, and no term.
void WriteHtmlFileQuestion(Engine& engine, const std::string& questionText);

// The template name of an HTMLFILE= text, with "_NS" before its first "." for browser kind
// "NS"; nothing when an NS name has no ".".
std::string HtmlFileTemplateName(const std::string& questionText, bool ns, bool& valid);

}  // namespace torvaline
