// Money laid out to a field's mask: the digits of the whole part counted, thousands
// separators put in and the text right-aligned to the mask's width.
#include "foundation/text/amount_layout.h"

#include <algorithm>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "script/commands/store/answer_forms.h"

namespace torvaline {

namespace {

// Characters of `text` before its first "." (all of it when it has none) that are neither
// blanks nor thousands separators: the digits (and sign) of the whole part.
int wholeDigits(std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    return static_cast<int>(std::count_if(whole.begin(), whole.end(), [](char c) { return c != ' ' && c != ','; }));
}

// The places a mask has for the whole part: its characters before the "." but the
// thousands separators.
int wholePlaces(std::string_view mask) {
    const std::string_view whole = mask.substr(0, mask.find('.'));
    return static_cast<int>(std::count_if(whole.begin(), whole.end(), [](char c) { return c != ','; }));
}

// Puts a separator before every third digit left of the point. Each one takes the place
// of the field's first character, which must be a blank of the right-alignment; when the
// blanks do not suffice for all of them, the amount stays without separators. An amount
// that has its separators already keeps them.
std::string withThousandsSeparators(const std::string& field) {
    if (InStr(field, ",") != 0) return field;
    const int point = InStr(field, ".");
    const int end = point == 0 ? static_cast<int>(field.size()) + 1 : point;
    std::string out = field;
    for (int i = end - 3; i >= 3; i -= 4) {
        if (out[static_cast<std::size_t>(i - 2)] == ' ') continue;
        if (out[0] != ' ') return field;
        out = Mid(out, 2, i - 2) + "," + Mid(out, i);
    }
    return out;
}

}  // namespace

AmountLayout FormatAmountByPattern(const Session& session, std::string_view entry, std::string_view mask) {
    if (InStr(mask, "9.99") == 0) return {std::string(entry)};
    const int point = InStr(mask, ".");
    if (wholeDigits(entry) > point - 1) return {std::string(entry), true};

    std::string whole = Left(entry, point - 1);
    if (const int blank = InStr(whole, " "); blank > 1) whole = Left(whole, blank - 1);
    whole = Replace(whole, " ", "");
    const std::string aligned = Space(point - 1 - static_cast<int>(whole.size())) + whole + Mid(entry, point);
    return {FormatAnswerText(session, aligned, -1)};
}

AmountLayout AlignAmountText(std::string_view value, std::string_view mask) {
    const int width = static_cast<int>(mask.size());
    const bool prefixed = !value.empty() && value.front() == '>';
    const std::string prefix = prefixed ? Left(value, 2) : std::string();
    std::string field = prefixed ? Mid(value, 3) : std::string(value);

    const bool tooWide = static_cast<int>(RTrim(field).size()) > width || wholeDigits(field) > wholePlaces(mask);
    if (tooWide) return {std::string(value), true};
    field = Left(field + Space(width), width);

    if (InStr(field, ".") == 0 && InStr(mask, ".") != 0) {
        const std::string amount = Trim(field) + ".00";
        if (static_cast<int>(amount.size()) > width) return {std::string(value), true};
        field = Space(width - static_cast<int>(amount.size())) + amount;
    }
    if (const int point = InStr(field, "."); point != 0) {
        for (int i = point; i < std::min(point + 2, width); ++i)
            if (field[static_cast<std::size_t>(i)] == ' ') field[static_cast<std::size_t>(i)] = '0';
    }
    return {prefix + withThousandsSeparators(field)};
}

}  // namespace torvaline
