// Records are split at CR LF, three lines each; an entry's parts are separated by six
// blanks and character 160, which a list shows as a gap.
#include "picklists/charity/charity_records.h"

#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The gap stands before each mark, at the end of the part in front of it, so the right-trim in
// SplitCharityEntry takes it off again.
constexpr std::string_view EntryGap = "      ";

}  // namespace

std::string MakeCharityEntry(const Charity& charity) {
    return charity.name + std::string(EntryGap) + CharityFieldMark + charity.address + std::string(EntryGap) +
           CharityFieldMark + charity.number;
}

// Only the first two marks divide the text; a further one would stay in the number. With one mark
// the number is left empty.
Charity SplitCharityEntry(const std::string& entry) {
    const std::size_t first = entry.find(CharityFieldMark);
    if (first == std::string::npos) return {RTrim(entry), {}, {}};
    const std::size_t second = entry.find(CharityFieldMark, first + 1);
    if (second == std::string::npos) return {RTrim(entry.substr(0, first)), RTrim(entry.substr(first + 1)), {}};
    return {RTrim(entry.substr(0, first)), RTrim(entry.substr(first + 1, second - first - 1)),
            RTrim(entry.substr(second + 1))};
}

std::vector<Charity> ParseCharityRecords(std::string_view content, int limit) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A last line without CR LF is still taken. Content that ends with CR LF adds no empty line,
    // because `at` then equals the size.
    while (at < content.size()) {
        const std::size_t end = content.find("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(at));
            break;
        }
        lines.emplace_back(content.substr(at, end - at));
        at = end + 2;
    }
    std::vector<Charity> records;
    // Seven lines give two records, and the seventh line is dropped as an unfinished third.
    for (std::size_t k = 0; k + 3 <= lines.size(); k += 3) {
        Charity charity{Replace(lines[k], std::string(1, CharityComma), ","),
                        Replace(lines[k + 1], std::string(1, CharityComma), ","),
                        Replace(lines[k + 2], std::string(1, CharityComma), ",")};
        // Tested before the limit, so a record without a name does not use up one of the places.
        if (charity.name.empty()) continue;
        if (static_cast<int>(records.size()) >= limit) break;
        records.push_back(std::move(charity));
    }
    return records;
}

std::string FormatCharityRecords(const std::vector<std::string>& entries) {
    std::string content;
    for (const std::string& entry : entries) {
        // Replacing a comma with one other character leaves the field marks alone, so it can be
        // done on the whole entry before the split. ParseCharityRecords turns the character back
        // into a comma.
        const Charity charity = SplitCharityEntry(Replace(entry, ",", std::string(1, CharityComma)));
        for (const std::string* field : {&charity.name, &charity.address, &charity.number})
            content += RTrim(*field) + "\r\n";
    }
    return content;
}

}  // namespace torvaline
