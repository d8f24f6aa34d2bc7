/*
 * Checks that font names and styles lead to the expected font files and that text measured with
 * those faces has the expected size in twips. A lookup goes from a table row to a family and
 * style, then to a file, and yields a face whose per-byte glyphs and advances the static measuring
 * functions use. Most expectations are exact file names and advances, so they hold only where the
 * Liberation and DejaVu fonts are installed. The last tests change the process environment to
 * steer the search, and an object that restores it on leaving scope keeps that from reaching later
 * tests.
 */
#include "platform/printing/font_metrics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Times New Roman is drawn with Liberation Serif, whose advances are those of the Windows
// font: in 2048 units an em, "W" 1933, "i" and "l" 569 (bold "W" 2048, italic "W" 1706),
// the blank 512; the Windows ascent and descent are 1825 and 443.
constexpr double twipsPerUnitAt12 = 240.0 / 2048;

// Advances are added with no kerning: "Will" is 1933 + 3 * 569 = 3640 units, or 426.5625 twips at
// 12 points. With the blank, two words come to 7792 units, or 913.125 twips.
TEST(FontMetrics, AWordIsTheSumOfItsAdvancesAtTheSize) {
    FontMetrics fonts;
    const FontFace* face = fonts.Face("Times New Roman", false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_THAT(face->file.string(), HasSubstr("LiberationSerif-Regular"));
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*face, 12, "Will"), (1933 + 3 * 569) * twipsPerUnitAt12);
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*face, 12, "Will Will"), (2 * (1933 + 3 * 569) + 512) * twipsPerUnitAt12);
    // Widths scale in proportion to the size without rounding to whole units or pixels, so half
    // the size gives exactly half the width.
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*face, 6, "Will"), (1933 + 3 * 569) * twipsPerUnitAt12 / 2);
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*face, 12, ""), 0);
}

TEST(FontMetrics, BoldAndItalicUseTheirOwnFiles) {
    FontMetrics fonts;
    const FontFace* bold = fonts.Face("Times New Roman", true, false);
    const FontFace* italic = fonts.Face("Times New Roman", false, true);
    const FontFace* both = fonts.Face("Times New Roman", true, true);
    ASSERT_TRUE(bold && italic && both);
    EXPECT_THAT(bold->file.string(), HasSubstr("LiberationSerif-Bold.ttf"));
    EXPECT_THAT(italic->file.string(), HasSubstr("LiberationSerif-Italic.ttf"));
    EXPECT_THAT(both->file.string(), HasSubstr("LiberationSerif-BoldItalic.ttf"));
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*bold, 12, "W"), 2048 * twipsPerUnitAt12);
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*italic, 12, "W"), 1706 * twipsPerUnitAt12);
    // The family has a real italic file, so the upright shapes need no artificial slant.
    EXPECT_FALSE(italic->slanted);
}

TEST(FontMetrics, TheLineHeightIsTheWindowsAscentAndDescent) {
    FontMetrics fonts;
    // The name is in lower case on purpose: the lookup ignores case.
    const FontFace* face = fonts.Face("times new roman", false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_DOUBLE_EQ(FontMetrics::LineHeight(*face, 12), (1825 + 443) * twipsPerUnitAt12);
    EXPECT_DOUBLE_EQ(FontMetrics::Ascent(*face, 12), 1825 * twipsPerUnitAt12);
}

// Two separate objects, and one object asked twice, must give the same width to the last bit. That
// is why these comparisons use EXPECT_EQ and not the tolerant EXPECT_DOUBLE_EQ; a layout that
// broke lines differently from run to run would otherwise be possible.
TEST(FontMetrics, RunsAgree) {
    FontMetrics first;
    FontMetrics second;
    // The literal is split after \xA3 because a hex escape takes all the hex digits that follow
    // it, and the 1 of "1,000" would become part of it.
    const std::string text =
        "The Last Will and Testament of \xA3"
        "1,000 \x93quoted\x94";
    const double width = FontMetrics::TextWidth(*first.Face("Arial", false, false), 10, text);
    EXPECT_EQ(width, FontMetrics::TextWidth(*second.Face("Arial", false, false), 10, text));
    EXPECT_EQ(width, FontMetrics::TextWidth(*first.Face("Arial", false, false), 10, text));
    EXPECT_GT(width, 0);
}

TEST(FontMetrics, EveryNameOfTheTableCanBeSet) {
    FontMetrics fonts;
    for (const FontTableRow& row : DefaultFontTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(fonts.HasFont(row.name));
        // All four styles must give a face, since bold and italic can be switched on for whichever
        // name is set.
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) EXPECT_NE(fonts.Face(row.name, bold, italic), nullptr);
    }
    // Equal sizes show that no row was dropped for want of its files.
    EXPECT_EQ(fonts.FontNames().size(), DefaultFontTable().size());
}

