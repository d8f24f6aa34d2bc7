// A font name is looked up in the table; its row names a fontconfig family and four styles.
// The first request for a variant finds the file by exact family and style (fontconfig's
// own matching would quietly substitute another font), reads it with FreeType in design
// units and keeps, per Windows-1252 byte, the glyph and its advance. After that a width is
// a sum over a 256-entry table.
//
// The files are first looked for in the fonts of the standard font folders as fontconfig's
// caches list them: reading those caches takes a millisecond, where loading the system's
// configuration (some fifty files of rules) takes ten, most of a short run's start. Only a
// family and style not found there, a folder whose cache is missing or out of date, or a
// configuration the user names (FONTCONFIG_FILE, FONTCONFIG_PATH, FONTCONFIG_SYSROOT) load
// fontconfig's own configuration, which scans the folders and brings the caches up to date.
// A file found among the caches is kept for the next runs (kept_font_files.h), which take it
// from there without reading the caches while the font folders stand as they were.
#include "platform/printing/font_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/printing/kept_font_files.h"

namespace torvaline {

namespace {

constexpr double twipsPerPoint = 20;

std::array<std::string, 4> styles(const char* plain, const char* bold, const char* italic, const char* boldItalic) {
    return {plain, bold, italic, boldItalic};
}

// The variant index of a face: plain 0, bold 1, italic 2, bold italic 3.
int variantOf(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

struct FoundFile {
    std::filesystem::path file;
    int index = 0;
    std::string family;
    std::string style;
};

// The file of exactly this family and style, the first by path when several qualify: among
// `fonts` when given, else among the fonts of `config`.
std::optional<FoundFile> findFontFile(FcConfig* config, FcFontSet* listed, const std::string& family,
                                      const std::string& style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, FC_INDEX, nullptr);
    FcFontSet* fonts =
        listed ? FcFontSetList(config, &listed, 1, pattern, objects) : FcFontList(config, pattern, objects);
    std::vector<FoundFile> found;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* firstFamily = nullptr;
        FcChar8* firstStyle = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &firstFamily) != FcResultMatch) continue;
        if (FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &firstStyle) != FcResultMatch) continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        // A condensed or light face lists the family too, under a style of its own first.
        if (family != reinterpret_cast<const char*>(firstFamily)) continue;
        if (style != reinterpret_cast<const char*>(firstStyle)) continue;
        found.push_back({reinterpret_cast<const char*>(file), index, family, style});
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (found.empty()) return std::nullopt;
    std::ranges::sort(found, {}, &FoundFile::file);
    return found.front();
}

// The cache folders of fontconfig's standard configuration, for a configuration that holds
// nothing else.
constexpr const char* cacheFoldersConfig =
    "<?xml version=\"1.0\"?><fontconfig>"
    "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
    "<cachedir>~/.fontconfig</cachedir></fontconfig>";

// The standard font folders: the system's, the local ones and the user's.
std::vector<std::string> standardFontFolders() {
    std::vector<std::string> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        folders.push_back(std::string(dataHome) + "/fonts");
    else if (home && *home)
        folders.push_back(std::string(home) + "/.local/share/fonts");
    if (home && *home) folders.push_back(std::string(home) + "/.fonts");
    return folders;
}

// Adds the fonts the cache of `folder` and of each folder below it lists; false when one of
// those caches is missing or no longer matches its folder.
// Each folder is stamped into `stamps` before its cache is read.
bool addCachedFonts(FcConfig* config, const std::string& folder, FcFontSet* fonts, std::vector<FontFolderStamp>& stamps,
                    int depth = 0) {
    stamps.push_back(FontFolderStamp::Of(folder));
    FcCache* cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(folder.c_str()), config, nullptr);
    if (!cache) return false;
    bool complete = true;
    if (FcFontSet* listed = FcCacheCopySet(cache)) {
        for (int i = 0; i < listed->nfont; ++i) {
            FcPatternReference(listed->fonts[i]);
            FcFontSetAdd(fonts, listed->fonts[i]);
        }
        FcFontSetDestroy(listed);
    }
    // Folders nest a few levels deep; a link that loops is not followed for ever.
    for (int i = 0; complete && i < FcCacheNumSubdir(cache); ++i)
        complete = depth < 16 && addCachedFonts(config, reinterpret_cast<const char*>(FcCacheSubdir(cache, i)), fonts,
                                                stamps, depth + 1);
    FcDirCacheUnload(cache);
    return complete;
}

// The fonts of the standard folders as their caches list them, on a configuration that holds
// only the cache folders; read once a process and kept, as fontconfig keeps its own. Both
// null where a cache is missing or out of date.
struct CachedFonts {
    FcConfig* config = nullptr;
    FcFontSet* fonts = nullptr;
    std::vector<FontFolderStamp> folders;  // the folders read, and the standard ones missing
};

