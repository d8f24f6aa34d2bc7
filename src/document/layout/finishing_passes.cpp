// The passes over whole page lines after the rows are laid out: the last page's footer,
// a block carried to the final page, a signature kept with text, the page after the
// signing page closed up, the signing start moved, the index of section headings; and the
// page end of the margin-noted edition, which moves its foot block with the notes.
#include <algorithm>

#include "document/assembly/document_assembly.h"
#include "document/layout/commentary.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// How far above the last line the last page's footer stands: two lines, or four (in a
// power of attorney for one edition; "b2p" is no edition code: its rule never applies).
constexpr CodeList twoLineFooterEditions = "b9 c8";
constexpr CodeList fourLineFooterEditions = "a8 c4 b4 c5 b2p";
constexpr CodeList fourLineAttorneyFooterEditions = "b2";
// Editions whose documents that are not wills carry "(Page of Pages)" there (not the
// advance directive of one, and the power of attorney of another names the donor), and the
// power of attorney edition.
constexpr CodeList documentFooterEditions = "a5 a8 c4 b4 c5 b7";
constexpr CodeList noDirectiveFooterEditions = "b4";
constexpr CodeList donorFooterEditions = "a5";
// Editions whose last page carries no footer: always, under a fixed foot, and for a will.
constexpr CodeList noLastFooterEditions = "a2 a1 b3";
constexpr CodeList fixedFootNoLastFooterEditions = "b9 b5 c9";
constexpr CodeList willNoLastFooterEditions = "a5";
// Editions whose footer stands a line lower ("d3v" is no edition code: its rule never
// applies), and those whose footer reads "(Page of Pages)", a power of attorney's lower.
constexpr CodeList lowerLastFooterEditions = "d5 d3v c8 b7";
constexpr CodeList pageOfPagesFooterEditions = "b2 a7 a8 b4";
// Editions whose will's last footer names the file and the third print's interviewer.
constexpr CodeList fileNameLastFooterEditions = "b9";
// Editions whose will's signing block is carried to the final page.
constexpr CodeList carriedBlockEditions = "a3 e2";
// Editions whose signature keeps to the text above it.
constexpr CodeList keptSignatureEditions = "a1";
// The signing start: the "cm" product's of one edition four lines on, and three lines up
// in these.
constexpr CodeList cmSigningStartEditions = "a3";
constexpr CodeList raisedSigningStartEditions = "a3 c2 b2 a7";

constexpr int noteRowsPerPage = 66;

// A line holding a run mark and more than an empty run.
bool contentLine(const std::string& line) { return line.size() > 13 && line.find(">>>") != std::string::npos; }

// Braced groups removed, trimmed.
std::string withoutBraces(const std::string& text) {
    std::string out;
    // Depth counts nested braces, so "a{b{c}}d" comes out as "ad". A closing brace with no opening
    // one is dropped and leaves the depth at 0; an opening brace that is never closed drops the
    // rest of the text.
    int depth = 0;
    for (char c : text) {
        if (c == '{')
            ++depth;
        else if (c == '}')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            out += c;
    }
    return Trim(out);
}

}  // namespace