// Covers the ways a row can resolve: a family with its own italic file, a family without one, and
// a name whose plain style already uses a bold file.
TEST(FontMetrics, TheTableMapsNamesToTheirFaces) {
    struct Case {
        const char* name;
        bool bold, italic;
        const char* file;
        // True when italic was asked for but the file chosen is upright, so the slant has to be
        // added in drawing. Georgia italic gives DejaVuSerif.ttf with this set, while Arial Narrow
        // italic has its own file and leaves it false.
        bool slanted;
    };
    const Case cases[] = {
        {"Arial", false, false, "LiberationSans-Regular.ttf", false},
        {"Courier New", false, false, "LiberationMono-Regular.ttf", false},
        {"Courier", true, false, "LiberationMono-Bold.ttf", false},
        {"Arial Narrow", false, true, "LiberationSansNarrow-Italic.ttf", false},
        {"Georgia", false, false, "DejaVuSerif.ttf", false},
        {"Georgia", false, true, "DejaVuSerif.ttf", true},
        {"Garamond", true, true, "DejaVuSerif-Bold.ttf", true},
        {"Gill Sans MT", false, false, "DejaVuSans.ttf", false},
        {"Cloister_Black-Light", false, false, "DejaVuSerif-Bold.ttf", false},
        {"Arial Black", false, false, "DejaVuSans-Bold.ttf", false},
        {"Ms Sans Serif", false, false, "DejaVuSans.ttf", false},
        {"GurmukhiLys 010", false, false, "DejaVuSans.ttf", false},
        {"Vakil_01", false, false, "DejaVuSans.ttf", false},
    };
    FontMetrics fonts;
    for (const Case& c : cases) {
        // Names the case in a failure message, as several rows share one file and the file name
        // alone would not tell them apart.
        SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        const FontFace* face = fonts.Face(c.name, c.bold, c.italic);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->file.filename().string(), c.file);
        EXPECT_EQ(face->slanted, c.slanted);
    }
}

// Each row gives the name, the family searched for, and its styles in the order regular, bold,
// italic, bold italic. "Half" lacks just the last style, yet the whole name is refused, so a name
// that can be set never fails later for one of its styles.
TEST(FontMetrics, ANameOutsideTheTableOrWithoutFilesCannotBeSet) {
    FontMetrics fonts({{"Arial", "Liberation Sans", {"Regular", "Bold", "Italic", "Bold Italic"}},
                       {"Nowhere", "No Such Family", {"Regular", "Bold", "Italic", "Bold Italic"}},
                       {"Half", "Liberation Sans", {"Regular", "Bold", "Italic", "Heavy Slanted"}}});
    EXPECT_TRUE(fonts.HasFont("ARIAL"));
    // The table's own spelling is returned, whatever case the caller used.
    EXPECT_EQ(fonts.CanonicalName("ARIAL"), "Arial");
    EXPECT_FALSE(fonts.HasFont("Symbol"));
    EXPECT_FALSE(fonts.HasFont("Nowhere"));
    EXPECT_FALSE(fonts.HasFont("Half"));
    EXPECT_EQ(fonts.Face("Nowhere", false, false), nullptr);
    EXPECT_THAT(fonts.FontNames(), Contains("Arial"));
    EXPECT_THAT(fonts.FontNames(), Not(Contains("Nowhere")));
}

TEST(FontMetrics, WingdingsDrawsItsCircleSquareAndTickWithDejaVuShapes) {
    FontMetrics fonts;
    const FontFace* wingdings = fonts.Face("wingdings", false, false);
    // Gill Sans MT resolves to the same DejaVuSans.ttf, which makes it the face to compare the
    // symbols with.
    const FontFace* sans = fonts.Face("Gill Sans MT", false, false);
    ASSERT_TRUE(wingdings && sans);
    EXPECT_THAT(wingdings->file.filename().string(), "DejaVuSans.ttf");
    // In DejaVu Sans, 2048 units an em: the black circle 1787, the black square 1935,
    // the heavy check mark 1716.
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*wingdings, 9, "l"), 1787 * 180.0 / 2048);
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*wingdings, 9, "n"), 1935 * 180.0 / 2048);
    EXPECT_DOUBLE_EQ(FontMetrics::TextWidth(*wingdings, 14, "\xFC"), 1716 * 280.0 / 2048);
    // A byte with no symbol mapped to it gets glyph 0 and not the letter DejaVu Sans has for it.
    EXPECT_EQ(wingdings->glyphs['a'], 0u);
    // The face the symbols stand in with keeps its own letters.
    EXPECT_NE(sans->glyphs['l'], wingdings->glyphs['l']);
}

