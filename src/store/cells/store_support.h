// Small routines the answer store's branches share: name shaping, table-cell reading, fixed
// texts and code lists, edition tests, path pieces and one after-load adjustment.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// The value of an unanswered question: its prefix followed by this mark. Any value holding
// "?." counts as unanswered.
inline constexpr std::string_view UnansweredMarker = "?........?";

// A name whose first character is a prefix mark, reduced to its code and instance:
// "³" takes characters 2 to 8 padded to 8 (no instance); a name whose characters 2 to 6
// are "TMPST" or 2 to 8 "SURNAME" takes characters 2 to 9 (NUL characters made blanks)
// padded to 8; any other takes characters 2 to 8 padded to 8 and characters 10 and 11.
std::string NormaliseStoreName(std::string_view name);

// The text of the table cell (row, column) in a table answer "[r,c=text]...": the text
// after the cell's "=" up to the next "]". Absent: "No" when `returnTableNoText`, else "".
std::string GetGridCellText(std::string_view value, int row, int column, bool returnTableNoText);

// "1" to "6" give "JONE", "JTWO", "JTHRE", "JFOUR", "JFIVE", "JSIX"; anything else the fallback.
std::string GetJointGroupWord(std::string_view digit, const std::string& fallback);

// "0"-"9" give 0-9, "A"-"Z" 1-26, "a"-"z" 27-52, anything else 1; the ranges compare the
// whole text, so a longer text inside a range counts by its first character.
int CharacterToNumber(std::string_view character);

// Edition a3: the instance of an "_AQ1" key rounded down to a multiple of 10 (the key is
// changed in place and returned).
std::string MapAq1Instance(const Session& session, std::string& key);

// "" for exactly the unanswered mark, else the text.
std::string BlankUnansweredMarker(std::string_view text);
// Whether the text is a non-empty beginning of the unanswered mark ("?", "?.", ...).
[[nodiscard]] bool IsUnansweredMarkerPrefix(std::string_view text);

// Fixed texts: the ordinals " 1st 2nd ... 20th" in 4-character cells, the 38 codes of 8
// characters that "CHARITYS" counts, and the note shown after a language change.
std::string_view GetOrdinalsText();
std::string_view GetFixedVariableList();
std::string GetTranslationNote();

// Path pieces: the file name after the last "\" or "/"; the folder the interview came from
// (set from the path when none is known yet); the file name moved into that folder.
std::string GetFileNameOfPath(std::string_view path);
std::string InterviewFolderForPath(Engine& engine, const std::string& path);
std::string RehomePath(Engine& engine, const std::string& path);

// Whether two short texts (codes, ops) are the same, compared in place rather than by a
// library call.
[[nodiscard]] inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); ++at)
        if (a[at] != b[at]) return false;
    return true;
}

// Whether a text begins with a short text, compared in place.
[[nodiscard]] inline bool StartsWithText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameText(text.substr(0, start.size()), start);
}

// Whether a text (a store variable code, an op word) is one of a list, compared exactly.
// Edition and product codes are asked through `CodeIsOneOf` and their named lists instead.
[[nodiscard]] inline bool TextIsOneOf(std::string_view text, std::span<const std::string_view> list) {
    return std::any_of(list.begin(), list.end(), [text](std::string_view item) { return SameText(item, text); });
}

// The text without trailing blanks, and its first 8 characters without trailing blanks (a
// name's key 8), as views into it.
inline std::string_view TrimmedEndView(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}
inline std::string_view Key8View(std::string_view name) { return TrimmedEndView(name.substr(0, 8)); }

// A text's first 8 characters as one word, zeros past its end. A name begins with a text of
// up to 8 characters when its word, masked by `StartMask` of the text, equals the text's
// word masked the same way. `StartMask` with `caseless` also lets a name's letter stand in
// either case (bit 5 of each byte left out); it fixes nothing of a text that is not plain
// ASCII, whose upper-casing that test could miss.
inline std::uint64_t StartWord(std::string_view text) {
    std::uint64_t word = 0;
    if (text.size() >= 8) {
        std::memcpy(&word, text.data(), 8);
    } else {
        std::array<char, 8> bytes{};
        std::memcpy(bytes.data(), text.data(), text.size());
        std::memcpy(&word, bytes.data(), 8);
    }
    return word;
}
inline std::uint64_t StartMask(std::string_view text, bool caseless) {
    const std::size_t length = std::min<std::size_t>(text.size(), 8);
    if (caseless && std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return 0;
    const std::uint64_t mask = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
    return caseless ? mask & 0xDFDFDFDFDFDFDFDFull : mask;
}

// Whether a text begins with one of a list of texts.
[[nodiscard]] inline bool StartsWithAny(std::string_view text, std::span<const std::string_view> starts) {
    return std::any_of(starts.begin(), starts.end(),
                       [text](std::string_view start) { return text.starts_with(start); });
}

// Edition tests.
[[nodiscard]] bool IsEditionG4(const Session& session);
bool IsNotEditionG4(const Session& session);
// Codes that the referred-person test of "SAID" passes over in editions a9, c2, b2, a7.
[[nodiscard]] bool IsExemptReferredCode(const Session& session, std::string_view code);
bool ComposesClientNames(const Session& session);
// Whether a "^" name keeps its whole code (characters 2 to 9) rather than a repeating
// group's 7 characters and instance.
[[nodiscard]] bool UsesFullCaretCode(const Session& session, std::string_view name);
// The option "lite" finds "literary" in editions c3, b8, c6 and the second group.
[[nodiscard]] bool IsLiteraryMatch(const Session& session, std::string_view value, std::string_view option);

// After a load: when "ANTP2A" is "B", the instances of the "_TP106" cells above 5,599 are
// lowered by 400 until they are not.
void LowerTp106Instances(Engine& engine);

// The text of a value after its 2-character status prefix (values beginning ">"); a bare
// letter answer has no prefix.
std::string TextAfterPrefix(std::string_view value);
// The value's prefix: its first two characters when it begins ">", else "".
std::string StatusPrefixOf(std::string_view value);
// A text padded with blanks or cut to `width`.
std::string PadTo(std::string_view text, std::size_t width);

}  // namespace torvaline
