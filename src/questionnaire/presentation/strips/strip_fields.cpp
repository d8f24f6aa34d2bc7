// The question text is broken into lines no wider than the measured text (at line breaks,
// at the last fitting blank, or inside a word too wide, carrying the line's alignment code
// on) and each line drawn with its mark-up. The fields then go item by item to their
// arranged places, each kind with its own counter of box codes: text boxes with their label
// and suffix, bare boxes, choices (their first line drawn as the answer value, later lines
// as marked words) and buttons. The print tables are filled while recording; engine mode
// sends "Q", "C" and "P" records in place of texts and choices.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/answers/answer_values.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/marked_text.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "questionnaire/presentation/strips/strip_layout.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {

namespace {

// Editions whose locked fields of a finished file are marked.
constexpr CodeList finishedLockEditions = "a9";

// A label this wide or wider pushes its text box to the line below.
constexpr int WideLabel = 6000;
constexpr int ChoiceTextIndent = 245;
constexpr int ChoiceLineStep = 215;
// The size entered for list and help buttons in the table and the height they take up on the
// strip.
constexpr int ButtonWidth = 630, ButtonHeight = 285;
constexpr int SamePlaceShift = 700;
// Tested before growing, so the last step may pass it: a strip of 2900 with a line at 2800 grows
// to 3100 and then no more.
constexpr int StripGrowthLimit = 3000;
constexpr int ActiveTextRed = 192;
constexpr int ActiveSuffixRed = 128;
// Compared with the whole suffix of a field, which is dropped while the script is being aborted.
constexpr std::string_view PostcodeNote =
    "Note: The forms only allow 7 characters and do not allow for gaps in postcodes";
// Editions whose "DLIST" address and postcode buttons open list 11 without a caption.
constexpr CodeList AddressListEditions = "b7 a8 c4 b4 c5";

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// Draws the text and places the fields of one strip. It holds references into the page and the
// presentation, where the counters, tables and heights live, so a second placer carries on from
// the first. Only the stored answer is its own, filled by placeFields before any item is placed.
class FieldPlacer {
public:
    FieldPlacer(Engine& engine, int strip)
        : engine_(engine),
          p_(engine.presentation()),
          d_(p_.Definition),
          m_(p_.Measures),
          page_(engine.page()),
          strip_(strip),
          canvas_(page_.Quest(strip).canvas()) {}

    void printText();
    void placeFields();

private:
    bool engineMode() const { return engine_.session().ServiceLaunchMode == EngineHostLaunchMode; }
    bool recording() const { return p_.Build.recordLayout == 1; }
    // Numbers and texts that a caller leaves out go as 0 and as empty.
    void send(const std::string& command, std::array<int, 4> numbers, std::array<std::string, 5> texts) {
        engine_.engineMessages().BuildEngineMessage(command, numbers, texts);
    }
    // Item places are counted from below the heading; this turns them into places on the strip.
    int headed(int y) const { return y + p_.HeadingOffset; }
    void textColour() { SetStripForeColour(engine_, p_.Build.isCurrent == 1 ? ActiveTextRed : 0, strip_); }
    void printLine(std::string line);
    void printAt(double x, double y, std::string text);
    // The counter holds the last code used, so strip 2 starts from 19 and hands out 20 to 29.
    // After that the result is -1 and the counter stays put, which keeps codes from running into
    // the next strip.
    int nextCode(int& counter) const {
        if (counter >= strip_ * 10 + 9) return -1;
        return ++counter;
    }

    int placeTextField(int k);
    int placeBareField(int k);
    int placeChoice(int k);
    int placeButton(int k);
    AnswerBox* openBox(int k, bool bare, FieldPlacement placement, double left, double top, double width,
                       double height);
    std::vector<std::string> choiceLines(const std::string& text, double width) const;