CachedFonts loadCachedFonts() {
    CachedFonts cached{FcConfigCreate(), FcFontSetCreate(), {}};
    bool complete =
        cached.config && cached.fonts &&
        FcConfigParseAndLoadFromMemory(cached.config, reinterpret_cast<const FcChar8*>(cacheFoldersConfig), FcFalse);
    for (const std::string& folder : standardFontFolders()) {
        std::error_code error;
        if (!complete) break;
        if (std::filesystem::is_directory(folder, error))
            complete = addCachedFonts(cached.config, folder, cached.fonts, cached.folders);
        else
            cached.folders.push_back(FontFolderStamp::Of(folder));
    }
    if (complete) return cached;
    if (cached.fonts) FcFontSetDestroy(cached.fonts);
    if (cached.config) FcConfigDestroy(cached.config);
    return {};
}

// True when the user names a fontconfig configuration of their own.
bool configurationNamed() {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (const char* set = std::getenv(variable); set && *set) return true;
    return false;
}

// The file of the family and style: among the standard folders' cached fonts first, else
// in fontconfig's own configuration, loaded into `config` on first need.
// A file found among the cached fonts is kept for later runs (platform/printing/kept_font_files.h),
// and a later run takes it from there while the folders stand as they were.
std::optional<FoundFile> findFile(void*& config, const std::string& family, const std::string& style) {
    if (!configurationNamed()) {
        static std::mutex keptMutex;
        static KeptFontFiles kept(KeptFontFilesPath());
        {
            const std::lock_guard lock(keptMutex);
            if (auto known = kept.find(family, style))
                return FoundFile{std::move(known->file), known->index, family, style};
        }
        static const CachedFonts cached = loadCachedFonts();
        if (cached.fonts) {
            if (auto found = findFontFile(cached.config, cached.fonts, family, style)) {
                const std::lock_guard lock(keptMutex);
                kept.keep(cached.folders, {found->file, found->index, family, style});
                return found;
            }
        }
    }
    if (!config) config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    return findFontFile(static_cast<FcConfig*>(config), nullptr, family, style);
}

// The character a byte stands for: its Windows-1252 character, or for a symbol font the
// character listed for it (0, no glyph, when none is).
char32_t characterOf(unsigned char byte, const std::vector<SymbolGlyph>& symbols) {
    if (symbols.empty()) return Cp1252CodePoint(byte);
    for (const SymbolGlyph& symbol : symbols)
        if (symbol.byte == byte) return symbol.character;
    return 0;
}

std::optional<FontFace> readFace(FT_Library library, const FoundFile& found, bool slanted,
                                 const std::vector<SymbolGlyph>& symbols) {
    FT_Face ft = nullptr;
    if (FT_New_Face(library, found.file.c_str(), found.index, &ft) != 0) return std::nullopt;
    FontFace face;
    face.file = found.file;
    face.faceIndex = found.index;
    face.family = found.family;
    face.style = found.style;
    if (const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD)))
        face.headChecksum = static_cast<std::uint32_t>(head->CheckSum_Adjust);
    face.slanted = slanted;
    face.unitsPerEm = ft->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2) {
        face.winAscent = os2->usWinAscent;
        face.winDescent = os2->usWinDescent;
        face.strikeoutPosition = os2->yStrikeoutPosition;
        face.strikeoutThickness = os2->yStrikeoutSize;
    } else {
        face.winAscent = ft->ascender;
        face.winDescent = -ft->descender;
        face.strikeoutPosition = ft->units_per_EM * 0.25;
        face.strikeoutThickness = ft->underline_thickness;
    }
    face.underlinePosition = -ft->underline_position;
    face.underlineThickness = ft->underline_thickness;
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = characterOf(static_cast<unsigned char>(byte), symbols);
        const FT_UInt glyph = character == 0 ? 0 : FT_Get_Char_Index(ft, character);
        FT_Fixed advance = 0;
        FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance);
        face.characters[byte] = character;
        face.glyphs[byte] = glyph;
        face.advances[byte] = static_cast<double>(advance);
    }
    FT_Done_Face(ft);
    return face;
}

}  // namespace

const std::vector<FontTableRow>& DefaultFontTable() {
    static const std::vector<FontTableRow> table = [] {
        const auto liberation = styles("Regular", "Bold", "Italic", "Bold Italic");
        // fonts-dejavu-core carries upright faces only: italics are slanted when drawn.
        const auto dejaVu = styles("Book", "Bold", "Book", "Bold");
        const auto dejaVuHeavy = styles("Bold", "Bold", "Bold", "Bold");
        return std::vector<FontTableRow>{
            {"Times New Roman", "Liberation Serif", liberation},
            {"Arial", "Liberation Sans", liberation},
            {"Courier New", "Liberation Mono", liberation},
            {"Courier", "Liberation Mono", liberation},
            {"Arial Narrow", "Liberation Sans Narrow", liberation},
            {"Georgia", "DejaVu Serif", dejaVu},
            {"Garamond", "DejaVu Serif", dejaVu},
            {"Gill Sans MT", "DejaVu Sans", dejaVu},
            {"Cloister_Black-Light", "DejaVu Serif", dejaVuHeavy},
            {"Arial Black", "DejaVu Sans", dejaVuHeavy},
            {"MS Sans Serif", "DejaVu Sans", dejaVu},
            {"GurmukhiLys 010", "DejaVu Sans", dejaVu},
            {"Vakil_01", "DejaVu Sans", dejaVu},
            // The Wingdings characters the program prints: the filled circle (108, "l"), the
            // filled square (110, "n") and the tick (252, "\xFC").
            {"Wingdings", "DejaVu Sans", dejaVu, {{' ', U' '}, {108, U'\u25CF'}, {110, U'\u25A0'}, {252, U'\u2714'}}},
        };
    }();
    return table;
}

