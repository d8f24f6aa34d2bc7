// The charity list files: one file per section of the charity list, in the record form of
// charity_records.h; the section titles of the product INI file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picklists/charity/charity_records.h"

namespace torvaline {

class Engine;

// The section keys in section order: N stands before M.
inline constexpr std::string_view CharitySectionKeys = "@ABCDEFGHIJKLNMOPQRSTUVWXYZ";

// The file a section is written to: CharityPath + edition + "Char" + key + ".dat".
std::string CharityFileName(Engine& engine, char key);
// The file a reader takes for a letter: "char", else "chara", "charb", "charc", with the
// first two letters of the edition, the names compared without regard to case.
[[nodiscard]] std::optional<std::filesystem::path> FindCharityFile(Engine& engine, char letter);

// Writes the section's file from entry texts in list order, replacing the old file whole.
// A failure shows "Error updating charity file" with Retry and Cancel; Cancel (or a fifth
// failure) gives up and leaves the old file as it was. True when written.
[[nodiscard]] bool WriteCharityFile(Engine& engine, char key, const std::vector<std::string>& entries);

// The [Title List] of the edition's product INI file in the working folder.
struct CharityTitles {
    std::string listType;               // "List Type": the window's caption when not empty
    std::vector<std::string> sections;  // the titles from "@" on, up to the first missing one
};
CharityTitles ReadCharityTitles(Engine& engine);
// The product INI file of the title list: edition code + "prod.ini" in the working folder.
std::string CharityTitleFile(Engine& engine);

}  // namespace torvaline
