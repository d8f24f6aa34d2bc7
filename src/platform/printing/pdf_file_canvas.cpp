// The PDF file canvas: objects written as the pages are drawn, each page a compressed content
// stream in twips, the fonts subset and embedded at the end with the cross-reference table.
#include "platform/printing/pdf_file_canvas.h"

#include <fcntl.h>
#include <isa-l/igzip_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "foundation/text/codepage.h"
#include "platform/printing/pdf_font_subset.h"

namespace torvaline {

namespace {

constexpr double twipsPerPoint = 20;
// A4 as the PDF writer has always made it, in points.
constexpr double a4WidthPoints = 595;
constexpr double a4HeightPoints = 842;
// The slant of an italic drawn from an upright file.
constexpr double syntheticSlant = 0.2;
// The fixed objects: the catalogue, the page tree and the resources every page shares.
constexpr int catalogueObject = 1;
constexpr int pageTreeObject = 2;
constexpr int resourcesObject = 3;

// std::llround, halves away from zero, without the library call: the writer rounds every
// number it writes. The whole part is exact by truncation and the fraction left is exact.
long long roundHalfAway(double value) {
    if (!(std::fabs(value) < 9e18)) return std::llround(value);
    const auto whole = static_cast<long long>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5) return whole + 1;
    if (fraction <= -0.5) return whole - 1;
    return whole;
}

long long thousandthsOf(double value) { return roundHalfAway(value * 1000); }

// The room one number takes at most: a sign, 19 digits, the point and the blank.
constexpr std::size_t numberRoom = 24;

// The pairs of decimal digits 00 to 99, for writing numbers two digits at a step.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int pair = 0; pair < 100; ++pair) {
        pairs[2 * pair] = static_cast<char>('0' + pair / 10);
        pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
    }
    return pairs;
}();

// The powers of ten a 64-bit number can reach or pass.
constexpr std::array<unsigned long long, 20> powersOfTen = [] {
    std::array<unsigned long long, 20> powers{};
    unsigned long long power = 1;
    for (unsigned long long& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

// A whole number's decimal digits written at `to`; the end.
char* putWhole(char* to, unsigned long long whole) {
    std::size_t digits = 1;
    while (digits < powersOfTen.size() && whole >= powersOfTen[digits]) ++digits;
    char* const end = to + digits;
    char* at = end;
    for (; whole >= 10; whole /= 100) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        *--at = digitPairs[pair + 1];
        *--at = digitPairs[pair];
        if (whole < 100) return end;
    }
    *--at = static_cast<char>('0' + whole);
    return end;
}

// A number given in thousandths, written to its thousandth without trailing zeros, and a
// blank, at `to`; the end.
char* putThousandths(char* to, long long thousandths) {
    if (thousandths == 0) {  // most moves down a line and across it are none
        *to++ = '0';
        *to++ = ' ';
        return to;
    }
    unsigned long long magnitude = static_cast<unsigned long long>(thousandths);
    if (thousandths < 0) {
        *to++ = '-';
        magnitude = 0 - magnitude;
    }
    to = putWhole(to, magnitude / 1000);
    if (const auto fraction = static_cast<unsigned>(magnitude % 1000); fraction != 0) {
        *to++ = '.';
        *to++ = static_cast<char>('0' + fraction / 100);
        if (fraction % 100 != 0) {
            *to++ = static_cast<char>('0' + fraction / 10 % 10);
            if (fraction % 10 != 0) *to++ = static_cast<char>('0' + fraction % 10);
        }
    }
    *to++ = ' ';
    return to;
}

// A number to a thousandth, without trailing zeros, and a blank, written at `to`; the end.
char* putNumber(char* to, double value) { return putThousandths(to, thousandthsOf(value)); }

void put(std::string& out, double value) {
    char buffer[numberRoom];
    out.append(buffer, putNumber(buffer, value));
}

// What follows the backslash of a byte a string must escape, or 0 for a byte that stands as
// it is.
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    table['('] = '(';
    table[')'] = ')';
    table['\\'] = '\\';
    table['\r'] = 'r';
    table['\n'] = 'n';
    return table;
}();

