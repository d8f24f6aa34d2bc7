// Answer formatting helpers: a stored number fitted to a decimal answer mask, the words
// that make a question or caption a name, address or reference, and the page-number text
// of a composed document page.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The value laid out in the mask's integer and decimal widths (decimals truncated, the
// integer part right-aligned and cut to the mask's width); a mask with "," gives the value
// as given; "FORMAT.ERROR" when the value cannot be handled.
std::string FormatNumberToMask(const std::string& value, const std::string& mask, const std::string& edition = {});
// 1 when the caption (lower-cased) holds a name, address or reference word, else 0.
int HasAddressWordInItem(const std::string& caption);
// 1 when the question text holds one of the question words (exact case) or "number",
// "ref", " no." (lower-cased), else 0.
int HasAddressWordInQuestion(const std::string& text);
// Sets PageNumberText for the page being composed: empty for page 1, else the product's
// "Page Number Format" (default "Page # of #") with the page and page count in its "#"s.
void FormatPageNumber(Engine& engine, int page, int pages);

}  // namespace torvaline