struct FontMetrics::Row {
    FontTableRow entry;
    bool checked = false;
    bool available = false;
    // Each variant's file, found when the row is first asked for; its face, read from the
    // file when the variant is first drawn or measured (a document seldom sets all four).
    std::array<std::optional<FoundFile>, 4> files;
    std::array<std::shared_ptr<const FontFace>, 4> faces;
    std::array<bool, 4> read{};
};

FontMetrics::FontMetrics(std::vector<FontTableRow> table) {
    for (FontTableRow& entry : table) {
        auto row = std::make_unique<Row>();
        row->entry = std::move(entry);
        rows_.push_back(std::move(row));
    }
}

FontMetrics::~FontMetrics() {
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

FontMetrics::Row* FontMetrics::findRow(std::string_view name) {
    if (lastRow_ && name == lastName_) return lastRow_->available ? lastRow_ : nullptr;
    const std::string wanted = UCase(std::string(name));
    for (auto& row : rows_) {
        if (UCase(row->entry.name) != wanted) continue;
        lastName_ = name;
        lastRow_ = row.get();
        if (!row->checked) {
            row->checked = true;
            row->available = true;
            for (int variant = 0; variant < 4; ++variant) {
                row->files[variant] = findFile(config_, row->entry.family, row->entry.styles[variant]);
                if (!row->files[variant]) row->available = false;
            }
        }
        return row->available ? row.get() : nullptr;
    }
    return nullptr;
}

std::shared_ptr<const FontFace> FontMetrics::loadFace(const Row& row, int variant) {
    const std::string& style = row.entry.styles[variant];
    const bool slanted = variant >= 2 && style == row.entry.styles[variant - 2];
    const std::optional<FoundFile>& found = row.files[variant];
    if (!found) return nullptr;
    const auto key = std::make_tuple(found->file, slanted, row.entry.symbols.empty() ? std::string() : row.entry.name);
    if (auto known = facesByFile_.find(key); known != facesByFile_.end()) return known->second;
    if (!library_) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return nullptr;
        library_ = library;
    }
    std::optional<FontFace> face = readFace(static_cast<FT_Library>(library_), *found, slanted, row.entry.symbols);
    if (!face) return nullptr;
    auto shared = std::make_shared<const FontFace>(std::move(*face));
    facesByFile_.emplace(key, shared);
    return shared;
}

bool FontMetrics::HasFont(std::string_view name) { return findRow(name) != nullptr; }

std::string FontMetrics::CanonicalName(std::string_view name) {
    const Row* row = findRow(name);
    return row ? row->entry.name : std::string();
}

std::vector<std::string> FontMetrics::FontNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string name = rows_[i]->entry.name;
        if (findRow(name)) names.push_back(name);
    }
    return names;
}

const FontFace* FontMetrics::Face(std::string_view name, bool bold, bool italic) {
    Row* row = findRow(name);
    if (!row) return nullptr;
    const int variant = variantOf(bold, italic);
    if (!row->read[variant]) {
        row->read[variant] = true;
        row->faces[variant] = loadFace(*row, variant);
    }
    return row->faces[variant].get();
}

double FontMetrics::TextWidth(const FontFace& face, double points, std::string_view text) {
    // The advances are whole design units, so the sum is exact in any order: four sums
    // side by side do not wait on each other's additions.
    const auto advance = [&face](char c) { return face.advances[static_cast<unsigned char>(c)]; };
    double sums[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (; at + 4 <= text.size(); at += 4)
        for (std::size_t lane = 0; lane < 4; ++lane) sums[lane] += advance(text[at + lane]);
    for (; at < text.size(); ++at) sums[0] += advance(text[at]);
    const double units = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    return units * points * twipsPerPoint / face.unitsPerEm;
}

double FontMetrics::LineHeight(const FontFace& face, double points) {
    return (face.winAscent + face.winDescent) * points * twipsPerPoint / face.unitsPerEm;
}

double FontMetrics::Ascent(const FontFace& face, double points) {
    return face.winAscent * points * twipsPerPoint / face.unitsPerEm;
}

}  // namespace torvaline
