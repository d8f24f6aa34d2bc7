// The row composer: a row's words taken one by one with their codes, wrapped into lines of
// the page-line buffer, headings and line commands placed, runs written.
#include "document/layout/row_composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/answer_marks.h"
#include "document/layout/clause_references.h"
#include "document/layout/document_layout.h"
#include "document/layout/forms/stress_chart.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/paragraph_labels.h"
#include "document/layout/row_text.h"
#include "document/layout/table_entries.h"
#include "document/layout/word_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/overview_sections.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr int fieldWordLimit = 80;
constexpr int headingMeasureLimit = 1000;
constexpr int warningStyle = 48;
// The word codes (BLD, RTP, PTL, FMT, CTR ...) are three letters.
constexpr int codeLength = 3;
// Where RTP sets the word, and the twips in one unit of an FMT field width.
constexpr float rightTabX = 7200;
constexpr double fieldWidthUnit = 1000;
// The size factor of an enlarged (DBL) word.
constexpr double enlargedFactor = 1.5;
constexpr std::string_view fontSizeCode = "NEWFONTSIZE=";
// Editions whose lines with a right-aligned part are not justified.
constexpr CodeList unjustifiedRgtEditions = "a4";
// Editions whose broken lines start at the margin unless the row is numbered by number text.
constexpr CodeList numberTextRowEditions = "a2 a1 b3";
// Editions whose trusts with ATP1 "B" start every broken line at the margin.
constexpr CodeList marginTrustLineEditions = "b3";
// Editions whose runs drop the tick before a closing bracket.
constexpr CodeList plainBracketEditions = "d9 a8 c3 b8 c6";
// Editions whose default product under the bordered style sets "SMP " text 1200 further
// right, and the edition that always sets it 750 further right.
constexpr CodeList borderedSmpEditions = "c1 d1 d3 b7 c7 b9 c8 c3 b8 d4 c6";
constexpr CodeList shiftedSmpEditions = "b4";
// Editions (with the first group) whose page break drops a lone "." after it.
constexpr CodeList dotAfterBreakEditions = "a3";
// Editions whose structure pictures take twenty lines of their own.
constexpr CodeList structurePictureEditions = "a3 e2";
// Editions whose headings are italic instead of underlined, and those whose headings are
// neither.
constexpr CodeList italicHeadingEditions = "a6 b2 a7";
constexpr CodeList plainHeadingEditions = "d5 c5 b4";

// Removes the first occurrence of `code` from the word.
bool takeCode(std::string& word, std::string_view code) {
    const int at = InStr(word, code);
    if (at == 0) return false;
    word = Left(word, at - 1) + Mid(word, at + static_cast<int>(code.size()));
    return true;
}

// A persistent emphasis code (character 162 and two letters) found in the word is removed.
bool takePersistentCode(std::string& word, std::string_view letters) {
    const int at = InStr(word, std::string("\xA2") + std::string(letters));
    if (at == 0) return false;
    word = RemoveCodeAt(word, at);
    return true;
}

// Every word code (BLD, UPR, ABD, RTP, PTL, FMT, CTR, LASTNO, NEWFONTSIZE= ...) is a run
// of three or more capitals: a word without such a run carries none of them.
bool holdsCodeLetters(std::string_view word) {
    int capitals = 0;
    for (const char c : word) {
        capitals = c >= 'A' && c <= 'Z' ? capitals + 1 : 0;
        if (capitals == 3) return true;
    }
    return false;
}

// The bytes that measuring a word may take out or change: the answer marks and guards, and
// the openings of what StripMarkupCodes takes out.
constexpr std::array<bool, 256> measuringBytes = [] {
    std::array<bool, 256> bytes{};
    for (const char c : {AnswerStart, AnswerEnd, TokenGuard, '_', '{', '(', 'B', 'U', 'I'})
        bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
}();

// The text a word is measured on: without answer marks and guards (MeasuredWords) and
// without codes (StripMarkupCodes); a word with none of their bytes, as it is.
std::string measuredText(std::string_view word) {
    if (std::ranges::none_of(word, [](char c) { return measuringBytes[static_cast<unsigned char>(c)]; }))
        return std::string(word);
    const bool marked =
        std::ranges::any_of(word, [](char c) { return c == AnswerStart || c == AnswerEnd || c == TokenGuard; });
    return marked ? StripMarkupCodes(MeasuredWords(word)) : StripMarkupCodes(word);
}

