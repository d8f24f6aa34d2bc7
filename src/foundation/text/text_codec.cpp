// The stored-text codec (the escape characters and the edition's substitution alphabets)
// and the answer scrambler; the tables are fixed by the files already written with them.
#include "foundation/text/text_codec.h"

#include <algorithm>
#include <array>

#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/random_source.h"

namespace torvaline {

namespace {

// ---- The stored-text codec ----------------------------------------------------------

// Editions whose codec alphabets carry three punctuation characters more.
constexpr CodeList secondKindEditions = "c1 c7 b9 e7 c3 b8 c6 d9 f4 d5 d7 d6 e3";

struct AlphabetPair {
    std::string_view plain;
    std::string_view scrambled;
};

// Interview files, INI passwords and script records already written depend on these
// alphabets: never change them.
constexpr AlphabetPair firstKind = {
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
    "Cca49bQHUv TV8dtfNjo5mKGSYJkqsEi12whOgLD3BWrZy7MAFuxeXlPn6zIp0R",
};
constexpr AlphabetPair secondKind = {
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-@",
    "LqMOREwnuCW.doa 6j7er2VT1A0s5lfBb@kZt-IH4mpXQ8Ny9G3KSFziPJxcvYUhgD",
};

// 1-based position of each byte in an alphabet, 0 for a byte that is not in it.
using Positions = std::array<int, 256>;

constexpr Positions positionsIn(std::string_view alphabet) {
    Positions positions{};
    for (std::size_t k = 0; k < alphabet.size(); ++k) {
        const auto byte = static_cast<unsigned char>(alphabet[k]);
        if (positions[byte] == 0) positions[byte] = static_cast<int>(k) + 1;
    }
    return positions;
}

// Decoding inverts encoding only when the scrambled alphabet holds each plain character once.
constexpr bool isPermutation(const AlphabetPair& pair) {
    if (pair.plain.size() != pair.scrambled.size()) return false;
    const Positions plain = positionsIn(pair.plain);
    const Positions scrambled = positionsIn(pair.scrambled);
    for (int byte = 0; byte < 256; ++byte) {
        if ((plain[byte] == 0) != (scrambled[byte] == 0)) return false;
    }
    return std::count_if(plain.begin(), plain.end(), [](int k) { return k != 0; }) ==
           static_cast<long>(pair.plain.size());
}

static_assert(firstKind.plain.size() == 63 && isPermutation(firstKind));
static_assert(secondKind.plain.size() == 66 && isPermutation(secondKind));

struct AlphabetTables {
    Positions plain;
    Positions scrambled;
};
constexpr AlphabetTables firstKindTables = {positionsIn(firstKind.plain), positionsIn(firstKind.scrambled)};
constexpr AlphabetTables secondKindTables = {positionsIn(secondKind.plain), positionsIn(secondKind.scrambled)};

// The substitutes for carriage return (162), line feed (164) and comma (167), and the
// escapes of 162 (as 174) and 167 (as 168). Applied one after the other over the whole
// text, the replacements never touch a byte an earlier one wrote, so each direction is
// one byte-for-byte map.
using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap escapeMap(bool encoding) {
    ByteMap map{};
    for (int byte = 0; byte < 256; ++byte) map[byte] = static_cast<unsigned char>(byte);
    if (encoding) {
        map[162] = 174;
        map['\r'] = 162;
        map['\n'] = 164;
        map[167] = 168;
        map[','] = 167;
    } else {
        map[162] = '\r';
        map[174] = 162;
        map[164] = '\n';
        map[167] = ',';
        map[168] = 167;
    }
    return map;
}

constexpr ByteMap encodeEscapes = escapeMap(true);
constexpr ByteMap decodeEscapes = escapeMap(false);

bool isSecondKindEdition(const std::string& edition) { return CodeIsOneOf(edition, secondKindEditions); }

// ---- The answer scrambler -----------------------------------------------------------

// The scrambler's table is these two runs and three single characters, repeated twelve
// times. e8 interview files already written depend on it: never change it.
constexpr std::string_view scramblerRunOne = "PUERSMV51Y6IWZHAF297JN0KCQXO8T43DBLG";
constexpr std::string_view scramblerRunTwo = "qezlphdoryjkctixgbfwsvanum";
constexpr std::array<char, 3> scramblerSingles = {' ', '.', '='};
constexpr int scramblerRepeats = 12;

constexpr std::array<char, 65> scramblerBase = [] {
    std::array<char, 65> base{};
    std::size_t at = 0;
    for (char c : scramblerRunOne) base[at++] = c;
    for (char c : scramblerRunTwo) base[at++] = c;
    for (char c : scramblerSingles) base[at++] = c;
    return base;
}();
constexpr int baseLength = static_cast<int>(scramblerBase.size());
constexpr int tableLength = baseLength * scramblerRepeats;
constexpr Positions scramblerPositions = positionsIn({scramblerBase.data(), scramblerBase.size()});

// A character's shift is its position in the text modulo this number.
constexpr int shiftModulus = 61;
constexpr int largestShift = shiftModulus - 1;
constexpr int largestKey = 255;
// Unscrambling looks a character up at or after this position of the repeated table.
constexpr int unscrambleStart = 1 + largestShift + largestKey;

// The table's characters are distinct, so a character's place in the repeated table is
// fixed modulo the base length and the table can be read through the base; these bounds
// make every place the two directions read lie inside the repeated table.
static_assert(std::count_if(scramblerPositions.begin(), scramblerPositions.end(), [](int k) { return k != 0; }) ==
              baseLength);
static_assert(baseLength + largestShift + largestKey <= tableLength);
static_assert(unscrambleStart + baseLength - 1 <= tableLength);

char tableAt(int position) { return scramblerBase[static_cast<std::size_t>((position - 1) % baseLength)]; }

int shiftOf(std::size_t position) { return static_cast<int>(position % shiftModulus); }

}  // namespace

std::string EncodeStoredText(const Session& session, std::string_view text, int direction, int shift) {
    const bool encoding = direction == 1;
    const bool secondKindPair = isSecondKindEdition(session.CompanyCode);
    const AlphabetPair& pair = secondKindPair ? secondKind : firstKind;
    const AlphabetTables& tables = secondKindPair ? secondKindTables : firstKindTables;
    const Positions& lookup = encoding ? tables.plain : tables.scrambled;
    const std::string_view output = encoding ? pair.scrambled : pair.plain;
    const ByteMap& escapes = encoding ? encodeEscapes : decodeEscapes;
    const auto length = static_cast<std::ptrdiff_t>(output.size());

    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char escaped = escapes[static_cast<unsigned char>(text[i])];
        std::ptrdiff_t k = lookup[escaped];
        if (k == 0) {
            result[i] = static_cast<char>(escaped);
            continue;
        }
        if (shift != 0) {
            // Wrapped modulo the alphabet's length, so that texts longer than the
            // alphabet stay inside it; for shorter texts this is the single wrap.
            const auto position = static_cast<std::ptrdiff_t>(i + 1);
            k = encoding ? ((k - 1 - position) % length + length) % length + 1 : (k - 1 + position) % length + 1;
        }
        result[i] = output[static_cast<std::size_t>(k - 1)];
    }
    return result;
}

std::string ScrambleStoredAnswerWithKey(std::string_view text, unsigned char key) {
    std::string result;
    result.reserve(text.size() + 1);
    result += static_cast<char>(key);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int p = scramblerPositions[static_cast<unsigned char>(text[i])];
        result += p == 0 ? text[i] : tableAt(p + shiftOf(i + 1) + key);
    }
    return result;
}

std::string ScrambleStoredAnswer(std::string_view text, int mode) {
    if (mode == 0) {
        unsigned char key = 0;
        RandomBytes(&key, 1);
        return ScrambleStoredAnswerWithKey(text, key);
    }
    if (text.empty()) return {};
    const int key = static_cast<unsigned char>(text[0]);
    std::string result;
    result.reserve(text.size() - 1);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int p = scramblerPositions[static_cast<unsigned char>(text[i])];
        if (p == 0) {
            result += text[i];
            continue;
        }
        // The first place of the character at or after the start position.
        const int q = unscrambleStart + ((p - unscrambleStart) % baseLength + baseLength) % baseLength;
        result += tableAt(q - shiftOf(i) - key);
    }
    return result;
}

}  // namespace torvaline
