// The overview report: one line a question, under the coloured bands of its sections, on
// pages of 9000 by 12000 units with rows 240 apart; and the overview line rules it shares
// with the overview/locator window.
#include <cmath>
#include <optional>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/pages/colour_bands.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "printing/printing_editions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/overview_locator.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/question_wording.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Prints one row for a question that yields an overview line, and works out what that line says.
// BuildOverviewReport runs an OverviewReport, which steps through the questions by setting the
// session's CurrentQuestion; the question table calls take no question number, so they depend on
// it. For each question, QuestionOverviewTemplate picks a template from the question's record and
// MakeOverviewLine fills it from the answer store. An empty result means no row, while a lone "["
// is a row without text. The vertical position and section colour carry over from row to row, and
// the printed pages' state collects the question behind each row.
constexpr std::string_view unanswered = "?........?";
constexpr double pageWidth = 9000, pageHeight = 12000, rowStep = 240;
// Works out at 10000, which leaves 2000 units under the last row for the closing band.
constexpr double breakBelow = pageHeight - 2000;
// Single-byte character codes, so they match only text held one byte to a character.
constexpr char pound = '\xA3', section = '\xA7';

// Store names are compared and joined to an instance code at a fixed width of eight, so a short
// name is filled with spaces and a long one is cut.
std::string pad8(const std::string& name) { return Left(name + Space(8), 8); }

// The overview template of a text: everything after "OVL"; "" without the marker.
std::optional<std::string> templateOf(const std::string& text) {
    // Positions count from 1 and 0 means not found, so an "OVL" at position 5 gives the text from
    // position 8 on.
    const int at = InStr(text, "OVL");
    if (at == 0) return std::nullopt;
    return Mid(text, at + 3);
}

struct RecordTexts {
    std::string text;
    std::vector<std::pair<char, std::string>> items;  // type letter, text
};

// The question's record split into its text and at most 20 items; empty when it has none.
RecordTexts readRecord(Engine& engine, const std::string& label) {
    RecordTexts found;
    found.text = ReadQuestionTextAt(engine, label);
    const int number = static_cast<int>(Val(engine.questionLocations().LocateQuestion(label, 1)));
    // Without a located question or a readable record the result is wholly empty: the text already
    // read above is given up too.
    if (number <= 0) return {};
    const std::optional<std::string> bytes = ReadQuestionRecordBytes(engine, number);
    if (!bytes || bytes->size() < 6) return {};
    const std::string& record = *bytes;
    // The record opens with a three-character text length, then the text, then a three-character
    // item count. With a length of 10 the count stands at position 14 and the first item at 17.
    const int length = DecodeNumber3(Mid(record, 1, 3));
    const int count = std::min(20, static_cast<int>(DecodeNumber3(Mid(record, 4 + length, 3))));
    int at = 7 + length;
    for (int k = 1; k <= count; ++k) {
        // Stops at a cut-off record: an item needs at least its three length characters and its
        // letter.
        if (at + 3 > static_cast<int>(record.size())) break;
        const int m = DecodeNumber3(Mid(record, at, 3));
        // The item length covers the letter, the text and eight further characters, so less than 9
        // cannot be an item, and the text length below would turn negative.
        if (m < 9) break;
        const std::string letter = Mid(record, at + 3, 1);
        std::string text = Mid(record, at + 4, m - 9);
        AdaptQuestionText(engine, text);
        found.items.emplace_back(letter.empty() ? ' ' : letter[0], text);
        // The length does not count its own three characters. An item of length 14 has 5
        // characters of text, and the next item starts 17 further on.
        at += m + 3;
    }
    return found;
}

Colour sectionColour(const std::string& entry) {
    // The three digits stand at positions 6 to 8 of the entry, one each for red, green and blue. 0
    // gives 0, 1 gives 128, and 2 gives 256, capped to 255; "021" is therefore (0, 255, 128).
    const auto digit = [&](int k) { return std::min(255, static_cast<int>(Val(Mid(entry, 5 + k, 1))) * 128); };
    return Rgb(digit(1), digit(2), digit(3));
}

// Red sits in the lowest byte, then green, then blue.
int redOf(Colour c) { return c & 0xFF; }
int greenOf(Colour c) { return (c >> 8) & 0xFF; }
int blueOf(Colour c) { return (c >> 16) & 0xFF; }

