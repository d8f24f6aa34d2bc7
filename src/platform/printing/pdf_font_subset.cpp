// Cutting a TrueType file down to the glyphs drawn: the tables found and copied, composite
// glyphs followed to their parts, a fresh character map, and the checksums made again.
#include "platform/printing/pdf_font_subset.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace torvaline {

namespace {

// Reads a TrueType file into memory with its table directory, and builds from it a smaller font
// holding the outlines of chosen glyphs. ReadTrueTypeFile checks the directory and each glyph's
// span once and sets valid last; SubsetTrueType relies on those checks and reads without repeating
// them, so it must be given a font whose valid is true. Glyph numbers never change: a glyph left
// out keeps its place with an empty outline, so composites, metrics and the character map need no
// renumbering. The small helpers read and write big-endian numbers, as the format stores them
// whatever the machine's own byte order.
constexpr std::uint32_t tagOf(const char (&name)[5]) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8) | static_cast<unsigned char>(name[3]);
}

// No bounds check here: callers must know that at + 1 lies inside the bytes. The casts through
// unsigned char keep a byte of 0x80 or more from turning negative where char is signed.
unsigned read16(const std::string& bytes, std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8) |
           static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t read32(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(read16(bytes, at)) << 16) | read16(bytes, at + 2);
}

// Keeps the low 16 bits alone, so larger values are cut without notice.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// Overwrites four bytes already there, unlike put32, which appends; used for fields whose value is
// known only later.
void set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) out[at + byte] = static_cast<char>((value >> (24 - 8 * byte)) & 0xFF);
}

// The sum of the data as big-endian 32-bit words, the last padded with zeros.
std::uint32_t checksum(const std::string& data) {
    std::uint32_t sum = 0;
    const std::size_t whole = data.size() / 4 * 4;
    for (std::size_t at = 0; at < whole; at += 4) sum += read32(data, at);
    std::uint32_t last = 0;
    // Runs over four positions even past the end, taking zero for the missing bytes: for five
    // bytes, whole is 4 and the fifth byte becomes the top byte of the last word. The sum wraps at
    // 32 bits, as the format's checksums do.
    for (std::size_t at = whole; at < whole + 4; ++at)
        last = (last << 8) | (at < data.size() ? static_cast<unsigned char>(data[at]) : 0);
    return whole < data.size() ? sum + last : sum;
}

// The largest power of two not above `count`, and its exponent.
std::pair<unsigned, unsigned> powerBelow(unsigned count) {
    // For 9 this gives 8 and 3. A count of 0 would give 1 and 0, but both callers count at least
    // one entry in a valid font.
    unsigned power = 1;
    unsigned exponent = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    return {power, exponent};
}

// The first table of that tag, or null. The pointer goes into font.tables, so it holds only while
// no table is added.
const TrueTypeFile::Table* findTable(const TrueTypeFile& font, std::uint32_t tag) {
    for (const TrueTypeFile::Table& table : font.tables)
        if (table.tag == tag) return &table;
    return nullptr;
}

// Where glyph `glyph` lies in the glyf table, as loca says: start and end.
std::pair<std::size_t, std::size_t> glyphSpan(const TrueTypeFile& font, const TrueTypeFile::Table& loca,
                                              unsigned glyph) {
    // Reads entry glyph and the one after it, which is why loca needs one entry more than there
    // are glyphs. Short entries count in units of two bytes: a stored 150 is byte 300.
    if (font.longOffsets)
        return {read32(font.bytes, loca.offset + 4 * glyph), read32(font.bytes, loca.offset + 4 * glyph + 4)};
    return {2 * static_cast<std::size_t>(read16(font.bytes, loca.offset + 2 * glyph)),
            2 * static_cast<std::size_t>(read16(font.bytes, loca.offset + 2 * glyph + 2))};
}

