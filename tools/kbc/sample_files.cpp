/*
 * Builds two data files from text sources: charity records from lines split at "|", and an SQLite
 * address table from lines split at commas. Both sources go through readLines, which keeps the
 * line number beside the text so that later faults can name the place. Neither builder fills its
 * output in place: the charity records are formatted in memory and handed to
 * ReplaceFileAtomically, while the address table is filled under a temporary name and renamed at
 * the end.
 */
#include "kbc/sample_files.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/system/file_replace.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "picklists/charity/charity_records.h"
#include "platform/data/database.h"

namespace torvaline::kbc {

namespace {

// The source's lines that carry data, with their line numbers.
std::optional<KbcFailure> readLines(const std::filesystem::path& source,
                                    std::vector<std::pair<int, std::string>>& lines) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return KbcFailure{source.string(), 0, "cannot be read"};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so the CR of a CR LF line end is still there and is
        // removed by hand.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The UTF-8 byte order mark has to go before the tests below, or a "#" or a column name at
        // the start of the file would not be recognised.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.starts_with('#')) continue;
        lines.emplace_back(number, Utf8ToCp1252(line));
    }
    return std::nullopt;
}

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, separator)) fields.push_back(Trim(field));
    // getline reports no field after a final separator: "a,b," would give two. The empty third is
    // added here, so a blank last column still counts. An empty line gives no fields.
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

// The address table of the lines into a new SQLite file.
std::optional<KbcFailure> fillAddressFile(const std::filesystem::path& file, const std::filesystem::path& source,
                                          const std::vector<std::pair<int, std::string>>& lines) {
    // Must agree with the columns of the table and the placeholders of the INSERT below.
    static const std::size_t columnCount = 7;
    DbError error;
    // The database object is destroyed when this function returns, before the caller sets the
    // file's permissions and renames it.
    std::unique_ptr<Database> db = OpenSqliteDatabase(file, true, {}, error);
    if (!db) return KbcFailure{file.string(), 0, error.text};
    DbResult result;
    if (auto failed = db->run("CREATE TABLE Addresses(postcode TEXT, organisation TEXT, premise TEXT, street TEXT, "
                              "locality TEXT, town TEXT, county TEXT)",
                              {}, result))
        return KbcFailure{file.string(), 0, failed->text};
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> fields = split(lines[k].second, ',');
        if (fields.size() != columnCount)
            return KbcFailure{source.string(), lines[k].first, "an address has seven fields"};
        std::vector<DbValue> values;
        for (const std::string& field : fields) values.push_back(DbValue::Text(field));
        // The values are bound, not written into the statement, so an apostrophe in a street name
        // needs no escaping.
        if (auto failed = db->run("INSERT INTO Addresses VALUES (?, ?, ?, ?, ?, ?, ?)", values, result))
            return KbcFailure{source.string(), lines[k].first, failed->text};
    }
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> BuildCharityFile(const std::filesystem::path& source, const std::filesystem::path& output) {
    std::vector<std::pair<int, std::string>> lines;
    if (auto failure = readLines(source, lines)) return failure;
    std::vector<std::string> entries;
    for (const auto& [number, line] : lines) {
        const std::vector<std::string> fields = split(line, '|');
        // Only the name must be filled in, but both separators are needed: "Name||" gives three
        // fields and passes, "Name|" gives two and is refused.
        if (fields.size() != 3 || fields[0].empty())
            return KbcFailure{source.string(), number, "a charity is \"name | address | number\""};
        entries.push_back(MakeCharityEntry({fields[0], fields[1], fields[2]}));
    }
    std::string error;
    if (!ReplaceFileAtomically(output, FormatCharityRecords(entries), &error))
        return KbcFailure{output.string(), 0, error};
    return std::nullopt;
}

std::optional<KbcFailure> BuildAddressFile(const std::filesystem::path& source, const std::filesystem::path& output) {
    static const std::vector<std::string> columns = {"postcode", "organisation", "premise", "street",
                                                     "locality", "town",         "county"};
    std::vector<std::pair<int, std::string>> lines;
    if (auto failure = readLines(source, lines)) return failure;
    // The names must stand in this order, though case and blanks around them do not matter. The
    // test for no lines comes first because front() needs one.
    if (lines.empty() || split(LCase(lines.front().second), ',') != columns)
        return KbcFailure{source.string(), 1,
                          "the first line names the columns postcode,organisation,premise,street,locality,town,county"};
    std::filesystem::path temporary = output;
    temporary += ".building";
    std::error_code ignored;
    // A file left by an interrupted run would already hold the table, and CREATE TABLE would fail
    // on it.
    std::filesystem::remove(temporary, ignored);
    std::optional<KbcFailure> failure = fillAddressFile(temporary, source, lines);
    if (!failure) {
        // The database layer makes new files owner-only, as clients' data must be; this one
        // is the sample's public address list, which the service's user reads.
        std::error_code readable;
        // Set before the rename, so the file already has these permissions when it appears under
        // its final name.
        std::filesystem::permissions(temporary,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     readable);
        if (readable) failure = KbcFailure{output.string(), 0, readable.message()};
    }
    if (!failure) {
        std::error_code moved;
        std::filesystem::rename(temporary, output, moved);
        if (moved) failure = KbcFailure{output.string(), 0, moved.message()};
    }
    // An error while cleaning up is ignored, so the caller gets the failure that stopped the
    // build.
    if (failure) std::filesystem::remove(temporary, ignored);
    return failure;
}

}  // namespace torvaline::kbc
