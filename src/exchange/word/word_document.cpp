// The document builder: paragraphs of runs built from the sink's operations, pictures read,
// the RTF template's fonts and page set-up taken, and RTF, text or HTML written.
#include "exchange/word/word_document.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "exchange/transfer/base64_text.h"
#include "foundation/text/codepage.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int twipsPerPoint = 20;
constexpr std::size_t lineBreakWidth = 76;  // characters of a line in the "line breaks" text forms
// 64 MiB, the limit for template and picture files alike.
constexpr std::size_t longestFile = 64u << 20;

// Gives nothing for a file that is missing, unreadable or over the limit. The size is asked before
// reading, so an oversized file is never loaded into memory.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > longestFile) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

// Reads `count` bytes with the highest first: 01 02 gives 1 * 256 + 2 = 258. The caller must have
// checked that they lie inside `bytes`. The cast keeps bytes from 128 on from counting as
// negative.
int bigEndian(const std::string& bytes, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The kind and pixel size of a PNG or JPEG file; false for anything else.
bool readPicture(const std::string& bytes, WordRun& run) {
    // A PNG starts with its 8-byte signature, then the IHDR chunk: 4 bytes of length, the name at
    // 12, the width at 16 and the height at 20. The size test covers the last byte read, at 23.
    if (bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        run.pictureType = "png";
        run.pictureWidth = bigEndian(bytes, 16, 4);
        run.pictureHeight = bigEndian(bytes, 20, 4);
        return run.pictureWidth > 0 && run.pictureHeight > 0;
    }
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        return false;
    // The frame header (SOF0 to SOF15 but the DHT, JPG and DAC markers) holds the size.
    std::size_t at = 2;
    // Each step stands on a marker's 0xFF. The furthest byte read is the width's second at `at` +
    // 8, so the bound keeps every read inside the file.
    while (at + 9 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return false;
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        const int length = bigEndian(bytes, at + 2, 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            run.pictureType = "jpeg";
            // After the marker (2 bytes), the length (2) and the sample precision (1) come the
            // height at 5 and the width at 7, in that order.
            run.pictureHeight = bigEndian(bytes, at + 5, 2);
            run.pictureWidth = bigEndian(bytes, at + 7, 2);
            return run.pictureWidth > 0 && run.pictureHeight > 0;
        }
        // The length counts its own two bytes but not the marker's, so a smaller value is
        // malformed. A segment of length 16 moves the position on by 18.
        if (length < 2) return false;
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

// RTF text: the three RTF characters escaped, bytes from 128 as \'hh, so that no document
// text can add a control word.
std::string rtfText(const std::string& text) {
    std::string out;
    // Bytes below 32 are dropped: tabs and paragraph ends are runs and paragraphs of their own. In
    // code page 1252 an e with acute accent is 0xE9 and is written \'e9, which matches the code
    // page the RTF header names.
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte >= 128) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else if (byte >= 32) {
            out += c;
        }
    }
    return out;
}

// Text for the HTML form: UTF-8, escaped, without the control characters a run may carry
// (its line ends are paragraphs of their own).
std::string htmlText(const std::string& text) {
    std::string printable;
    for (char c : Cp1252ToUtf8(text))
        if (static_cast<unsigned char>(c) >= 32) printable += c;
    // Escaped for attributes because the font name passes through here into a style attribute as
    // well as the text into the body.
    return EscapeHtml(printable, HtmlEscape::Attribute);
}

// RTF measures in twentieths of a point: 36 points become 720, and fractions are rounded to the
// nearest twip.
int twips(double points) { return static_cast<int>(std::lround(points * twipsPerPoint)); }

// The top-level groups and control words of an RTF file, read without interpreting any.
struct RtfScanner {
    // Held by reference, so the scanned string must outlive the scanner.
    const std::string& text;
    std::size_t at = 0;

    // The balanced group starting at `at` (on its "{"), escapes respected.
    std::string group() {
        const std::size_t begin = at;
        int depth = 0;
        while (at < text.size()) {
            const char c = text[at++];
            // An escaped brace is text and must not change the depth, so the character after a
            // backslash is skipped unread.
            if (c == '\\' && at < text.size()) {
                ++at;
                continue;
            }
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) break;
        }
        // A group that is never closed runs to the end of the text. `at` stands just past the
        // group, ready for the next one.
        return text.substr(begin, at - begin);
    }
    // Called with `at` on the backslash, which is always consumed, so a scan loop moves on even
    // when no letter follows. Letters come first, then a number with its sign.
    std::string controlWord() {
        const std::size_t begin = at++;
        while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
        // One space after a control word is its delimiter and not text. It stays in the returned
        // string, so callers trim it.
        if (at < text.size() && text[at] == ' ') ++at;
        return text.substr(begin, at - begin);
    }
};

