// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks) for the ENCRYPT2STORE
// command, and the one-byte-per-character conversions it goes through. Engine text is
// Windows-1252 bytes already, so a "character" here is one byte of it; text that reaches
// these routines as code points (a Qt string, UTF-8 read elsewhere) goes through
// CodePointsToBytes first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

using ByteArray = std::vector<std::uint8_t>;

// One byte per character of engine text.
ByteArray TextToBytes(std::string_view text);
// One byte per code point; a code point above 255 becomes the code of "?".
ByteArray CodePointsToBytes(const std::u32string& text);
// One character per byte.
std::string BytesToText(const ByteArray& bytes);
// The Base64 text of the bytes; an empty array gives "".
std::string EncodeBase64Bytes(const ByteArray& bytes);
// TextToBytes, then EncodeBase64Bytes.
std::string EncodeBase64Text(std::string_view text);

}  // namespace torvaline
