// The character-width table "stabcalc.dat" as the start-up and drawn forms read it: the
// separators a written table uses, a table cut short, a missing file, the name in any case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "printing/forms/char_width_table.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// Rows 1 to `rows` of eight numbers: row k, column c holds 10k + c + 0.5.
std::string table(int rows, const std::string& between, const std::string& lineEnd) {
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The separator stands only between numbers, never after the eighth. With line ends
            // for both strings, each number gets a line of its own.
            if (column > 0) text += between;
            text += std::to_string(row * 10 + column) + ".5";
        }
        text += lineEnd;
    }
    return text;
}

void write(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps CR LF and bare LF as given. The unnamed stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(CharWidthTable, ReadsTheWrittenFormsOfTheTable) {
    struct Case {
        const char* what;
        const char* name;
        std::string text;
    };
    // The separator " , ," leaves an empty field between numbers, and that case also puts a blank
    // line after each row. Both must be skipped and not counted as zeros, or the later cells would
    // shift.
    const Case cases[] = {
        {"commas and CR LF, as tools/stabcalc writes it", "stabcalc.dat", table(255, ",", "\r\n")},
        {"bare line ends", "stabcalc.dat", table(255, ",", "\n")},
        {"blanks around the numbers and empty fields", "stabcalc.dat", table(255, " , ,", " \r\n\r\n")},
        {"one number a line", "stabcalc.dat", table(255, "\n", "\n")},
        {"the file named in capitals", "STABCALC.DAT", table(255, ",", "\r\n")},
        {"rows past the 255th", "stabcalc.dat", table(260, ",", "\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a table written under the other spelling cannot be found
        // instead.
        testing::TempFolder home;
        write(home.path() / c.name, c.text);
        const std::optional<CharWidths> widths = ReadCharWidthTable(home.path());
        ASSERT_TRUE(widths.has_value());
        // The file's first row goes to index 1, so row 0 stays zero.
        EXPECT_EQ((*widths)[0][0], 0);
        // Halves are exact in binary, so plain equality is enough here.
        EXPECT_EQ((*widths)[1][0], 10.5);
        EXPECT_EQ((*widths)[65][3], 653.5);
        EXPECT_EQ((*widths)[255][7], 2557.5);
    }
}

TEST(CharWidthTable, AMissingOrCutShortTableGivesNothing) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file
    };
    // A full table has 255 x 8 = 2040 numbers. One row short leaves 2032, and cutting at the last
    // comma leaves 2039, so a single missing number is enough to refuse the table.
    const Case cases[] = {
        {"no file", ""},
        {"one row short", table(254, ",", "\r\n")},
        {"the last row one number short", table(255, ",", "\r\n").substr(0, table(255, ",", "\r\n").rfind(','))},
        {"a few numbers", "1,2,3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder home;
        if (!c.text.empty()) write(home.path() / "stabcalc.dat", c.text);
        EXPECT_FALSE(ReadCharWidthTable(home.path()).has_value());
    }
}

}  // namespace
}  // namespace torvaline
