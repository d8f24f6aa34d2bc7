// The one source of text metrics and the one font table. Every canvas measures through it
// and the Qt forms draw with the very files it reads, so a word is as wide on paper, in a
// PDF and in a page picture as the layout measured it, on every machine.
//
// Fonts are the Windows names the knowledge bases and settings use, mapped by the table to
// font files found through fontconfig. A face is read with FreeType once, unhinted and in
// its design units, so widths and heights come out exact at any size: a width is the sum
// of the glyph advances (no kerning, one glyph a byte of Windows-1252 text), a line height
// the OS/2 Windows ascent plus descent, both in twips.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace torvaline {

// A byte of a symbol font and the character of the standing-in font that draws it.
struct SymbolGlyph {
    unsigned char byte;
    char32_t character;
};

// One row of the font table: a Windows font name, the fontconfig family that stands for it
// and the style of each variant (plain, bold, italic, bold italic). A row whose italic
// styles are upright ones is drawn slanted by the Qt forms, with the upright widths. A
// symbol font's row lists the bytes it draws, each by a character of the standing-in
// font; its other bytes have no glyph.
struct FontTableRow {
    std::string name;
    std::string family;
    std::array<std::string, 4> styles;
    std::vector<SymbolGlyph> symbols = {};
};

// The table the program uses: the metric-compatible Liberation fonts for the Windows core
// fonts, named DejaVu faces for the rest, and DejaVu Sans's shapes for the few Wingdings
// characters printed.
const std::vector<FontTableRow>& DefaultFontTable();

// A face read from its file: what measuring and drawing need of it.
struct FontFace {
    std::filesystem::path file;
    int faceIndex = 0;
    std::string family;  // the file's family and style, as fontconfig names them
    std::string style;
    std::uint32_t headChecksum = 0;  // the file's checksum adjustment: tells the file apart
    double unitsPerEm = 2048;
    double winAscent = 0;          // OS/2 usWinAscent, design units
    double winDescent = 0;         // OS/2 usWinDescent, design units
    double underlinePosition = 0;  // below the baseline, design units (positive down)
    double underlineThickness = 0;
    double strikeoutPosition = 0;  // above the baseline, design units
    double strikeoutThickness = 0;
    bool slanted = false;  // italic asked of an upright file: the drawing slants it
    // Per Windows-1252 byte: the character it stands for (0 for none), its glyph in the file
    // (0, the missing glyph, when none) and that glyph's advance in design units.
    std::array<char32_t, 256> characters{};
    std::array<unsigned, 256> glyphs{};
    std::array<double, 256> advances{};
};

// A font as a canvas holds it.
struct FontSpec {
    std::string name = "Arial";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
};

class FontMetrics {
public:
    // The table to use; tests pass a smaller one.
    explicit FontMetrics(std::vector<FontTableRow> table = DefaultFontTable());
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // True when the table maps the name (compared without regard to case) and every file
    // of its row is found: only then can a canvas take the font.
    [[nodiscard]] bool HasFont(std::string_view name);
    // The table's name as it spells it ("Times New Roman" for "times new roman"); "" when
    // the font cannot be set.
    std::string CanonicalName(std::string_view name);
    // The names of every font that can be set, in table order: a canvas's font list.
    std::vector<std::string> FontNames();

    // The face for a font and its emphasis; null when the font cannot be set.
    const FontFace* Face(std::string_view name, bool bold, bool italic);
    const FontFace* Face(const FontSpec& font) { return Face(font.name, font.bold, font.italic); }

    // The width of a Windows-1252 text, in twips at `points`.
    static double TextWidth(const FontFace& face, double points, std::string_view text);
    // The Windows line height (win ascent plus descent), in twips at `points`.
    static double LineHeight(const FontFace& face, double points);
    // The ascent alone: where the baseline lies below a line's top, in twips.
    static double Ascent(const FontFace& face, double points);

private:
    struct Row;
    Row* findRow(std::string_view name);
    std::shared_ptr<const FontFace> loadFace(const Row& row, int variant);

    std::vector<std::unique_ptr<Row>> rows_;
    // Faces by file, slant and the symbol font they stand in for ("" for none).
    std::map<std::tuple<std::filesystem::path, bool, std::string>, std::shared_ptr<const FontFace>> facesByFile_;
    void* library_ = nullptr;  // the FreeType library, made on first use
    void* config_ = nullptr;   // the fontconfig configuration, loaded on first use
    // The last name looked up as it was spelt, and its row: canvases ask for the same font
    // run after run.
    std::string lastName_;
    Row* lastRow_ = nullptr;
};

}  // namespace torvaline
