// The encoding is RFC 4648 Base64 with padding and without line breaks.
#include "exchange/transfer/base64_text.h"

namespace torvaline {

// Engine text is already one byte per character, so the copy changes no value.
ByteArray TextToBytes(std::string_view text) { return ByteArray(text.begin(), text.end()); }

ByteArray CodePointsToBytes(const std::u32string& text) {
    ByteArray bytes;
    bytes.reserve(text.size());
    // Code points 0 to 255 keep their number as the byte: 233 gives byte 233, while 8364 is too
    // big for one byte and gives 63, the code of "?".
    for (const char32_t c : text) bytes.push_back(c > 255 ? std::uint8_t('?') : static_cast<std::uint8_t>(c));
    return bytes;
}

std::string BytesToText(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string EncodeBase64Bytes(const ByteArray& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes takes four characters, so 4 bytes need 4 * ((4 + 2) / 3) =
    // 8.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        // Three bytes make four characters; a last group of one or two is padded with "=".
        const std::size_t left = bytes.size() - at;
        // The group holds 24 bits with the first byte on top, and absent bytes count as zero. The
        // two bytes 4D 61 give 4D6100, whose six-bit slices are 19, 22 and 4, so the text is "TWE"
        // and one "=".
        const std::uint32_t group = (std::uint32_t{bytes[at]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[at + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[at + 2]} : 0);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        out += left > 1 ? digits[(group >> 6) & 63] : '=';
        out += left > 2 ? digits[group & 63] : '=';
    }
    return out;
}

std::string EncodeBase64Text(std::string_view text) { return EncodeBase64Bytes(TextToBytes(text)); }

}  // namespace torvaline
