// The layout run: set-up by edition and output target, the row loop with its commands and
// word wrap, the page-end test and the finishing steps. Typed answers arrive enclosed in
// the bytes 1 and 2: inside them no command or code acts, only " && " still breaks the
// line, and byte 127 (written after a painter token's first character) is dropped.
#include "document/layout/document_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/clause_references.h"
#include "document/layout/forms/stress_chart.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/paragraph_labels.h"
#include "document/layout/row_text.h"
#include "document/layout/table_entries.h"
#include "document/layout/word_output.h"
#include "engine/engine.h"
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

constexpr char answerOpen = '\x01';
constexpr char answerClose = '\x02';
constexpr char tokenGuard = '\x7f';
constexpr int fieldWordLimit = 80;
constexpr int headingMeasureLimit = 1000;
constexpr int warningStyle = 48;

// The text without the answer marks: what the buffer receives.
std::string withoutMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != answerOpen && c != answerClose) out += c;
    return out;
}

// The text as it is measured: without the marks and the painter-token guards.
std::string plainWords(std::string_view text) {
    std::string out = withoutMarks(text);
    std::erase(out, tokenGuard);
    return out;
}

// Replaces `find` by `with` outside the typed answers.
std::string replaceOutsideAnswers(std::string_view text, std::string_view find, std::string_view with) {
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == answerOpen) inside = true;
        if (text[i] == answerClose) inside = false;
        if (!inside && text.substr(i, find.size()) == find) {
            out += with;
            i += find.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

// The 1-based position of `find` outside the typed answers, from `start`; 0 when none.
int findOutsideAnswers(std::string_view text, std::string_view find, int start = 1) {
    // Each occurrence from `start` is outside when the last answer mark at or before it
    // (its own first character included) is not an opening one.
    bool inside = false;
    std::size_t scanned = 0;
    for (std::size_t from = static_cast<std::size_t>(std::max(start, 1) - 1);;) {
        const std::size_t at = text.find(find, from);
        if (at == std::string_view::npos || at >= text.size()) return 0;
        for (; scanned <= at; ++scanned) {
            if (text[scanned] == answerOpen) inside = true;
            if (text[scanned] == answerClose) inside = false;
        }
        if (!inside) return static_cast<int>(at) + 1;
        from = at + 1;
    }
}

// A blank before and after every "&&" that lacks one.
std::string spaceLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "&&") {
            if (!out.empty() && out.back() != ' ') out += ' ';
            out += "&&";
            i += 2;
            if (i < text.size() && text[i] != ' ' && text.substr(i, 2) != "&&")
                out += ' ';
            else if (i < text.size() && text.substr(i, 2) == "&&")
                out += ' ';
            continue;
        }
        out += text[i++];
    }
    return out;
}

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

// The word code stands at the start of a word (HasFormatCode) and is removed.
bool takeFormatCode(std::string& word, const char* name) {
    if (word.find(name) == std::string::npos) return false;
    std::string code = name;
    if (HasFormatCode(word, code) == 0) return false;
    return takeCode(word, name);
}

}  // namespace