// Runs from the line after the current one to the last page line, emptying every line on the way
// except the one d lines above the end, where the footer goes. With 122 as the last line and d = 2
// the footer falls on 120. If the current line already stands at or past that place, no footer is
// written.
void FinishLastPageFooter(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    int d = 1;
    const std::string& edition = w.s.CompanyCode;
    if (CodeIsOneOf(edition, twoLineFooterEditions)) d = 2;
    if (CodeIsOneOf(edition, fourLineFooterEditions) ||
        (CodeIsOneOf(edition, fourLineAttorneyFooterEditions) && w.product(AttorneyProducts)))
        d = 4;
    const int last = layout.LastPageLine();
    // k is a reference to the layout's current line, so the loop moves the layout itself and
    // leaves it past the last page line. Steps of k inside the body therefore also skip lines the
    // loop would otherwise empty.
    for (int& k = layout.CurrentPageLine; ++k <= last;) {
        if (k != last - d) {
            w.clear(k);
            continue;
        }
        if (!IsWillProduct(w.s) && CodeIsOneOf(edition, documentFooterEditions)) {
            // Leaving here keeps whatever the footer line already holds: it is neither emptied nor
            // written. The three edition tests further down do the same.
            if (CodeIsOneOf(edition, noDirectiveFooterEditions) && w.product("ad")) continue;
            std::string words = "(Page of Pages)";
            if (CodeIsOneOf(edition, donorFooterEditions) && w.product(AttorneyProducts))
                words = std::string(layout.PrinterProfile == "WP201   " ? "EPA (Property) of " : "EPA (PCW) of ") +
                        Trim(w.text("\xF5GNAMES", "ANY")) + " " + Trim(w.text("\xF5SURNAME", "ANY")) +
                        " (Page of Pages)";
            w.put(k, 1, 0, words);
            continue;
        }
        if (CodeIsOneOf(edition, noLastFooterEditions)) continue;
        if (CodeIsOneOf(edition, fixedFootNoLastFooterEditions) && layout.FootReserveFixed != 0) continue;
        if (CodeIsOneOf(edition, willNoLastFooterEditions) && IsWillProduct(w.s)) continue;
        std::string words = "(Page/Pages)";
        if (CodeIsOneOf(edition, lowerLastFooterEditions)) {
            w.clear(k);
            ++k;
        } else if (CodeIsOneOf(edition, pageOfPagesFooterEditions)) {
            words = "(Page of Pages)";
            if (w.product(AttorneyProducts)) {
                w.clear(k);
                ++k;
                // With commentary the footer moves two more lines down, and both lines passed over
                // are emptied here because the loop will not come back to them.
                if (layout.extensions().GetCommentaryMode(layout) == 2 || layout.PrintPass == 2) {
                    w.clear(k++);
                    w.clear(k++);
                }
            }
        }
        w.put(k, 1, 0, words);
        if (CodeIsOneOf(edition, fileNameLastFooterEditions) && w.product(WillQuestionnaireProducts)) {
            std::string name = w.s.CurrentFileName;
            if (Left(name, 7) == "Unnamed") name = "Draft will";
            w.put(k + 1, 1, 1000, name);
            if (w.look("3RDPRINT") == "A") {
                const std::string other = w.text("3RDINT");
                // The start is the right limit less the text's own width, so the text ends at the
                // right limit on the same line as the file name.
                w.put(k + 1, 0, layout.RightLimit - w.W(other), other);
            }
            // The name stands on the line below the footer. Without this extra step the next turn
            // of the loop would empty it again.
            ++k;
        }
    }
}

// Takes the last lines of text from the page before the current one and puts them in front of the
// first text on the current page, so the signing block does not stand there alone. It does nothing
// once SigningBlockMoved is set, on the first page, or when either page has no text to work with.
void CarryBlockToFinalPage(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    if (!CodeIsOneOf(w.s.CompanyCode, carriedBlockEditions) || !w.product(WillQuestionnaireProducts) ||
        layout.SigningBlockMoved != 0)
        return;
    const int L = w.lines();
    const int p = layout.CurrentPageLine / L;
    if (p == 0) return;
    PageLineBuffer& buffer = layout.buffer();
    const std::string id = w.look("SUFFIXID");
    const bool marks = (id == "1" && (w.look("ANSIN7A") == "B" || w.look("ANSIN3A") == "B")) ||
                       (id == "2" && (w.look("ANSPX7A") == "B" || w.look("ANSPX3A") == "B"));
    const int allowance = marks ? 6 : 4;
    int e = 0;
    for (int line = p * L - allowance; line >= (p - 1) * L && e == 0; --line)
        if (contentLine(buffer.Line(line))) e = line;
    if (e == 0) return;
    int s = e;
    while (s > (p - 1) * L && buffer.Line(s - 1).find(">>>") != std::string::npos) --s;
    // A run of one or two lines is stretched up to the nearest text above it if that line holds ".
    // >>>"; the gap between them is then carried too. A run of three or more gives up its last two
    // lines and leaves the rest behind.
    if (e - s + 1 < 3) {
        for (int line = s - 1; line >= (p - 1) * L; --line)
            if (contentLine(buffer.Line(line))) {
                if (InStr(buffer.Line(line), ". >>>") > 0) s = line;
                break;
            }
    } else {
        s = e - 1;
    }
    const int n = e - s + 1;
    int t = 0;
    // The place for the block is the first text from the fourth line after the boundary on. When
    // that line holds "Pn0" the block goes in one line higher, so that the line before it moves
    // down along with it.
    for (int line = p * L + 3; line <= (p + 1) * L && t == 0; ++line)
        if (contentLine(buffer.Line(line))) t = InStr(buffer.Line(line), "Pn0") > 0 ? line - 1 : line;
    if (t == 0) return;
    // Copying from the bottom up matters: the ranges overlap, and going down from t would
    // overwrite lines before they had been moved.
    for (int line = layout.CurrentPageLine; line >= t; --line) buffer.SetLine(line + n, buffer.Line(line));
    layout.CurrentPageLine += n;
    for (int i = 0; i < n; ++i) {
        buffer.SetLine(t + i, buffer.Line(s + i));
        // The moved lines leave empty places, not a copy of another line.
        w.clear(s + i);
    }
}

