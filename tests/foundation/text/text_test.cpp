/*
 * Pins down the text and number functions of the library, which count places in a text from 1 and
 * fold case by Windows-1252. A test with many inputs fills a table of local Case rows and loops
 * over it; the EXPECT macros let the loop run on after a failed row. Literals holding NUL carry
 * the s suffix, since a plain one would end at its first NUL when made into a string. The tests
 * share only the constant kWithNul and can run in any order.
 */
#include "foundation/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torvaline {
namespace {

using namespace std::string_literals;

// Texts with NUL and CR inside, as base-256 codes and free cells hold them.
const std::string kWithNul = "ab\0cd\r\0ef"s;

// A negative length takes the rest of the text, whether -1 or -7, while 0 takes nothing. A start
// below 1 counts as 1 without shortening the length: start -5 with length 2 still gives "ab".
TEST(Text, MidCountsFromOneAndClampsStartAndLength) {
    struct Case {
        std::string text;
        int start;
        int length;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 1, -1, "abcdef"}, {"abcdef", 2, 3, "bcd"}, {"abcdef", 4, 100, "def"},
        {"abcdef", 6, 1, "f"},       {"abcdef", 7, 1, ""},    {"abcdef", 100, -1, ""},
        {"abcdef", 0, 2, "ab"},      {"abcdef", -5, 2, "ab"}, {"abcdef", 3, 0, ""},
        {"abcdef", 3, -7, "cdef"},   {"", 1, 5, ""},          {kWithNul, 3, 4, "\0cd\r"s},
        {kWithNul, 7, -1, "\0ef"s},
    };
    for (const Case& c : cases) EXPECT_EQ(Mid(c.text, c.start, c.length), c.expected) << c.start << "," << c.length;
}

TEST(Text, LeftAndRightTakeAtMostTheTextAndNothingForLengthsBelowOne) {
    struct Case {
        std::string text;
        int length;
        std::string left;
        std::string right;
    };
    const Case cases[] = {
        {"abcdef", 2, "ab", "ef"},
        {"abcdef", 6, "abcdef", "abcdef"},
        {"abcdef", 9, "abcdef", "abcdef"},
        {"abcdef", 0, "", ""},
        {"abcdef", -1, "", ""},
        {"", 3, "", ""},
        {kWithNul, 3, "ab\0"s, "\0ef"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Left(c.text, c.length), c.left) << c.length;
        EXPECT_EQ(Right(c.text, c.length), c.right) << c.length;
    }
}

// The number of places written is the least of three: the length if not negative, the size of the
// new text, and the room from start to the end. For "abcdef" at 5 with "XYZ" the room is 2, so
// "XY" goes in.
TEST(Text, SetMidOverwritesInPlaceWithoutChangingTheLength) {
    struct Case {
        std::string text;
        int start;
        std::string with;
        int length;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 2, "XY", -1, "aXYdef"},
        {"abcdef", 5, "XYZ", -1, "abcdXY"},
        {"abcdef", 1, "XYZ", 2, "XYcdef"},
        {"abcdef", 2, "X", 5, "aXcdef"},
        {"abcdef", 7, "XY", -1, "abcdef"},
        {"abcdef", 0, "X", -1, "Xbcdef"},
        {"abcdef", 3, "XY", 0, "abcdef"},
        {"abcdef", 3, "", -1, "abcdef"},
        {"", 1, "XY", -1, ""},
        {"0000000000"s, 3, "\0\r"s, -1, "00\0\r000000"s},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        SetMid(text, c.start, c.with, c.length);
        EXPECT_EQ(text, c.expected) << c.start << "," << c.length;
    }
}

