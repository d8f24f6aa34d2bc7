// What the knowledge base's HTML templates are filled with, shared by the HTML-file
// questions, the ratings and quote grids and the property-chain panels: template files read
// from the new-data folder, their body, the cutting of marked spans, the "$" store names
// and the address of the quote pop-up.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class Engine;

// The value of store name `name` without its status prefix; "" when unanswered.
std::string TemplateValue(Engine& engine, const std::string& name, const std::string& option = {});

// The bytes of template `name` in the new-data folder (Windows-1252, as written); nothing
// when the file cannot be read.
[[nodiscard]] std::optional<std::string> ReadTemplateFile(Engine& engine, const std::string& name);

// The text between the ">" that closes "<BODY" and "</BODY"; nothing when either is missing.
// `anyCase` finds the tags in any case, else only in upper case.
[[nodiscard]] std::optional<std::string> TemplateBody(const std::string& text, bool anyCase = false);

// Takes out of `text` the span from the first `start` (at or after `from`) up to `end`:
// with `end` itself when `withEnd`, else up to the character before it. False, and the
// text unchanged, when either is missing.
[[nodiscard]] bool CutSpan(std::string& text, const std::string& start, const std::string& end, bool withEnd = true,
                           int from = 1);
// Replaces the first `word` of `text` by `with`; false when there is none.
bool ReplaceFirst(std::string& text, const std::string& word, const std::string& with);

// What a "$" name whose value is empty leaves.
enum class EmptyStoreValue {
    Nothing,          // the "$" and the name go
    Blank,            // "&nbsp;" in their place
    BlankOrQuoteGap,  // "&nbsp;", but after an apostrophe the name's terminator goes too
};
// Every "$NAME" of `text` (NAME ends before the next blank or "<", or with the text)
// replaced by NAME's value without its status prefix, escaped as HTML text; the panels the
// program builds and the grid's cells go in as built. Each value is inserted once: the
// search goes on after it, so a value naming itself cannot loop. With `withTerminator`
// the blank or "<" after a name goes with it.
std::string FillStoreNames(Engine& engine, const std::string& text, EmptyStoreValue empty, bool withTerminator = false);

// The arguments of the window.open of a quote template's "URLADDRESS": the "PU" request for
// `reference` in quotes, "+HTMLVal", the window name "TorvPopUp" and the features of a
// `width` x `height` window centred on the browser's screen.
std::string QuotePopupArguments(Engine& engine, const std::string& reference, int width, int height);

}  // namespace torvaline
