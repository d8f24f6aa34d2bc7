// Numbers to and from their two- and three-byte codes, high byte first, and leading zeros
// taken off a number text.
#include "foundation/text/number_codes.h"

namespace torvaline {

namespace {

// Going through unsigned char keeps bytes above 127 positive where char is signed; the index is
// not checked here, so callers test the length first.
unsigned byteAt(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

}  // namespace

std::string EncodeNumber2(std::int32_t value) {
    std::string code(2, '\0');
    // The result is then the same as the code of 0, so callers cannot tell the two apart.
    if (value < 0 || value > 0xFFFF) return code;
    // 300 becomes the bytes 1 and 44, which DecodeNumber2 reads back as 1 * 256 + 44.
    code[0] = static_cast<char>(value >> 8);
    code[1] = static_cast<char>(value & 0xFF);
    return code;
}

std::optional<std::string> EncodeNumber3(std::int32_t value) {
    if (value < 0 || value > 0xFFFFFF) return std::nullopt;
    std::optional<std::string> code(std::in_place, 3, '\0');
    (*code)[0] = static_cast<char>(value >> 16);
    (*code)[1] = static_cast<char>((value >> 8) & 0xFF);
    (*code)[2] = static_cast<char>(value & 0xFF);
    return code;
}

std::int32_t DecodeNumber2(std::string_view text) {
    if (text.size() < 2) return 0;
    return static_cast<std::int32_t>(byteAt(text, 0) * 256 + byteAt(text, 1));
}

std::int32_t DecodeNumber3(std::string_view text) {
    if (text.size() < 3) return 0;
    return static_cast<std::int32_t>(byteAt(text, 0) * 65536 + byteAt(text, 1) * 256 + byteAt(text, 2));
}

std::int32_t DecodeNumber3Padded(std::string_view text, int blanksAsZero) {
    if (text.size() < 3) return 0;
    auto weight = [&](std::size_t i) {
        const unsigned b = byteAt(text, i);
        return (blanksAsZero == -1 && b == ' ') ? 0u : b;
    };
    // The last byte is taken as it is: with -1, two blanks and "A" give 65, but three blanks give
    // 32.
    return static_cast<std::int32_t>(weight(0) * 65536 + weight(1) * 256 + byteAt(text, 2));
}

std::string StripLeadingZeros(std::string& text) {
    std::size_t zeros = 0;
    while (zeros < text.size() && text[zeros] == '0') ++zeros;
    text.erase(0, zeros);
    // Only the returned copy loses its trailing blanks: "007 " leaves "7 " in the caller's text
    // and returns "7"; "000" gives "" in both.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

}  // namespace torvaline
