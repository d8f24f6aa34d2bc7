// Script commands on the document of the PDF form window: a page duplicated, a PDF file
// appended, and the lasting power of attorney's forms filled and saved as one PDF.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

// DUPLICATE_PDF_PAGE n: page n is copied as page n + 1.
void DuplicatePdfPage(ScriptContext& context, const std::string& argument);
// APPEND PAGE name: the PDF file of that name in the forms' data folder is appended.
void AppendPage(ScriptContext& context, const std::string& argument);
// LPA SAVE path: the first form, the registration form and the notice form (when the
// answers ask for them), each filled, saved together as the one PDF file `path`.
void LpaSave(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