// The first control word of a group, "\*" passed over.
std::string groupWord(const std::string& group) {
    // Starts past the group's "{". Both "{\fonttbl" and "{\*\fonttbl" give "fonttbl"; a number
    // after the word is left off, and a group that opens with plain text gives "".
    std::size_t at = 1;
    while (at < group.size()) {
        if (group.compare(at, 2, "\\*") == 0) {
            at += 2;
            continue;
        }
        if (group[at] == ' ' || group[at] == '\r' || group[at] == '\n') {
            ++at;
            continue;
        }
        break;
    }
    if (at >= group.size() || group[at] != '\\') return {};
    std::size_t end = at + 1;
    while (end < group.size() && std::isalpha(static_cast<unsigned char>(group[end]))) ++end;
    return group.substr(at + 1, end - at - 1);
}

void readFontTable(const std::string& table, WordTemplate& out) {
    // Starting at 1 steps inside the table's own brace, so group() returns one font entry at a
    // time and not the whole table.
    RtfScanner scan{table, 1};
    while (scan.at < table.size()) {
        if (table[scan.at] == '{') {
            const std::string entry = scan.group();
            // The entry's number follows its first "\f": "{\f3\froman Times;}" gives 3. An entry
            // whose first "\f" has no digit after it is left out. The entry text is kept whole, so
            // it can be written back under the same number.
            const std::size_t f = entry.find("\\f");
            if (f != std::string::npos && f + 2 < entry.size() &&
                std::isdigit(static_cast<unsigned char>(entry[f + 2])))
                out.fonts.emplace_back(static_cast<int>(Val(entry.substr(f + 2))), entry);
        } else {
            ++scan.at;
        }
    }
}

bool isPageSetupWord(const std::string& word) {
    static const std::array<std::string_view, 9> words = {"\\paperw", "\\paperh",    "\\margl",  "\\margr",  "\\margt",
                                                          "\\margb",  "\\landscape", "\\gutter", "\\titlepg"};
    // The name must end where the word's letters end: "\margl1440" matches "\margl", while
    // "\marglsxn1440" does not, since a letter follows.
    for (std::string_view name : words)
        if (word.starts_with(name) &&
            (word.size() == name.size() || !std::isalpha(static_cast<unsigned char>(word[name.size()]))))
            return true;
    return false;
}

// The text of runs in a plain form: tabs as tab characters, page fields as their first value.
std::string plainRuns(const WordParagraph& paragraph) {
    std::string out;
    for (const WordRun& run : paragraph.runs) {
        if (run.kind == WordRun::Kind::Text)
            out += run.text;
        else if (run.kind == WordRun::Kind::Tab)
            out += '\t';
        else if (run.kind == WordRun::Kind::PageField || run.kind == WordRun::Kind::PagesField)
            out += '1';
    }
    // Pictures add nothing, so a paragraph holding just a picture becomes an empty line.
    return out;
}