void KeepSignatureWithText(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    if (!CodeIsOneOf(w.s.CompanyCode, keptSignatureEditions)) return;
    PageLineBuffer& buffer = layout.buffer();
    const int L = w.lines();
    const int last = layout.LastPageLine();
    int g = 0;
    for (int line = 1; line <= last && g == 0; ++line)
        if (InStr(buffer.Line(line), ">SIGNED  >") > 0 || InStr(buffer.Line(line), ">GETEKEN  >") > 0) g = line;
    // Only a signature near the top of a page needs text brought to it; one further down than the
    // sixth line already has lines above it.
    if (g == 0 || g % L > 6) return;
    int f = 0;
    for (int line = g; line >= 1 && f == 0; --line)
        if (InStr(buffer.Line(line), "(Page of Pages)") > 0) f = line;
    int c = 0;
    // The text to bring over is looked for from twelve lines above the footer upwards, and the
    // first line longer than 13 characters is taken.
    for (int line = f - 12; f > 0 && line >= 1 && c == 0; --line)
        if (buffer.Line(line).size() > 13) c = line;
    // The line before c is moved as well, so c must be at least 2 for that line to exist.
    if (c < 2 || f == 0) return;
    // Opens a gap of three lines at g, working from the end so that no line is overwritten before
    // it is copied. Lines c - 1 to c + 1 then fill the gap and are emptied where they stood.
    for (int line = last + 3; line >= g + 3; --line) buffer.SetLine(line, buffer.Line(line - 3));
    for (int i = 0; i < 3; ++i) {
        buffer.SetLine(g + i, buffer.Line(c - 1 + i));
        w.clear(c - 1 + i);
    }
    int& end = layout.LastPageLine();
    end += 3;
    // The end is drawn back over lines without words, but not past the first line of its page.
    // With 61 lines a page, an end of 122 becomes 125 and can fall back to 123 at most.
    const int pageStart = (end - 1) / L * L + 1;
    while (end > pageStart && !w.hasWords(end)) --end;
}

void CloseUpAfterSigningPage(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    if (layout.FootReserveFixed != 0) return;
    PageLineBuffer& buffer = layout.buffer();
    const int L = w.lines();
    int z = 0;
    for (int line = layout.LastPageLine() - 2; line >= 1 && z == 0; --line)
        if (w.hasWords(line)) z = line;
    int g = 0;
    for (int line = z; line >= 1 && g == 0; --line)
        if (InStr(buffer.Line(line), "SIGNED") > 0 || InStr(buffer.Line(line), "GETEKEN") > 0) g = line;
    if (g == 0) return;
    const int q = (g / L + 1) * L;
    const int foot = layout.FootReserveLines;
    // The lines at the start of the next page must be copied up before the following loop, which
    // overwrites them as it closes that page up by the same number of lines.
    for (int i = 0; i < foot; ++i) buffer.SetLine(q - foot - 3 + i, buffer.Line(q + i));
    for (int i = 0; i < L; ++i) buffer.SetLine(q + i, buffer.Line(q + foot + i));
    // When the last words stood no deeper in their page than the lines taken away, that page is
    // now empty and the document is one page shorter. With a reserve of 4, words on the third line
    // give -1 and drop a page.
    if (z % L - foot < 1) layout.LastPageLine() -= L;
}

void AdjustSigningStart(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    PageLineBuffer& buffer = layout.buffer();
    const int L = w.lines();
    if (CodeIsOneOf(w.s.CompanyCode, cmSigningStartEditions) && w.product("cm")) {
        if (layout.CurrentPageLine % L < 4) {
            for (int i = 0; i < 4; ++i)
                buffer.SetLine(layout.CurrentPageLine + i, buffer.Line(layout.CurrentPageLine - 6 + i));
            layout.CurrentPageLine += 4;
        }
        layout.SigningStartLine = layout.CurrentPageLine - 3;
    } else if (CodeIsOneOf(w.s.CompanyCode, raisedSigningStartEditions)) {
        // An edition in both lists comes here only for its other products, since the "cm" case is
        // taken first.
        layout.SigningStartLine -= 3;
    } else {
        return;
    }
    layout.SigningStartMark = layout.SigningStartLine;
}

