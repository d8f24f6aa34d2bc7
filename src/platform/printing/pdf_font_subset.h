// The TrueType font a PDF embeds: the file cut down to the glyphs a document draws. Glyphs
// keep their numbers (the others are left empty), so the widths and the encoding written for
// the whole font still hold; the character map is made anew for the characters drawn, and
// the tables a PDF reader does not use (names, layout features, kerning) are left out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace torvaline {

// A TrueType file as read once: its bytes, where its tables lie and what the font
// dictionaries need of it.
struct TrueTypeFile {
    bool valid = false;  // a single TrueType font with the tables a subset needs
    std::string bytes;
    struct Table {
        std::uint32_t tag;
        std::size_t offset;
        std::size_t length;
    };
    std::vector<Table> tables;
    std::array<double, 4> box{};  // the head table's glyph box, design units
    int glyphCount = 0;
    bool longOffsets = false;  // loca in 32-bit offsets
};

// Reads and checks the file's tables; `valid` is false for anything else than one TrueType
// font with head, maxp, loca and glyf tables that agree.
TrueTypeFile ReadTrueTypeFile(const std::filesystem::path& file);

// The font file holding only the glyphs named (the missing glyph and the parts of composite
// glyphs are added), with a character map of `characters` (each a character and its glyph).
std::string SubsetTrueType(const TrueTypeFile& font, std::vector<unsigned> glyphs,
                           std::vector<std::pair<char32_t, unsigned>> characters);

}  // namespace torvaline
