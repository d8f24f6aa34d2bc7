// Text and number helpers with the semantics the stored formats were written with: 1-based
// positions, Windows-1252 case, the leading-number reading of Val and the number texts of Str
// and Format. Text is a byte container throughout; nothing stops at a NUL.
#include "foundation/text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>

namespace torvaline {
namespace {

constexpr std::size_t npos = std::string_view::npos;

using CaseTable = std::array<unsigned char, 256>;

// Windows-1252 letters: a-z, 224-254 but the division sign 247, and the four letters of the
// 128-159 block whose partners are not 32 apart.
constexpr std::array<std::array<unsigned char, 2>, 4> kOddLetterPairs{{
    {154, 138}, {156, 140}, {158, 142}, {255, 159},  // lower, upper
}};

constexpr CaseTable makeUpperTable() {
    CaseTable table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
    for (int c = 224; c <= 254; ++c)
        if (c != 247) table[c] = static_cast<unsigned char>(c - 32);
    for (const auto& pair : kOddLetterPairs) table[pair[0]] = pair[1];
    return table;
}

constexpr CaseTable makeLowerTable() {
    CaseTable table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
    for (int c = 192; c <= 222; ++c)
        if (c != 215) table[c] = static_cast<unsigned char>(c + 32);
    for (const auto& pair : kOddLetterPairs) table[pair[1]] = pair[0];
    return table;
}

constexpr CaseTable kUpper = makeUpperTable();
constexpr CaseTable kLower = makeLowerTable();

// Every byte other than an upper-case letter's own is that letter's lower case: a search
// without case looks for two bytes at most.
constexpr bool upperHasTwoFormsAtMost() {
    for (int c = 0; c < 256; ++c)
        if ((kUpper[c] != c && kLower[kUpper[c]] != c) || kUpper[kLower[kUpper[c]]] != kUpper[c]) return false;
    return true;
}
static_assert(upperHasTwoFormsAtMost());

std::string mapBytes(std::string_view text, const CaseTable& table) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return out;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UCaseChar(a[i]) != UCaseChar(b[i])) return false;
    return true;
}

// 0-based index of a 1-based start below 1 read as 1.
std::size_t startIndex(int start) { return start < 1 ? 0 : static_cast<std::size_t>(start - 1); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Reads a text as Val does: blanks, tabs and line feeds are invisible wherever they stand.
class ValReader {
public:
    explicit ValReader(std::string_view text) : text_(text) {}

    // The next visible character, or -1 at the end.
    int peek() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) ++pos_;
        return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
    }
    void next() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int radixDigit(int c, int radix) {
    int digit = 99;
    if (isDigit(c))
        digit = c - '0';
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    return digit < radix ? digit : -1;
}

