// Clause references. A row's key holds its paragraph name in characters 1-8 and its
// instance (sort) number in 9-10; its numbering code one character a level. A range is
// counted on the clause numbers and only then, in the word-numbering editions, written in
// words, so that "clauses FIVE to EIGHT" comes out right.
#include "document/layout/clause_references.h"

#include <fstream>

#include "document/assembly/document_assembly.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/layout/document_layout.h"
#include "document/layout/number_texts.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr CodeList wordNumberEditions = "d3 c8 b7";
constexpr CodeList secondLevelEditions = "a8 c3 b8 c6 d9";
// Rows with sort numbers from here on belong to the closing sections, not to a clause.
constexpr int closingSortNumber = 28000;

// Taking the smaller of the two counts keeps indexes inside the table. Callers treat the result as
// an exclusive bound and start at row 1.
int rowCount(DocumentLayout& layout) {
    const DocumentTables& tables = layout.engine().document().tables();
    return std::min<int>(tables.ParagraphCount, static_cast<int>(tables.Document.size()));
}

const std::array<std::string, 10>& cellsOf(DocumentLayout& layout, int row) {
    return layout.engine().document().tables().Document[static_cast<std::size_t>(row)];
}

// The number at the deepest level a reference counts: level 4 in a four-level code, else
// the main number.
int referencedLevel(const std::string& code) { return code.size() >= 4 ? NumberLevel4(code) : NumberLevel1(code); }

// The first row from `start` whose key, cut to `length` and trimmed, carries the name.
int findRow(DocumentLayout& layout, const std::string& reference, int length, int start = 1) {
    // Cutting the key to 8 characters ignores the instance number, so the first instance found
    // wins; at 10 the instance must match too. Since rows start at 1, 0 is free to mean no match.
    for (int row = std::max(start, 1); row < rowCount(layout); ++row)
        if (MatchParagraphName(Trim(Left(cellsOf(layout, row)[1], length)), reference)) return row;
    return 0;
}

// The tens word and the units word joined by one blank; a multiple of ten has no units
// word and so no blank after its tens word.
std::string numberWords(int n) {
    // The tens word fills the first 10 characters: "TWENTY    FIVE" becomes "TWENTY FIVE".
    const std::string cells = NumberWordCells(n);
    if (cells.size() <= 10) return Trim(cells);
    return Trim(Trim(cells.substr(0, 10)) + " " + Trim(cells.substr(10)));
}

void logMissingReference(DocumentLayout& layout, const std::string& name) {
    if (!layout.engine().commands().LogFileOpen) return;
    std::ofstream log(layout.engine().paths().toHost("Build Info.Log"), std::ios::binary | std::ios::app);
    log << "Clause reference to " << name << " in row " << layout.CurrentRow << ": no such paragraph\r\n";
}

}  // namespace

std::string ClauseNumberOf(DocumentLayout& layout, int row) {
    if (row < 1 || row >= rowCount(layout)) return {};
    Engine& engine = layout.engine();
    const Session& s = engine.session();
    if (UsesNumberTexts(s)) return NumberText(engine, row, 1, {});
    const std::string& code = cellsOf(layout, row)[4];
    if (code.size() >= 4) return std::to_string(NumberLevel4(code)) + ".";
    std::string number = std::to_string(NumberLevel1(code)) + ".";
    if (CodeIsOneOf(s.CompanyCode, secondLevelEditions) && NumberLevel2(code) > 0) {
        if (engine.systemOptions().NumberingStyle == 2)
            number += static_cast<char>(NumberLevel2(code) + 96);
        else
            number += std::to_string(NumberLevel2(code));
    }
    return number;
}

// The second form swaps the reference's first two characters for a closing "UE": "ABCDEFGH" also
// finds "CDEFGHUE". The name is compared as passed, so it must arrive trimmed.
bool MatchParagraphName(const std::string& name, const std::string& reference) {
    return Trim(reference) == name || Trim(Mid(reference, 3) + "UE") == name;
}

int ParagraphKeyLength(std::string& reference) {
    const int colon = InStr(reference, ":");
    if (colon == 0) return 8;
    const int instance = static_cast<int>(Val(Mid(reference, colon + 1)));
    // "NAME:3" becomes NAME padded to 8 plus the encoded 3, the same layout as a row key's first
    // 10 characters. A reference without a colon has already returned unpadded, which leaves the
    // padding to the caller.
    reference = Left(Left(reference, colon - 1) + Space(8), 8) + EncodeNumber2(instance);
    return 10;
}

std::string ClauseNumberWords(DocumentLayout& layout, const std::string& numberText) {
    if (!CodeIsOneOf(layout.engine().session().CompanyCode, wordNumberEditions)) return numberText;
    // The full stop is lost on the way to words: "12." is read as 12.
    return numberWords(static_cast<int>(Val(numberText)));
}