    Engine& engine_;
    QuestionPresentation& p_;
    QuestionDefinition& d_;
    StripMeasures& m_;
    PageModel& page_;
    int strip_;
    Canvas& canvas_;
    std::string stored_;
    // The letter that choices compare themselves with, taken from the stored answer.
    std::string storedLetter_;
};

// One line of question text: drawn with its mark-up, or a "Q" record in engine mode.
void FieldPlacer::printLine(std::string line) {
    QuestStrip& quest = page_.Quest(strip_);
    const double y = canvas_.CurrentY();
    // The strip grows before the line is drawn, so that at least 300 twips remain from the line's
    // top.
    if (y > quest.Height - 300 && quest.Height < StripGrowthLimit) quest.Height = y + 300;
    canvas_.SetCurrentX(p_.PrintColumn != 0 ? p_.PrintColumn : 300);
    textColour();
    if (engineMode()) {
        send("Q", {static_cast<int>(canvas_.CurrentX()), static_cast<int>(y)}, {line});
        // The record goes out in place of the text, but the canvas is still printed to: printText
        // takes the next line's place and the text height from CurrentY.
        canvas_.Print("");
        return;
    }
    DrawMarkedUpLine(engine_, strip_, line);
}

// A label or suffix: drawn as a marked word, or a "Q" record in engine mode.
void FieldPlacer::printAt(double x, double y, std::string text) {
    // An empty label or suffix leaves no record and no entry in the print tables.
    if (text.empty()) return;
    if (engineMode()) {
        send("Q", {static_cast<int>(x), static_cast<int>(y)}, {text});
        return;
    }
    // The print table gets the words without mark-up, at the same place as the drawing.
    if (recording()) p_.PrintedWordTable.push_back({x, y, RemoveStripMarkup(text)});
    canvas_.SetCurrentX(x);
    canvas_.SetCurrentY(y);
    DrawMarkedWord(engine_, text, strip_, 0);
    // The word's mark-up may have switched these on, so they are cleared for whatever is drawn
    // next.
    canvas_.SetFontBold(false);
    canvas_.SetFontItalic(false);
    canvas_.SetFontUnderline(false);
}

void FieldPlacer::printText() {
    std::string text = d_.OverlayText;
    // The word "HEADING" and all that follows it are not part of the text shown.
    if (const int heading = InStr(text, "HEADING"); heading > 0) text = Trim(Left(text, heading - 1));
    const double top = headed(m_.LabelMode ? 90 : 120);
    canvas_.SetCurrentY(top);
    const double limit = m_.TextWidth;
    std::string rest = text;
    // Every pass prints at least one character; carried codes add a few, so the passes are
    // bounded well within this.
    std::size_t passes = 4 * text.size() + 16;
    // A line is as wide as the text was measured: a "TAB(" code counts as its position.
    const auto widthOf = [this](const std::string& line) { return TabbedTextWidth(canvas_, line).width; };
    // A text width of 0 prints nothing instead of cutting the text to single characters.
    while (!Trim(rest).empty() && limit > 0 && passes-- > 0) {
        const std::size_t breakAt = rest.find("\r\n");
        const std::string paragraph = rest.substr(0, breakAt);
        // The paragraph fits whole. An empty one also comes here and prints as a blank line, so
        // blank lines inside the text survive.
        if (widthOf(paragraph) <= limit) {
            printLine(paragraph);
            if (breakAt == std::string::npos) break;
            rest.erase(0, breakAt + 2);
            // The print column holds for the first paragraph and its wrapped lines; after a line
            // break the text starts at 300 again.
            p_.PrintColumn = 0;
            continue;
        }
        std::size_t lastFit = std::string::npos;
        for (std::size_t blank = paragraph.find(' '); blank != std::string::npos;
             blank = paragraph.find(' ', blank + 1)) {
            // Stops at the first blank whose line is too wide, so lastFit keeps the last one that
            // fitted.
            if (widthOf(paragraph.substr(0, blank)) > limit) break;
            lastFit = blank;
        }
        // A blank at the very start does not count as a break, since it would print an empty line.
        // The blank broken at is removed with the line.
        if (lastFit != std::string::npos && lastFit > 0) {
            printLine(paragraph.substr(0, lastFit));
            rest.erase(0, lastFit + 1);
            continue;
        }
        // One word wider than the text: cut after its last character that fits, or at an
        // earlier "_", and carry the line's alignment code on to the rest.
        std::size_t fits = 1;
        // At least one character is taken even if it is too wide, so the rest gets shorter on
        // every pass.
        while (fits < paragraph.size() && canvas_.TextWidth(std::string_view(paragraph).substr(0, fits + 1)) <= limit)
            ++fits;
        const std::size_t underscore = paragraph.substr(0, fits).rfind('_');
        // The cut goes behind the mark, which stays at the end of the printed line: with 12
        // characters fitting and "_" as the eighth, the line has 8.
        if (underscore != std::string::npos && underscore > 0) fits = underscore + 1;
        rest = CarryAlignmentCode(rest, static_cast<int>(fits), 1);
        printLine(rest.substr(0, fits));
        rest.erase(0, fits);
    }
    m_.TextHeight = static_cast<int>(canvas_.CurrentY() - top);
    // The two amounts are the top margins of 90 and 120 plus 20, so the content ends 20 twips
    // below the last line. This sets the height outright; placeFields later only raises it, so the
    // text has to come first.
    p_.StripContentHeight = m_.TextHeight + p_.HeadingOffset + (m_.LabelMode ? 110 : 140);
}

// Sets up one text box and gives it place, answer and focus stop. The result is null when the
// strip's ten codes are used up or the box did not load; the label is drawn all the same.
AnswerBox* FieldPlacer::openBox(int k, bool bare, FieldPlacement placement, double left, double top, double width,
                                double height) {
    const int code = nextCode(p_.TextBoxCounter);
    if (code < 0) return nullptr;
    // Configured before Loaded is read, and before place and size are set on the box.
    ConfigureAnswerBox(engine_, strip_, code, k, bare);
    if (!page_.Qtxt(code).Loaded) return nullptr;
    AnswerBox& box = page_.Qtxt(code);
    box.Left = left;
    box.Top = top;
    box.Width = width;
    box.Height = height;
    bool red = false;
    box.Text = StoredAnswerForField(engine_, k, code, placement, StoredFieldValue(engine_, k, stored_), red);
    if (red) box.ForeColor = Rgb(255, 0, 0);
    // Text boxes enter the focus order as 900 plus their code, which keeps them apart from
    // choices, entered by the bare code: the first box of strip 2 is 920, its first choice 20.
    page_.AddFocusStop(900 + code);
    // The field focus starts in the question's first text box (the street of an address,
    // not its postcode).
    if (p_.FocusTarget == 0) p_.FocusTarget = page_.FocusStopCount;
    if (recording()) {
        std::string shown =
            FormatAnswerNumber(engine_.session(), box.Text, static_cast<std::int16_t>(code), page_.StripMask);
        // Bare fields have this mark printed as a dollar sign. In the box itself the text stays as
        // it was.
        if (bare) shown = Replace(shown, "\xA7", "$");
        p_.PrintedBoxTable.push_back(
            {left, placement == FieldPlacement::UnderLabel ? top - 30 : top, width, height, shown});
    }
    return &box;
}

// Splits an item into label, field and suffix at its first run of stars: "Age: *** years" gives
// "Age:" and "years". The text must hold a star, as the positions are counted from it. Returns the
// bottom of the item on the strip.
int FieldPlacer::placeTextField(int k) {
    const std::string& text = d_.AnswerChoices[at(k)];
    const int star = InStr(text, "*");
    int run = 0;
    while (star + run <= static_cast<int>(text.size()) && text[at(star - 1 + run)] == '*') ++run;
    const std::string label = RTrim(Left(text, star - 1));
    std::string suffix = LTrim(Mid(text, star + run));
    if (suffix == PostcodeNote && engine_.scripts().ScriptAbort) suffix.clear();
    // In label mode all boxes start at the same column, whatever the label's own width; otherwise
    // the box follows the label by 30.
    const int labelWidth = label.empty()  ? 0
                           : m_.LabelMode ? m_.LabelColumnWidth
                                          : static_cast<int>(canvas_.TextWidth(label)) + 30;
    const int suffixWidth = suffix.empty() ? 0 : static_cast<int>(canvas_.TextWidth(suffix)) + 30;
    const int left = d_.ItemLeft[at(k)];
    const int top = d_.ItemTop[at(k)];
    std::int32_t& width = d_.ItemWidth[at(k)];
    // The item is cut at the right edge of the answers, and the table keeps the new width. With an
    // answer width of 8000, an item at 6000 of width 3000 shrinks to 2300; it never goes below
    // 300.
    if (left + width > m_.AnswerWidth + 300) width = std::max(300, m_.AnswerWidth + 300 - left);
    const int height = d_.ItemHeight[at(k)];
    // Items that are not exactly one line high get 60 more below them.
    const int extra = height != p_.StripLineHeight + 60 ? 60 : 0;

    textColour();
    const int colon = InStr(label, ":");
    // In label mode a label such as "Tel: home" is split: "Tel:" stands at the left and "home"
    // ends 30 before the box. A colon at the very end does not split the label.
    if (m_.LabelMode && colon > 0 && colon < static_cast<int>(label.size())) {
        printAt(left, headed(top + 30), Left(label, colon));
        const std::string after = LTrim(Mid(label, colon + 1));
        textColour();
        printAt(left + m_.LabelColumnWidth - 30 - canvas_.TextWidth(after), headed(top + 30), after);
    } else {
        printAt(left, headed(top + 30), label);
    }
    const bool under = labelWidth >= WideLabel;
    double boxWidth = width - labelWidth - suffixWidth - 30;
    // A wide label can use up the item's whole width, so the box below it gets a small one of its
    // own.
    if (under && boxWidth < 1) boxWidth = 100;
    if (under) {
        AnswerBox* box = openBox(k, false, FieldPlacement::UnderLabel, left, headed(top + p_.StripLineHeight + 60),
                                 boxWidth, height + 45);
        // A box under its label takes as many characters as the whole item text has, label and
        // stars included.
        if (box != nullptr) box->MaxLength = static_cast<int>(text.size());
    } else {
        openBox(k, false, FieldPlacement::BesideLabel, left + labelWidth, headed(top), boxWidth, height + 45);
    }
    SetStripForeColour(engine_, p_.Build.isCurrent == 1 ? ActiveSuffixRed : 0, strip_);
    // The suffix ends at the item's right edge, level with the box's last line.
    const double suffixY = under ? headed(top + height + 30) : headed(top + height - p_.StripLineHeight - 30);
    printAt(left + width - canvas_.TextWidth(suffix), suffixY, suffix);
    if (!under) return headed(top + height + 50 + extra);
    // Items without a field, except the yes/no column, move down under the box.
    for (int j = k + 1; j <= d_.ItemCount; ++j)
        if (InStr(d_.AnswerChoices[at(j)], "*") == 0 && d_.ItemLeft[at(j)] != m_.AnswerWidth)
            d_.ItemTop[at(j)] += p_.StripLineHeight + 60;
    // One line height more than beside the label, for the line the label takes above the box.
    return headed(top + height + p_.StripLineHeight + 110 + extra);
}

int FieldPlacer::placeBareField(int k) {
    const int top = d_.ItemTop[at(k)];
    const int height = d_.ItemHeight[at(k)];
    // With no label to leave room for, the box takes the item's full width and 30 more.
    openBox(k, true, FieldPlacement::Bare, d_.ItemLeft[at(k)], headed(top), d_.ItemWidth[at(k)] + 30, height + 45);
    return headed(top + height + 50 + (height != p_.StripLineHeight + 60 ? 60 : 0));
}

// The text's lines no wider than `width`, broken at blanks and at CR LF pairs.
std::vector<std::string> FieldPlacer::choiceLines(const std::string& text, double width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t word = 0;
        while (word <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', word);
            if (blank == std::string::npos) blank = paragraph.size();
            const std::string next = paragraph.substr(word, blank - word);
            const std::string longer = line.empty() ? next : line + " " + next;
            // A single word wider than the limit is left whole on a line of its own; it is not cut
            // as question text is.
            if (!line.empty() && canvas_.TextWidth(longer) > width) {
                lines.push_back(line);
                line = next;
            } else {
                line = longer;
            }
            word = blank + 1;
        }
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

int FieldPlacer::placeChoice(int k) {
    const std::string& text = d_.AnswerChoices[at(k)];
    const std::string& letter = d_.ChoiceList[at(k)];
    const int left = d_.ItemLeft[at(k)];
    const int top = headed(d_.ItemTop[at(k)]);
    const std::vector<std::string> lines = choiceLines(text, d_.ItemWidth[at(k)] - ChoiceTextIndent);
    // Items for display use up a code too, so codes follow the order of all choice items. With
    // none left the item has no box to click, but its words are still recorded and its later lines
    // drawn.
    const int code = nextCode(p_.ChoiceCounter);
    // The letter "N" marks an item that is only shown: it can't be chosen and gets no focus stop.
    const bool display = letter == "N";
    const bool chosen = !display && !letter.empty() && storedLetter_ == letter;
    const bool live = code >= 0;
    if (live && !display) {
        page_.AddFocusStop(code);
        // In these two entry modes the focus goes to the stored choice, even if a text box had
        // claimed it. The mode is then changed, so no later choice takes it again.
        if (chosen && (page_.FocusEntryMode == 33 || page_.FocusEntryMode == 99)) {
            p_.FocusTarget = page_.FocusStopCount;
            page_.FocusEntryMode = 2;
        }
    }
    if (live) page_.RegisterField('C', code, p_.Build.question, k);
    if (live) {
        // The choice's number on the strip from 1: code 23 on strip 2 is number 4.
        const int number = code - strip_ * 10 + 1;
        PlaceAnswerValue(engine_, code, left, top, true, lines.front(), p_.Build.isCurrent == 1, chosen ? 1 : 0, letter,
                         number);
        // The stored answer shows crossed.
        if (chosen && !engineMode()) ShowAnswerValue(engine_, code, 1, number);
        page_.AnswerPositionTable[at(code)].Letter = letter;
    }
    if (recording()) {
        for (std::size_t n = 0; n < lines.size(); ++n)
            p_.PrintedWordTable.push_back({static_cast<double>(left + ChoiceTextIndent),
                                           static_cast<double>(top + 30 + ChoiceLineStep * static_cast<int>(n)),
                                           RemoveStripMarkup(lines[n])});
        // Display items and empty ones print their words but no box.
        if (!display && !text.empty())
            p_.PrintedChoices.push_back({static_cast<double>(left), static_cast<double>(top), chosen ? 1 : 0});
    }
    if (!engineMode()) {
        textColour();
        // Starts at the second line, because the first went to PlaceAnswerValue.
        for (std::size_t n = 1; n < lines.size(); ++n) {
            canvas_.SetCurrentX(left + ChoiceTextIndent);
            canvas_.SetCurrentY(top + 30 + ChoiceLineStep * static_cast<int>(n));
            std::string line = lines[n];
            DrawMarkedWord(engine_, line, strip_, 0);
        }
        canvas_.SetFontBold(false);
        canvas_.SetFontItalic(false);
        canvas_.SetFontUnderline(false);
    }
    // A choice on one line takes its arranged height; a longer one is measured by its lines.
    if (lines.size() == 1) return top + d_.ItemHeight[at(k)];
    return top + static_cast<int>(canvas_.TextHeight("j")) * static_cast<int>(lines.size());
}

// The list number, option text and caption of a list item.
struct ListButtonCode {
    int number = 0;
    std::string option, caption;
};
// "LIST05Colour /Pick" gives number 5, option "Colour" and caption "/Pick", slash included.
// "DLIST" items have the number one place later and keep the whole text as option; of these only
// number 16 has its caption split off. A text without digits at that place gives number 0.
ListButtonCode listCodeOf(const std::string& text, const std::string& edition) {
    ListButtonCode code;
    const int slash = InStr(text, " /");
    if (text.starts_with("DLIST")) {
        // Tested before "DLIST16", so in the listed editions an address item opens list 11
        // whatever number it carries.
        const bool address = text.ends_with("PCODE") || text.ends_with("/Address");
        if (address && CodeIsOneOf(edition, AddressListEditions)) return {11, text, ""};
        if (text.starts_with("DLIST16"))
            return {16, slash > 0 ? Left(text, slash - 1) : text, slash > 0 ? Mid(text, slash + 1) : ""};
        return {static_cast<int>(Val(Mid(text, 6, 2))), text, ""};
    }
    code.number = static_cast<int>(Val(Mid(text, 5, 2)));
    code.option = slash > 0 ? Mid(text, 7, slash - 7) : Mid(text, 7);
    code.caption = slash > 0 ? Mid(text, slash + 1) : "";
    return code;
}

int FieldPlacer::placeButton(int k) {
    const std::string& text = d_.AnswerChoices[at(k)];
    const Session& session = engine_.session();
    const bool help = ItemKindOf(engine_, k) == AnswerItemKind::HelpButton;
    const int top = headed(d_.ItemTop[at(k)]);
    // On a locked, finished file the list button is left out but its space is kept. It uses no
    // code, so later buttons move up by one. Help buttons stay.
    if (!help && CodeIsOneOf(session.CompanyCode, finishedLockEditions) && p_.QuestionLocked != 0 &&
        InStr(engine_.session().StatusString, "F") > 0)
        return top + ButtonHeight;
    const int code = nextCode(p_.ButtonCounter);
    if (code < 0) return top + ButtonHeight;
    double x = d_.ItemLeft[at(k)];
    double y = top;
    // Only the button just before is compared, and the first code of a strip skips this so as not
    // to look at the strip before. A second button at 9000 on the same spot moves to 8300.
    if (code > strip_ * 10) {
        const StripButton& previous = page_.StripButtonTable[at(code - 1)];
        if (previous.Present != 0 && previous.Left == x && previous.Top == y) x -= SamePlaceShift;
    }
    // On a drawn page the button may move up to the row of the strip's first text box, if that box
    // ends left of it.
    if (!engineMode() && engine_.session().BrowserMode != 1)
        y = ChooseAnswerRow(engine_, static_cast<int>(y), static_cast<int>(page_.Qtxt(strip_ * 10).Top),
                            static_cast<int>(x), strip_);
    const ListButtonCode list = listCodeOf(text, session.CompanyCode);
    // The cell is twice the list number, so list 11 shows cell 22 and, when pressed, 23.
    AddStripButton(engine_, code, x, y, 2 * list.number, std::to_string(list.number), p_.Build.question, list.caption);
    StripButton& button = page_.StripButtonTable[at(code)];
    button.Number = list.number;
    button.ListCode = list.option;
    // Set after AddStripButton, which enters the size of the picture cell.
    button.Width = ButtonWidth;
    button.Height = ButtonHeight;
    if (engineMode()) send("P", {static_cast<int>(x), static_cast<int>(y), 2 * list.number}, {text});
    page_.RegisterField('P', code, p_.Build.question, k);
    // Counted from the arranged row, also when the button itself was moved to the box's row.
    return top + ButtonHeight;
}

void FieldPlacer::placeFields() {
    // Read once for the whole question, before the first item, as all fields and choices draw on
    // it.
    std::string value = StoredQuestionValue(engine_);
    stored_ = MatchChoiceAnswer(engine_, value, {});
    // An answer of one character is the letter itself; a longer one has it in second place, so
    // "(B) Blue" gives "B".
    storedLetter_ = stored_.size() == 1 ? stored_ : Mid(stored_, 2, 1);
    for (int k = 1; k <= d_.ItemCount; ++k) {
        // Every field of the question carries its item's number as its ordinal.
        p_.ItemOrdinal = k;
        int bottom = 0;
        switch (ItemKindOf(engine_, k)) {
            // Headings place nothing and do not raise the content height.
            case AnswerItemKind::Heading: continue;
            case AnswerItemKind::HelpButton:
            case AnswerItemKind::ListButton: bottom = placeButton(k); break;
            case AnswerItemKind::LabelledField: bottom = placeTextField(k); break;
            case AnswerItemKind::BareField: bottom = placeBareField(k); break;
            default: bottom = placeChoice(k); break;
        }
        // The lowest bottom so far wins, so items side by side do not add up.
        p_.StripContentHeight = std::max(p_.StripContentHeight, bottom);
    }
}

}  // namespace

// Text and fields can also be done in two calls. Text goes first, since it sets the content height
// that the fields then raise.
void PrintQuestionText(Engine& engine, int strip) { FieldPlacer(engine, strip).printText(); }
void PlaceStripFields(Engine& engine, int strip) { FieldPlacer(engine, strip).placeFields(); }

void LayoutStripFields(Engine& engine, int strip) {
    FieldPlacer placer(engine, strip);
    placer.printText();
    placer.placeFields();
}

}  // namespace torvaline