// The word code stands at the start of a word (HasFormatCode) and is removed.
bool takeFormatCode(std::string& word, std::string_view name) {
    if (word.find(name) == std::string::npos) return false;
    std::string code(name);
    if (HasFormatCode(word, code) == 0) return false;
    return takeCode(word, name);
}

}  // namespace

void RowComposer::setFonts(bool bold, bool italic, bool underline, double factor) {
    l_.setMeasuringFonts(bold, italic, underline, factor);
}

void RowComposer::requestJustification(int extra) {
    if (CodeIsOneOf(engine_.session().CompanyCode, unjustifiedRgtEditions) && lineHasRgt_) return;
    l_.buffer().RequestJustification(l_.CurrentPageLine, l_.RightLimit,
                                     l_.LeftMargin + l_.ExtraLeftOffset + l_.IndentPrinter + extra);
}

void RowComposer::newLine() {
    if (l_.AdvanceLine()) l_.StepBackOverEmptyLine();
    l_.PrinterX = static_cast<float>(l_.IndentPrinter);
    l_.ViewX = static_cast<float>(l_.IndentView);
    lineHasRgt_ = false;
    wordsOnLine_ = false;
}

void RowComposer::lineBreak() {
    const Session& s = engine_.session();
    const bool numberTextEditions = CodeIsOneOf(s.CompanyCode, numberTextRowEditions);
    const bool register_ = IsRegisterLayout(s);
    SendWordLineBreak(l_);
    l_.AdvanceLine();
    bool atIndent = false;
    float x = 0;
    if (!numberTextEditions) {
        if (register_ && Left(l_.RowText, 1) != "(") {
            atIndent = true;
        } else if (CodeIsOneOf(s.CompanyCode, TabbedListLabelEditions) && !literal_ &&
                   StartsWithBracketAfterCodes(LTrim(text_))) {
            // A list item on its own line: its label at 1200, its text at the tab after it.
            x = 1200;
            text_ = TabAfterListLabel(LTrim(text_));
        }
    } else {
        atIndent = l_.NumberingOffset >= 1 && !l_.SigningAreaSuppressed();
    }
    l_.PrinterX = atIndent ? static_cast<float>(l_.IndentPrinter) : x;
    l_.ViewX = atIndent ? static_cast<float>(l_.IndentView) : x;
    // The estate-planning lists: a bullet or list label opening the new line sets its level.
    if (register_ && atIndent) ListIndentRule(l_, LTrim(text_), 0);
    if (register_) {
        // A pending level change settles the hanging indent of the lines that follow.
        if (l_.ListBulletFlag) {
            l_.IndentPrinter = l_.IndentView = std::max(0, (l_.ListNumberLevel + l_.ListLetterLevel) * 400);
            l_.ListBulletFlag = false;
        }
    } else if (!numberTextEditions || l_.SigningAreaSuppressed() ||
               (CodeIsOneOf(s.CompanyCode, marginTrustLineEditions) && l_.Answer("ATP1") == "B")) {
        l_.IndentPrinter = l_.IndentView = 0;
    }
    lineHasRgt_ = false;
    wordsOnLine_ = false;
}

