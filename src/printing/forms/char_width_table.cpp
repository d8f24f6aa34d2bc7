// The one reader of "stabcalc.dat": the whole file split into fields at commas and line
// ends, each trimmed field that holds anything read as a number, then rows 1 to 255 filled
// eight numbers at a time.
#include "printing/forms/char_width_table.h"

#include <string>
#include <vector>

#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"

namespace torvaline {

std::optional<CharWidths> ReadCharWidthTable(const std::filesystem::path& homeFolder) {
    constexpr std::size_t Rows = 255;
    constexpr std::size_t Columns = 8;
    std::string bytes;
    if (!ReadWholeFile(FindEntryNoCase(homeFolder, "stabcalc.dat"), bytes)) return std::nullopt;

    std::vector<double> numbers;
    std::string field;
    auto take = [&] {
        const std::string trimmed = Trim(field);
        if (!trimmed.empty()) numbers.push_back(Val(trimmed));
        field.clear();
    };
    for (const char c : bytes) {
        if (c == ',' || c == '\n' || c == '\r')
            take();
        else
            field += c;
    }
    take();
    if (numbers.size() < Rows * Columns) return std::nullopt;

    CharWidths table{};
    for (std::size_t row = 1; row <= Rows; ++row)
        for (std::size_t column = 0; column < Columns; ++column)
            table[row][column] = numbers[(row - 1) * Columns + column];
    return table;
}

}  // namespace torvaline
