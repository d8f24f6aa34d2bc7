// An answer's stored form turned into its shown form: line breaks and "$" marks, grouped
// amounts, and the marker fields of rich answers.
#include "script/commands/store/answer_forms.h"

#include <algorithm>
#include <array>

#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

constexpr std::string_view storedDollar = "\xA7";
constexpr std::string_view lineBreak = "\r\n";
constexpr std::string_view numericMask = "9999999999";

// Editions that show plain amounts in numeric boxes with thousands separators.
constexpr CodeList amountGroupingEditions = "a9 c2 b2 a7";

// Inline fields of rich answers (edition a3, product ep): each kind is shown as its text
// between the kind's two marker characters.
struct FieldMarker {
    std::string_view start;
    char open;
    char close;
};
constexpr std::array<FieldMarker, 3> fieldMarkers = {{
    {"[FREETYPE", '\x95', '\x96'},
    {"[AUTO-INSERT", '\x93', '\x94'},
    {"[INSERT", '\x97', '\x98'},
}};

bool isGroupedAmount(const Session& session, std::string_view text, int boxIndex,
                     std::span<const std::string> stripMasks) {
    if (boxIndex < 0) return false;
    if (!CodeIsOneOf(session.CompanyCode, amountGroupingEditions)) return false;
    if (Val(text) <= 0 || text.find('/') != std::string_view::npos) return false;
    const auto strip = static_cast<std::size_t>(boxIndex / 10);
    return strip < stripMasks.size() && stripMasks[strip] == numericMask;
}

// Field `number` (1-based) of a marker's fields separated by "~"; "" when it has fewer.
std::string markerField(std::string_view fields, int number) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) {
        start = fields.find('~', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    return std::string(fields.substr(start, fields.find('~', start) - start));
}

// Replaces every marker of one kind, from its "[" to the next "]" (or the end), by its
// shown text, field 5 or else field 4, between the kind's marker characters.
void showFieldMarkers(std::string& text, const FieldMarker& marker) {
    for (int at = InStr(text, marker.start); at != 0;) {
        const int end = InStr(text, "]", at);
        const int stop = end == 0 ? static_cast<int>(text.size()) + 1 : end;
        const std::string fields = Mid(text, at + 1, stop - at - 1);
        std::string shown = markerField(fields, 5);
        if (shown.empty()) shown = markerField(fields, 4);
        const std::string replacement = marker.open + shown + marker.close;
        text = Left(text, at - 1) + replacement + Mid(text, stop + 1);
        at = InStr(text, marker.start, at + static_cast<int>(replacement.size()));
    }
}

}  // namespace

std::string FormatAnswerText(const Session& session, std::string_view stored, int boxIndex,
                             std::span<const std::string> stripMasks) {
    std::string text = Replace(stored, storedDollar, "$");
    for (const std::string_view form : {" && ", " &&", "&& ", "&&"}) text = Replace(text, form, lineBreak);

    if (isGroupedAmount(session, text, boxIndex, stripMasks)) text = Format(Val(Replace(text, ",", "")), "###,###,###");

    if (CodeIsOneOf(session.CompanyCode, EditorRightEditions) && CodeIsOneOf(session.ProductCode, EditorRightProducts))
        for (const FieldMarker& marker : fieldMarkers) showFieldMarkers(text, marker);
    return text;
}

std::string FormatAnswerNumber(const Session& session, std::string_view shown, std::int16_t boxIndex,
                               std::span<const std::string> stripMasks) {
    std::string text(shown);
    if (isGroupedAmount(session, text, boxIndex, stripMasks)) text = Replace(text, ",", "");
    text = Replace(text, "$", storedDollar);
    return Replace(text, lineBreak, " && ");
}

}  // namespace torvaline