// Builds one string of entries, "M,words,page//" for a bracketed label and "S,words,page//" for a
// section mark, and stores it in the file details. The string is stored even when no heading was
// found, which replaces an older index.
void RecordSectionHeadingsIndex(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    if (!IsRegisterLayout(w.s)) return;
    const int L = w.lines();
    std::string index;
    for (int line = 1; line <= layout.LastPageLine(); ++line) {
        const std::string page = Str((line - 1) / L + 1);
        const std::vector<PageRun> runs = DecodePageRuns(layout.buffer().Line(line));
        bool afterPlain = false;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const PageRun& run = runs[r];
            // Runs before the first one with an empty format are passed over. That first plain run
            // is itself examined, as are all runs after it.
            if (!afterPlain) {
                afterPlain = run.format.empty();
                if (!afterPlain) continue;
            }
            const std::string& words = run.words;
            // Accepts one or two characters between the brackets, such as "(a)" or "(12)".
            const bool label =
                words.size() >= 3 && words[0] == '(' && (words[2] == ')' || (words.size() >= 4 && words[3] == ')'));
            if (label) {
                const std::string& text = layout.buffer().Line(line);
                std::string plain;
                for (const PageRun& later : DecodePageRuns(text))
                    if (later.start >= run.start) plain += later.words + " ";
                index += "M," + withoutBraces(plain) + "," + page + "//";
            }
            // The mark stands in a run of its own and the heading is the run after it, so a mark
            // at the end of a line gives no entry.
            if (Left(words, 1) == "\xBE" && r + 1 < runs.size())
                index += "S," + withoutBraces(runs[r + 1].words) + "," + page + "//";
        }
    }
    FileDetailLists& details = layout.engine().fileDetails();
    details.SetFileDetail("IndexSectHeadings=", index);
    details.SetFileDetail("RIS4=", w.look("RIS4", "ANY"));
}

void KeepFootBlockTogether(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    const auto& document = layout.engine().document().tables().Document;
    const int row = layout.CurrentRow;
    if (row < 1 || row >= static_cast<int>(document.size()) || document[static_cast<std::size_t>(row)][7].empty())
        return;
    const int L = w.lines();
    const int r = layout.CurrentPageLine % L;
    // With 61 lines a page and a foot reserve of 4, the block is moved from row 55 of the page on;
    // higher up there is still room.
    if (r < L - layout.FootReserveLines - 2) return;
    PageLineBuffer& buffer = layout.buffer();
    for (int i = 0; i < 2; ++i)
        if (buffer.Line(layout.CurrentPageLine).empty() && layout.CurrentPageLine > 1) --layout.CurrentPageLine;
    const int s = layout.CurrentPageLine;
    layout.CurrentPageLine = s + 1;
    int count = 0;
    for (int line = s; line > 1 && count < 20 && buffer.Line(line).size() > 13; --line) ++count;
    std::vector<std::string> lines, notes;
    for (int line = s - count + 1; line <= s; ++line) {
        lines.push_back(buffer.Line(line));
        // Notes are filed by page and row, not by line, so each is read and blanked at its old
        // place here and filed again below under its new one.
        notes.push_back(GetPageMarginNote(layout, line / L + 1, line % L));
        w.clear(line);
        SetPageMarginNote(layout, line / L + 1, line % L, "");
    }
    w.empty(std::max(0, L - layout.FootReserveLines - r));
    w.empty(layout.FootReserveLines);
    w.row(0, "---Page Break ---");
    w.empty(7);
    ++layout.CurrentPageLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        buffer.SetLine(layout.CurrentPageLine, lines[i]);
        SetPageMarginNote(layout, layout.CurrentPageLine / L + 1, layout.CurrentPageLine % L, notes[i]);
        ++layout.CurrentPageLine;
    }
    // The loop ends one line past the block; stepping back leaves the current line on the last
    // line moved.
    --layout.CurrentPageLine;
}

std::string GetPageMarginNote(DocumentLayout& layout, int page, int row) {
    if (!CodeIsOneOf(layout.engine().session().CompanyCode, MarginNoteEditions)) return {};
    // Page 2, row 5 gives 2 x 66 + 5 - 66 = 71. Looking the key up with find keeps a mere reading
    // from adding an empty entry to the map.
    const auto found = layout.PageMarginNotes.find(page * noteRowsPerPage + row - noteRowsPerPage);
    return found == layout.PageMarginNotes.end() ? std::string{} : found->second;
}

void SetPageMarginNote(DocumentLayout& layout, int page, int row, const std::string& text) {
    if (!CodeIsOneOf(layout.engine().session().CompanyCode, MarginNoteEditions)) return;
    layout.PageMarginNotes[page * noteRowsPerPage + row - noteRowsPerPage] = text;
}

std::string GetMarginNote(DocumentLayout& layout, int index) {
    const auto found = layout.MarginNotes.find(index);
    return found == layout.MarginNotes.end() ? std::string{} : found->second;
}

// Writes the note at its index and a continued form at the next four, with the sixth character
// turned into "1": "ABCDE0xyz" continues as "ABCDE1xyz". Those four entries are overwritten
// whatever they held, so notes closer than five apart must be set in rising order: after 10 and
// then 12, entry 12 keeps its own text, but the other way round it is lost.
void SetMarginNote(DocumentLayout& layout, int index, const std::string& text) {
    layout.MarginNotes[index] = text;
    const std::string continued = text.size() >= 6 ? Left(text, 5) + "1" + Mid(text, 7) : text;
    for (int i = 1; i <= 4; ++i) layout.MarginNotes[index + i] = continued;
}

}  // namespace torvaline