TEST(FontMetrics, BytesWithoutAGlyphMeasureAsTheMissingGlyph) {
    FontMetrics fonts;
    const FontFace* face = fonts.Face("Arial", false, false);
    ASSERT_NE(face, nullptr);
    // 0x81 is undefined in Windows-1252; the C1 control it stands for has no glyph.
    EXPECT_EQ(face->glyphs[0x81], 0u);
    // The byte still has an advance, so measuring a text that contains it needs no special case.
    EXPECT_EQ(face->advances[0x81], face->advances[0]);
    EXPECT_NE(face->glyphs[static_cast<unsigned char>('\x80')], 0u);  // the euro sign
}

// FONTCONFIG_FILE set for the life of the object, and put back as it was.
class ConfigurationFile {
public:
    explicit ConfigurationFile(const std::filesystem::path& file) {
        // The value is copied into a string first, because the setenv that follows may invalidate
        // the pointer getenv returned.
        if (const char* was = std::getenv("FONTCONFIG_FILE")) was_ = was;
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    // A variable that was not set is removed again and not left as an empty string, which is a
    // different state to programs that read it.
    ~ConfigurationFile() {
        if (was_)
            setenv("FONTCONFIG_FILE", was_->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
    }
    // A copy would restore the variable a second time, possibly while the first object still needs
    // its own value.
    ConfigurationFile(const ConfigurationFile&) = delete;
    ConfigurationFile& operator=(const ConfigurationFile&) = delete;

private:
    // Empty when the variable was not set at all.
    std::optional<std::string> was_;
};

TEST(FontMetrics, TheFontFoldersCachesFindTheFilesTheSystemConfigurationFinds) {
    // All lookups of this first pass are finished, and their results stored as text, before the
    // environment changes below. Mixing the two passes would let the named configuration affect
    // both sides.
    FontMetrics fromCaches;
    std::vector<std::string> cached;
    for (const FontTableRow& row : DefaultFontTable())
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                const FontFace* face = fromCaches.Face(row.name, bold, italic);
                // The slant is part of the text compared, so the same file with a different slant
                // counts as a difference. A face not found becomes "none", which matches no path.
                cached.push_back(face ? face->file.string() + (face->slanted ? " slanted" : "") : "none");
            }
    ConfigurationFile system("/etc/fonts/fonts.conf");
    FontMetrics fromConfiguration;
    // Walks the stored results in step with the loops, so they must nest in the same order as
    // those above.
    std::size_t n = 0;
    for (const FontTableRow& row : DefaultFontTable())
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(row.name + (bold ? " bold" : "") + (italic ? " italic" : ""));
                const FontFace* face = fromConfiguration.Face(row.name, bold, italic);
                ASSERT_NE(face, nullptr);
                EXPECT_EQ(cached[n++], face->file.string() + (face->slanted ? " slanted" : ""));
            }
}

TEST(FontMetrics, AConfigurationTheUserNamesIsTheOneSearched) {
    FontMetrics system;
    // The real file is looked up before the private configuration is in force; afterwards only the
    // test's own folder would be searched.
    const FontFace* standard = system.Face("Arial", false, false);
    ASSERT_NE(standard, nullptr);
    // The random number keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvaline-fonts-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder / "fonts");
    std::filesystem::copy_file(standard->file, folder / "fonts" / "OwnCopy.ttf");
    // The stream is a temporary, closed at the end of this statement, so the configuration is
    // complete on disk before anything reads it.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig><dir>" << (folder / "fonts").string()
                                         << "</dir><cachedir>" << (folder / "cache").string()
                                         << "</cachedir></fontconfig>";
    {
        ConfigurationFile own(folder / "fonts.conf");
        // Only the regular file was copied, so all four styles name Regular. Asking for Bold here
        // would make the lookup refuse Arial altogether.
        FontMetrics fonts({{"Arial", "Liberation Sans", {"Regular", "Regular", "Regular", "Regular"}}});
        const FontFace* face = fonts.Face("Arial", false, false);
        ASSERT_NE(face, nullptr);
        // The font is found by the family name inside it, so a file name of the test's own proves
        // which folder was searched.
        EXPECT_EQ(face->file, folder / "fonts" / "OwnCopy.ttf");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torvaline