void ExpandClauseRanges(DocumentLayout& layout, std::string& text) {
    const bool inWords = CodeIsOneOf(layout.engine().session().CompanyCode, wordNumberEditions);
    for (int at = InStr(text, "FRWP"); at > 0; at = InStr(text, "FRWP")) {
        const int blank = InStr(text, " ", at);
        int end = blank == 0 ? static_cast<int>(text.size()) + 1 : blank;
        // A range that closes a sentence: the "." stays after the words.
        if (end > at + 2 && text[static_cast<std::size_t>(end) - 2] == '.') --end;
        // Just "FR" is cut off; "WP" already belongs to the first name. In "FRWPAB,WPCD" the names
        // are WPAB and WPCD.
        const std::string body = Mid(text, at + 2, end - at - 2);
        const int comma = InStr(body, ",");
        std::string from = comma == 0 ? body : Left(body, comma - 1);
        std::string to = comma == 0 ? std::string{} : Mid(body, comma + 1);
        // The colon has to be resolved before padding, and a 10-character reference is then left
        // as it is. The padding also lets the comparison with "ENDSECT " and its trailing blank
        // work.
        const int fromLength = ParagraphKeyLength(from);
        const int toLength = ParagraphKeyLength(to);
        if (fromLength == 8) from = Left(from + Space(8), 8);
        if (toLength == 8) to = Left(to + Space(8), 8);

        std::string words;
        const int fromRow = findRow(layout, from, fromLength);
        int toRow = 0;
        if (fromRow > 0 && to == "ENDSECT ") {
            // ENDSECT stands for no row of its own: the range runs up to the next row outside the
            // closing sections whose cell 7 holds more than full stops. With none, toRow stays 0
            // and ENDSECT is reported as missing.
            for (int row = fromRow + 1; row < rowCount(layout) && toRow == 0; ++row) {
                const auto& cells = cellsOf(layout, row);
                if (DecodeNumber2(Mid(cells[1], 9, 2)) < closingSortNumber && !Replace(cells[7], ".", "").empty())
                    toRow = row;
            }
        } else {
            toRow = findRow(layout, to, toLength);
        }
        if (fromRow == 0 || toRow == 0) {
            const std::string missing = Trim(Left(fromRow == 0 ? from : to, 8));
            logMissingReference(layout, missing);
            words = "[clause " + missing + "]";
        } else {
            // The two named clauses are excluded: numbers 4 and 9 give "clauses 5 to 8", and 4 and
            // 6 give "clause 5". The cast drops any second level, so "3.2" counts as 3.
            const int n = static_cast<int>(Val(ClauseNumberOf(layout, fromRow))) + 1;
            const int m = static_cast<int>(Val(ClauseNumberOf(layout, toRow))) - 1;
            const auto write = [&](int k) { return inWords ? numberWords(k) : std::to_string(k); };
            words = m == n ? "clause " + write(n) : "clauses " + write(n) + " to " + write(m);
        }
        text = Left(text, at - 1) + words + Mid(text, end);
    }
}

std::string InsertThisParagraphNumber(DocumentLayout& layout, const std::string& text, int row) {
    std::string out = text;
    if (row < 1 || row >= rowCount(layout)) return out;
    const std::string number = "." + std::to_string(referencedLevel(cellsOf(layout, row)[4]));
    for (int at = InStr(out, "THPN"); at > 0; at = InStr(out, "THPN")) {
        const int blank = InStr(out, " ", at);
        const int b = blank == 0 ? static_cast<int>(out.size()) : blank;
        // The code and its one following character go, the rest of the word stays: with number 3,
        // "see THPNx) now" becomes "see .3) now". A blank straight after THPN counts as that
        // character, and the max calls then keep the length from going negative and the blank from
        // being copied back.
        out = Left(out, at - 1) + number + Mid(out, at + 5, std::max(0, b - at - 5)) + Mid(out, std::max(b, at + 5));
    }
    return out;
}

void ExpandRbtcpCode(DocumentLayout& layout, std::string& text) {
    if (InStr(text, "/RBTCP/") > 0) {
        if (Left(text, 7) == "/RBTCP/")
            text = layout.LastNumberText + Mid(text, 8);
        else if (Left(text, 10) == "BLD/RBTCP/")
            text = "BLD" + layout.LastNumberText + Mid(text, 11);
        // A number text ending in a full stop may meet another: "3." before ".2" gives "3..2",
        // then "3.2". The replacement covers the whole text.
        text = Replace(text, "..", ".");
    }
    // A match means at least 12 characters, so reading the letter at text[1] is in range; those 12
    // are cut off at the end.
    if (Mid(text, 3, 10) != "] TAB(300)") return;
    std::string recorded = layout.Labels.RecordedNumberText;
    // The closing full stop is removed because one is added next: "3." with the letter b gives
    // "3.2".
    if (recorded.size() > 1 && recorded.back() == '.') recorded.pop_back();
    const std::string subNumber = recorded + "." + std::to_string(static_cast<unsigned char>(text[1]) - 96);
    std::int32_t printerX = layout.LeftMargin + layout.ExtraLeftOffset, viewX = printerX;
    layout.buffer().WritePageLine(layout.CurrentPageLine, 0, printerX, viewX, 1, 0, 0, "", subNumber, 0);
    text = Mid(text, 13);
}

void RecordNumberText(DocumentLayout& layout, const std::string& numberText) {
    // The old value must be moved first: after recording "4." and then "5.", the previous text is
    // "4." and the recorded one "5.".
    layout.Labels.PreviousNumberText = layout.Labels.RecordedNumberText;
    layout.Labels.RecordedNumberText = numberText;
}

std::string PreviousNumberTextRun(const DocumentLayout& layout) { return " " + layout.Labels.PreviousNumberText; }

}  // namespace torvaline