// The glyphs a composite glyph is made of.
void addComponents(const std::string& bytes, std::size_t start, std::size_t end, std::vector<unsigned>& out) {
    constexpr unsigned argumentsAreWords = 0x1, scale = 0x8, moreComponents = 0x20, xyScale = 0x40, twoByTwo = 0x80;
    // A negative contour count marks a composite. Spans under ten bytes, empty ones among them,
    // have no full glyph header and so no parts.
    if (end - start < 10 || static_cast<std::int16_t>(read16(bytes, start)) >= 0) return;
    std::size_t at = start + 10;
    for (;;) {
        // Covers only the flags and glyph number read next; a step beyond the end below is caught
        // here on the following turn.
        if (at + 4 > end) return;
        const unsigned flags = read16(bytes, at);
        out.push_back(read16(bytes, at + 2));
        // Steps over the part's two arguments, words or bytes, then over its optional scale. With
        // flags 0x21 the arguments are words and no scale follows, so the next part starts eight
        // bytes on.
        at += 4 + ((flags & argumentsAreWords) ? 4 : 2);
        if (flags & scale)
            at += 2;
        else if (flags & xyScale)
            at += 4;
        else if (flags & twoByTwo)
            at += 8;
        if (!(flags & moreComponents)) return;
    }
}

// A character map of one Windows Unicode subtable in segments of one character each.
std::string characterMap(std::vector<std::pair<char32_t, unsigned>> characters) {
    // 0xFFFF is kept for the closing segment, and this format holds nothing above 16 bits.
    std::erase_if(characters, [](const auto& entry) { return entry.first == 0 || entry.first >= 0xFFFF; });
    // Segments must ascend for a reader's search. Sorting pairs also settles duplicates: the entry
    // with the lowest glyph number comes first and is the one unique keeps.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     characters.end());
    const unsigned segments = static_cast<unsigned>(characters.size()) + 1;
    const auto [power, exponent] = powerBelow(segments);
    std::string table;
    put16(table, 0);   // version
    put16(table, 1);   // subtables
    put16(table, 3);   // Windows
    put16(table, 1);   // Unicode BMP
    put32(table, 12);  // where the subtable starts
    put16(table, 4);   // format
    // Fourteen bytes of header, two of pad and four arrays of two bytes a segment: three
    // characters make four segments and a length of 48.
    put16(table, 16 + 8 * segments);
    put16(table, 0);  // language
    put16(table, 2 * segments);
    put16(table, 2 * power);
    put16(table, exponent);
    put16(table, 2 * segments - 2 * power);
    // The end codes, then below the same values again as start codes, since each segment spans one
    // character.
    for (const auto& [character, glyph] : characters) put16(table, character);
    put16(table, 0xFFFF);
    put16(table, 0);  // pad
    for (const auto& [character, glyph] : characters) put16(table, character);
    put16(table, 0xFFFF);
    // A reader adds this delta to the character modulo 65536. Character 65 on glyph 36 stores
    // 65507, and 65 + 65507 wraps to 36.
    for (const auto& [character, glyph] : characters) put16(table, (glyph - character) & 0xFFFF);
    // The closing segment's delta: 0xFFFF + 1 wraps to 0, the missing glyph.
    put16(table, 1);
    // Zero range offsets tell the reader to use the deltas, so no glyph array follows.
    for (unsigned segment = 0; segment < segments; ++segment) put16(table, 0);
    return table;
}

}  // namespace