// The result counts from the beginning of the haystack, not from start: "bc" in "abcabc" from 3
// gives 5. An empty needle is found at start itself, but only inside the text, so start 7 of six
// places gives 0.
TEST(Text, InStrFindsFromStartAndGivesZeroWhenAbsent) {
    struct Case {
        std::string haystack;
        std::string needle;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", 1, 2},  {"abcabc", "bc", 2, 2},  {"abcabc", "bc", 3, 5},
        {"abcabc", "bc", 6, 0},  {"abcabc", "bc", 7, 0},  {"abcabc", "x", 1, 0},
        {"abcabc", "", 1, 1},    {"abcabc", "", 4, 4},    {"abcabc", "", 7, 0},
        {"", "", 1, 0},          {"", "a", 1, 0},         {"abcabc", "bc", 0, 2},
        {"abcabc", "bc", -3, 2}, {"abc", "abcd", 1, 0},   {"abcabc", "ABC", 1, 0},
        {kWithNul, "\0"s, 1, 3}, {kWithNul, "\0"s, 4, 7}, {kWithNul, "\r\0e"s, 1, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStr(c.haystack, c.needle, c.start), c.expected) << c.needle << " from " << c.start;
}

// Start bounds the end of the match, not its beginning. The "bc" at 5 fills places 5 and 6, so
// start 5 rules it out and the answer is 2. -1 means the whole text, but 0, -2 and a start past
// the end give 0.
TEST(Text, InStrRevFindsTheLastMatchEndingWithinStart) {
    struct Case {
        std::string haystack;
        std::string needle;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", -1, 5}, {"abcabc", "bc", 6, 5}, {"abcabc", "bc", 5, 2},   {"abcabc", "bc", 3, 2},
        {"abcabc", "bc", 2, 0},  {"abcabc", "bc", 7, 0}, {"abcabc", "bc", 0, 0},   {"abcabc", "bc", -2, 0},
        {"abcabc", "", -1, 6},   {"abcabc", "", 3, 3},   {"", "", -1, 0},          {"", "a", -1, 0},
        {"abc", "abcd", -1, 0},  {"aaa", "aa", -1, 2},   {kWithNul, "\0"s, -1, 7}, {kWithNul, "\0"s, 6, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStrRev(c.haystack, c.needle, c.start), c.expected) << c.needle << " from " << c.start;
}

// A false start must not lose the real match: in "sSsSrC=" places 1 to 3 hold the right first
// letter but fail on the next one, and place 4 fits.
TEST(Text, InStrNoCaseIgnoresWindows1252Case) {
    struct Case {
        std::string haystack;
        std::string needle;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"Hello World", "WORLD", 1, 7},
        {"Hello World", "o", 6, 8},
        {"Hello World", "world", 8, 0},
        {"Hello", "", 2, 2},
        {"Hello", "", 6, 0},
        {"", "a", 1, 0},
        {"caf\xC9!", "\xE9", 1, 4},
        {"\x8A\x9A", "\x9A\x9A", 1, 1},
        {"x\0Y"s, "\0y"s, 1, 2},
        {"abc", "ABCD", 1, 0},
        {"\xF7", "\xD7", 1, 0},
        // The first letter met in either case, each case's places taken in turn.
        {"sSsSrC=", "src=", 1, 4},
        {"SsSsrc=x", "SRC=", 1, 4},
        {"SRC=src=", "src=", 2, 5},
        {"xxAB", "ab", 1, 3},
        {"xxAb", "aB", 4, 0},
        {"\x9F\xFFx", "\xFFX", 1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(InStrNoCase(c.haystack, c.needle, c.start), c.expected) << c.needle;
}

TEST(Text, CaseFollowsWindows1252Letters) {
    EXPECT_EQ(UCase("abc xyz 123"), "ABC XYZ 123");
    EXPECT_EQ(LCase("ABC XYZ 123"), "abc xyz 123");
    // Accented letters, the odd pairs of 128-159, and the signs that are not letters.
    EXPECT_EQ(UCase("\xE0\xE9\xFE\x9A\x9C\x9E\xFF"), "\xC0\xC9\xDE\x8A\x8C\x8E\x9F");
    EXPECT_EQ(LCase("\xC0\xC9\xDE\x8A\x8C\x8E\x9F"), "\xE0\xE9\xFE\x9A\x9C\x9E\xFF");
    // The signs \xF7 and \xD7 lie 0x20 apart, like a letter pair, so a bare shift by 0x20 would
    // wrongly join them. \xDF and \xB5 are small letters whose capitals have no code in
    // Windows-1252, so they stay as they are.
    EXPECT_EQ(UCase("\xF7\xDF\xB5"), "\xF7\xDF\xB5");
    EXPECT_EQ(LCase("\xD7\xDF"), "\xD7\xDF");
    EXPECT_EQ(UCase("a\0b\r"s), "A\0B\r"s);
    EXPECT_EQ(UCaseChar('q'), 'Q');
    EXPECT_EQ(LCaseChar('\xC7'), '\xE7');
    // Goes through all 256 codes to show that the two mappings undo each other. A one-way entry,
    // such as \xFF to \x9F without the way back, fails here.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        if (UCaseChar(ch) != ch) {
            EXPECT_EQ(LCaseChar(UCaseChar(ch)), ch) << c;
        }
        if (LCaseChar(ch) != ch) {
            EXPECT_EQ(UCaseChar(LCaseChar(ch)), ch) << c;
        }
    }
}

TEST(Text, EqualsNoCaseComparesWholeTexts) {
    EXPECT_TRUE(EqualsNoCase("Qnames.DAT", "qnames.dat"));
    EXPECT_TRUE(EqualsNoCase("\xC9t\xE9", "\xE9T\xC9"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_TRUE(EqualsNoCase("a\0B"s, "A\0b"s));
    EXPECT_FALSE(EqualsNoCase("a\0b"s, "a\0c"s));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualsNoCase("\xF7", "\xD7"));
}

// Tab, CR, LF and NUL are not blanks: they stop the trimming, so " \r\n " loses its outer blanks
// and keeps "\r\n".
TEST(Text, TrimRemovesBlanksOnly) {
    struct Case {
        std::string text;
        std::string both;
        std::string left;
        std::string right;
    };
    const Case cases[] = {
        {"  ab c  ", "ab c", "ab c  ", "  ab c"},
        {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {" \0 "s, "\0"s, "\0 "s, " \0"s},
        {" \r\n ", "\r\n", "\r\n ", " \r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text), c.both);
        EXPECT_EQ(LTrim(c.text), c.left);
        EXPECT_EQ(RTrim(c.text), c.right);
    }
}

TEST(Text, SpaceAndStringRepeatAndGiveNothingForCountsBelowOne) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(Space(-2), "");
    // The expected text is built by count because a plain literal of NULs would convert to an
    // empty string.
    EXPECT_EQ(String(10, '\0'), std::string(10, '\0'));
    EXPECT_EQ(String(2, '*'), "**");
    EXPECT_EQ(String(-1, '*'), "");
}

// The search goes on behind the text just put in, which is not searched again. So "aaa" with "a"
// made "aa" ends at six letters instead of growing for ever, and "aaaa" with "aa" made "a" gives
// "aa".
TEST(Text, ReplaceChangesEveryOccurrenceLeftToRight) {
    struct Case {
        std::string text;
        std::string find;
        std::string with;
        std::string expected;
    };
    const Case cases[] = {
        {"a,b,c", ",", "\x15",
         "a\x15"
         "b\x15"
         "c"},
        {"aaaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"abc", "abc", "", ""},
        {"", "a", "b", ""},
        {"x\0y\0"s, "\0"s, "--", "x--y--"},
        {"aaa", "a", "aa", "aaaaaa"},
    };
    for (const Case& c : cases) EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected) << c.text;
}

// Reading stops at the first character that cannot continue the number, and what came before
// counts: "12,500" gives 12 and "1E" gives 1. Blanks are skipped even between digits, but a
// leading CR is not. A number too large for a double gives 0, not infinity.
TEST(Text, ValReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        double expected;
    };
    // An &H or &O number takes its sign from the smallest size that holds it: FFFF fills 16 bits
    // and is -1, 10000 needs more and is 65536, FFFFFFFF fills 32 bits and is -1 again, and
    // 1FFFFFFFF is too wide and gives 0. A closing & asks for 32 bits at once, so &HFFFF& is
    // 65535.
    const Case cases[] = {
        {"12", 12},
        {"  12  ", 12},
        {"\t\n 7", 7},
        {"1 2", 12},
        {"12,500", 12},
        {"abc", 0},
        {"", 0},
        {"-3.5x", -3.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+4", 4},
        {"- 3", -3},
        {"1E3", 1000},
        {"1D3", 1000},
        {"1e-2", 0.01},
        {"2.5E+2", 250},
        {"1E", 1},
        {"1Ex", 1},
        {"&HFF", 255},
        {"&hff", 255},
        {"&O17", 15},
        {"&o17", 15},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H1FFFFFFFF", 0},
        {"&HG", 0},
        {"&HFFFF&", 65535},
        {"&O177777&", 65535},
        {"&HFF&", 255},
        {"&HFFFFFFFF&", -1},
        {"&O8", 0},
        {"&X1", 0},
        {"&", 0},
        {"\r12", 0},
        {"12\0"
         "3"s,
         12},
        {"0004.50", 4.5},
        {".", 0},
        {"-", 0},
        {"--1", 0},
        {"1.2.3", 1.2},
        {"1E400", 0},
        {"1E-400", 0},
        {"007", 7},
        {"0.000", 0},
        {"3 . 5", 3.5},
    };
    for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Text, ValKeepsTheFullPrecisionOfLongNumbers) {
    EXPECT_DOUBLE_EQ(Val("123456789012345678901234567890"), 1.2345678901234568e29);
    EXPECT_DOUBLE_EQ(Val("0.1"), 0.1);
    EXPECT_DOUBLE_EQ(Val("0.000000000000000000000000000000000000000000000001"), 1e-48);
    EXPECT_EQ(Val("1.7976931348623157E308"), std::numeric_limits<double>::max());
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives .3. The form is chosen after
// rounding, so 999999999999999.9 becomes 1E+15. A small number takes the exponent form when it
// would need too many decimals: 1/70 written out as .0142857142857143 has 16.
TEST(Text, StrGivesALeadingBlankToNumbersThatAreNotNegative) {
    struct Case {
        double value;
        std::string str;
    };
    const Case cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {1.5, " 1.5"},
        {4020, " 4020"},
        {100, " 100"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {0.1 + 0.2, " .3"},
        {123456789012345, " 123456789012345"},
        {1e15, " 1E+15"},
        {1e16, " 1E+16"},
        {1234567890123456, " 1.23456789012346E+15"},
        {-1.5e300, "-1.5E+300"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.000012, "-1.2E-05"},
        {0.0012345, " .0012345"},
        {1.0 / 70, " 1.42857142857143E-02"},
        {999999999999999.9, " 1E+15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.value), c.str) << c.value;
        const std::string plain = c.str[0] == ' ' ? c.str.substr(1) : c.str;
        EXPECT_EQ(CStr(c.value), plain) << c.value;
    }
}

// Widened to double, 0.1F is about 0.100000001490116, so fifteen digits would show noise where
// seven give .1. The eight digits of 12345678 are rounded to 1.234568E+07.
TEST(Text, StrSingleUsesSevenSignificantDigits) {
    struct Case {
        float value;
        std::string str;
    };
    const Case cases[] = {
        {5.0F, " 5"},
        {-5.0F, "-5"},
        {0.1F, " .1"},
        {1234567.0F, " 1234567"},
        {12345678.0F, " 1.234568E+07"},
        {1.0F / 3, " .3333333"},
        {0.0F, " 0"},
        {65.25F, " 65.25"},
        {0.00001F, " 1E-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(StrSingle(c.value), c.str) << c.value;
}

// Rounding comes before the range check: 32767.5 rounds to 32768, which CInt() refuses, while
// -32768.5 rounds to the even -32768 and still fits. A refusal is an empty optional, as for NaN
// and infinity.
TEST(Text, CIntAndCLngRoundHalfToEvenAndRefuseOverflow) {
    struct Case {
        double value;
        std::optional<std::int16_t> cint;
        std::optional<std::int32_t> clng;
    };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {-0.5, 0, 0},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {32767, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32769, std::nullopt, -32769},
        {2147483647.4, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {std::nan(""), std::nullopt, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.value), c.cint) << c.value;
        EXPECT_EQ(CLng(c.value), c.clng) << c.value;
    }
}

// The two part only for negative numbers with a fraction: -2.5 becomes -3 by Int() and -2 by
// Fix().
TEST(Text, IntRoundsDownAndFixCutsTowardZero) {
    EXPECT_EQ(Int(2.5), 2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Int(-2.0), -2);
    EXPECT_EQ(Fix(2.5), 2);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Fix(-0.4), 0);
}

// Negative numbers are written as 32-bit two's complement, so -256 gives FFFFFF00. Positive ones
// are not cut to 32 bits: 0x123456789A keeps its ten digits.
TEST(Text, HexWritesUpperCaseDigits) {
    struct Case {
        std::int64_t value;
        std::string hex;
    };
    const Case cases[] = {
        {0, "0"},
        {255, "FF"},
        {4096, "1000"},
        {-1, "FFFFFFFF"},
        {-256, "FFFFFF00"},
        {0xABCDEF12, "ABCDEF12"},
        {0x123456789A, "123456789A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(c.value), c.hex) << c.value;
}

// A 0 in the picture writes its digit even if it is a padding zero, a # only if the digit counts.
// Whole digits beyond the picture are still written, and grouped if it has a comma.
TEST(Text, FormatFollowsNumericPictures) {
    struct Case {
        double value;
        std::string picture;
        std::string expected;
    };
    // Halves round away from zero, so 2.5 by "0" is 3 where CInt() gives 2. Rounding follows the
    // decimal digits: 2.675 is stored slightly lower, yet gives 2.68. The minus sign goes before a
    // leading literal such as \xA3 and is dropped when the result rounds to zero, as for -0.001 by
    // "0.00".
    const Case cases[] = {
        {5, "00", "05"},
        {123, "00", "123"},
        {5, "000.00", "005.00"},
        {1234567, "##,###,###", "1,234,567"},
        {0, "##,###,###", ""},
        {999, "##,###,###", "999"},
        {1000, "##,###,###", "1,000"},
        {1234567890, "##,###,###", "1,234,567,890"},
        {1.5, "##0.######", "1.5"},
        {2, "##0.######", "2"},
        {12.25, "##0.######", "12.25"},
        {0, "##0.######", "0"},
        {1.0 / 3, "##0.######", "0.333333"},
        {2.0 / 3, "##0.######", "0.666667"},
        {3.14159, "0.00", "3.14"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0, "#,##0.00", "0.00"},
        {-5, "0", "-5"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},
        {9.995, "0.00", "10.00"},
        {999.5, "#,##0", "1,000"},
        {0.5, "#", "1"},
        {0.4, "#", ""},
        {0.5, "#.##", ".5"},
        {5, "#", "5"},
        {-0.001, "0.00", "0.00"},
        {0.05, "0.0#", "0.05"},
        {0.1, "0.0#", "0.1"},
        {7, "#0#", "07"},
        {1e20, "0", "100000000000000000000"},
        {12.5, "\xA3#,##0.00",
         "\xA3"
         "12.50"},
        {-12.5, "\xA3#,##0.00",
         "-\xA3"
         "12.50"},
        {5, "", "5"},
        {0.5, "", ".5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.picture), c.expected) << c.value << " by " << c.picture;
}

}  // namespace
}  // namespace torvaline
