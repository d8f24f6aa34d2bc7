// The edits section of the interview file: the whole document table, written after the
// store's values and read back on load.
//
// Layout: the tag "NEWEDITS", then `DocumentRowCapacity` row records (unused rows
// included), then the option letters. A row record is its ten columns in order, each a
// 3-byte length (high byte first) and the text; columns 2 and 7 go through the stored-text
// codec. An older form has no tag and nine fields a row (no column 0). Files of 250,001
// bytes or more may carry lengths written with blanks for zero bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The section's bytes as a save writes them: the section last loaded when it could not be
// read, else the document table.
std::string WriteEditsSection(Engine& engine);

// Where the section that begins at `position` of `file` ends: its bytes, with `position`
// moved past it; nothing, with `position` unchanged, when its lengths do not fit the file
// (declared for the store, which then refuses the file as damaged).
[[nodiscard]] std::optional<std::string> ReadEditsSection(Engine& engine, std::string_view file, std::size_t& position);

// Fills the document table from a section ReadEditsSection found in a file of `fileSize`
// bytes. A corrupt column 0 empties the document with a message (silently stops reading in
// some editions); the section is then kept to be written back unchanged.
void ApplyEditsSection(Engine& engine, const std::string& section, std::size_t fileSize);

// Both steps on a file read without the store's checks (a document reloaded by a script):
// a section cut short is reported as corrupt and empties the document. `position` ends
// after the section, or at the end of the file when there is none.
void LoadEditsSection(Engine& engine, std::string_view file, std::size_t& position);

// The stored-text codec of columns 2 and 7, exact for every byte (the three bytes the
// plain codec cannot give back travel as the line breaks and the comma it never writes).
std::string EncodeEditsText(Engine& engine, std::string_view text);
std::string DecodeEditsText(Engine& engine, std::string_view coded);

}  // namespace torvaline
