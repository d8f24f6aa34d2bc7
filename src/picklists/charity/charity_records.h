// The charity file's records: three lines a record (name, address, registered number) with
// commas kept as character 254, and the entry text that lists and windows hold a charity in.
// No engine: the knowledge-base tool writes these files too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

// The most records one file gives its reader.
inline constexpr int CharityRecordLimit = 521;
inline constexpr char CharityComma = '\xFE';
inline constexpr char CharityFieldMark = '\xA0';

struct Charity {
    std::string name, address, number;
    bool operator==(const Charity&) const = default;
};

// name + six blanks + character 160 + address + six blanks + character 160 + number.
std::string MakeCharityEntry(const Charity& charity);
// The parts of an entry text, each right-trimmed; a text without the marks is the name.
Charity SplitCharityEntry(const std::string& entry);

// The records of a file as stored: commas given back, records cut short by the end of
// the file dropped, records without a name passed over, at most `limit` records.
std::vector<Charity> ParseCharityRecords(std::string_view content, int limit = CharityRecordLimit);
// A file's content as written: commas as character 254, trailing blanks removed, lines
// ended by CR LF.
std::string FormatCharityRecords(const std::vector<std::string>& entries);

}  // namespace torvaline