void RowComposer::writeRun(const std::string& words, const std::string& format, int printerWidth, int viewWidth,
                           std::string_view measured, std::uint64_t fonts) {
    // Most words hold no answer mark and no "`)": they are written as they stand.
    std::string cleaned;
    const std::string* kept = &words;
    bool marked = false, ticked = false;
    for (const char c : words) {
        marked = marked || c == AnswerStart || c == AnswerEnd;
        ticked = ticked || c == '`';
    }
    if (marked) {
        cleaned = WithoutAnswerMarks(words);
        kept = &cleaned;
    }
    if (ticked && kept->find("`)") != std::string::npos &&
        CodeIsOneOf(engine_.session().CompanyCode, plainBracketEditions)) {
        cleaned = Replace(*kept, "`)", ")");
        kept = &cleaned;
    }
    const std::string& runWords = *kept;
    if (!runWords.empty() && runWords != " ") {
        std::int32_t printerX = RoundTwips(l_.PrinterX + l_.ExtraLeftOffset + l_.LeftMargin);
        std::int32_t viewX = RoundTwips(l_.ViewX + l_.ExtraLeftOffset + l_.LeftMargin);
        const int bold = (persistentBold ? 1 : 0) + (headingBold_ ? 1 : 0) + (wordBold_ ? 1 : 0);
        const bool italic = persistentItalic || headingItalic_ || wordItalic_ || l_.documentItalic_;
        const int italicCode = (enlarged_ ? 1 : 0) + (italic ? 10 : 0);
        const int lineCode = 10 * ((persistentStrike ? 1 : 0) + (wordStrike_ ? 1 : 0)) + (headingUnderline_ ? 1 : 0) +
                             (wordUnderline_ ? 1 : 0);
        if (l_.WordOutput)
            SendWordText(l_, runWords, bold > 0 ? -1 : 0, italic ? -1 : 0, lineCode > 0 ? -1 : 0);
        else {
            l_.buffer().WritePageLine(l_.CurrentPageLine, 0, printerX, viewX, bold, italicCode, lineCode, format,
                                      runWords, deleted_);
            // The justification measures the words with their blank: the widths are its own
            // when that is the text measured here.
            if (fonts != 0 && measured.size() == runWords.size() + 1 && measured.back() == ' ' &&
                measured.starts_with(runWords))
                l_.buffer().NoteLastRunWidths(l_.CurrentPageLine, fonts, runWords.size(), printerWidth, viewWidth);
        }
        l_.ViewX += static_cast<float>(viewWidth);
        l_.PrinterX += static_cast<float>(printerWidth);
        wordsOnLine_ = true;
    }
    wordBold_ = wordStrike_ = wordUnderline_ = wordItalic_ = enlarged_ = false;
    headingBold_ = headingUnderline_ = headingItalic_ = false;
}

