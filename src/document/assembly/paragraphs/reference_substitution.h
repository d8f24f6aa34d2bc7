// Precedent texts fetched with their conditions applied for printed forms, footnotes cut
// from answers or gathered from them, and the tab after a list item's label.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The precedent's text in the document language with its own condition block applied;
// "" for a label the precedent index does not hold.
std::string SubstituteReference(Engine& engine, const std::string& label);
// Key "  ": the text without its footnotes. Any other key: the texts of the footnotes of
// that key alone. Line breaks are doubled and the result trimmed.
std::string ExpandInsertMarkers(Engine& engine, const std::string& text, const std::string& key);
// ">*" and the footnote texts of `key` from the answers of the questions reached so far.
std::string CollectInsertTexts(Engine& engine, const std::string& key);
// ">*" and the number of those answers holding "[" and the word.
std::string CountQuestionsMentioning(Engine& engine, const std::string& word);
// A tab to 1650 twips after the label of a list item (after its first ")").
std::string TabAfterListLabel(const std::string& text);

}  // namespace torvaline
