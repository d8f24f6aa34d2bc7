// Windows-1252 <-> UTF-8. Bytes below 128 and from 160 are the same code points in both;
// only the block 128-159 needs a table.
#include "foundation/text/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace torvaline {
namespace {

// Code points of the bytes 128-159. The five bytes Windows-1252 leaves undefined map to the C1
// control of the same number, so they come back unchanged.
constexpr std::array<char32_t, 32> kHighBlock{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 128-135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 136-143
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 144-151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 152-159
};

char32_t codePoint(unsigned char byte) { return byte >= 128 && byte < 160 ? kHighBlock[byte - 128] : byte; }

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The Windows-1252 byte of a code point, or "?" when it has none.
char cp1252Byte(char32_t cp) {
    if (cp < 128 || (cp >= 160 && cp < 256)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i)
        if (kHighBlock[i] == cp) return static_cast<char>(128 + i);
    return '?';
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[pos], advancing pos past it; an invalid sequence (bad
// lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF) gives kInvalid
// and skips one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, cp = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, cp = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, cp = lead & 0x07u, minimum = 0x10000;
    } else {
        return kInvalid;
    }
    if (text.size() - pos < static_cast<std::size_t>(length)) return kInvalid;
    for (int i = 0; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    pos += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char byte) { return codePoint(byte); }

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    // Runs of bytes below 128, nearly all of a page, are copied as they stand; the run's end
    // is sought eight bytes at a time.
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    const char* const data = text.data();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + end, 8);
            if ((word & highBits) != 0) break;
            end += 8;
        }
        while (end < text.size() && static_cast<unsigned char>(data[end]) < 0x80) ++end;
        out.append(data + at, end - at);
        if (end == text.size()) break;
        appendUtf8(out, codePoint(static_cast<unsigned char>(data[end])));
        at = end + 1;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = decodeUtf8(text, pos);
        out += cp == kInvalid ? '?' : cp1252Byte(cp);
    }
    return out;
}

}  // namespace torvaline
