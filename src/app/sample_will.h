// The sample will the program drafts on an edition's will product: a married client with a
// child of ten, two gifts and the residue shared 60/40, answered, then the document built
// from the will's precedents and given as plain text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

// The interview's answers in the order they are given: a question label and the value its
// cell takes (a repeated label answers the next asking of that question); "=" and a
// store name write that name directly.
using SampleAnswers = std::vector<std::pair<std::string, std::string>>;

// The married client's answers.
SampleAnswers SampleWillAnswers(Engine& engine);

// Starts a new interview with `answers`, walks the questions and builds the document.
void DraftWill(Engine& engine, const SampleAnswers& answers);

// The document table's rows as plain text, one paragraph a line (a numbered one after its
// number), variable tags and answer marks left out, clause headings on lines of their own.
// Layout proper is the layout engine's.
std::string DocumentAsPlainText(Engine& engine);

}  // namespace torvaline