// One run of the report. It keeps a reference to the engine, so it must not outlive it, and is
// used for a single run because the position and colour are set only at construction.
class OverviewReport {
public:
    explicit OverviewReport(Engine& engine) : engine_(engine), state_(PagesState(engine)) {}
    void run();

private:
    Canvas& device() { return PrintDevice(engine_); }
    void band(double top, const std::string& text) {
        PrintColourHeadingBar(engine_, top, redOf(colour_), greenOf(colour_), blueOf(colour_), text);
    }
    // Called for section bands and question lines only; the continuation and closing bands add no
    // entry.
    void row(int question) { state_.OverviewRows.push_back(question); }
    // Moves on after a row is printed and breaks the page at once if needed, so the next print
    // always finds a position of at most 10000. From 550 the first page takes 40 rows: the last is
    // at 9910, and 10150 breaks.
    void advance() {
        y_ += rowStep;
        if (y_ > breakBelow) pageBreak();
    }
    void pageBreak();
    void printLine(const std::string& line);
    std::string sectionName(const std::string& entry) const;

    Engine& engine_;
    PrintedPagesState& state_;
    double y_ = 550;
    Colour colour_ = ColourBlack;
};

std::string OverviewReport::sectionName(const std::string& entry) const {
    std::string name = Trim(Mid(entry, 11, 30));
    // Style 2 prefers the second name of the entry, and falls back to the first where the second
    // is blank.
    if (engine_.presentation().QuestionnaireStyle == 2) {
        const std::string second = Trim(Mid(entry, 42, 30));
        if (!second.empty()) name = second;
    }
    return name;
}

void OverviewReport::pageBreak() {
    PrintOutput& output = engine_.printing().output();
    // Printed before the page changes, so it closes the old page in the colour of the section that
    // goes on.
    PrintColourBandWithText(engine_, y_, redOf(colour_), greenOf(colour_), blueOf(colour_), "Continued ...");
    output.NewPrintPage(2);
    output.SetPrinterTransparent();
    Canvas& d = device();
    // The scale and drawing settings are set again for the new page, since every position in the
    // report is given in these units.
    d.SetScaleWidth(pageWidth);
    d.SetScaleHeight(pageHeight);
    d.SetForeColor(ColourBlack);
    d.SetDrawMode(DrawModeCopyPen);
    d.SetFontBold(!state_.PlainPrint);
    band(500, ".../Cont");
    // One row below the continuation band at 500.
    y_ = 740;
}

void OverviewReport::printLine(const std::string& line) {
    Canvas& d = device();
    const std::string& edition = engine_.session().CompanyCode;
    d.SetFontItalic(!CodeIsOneOf(edition, UprightLineEditions));
    d.SetFontBold(!state_.PlainPrint);
    d.SetForeColor(ColourBlack);
    const int marker = InStr(line, "!INCOMPLETE");
    if (marker > 0) {
        // The line's first character is the "[" put there by MakeOverviewLine, so printing starts
        // at the second. In "[Name !INCOMPLETE" the marker is at 7 and five characters are
        // printed, "Name "; anything after the marker is left out.
        PrintAt(engine_, 880, y_ + 50, Mid(line, 2, marker - 2));
        const Colour red = Rgb(255, 0, 0);
        d.SetForeColor(red);
        const std::string word = "Incomplete";
        // Set to the right by its measured width, so that it ends 450 units from the page edge.
        PrintAt(engine_, pageWidth - 450 - d.TextWidth(word), y_ + 50, word);
        PrintAt(engine_, 800, y_ + 50, "!");
        d.SetForeColor(ColourBlack);
    } else {
        PrintAt(engine_, 880, y_ + 50, Mid(line, 2));
    }
    d.SetFontItalic(false);
    // The section's colour runs down the left margin as a bar beside each line; 230 of the 240
    // units are filled, so a thin gap parts the rows.
    if (!state_.PlainPrint) FillBox(engine_, 345, y_, 390, y_ + 230, colour_);
}

