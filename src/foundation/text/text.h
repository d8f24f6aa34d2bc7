// The one set of text and number helpers of the program.
//
// Engine text is std::string holding Windows-1252 bytes exactly as the data, interview and
// INI files hold them; it may hold NUL and CR anywhere, so nothing here treats text as a C
// string. Positions are 1-based and lengths are counts of bytes, as the stored formats and
// the knowledge-base scripts count them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

// Substrings. A start below 1 counts as 1; a start past the end gives "". A negative
// length of Mid means "to the end"; Left and Right with a length below 1 give "".
std::string Mid(std::string_view text, int start, int length = -1);
std::string Left(std::string_view text, int length);
std::string Right(std::string_view text, int length);
// Mid as a statement: overwrites the bytes of `text` from `start` with `replacement`,
// never changing the length of `text`; a start past the end changes nothing.
void SetMid(std::string& text, int start, std::string_view replacement, int length = -1);

// Searches. Position of the first occurrence at or after `start` (InStr), or of the last one
// lying wholly within the first `start` bytes (InStrRev; -1 means the whole text), or 0 when
// there is none. A start past the end gives 0. An empty needle is found at `start` (InStr)
// or at the end (InStrRev with start -1), as the stored formats' callers expect.
int InStr(std::string_view haystack, std::string_view needle, int start = 1);
int InStrRev(std::string_view haystack, std::string_view needle, int start = -1);
// Case-blind over Windows-1252.
int InStrNoCase(std::string_view haystack, std::string_view needle, int start = 1);

// Case over Windows-1252: a-z, and the accented letters 224-254 but 247 (division sign),
// with the letters 154/138, 156/140, 158/142 and 255/159.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
char UCaseChar(char c);
char LCaseChar(char c);
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

// Blanks only (byte 32): tabs and other white space stay.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

std::string Space(int count);
std::string String(int count, char c);
std::string Replace(std::string_view text, std::string_view find, std::string_view with);
// Every "%" followed by two hexadecimal digits as the byte they give; any other "%" stays.
std::string PercentDecode(std::string_view text);

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped wherever they
// stand (so "1 2" is 12); "&H" and "&O" give hexadecimal and octal; an exponent "E"/"D" is
// read; the first other character ends the number, so "12,500" is 12. No number gives 0.
// "&H"/"&O" values of up to 16 bits read as 16-bit integers ("&HFFFF" is -1), larger ones
// and those marked with a trailing "&" ("&HFFFF&" is 65535) as 32-bit integers; a number
// too large for its type gives 0.
double Val(std::string_view text);

// Str: the plain decimal form that the housekeeping fields of the stored files and the
// names asking for it use: the number as text with a leading blank for a value that is not
// negative:
// 5 -> " 5", -5 -> "-5", 0.5 -> " .5", -0.5 -> "-.5". 15 significant digits, and the
// exponent form ("1E+16", "1E-05") for numbers below 0.0001 or whose plain digits, leading
// zeros after the point included, would need more than 15 places.
std::string Str(double value);
// The same without the leading blank (".5", "-5"): a number given as digits (of a value
// that may be negative, take its amount first), and numbers built into names, keys and
// table-cell marks ("[1,2=").
std::string CStr(double value);
// As Str for a single-precision value: 7 significant digits and places, leading blank.
std::string StrSingle(float value);

// Conversions with rounding half to even (2.5 -> 2, 3.5 -> 4). Out of range gives nothing:
// the caller reports the overflow.
[[nodiscard]] std::optional<std::int16_t> CInt(double value);
std::optional<std::int32_t> CLng(double value);
// Int rounds down (Int(-2.5) = -3); Fix cuts toward zero (Fix(-2.5) = -2).
double Int(double value);
double Fix(double value);

// Hexadecimal digits in upper case, without "&H" (Hex(255) = "FF"; negative numbers in
// two's complement of 32 bits).
std::string Hex(std::int64_t value);

// Format of a number by a picture: "0", "00", "000.00", "#", "##0.######", "##,###,###",
// "0.00", "#,##0.00" and the other patterns of "#", "0", "," and "." that the program uses.
// Digits placeholders past the number's own digits: "0" writes a zero, "#" nothing.
// A picture with "," groups the integer part by thousands. Unused "#" decimals drop, and
// a trailing "." with no decimals drops too. Rounding is half away from zero on the number's
// 15-digit decimal form. Other characters before and after the placeholders are copied; a
// result of zero has no "-". An empty picture gives CStr.
std::string Format(double value, std::string_view picture);

// The pieces of the text between single blanks, empty pieces kept ("a  b" gives "a", "",
// "b"); an empty text gives one empty piece.
std::vector<std::string> SplitAtBlanks(const std::string& text);

}  // namespace torvaline
