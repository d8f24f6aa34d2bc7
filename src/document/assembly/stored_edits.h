// The stored-edits merge: the freshly built paragraphs moved into the document table, in
// keep mode with the user's earlier edits, deletions and created paragraphs carried over.
#pragma once

#include <string>

namespace torvaline {

class Engine;

void MergeStoredEdits(Engine& engine);

// The text without "&", ".", CR, LF, blanks, commas and answer marks: how wordings compare.
std::string NormaliseForCompare(const std::string& text);

}  // namespace torvaline