void OverviewReport::run() {
    Session& session = engine_.session();
    Printing& printing = engine_.printing();
    PrintOutput& output = printing.output();
    // Inside a print run that is already active the report uses the output as it stands. Otherwise
    // it sets up the output itself, and must release it and restore the active value at the end.
    const bool ownJob = !printing.IsPrintRunActive();
    const int savedActive = printing.PrintingActive();
    if (ownJob) {
        printing.SetPrintingActive(1);
        printing.PlaceOutput();
    }
    const int savedQuestion = session.CurrentQuestion;
    state_.OverviewRows.clear();
    Canvas& d = device();
    const bool fontSet = d.SetFontName("Arial");
    (void)fontSet;
    d.SetScaleWidth(pageWidth);
    d.SetScaleHeight(pageHeight);
    d.SetFontSize(20);
    const std::string title = "Overview Report";
    PrintAt(engine_, (pageWidth - d.TextWidth(title)) / 2, 0, title);
    d.SetFontSize(14);
    output.SetPrinterTransparent();
    const QuestionFlow& flow = engine_.flow();
    const int buffer = std::max(1, engine_.page().BufferLimit);
    std::string lastSection, lastLine;
    for (int question = 1; question <= session.QuestionCount; ++question) {
        // Must be set before the table and template calls below, which read the current question.
        // The user's own question is put back after the loop.
        session.CurrentQuestion = question;
        const std::string slot = AccessQuestionTable(engine_, 2, "");
        std::string name = slot, op = "STORENAME", option;
        const std::string variable = pad8(engine_.store().AccessStore(name, op, option));
        std::string entry;
        for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
            const std::string& candidate = flow.OverviewList[static_cast<std::size_t>(k)];
            // The last entry in list order that starts at or before the question wins. With
            // entries starting at 1 and 10, question 12 falls under the second.
            if (Val(Left(candidate, 5)) <= question) entry = candidate;
        }
        const std::string sectionText = sectionName(entry);
        // The band is printed before the question's template is looked at, so a section appears
        // even if none of its questions gives a line.
        if (!entry.empty() && sectionText != lastSection) {
            colour_ = sectionColour(entry);
            band(y_, sectionText);
            lastSection = sectionText;
            row(question);
            advance();
        }
        const std::optional<std::string> chosen = QuestionOverviewTemplate(engine_, false);
        if (!chosen) continue;
        const std::string instance = AccessQuestionTable(engine_, 7, "");
        (void)buffer;
        std::string line = MakeOverviewLine(engine_, variable, *chosen, instance);
        // A line equal to the last one printed is skipped, so several questions sharing one text
        // give one row, and blank "[" rows do not pile up.
        if (line.empty() || line == lastLine) continue;
        lastLine = line;
        printLine(line);
        row(question);
        advance();
    }
    PrintColourBandWithText(engine_, y_, redOf(colour_), greenOf(colour_), blueOf(colour_), "End of Questionnaire");
    y_ += 500;
    session.CurrentQuestion = savedQuestion;
    // The closing step can fail or be refused; the abort flag passes that on to the caller.
    if (!printing.EndDocumentAsking(2, "printoverview")) printing.PrintAborted() = true;
    output.SetPrinterTransparent();
    if (ownJob) {
        printing.SetPrintingActive(savedActive);
        printing.ReleaseOutput();
    }
}

}  // namespace

// Gives the template for the current question, or nothing if it has none. Items fitting the
// question's status come first, and "*" items count only for status "A"; the question's own text
// is the fallback.
std::optional<std::string> QuestionOverviewTemplate(Engine& engine, bool withDashItems) {
    const RecordTexts record = readRecord(engine, AccessQuestionTable(engine, 1, ""));
    const std::string status = AccessQuestionTable(engine, 3, "");
    std::optional<std::string> chosen;
    for (const auto& [letter, text] : record.items) {
        const bool matches = (withDashItems && letter == '-') || (!status.empty() && letter == status[0]) ||
                             (letter == '*' && status == "A");
        // There is no early exit, so the last matching item with a template wins.
        if (matches && InStr(text, "OVL") > 0) chosen = templateOf(text);
    }
    if (!chosen) chosen = templateOf(record.text);
    return chosen;
}

