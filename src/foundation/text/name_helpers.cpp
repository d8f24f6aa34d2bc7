// The parts of a full name, surname-first and capitalised forms, item codes, and the
// apostrophe and substitute characters of database values and data files.
#include "foundation/text/name_helpers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose database values double an apostrophe; the others store it as character 141.
constexpr CodeList apostropheDoublingEditions = "a8 a2 a6 a9 c2 b2 a7";
// Editions that keep names as they were typed.
constexpr CodeList namesAsTypedEditions = "a2 a3";
// The edition whose "middle" name part keeps the surname.
constexpr CodeList middleKeepsSurnameEditions = "b4";

// The text after the first blank, or "" when there is none.
std::string afterFirstBlank(std::string_view text) {
    const int blank = InStr(text, " ");
    return blank == 0 ? std::string{} : Mid(text, blank + 1);
}

std::string middleNames(const Session& session, std::string_view name) {
    std::string trimmed = RTrim(name);
    if (!CodeIsOneOf(session.CompanyCode, middleKeepsSurnameEditions)) {
        const int lastBlank = InStrRev(trimmed, " ");
        if (lastBlank == 0) return {};
        trimmed = Left(trimmed, lastBlank - 1);
    }
    return afterFirstBlank(trimmed);
}

std::string givenNames(std::string_view name) {
    const std::string trimmed = RTrim(name);
    const int lastBlank = InStrRev(trimmed, " ");
    return lastBlank == 0 ? trimmed : RTrim(Left(trimmed, lastBlank - 1));
}

bool beginsWith(const std::string& text, std::size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

}  // namespace

std::string SplitFullName(const Session& session, std::string_view name, std::string_view part) {
    if (part == "first") {
        const int blank = InStr(name, " ");
        return blank == 0 ? std::string(name) : Left(name, blank - 1);
    }
    if (part == "middle") return middleNames(session, name);
    if (part == "last") {
        const std::string trimmed = RTrim(name);
        return Mid(trimmed, InStrRev(trimmed, " ") + 1);
    }
    if (part == "firstnames") return givenNames(name);
    return std::string(name);
}

std::string FormatSurnameFirst(std::string_view name) {
    const std::string text = RTrim(name);
    if (text.empty()) return {};
    // Each word keeps the blank behind it; two blanks in a row give a word of one blank.
    std::vector<std::string> words;
    std::size_t start = 0;
    const std::string padded = text + " ";
    while (start < padded.size()) {
        const std::size_t blank = padded.find(' ', start);
        words.push_back(padded.substr(start, blank - start + 1));
        start = blank + 1;
    }
    std::string result = words.back().substr(0, words.back().size() - 1) + ", ";
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (i == 0)
            result += words[i];
        else
            result += std::string(1, words[i][0]) + " ";
    }
    return result;
}

std::string CapitaliseName(const Session& session, std::string_view text) {
    if (CodeIsOneOf(session.CompanyCode, namesAsTypedEditions) || text.empty()) return std::string(text);
    std::string name = LCase(text) + " ";
    // A word ends at a blank or a hyphen.
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find_first_of(" -", start);
        if (end == std::string::npos) end = name.size();
        const std::size_t length = end - start;
        if (length > 0) {
            name[start] = UCaseChar(name[start]);
            if (beginsWith(name, start, "Mc") && length >= 3)
                name[start + 2] = UCaseChar(name[start + 2]);
            else if (beginsWith(name, start, "Mac") && length >= 4)
                name[start + 3] = UCaseChar(name[start + 3]);
        }
        start = end + 1;
    }
    name = Replace(name, "Van Der ", "van der ");
    name = Replace(name, "Van Den ", "van den ");
    name = Replace(name, "Van De ", "van de ");
    const std::size_t apostrophe = name.find('\'');
    if (apostrophe != std::string::npos && apostrophe + 1 < name.size())
        name[apostrophe + 1] = UCaseChar(name[apostrophe + 1]);
    return RTrim(name);
}

std::string NormaliseItemCode(std::string_view code) {
    if (Mid(code, 2, 1) != " ") return std::string(code);
    return Left(code, 1) + Mid(code, 3, 5) + "00" + Mid(code, 9, 1);
}

std::string EscapeApostrophes(const Session& session, std::string_view text) {
    if (CodeIsOneOf(session.CompanyCode, apostropheDoublingEditions)) return Replace(text, "'", "''");
    return Replace(text, "'", "\x8D");
}

std::string RestoreEscapedText(std::string_view text) {
    std::string result = Replace(text, "\xBF", "\r\n");
    result = Replace(result, "\xC0", ",");
    return Replace(result, "\xC1", "\"");
}

std::string RestoreCommas(std::string_view text) { return Replace(text, "\xBC", ","); }

std::string CutAtNullChar(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return Trim(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::string AddNullTerminator(std::string_view text) {
    std::string result(text);
    result += '\0';
    return result;
}

}  // namespace torvaline