// Each early return leaves valid unset, though bytes and tables may already be partly filled;
// callers must look at valid, not at whether there are bytes.
TrueTypeFile ReadTrueTypeFile(const std::filesystem::path& file) {
    TrueTypeFile font;
    std::error_code error;
    std::string& bytes = font.bytes;
    // A file that cannot be sized (gone, or not a file) is read as nothing.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return font;
    bytes.assign(size, '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return font;
    // Only a single TrueType font, not a collection or a CFF font.
    if (bytes.size() < 12 || (read32(bytes, 0) != 0x00010000 && bytes.compare(0, 4, "true") != 0)) return font;
    const unsigned count = read16(bytes, 4);
    if (12 + 16 * static_cast<std::size_t>(count) > bytes.size()) return font;
    for (unsigned table = 0; table < count; ++table) {
        const std::size_t entry = 12 + 16 * static_cast<std::size_t>(table);
        const std::size_t offset = read32(bytes, entry + 8);
        const std::size_t length = read32(bytes, entry + 12);
        // Compared by subtraction, so that offset + length cannot overflow where size_t has 32
        // bits.
        if (offset > bytes.size() || length > bytes.size() - offset) return font;
        font.tables.push_back({read32(bytes, entry), offset, length});
    }
    const TrueTypeFile::Table* head = findTable(font, tagOf("head"));
    const TrueTypeFile::Table* maxp = findTable(font, tagOf("maxp"));
    const TrueTypeFile::Table* hhea = findTable(font, tagOf("hhea"));
    const TrueTypeFile::Table* loca = findTable(font, tagOf("loca"));
    const TrueTypeFile::Table* glyf = findTable(font, tagOf("glyf"));
    // The least lengths cover the fields read at fixed places, here and in SubsetTrueType, such as
    // the metric count at byte 34 of hhea.
    if (!head || head->length < 54 || !maxp || maxp->length < 6 || !hhea || hhea->length < 36 || !loca || !glyf)
        return font;
    // The box corners are signed: a stored 0xFF38 is -200.
    for (int corner = 0; corner < 4; ++corner)
        font.box[corner] = static_cast<std::int16_t>(read16(bytes, head->offset + 36 + 2 * corner));
    font.longOffsets = read16(bytes, head->offset + 50) != 0;
    font.glyphCount = static_cast<int>(read16(bytes, maxp->offset + 4));
    if (loca->length < (static_cast<std::size_t>(font.glyphCount) + 1) * (font.longOffsets ? 4 : 2)) return font;
    for (unsigned glyph = 0; glyph < static_cast<unsigned>(font.glyphCount); ++glyph) {
        const auto [start, end] = glyphSpan(font, *loca, glyph);
        // Checked for every glyph, so that later code can take end - start and copy the span
        // without a test of its own.
        if (start > end || end > glyf->length) return font;
    }
    font.valid = true;
    return font;
}

// Takes glyph numbers in any order, with duplicates or out of range, and returns the bytes of a
// whole font file. Character entries whose glyph is not kept are dropped.
std::string SubsetTrueType(const TrueTypeFile& font, std::vector<unsigned> glyphs,
                           std::vector<std::pair<char32_t, unsigned>> characters) {
    const std::string& bytes = font.bytes;
    const TrueTypeFile::Table& loca = *findTable(font, tagOf("loca"));
    const TrueTypeFile::Table& glyf = *findTable(font, tagOf("glyf"));
    const unsigned glyphCount = static_cast<unsigned>(font.glyphCount);

    // The glyphs kept: those asked, the missing glyph, and every part of a kept composite.
    std::vector<bool> kept(glyphCount, false);
    glyphs.push_back(0);
    while (!glyphs.empty()) {
        const unsigned glyph = glyphs.back();
        glyphs.pop_back();
        // The kept test also ends the loop when composites refer to each other in a circle.
        if (glyph >= glyphCount || kept[glyph]) continue;
        kept[glyph] = true;
        const auto [start, end] = glyphSpan(font, loca, glyph);
        addComponents(bytes, glyf.offset + start, glyf.offset + end, glyphs);
    }
    std::erase_if(characters, [&](const auto& entry) { return entry.second >= glyphCount || !kept[entry.second]; });

    // Glyphs start on even offsets, as short offsets count them, or on whole words.
    const std::size_t alignment = font.longOffsets ? 4 : 2;
    std::string newGlyf;
    std::string newLoca;
    const auto putOffset = [&] {
        if (font.longOffsets)
            put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        else
            put16(newLoca, static_cast<unsigned>(newGlyf.size() / 2));
    };
    for (unsigned glyph = 0; glyph < glyphCount; ++glyph) {
        // Written before the test, so a glyph left out gets the same offset as the next one: an
        // empty span.
        putOffset();
        if (!kept[glyph]) continue;
        const auto [start, end] = glyphSpan(font, loca, glyph);
        newGlyf.append(bytes, glyf.offset + start, end - start);
        // The padding falls inside the glyph's own span: 13 bytes become 14 with short offsets, 16
        // with long ones. Without it, halving an odd size for a short offset would lose a byte.
        newGlyf.resize((newGlyf.size() + alignment - 1) / alignment * alignment, '\0');
    }
    // The closing entry, the end of the last glyph.
    putOffset();

    // The tables written, each by its tag.
    std::vector<std::pair<std::uint32_t, std::string>> tables;
    const std::uint32_t headTag = tagOf("head");
    for (const TrueTypeFile::Table& table : font.tables) {
        // The tables made anew are not copied from the file.
        if (table.tag == tagOf("glyf")) {
            tables.emplace_back(table.tag, std::move(newGlyf));
            continue;
        }
        if (table.tag == tagOf("loca")) {
            tables.emplace_back(table.tag, std::move(newLoca));
            continue;
        }
        if (table.tag == tagOf("cmap")) {
            tables.emplace_back(table.tag, characterMap(characters));
            continue;
        }
        const bool copied = table.tag == headTag || table.tag == tagOf("post") || table.tag == tagOf("hmtx") ||
                            table.tag == tagOf("hhea") || table.tag == tagOf("maxp") || table.tag == tagOf("cvt ") ||
                            table.tag == tagOf("fpgm") || table.tag == tagOf("prep") || table.tag == tagOf("OS/2");
        // Tables not named above are left out of the new font.
        if (!copied) continue;
        std::string data = bytes.substr(table.offset, table.length);
        if (table.tag == headTag) {
            set32(data, 8, 0);  // the whole file's checksum, set at the end
        } else if (table.tag == tagOf("post")) {
            // A post table too short for its header is left out rather than padded.
            if (data.size() < 32) continue;
            data.resize(32);  // the header alone: no glyph names
            set32(data, 0, 0x00030000);
        } else if (table.tag == tagOf("hmtx")) {
            // The metrics of the glyphs left out are zero (the last full metric stands for
            // the glyphs after it, so it stays).
            const TrueTypeFile::Table& hhea = *findTable(font, tagOf("hhea"));
            const unsigned metrics = read16(bytes, hhea.offset + 34);
            for (unsigned glyph = 0; glyph < glyphCount; ++glyph) {
                if (kept[glyph] || glyph + 1 == metrics) continue;
                // Full metrics take four bytes, and the glyphs after them only a two-byte side
                // bearing. With 4 full metrics, glyph 6 lies at 16 + 4 = 20, while glyph 3 is the
                // last full one and stays.
                const std::size_t at = glyph < metrics ? 4 * glyph : 4 * metrics + 2 * (glyph - metrics);
                const std::size_t width = glyph < metrics ? 4 : 2;
                if (at + width <= data.size()) std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(at), width, '\0');
            }
        }
        tables.emplace_back(table.tag, std::move(data));
    }
    // The directory must ascend by tag. Sorting before any offset is counted keeps directory and
    // data in the same order.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const unsigned count = static_cast<unsigned>(tables.size());
    const auto [power, exponent] = powerBelow(count);
    std::string out;
    put32(out, 0x00010000);
    put16(out, count);
    // Search hints for the directory's 16-byte entries: nine tables give 128, 3 and 16.
    put16(out, 16 * power);
    put16(out, exponent);
    put16(out, 16 * count - 16 * power);
    std::size_t offset = out.size() + 16 * static_cast<std::size_t>(count);
    std::size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        put32(out, tag);
        put32(out, checksum(data));
        put32(out, static_cast<std::uint32_t>(offset));
        put32(out, static_cast<std::uint32_t>(data.size()));
        if (tag == headTag) headAt = offset;
        // Must round as the writing loop below does, or the directory's offsets would miss their
        // tables. The length stored above stays unpadded.
        offset += (data.size() + 3) & ~std::size_t{3};
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        out.resize((out.size() + 3) & ~std::size_t{3}, '\0');
    }
    // Done last, since the sum covers the finished file with this field still zero; the
    // directory's checksum for head was likewise taken with it zero. Offset 0 can only mean no
    // head, as the directory comes first.
    if (headAt) set32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
    return out;
}

}  // namespace torvaline