// Fills a template for one question instance. A template that opens with the question's own
// variable offers a choice by its answer; after that, "$" references are replaced by stored
// answers and may suppress the line.
std::string MakeOverviewLine(Engine& engine, const std::string& storeVariable, const std::string& overviewTemplate,
                             const std::string& instanceCode) {
    AnswerStore& store = engine.store();
    const std::string variable = pad8(storeVariable);
    std::string text = overviewTemplate;
    if (!Trim(variable).empty() && Left(overviewTemplate, 8) == variable) {
        std::string value = store.Look(variable + instanceCode);
        // An unanswered value becomes empty, so the search below finds the first ":" and takes the
        // first choice.
        if (value.rfind("?.", 0) == 0) value.clear();
        if (value.empty() || value[0] != '>') {
            const int p = InStr(overviewTemplate, ":" + value);
            if (p == 0) return {};
            int e = InStr(overviewTemplate, ":", p + 2);
            if (e == 0) e = static_cast<int>(overviewTemplate.size()) + 2;
            // Skips the colon and the answer letter, and leaves off the two characters before the
            // next colon. In "STATUS  :AYes, :BNo." answer A gives p = 9, e = 16 and three
            // characters, "Yes"; for B, with no later colon, e is 22 and the result is "No".
            text = Mid(overviewTemplate, p + 2, std::max(0, e - p - 4));
        } else {
            // A ">" answer is free text after a two-character prefix; if blank there is no line,
            // otherwise the template after the variable name is used.
            if (Trim(Mid(value, 3)).empty()) return {};
            text = Mid(overviewTemplate, 9);
        }
    }
    std::string line = "[" + text;
    if (InStr(line, "Nst") > 0) {
        const int instance = DecodeNumber2(instanceCode);
        const int buffer = std::max(1, engine.page().BufferLimit);
        // The instance code counts in steps of the buffer limit: with a limit of 20, instance 40
        // is number 2, and 19 gives 0, which is raised to 1.
        int n = instance / buffer;
        if (n == 0) n = 1;
        line = Replace(line, "Nst", OverviewOrdinal(n));
    }
    // Tested before the "!" is taken off, because that shifts the text: "[!^abc" becomes "[!abc"
    // and then "[abc".
    if (Mid(line, 3, 1) == "^") line = Left(line, 2) + Mid(line, 4);
    bool unconditional = false;
    if (Mid(line, 2, 1) == "!") {
        line = Left(line, 1) + Mid(line, 3);
        unconditional = true;
    }
    const bool conditional = !unconditional && InStr(line, "$") > 0;
    bool dropped = false, first = true;
    // Each pass takes out one "$" reference, which runs up to the next space or the end of the
    // line.
    for (int at = InStr(line, "$"); at > 0; at = InStr(line, "$", at)) {
        int end = InStr(line, " ", at);
        if (end == 0) end = static_cast<int>(line.size()) + 1;
        const std::string reference = Mid(line, at, end - at);
        const std::string value = store.Look(pad8(Mid(reference, 2)) + instanceCode, "ANY");
        bool keep = true;
        std::string replacement;
        int removeTo = end;  // the first character after what the reference takes
        // A one-letter answer is a test and is never printed itself. In "[$OK = B Done" the answer
        // must be B, and the whole test up to and including the B is removed; without " = " the
        // answer must be "A".
        if (value.size() == 1) {
            if (Mid(line, end, 3) == " = " && end + 3 <= static_cast<int>(line.size())) {
                keep = value == Mid(line, end + 3, 1);
                removeTo = end + 4;
            } else {
                keep = value == "A";
            }
        } else {
            std::string answer = value;
            if (!answer.empty() && answer[0] == '>') answer = Mid(answer, 3);
            if (answer == unanswered) answer.clear();
            if (!unconditional && Trim(answer).empty()) keep = false;
            replacement = answer;
        }
        if (!keep && conditional) {
            // The first reference drops the whole line; a later one leaves an empty row.
            if (first) return {};
            dropped = true;
        }
        line = Left(line, at - 1) + replacement + Mid(line, removeTo);
        // Goes on after the inserted answer, so a "$" typed in an answer is not taken for a
        // reference.
        at += static_cast<int>(replacement.size());
        if (at < 1) at = 1;
        first = false;
    }
    if (dropped) line = "[";
    const Session& session = engine.session();
    // Done last, since a "$" put in earlier would be read as a reference by the loop above.
    if (CodeIsOneOf(session.CompanyCode, OverviewDollarEditions) || IsFirstGroupEdition(session))
        for (char& c : line)
            if (c == pound || c == section) c = '$';
    return RTrim(line);
}

void BuildOverviewReport(Engine& engine) { OverviewReport(engine).run(); }

}  // namespace torvaline