// A line-position command at the start of the remaining text: applied and removed.
bool RowComposer::lineCommand() {
    // Every command begins with one of these characters, most words with none of them.
    static constexpr std::array<bool, 256> commandOpenings = [] {
        std::array<bool, 256> bytes{};
        for (const char c : std::string_view("TSLRHNbC\xA2")) bytes[static_cast<unsigned char>(c)] = true;
        return bytes;
    }();
    if (text_.empty() || !commandOpenings[static_cast<unsigned char>(text_[0])]) return false;
    const Session& s = engine_.session();
    const float e = static_cast<float>(l_.ExtraLeftOffset);
    const float margin = static_cast<float>(l_.LeftMargin);
    const auto place = [&](float x) { l_.PrinterX = l_.ViewX = x; };
    if (startsWith("TAB(")) {
        const int close = InStr(text_, ")");
        const int n = LayoutNumber(Val(Mid(text_, 5, close == 0 ? -1 : close - 5)));
        const int x = n + l_.NumberingOffset + l_.ListIndentOffset;
        SendWordTabStop(l_, n);
        // A tab stop behind words already on the line (a side heading before the clause's
        // text) starts the text on the next line instead of over those words.
        if (wordsOnLine_ && l_.PrinterX > static_cast<float>(x)) newLine();
        place(static_cast<float>(x));
        l_.IndentPrinter = l_.IndentView = x;
        drop(close == 0 ? text_.size() : static_cast<std::size_t>(close));
        return true;
    }
    if (startsWith("SMP ")) {
        l_.RightLimit = l_.PageRightLimit;
        float x = static_cast<float>(l_.RightLimit) / 2 - margin - e;
        if (engine_.systemOptions().DocumentBorderStyle == 1 && s.ProductCode == GetDefaultProductCode(s) &&
            CodeIsOneOf(s.CompanyCode, borderedSmpEditions))
            x += 1200;
        if (CodeIsOneOf(s.CompanyCode, shiftedSmpEditions)) x += 750;
        place(x);
        drop(4);
        return true;
    }
    struct Position {
        std::string_view code;
        float x;
    };
    const float r = static_cast<float>(l_.RightLimit);
    const Position positions[] = {
        {"SQP ", r / 4 - margin - e},
        {"LFT ", -margin},
        {"SLM ", -e - margin},
        {"SFF ", r / 4.8f - margin - e},
        {"SLF ", r - r / 3.8f - margin - e},
        {"SLQ) ", r - r / 2.6f - margin - e},
        {"SLQ ", r - r / 2.6f - margin - e},
        {"RTM ", 0},
    };
    for (const Position& p : positions) {
        if (!startsWith(p.code)) continue;
        if (p.code.starts_with("SLQ")) SendWordTabStop(l_, 4794);
        place(p.x);
        drop(p.code.size());
        return true;
    }
    if (startsWith("LMB ")) {
        l_.RightLimit = l_.PageRightLimit;
        place(0);
        const int lines = l_.LinesPerPage();
        l_.CurrentPageLine = l_.CurrentPageLine / lines * lines + lines - 5;
        drop(4);
        return true;
    }
    if (startsWith("HPG")) {
        l_.CurrentPageLine = 1;
        drop(3);
        return true;
    }
    if (startsWith("NEWPAGED") || startsWith("NEWPAGE")) {
        const bool listed = startsWith("NEWPAGED");
        drop(listed ? 8 : 7);
        l_.extensions().PageBreak(l_, listed);
        wordsOnLine_ = false;
        if ((IsFirstGroupEdition(s) || CodeIsOneOf(s.CompanyCode, dotAfterBreakEditions)) && Trim(text_) == ".")
            text_.clear();
        return true;
    }
    if (CodeIsOneOf(s.CompanyCode, structurePictureEditions) && (startsWith("bmpTREE") || startsWith("bmpASST"))) {
        for (int i = 0; i < 20; ++i) l_.AdvanceLine();
        text_.clear();
        return true;
    }
    if (startsWith("RGT")) {
        rgtPending_ = true;
        rgtPrinterX_ = l_.PrinterX;
        rgtViewX_ = l_.ViewX;
        lineHasRgt_ = true;
        drop(3);
        return true;
    }
    if (startsWith("LGT")) {
        l_.PrinterX = rgtPrinterX_;
        l_.ViewX = rgtViewX_;
        drop(3);
        return true;
    }
    if (startsWith("COMMENTARY") || startsWith("NOCOMMENTARY")) {
        drop(startsWith("NOCOMMENTARY") ? 12 : 10);
        l_.CommentaryRow = true;
        return true;
    }
    if (startsWith("\xA2"
                   "BL") ||
        startsWith("\xA2"
                   "ST")) {
        wordStrike_ = true;
        drop(3);
        return true;
    }
    return false;
}

void RowComposer::heading() {
    const Session& s = engine_.session();
    if (IsRegisterLayout(s)) l_.IndentPrinter = l_.IndentView = 0;
    const int close = InStr(text_, ">>", 3);
    std::string headingText = LTrim(close == 0 ? Mid(text_, 3) : Mid(text_, 3, close - 3));
    std::string rest = close == 0 ? std::string{} : Mid(text_, close + 2);
    setFonts(true, false, false, 1);
    const auto fits = [&](const std::string& candidate) {
        const int width = l_.PrinterWidth(StripMarkupCodes(Left(MeasuredWords(candidate), headingMeasureLimit)));
        return l_.RightLimit > l_.TwoBlankWidth + l_.LeftMargin + width + l_.PrinterX + l_.ExtraLeftOffset;
    };
    int breakAt = static_cast<int>(headingText.size()) + 1;
    while (!fits(Left(headingText, breakAt - 1)) && breakAt > 11) {
        const int blank = InStrRev(Left(headingText, breakAt - 2), " ");
        if (blank <= 10) break;
        breakAt = blank;
    }
    if (breakAt <= static_cast<int>(headingText.size())) {
        rest = "  && <<" + Mid(headingText, breakAt + 1) + ">>" + rest;
        headingText = Left(headingText, breakAt - 1);
    }
    headingBold_ = true;
    const bool italicInstead = CodeIsOneOf(s.CompanyCode, italicHeadingEditions);
    headingUnderline_ = !italicInstead && !CodeIsOneOf(s.CompanyCode, plainHeadingEditions);
    headingItalic_ = italicInstead;
    const std::string measured = StripMarkupCodes(Left(MeasuredWords(headingText), headingMeasureLimit));
    setFonts(true, italicInstead, headingUnderline_, 1);
    const int printerWidth = l_.PrinterWidth(measured);
    const int viewWidth = l_.ViewWidth(measured);
    std::string format;
    if (!l_.LinkName.empty()) format = EncodeNumber2(l_.FieldCondition(l_.LinkName, true)) + l_.LinkName;
    writeRun(headingText, format, printerWidth, viewWidth);
    text_ = rest;
}