int LayoutNumber(double value) {
    constexpr double limit = 1e8;
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// One row's words: the state of the word loop and the commands it meets.
class RowComposer {
public:
    RowComposer(DocumentLayout& layout, Engine& engine, int row, std::string text, int deleted)
        : l_(layout), engine_(engine), row_(row), text_(std::move(text)), deleted_(deleted) {}

    void layWords();

    bool persistentBold = false, persistentStrike = false, persistentItalic = false;

private:
    bool lineCommand();
    void heading();
    void word();
    void writeRun(const std::string& words, const std::string& format, int printerWidth, int viewWidth);
    void lineBreak();
    void newLine();
    void requestJustification(int extra);
    void setFonts(bool bold, bool italic, bool underline, double factor);
    void dropLeadingBlanks() {
        const std::size_t at = text_.find_first_not_of(' ');
        text_.erase(0, at == std::string::npos ? text_.size() : at);
    }
    bool startsWith(std::string_view prefix) const { return text_.compare(0, prefix.size(), prefix) == 0; }
    void drop(std::size_t count) {
        text_.erase(0, std::min(count, text_.size()));
        if (!text_.empty() && text_[0] == ' ') text_.erase(0, 1);
    }

    DocumentLayout& l_;
    Engine& engine_;
    int row_;
    std::string text_;
    int deleted_;
    bool literal_ = false;
    bool wordBold_ = false, wordStrike_ = false, wordUnderline_ = false, wordItalic_ = false, enlarged_ = false;
    bool headingBold_ = false, headingUnderline_ = false, headingItalic_ = false;
    bool lineHasRgt_ = false;
    bool wordsOnLine_ = false;  // this row wrote words on the current line
    bool rgtPending_ = false;
    float rgtPrinterX_ = 0, rgtViewX_ = 0;
};

void RowComposer::setFonts(bool bold, bool italic, bool underline, double factor) {
    l_.setMeasuringFonts(bold, italic, underline, factor);
}

void RowComposer::requestJustification(int extra) {
    if (engine_.session().CompanyCode == "a4" && lineHasRgt_) return;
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
    const bool numberTextEditions = IsListedCode("a2 a1 b3", s.CompanyCode);
    const bool register_ = s.CompanyCode == "a3" && s.ProductCode == "ep";
    SendWordLineBreak(l_);
    l_.AdvanceLine();
    bool atIndent = false;
    float x = 0;
    if (!numberTextEditions) {
        if (register_ && Left(l_.RowText, 1) != "(") {
            atIndent = true;
        } else if (IsListedCode("d3 d4 c8 b7", s.CompanyCode) && !literal_ &&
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
               (s.CompanyCode == "b3" && l_.Answer("ATP1") == "B")) {
        l_.IndentPrinter = l_.IndentView = 0;
    }
    lineHasRgt_ = false;
    wordsOnLine_ = false;
}

void RowComposer::writeRun(const std::string& words, const std::string& format, int printerWidth, int viewWidth) {
    std::string runWords = withoutMarks(words);
    if (IsListedCode("d9 a8 c3 b8 c6", engine_.session().CompanyCode)) runWords = Replace(runWords, "`)", ")");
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
        else
            l_.buffer().WritePageLine(l_.CurrentPageLine, 0, printerX, viewX, bold, italicCode, lineCode, format,
                                      runWords, deleted_);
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
    if (text_.empty() || std::string_view("TSLRHNbC\xA2").find(text_[0]) == std::string_view::npos) return false;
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
            IsListedCode("c1 d1 d3 b7 c7 b9 c8 c3 b8 d4 c6", s.CompanyCode))
            x += 1200;
        if (s.CompanyCode == "b4") x += 750;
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
        if ((IsFirstGroupEdition(s) || s.CompanyCode == "a3") && Trim(text_) == ".") text_.clear();
        return true;
    }
    if (IsListedCode("a3 e2", s.CompanyCode) && (startsWith("bmpTREE") || startsWith("bmpASST"))) {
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
    if (s.CompanyCode == "a3" && s.ProductCode == "ep") l_.IndentPrinter = l_.IndentView = 0;
    const int close = InStr(text_, ">>", 3);
    std::string headingText = LTrim(close == 0 ? Mid(text_, 3) : Mid(text_, 3, close - 3));
    std::string rest = close == 0 ? std::string{} : Mid(text_, close + 2);
    setFonts(true, false, false, 1);
    const auto fits = [&](const std::string& candidate) {
        const int width = l_.PrinterWidth(StripMarkupCodes(Left(plainWords(candidate), headingMeasureLimit)));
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
    const bool italicInstead = IsListedCode("a6 b2 a7", s.CompanyCode);
    headingUnderline_ = !italicInstead && !IsListedCode("d5 c5 b4", s.CompanyCode);
    headingItalic_ = italicInstead;
    const std::string measured = StripMarkupCodes(Left(plainWords(headingText), headingMeasureLimit));
    setFonts(true, italicInstead, headingUnderline_, 1);
    const int printerWidth = l_.PrinterWidth(measured);
    const int viewWidth = l_.ViewWidth(measured);
    std::string format;
    if (!l_.LinkName.empty()) format = EncodeNumber2(l_.FieldCondition(l_.LinkName, true)) + l_.LinkName;
    writeRun(headingText, format, printerWidth, viewWidth);
    text_ = rest;
}

void RowComposer::word() {
    // A field word's store name may hold blanks: the word ends after its closing brace.
    const int close = !literal_ && text_.starts_with("{") ? InStr(text_, "}") : 0;
    const int end = InStr(text_, " ", close > 0 ? close : 1);
    std::string wordText = end == 0 ? text_ : Left(text_, end);
    text_.erase(0, wordText.size());
    const bool wasLiteral = literal_;
    for (char c : wordText) {
        if (c == answerOpen) literal_ = true;
        if (c == answerClose) literal_ = false;
    }
    std::string format;
    bool field = false;
    const float startX = l_.PrinterX;
    // Already full before this word: close the line and take the word as plain text.
    bool plain = wasLiteral;
    if (l_.TwoBlankWidth + l_.LeftMargin + l_.PrinterX + l_.ExtraLeftOffset > l_.RightLimit && startX > 0) {
        requestJustification(l_.TwoBlankWidth);
        SendWordParagraphs(l_, 1);
        newLine();
        plain = true;
    }
    if (!plain) {
        if (wordText.find('\xA2') != std::string::npos) {
            if (takePersistentCode(wordText, "AB")) persistentBold = true;
            if (takePersistentCode(wordText, "SB")) persistentBold = false;
            if (takePersistentCode(wordText, "AS")) persistentStrike = true;
            if (takePersistentCode(wordText, "SS")) persistentStrike = false;
            if (takePersistentCode(wordText, "AI")) persistentItalic = true;
            if (takePersistentCode(wordText, "SI")) persistentItalic = false;
        }
        if (wordText.starts_with("{")) {
            field = true;
            if (takeFormatCode(wordText, "BLD")) wordBold_ = true;
            const bool upper = takeFormatCode(wordText, "UPR");
            const int brace = InStr(wordText, "}");
            std::string name = RTrim(brace == 0 ? Mid(wordText, 2) : Mid(wordText, 2, brace - 2));
            if (!name.empty() && (name[0] == '^' || name[0] == '~' || name[0] == '\x9c')) name.erase(0, 1);
            std::string answer = brace == 0 ? std::string{} : Mid(wordText, brace + 1);
            if (upper) answer = UCase(answer);
            const bool trailingBlank = !answer.empty() && answer.back() == ' ';
            if (trailingBlank) answer.pop_back();
            if (static_cast<int>(plainWords(answer).size()) > fieldWordLimit) {
                answer = Left(plainWords(answer), fieldWordLimit);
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
        } else {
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
            if (wordText.starts_with("RTP")) {
                wordText.erase(0, 3);
                l_.PrinterX = l_.ViewX = 7200;
            }
            if (wordText.starts_with("PTL") || wordText.starts_with("PTR")) {
                const bool right = wordText.starts_with("PTR");
                const int dash = InStr(wordText, "-");
                const float n = static_cast<float>(LayoutNumber(Val(Mid(wordText, 4, dash == 0 ? -1 : dash - 4))));
                wordText = dash == 0 ? std::string{} : Mid(wordText, dash + 1);
                l_.PrinterX = l_.ViewX = n;
                if (right) {
                    setFonts(wordBold_ || persistentBold, wordItalic_, wordUnderline_, enlarged_ ? 1.5 : 1);
                    const std::string measured = StripMarkupCodes(plainWords(wordText));
                    l_.PrinterX = n - static_cast<float>(l_.PrinterWidth(measured));
                    l_.ViewX = n - static_cast<float>(l_.ViewWidth(measured));
                }
            }
            if (wordText.starts_with("FMT")) {
                l_.FieldWidth = LayoutNumber(Val(Mid(wordText, 4)) * 1000);
                wordText.clear();
            }
            bool centred = false;
            while (wordText.starts_with("CTR")) {
                wordText.erase(0, 3);
                centred = true;
            }
            if (InStr(wordText, "NEWFONTSIZE=") > 0) {
                const int p = InStr(wordText, "NEWFONTSIZE=");
                const std::string spec = Mid(wordText, p + 12);
                const int comma = InStr(spec, ",");
                SystemOptions& options = engine_.systemOptions();
                options.FontSize = Val(comma == 0 ? spec : Left(spec, comma));
                if (comma > 0) {
                    const int q1 = InStr(spec, "\"", comma);
                    const int q2 = q1 == 0 ? 0 : InStr(spec, "\"", q1 + 1);
                    if (q1 > 0)
                        options.DocumentFontName = Replace(Mid(spec, q1 + 1, q2 == 0 ? -1 : q2 - q1 - 1), "_", " ");
                }
                l_.applyDocumentFont();
                writeRun(wordText, "", 0, 0);
                return;
            }
            if (takeCode(wordText, "LASTNO")) wordText = PreviousNumberTextRun(l_) + wordText;
            if (centred) {
                setFonts(wordBold_ || persistentBold, wordItalic_, wordUnderline_, enlarged_ ? 1.5 : 1);
                const int width = l_.PrinterWidth(StripMarkupCodes(plainWords(wordText)));
                l_.PrinterX = l_.ViewX = static_cast<float>(l_.RightLimit - l_.LeftMargin - width) / 2;
            }
        }
    }
    if (l_.FieldWidth > 0 && !wordText.empty()) {
        setFonts(wordBold_ || persistentBold, wordItalic_, wordUnderline_, enlarged_ ? 1.5 : 1);
        const std::string measured = StripMarkupCodes(plainWords(wordText));
        const int width = l_.PrinterWidth(measured);
        if (width < l_.FieldWidth) {
            l_.PrinterX += static_cast<float>(l_.FieldWidth - width);
            l_.ViewX += static_cast<float>(l_.FieldWidth - l_.ViewWidth(measured));
        }
        l_.FieldWidth = 0;
    }
    setFonts(wordBold_ || persistentBold, wordItalic_ || persistentItalic || l_.documentItalic_, wordUnderline_,
             enlarged_ ? 1.5 : 1);
    std::string measured = StripMarkupCodes(plainWords(wordText));
    if (field) measured = plainWords(wordText);
    int printerWidth = l_.PrinterWidth(measured);
    int viewWidth = l_.ViewWidth(measured);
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
        printerWidth = l_.PrinterWidth(measured);
        viewWidth = l_.ViewWidth(measured);
    }
    // The word processor places the words itself: it gets each word with its blank.
    if (!wordText.empty() && wordText.back() == ' ' && !l_.WordOutput) wordText.pop_back();
    writeRun(wordText, format, printerWidth, viewWidth);
}

void RowComposer::layWords() {
    const Session& s = engine_.session();
    for (int guard = 0; !text_.empty() && !l_.RestartRequested; ++guard) {
        const std::size_t before = text_.size();
        dropLeadingBlanks();
        if (text_.empty()) break;
        if (text_[0] == answerOpen || text_[0] == answerClose) {
            literal_ = text_[0] == answerOpen;
            text_.erase(0, 1);
            continue;
        }
        if (startsWith("&&")) {
            text_.erase(0, 2);
            lineBreak();
            continue;
        }
        if (!literal_) {
            if (text_[0] == '`' && (text_.size() < 2 || text_[1] != '`')) {
                text_.erase(0, 1);
                continue;
            }
            if (startsWith("``")) {
                // A run of ticks is a word of its own.
                const std::size_t end = text_.find_first_not_of('`');
                if (end != std::string::npos && text_[end] != ' ') text_.insert(end, 1, ' ');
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
        if (text_.size() >= before) text_.erase(0, 1);  // never stand still on bad input
    }
}

DocumentLayout::DocumentLayout(Engine& engine) : engine_(engine), extensions_(std::make_unique<LayoutExtensions>()) {}
DocumentLayout::~DocumentLayout() = default;

void DocumentLayout::SetExtensions(std::unique_ptr<LayoutExtensions> extensions) {
    extensions_ = extensions ? std::move(extensions) : std::make_unique<LayoutExtensions>();
}

bool DocumentLayout::Hosted() const { return engine_.session().BrowserMode == -1; }
bool DocumentLayout::ScreenCase() const {
    return engine_.productSettings().ProductKind == DocumentProduct && !Printing && !Hosted() && !WordOutput;
}

void DocumentLayout::setMeasuringFonts(bool bold, bool italic, bool underline, double factor) {
    Canvas& printer = engine_.surfaces().OutputDevice();
    if (printer.FontBold() != bold) printer.SetFontBold(bold);
    if (printer.FontItalic() != italic) printer.SetFontItalic(italic);
    if (printer.FontUnderline() != underline) printer.SetFontUnderline(underline);
    if (factor != sizeFactor_) {
        printer.SetFontSize(measureSize_ * factor);
    }
    if (ScreenCase()) {
        if (Canvas* view = engine_.surfaces().Part(0)) {
            if (view->FontBold() != bold) view->SetFontBold(bold);
            if (view->FontItalic() != italic) view->SetFontItalic(italic);
            if (view->FontUnderline() != underline) view->SetFontUnderline(underline);
            if (factor != sizeFactor_) view->SetFontSize(measureSize_ * ViewScale * factor);
        }
    }
    sizeFactor_ = factor;
}

void DocumentLayout::applyDocumentFont() {
    SystemOptions& options = engine_.systemOptions();
    measureSize_ = ApplyBigPrintFontSize();
    sizeFactor_ = 1;
    Canvas& printer = engine_.surfaces().OutputDevice();
    TrySetFontName(printer, options.DocumentFontName);
    printer.SetFontSize(measureSize_);
    printer.SetFontBold(false);
    if (ScreenCase()) {
        for (int part = 0; part < 2; ++part) {
            Canvas* picture = engine_.surfaces().Part(part);
            if (!picture) continue;
            TrySetFontName(*picture, options.DocumentFontName);
            picture->SetFontBold(false);
            picture->SetFontSize(measureSize_ * ViewScale);
        }
    }
}

int DocumentLayout::PrinterWidth(const std::string& text) {
    return RoundTwips(engine_.surfaces().OutputDevice().TextWidth(text));
}

int DocumentLayout::ViewWidth(const std::string& text) {
    Canvas* view = ScreenCase() ? engine_.surfaces().Part(0) : nullptr;
    return RoundTwips(view ? view->TextWidth(text) : engine_.surfaces().OutputDevice().TextWidth(text));
}

bool DocumentLayout::PageEndTest() {
    const Session& s = engine_.session();
    const int lines = LinesPerPage();
    const int saved = FootReserveLines;
    if (CurrentPageLine < lines && s.CompanyCode == "a5" && s.ProductCode == "pa" &&
        (Left(PrinterProfile, 8) == "WP201   " || Left(PrinterProfile, 8) == "WP201B  "))
        FootReserveLines = 17;
    bool moved = false;
    if ((CurrentPageLine % lines) + 1 >= lines - FootReserveLines - 2) {
        ++PageEndCount;
        moved = extensions_->EmitPageEnd(*this);
    }
    if (!IsListedCode("a1 b3 b6 a4 a2", s.CompanyCode)) FootReserveLines = saved;
    return moved;
}

bool DocumentLayout::AdvanceLine() {
    ++CurrentPageLine;
    return PageEndTest();
}

void DocumentLayout::LayoutDocument() {
    LastError.clear();
    FieldWarnings = 0;
    SystemOptions& options = engine_.systemOptions();
    const double savedSize = options.FontSize;
    const std::string savedName = options.DocumentFontName;
    const int savedBorder = options.DocumentBorderStyle;
    const auto restore = [&] {
        options.FontSize = savedSize;
        options.DocumentFontName = savedName;
        options.DocumentBorderStyle = savedBorder;
    };
    DocumentTables& tables = engine_.document().tables();
    if (tables.ParagraphCount <= 0) {
        restore();
        return;
    }
    try {
        setUp();
        // Every fitting pass lowers the lines per page (or raises them once), so the passes
        // end well inside this bound.
        for (int pass = 0; pass < 80; ++pass) {
            RestartRequested = false;
            runRows();
            if (RestartRequested) continue;
            if (!extensions_->FitLastPages(*this)) break;
        }
        RestartRequested = false;
        finish();
    } catch (const std::exception&) {
        LastError = "Document layout error";
        engine_.messages().ShowMessage("Document layout error",
                                       "Document layout error at row " + std::to_string(CurrentRow), warningStyle);
        const int lines = LinesPerPage();
        LastPageLine() = static_cast<int>(Int((CurrentPageLine - 1) / static_cast<double>(lines) + 0.99)) * lines;
    }
    restore();
    engine_.SetMousePointer(1);
}

void DocumentLayout::setUp() {
    PageBreakList.clear();
    PreviousFreeCount = 0;
    HeldPassDone = SpreadPassDone = AttestationPassDone = false;
    FirstPartState = 0;
    LastPageNumber = 0;
    ExtraTopOffset = 0;
    TopLinesOverride = -1;
    CertificateGrowth = 0;
    FooterText.clear();
    FooterNumber = 0;
    ClearSigningSection();
    documentItalic_ = false;
    HideMainNumber = false;
    InlineLabelPending = false;
    const Session& s = engine_.session();
    if (s.CompanyCode == "b3" && s.ProductCode == "te") {
        FootReserveLines = answerAtEnd("ATP1") == "B" ? 3 : 0;
        engine_.systemOptions().DocumentFontName = engine_.fontHelpers().ResolveDocumentFont("Georgia");
    }
    SelectWillTypeFont();
    extensions_->SetSigningAreaSize(*this);
    ResetPrinterPage();
}

void DocumentLayout::runRows() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    Session& session = engine_.session();
    const int savedQuestion = session.CurrentQuestion;
    // Store reads relative to the current question see the start of its section.
    session.CurrentQuestion = SectionFirstQuestion(engine_, savedQuestion);
    ParagraphList& paragraphs = engine_.document().paragraphs();
    const int savedParagraph = paragraphs.CurrentParagraph;
    FirstPartState = 0;
    ListNumberLevel = ListLetterLevel = 0;
    ListBulletFlag = false;
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
    if (ScreenCase()) {
        for (int part = 0; part < 2; ++part)
            if (Canvas* picture = engine_.surfaces().Part(part)) {
                picture->SetScaleWidth(11900);
                picture->SetScaleHeight(17050);
            }
    }
    LetterHeight = RoundTwips(printer.TextHeight("T"));
    extensions_->ClearPageHotspots(*this);
    FormPages.Reset();
    engine_.SetMousePointer(11);
    PageRightLimit = 10700;
    options.DocumentBorderStyle = 0;
    CurrentPageLine = 0;
    const bool willCover = IsWillProduct(s) && engine_.productSettings().ProductKind == DocumentProduct &&
                           (Trim(PrinterProfile) == "WP1" || Trim(PrinterProfile).empty()) &&
                           options.NumberingStyle != 3;
    const bool familyCover = IsListedCode("a2 a1", s.CompanyCode) && !SigningAreaSuppressed() && s.ProductCode != "dq";
    // Each pass starts from an empty buffer and an empty page-break list.
    PageBreakList.clear();
    KeepStartLine = TableStartLine = TableHeadFirstLine = TableHeadLastLine = 0;
    HeldLineCount = LastHeldLineCount = PageEndCount = HeldLinesReplaced = 0;
    Labels.Reset();
    ClearRowNumberTexts(*this);
    Tables.TableOpen = Tables.HeadingHold = Tables.FsiHeading = false;
    if (willCover || familyCover) LargePrintMode = 1;
    std::int32_t clearX = 0, clearViewX = 0;
    buffer_.WritePageLine(0, 999, clearX, clearViewX, 0, 0, 0, "", "", 0);
    applyDocumentFont();
    TwoBlankWidth = PrinterWidth("  ");
    if (willCover || familyCover) {
        extensions_->RenderCoverPage(*this);
        if (s.CompanyCode == "a1" && !SigningAreaSuppressed()) AdvanceLine();
        PageRightLimit = options.DocumentBorderStyle == 1 ? 10350 : 10900;
    } else if (s.CompanyCode == "e5" && PrinterProfile == "WP2200  ") {
        CurrentPageLine = 6;
    }
    ApplyEditionPageLimits();
    if (s.CompanyCode == "b3" && s.ProductCode == "te") {
        PageRightLimit = SigningAreaSuppressed() ? 10000 : 11050;
        CurrentPageLine += SigningAreaSuppressed() ? 2 : 4;
    }
    const bool signingEditions =
        IsListedCode("a6 a9", s.CompanyCode) || (IsListedCode("c2 b2 a7", s.CompanyCode) && s.ProductCode == "wq");
    const auto& document = engine_.document().tables().Document;
    const std::string rowStyle = document.size() > 1 ? Trim(Left(document[1][1], 8)) : std::string{};
    if (signingEditions && Trim(PrinterProfile) != "WP1" && rowStyle != "WP1" && !rowStyle.empty()) {
        SigningBlockKind = 49;
        FootReserveLines = 3;
    }
    if (s.ProductCode == "fm" || s.ProductCode == "cm" ||
        (s.ProductCode == "ad" && !IsListedCode("e5 b5 a8 c4 b4 c5 b7", s.CompanyCode))) {
        engine_.productSettings().ProductKind = DocumentProduct;
        FootReserveLines = 0;
    }
    RightLimit = PageRightLimit;
    const int topLines = TopBlankLines();
    CurrentPageLine += topLines;
    SendWordTopLines(*this, topLines);
    if (CurrentPageLine < 0) CurrentPageLine = 0;
    LeftMarginRule();
    SendWordMargins(*this);
    SetListIndentOffset();
    PrinterX = ViewX = 0;
    DocumentTables& tables = engine_.document().tables();
    const int count = std::min<int>(tables.ParagraphCount, static_cast<int>(tables.Document.size()));
    for (CurrentRow = 1; CurrentRow < count && !RestartRequested; ++CurrentRow) {
        const std::string& key = tables.Document[static_cast<std::size_t>(CurrentRow)][1];
        if (Left(key, 1) == "D" && !EditToolsOpen) continue;
        layRow(CurrentRow);
    }
    paragraphs.CurrentParagraph = savedParagraph;
    session.CurrentQuestion = savedQuestion;
}

void DocumentLayout::layRow(int row) {
    const Session& s = engine_.session();
    auto& cells = engine_.document().tables().Document[static_cast<std::size_t>(row)];
    const std::string& key = cells[1];
    const bool register_ = s.CompanyCode == "a3" && s.ProductCode == "ep";
    IndentPrinter = IndentView = 0;
    // The estate-planning lists: an unbracketed row goes on at its list level's indent.
    if (register_ && Left(cells[7], 1) != "(")
        IndentPrinter = IndentView = std::max(0, (ListNumberLevel + ListLetterLevel) * 400 - 400);
    ExtraLeftOffset = 0;
    RightLimit = PageRightLimit;
    LinkName.clear();
    CommentaryRow = false;
    FieldFontName = RowFontName;  // a SETTEMPFONT( lasts one row
    FieldFontSize = RowFontSize;
    PositionedFieldRow = false;
    FieldWidth = 0;
    DeletedRow = Left(key, 1) == "D" ? 1 : 0;
    ParagraphList& paragraphs = engine_.document().paragraphs();
    paragraphs.CurrentParagraph = row;
    const int condition = DecodeNumber2(paragraphs.AccessParagraphList(7));
    InstanceDigit = condition % 10;
    ConditionNumber = condition - InstanceDigit;
    std::string text = cells[7];
    if (IsListedCode("d3 d4 c8 b7", s.CompanyCode) && StartsWithBracketAfterCodes(text))
        IndentPrinter = IndentView = 1200;
    if (s.CompanyCode == "a5" && text.size() >= 2 && CharacterRank(text[1]) == 0) IndentPrinter = IndentView = 0;
    const bool prepared = extensions_->PrepareRowText(*this, text);
    const bool chart = prepared && InStr(text, "STRESSCHART") > 0;
    if (prepared) PrepareChartAndBreaks(*this, text);
    if (!prepared) {
        CurrentPageLine -= 2;
    } else if (chart) {
        // The chart's lines are written; the row ends after them.
    } else if (extensions_->LayTableEntries(*this, text)) {
        return;
    } else {
        const bool tableEditions = IsListedCode("b2 a7", s.CompanyCode) ||
                                   (s.CompanyCode == "a3" && (s.ProductCode == "pa" || s.ProductCode == "ep"));
        if (tableEditions) {
            if (Left(text, 1) == "-" && InStr(text, "--RULE--") == 0) {
                text.erase(0, 1);
                IndentPrinter = IndentView = 0;
            } else if (Left(text, 2) == "<<" || Left(text, 1) == "\xBE" || Left(text, 1) == "*") {
                IndentPrinter = IndentView = 0;
            }
            PrinterX = static_cast<float>(IndentPrinter);
            ViewX = static_cast<float>(IndentView);
            ListIndentRule(*this, text, -1);
        }
        // Row rewrites.
        if (IsListedCode("d3 d4 c8 b7", s.CompanyCode)) text = replaceOutsideAnswers(text, "}(i)", "}(i) TAB(1650) ");
        if (findOutsideAnswers(text, "TABX") > 0) text = "TAB(1000) " + replaceOutsideAnswers(text, "TABX", " ");
        text = spaceLineBreaks(text);
        if (const int at = findOutsideAnswers(text, "SETJUSTIFICATION="); at > 0) {
            JustifyFull = LCase(Mid(text, at + 17, 4)) == "full";
            const int blank = InStr(text, " ", at);
            text = Left(text, at - 1) + (blank == 0 ? std::string{} : Mid(text, blank + 1));
        }
        const std::string trimmed = Trim(plainWords(text));
        const bool numberingOnly = trimmed == "^" || (trimmed == "^." && IsListedCode("c6 c3 b8 c7 d1", s.CompanyCode));
        if (((trimmed.empty() || trimmed == ".") && Left(key, 1) != "U") || numberingOnly) {
            if (numberingOnly) extensions_->RemoveRowFromNumbering(*this, row);
            CurrentPageLine -= 2;
        } else if (!layDirectives(row, text)) {
            // the row is a footer or a form: no words
        } else {
            // Editions a9 and c2 write a will's "<<" heading as a line of its own, the
            // paragraph marker leading it.
            const bool headingLines = IsListedCode("a9 c2", s.CompanyCode) && s.ProductCode == "wq";
            int first = 1;
            ParagraphStartLine = CurrentPageLine;
            if (headingLines && Left(text, 2) == "<<") {
                WriteHeadingLine(*this, text, first);
            } else {
                std::int32_t zero = 0, zeroView = 0;
                buffer_.WritePageLine(CurrentPageLine, 1, zero, zeroView, 1, 0, 0, "", ParagraphMarkerWords(row), 0);
            }
            if (startsSigningSection(row)) NoteSigningRow(*this);
            // A row of positioned fields is a form's, not a numbered paragraph.
            if (!PositionedFieldRow) extensions_->LayParagraphNumber(*this, row, text);
            NoteFsiHeadingLine(*this, buffer_.Line(CurrentPageLine) + text, cells[6].empty() ? ' ' : cells[6][0]);
            if (headingLines && Left(LTrim(text), 2) == "<<") {
                // A heading after the number starts a line below the label.
                text = LTrim(text);
                const auto runs = DecodePageRuns(buffer_.Line(CurrentPageLine));
                const bool labelled = std::ranges::any_of(
                    runs, [](const PageRun& run) { return !run.words.empty() && !IsParagraphMarker(run.words); });
                if (labelled) AdvanceLine();
                // On a line of the marker alone the heading writes the marker again before it.
                first = labelled ? 0 : 1;
                WriteHeadingLine(*this, text, first);
            }
            if (s.CompanyCode == "e6" && findOutsideAnswers(text, "````") > 0) dropLabelDots(CurrentPageLine);
            RowText = text;
            RowComposer composer(*this, engine_, row, text, DeletedRow);
            composer.layWords();
        }
    }
    // End of row: the line written on, then the blank line between paragraphs.
    if (!(s.CompanyCode == "b3" && s.ProductCode == "te")) {
        if (!buffer_.Line(CurrentPageLine).empty()) AdvanceLine();
        AdvanceLine();
    }
    SendWordRowEnd(*this, row, cells[7]);
    PrinterX = ViewX = 0;
    if (s.CompanyCode == "a5" && s.ProductCode == "pa") FootReserveLines = 3;
}

bool DocumentLayout::startsSigningSection(int row) const {
    const Session& s = engine_.session();
    const auto& cells = engine_.document().tables().Document[static_cast<std::size_t>(row)];
    const std::string& type = cells[6];
    const std::string kind = Left(type, 1);
    if (kind == "S" || kind == "K" || Mid(type, 2) == "S") return true;
    return kind == "F" && (IsListedCode("a3 e2", s.CompanyCode) || s.ProductCode == "wq");
}

int DocumentLayout::FieldCondition(const std::string& name, bool link) const {
    if (!name.starts_with("_D7") && !name.starts_with("_D8") && !name.starts_with("_D9")) return ConditionNumber;
    return ConditionNumber + (link && name.starts_with("_D777") ? 11 : InstanceDigit);
}

void DocumentLayout::dropLabelDots(int line) {
    const std::string text = buffer_.Line(line);
    const std::vector<PageRun> runs = DecodePageRuns(text);
    std::string out = text.substr(0, runs.empty() ? text.size() : runs.front().start);
    for (const PageRun& run : runs) {
        const bool label = run.bold != 0 && !IsParagraphMarker(run.words);
        out += EncodePageRun(run.printerX, run.viewX, run.bold, run.italic, run.line, run.format,
                             label ? Replace(run.words, ".", "") : run.words, run.deleted);
    }
    buffer_.SetLine(line, out);
}

void DocumentLayout::StepBackOverEmptyLine() {
    if (CurrentPageLine < 1) return;
    for (const PageRun& run : DecodePageRuns(buffer_.Line(CurrentPageLine - 1)))
        if (!run.words.empty()) return;
    --CurrentPageLine;
}

bool DocumentLayout::layDirectives(int row, std::string& text) {
    if (const int at = findOutsideAnswers(text, "IFSSP"); at > 0) {
        text = Left(text, at - 1) + Mid(text, at + 5);
        InlineLabelPending = true;
    }
    if (Left(text, 9) == "SETMARGIN") {
        ExtraLeftOffset = LayoutNumber(Val(Mid(text, 10)));
        const int blank = InStr(text, " ");
        text = blank == 0 ? std::string{} : Mid(text, blank + 1);
    }
    if (Left(text, 9) == "SETFOOTER") {
        std::string rest = Mid(text, 10);
        if (Left(rest, 1) == "(") {
            const int close = InStr(rest, ")");
            FooterNumber = LayoutNumber(Val(Mid(rest, 2)));
            rest = close == 0 ? std::string{} : Mid(rest, close + 1);
        }
        FooterText = Trim(plainWords(rest));
        return false;
    }
    if (const int at = findOutsideAnswers(text, " LINK "); at > 0) {
        const int close = InStr(text, ">>", at + 6);
        LinkName = close == 0 ? Mid(text, at + 6) : Mid(text, at + 6, close - at - 6);
        text = Left(text, at - 1) + (close == 0 ? std::string{} : Mid(text, close));
    }
    text = InsertThisParagraphNumber(*this, text, row);
    ExpandClauseRanges(*this, text);
    replaceParagraphReferences(text);
    text = replaceOutsideAnswers(text, "_PAGES_", "Twenty_Seven");
    text = replaceOutsideAnswers(text, "_PAGE(S)_", "page(s)");
    if (const int at = findOutsideAnswers(text, ".."); at > 0) text = Left(text, at - 1) + Mid(text, at + 1);
    if (const int at = findOutsideAnswers(text, "HIDEMAIN"); at > 0) {
        text = Mid(text, 9);
        HideMainNumber = true;
    }
    if (findOutsideAnswers(text, "@(") > 0) {
        // A row of fields starts from left alignment and compressed text.
        FieldAlignment = 0;
        FieldNoCompress = false;
    }
    for (const auto& [code, alignment] : {std::pair{"JUSTIFY_LEFT", 0}, {"JUSTIFY_MIDDLE", 2}, {"JUSTIFY_RIGHT", 1}})
        if (findOutsideAnswers(text, code) > 0) {
            text = replaceOutsideAnswers(text, code, "");
            FieldAlignment = alignment;
        }
    if (findOutsideAnswers(text, "NO_COMPRESS") > 0) {
        text = replaceOutsideAnswers(text, "NO_COMPRESS", "");
        FieldNoCompress = true;
    }
    // SETFONT( and SETTEMPFONT(: the font of positioned fields; a missing ")" takes the rest.
    for (const std::string code : {"SETTEMPFONT(", "SETFONT("}) {
        const int at = findOutsideAnswers(text, code);
        if (at == 0) continue;
        const int close = InStr(text, ")", at);
        const std::string spec =
            close == 0 ? Mid(text, at + static_cast<int>(code.size()))
                       : Mid(text, at + static_cast<int>(code.size()), close - at - static_cast<int>(code.size()));
        const int comma = InStr(spec, ",");
        FieldFontName = Trim(comma == 0 ? spec : Left(spec, comma - 1));
        FieldFontSize = comma == 0 ? FieldFontSize : Val(Mid(spec, comma + 1));
        if (code == "SETFONT(") {
            RowFontName = FieldFontName;
            RowFontSize = FieldFontSize;
        }
        text = Left(text, at - 1) + (close == 0 ? std::string{} : Mid(text, close + 1));
    }
    TakeNumberingControls(*this, text);
    if (Left(text, 6) == "<<HEAD") text = "<<" + Mid(text, 7);
    if (Left(text, 2) == "<<" || findOutsideAnswers(text, "FONTSIZE=14") > 0) {
        // A heading stays with what follows it: the page end carries the two over together.
        CleanHeadingCodes(*this, text);
        HeadingStartLine = CurrentPageLine;
        NoteHeadingLine(*this, text);
    }
    if (findOutsideAnswers(text, "@(") > 0) {
        // ITL in a field row: the row's fields in italic when it stands as a code; inside a
        // word ("TITLE") it is part of the text and stays.
        std::string code = "ITL";
        FieldItalic = findOutsideAnswers(text, "ITL") > 0 && HasFormatCode(text, code) != 0;
        int at = findOutsideAnswers(text, "ITL");
        for (int word = at; word > 0; word = findOutsideAnswers(text, "ITL", word + 1))
            if (word == 1 || Mid(text, word - 1, 1) == " " || (word > 2 && Mid(text, word - 2, 2) == "<<")) {
                at = word;
                break;
            }
        if (FieldItalic) text = Left(text, at - 1) + Mid(text, at + 3);
        if (extensions_->LayPositionedField(*this, text)) return false;
    }
    if (const int at = findOutsideAnswers(text, "GETFORM"); at > 0) {
        extensions_->LayFormPage(*this, text);
        return false;
    }
    return true;
}

// FPWP, PPWP, PPUE and FPUE and a paragraph name: the number of the first row of that
// name ("FP" from the current row on, "PP" from row 1), at its deepest level.
void DocumentLayout::replaceParagraphReferences(std::string& text) {
    const Session& s = engine_.session();
    const auto& document = engine_.document().tables().Document;
    const int count = std::min<int>(engine_.document().tables().ParagraphCount, static_cast<int>(document.size()));
    for (const char* code : {"FPWP", "PPWP", "PPUE", "FPUE"}) {
        for (int at = findOutsideAnswers(text, code); at > 0; at = findOutsideAnswers(text, code, at + 1)) {
            const bool fromStart = code[0] == 'P';
            int end = at + 2;
            while (end <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(end) - 1] != ' ' &&
                   text[static_cast<std::size_t>(end) - 1] != '.')
                ++end;
            const std::string name = Mid(text, at + 2, end - at - 2);
            int found = 0;
            for (int row = fromStart ? 1 : std::max(CurrentRow, 1); row < count && found == 0; ++row)
                if (Left(document[static_cast<std::size_t>(row)][1], static_cast<int>(name.size())) == name)
                    found = row;
            if (found == 0) continue;
            const std::string& numbering = document[static_cast<std::size_t>(found)][4];
            std::string number;
            if (!numbering.empty())
                number = "." + std::to_string(
                                   static_cast<unsigned char>(numbering.size() >= 4 ? numbering[3] : numbering[0]));
            number = Replace(number, "()", "");
            NumberTextFix(*this, number);
            TrimReferenceNumber(*this, number);
            const std::string after = Mid(text, end, 1);
            int drop = end - at;
            if ((fromStart || (!after.empty() && after[0] >= '0' && after[0] <= '9')) && Right(number, 1) == "." &&
                !IsListedCode("c3 b8", s.CompanyCode))
                number.pop_back();
            if (after == ".") ++drop;
            text = Left(text, at - 1) + number + Mid(text, at + drop);
        }
    }
}

void DocumentLayout::finish() {
    const Session& s = engine_.session();
    const int lines = LinesPerPage();
    LastPageLine() = static_cast<int>(Int((CurrentPageLine - 1) / static_cast<double>(lines) + 0.99)) * lines;
    if (LastPageLine() < 0) LastPageLine() = 0;
    if (FormPages.HasFormPages) LastPageLine() = FormPages.PageCount * lines;
    // The painters number repeated parts and draw the pages from the table, the view's
    // redraw below among them.
    CountRepeatedGridEntries(*this);
    PublishFormPages(*this);
    extensions_->FinishPages(*this);
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetFontBold(false);
    if ((s.CompanyCode == "d6" || s.CompanyCode == "e3") && s.ProductCode == "gn" && Printing) JustifyPageLine();
    if (ScreenCase()) {
        JustifyPageLine();
        KeepSignatureWithText(*this);
        if (!ViewRedrawSkipped) extensions_->CreateDocImage(*this);
    }
    RecordSectionHeadingsIndex(*this);
    LargePrintMode = 0;
}

}  // namespace torvaline
