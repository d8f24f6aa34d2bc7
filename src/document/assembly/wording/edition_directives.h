// The mark-up of paragraph texts that only some editions use: language switches, the
// numbered and lettered item markers, inline answer fields, list blocks punctuated as
// lists, lettered items as numbers and the gender word list.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ParagraphBuild;

// "LANGOFF", "LANG2" and "LANG1" (the first of each) removed in the editions that use them;
// they switch the document translation off or force the document language for the rest of
// the build.
std::string ApplyLanguageSwitches(Engine& engine, const std::string& text);

// "¼" becomes the paragraph's sub-item letter and ") ", "½" its item number and ") " (the
// letters restart with each numbered item); each advances once per paragraph.
std::string NumberItemMarkers(ParagraphBuild& build, const std::string& text);

// Each "[FREETYPE", "[AUTO-INSERT" or "[INSERT" field up to its "]" replaced by its fifth
// "~" part, or its fourth when the fifth is empty; a text of a share-table answer (`key`
// beginning "SDBDB8" or "SDNBN6") with no field left becomes one table row per line that
// holds a "%".
std::string ResolveInlineFields(const std::string& text, const std::string& key);

// Lettered items "a)" to "n)" (each a word of its own) numbered "1)" to "14)".
std::string NumberLetteredItems(const std::string& text);

// Every "COMSTART" ... "COMEND" block read as a list: its items joined by commas and a final
// " and "; in the editions whose items each end with a separator, that last one dropped.
std::string PunctuateListBlocks(Engine& engine, const std::string& text);
// Whether the edition and product punctuate list blocks.
[[nodiscard]] bool PunctuatesListBlocks(Engine& engine);

// The words of the gender word list (entries "word¼first¼second" between "><") replaced by
// the alternative for the client's gender, when the answer REP4 asks for it.
std::string ApplyGenderWordList(Engine& engine, const std::string& text, const std::string& wordList);

}  // namespace torvaline