// Words put at `to`; the end.
char* putWords(char* to, std::string_view words) {
    std::memcpy(to, words.data(), words.size());
    return to + words.size();
}

void putColour(std::string& out, Colour colour, const char* op) {
    for (const int shift : {0, 8, 16}) put(out, ((colour >> shift) & 0xFF) / 255.0);
    out += op;
    out += '\n';
}

// The data in the zlib format, or nothing when it cannot be packed. ISA-L's first level packs
// these pages as small as libdeflate's fastest does, in half the time; its work space is
// made once a thread.
std::string compressed(std::string_view data) {
    if (data.size() > 0xFFFFFFFFu / 2) return {};
    thread_local std::vector<std::uint8_t> workSpace(ISAL_DEF_LVL1_DEFAULT);
    // Room for the data in stored blocks, whatever it holds, with the header and checksum.
    std::string out(data.size() + data.size() / 8 + 5 * (data.size() / 65535 + 1) + 64, '\0');
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = workSpace.data();
    stream.level_buf_size = static_cast<std::uint32_t>(workSpace.size());
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<std::uint32_t>(data.size());
    stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
    stream.avail_out = static_cast<std::uint32_t>(out.size());
    if (isal_deflate_stateless(&stream) != COMP_OK) return {};
    out.resize(stream.total_out);
    return out;
}

// A stream's bytes as the file holds them: packed, or as they are where they do not pack.
struct StreamBody {
    std::string bytes;
    bool packed = false;
};

StreamBody streamBody(std::string data) {
    std::string packed = compressed(data);
    if (packed.empty()) return {std::move(data), false};
    return {std::move(packed), true};
}

// A font file as read once for the process, with the subset last embedded from it: the
// documents of a run drawn with the same glyphs of a file embed the same bytes, cut from the
// file and packed once.
struct KeptFont {
    TrueTypeFile file;
    bool subsetMade = false;
    std::vector<unsigned> glyphs;
    std::vector<std::pair<char32_t, unsigned>> characters;
    StreamBody subset;
    std::size_t subsetLength = 0;  // unpacked
};

std::mutex keptFontsMutex;

// The kept font of a file, read on first asking; the caller holds keptFontsMutex.
KeptFont& keptFont(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, KeptFont> fonts;
    auto found = fonts.find(file);
    if (found == fonts.end()) {
        KeptFont font;
        font.file = ReadTrueTypeFile(file);
        found = fonts.emplace(file, std::move(font)).first;
    }
    return found->second;
}

const TrueTypeFile& trueTypeFile(const std::filesystem::path& file) {
    const std::scoped_lock lock(keptFontsMutex);
    return keptFont(file).file;
}

// The file's subset of the glyphs (sorted) with the character map of `characters`, as
// embedded, and its unpacked length; nothing for a file no subset can be cut from.
std::optional<std::pair<StreamBody, std::size_t>> embeddedSubset(
    const std::filesystem::path& file, const std::vector<unsigned>& glyphs,
    std::vector<std::pair<char32_t, unsigned>> characters) {
    const std::scoped_lock lock(keptFontsMutex);
    KeptFont& kept = keptFont(file);
    if (!kept.file.valid) return std::nullopt;
    if (!kept.subsetMade || kept.glyphs != glyphs || kept.characters != characters) {
        std::string subset = SubsetTrueType(kept.file, glyphs, characters);
        kept.subsetLength = subset.size();
        kept.subset = streamBody(std::move(subset));
        kept.glyphs = glyphs;
        kept.characters = std::move(characters);
        kept.subsetMade = true;
    }
    return std::pair{kept.subset, kept.subsetLength};
}

