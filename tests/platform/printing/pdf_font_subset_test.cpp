#include "platform/printing/pdf_font_subset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/printing/font_metrics.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

// A face of font bytes held in memory, through FreeType as a PDF reader opens it.
class LoadedFace {
public:
    explicit LoadedFace(const std::string& bytes) : bytes_(bytes) {
        FT_Init_FreeType(&library_);
        if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                               static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0)
            face_ = nullptr;
    }
    ~LoadedFace() {
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    LoadedFace(const LoadedFace&) = delete;
    LoadedFace& operator=(const LoadedFace&) = delete;

    bool loaded() const { return face_ != nullptr; }
    int glyphCount() const { return static_cast<int>(face_->num_glyphs); }
    unsigned glyphOf(char32_t character) {
        FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
        return FT_Get_Char_Index(face_, character);
    }
    // The points of the glyph's outline, its composite parts put together; -1 when it fails.
    int points(unsigned glyph) {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
        return face_->glyph->outline.n_points;
    }
    // The parts of a composite glyph (0 for a simple one).
    int parts(unsigned glyph) {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) != 0) return -1;
        return face_->glyph->format == FT_GLYPH_FORMAT_COMPOSITE ? static_cast<int>(face_->glyph->num_subglyphs) : 0;
    }

private:
    std::string bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

class PdfFontSubsetTest : public ::testing::Test {
protected:
    const FontFace& face(const char* name) {
        const FontFace* found = fonts.Face(name, false, false);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    FontMetrics fonts;
};

TEST_F(PdfFontSubsetTest, DrawnGlyphsKeepTheirNumbersAndOutlinesAndTheRestAreEmpty) {
    const FontFace& serif = face("Times New Roman");
    const TrueTypeFile file = ReadTrueTypeFile(serif.file);
    ASSERT_TRUE(file.valid);
    const std::string drawn = "Will \xA3";
    std::vector<unsigned> glyphs;
    std::vector<std::pair<char32_t, unsigned>> characters;
    for (const char c : drawn) {
        const auto byte = static_cast<unsigned char>(c);
        glyphs.push_back(serif.glyphs[byte]);
        characters.emplace_back(serif.characters[byte], serif.glyphs[byte]);
    }
    const std::string subset = SubsetTrueType(file, glyphs, characters);
    EXPECT_LT(subset.size(), file.bytes.size() / 4);

    LoadedFace whole(file.bytes);
    LoadedFace cut(subset);
    ASSERT_TRUE(whole.loaded() && cut.loaded());
    EXPECT_EQ(cut.glyphCount(), whole.glyphCount());
    for (const char c : drawn) {
        const auto byte = static_cast<unsigned char>(c);
        const unsigned glyph = serif.glyphs[byte];
        EXPECT_EQ(cut.glyphOf(serif.characters[byte]), glyph) << c;
        EXPECT_EQ(cut.points(glyph), whole.points(glyph)) << c;
    }
    // A character not drawn is not in the map, and its glyph has no outline.
    EXPECT_EQ(cut.glyphOf(U'Z'), 0u);
    EXPECT_GT(whole.points(serif.glyphs['Z']), 0);
    EXPECT_EQ(cut.points(serif.glyphs['Z']), 0);

    // The subset reads back as a font of the same glyph box.
    TempFolder folder;
    std::ofstream(folder.path() / "subset.ttf", std::ios::binary) << subset;
    const TrueTypeFile reread = ReadTrueTypeFile(folder.path() / "subset.ttf");
    EXPECT_TRUE(reread.valid);
    EXPECT_EQ(reread.box, file.box);
}

// The sum of the bytes as big-endian 32-bit words, the last padded with zeros.
std::uint32_t wordSum(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at)
        sum += static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << (24 - 8 * (at % 4));
    return sum;
}