// The next word of the row taken off its text: a field word's store name may hold blanks,
// so the word ends after its closing brace. The answer marks in it switch literal text on
// and off.
std::string RowComposer::takeWord() {
    std::size_t from = 0;
    const std::string_view rest = text_.view();
    if (!literal_ && rest.starts_with('{')) {
        const std::size_t close = rest.find('}');
        if (close != std::string_view::npos) from = close;
    }
    const std::size_t blank = rest.find(' ', from);
    std::string wordText(rest.substr(0, blank == std::string_view::npos ? std::string_view::npos : blank + 1));
    text_.removePrefix(wordText.size());
    for (char c : wordText) {
        if (c == AnswerStart) literal_ = true;
        if (c == AnswerEnd) literal_ = false;
    }
    return wordText;
}

// The persistent emphasis codes switch bold, strike-through and italic for the words after.
void RowComposer::takePersistentCodes(std::string& wordText) {
    if (wordText.find('\xA2') == std::string::npos) return;
    if (takePersistentCode(wordText, "AB")) persistentBold = true;
    if (takePersistentCode(wordText, "SB")) persistentBold = false;
    if (takePersistentCode(wordText, "AS")) persistentStrike = true;
    if (takePersistentCode(wordText, "SS")) persistentStrike = false;
    if (takePersistentCode(wordText, "AI")) persistentItalic = true;
    if (takePersistentCode(wordText, "SI")) persistentItalic = false;
}

// A field word "{name}answer": the answer, cut at the field word limit with a warning, and
// the run's format (the field's condition and its name in eight characters).
void RowComposer::fieldWord(std::string& wordText, std::string& format) {
    if (takeFormatCode(wordText, "BLD")) wordBold_ = true;
    const bool upper = takeFormatCode(wordText, "UPR");
    const int brace = InStr(wordText, "}");
    std::string name = RTrim(brace == 0 ? Mid(wordText, 2) : Mid(wordText, 2, brace - 2));
    if (!name.empty() && (name[0] == '^' || name[0] == '~' || name[0] == '\x9c')) name.erase(0, 1);
    std::string answer = brace == 0 ? std::string{} : Mid(wordText, brace + 1);
    if (upper) answer = UCase(answer);
    const bool trailingBlank = !answer.empty() && answer.back() == ' ';
    if (trailingBlank) answer.pop_back();
    if (static_cast<int>(MeasuredWords(answer).size()) > fieldWordLimit) {
        answer = Left(MeasuredWords(answer), fieldWordLimit);
        engine_.messages().ShowMessage(
            "Warning",
            "Torvaline has encountered a word or phrase which contains no spaces within 80 characters.\r\n"
            "This input will be truncated at the 80th character.\r\nText now reads: " +
                answer,
            warningStyle);
        ++l_.FieldWarnings;
    }
    format = EncodeNumber2(l_.FieldCondition(name, false)) + Left(name + EightBlanks(), 8);
    wordText = answer + (trailingBlank ? " " : "");
}

// The word's own emphasis codes, switched on for this word.
void RowComposer::takeWordCodes(std::string& wordText) {
    std::string code = "ABD";
    if (l_.RowText.starts_with("ABD") && HasFormatCode(wordText, code) == 1 && wordText.starts_with("ABD")) {
        persistentBold = true;
        takeCode(wordText, "ABD");
    }
    if (takeFormatCode(wordText, "BLD")) wordBold_ = true;
    if (takeFormatCode(wordText, "DBL")) enlarged_ = true;
    if (takeFormatCode(wordText, "UDL")) wordUnderline_ = true;
    if (takeFormatCode(wordText, "UPR")) wordText = UCase(wordText);
    if (takeFormatCode(wordText, "ITL")) wordItalic_ = true;
    if (takeCode(wordText, "DOCITALIC")) l_.documentItalic_ = true;
}