// The six capitals that mark a subset's name, the same for the same glyphs of the same file.
std::string subsetTag(const std::filesystem::path& file, const std::vector<unsigned>& glyphs) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : file.string()) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    for (const unsigned glyph : glyphs) hash = (hash ^ glyph) * 1099511628211ull;
    std::string tag;
    for (int letter = 0; letter < 6; ++letter, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag + "+";
}

// A name token of letters and digits.
std::string nameOf(const std::string& text) {
    std::string name;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.empty() ? "Font" : name;
}

// A text string of the document's information: UTF-16 with its byte-order mark.
std::string textString(const std::string& utf8) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (const char byte : Utf8ToCp1252(utf8)) {
        const char32_t character = Cp1252CodePoint(static_cast<unsigned char>(byte));
        for (const int shift : {12, 8, 4, 0}) out += digits[(character >> shift) & 0xF];
    }
    return out + ">";
}

}  // namespace

PdfFileCanvas::PdfFileCanvas(FontMetrics& fonts, const std::filesystem::path& file, const std::string& title)
    : Canvas(fonts, {"PDF", 11400, 16550, 1440.0 / 600, 1440.0 / 600}), title_(title) {
    open(file, a4WidthPoints * twipsPerPoint, a4HeightPoints * twipsPerPoint);
}

PdfFileCanvas::PdfFileCanvas(FontMetrics& fonts, const std::filesystem::path& file, double widthTwips,
                             double heightTwips)
    : Canvas(fonts, {"PDF", widthTwips, heightTwips, 1440.0 / 600, 1440.0 / 600}) {
    open(file, widthTwips, heightTwips);
}

PdfFileCanvas::~PdfFileCanvas() {
    if (isOpen()) (void)finishDocument();
}

void PdfFileCanvas::open(const std::filesystem::path& file, double sheetWidthTwips, double sheetHeightTwips) {
    sheetWidthPoints_ = sheetWidthTwips / twipsPerPoint;
    sheetHeightPoints_ = sheetHeightTwips / twipsPerPoint;
    offsetX_ = (sheetWidthTwips - Width()) / 2;
    offsetY_ = (sheetHeightTwips - Height()) / 2;
    // An existing file is written over in place and cut to the new length at the end, not
    // emptied first: emptying a file whose pages are still being written out waits for the
    // disk, which costs more than the whole document.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return;
    file_.reset(::fdopen(descriptor, "wb"));
    if (!isOpen()) {
        ::close(descriptor);
        return;
    }
    out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    offsets_.assign(resourcesObject + 1, 0);
    startPage();
}

int PdfFileCanvas::newObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
}

void PdfFileCanvas::beginObject(int object) {
    offsets_[object] = out_.size();
    out_ += std::to_string(object) + " 0 obj\n";
}

void PdfFileCanvas::writeStream(int object, const std::string& dictionary, const std::string& data) {
    const std::string packed = compressed(data);
    writeStreamBody(object, dictionary, packed.empty() ? data : packed, !packed.empty());
}

