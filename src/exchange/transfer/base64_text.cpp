// The encoding itself is OpenSSL's EVP_EncodeBlock, which writes RFC 4648 Base64 with
// padding and without line breaks, in one call for the whole input.
#include "exchange/transfer/base64_text.h"

#include <openssl/evp.h>

namespace torvaline {

ByteArray TextToBytes(std::string_view text) { return ByteArray(text.begin(), text.end()); }

ByteArray CodePointsToBytes(const std::u32string& text) {
    ByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text) bytes.push_back(c > 255 ? std::uint8_t('?') : static_cast<std::uint8_t>(c));
    return bytes;
}

std::string BytesToText(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string EncodeBase64Bytes(const ByteArray& bytes) {
    if (bytes.empty()) return {};
    // Four characters for every three bytes begun, and the NUL that EVP_EncodeBlock ends with.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return out;
}

std::string EncodeBase64Text(std::string_view text) { return EncodeBase64Bytes(TextToBytes(text)); }

}  // namespace torvaline
