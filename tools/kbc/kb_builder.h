// Building a knowledge-base data file from its source folder. Each file of the folder is the
// source of one member, named after the file without its extension; the data file is the
// member directory followed by the members' bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

// The member directory that starts every data file: 50 entries of 20 bytes.
inline constexpr int DirectoryEntries = 50;
inline constexpr int EntrySize = 20;
inline constexpr int DirectorySize = DirectoryEntries * EntrySize;

struct KbMember {
    std::string name;   // the directory name (Windows-1252), spelt as the source file spells it
    std::string bytes;  // the member's content
    std::string file;   // the source file, for messages
};

// Reads and packs the source of every member of `folder`. Files whose names begin with "."
// are not members; a sub-folder, or a file of no known kind, is refused.
[[nodiscard]] std::optional<KbcFailure> ReadSourceFolder(const std::filesystem::path& folder,
                                                         std::vector<KbMember>& members);

// The 20-byte directory entry of the member `name` (at most 8 characters) whose `length`
// bytes start `offset` bytes after the file's first byte: the name padded with blanks, four
// blanks, the offset and the length as 3-byte codes, two blanks. Refused, naming `file`, when
// the offset or the length does not fit in 3 bytes.
[[nodiscard]] std::optional<KbcFailure> MakeDirectoryEntry(std::string_view name, std::int64_t offset,
                                                           std::int64_t length, const std::string& file,
                                                           std::string& entry);

// The data file of `members`: the directory, then the members in the order of their names
// compared without case. Unused directory entries are 20 NUL bytes, which no lookup of a
// blank-padded name can match. Refuses more than 50 members, a name that is empty, longer
// than 8 characters or holding a "." or blank (a lookup could never find it), and two names
// equal but for case.
[[nodiscard]] std::optional<KbcFailure> PackDataFile(std::vector<KbMember> members, std::string& content);

// The whole build of one data file: reads `folder`, packs it and writes `output` beside
// itself and renames it into place. On any refusal no output file is left, not even an
// older one, so that nothing stale is taken for the result.
[[nodiscard]] std::optional<KbcFailure> BuildDataFile(const std::filesystem::path& folder,
                                                      const std::filesystem::path& output);

}  // namespace torvaline::kbc