void PdfFileCanvas::writeStreamBody(int object, const std::string& dictionary, std::string_view body, bool packed) {
    beginObject(object);
    out_ += "<< " + dictionary + (packed ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(body.size()) +
            " >>\nstream\n";
    out_ += body;
    out_ += "\nendstream\nendobj\n";
}

void PdfFileCanvas::startPage() {
    page_.clear();
    // One unit a twip, from the sheet's top left and down, as the layout counts.
    page_ += "0.05 0 0 -0.05 0 ";
    put(page_, sheetHeightPoints_);
    page_ += "cm\n";
    inText_ = false;
    pageFont_ = -1;
    fillColour_ = -1;
    strokeColour_ = -1;
}

void PdfFileCanvas::finishPage() {
    endText();
    const int contents = newObject();
    writeStream(contents, "", page_);
    const int page = newObject();
    beginObject(page);
    out_ += "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
    put(out_, sheetWidthPoints_);
    put(out_, sheetHeightPoints_);
    out_ += "] /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
    pages_.push_back(page);
}

void PdfFileCanvas::newPage() {
    if (!isOpen()) return;
    finishPage();
    startPage();
}

bool PdfFileCanvas::endDoc() { return isOpen() && finishDocument(); }

bool PdfFileCanvas::finishDocument() {
    finishPage();
    writeFonts();
    beginObject(resourcesObject);
    out_ += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (std::size_t font = 0; font < fonts_.size(); ++font)
        out_ += " /F" + std::to_string(font + 1) + " " + std::to_string(fonts_[font].object) + " 0 R";
    out_ += " >> /XObject <<";
    for (std::size_t image = 0; image < images_.size(); ++image)
        out_ += " /Im" + std::to_string(image + 1) + " " + std::to_string(images_[image]) + " 0 R";
    out_ += " >> >>\nendobj\n";
    beginObject(pageTreeObject);
    out_ += "<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [";
    for (const int page : pages_) out_ += std::to_string(page) + " 0 R ";
    out_ += "] >>\nendobj\n";
    beginObject(catalogueObject);
    out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    const int information = newObject();
    beginObject(information);
    out_ += "<< /Creator (Torvaline) /Producer (Torvaline)";
    if (!title_.empty()) out_ += " /Title " + textString(title_);
    out_ += " >>\nendobj\n";

    const std::size_t crossReference = out_.size();
    out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t object = 1; object < offsets_.size(); ++object) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[object]);
        out_ += entry;
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info " +
            std::to_string(information) + " 0 R >>\nstartxref\n" + std::to_string(crossReference) + "\n%%EOF\n";
    std::FILE* stream = file_.get();
    bool written = std::fwrite(out_.data(), 1, out_.size(), stream) == out_.size() && std::fflush(stream) == 0;
    struct stat status {};
    if (written && ::fstat(::fileno(stream), &status) == 0 && S_ISREG(status.st_mode))
        written = ::ftruncate(::fileno(stream), static_cast<off_t>(out_.size())) == 0;
    const bool closed = std::fclose(file_.release()) == 0;
    out_.clear();
    return written && closed;
}