// "&H" and "&O" numbers are integers: up to 16 bits they read as a 16-bit value (so "&HFFFF"
// is -1), up to 32 bits as a 32-bit value; larger ones overflow and give 0. A trailing "&"
// marks a 32-bit value ("&HFFFF&" is 65535).
double radixValue(ValReader& in, int radix) {
    std::uint64_t value = 0;
    for (int digit = radixDigit(in.peek(), radix); digit >= 0; digit = radixDigit(in.peek(), radix)) {
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) return 0;
        in.next();
    }
    const bool markedLong = in.peek() == '&';
    if (value <= 0xFFFFu && !markedLong) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Decimal digits of a number: the significant digits kept (at most kMaxDigits; a double holds
// 17) and the power of ten of the last one kept.
constexpr int kMaxDigits = 40;
constexpr int kExponentLimit = 100000;

struct DecimalDigits {
    char digits[kMaxDigits];
    int count = 0;
    int exponent = 0;
    bool any = false;  // a digit was read, even a zero

    void add(int c, bool afterPoint) {
        any = true;
        if (count == 0 && c == '0') {
            if (afterPoint) --exponent;
            return;
        }
        if (count < kMaxDigits) {
            digits[count++] = static_cast<char>(c);
            if (afterPoint) --exponent;
        } else if (!afterPoint) {
            ++exponent;
        }
    }
};

int readExponent(ValReader& in) {
    int c = in.peek();
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return 0;
    in.next();
    bool negative = false;
    c = in.peek();
    if (c == '-' || c == '+') {
        negative = c == '-';
        in.next();
    }
    int exponent = 0;
    for (c = in.peek(); isDigit(c); c = in.peek()) {
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        in.next();
    }
    return negative ? -exponent : exponent;
}

double decimalValue(ValReader& in) {
    bool negative = false;
    int c = in.peek();
    if (c == '-' || c == '+') {
        negative = c == '-';
        in.next();
    }
    DecimalDigits number;
    for (c = in.peek(); isDigit(c); c = in.peek()) {
        number.add(c, false);
        in.next();
    }
    if (c == '.') {
        in.next();
        for (c = in.peek(); isDigit(c); c = in.peek()) {
            number.add(c, true);
            in.next();
        }
    }
    if (!number.any) return 0;
    const int exponent = std::clamp(number.exponent + readExponent(in), -kExponentLimit, kExponentLimit);
    if (number.count == 0) return 0;

    char text[kMaxDigits + 16];
    char* end = std::copy_n(number.digits, number.count, text);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double value = 0;
    const auto result = std::from_chars(text, end, value);
    // Out of range: too small is zero; too large overflows, and no number gives 0.
    if (result.ec != std::errc{}) return 0;
    return negative ? -value : value;
}

// A finite, positive number's significant digits rounded to `precision` (at most 17), trailing
// zeros removed, and the power of ten of the first digit.
struct Significant {
    char digits[20];
    int count = 0;
    int exponent = 0;
};

Significant significantDigits(double magnitude, int precision) {
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision - 1).ptr;
    Significant out;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (isDigit(*p)) out.digits[out.count++] = *p;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    if (p != end) std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, out.exponent);
    return out;
}

// The plain number text: fixed digits when they need no more than `precision` digit places and
// the number is not below 0.0001, otherwise the exponent form "1.5E+16", "1E-05". No leading
// zero before the point (".5").
std::string numberText(double value, int precision, bool leadingBlank) {
    std::string out;
    if (value < 0)
        out += '-';
    else if (leadingBlank)
        out += ' ';
    if (value == 0) return out += '0';
    if (std::isnan(value)) return out += "1.#IND";
    if (std::isinf(value)) return out += "1.#INF";

    const Significant s = significantDigits(std::fabs(value), precision);
    const std::string_view digits(s.digits, static_cast<std::size_t>(s.count));
    const int e = s.exponent;
    const bool fixed = e < precision && e > -5 && (e >= 0 || -e - 1 + s.count <= precision);
    if (fixed && e >= 0) {
        const auto integerDigits = static_cast<std::size_t>(e + 1);
        out += digits.substr(0, integerDigits);
        if (digits.size() < integerDigits) out.append(integerDigits - digits.size(), '0');
        if (digits.size() > integerDigits) (out += '.') += digits.substr(integerDigits);
        return out;
    }
    if (fixed) {
        out += '.';
        out.append(static_cast<std::size_t>(-e - 1), '0');
        return out += digits;
    }
    out += digits[0];
    if (digits.size() > 1) (out += '.') += digits.substr(1);
    out += e < 0 ? "E-" : "E+";
    const int power = std::abs(e);
    if (power < 10) out += '0';
    char exponent[8];
    return out.append(exponent, std::to_chars(exponent, exponent + sizeof exponent, power).ptr);
}

// The value rounded half to even, when it fits in Integer.
template <typename Integer>
std::optional<Integer> roundHalfEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
    if (rounded < std::numeric_limits<Integer>::min() || rounded > std::numeric_limits<Integer>::max())
        return std::nullopt;
    return static_cast<Integer>(rounded);
}

// A numeric picture: literal text before and after the placeholders, the digits forced by
// "0" on either side of the point, the decimals allowed, and grouping by thousands.
struct Picture {
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

Picture readPicture(std::string_view picture) {
    Picture out;
    const std::size_t first = picture.find_first_of("0#.,");
    if (first == npos) {
        out.prefix = picture;
        return out;
    }
    const std::size_t last = picture.find_last_of("0#.,");
    out.prefix = picture.substr(0, first);
    out.suffix = picture.substr(last + 1);
    bool afterPoint = false;
    int integerPlaces = 0;
    int firstZero = -1;
    for (const char c : picture.substr(first, last - first + 1)) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            out.grouped = out.grouped || !afterPoint;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++out.maxDecimals;
                if (c == '0') out.minDecimals = out.maxDecimals;
            } else {
                if (c == '0' && firstZero < 0) firstZero = integerPlaces;
                ++integerPlaces;
            }
        }
    }
    out.minIntegerDigits = firstZero < 0 ? 0 : integerPlaces - firstZero;
    return out;
}

