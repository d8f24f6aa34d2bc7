// The charity list files: one file per section of the charity list, three lines a record
// (name, address, registered number) with commas kept as character 254; the entry text
// that lists and windows hold a charity in; the section titles of the product INI file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;

// The section keys in section order: N stands before M.
inline constexpr std::string_view CharitySectionKeys = "@ABCDEFGHIJKLNMOPQRSTUVWXYZ";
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

// The file a section is written to: CharityPath + edition + "Char" + key + ".dat".
std::string CharityFileName(Engine& engine, char key);
// The file a reader takes for a letter: "char", else "chara", "charb", "charc", with the
// first two letters of the edition, the names compared without regard to case.
std::optional<std::filesystem::path> FindCharityFile(Engine& engine, char letter);

// The records of a file as stored: commas given back, records cut short by the end of
// the file dropped, records without a name passed over, at most `limit` records.
std::vector<Charity> ParseCharityRecords(std::string_view content, int limit = CharityRecordLimit);
// A file's content as written: commas as character 254, trailing blanks removed, lines
// ended by CR LF.
std::string FormatCharityRecords(const std::vector<std::string>& entries);

// Writes the section's file from entry texts in list order, replacing the old file whole.
// A failure shows "Error updating charity file" with Retry and Cancel; Cancel (or a fifth
// failure) gives up and leaves the old file as it was. True when written.
bool WriteCharityFile(Engine& engine, char key, const std::vector<std::string>& entries);

// The [Title List] of the edition's product INI file in the working folder.
struct CharityTitles {
    std::string listType;                // "List Type": the window's caption when not empty
    std::vector<std::string> sections;   // the titles from "@" on, up to the first missing one
};
CharityTitles ReadCharityTitles(Engine& engine);
// The product INI file of the title list: edition code + "prod.ini" in the working folder.
std::string CharityTitleFile(Engine& engine);

}  // namespace torvaline