// Every table of a subset sums to the checksum its directory entry gives (tables of a length
// that is no multiple of four among them), and the whole file to the sum the head table's
// adjustment makes it.
TEST_F(PdfFontSubsetTest, EachTableAndTheWholeFileSumAsTheirChecksumsSay) {
    for (const char* name : {"Times New Roman", "Arial"}) {
        const FontFace& drawnFace = face(name);
        const TrueTypeFile file = ReadTrueTypeFile(drawnFace.file);
        ASSERT_TRUE(file.valid) << name;
        const std::string subset = SubsetTrueType(file, {drawnFace.glyphs['A'], drawnFace.glyphs['z']},
                                                  {{U'A', drawnFace.glyphs['A']}, {U'z', drawnFace.glyphs['z']}});
        const auto read32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(wordSum(std::string_view(subset).substr(at, 4)));
        };
        const std::uint32_t tables = read32(4) >> 16;
        ASSERT_GT(tables, 0u) << name;
        bool unevenLength = false;
        for (std::uint32_t table = 0; table < tables; ++table) {
            const std::size_t entry = 12 + 16 * static_cast<std::size_t>(table);
            const std::uint32_t offset = read32(entry + 8);
            const std::uint32_t length = read32(entry + 12);
            ASSERT_LE(std::size_t{offset} + length, subset.size()) << name;
            std::string data = subset.substr(offset, length);
            if (subset.compare(entry, 4, "head") == 0) data.replace(8, 4, 4, '\0');  // the adjustment itself
            EXPECT_EQ(wordSum(data), read32(entry + 4)) << name << " " << subset.substr(entry, 4);
            unevenLength = unevenLength || length % 4 != 0;
        }
        EXPECT_TRUE(unevenLength) << name;
        EXPECT_EQ(wordSum(subset), 0xB1B0AFBAu) << name;
    }
}

// A composite glyph (an accented letter made of its letter and its accent) is drawn whole
// only when its parts are kept with it.
TEST_F(PdfFontSubsetTest, ACompositeGlyphKeepsItsParts) {
    int composites = 0;
    for (const char* name : {"Times New Roman", "Arial", "Courier New", "Georgia", "Gill Sans MT"}) {
        const FontFace& font = face(name);
        const TrueTypeFile file = ReadTrueTypeFile(font.file);
        ASSERT_TRUE(file.valid) << name;
        LoadedFace whole(file.bytes);
        for (int byte = 0xC0; byte < 0x100; ++byte) {
            const unsigned glyph = font.glyphs[byte];
            if (glyph == 0 || whole.parts(glyph) <= 0) continue;
            ++composites;
            LoadedFace cut(SubsetTrueType(file, {glyph}, {{font.characters[byte], glyph}}));
            ASSERT_TRUE(cut.loaded());
            EXPECT_EQ(cut.points(glyph), whole.points(glyph)) << name << " byte " << byte;
            EXPECT_GT(cut.points(glyph), 0) << name << " byte " << byte;
        }
    }
    EXPECT_GT(composites, 0) << "no composite glyph among the accented letters of the fonts";
}

TEST(PdfFontSubset, WhatIsNotOneWholeTrueTypeFontIsRefused) {
    FontMetrics fonts;
    const FontFace* serif = fonts.Face("Times New Roman", false, false);
    ASSERT_NE(serif, nullptr);
    std::string font;
    {
        std::ifstream in(serif->file, std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"a text", "I REVOKE all former wills"},
        {"a collection", "ttcf" + font.substr(4)},
        {"a font cut after its table directory", font.substr(0, 400)},
        {"a font cut in its glyphs", font.substr(0, font.size() / 2)},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.path() / "font.ttf";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(ReadTrueTypeFile(file).valid) << c.what;
    }
}

// A font file that is gone is refused, not read as a string of the size an unsized file
// reports (which threw).
TEST(PdfFontSubset, AMissingFileIsRefusedWithoutThrowing) {
    TempFolder folder;
    EXPECT_FALSE(ReadTrueTypeFile(folder.path() / "missing.ttf").valid);
    EXPECT_FALSE(ReadTrueTypeFile(folder.path()).valid);
}

}  // namespace
}  // namespace torvaline