// The digits of `magnitude` with `decimals` digits after the point, rounded half away from
// zero on its 15-digit decimal form (so 2.675 gives 2.68 as the number reads, not as the
// binary value lies). The first `integerDigits` digits are the integer part.
struct FixedDigits {
    std::string digits;
    std::size_t integerDigits = 0;
};

FixedDigits fixedDigits(double magnitude, int decimals) {
    const Significant s = significantDigits(magnitude, 15);
    const int e = magnitude == 0 ? 0 : s.exponent;
    FixedDigits out;
    out.integerDigits = static_cast<std::size_t>(std::max(e + 1, 1));
    const std::size_t total = out.integerDigits + static_cast<std::size_t>(decimals);
    out.digits.resize(total, '0');
    for (std::size_t k = 0; k < total; ++k) {
        const int index = e - (static_cast<int>(out.integerDigits) - 1 - static_cast<int>(k));
        if (index >= 0 && index < s.count) out.digits[k] = s.digits[index];
    }
    const int roundingIndex = e + decimals + 1;
    if (magnitude == 0 || roundingIndex < 0 || roundingIndex >= s.count || s.digits[roundingIndex] < '5') return out;
    std::size_t k = total;
    while (k > 0 && out.digits[k - 1] == '9') out.digits[--k] = '0';
    if (k == 0) {
        out.digits.insert(out.digits.begin(), '1');
        ++out.integerDigits;
    } else {
        ++out.digits[k - 1];
    }
    return out;
}

// The integer digits after `zeros` padding zeros, with a "," before each group of three.
void appendGrouped(std::string& out, std::size_t zeros, std::string_view digits, bool grouped) {
    const std::size_t total = zeros + digits.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (grouped && i > 0 && (total - i) % 3 == 0) out += ',';
        out += i < zeros ? '0' : digits[i - zeros];
    }
}

}  // namespace

std::string Mid(std::string_view text, int start, int length) {
    const std::size_t from = startIndex(start);
    if (from >= text.size() || length == 0) return {};
    return std::string(text.substr(from, length < 0 ? npos : static_cast<std::size_t>(length)));
}

