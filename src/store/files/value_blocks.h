// The values block of an interview file, which follows the names block, in its two forms,
// and the written signature that the scrambled form carries.
//
// Plain form: the values in slot order, each followed by CR LF; inside a value every ","
// is stored as character 21 and every CR and every LF as "&" (other readers split values
// at line ends, so a line break cannot be kept).
// Scrambled form (edition e8, files marked "FileType=Encrypted"): exactly 1,000 entries,
// each a 3-character base-256 length and the value escaped as above and scrambled, then
// one more entry holding the scrambled signature.
//
// The readers work on the whole file's content from a position (0-based) and move the
// position past what they took.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/files/signature_picture.h"

namespace torvaline {

class Engine;

inline constexpr char StoredComma = '\x15';  // character 21
// Entries of the scrambled values block.
inline constexpr int ScrambledValueCount = 1000;
// The plain readers of the script commands stop at this many values.
inline constexpr int PlainValueLimit = 1000;

// A text as the interview file's blocks hold it: a 3-character base-256 length and the
// text; nothing when the text is too long for its length.
[[nodiscard]] std::optional<std::string> LengthPrefixed(std::string_view text);
// The text of such a field at `position`, which moves past it; nothing, and `position`
// unchanged, when the file ends inside the field.
[[nodiscard]] std::optional<std::string> ReadLengthPrefixed(std::string_view file, std::size_t& position);

// A value as the interview file holds it: "," as character 21, CR and LF as "&".
std::string EscapeStoredValue(std::string_view value);
// "," as character 21, and back.
std::string HideStoredCommas(std::string_view value);
std::string RestoreStoredCommas(std::string_view value);

// The plain block of `values` (each escaped and followed by CR LF).
std::string WritePlainStoreValues(const std::vector<std::string>& values);

// Reads up to `limit` plain values from `position`. A file of 10,000 characters or fewer
// holds no values block. The file's last character is never part of a value (the block
// is always followed by the edits section). `position` moves just after the last line end
// taken, and stays where it was when none was taken.
std::vector<std::string> ReadPlainStoreValues(std::string_view file, std::size_t& position,
                                              int limit = PlainValueLimit);
// Steps over up to 1,000 plain values as ReadPlainStoreValues would read them.
void SkipStoreValues(std::string_view file, std::size_t& position);

// The scrambled block of values 1 to 1,000 (missing values are empty) and the signature;
// nothing when a scrambled text is too long for its 3-character length.
[[nodiscard]] std::optional<std::string> WriteScrambledStoreValues(const std::vector<std::string>& values,
                                                                   std::string_view signature);
// Reads a scrambled block into 1,000 values and the signature; false, with `position`
// where it was, when the file ends inside the block.
[[nodiscard]] bool ReadScrambledStoreValues(std::string_view file, std::size_t& position,
                                            std::vector<std::string>& values, std::string& signature);

// The signature text painted as the picture box shows it: four pixels per character,
// pixel k's grey level 85 for bit 2k+1 plus 170 for bit 2k, rows of 422 pixels, a point
// every 15 twips.
SignaturePicture DrawSignatureImage(std::string_view signature);

// Copies the file just saved (the current file name in the source folder) into the
// duplicate folder under the same name. Every failure is ignored: the copy is a courtesy.
void CopySavedInterviewFile(Engine& engine);

}  // namespace torvaline