// The position codes: RTP to the right tab, PTL and PTR to a left or right edge at the
// number they carry ("PTL1200-words"), FMT a field width in thousands of twips.
void RowComposer::takePositionCodes(std::string& wordText) {
    if (wordText.starts_with("RTP")) {
        wordText.erase(0, codeLength);
        l_.PrinterX = l_.ViewX = rightTabX;
    }
    if (wordText.starts_with("PTL") || wordText.starts_with("PTR")) {
        const bool right = wordText.starts_with("PTR");
        const int dash = InStr(wordText, "-");
        const float n = static_cast<float>(
            LayoutNumber(Val(Mid(wordText, codeLength + 1, dash == 0 ? -1 : dash - codeLength - 1))));
        wordText = dash == 0 ? std::string{} : Mid(wordText, dash + 1);
        l_.PrinterX = l_.ViewX = n;
        if (right) {
            setWordFonts(false);
            const std::string measured = measuredText(wordText);
            l_.PrinterX = n - static_cast<float>(l_.PrinterWidth(measured));
            l_.ViewX = n - static_cast<float>(l_.ViewWidth(measured));
        }
    }
    if (wordText.starts_with("FMT")) {
        l_.FieldWidth = LayoutNumber(Val(Mid(wordText, codeLength + 1)) * fieldWidthUnit);
        wordText.clear();
    }
}

// "NEWFONTSIZE=size[,"font"]" sets the document's font for the rest of the document.
void RowComposer::applyFontSizeCode(const std::string& wordText) {
    const int p = InStr(wordText, fontSizeCode);
    const std::string spec = Mid(wordText, p + static_cast<int>(fontSizeCode.size()));
    const int comma = InStr(spec, ",");
    SystemOptions& options = engine_.systemOptions();
    options.FontSize = Val(comma == 0 ? spec : Left(spec, comma));
    if (comma > 0) {
        const int q1 = InStr(spec, "\"", comma);
        const int q2 = q1 == 0 ? 0 : InStr(spec, "\"", q1 + 1);
        if (q1 > 0) options.DocumentFontName = Replace(Mid(spec, q1 + 1, q2 == 0 ? -1 : q2 - q1 - 1), "_", " ");
    }
    l_.applyDocumentFont();
}

// A word that is not a field: its codes taken off and applied; false when a font-size code
// wrote the word and it is done.
bool RowComposer::codedWord(std::string& wordText) {
    if (!holdsCodeLetters(wordText)) return true;
    takeWordCodes(wordText);
    takePositionCodes(wordText);
    bool centred = false;
    while (wordText.starts_with("CTR")) {
        wordText.erase(0, codeLength);
        centred = true;
    }
    if (InStr(wordText, fontSizeCode) > 0) {
        applyFontSizeCode(wordText);
        writeRun(wordText, "", 0, 0);
        return false;
    }
    if (takeCode(wordText, "LASTNO")) wordText = PreviousNumberTextRun(l_) + wordText;
    if (centred) {
        setWordFonts(false);
        const int width = l_.PrinterWidth(measuredText(wordText));
        l_.PrinterX = l_.ViewX = static_cast<float>(l_.RightLimit - l_.LeftMargin - width) / 2;
    }
    return true;
}

// A pending field width: the word set at its right end.
void RowComposer::padToFieldWidth(const std::string& wordText) {
    if (l_.FieldWidth <= 0 || wordText.empty()) return;
    setWordFonts(false);
    const std::string measured = measuredText(wordText);
    const int width = l_.PrinterWidth(measured);
    if (width < l_.FieldWidth) {
        l_.PrinterX += static_cast<float>(l_.FieldWidth - width);
        l_.ViewX += static_cast<float>(l_.FieldWidth - l_.ViewWidth(measured));
    }
    l_.FieldWidth = 0;
}