// Breaks at the last space at or before position 76 and drops the spaces around the break. A
// stretch with no space is cut at 76: 100 such characters give pieces of 76 and 24. An empty line
// gives one empty piece, so blank paragraphs keep their line.
std::vector<std::string> wrapped(const std::string& line) {
    std::vector<std::string> lines;
    std::string rest = line;
    while (rest.size() > lineBreakWidth) {
        std::size_t cut = rest.rfind(' ', lineBreakWidth);
        if (cut == std::string::npos || cut == 0) cut = lineBreakWidth;
        lines.push_back(RTrim(rest.substr(0, cut)));
        rest = LTrim(rest.substr(cut));
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace

// Takes from the template what rtf() writes back: fonts, styles, colours, page header and page
// set-up. Its body text is passed over. Nothing is returned for a file that cannot be read or does
// not begin as RTF.
std::optional<WordTemplate> ReadRtfTemplate(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = readWhole(file);
    if (!bytes || !bytes->starts_with("{\\rtf")) return std::nullopt;
    WordTemplate out;
    // Position 1 is inside the outermost brace; from 0 the first group() would swallow the whole
    // file.
    RtfScanner scan{*bytes, 1};
    while (scan.at < bytes->size()) {
        const char c = (*bytes)[scan.at];
        if (c == '{') {
            const std::string group = scan.group();
            const std::string word = groupWord(group);
            if (word == "fonttbl")
                readFontTable(group, out);
            else if (word == "stylesheet")
                out.stylesheet = group;
            else if (word == "colortbl")
                out.colourTable = group;
            else if (word == "header" || word == "headerr")
                out.header = group;
        } else if (c == '\\') {
            const std::string word = scan.controlWord();
            // Words are joined without their delimiter space, since the next backslash ends each
            // one: "\paperw11906\paperh16838".
            if (isPageSetupWord(word)) out.pageSetup += RTrim(word);
        } else {
            ++scan.at;
        }
    }
    return out;
}

WordDocumentBuilder::WordDocumentBuilder(Resolver pictures, Resolver templates)
    : pictures_(std::move(pictures)), templates_(std::move(templates)) {
    // The body holds at least one paragraph from here on, which willHeading() relies on when it
    // takes the first.
    body_.emplace_back();
}

void WordDocumentBuilder::start(const std::string& templatePath, bool /*forPrint*/) {
    // Clears the content, the bold, italic and underline switches and the refusals of the document
    // before. The font, the size and the margins are not touched here and carry over.
    body_.assign(1, WordParagraph{});
    header_.clear();
    footer_.clear();
    template_.reset();
    differentFirstPage_ = inFooter_ = false;
    bold_ = italic_ = underline_ = false;
    templateFailed_ = false;
    refusals_.clear();
    closedPath_.clear();
    // A blank path or "N/A" means that no template is wanted, which is no failure.
    if (Trim(templatePath).empty() || templatePath == "N/A") return;
    const std::optional<std::filesystem::path> file = templates_ ? templates_(templatePath) : std::nullopt;
    if (file) template_ = ReadRtfTemplate(*file);
    // A path that was given but refused by the resolver, unreadable or not RTF counts as failed.
    // The document is still built, with the default page set-up.
    templateFailed_ = !template_;
    if (!template_) refusals_.push_back("template not loaded: " + templatePath);
}

// All typing goes through here, so `inFooter_` alone decides whether it lands in the footer or the
// body. The reference is good only until a paragraph is added, because the vector may then move
// its elements.
WordParagraph& WordDocumentBuilder::current() {
    std::vector<WordParagraph>& part = inFooter_ ? footer_ : body_;
    if (part.empty()) part.emplace_back();
    return part.back();
}

// A run takes a copy of the format in force now; later changes of font or style do not reach text
// already typed.
WordRun WordDocumentBuilder::run(WordRun::Kind kind) const {
    WordRun out;
    out.kind = kind;
    out.bold = bold_;
    out.italic = italic_;
    out.underline = underline_;
    out.font = font_;
    out.size = size_;
    return out;
}

// Tabs, fields and pictures always stay runs of their own. "Last " and then "Will " typed in the
// same look end as one run "Last Will ", which keeps the written file from repeating the format
// for each piece.
void WordDocumentBuilder::add(WordRun next) {
    std::vector<WordRun>& runs = current().runs;
    // A text run with the same look as the one before joins it.
    if (next.kind == WordRun::Kind::Text && !runs.empty()) {
        WordRun& last = runs.back();
        if (last.kind == WordRun::Kind::Text && last.bold == next.bold && last.italic == next.italic &&
            last.underline == next.underline && last.font == next.font && last.size == next.size) {
            last.text += next.text;
            return;
        }
    }
    runs.push_back(std::move(next));
}

void WordDocumentBuilder::typeText(const std::string& text) {
    if (text.empty()) return;
    WordRun next = run(WordRun::Kind::Text);
    next.text = text;
    add(std::move(next));
}

void WordDocumentBuilder::typeTab() { add(run(WordRun::Kind::Tab)); }

void WordDocumentBuilder::paragraph(ParagraphFrom) {
    // A new paragraph takes the format of the one it ends, as a typed paragraph mark does.
    WordParagraph next;
    // Read completely before the push_back below, which can invalidate this reference. The runs
    // are not copied, so the new paragraph starts empty.
    const WordParagraph& before = current();
    next.alignment = before.alignment;
    next.tabStops = before.tabStops;
    next.leftIndent = before.leftIndent;
    next.rightIndent = before.rightIndent;
    next.firstLineIndent = before.firstLineIndent;
    (inFooter_ ? footer_ : body_).push_back(std::move(next));
}

// The resolver turns the stored path into a file it allows; without a resolver every picture is
// refused. A refusal is noted and the document goes on without the picture.
void WordDocumentBuilder::picture(const std::string& path) {
    const std::optional<std::filesystem::path> file = pictures_ ? pictures_(path) : std::nullopt;
    if (!file) {
        refusals_.push_back("picture outside the image folders: " + path);
        return;
    }
    WordRun next = run(WordRun::Kind::Picture);
    const std::optional<std::string> bytes = readWhole(*file);
    // readPicture() also fills in the type and pixel size of `next`. The run is added only after
    // it succeeds, so a half-read picture never enters the document.
    if (!bytes || !readPicture(*bytes, next)) {
        refusals_.push_back("picture not a readable PNG or JPEG file: " + path);
        return;
    }
    next.pictureBytes = *bytes;
    add(std::move(next));
}

// The cursor stands at the end of what was typed, so a move down has no line to go to.
void WordDocumentBuilder::moveDown(int) {}

// A move to the next table cell: the builder's documents have no tables, a tab stands for it.
void WordDocumentBuilder::moveRight() { typeTab(); }

void WordDocumentBuilder::resetRightIndent() {
    // The paragraph is ended first so that the one already typed keeps its tab stops and indents.
    // The alignment carries over to the new one.
    paragraph(ParagraphFrom::Count);
    WordParagraph& now = current();
    now.tabStops.clear();
    now.rightIndent = now.leftIndent = now.firstLineIndent = 0;
}

void WordDocumentBuilder::indent() {
    // The styles stay off for the text typed after the tab, not for the tab alone.
    bold_ = italic_ = underline_ = false;
    typeTab();
}

// Tab stops and the right indent stay as they are.
void WordDocumentBuilder::removeIndent() {
    current().leftIndent = 0;
    current().firstLineIndent = 0;
}

// The first line is set back by as much as the paragraph is moved in. With 36 points the first
// line starts at the margin and the following lines start 36 points in.
void WordDocumentBuilder::hangingIndent(int points) {
    current().leftIndent = points;
    current().firstLineIndent = -points;
}

void WordDocumentBuilder::pageHeader(const PageHeader& header) {
    WordParagraph line;
    line.alignment = header.alignment;
    // The header uses the font and size in force at this call, so these must be chosen before it.
    WordRun part = run(WordRun::Kind::Text);
    part.italic = part.underline = false;
    if (!header.boldText.empty()) {
        part.bold = true;
        part.text = header.boldText;
        line.runs.push_back(part);
    }
    // Both helpers below copy `part` when they are called, so turning bold off here keeps the
    // numbering plain after a bold heading.
    part.bold = false;
    const auto text = [&](const std::string& words) {
        WordRun piece = part;
        piece.text = words;
        line.runs.push_back(piece);
    };
    const auto field = [&](WordRun::Kind kind) {
        WordRun piece = part;
        piece.kind = kind;
        line.runs.push_back(piece);
    };
    // Gives "Page 1 of 5" with both numbers as fields the word processor works out, or "- 1 -"
    // with the page number alone.
    if (header.numbering == PageNumbering::PageXOfY) {
        text("Page ");
        field(WordRun::Kind::PageField);
        text(" of ");
        field(WordRun::Kind::PagesField);
    } else {
        text("- ");
        field(WordRun::Kind::PageField);
        text(" -");
    }
    // Replaces an earlier header, so only the last call counts. It also takes the place of the
    // template's header when RTF is written.
    header_.assign(1, std::move(line));
    differentFirstPage_ = header.differentFirstPage;
}

void WordDocumentBuilder::initialsFooter(const std::string& fontName) {
    // The footer is built afresh at each call; an empty font name just removes it.
    footer_.clear();
    if (fontName.empty()) return;
    // Bold, font and size are borrowed for the footer and put back at the end, so the body goes on
    // in its own look.
    const bool wasBold = bold_;
    const std::string wasFont = font_;
    const float wasSize = size_;
    // From here typeText() and paragraph() work on the footer until the switch is turned back. An
    // early return in between would send body text into it.
    inFooter_ = true;
    font_ = fontName;
    bold_ = true;
    size_ = 12;
    typeText(std::string(79, '_'));
    // The two paragraph ends leave one empty line between the rule and the line for three sets of
    // initials.
    paragraph(ParagraphFrom::Count);
    paragraph(ParagraphFrom::Count);
    size_ = 10;
    const std::string initials = "Initials: ...........";
    typeText(initials + std::string(55, ' ') + initials + std::string(55, ' ') + initials);
    // Alignment 1 is centred, "\qc" in RTF.
    for (WordParagraph& line : footer_) line.alignment = 1;
    inFooter_ = false;
    bold_ = wasBold;
    font_ = wasFont;
    size_ = wasSize;
}

// Goes before everything typed in the first paragraph, so it may be called after the body has
// begun. The two runs are inserted directly and are not joined with the text that follows.
void WordDocumentBuilder::willHeading() {
    WordParagraph& first = body_.front();
    WordRun will = run(WordRun::Kind::Text);
    // Sizes are in points; rtf() writes half-points, so 48 becomes "\fs96".
    will.size = 48;
    will.text = "Will ";
    WordRun rule = run(WordRun::Kind::Text);
    rule.size = 12;
    rule.text = std::string(63, '_');
    first.runs.insert(first.runs.begin(), {will, rule});
}

// Formats 3 and 5 break long lines, 4 and 5 use code page 850. The rest, among them 0 and 6, the
// Export window's .doc and .rtf types, are written as RTF.
std::string WordDocumentBuilder::render(int saveFormat) const {
    switch (saveFormat) {
        case 2: return text(false, false);
        case 3: return text(true, false);
        case 4: return text(false, true);
        case 5: return text(true, true);
        case 8: return html();
        default: return rtf();
    }
}

bool WordDocumentBuilder::save(const std::filesystem::path& file, int saveFormat) const {
    const std::string bytes = render(saveFormat);
    // The bytes go to a file beside the target first, "will.doc" by way of "will.doc.part", so a
    // failed write does not damage a document already there.
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << bytes;
        // Closed by hand because buffered bytes may be written only now. A full disk then shows in
        // the stream's state before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
    return std::filesystem::exists(file) && !std::filesystem::exists(part);
}

std::string WordDocumentBuilder::rtf() const {
    // The font table: the template's entries, then the builder's fonts after them.
    std::map<std::string, int> fontNumbers;
    std::string fontTable = "{\\fonttbl";
    int next = 0;
    if (template_)
        for (const auto& [number, entry] : template_->fonts) {
            fontTable += entry;
            // The builder's numbers start above the template's highest, since its styles and
            // header refer to their fonts by number. With template fonts 0 and 3 the first added
            // font is 4; without a template it is 0.
            next = std::max(next, number + 1);
        }
    // Gives a font its number at first use and adds its entry to the table in the same step. The
    // table is therefore complete only after the body, header and footer have been written.
    const auto fontOf = [&](const std::string& name) {
        const auto found = fontNumbers.find(name);
        if (found != fontNumbers.end()) return found->second;
        fontNumbers[name] = next;
        fontTable += "{\\f" + std::to_string(next) + "\\fnil " + rtfText(name) + ";}";
        return next++;
    };
    const auto runs = [&](const WordParagraph& paragraph) {
        std::string out;
        for (const WordRun& run : paragraph.runs) {
            // Each run is a group of its own, so its font and style end with the closing brace.
            // "\fs" counts half-points: 12 points give 24 and 10.5 give 21.
            out += "{\\f" + std::to_string(fontOf(run.font)) + "\\fs" + std::to_string(std::lround(run.size * 2));
            if (run.bold) out += "\\b";
            if (run.italic) out += "\\i";
            if (run.underline) out += "\\ul";
            // This space ends the last control word; without it text beginning with a letter or
            // digit would be read as part of that word.
            out += ' ';
            switch (run.kind) {
                case WordRun::Kind::Text: out += rtfText(run.text); break;
                case WordRun::Kind::Tab: out += "\\tab "; break;
                // The field's stored result is 1 until the word processor updates it.
                case WordRun::Kind::PageField: out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"; break;
                case WordRun::Kind::PagesField: out += "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}"; break;
                case WordRun::Kind::Picture: {
                    static constexpr char digits[] = "0123456789abcdef";
                    // The goal size is in twips at 15 a pixel, which is 96 pixels to the inch: a
                    // picture 200 pixels wide is shown 3000 twips wide.
                    out += "{\\pict\\" + run.pictureType + "blip\\picw" + std::to_string(run.pictureWidth) + "\\pich" +
                           std::to_string(run.pictureHeight) + "\\picwgoal" + std::to_string(run.pictureWidth * 15) +
                           "\\pichgoal" + std::to_string(run.pictureHeight * 15) + "\n";
                    for (std::size_t i = 0; i < run.pictureBytes.size(); ++i) {
                        const auto byte = static_cast<unsigned char>(run.pictureBytes[i]);
                        out += digits[byte >> 4];
                        out += digits[byte & 15];
                        // A line break after each 64 bytes, 128 hex digits. RTF readers pass over
                        // line ends in picture data.
                        if (i % 64 == 63) out += '\n';
                    }
                    out += "}";
                    break;
                }
            }
            out += "}";
        }
        return out;
    };
    const auto paragraphs = [&](const std::vector<WordParagraph>& part) {
        std::string out;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const WordParagraph& paragraph = part[i];
            static constexpr std::array<std::string_view, 4> alignments = {"\\ql", "\\qc", "\\qr", "\\qj"};
            // "\pard" returns the paragraph to the defaults, which is why zero indents need not be
            // written below.
            out += "\\pard";
            // Clamped so that an alignment outside 0 to 3 cannot index past the table.
            out += alignments[static_cast<std::size_t>(std::clamp(paragraph.alignment, 0, 3))];
            if (paragraph.leftIndent) out += "\\li" + std::to_string(twips(paragraph.leftIndent));
            if (paragraph.rightIndent) out += "\\ri" + std::to_string(twips(paragraph.rightIndent));
            if (paragraph.firstLineIndent) out += "\\fi" + std::to_string(twips(paragraph.firstLineIndent));
            for (double stop : paragraph.tabStops) out += "\\tx" + std::to_string(twips(stop));
            out += ' ' + runs(paragraph);
            // Written between paragraphs only, so the header and footer do not end with an extra
            // empty line. The body's last "\par" is added at the very end.
            if (i + 1 < part.size()) out += "\\par\n";
        }
        return out;
    };
    // The body is written before the font table goes out, although it comes later in the file,
    // because writing it collects the fonts.
    const std::string body = paragraphs(body_);
    std::string header;
    if (!header_.empty())
        header = "{\\header " + paragraphs(header_) + "}";
    else if (template_)
        header = template_->header;
    std::string furniture;
    // An empty first-page header, so the first page shows none while the following pages show the
    // one below.
    if (differentFirstPage_) furniture += "\\titlepg{\\headerf \\pard\\par}";
    furniture += header;
    if (!footer_.empty()) furniture += "{\\footer " + paragraphs(footer_) + "}";
    // Closed only now: body, header and footer have all been through fontOf(), and a font added
    // later would fall outside the table.
    fontTable += "}";
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n" + fontTable + "\n";
    // The colour table comes before the stylesheet, whose styles may refer to colours by number.
    if (template_ && !template_->colourTable.empty()) out += template_->colourTable + "\n";
    if (template_ && !template_->stylesheet.empty()) out += template_->stylesheet + "\n";
    // A4 in twips with one inch, 1440, at the top and bottom. A template's page set-up replaces
    // the whole of it.
    std::string pageSetup = "\\paperw11906\\paperh16838\\margt1440\\margb1440";
    if (template_ && !template_->pageSetup.empty()) pageSetup = template_->pageSetup;
    // The side margins follow the page set-up, so the builder's values win over any the template
    // set.
    out += pageSetup + "\\margl" + std::to_string(twips(leftMargin_)) + "\\margr" +
           std::to_string(twips(rightMargin_)) + "\n" + furniture + "\n" + body + "\\par\n}\n";
    return out;
}

// Writes the body alone, without page header or footer. Wrapping comes before the code page
// change, and both pages use one byte a character, so the line lengths stay the same.
std::string WordDocumentBuilder::text(bool lineBreaks, bool msDos) const {
    std::string out;
    for (const WordParagraph& paragraph : body_) {
        const std::string line = plainRuns(paragraph);
        if (lineBreaks)
            for (const std::string& piece : wrapped(line)) out += piece + "\r\n";
        else
            out += line + "\r\n";
    }
    return msDos ? Cp1252ToCp850(out) : out;
}

std::string WordDocumentBuilder::html() const {
    static constexpr std::array<std::string_view, 4> alignments = {"left", "center", "right", "justify"};
    // The charset matches htmlText(), which turns the text into UTF-8.
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title></title>\n</head>\n<body>\n";
    for (const WordParagraph& paragraph : body_) {
        // "pre-wrap" keeps tabs and repeated spaces, which HTML would otherwise fold into one
        // space.
        out += "<p style=\"white-space:pre-wrap;text-align:";
        out += alignments[static_cast<std::size_t>(std::clamp(paragraph.alignment, 0, 3))];
        if (paragraph.leftIndent) out += ";margin-left:" + std::to_string(paragraph.leftIndent) + "pt";
        out += "\">";
        for (const WordRun& run : paragraph.runs) {
            std::string piece;
            if (run.kind == WordRun::Kind::Text)
                piece = htmlText(run.text);
            else if (run.kind == WordRun::Kind::Tab)
                piece = "\t";
            else if (run.kind == WordRun::Kind::Picture)
                piece = "<img alt=\"\" src=\"data:image/" + run.pictureType + ";base64," +
                        EncodeBase64Text(run.pictureBytes) + "\">";
            else
                piece = "1";
            // Only text is given a font and styles; tabs, pictures and page numbers go out as they
            // are. Pictures are embedded as base64, so the document is a single file. A page field
            // shows 1, as HTML has no pages.
            if (run.kind == WordRun::Kind::Text && !piece.empty()) {
                piece = "<span style=\"font-family:'" + htmlText(run.font) + "';font-size:" + WordNumber(run.size) +
                        "pt\">" + piece + "</span>";
                if (run.bold) piece = "<b>" + piece + "</b>";
                if (run.italic) piece = "<i>" + piece + "</i>";
                if (run.underline) piece = "<u>" + piece + "</u>";
            }
            out += piece;
        }
        out += "</p>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::optional<std::filesystem::path> FileWithin(const std::filesystem::path& file,
                                                const std::vector<std::filesystem::path>& folders) {
    std::error_code error;
    // Resolves ".." and symbolic links before the comparison, so a link inside an allowed folder
    // that leads out of it is judged by where it leads.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    if (error || !std::filesystem::is_regular_file(canonical, error)) return std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        // An unset folder in the list allows nothing.
        if (folder.empty()) continue;
        const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
        if (error) continue;
        // Compares whole path parts, not characters. Under "/img", "/img/a/b.png" gives "a/b.png"
        // and is accepted; "/img2/b.png" gives "../img2/b.png" and is refused. The resolved path
        // is returned, so the caller opens the file that was checked.
        const std::filesystem::path relative = canonical.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != ".." && *relative.begin() != ".") return canonical;
    }
    return std::nullopt;
}