void PdfFileCanvas::writeFonts() {
    // Each file is embedded once, cut to the glyphs its faces drew, whichever faces share it.
    struct FileUse {
        std::vector<unsigned> glyphs;
        std::vector<std::pair<char32_t, unsigned>> characters;
        int object = 0;
        std::string tag;
    };
    std::map<std::filesystem::path, FileUse> files;
    for (const UsedFont& used : fonts_) {
        FileUse& use = files[used.face->file];
        for (int byte = 0; byte < 256; ++byte) {
            if (!used.drawn[byte] || used.face->glyphs[byte] == 0) continue;
            use.glyphs.push_back(used.face->glyphs[byte]);
            use.characters.emplace_back(used.face->characters[byte], used.face->glyphs[byte]);
        }
    }
    for (auto& [file, use] : files) {
        std::sort(use.glyphs.begin(), use.glyphs.end());
        use.glyphs.erase(std::unique(use.glyphs.begin(), use.glyphs.end()), use.glyphs.end());
        const auto subset = embeddedSubset(file, use.glyphs, std::move(use.characters));
        if (!subset) continue;
        use.tag = subsetTag(file, use.glyphs);
        use.object = newObject();
        writeStreamBody(use.object, "/Length1 " + std::to_string(subset->second), subset->first.bytes,
                        subset->first.packed);
    }
    for (const UsedFont& used : fonts_) {
        const FontFace& face = *used.face;
        const double perMille = 1000 / face.unitsPerEm;
        const TrueTypeFile& font = trueTypeFile(face.file);
        const FileUse& use = files[face.file];
        const int fileObject = use.object;
        const std::string name = use.tag + nameOf(face.family) + "-" + nameOf(face.style);
        const int descriptor = newObject();
        beginObject(descriptor);
        out_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [";
        for (const double corner : font.box) put(out_, corner * perMille);
        out_ += "] /ItalicAngle 0 /Ascent ";
        put(out_, face.winAscent * perMille);
        out_ += "/Descent ";
        put(out_, -face.winDescent * perMille);
        out_ += "/CapHeight ";
        put(out_, face.winAscent * perMille);
        out_ += "/StemV 80";
        if (fileObject) out_ += " /FontFile2 " + std::to_string(fileObject) + " 0 R";
        out_ += " >>\nendobj\n";

        beginObject(used.object);
        out_ += "<< /Type /Font /Subtype /TrueType /BaseFont /" + name + " /FirstChar 0 /LastChar 255 /Widths [";
        for (const double advance : face.advances) put(out_, advance * perMille);
        out_ += "] /FontDescriptor " + std::to_string(descriptor) + " 0 R /Encoding ";
        // A byte that stands for another character than its Windows-1252 one (a symbol
        // font's) is named by that character, so that it draws and reads as it.
        std::string differences;
        char glyphName[16];
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t character = face.characters[byte];
            if (character == Cp1252CodePoint(static_cast<unsigned char>(byte))) continue;
            if (character == 0)
                std::snprintf(glyphName, sizeof glyphName, "/.notdef");
            else
                std::snprintf(glyphName, sizeof glyphName, character > 0xFFFF ? "/u%X" : "/uni%04X",
                              static_cast<unsigned>(character));
            differences += std::to_string(byte) + " " + glyphName + " ";
        }
        if (differences.empty())
            out_ += "/WinAnsiEncoding";
        else
            out_ += "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [" + differences + "] >>";
        out_ += " >>\nendobj\n";
    }
}

int PdfFileCanvas::fontNumber(const FontFace& face) {
    for (std::size_t font = 0; font < fonts_.size(); ++font)
        if (fonts_[font].face == &face) return static_cast<int>(font) + 1;
    fonts_.push_back({&face, newObject()});
    return static_cast<int>(fonts_.size());
}

void PdfFileCanvas::endText() {
    if (!inText_) return;
    page_ += "ET\n";
    inText_ = false;
}

void PdfFileCanvas::setFillColour(Colour colour) {
    if (colour == fillColour_) return;
    putColour(page_, colour, "rg");
    fillColour_ = colour;
}

void PdfFileCanvas::setStrokeColour(Colour colour) {
    if (colour == strokeColour_) return;
    putColour(page_, colour, "RG");
    strokeColour_ = colour;
}

void PdfFileCanvas::fillBox(double x, double y, double width, double height, Colour colour) {
    endText();
    setFillColour(colour);
    put(page_, x);
    put(page_, y);
    put(page_, width);
    put(page_, height);
    page_ += "re f\n";
}