// The word measured in its fonts, set right when RGT asked for it, wrapped to a new line when
// it does not fit, and written as a run.
void RowComposer::placeWord(std::string& wordText, const std::string& format, bool field) {
    setWordFonts(true);
    const std::string measured = field ? MeasuredWords(wordText) : measuredText(wordText);
    auto [printerWidth, viewWidth] = l_.TextWidths(measured);
    std::uint64_t fonts = l_.LastMeasuredFonts();
    if (rgtPending_) {
        l_.PrinterX = static_cast<float>(l_.RightLimit - printerWidth - l_.ExtraLeftOffset - l_.LeftMargin);
        l_.ViewX = static_cast<float>(l_.RightLimit - viewWidth - l_.ExtraLeftOffset - l_.LeftMargin);
        rgtPending_ = false;
    }
    const bool fits =
        l_.RightLimit > l_.TwoBlankWidth + l_.LeftMargin + printerWidth + l_.PrinterX + l_.ExtraLeftOffset;
    if (!fits && l_.PrinterX > static_cast<float>(l_.IndentPrinter)) {
        requestJustification(0);
        SendWordParagraphs(l_, 1);
        newLine();
        // Measured whole on its new line, so that the next run never overlaps it.
        const DocumentLayout::Widths again = l_.TextWidths(measured);
        fonts = l_.LastMeasuredFonts();
        printerWidth = again.printer;
        viewWidth = again.view;
    }
    // The word processor places the words itself: it gets each word with its blank.
    if (!wordText.empty() && wordText.back() == ' ' && !l_.WordOutput) wordText.pop_back();
    writeRun(wordText, format, printerWidth, viewWidth, measured, fonts);
}

void RowComposer::setWordFonts(bool withPersistentItalic) {
    const bool italic = withPersistentItalic ? wordItalic_ || persistentItalic || l_.documentItalic_ : wordItalic_;
    setFonts(wordBold_ || persistentBold, italic, wordUnderline_, enlarged_ ? enlargedFactor : 1);
}

void RowComposer::word() {
    const bool wasLiteral = literal_;
    std::string wordText = takeWord();
    std::string format;
    bool field = false;
    // Already full before this word: close the line and take the word as plain text.
    bool plain = wasLiteral;
    if (l_.TwoBlankWidth + l_.LeftMargin + l_.PrinterX + l_.ExtraLeftOffset > l_.RightLimit && l_.PrinterX > 0) {
        requestJustification(l_.TwoBlankWidth);
        SendWordParagraphs(l_, 1);
        newLine();
        plain = true;
    }
    if (!plain) {
        takePersistentCodes(wordText);
        field = wordText.starts_with("{");
        if (field)
            fieldWord(wordText, format);
        else if (!codedWord(wordText))
            return;
    }
    padToFieldWidth(wordText);
    placeWord(wordText, format, field);
}

void RowComposer::layWords() {
    const Session& s = engine_.session();
    while (!text_.empty() && !l_.RestartRequested) {
        const std::size_t before = text_.size();
        dropLeadingBlanks();
        if (text_.empty()) break;
        if (text_[0] == AnswerStart || text_[0] == AnswerEnd) {
            literal_ = text_[0] == AnswerStart;
            text_.removePrefix(1);
            continue;
        }
        if (startsWith("&&")) {
            text_.removePrefix(2);
            lineBreak();
            continue;
        }
        if (!literal_) {
            if (text_[0] == '`' && (text_.size() < 2 || text_[1] != '`')) {
                text_.removePrefix(1);
                continue;
            }
            if (startsWith("``")) {
                // A run of ticks is a word of its own.
                const std::size_t end = text_.view().find_first_not_of('`');
                if (end != std::string_view::npos && text_[end] != ' ') text_.insert(end, 1, ' ');
            }
            if (startsWith("NEWHEADING")) {
                drop(10);
                l_.HeadingStartLine = l_.CurrentPageLine;
                continue;
            }
            if (lineCommand()) continue;
            if (startsWith("BLD") || startsWith("UDL")) {
                if (startsWith("BLD"))
                    wordBold_ = true;
                else
                    wordUnderline_ = true;
                drop(3);
                continue;
            }
            if (startsWith("<<")) {
                heading();
                continue;
            }
        }
        (void)s;
        word();
        if (text_.size() >= before) text_.removePrefix(1);  // never stand still on bad input
    }
}

}  // namespace torvaline
