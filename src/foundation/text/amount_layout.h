// Money answers laid out to the input mask of their field ("9999.99", "9,999,999.99"):
// the whole part right-aligned, ".00" added and thousands separators put in, the width of
// the field kept.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

struct Session;

struct AmountLayout {
    std::string text;
    // The amount has more digits than the mask has places. Nothing is dropped: the text
    // is then the value as given, and the caller tells the user.
    bool tooWide = false;
};

// An entry typed into a mask holding "9.99" with its whole part right-aligned before the
// mask's decimal point ("15  .50" in "9999.99" gives "  15.50"), then in its shown form.
// Other masks leave the entry as it is.
AmountLayout FormatAmountByPattern(const Session& session, std::string_view entry, std::string_view mask);

// A store value (">*1500") padded to its mask's width after its status prefix, with ".00"
// where the mask has decimals and the value none, and thousands separators where the
// blanks of the right-alignment leave room for them (">*    1,500.00").
AmountLayout AlignAmountText(std::string_view value, std::string_view mask);

}  // namespace torvaline
