// Conversion between engine text (Windows-1252 bytes) and UTF-8, used only at the edges:
// Qt strings, HTML, XML, SQLite, logs meant for people and readable source files.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

// Every byte has a UTF-8 form. The five bytes that Windows-1252 leaves undefined (129, 141,
// 143, 144, 157) become the C1 controls U+0081, U+008D, U+008F, U+0090, U+009D, so that
// every text survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);

// The inverse. A character that Windows-1252 cannot hold, and a byte that is not valid
// UTF-8, become "?".
std::string Utf8ToCp1252(std::string_view text);

// The Unicode code point of one Windows-1252 byte (the undefined five as their C1 controls).
char32_t Cp1252CodePoint(unsigned char byte);

}  // namespace torvaline