std::string Left(std::string_view text, int length) {
    if (length <= 0) return {};
    return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

std::string Right(std::string_view text, int length) {
    if (length <= 0) return {};
    const auto count = std::min(text.size(), static_cast<std::size_t>(length));
    return std::string(text.substr(text.size() - count));
}

void SetMid(std::string& text, int start, std::string_view replacement, int length) {
    const std::size_t from = startIndex(start);
    if (from >= text.size()) return;
    std::size_t count = std::min(replacement.size(), text.size() - from);
    if (length >= 0) count = std::min(count, static_cast<std::size_t>(length));
    std::copy_n(replacement.begin(), count, text.begin() + static_cast<std::ptrdiff_t>(from));
}

int InStr(std::string_view haystack, std::string_view needle, int start) {
    const std::size_t from = startIndex(start);
    if (from >= haystack.size()) return 0;
    if (needle.empty()) return static_cast<int>(from) + 1;
    const std::size_t at = haystack.find(needle, from);
    return at == npos ? 0 : static_cast<int>(at) + 1;
}

int InStrRev(std::string_view haystack, std::string_view needle, int start) {
    if (start == -1) start = static_cast<int>(haystack.size());
    if (start < 1 || static_cast<std::size_t>(start) > haystack.size()) return 0;
    if (needle.empty()) return start;
    const auto end = static_cast<std::size_t>(start);
    if (needle.size() > end) return 0;
    const std::size_t at = haystack.rfind(needle, end - needle.size());
    return at == npos ? 0 : static_cast<int>(at) + 1;
}

int InStrNoCase(std::string_view haystack, std::string_view needle, int start) {
    const std::size_t from = startIndex(start);
    if (from >= haystack.size()) return 0;
    if (needle.empty()) return static_cast<int>(from) + 1;
    if (needle.size() > haystack.size() - from) return 0;
    const std::string_view rest = needle.substr(1);
    // The bytes whose upper case is the needle's first are that letter in either case:
    // each is found with memchr, the next one of each kind kept until passed.
    const char upper = UCaseChar(needle[0]);
    const char lower = LCaseChar(upper);
    const char* base = haystack.data();
    const std::size_t end = haystack.size() - needle.size() + 1;  // first place not to try
    const auto next = [&](char c, std::size_t at) {
        const void* hit = std::memchr(base + at, c, end - at);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : end;
    };
    std::size_t nextUpper = next(upper, from);
    std::size_t nextLower = lower == upper ? end : next(lower, from);
    for (;;) {
        const std::size_t at = std::min(nextUpper, nextLower);
        if (at >= end) return 0;
        if (sameNoCase(haystack.substr(at + 1, rest.size()), rest)) return static_cast<int>(at) + 1;
        if (at == nextUpper)
            nextUpper = at + 1 < end ? next(upper, at + 1) : end;
        else
            nextLower = at + 1 < end ? next(lower, at + 1) : end;
    }
}

std::string UCase(std::string_view text) { return mapBytes(text, kUpper); }
std::string LCase(std::string_view text) { return mapBytes(text, kLower); }
char UCaseChar(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }
char LCaseChar(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && sameNoCase(a, b); }

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string LTrim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Space(int count) { return String(count, ' '); }

std::string String(int count, char c) {
    return count <= 0 ? std::string() : std::string(static_cast<std::size_t>(count), c);
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with) {
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != npos; at = text.find(find, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

double Val(std::string_view text) {
    ValReader in(text);
    if (in.peek() != '&') return decimalValue(in);
    in.next();
    const int kind = in.peek();
    in.next();
    if (kind == 'H' || kind == 'h') return radixValue(in, 16);
    if (kind == 'O' || kind == 'o') return radixValue(in, 8);
    return 0;
}

std::string Str(double value) { return numberText(value, 15, true); }
std::string CStr(double value) { return numberText(value, 15, false); }
std::string StrSingle(float value) { return numberText(value, 7, true); }

std::optional<std::int16_t> CInt(double value) { return roundHalfEven<std::int16_t>(value); }
std::optional<std::int32_t> CLng(double value) { return roundHalfEven<std::int32_t>(value); }

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

std::string Hex(std::int64_t value) {
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min()) bits = static_cast<std::uint32_t>(value);
    char text[20];
    const auto end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
    std::string out(text, end);
    for (char& c : out) c = UCaseChar(c);
    return out;
}

std::string Format(double value, std::string_view picture) {
    if (picture.empty() || !std::isfinite(value)) return CStr(value);
    const Picture p = readPicture(picture);
    const FixedDigits fixed = fixedDigits(std::fabs(value), p.maxDecimals);
    const std::string_view all = fixed.digits;

    std::string_view integer = all.substr(0, fixed.integerDigits);
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    std::string_view decimals = all.substr(fixed.integerDigits);
    while (decimals.size() > static_cast<std::size_t>(p.minDecimals) && decimals.back() == '0')
        decimals.remove_suffix(1);
    const bool zero = all.find_first_not_of('0') == npos;

    std::string out;
    out.reserve(picture.size() + all.size() + all.size() / 3 + 2);
    if (value < 0 && !zero) out += '-';
    out += p.prefix;
    const auto minDigits = static_cast<std::size_t>(p.minIntegerDigits);
    appendGrouped(out, minDigits > integer.size() ? minDigits - integer.size() : 0, integer, p.grouped);
    if (!decimals.empty()) (out += '.') += decimals;
    out += p.suffix;
    return out;
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t blank = text.find(' ', from);
        pieces.push_back(text.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
        if (blank == std::string::npos) return pieces;
        from = blank + 1;
    }
}

std::string PercentDecode(std::string_view text) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex(text[i + 1]);
            const int low = hex(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace torvaline