void PdfFileCanvas::drawText(double x, double y, std::string_view text) {
    const FontFace* face = Face();
    if (!isOpen() || !face) return;
    const double sizeTwips = FontSize() * twipsPerPoint;
    const double twipsPerUnit = sizeTwips / face->unitsPerEm;
    const double left = deviceX(x);
    const double top = deviceY(y);
    const double baseline = top + face->winAscent * twipsPerUnit;
    // The text's width, which only a filled box, an underline or a strike-through needs.
    const auto advance = [&] {
        double units = 0;
        for (const char c : text) units += face->advances[static_cast<unsigned char>(c)];
        return units * twipsPerUnit;
    };
    if (drawnTexts && !text.empty())
        drawnTexts->push_back({static_cast<int>(pages_.size()) + 1, x, y, TextWidth(text), std::string(text)});
    // Opaque text fills its box first.
    if (!FontTransparent())
        fillBox(left, top, advance(), (face->winAscent + face->winDescent) * twipsPerUnit, BackColor());

    if (!text.empty()) {
        if (!inText_) {
            page_ += "BT\n";
            inLine_ = false;
        }
        inText_ = true;
        setFillColour(ForeColor());
        const int font = fontNumber(*face);
        if (font != pageFont_ || sizeTwips != pageFontSize_) {
            page_ += "/F" + std::to_string(font) + " ";
            put(page_, sizeTwips);
            page_ += "Tf\n";
            pageFont_ = font;
            pageFontSize_ = sizeTwips;
        }
        // The text's operation goes onto the page in one piece: the room it may take (the
        // move, every byte escaped, the operator) is made first and cut to what it took.
        const std::size_t start = page_.size();
        page_.resize(start + 4 * numberRoom + 2 * text.size() + 8);
        char* end = page_.data() + start;
        // Each text starts where the text matrix says: set once in the text object, then
        // moved from the last text's start, counted as the reader counts the rounded moves.
        const double slant = face->slanted ? syntheticSlant : 0;
        if (!inLine_ || slant != lineSlant_) {
            const long long leftThousandths = thousandthsOf(left);
            const long long baselineThousandths = thousandthsOf(baseline);
            end = putWords(end, "1 0 ");
            end = putNumber(end, slant);
            end = putWords(end, "-1 ");
            end = putThousandths(end, leftThousandths);
            end = putThousandths(end, baselineThousandths);
            end = putWords(end, "Tm (");
            lineX_ = static_cast<double>(leftThousandths) / 1000;
            lineY_ = static_cast<double>(baselineThousandths) / 1000;
            lineSlant_ = slant;
            inLine_ = true;
        } else {
            const long long downThousandths = thousandthsOf(lineY_ - baseline);
            const double down = static_cast<double>(downThousandths) / 1000;
            const long long acrossThousandths = thousandthsOf(left - lineX_ - slant * down);
            const double across = static_cast<double>(acrossThousandths) / 1000;
            end = putThousandths(end, acrossThousandths);
            end = putThousandths(end, downThousandths);
            end = putWords(end, "Td (");
            lineX_ += across + slant * down;
            lineY_ -= down;
        }
        // Each byte marks its glyph as drawn (the subset keeps it) and goes into the string,
        // escaped where the string's syntax needs it.
        std::array<bool, 256>& drawn = fonts_[static_cast<std::size_t>(font) - 1].drawn;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            drawn[byte] = true;
            if (const char escape = escapes[byte]; escape != 0) {
                *end++ = '\\';
                *end++ = escape;
            } else {
                *end++ = c;
            }
        }
        end = putWords(end, ") Tj\n");
        page_.resize(static_cast<std::size_t>(end - page_.data()));
    }
    if (FontUnderline())
        fillBox(left, baseline + face->underlinePosition * twipsPerUnit, advance(),
                std::max(face->underlineThickness * twipsPerUnit, 1.0), ForeColor());
    if (FontStrikethru())
        fillBox(left, baseline - face->strikeoutPosition * twipsPerUnit, advance(),
                std::max(face->strikeoutThickness * twipsPerUnit, 1.0), ForeColor());
}

