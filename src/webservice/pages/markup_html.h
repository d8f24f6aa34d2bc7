// The text helpers of the web pages: the knowledge base's layout mark-up (bold, italic and
// underline markers, colour codes, image markers, tab stops, line breaks) turned into HTML,
// "$" store references filled in, underscores turned into blanks, image paths lowered and
// the client banner of the navigation frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// One text with layout mark-up as an HTML fragment, for the current profile, browser kind
// and page product. Every line of a many-line text is kept.
std::string MarkupToHtml(Engine& engine, const std::string& text);

// How SubstituteStoreValues puts the values in.
enum StoreValueUse : int {
    StoreValuesRaw = 0,        // as stored (answers built from answers, list names)
    StoreValuesForScript = 1,  // inside a script string: line ends as "\n", quotes as "'",
                               // the rest escaped for the string
    StoreValuesForHtml = 2,    // HTML text: values escaped, but for the panels the program
                               // builds from escaped parts
};
// Every "$NAME" replaced by the stored answer of NAME (its status prefix dropped); inserted
// values are scanned again. After MaxStoreValueRounds replacements the rest of the text is
// left as it stands and the stop is logged.
inline constexpr int MaxStoreValueRounds = 200;
std::string SubstituteStoreValues(Engine& engine, const std::string& text, int mode);

// The store name's value is HTML the program built from escaped parts (the schedule and
// chain panels, the kept pages, the ratings grid's cells): it goes into a page as built.
[[nodiscard]] bool IsBuiltPanelName(const std::string& name);

// Underscores turned into blanks, except in words holding "@" (e-mail addresses).
std::string UnderscoresToSpaces(const std::string& text);

// Every image path after "src=", "src = " and "url(" in lower case; nothing when an image
// reference has no closing character.
[[nodiscard]] std::optional<std::string> LowerCaseImagePaths(std::string_view html);
// The same in place; false (the text left as it was) when an image reference has no end.
[[nodiscard]] bool LowerCaseImagePathsInPlace(std::string& html);

// The client banner shown in place of the navigation frame's logo.
std::string BuildBrandBanner(Engine& engine);

}  // namespace torvaline