std::string Cp1252ToCp850(const std::string& text) {
    // Code page 850's characters from 128 on, as Unicode code points.
    static constexpr std::array<char32_t, 128> upper = {
        0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,   0xEA,   0xEB,   0xE8,   0xEF,   0xEE,
        0xEC,   0xC4,   0xC5,   0xC9,   0xE6,   0xC6,   0xF4,   0xF6,   0xF2,   0xFB,   0xF9,   0xFF,   0xD6,
        0xDC,   0xF8,   0xA3,   0xD8,   0xD7,   0x192,  0xE1,   0xED,   0xF3,   0xFA,   0xF1,   0xD1,   0xAA,
        0xBA,   0xBF,   0xAE,   0xAC,   0xBD,   0xBC,   0xA1,   0xAB,   0xBB,   0x2591, 0x2592, 0x2593, 0x2502,
        0x2524, 0xC1,   0xC2,   0xC0,   0xA9,   0x2563, 0x2551, 0x2557, 0x255D, 0xA2,   0xA5,   0x2510, 0x2514,
        0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0xE3,   0xC3,   0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
        0x256C, 0xA4,   0xF0,   0xD0,   0xCA,   0xCB,   0xC8,   0x131,  0xCD,   0xCE,   0xCF,   0x2518, 0x250C,
        0x2588, 0x2584, 0xA6,   0xCC,   0x2580, 0xD3,   0xDF,   0xD4,   0xD2,   0xF5,   0xD5,   0xB5,   0xFE,
        0xDE,   0xDA,   0xDB,   0xD9,   0xFD,   0xDD,   0xAF,   0xB4,   0xAD,   0xB1,   0x2017, 0xBE,   0xB6,
        0xA7,   0xF7,   0xB8,   0xB0,   0xA8,   0xB7,   0xB9,   0xB3,   0xB2,   0x25A0, 0xA0};
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The two code pages agree below 128, so these bytes, line ends among them, pass
        // unchanged.
        if (byte < 128) {
            out += c;
            continue;
        }
        const char32_t point = Cp1252CodePoint(byte);
        const auto found = std::find(upper.begin(), upper.end(), point);
        // The place in the table plus 128 is the new byte: e with acute accent, U+00E9, is at
        // index 2 and becomes 130. A character the page lacks, such as the euro sign or a curly
        // quote, becomes "?".
        out += found == upper.end() ? '?' : static_cast<char>(128 + (found - upper.begin()));
    }
    return out;
}

}  // namespace torvaline