void PdfFileCanvas::drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    if (!isOpen()) return;
    const double left = deviceX(x1);
    const double top = deviceY(y1);
    const double right = deviceX(x2);
    const double bottom = deviceY(y2);
    if (shape == LineShape::FilledBox) {
        fillBox(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top), colour);
        return;
    }
    endText();
    const bool stroked = DrawStyle() != DrawStyleInvisible;
    const double penWidth = DrawWidth() * TwipsPerPixelX();
    if (stroked) {
        setStrokeColour(colour);
        put(page_, penWidth);
        page_ += shape == LineShape::Box ? "w 2 J 0 j [" : "w 2 J 2 j [";
        // Dashes and gaps in pen widths.
        std::vector<double> dashes;
        switch (DrawStyle()) {
            case 1: dashes = {4, 2}; break;
            case 2: dashes = {1, 2}; break;
            case 3: dashes = {4, 2, 1, 2}; break;
            case 4: dashes = {4, 2, 1, 2, 1, 2}; break;
            default: break;
        }
        for (const double dash : dashes) put(page_, dash * penWidth);
        page_ += "] 0 d\n";
    }
    if (shape == LineShape::Line) {
        if (!stroked) return;
        put(page_, left);
        put(page_, top);
        page_ += "m ";
        put(page_, right);
        put(page_, bottom);
        page_ += "l S\n";
        return;
    }
    double boxLeft = std::min(left, right);
    double boxTop = std::min(top, bottom);
    double boxWidth = std::abs(right - left);
    double boxHeight = std::abs(bottom - top);
    if (DrawStyle() == DrawStyleInsideSolid) {
        boxLeft += penWidth / 2;
        boxTop += penWidth / 2;
        boxWidth -= penWidth;
        boxHeight -= penWidth;
    }
    const bool filled = FillStyle() == FillStyleSolid;
    if (!filled && !stroked) return;
    if (filled) setFillColour(FillColor());
    put(page_, boxLeft);
    put(page_, boxTop);
    put(page_, boxWidth);
    put(page_, boxHeight);
    page_ += filled ? (stroked ? "re B\n" : "re f\n") : "re S\n";
}

void PdfFileCanvas::setPixel(double x, double y, Colour colour) {
    if (isOpen()) fillBox(deviceX(x), deviceY(y), TwipsPerPixelX(), TwipsPerPixelY(), colour);
}

void PdfFileCanvas::clear() {
    if (isOpen()) fillBox(offsetX_, offsetY_, Width(), Height(), BackColor());
}

void PdfFileCanvas::paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                                 std::int32_t /*rasterOperation*/) {
    if (!isOpen()) return;
    const std::optional<PixelImage> picture = source.Pixels();
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    const int left = std::clamp(static_cast<int>(std::lround(sourcePixels.x)), 0, picture->width);
    const int top = std::clamp(static_cast<int>(std::lround(sourcePixels.y)), 0, picture->height);
    const int right =
        std::clamp(static_cast<int>(std::lround(sourcePixels.x + sourcePixels.width)), left, picture->width);
    const int bottom =
        std::clamp(static_cast<int>(std::lround(sourcePixels.y + sourcePixels.height)), top, picture->height);
    if (right == left || bottom == top) return;
    std::string colours;
    std::string alphas;
    bool translucent = false;
    colours.reserve(static_cast<std::size_t>(right - left) * (bottom - top) * 3);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            const std::uint32_t argb = picture->argb[static_cast<std::size_t>(row) * picture->width + column];
            colours += static_cast<char>((argb >> 16) & 0xFF);
            colours += static_cast<char>((argb >> 8) & 0xFF);
            colours += static_cast<char>(argb & 0xFF);
            alphas += static_cast<char>(argb >> 24);
            translucent = translucent || (argb >> 24) != 0xFF;
        }
    const std::string size =
        "/Width " + std::to_string(right - left) + " /Height " + std::to_string(bottom - top) + " /BitsPerComponent 8";
    std::string dictionary = "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceRGB";
    if (translucent) {
        const int mask = newObject();
        writeStream(mask, "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", alphas);
        dictionary += " /SMask " + std::to_string(mask) + " 0 R";
    }
    const int image = newObject();
    writeStream(image, dictionary, colours);
    images_.push_back(image);

    endText();
    const double x = deviceX(target.x);
    const double y = deviceY(target.y);
    const double width = deviceX(target.x + target.width) - x;
    const double height = deviceY(target.y + target.height) - y;
    page_ += "q ";
    put(page_, width);
    page_ += "0 0 ";
    put(page_, -height);
    put(page_, x);
    put(page_, y + height);
    page_ += "cm /Im" + std::to_string(images_.size()) + " Do Q\n";
}

}  // namespace torvaline
