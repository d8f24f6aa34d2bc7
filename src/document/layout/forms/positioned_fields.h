// Positioned form fields: "@(page,x,y,width,height,text)" in a row places the text fitted
// into a box on a page image (or a tick, or an underline), on the printer during a print run
// or on the document view's page picture, and leaves the row without the field.
#pragma once

#include <string>

namespace torvaline {

class DocumentLayout;

// Draws the row's fields that belong to the page being drawn and removes every field from
// the text; "@()" ends the fields of the row. True when no words are left to lay out.
[[nodiscard]] bool LayPositionedFields(DocumentLayout& layout, std::string& text);

}  // namespace torvaline
