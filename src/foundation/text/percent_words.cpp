// The "percent.dat" word table loaded once and looked up by record type, the words of a
// percentage or fraction built from its records, and the sum of the shares in a text.
#include "foundation/text/percent_words.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::size_t keyWidth = 6;  // characters 3 to 8 of a record
constexpr int wordsColumn = 9;

}  // namespace

bool PercentWords::loadTable() {
    if (!table_.empty()) return true;
    std::ifstream in(engine_.paths().toHost("percent.dat"), std::ios::binary);
    if (!in) return false;
    table_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !table_.empty();
}

// A record is found by the line feed in front of it, so the heading line never is. A key
// with no record has no words: writing some other line's words into a document would be
// worse than writing none.
std::string PercentWords::recordWords(char type, std::string_view key) const {
    if (key.empty() || key.size() >= keyWidth || key.find(' ') != std::string_view::npos) return {};
    std::string needle = "\n";
    needle += type;
    needle += ' ';
    needle.append(key);
    needle += ' ';
    const int found = InStr(table_, needle);
    if (found == 0) return {};
    const int start = found + wordsColumn;  // the line begins after the line feed
    const std::size_t end = table_.find_first_of("\r\n", static_cast<std::size_t>(start - 1));
    const int length = end == std::string::npos ? -1 : static_cast<int>(end) - (start - 1);
    return Trim(Mid(table_, start, length));
}

std::string PercentWords::translated(std::string_view phrase) {
    return TranslateDocumentPhrase(engine_, std::string(phrase));
}

std::string PercentWords::fractionWords(std::string_view fraction, bool translate) {
    auto shown = [&](const std::string& words) { return translate ? translated(words) : words; };
    if (std::string whole = recordWords('2', fraction); !whole.empty()) return shown(whole);
    const int slash = InStr(fraction, "/");
    if (slash == 0) return {};
    const std::string numerator = recordWords('1', Left(fraction, slash - 1));
    const std::string denominator = recordWords('3', Mid(fraction, slash + 1));
    if (numerator.empty() || denominator.empty()) return {};
    return shown(numerator) + " " + shown(denominator);
}

std::string PercentWords::PercentToWords(std::string_view percentage) {
    if (!loadTable()) return {};
    const std::string text = Trim(percentage);
    const int firstBlank = InStr(text, " ");
    const std::string first = firstBlank == 0 ? text : Left(text, firstBlank - 1);
    std::string second;
    if (firstBlank != 0) {
        const int secondBlank = InStr(text, " ", firstBlank + 1);
        second = secondBlank == 0 ? Mid(text, firstBlank + 1) : Mid(text, firstBlank + 1, secondBlank - firstBlank - 1);
    }

    std::string out;
    std::string decimals;
    if (!second.empty()) {
        const std::string whole = recordWords('1', first);
        const std::string fraction = fractionWords(second, true);
        if (whole.empty() || fraction.empty()) return {};
        out = "(" + translated(whole) + " " + translated("and") + " " + fraction + " " + translated("percent") + ")";
    } else if (InStr(first, "/") != 0) {
        const std::string fraction = fractionWords(first, false);
        if (fraction.empty()) return {};
        out = "(" + fraction + " percent)";
    } else {
        const int point = InStr(first, ".");
        const std::string whole = recordWords('1', point == 0 ? first : Left(first, point - 1));
        if (whole.empty()) return {};
        if (point != 0) decimals = Mid(first, point + 1);
        out = "(" + translated(whole) + " " + translated("percent") + ")";
    }
    out[1] = UCaseChar(out[1]);
    if (decimals.empty()) return out;

    // "(Twelve point five percent)": the digits after the point, one by one, go in front
    // of the word for "percent".
    const std::string percentWord = translated("percent");
    const int at = std::max(InStr(out, percentWord), 2);
    std::string spoken = Left(out, at - 1) + translated("point") + " ";
    for (const char digit : decimals) {
        const std::string words = recordWords('1', std::string_view(&digit, 1));
        if (words.empty()) return {};
        spoken += translated(words) + " ";
    }
    return spoken + Mid(out, at);
}

int SumPercentages(std::string_view text) {
    std::string shares = Replace(Replace(text, "] %", "%"), "]%", "%");
    shares = Replace(Replace(shares, " ]", "]"), " %", "%");
    float total = 0;
    for (int percent = InStr(shares, "%"); percent != 0; percent = InStr(shares, "%", percent + 1)) {
        if (percent == 1) continue;
        const int start = std::max(InStrRev(shares, " ", percent - 1), InStrRev(shares, "~", percent - 1));
        if (start == 0) continue;
        total += static_cast<float>(Val(Mid(shares, start + 1, percent - start - 1)));
    }
    const double truncated = Fix(static_cast<double>(total) * 10000) / 10000;
    return truncated == 100 ? 100 : 0;
}

}  // namespace torvaline
