// A line is taken word by word, split at single blanks. Each word loses its first "CTR",
// "BLD", "UDL" and "ITL" that the format-code test confirms, a leading "TAB" or "TAB(n)"
// moves the position, a "~" with three digits colours it, and it is drawn after a blank.
// The continuation position of a "TAB(" line and the carried colour live across the lines
// of one strip; the build resets them.
#include "questionnaire/presentation/marked_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_colours.h"

namespace torvaline {

namespace {

// Editions whose words carry colour codes.
constexpr CodeList colourCodeEditions = "d1";

// Editions whose locked questions are drawn grey.
constexpr CodeList GreyLockEditions = "c3 b8 c6 d9";
constexpr Colour D1TextColour = Rgb(33, 33, 33);
constexpr int TabStep = 600;
constexpr int RightFitMargin = 1500;
constexpr char Bullet = '\xF4';
constexpr char WingdingsBullet = 'l';   // 108
constexpr char WingdingsTick = '\xFC';  // 252
const std::string StrikeCode = "\xA2ST";

bool councilWording(Engine& engine) {
    const Session& session = engine.session();
    return session.CompanyType == "council" || CodeIsOneOf(session.CompanyCode, CouncilWordingEditions);
}

// Removes the first `code` of `word` when the format-code test confirms it there.
bool takeCode(std::string& word, const std::string& code) {
    const int at = InStr(word, code);
    if (at == 0) return false;
    std::string copy = code;
    if (HasFormatCode(word, copy) == 0) return false;
    word.erase(static_cast<std::size_t>(at - 1), code.size());
    return true;
}

// The position of the first "~" followed by three digits; 0 when none.
int colourCodeAt(const std::string& text) {
    for (int at = InStr(text, "~"); at > 0; at = InStr(text, "~", at + 1)) {
        const std::string digits = Mid(text, at + 1, 3);
        if (digits.size() == 3 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return at;
    }
    return 0;
}

// Every "~" with its three digits removed.
std::string withoutColourCodes(std::string text) {
    for (int at = colourCodeAt(text); at > 0; at = colourCodeAt(text)) text.erase(static_cast<std::size_t>(at - 1), 4);
    return text;
}

int scaledComponent(int digit, bool carried) {
    const int value = std::max(0, (carried ? digit - 2 : digit) * 127);
    return value > 200 ? 255 : value;
}

// The word's colour code: sets the fore colour of this word or the carried colour, and
// takes the code off the word. A word without one goes back to the saved colour.
void applyColourCode(Engine& engine, Canvas& canvas, std::string& word, Colour saved) {
    QuestionPresentation& p = engine.presentation();
    const bool d1 = CodeIsOneOf(engine.session().CompanyCode, colourCodeEditions);
    const int at = colourCodeAt(word);
    if (at == 0) {
        canvas.SetForeColor(saved);
        if (d1) {
            canvas.SetForeColor(D1TextColour);
            p.CarriedTextColour = D1TextColour;
        }
        return;
    }
    std::array<int, 3> digits{};
    for (std::size_t k = 0; k < 3; ++k) digits[k] = word[static_cast<std::size_t>(at) + k] - '0';
    const bool carried = std::any_of(digits.begin(), digits.end(), [](int d) { return d > 2; });
    const Colour colour = GetStripColour(engine,
                                         Rgb(scaledComponent(digits[0], carried), scaledComponent(digits[1], carried),
                                             scaledComponent(digits[2], carried)),
                                         true);
    if (carried) {
        p.CarriedTextColour = colour;
    } else {
        canvas.SetForeColor(d1 ? D1TextColour : colour);
        p.CarriedTextColour = d1 ? D1TextColour : 0;
    }
    word.erase(static_cast<std::size_t>(at - 1), 4);
}

// A word beginning "TAB": the next tab stop, or the position n of "TAB(n)" pulled left so
// that the rest of the line ends inside the strip, but never back over the words this line
// has drawn before it (from `lineStart`). True for a "TAB(" word.
bool applyTab(Engine& engine, Canvas& canvas, std::string& word, const std::string& line, std::size_t wordEnd,
              double lineStart) {
    QuestionPresentation& p = engine.presentation();
    if (Mid(word, 4, 1) != "(") {
        canvas.SetCurrentX(std::floor(canvas.CurrentX() / TabStep + 1) * TabStep);
        word = Mid(word, 4);
        return false;
    }
    const int close = InStr(word, ")");
    const std::string number = close > 0 ? Mid(word, 5, close - 5) : Mid(word, 5);
    const double factor = engine.systemOptions().QuestionFontSize != 8.25 ? 1.2121212 : 1;
    double x = Val(number) * factor;
    const std::string rest = Replace(withoutColourCodes(line.substr(std::min(wordEnd + 1, line.size()))), "BLD", "");
    const double width = canvas.TextWidth(rest);
    const double limit = p.StripLineWidth - RightFitMargin;
    if (x + width > limit) x = limit - width;
    if (canvas.CurrentX() > lineStart) x = std::max(x, canvas.CurrentX());
    canvas.SetCurrentX(x);
    p.TabContinuationX = x;
    word = close > 0 ? Trim(Mid(word, close + 1)) : std::string();
    return true;
}

void recordWord(Engine& engine, double x, double y, const std::string& word) {
    QuestionPresentation& p = engine.presentation();
    if (p.Build.recordLayout == 1) p.PrintedWordTable.push_back({x, y, word});
}

void drawBullet(Engine& engine, Canvas& canvas) {
    const std::string font = canvas.FontName();
    const double x = canvas.CurrentX(), y = canvas.CurrentY();
    recordWord(engine, x, y, std::string(1, Bullet));
    TrySetFontName(canvas, "Wingdings");
    canvas.Print(std::string(1, WingdingsBullet), true);
    TrySetFontName(canvas, font);
    canvas.Print(" ", true);
}

}  // namespace

void DrawMarkedUpLine(Engine& engine, int strip, std::string& text) {
    QuestionPresentation& p = engine.presentation();
    Canvas& canvas = engine.page().Quest(strip).canvas();
    const bool printing = engine.surfaces().ToPrinter();
    if (printing) text = " " + text;
    if (p.TabContinuationX > 0) canvas.SetCurrentX(p.TabContinuationX);
    text = Trim(text);
    if (p.QuestionLocked != 0 && CodeIsOneOf(engine.session().CompanyCode, GreyLockEditions))
        canvas.SetForeColor(Rgb(128, 128, 128));
    const Colour savedColour = canvas.ForeColor();
    const bool savedBold = canvas.FontBold(), savedUnderline = canvas.FontUnderline(),
               savedItalic = canvas.FontItalic();
    const bool council = councilWording(engine);
    const double lineStart = canvas.CurrentX();

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        const bool centred = takeCode(word, "CTR");
        const bool bold = takeCode(word, "BLD");
        const bool underline = takeCode(word, "UDL");
        const bool italic = takeCode(word, "ITL");
        const bool tabbed = word.starts_with("TAB") && applyTab(engine, canvas, word, text, end, lineStart);
        applyColourCode(engine, canvas, word, savedColour);
        if (p.CarriedTextColour != 0) canvas.SetForeColor(p.CarriedTextColour);
        canvas.SetFontBold(bold);
        canvas.SetFontUnderline(underline);
        canvas.SetFontItalic(italic);
        word = Replace(word, "_", " ");
        if (centred) {
            const double centre = printing ? (p.StripLineWidth + 1200) / 2.0 : p.StripLineWidth / 2.0;
            canvas.SetCurrentX(centre - canvas.TextWidth(word) / 2);
        }
        if (word == std::string(1, Bullet)) {
            drawBullet(engine, canvas);
        } else if (!council) {
            if (!word.empty()) {
                recordWord(engine, canvas.CurrentX(), canvas.CurrentY(), word);
                canvas.Print(" " + word, true);
            }
        } else {
            ListNames::RestoreEscapedSymbols(word);
            recordWord(engine, canvas.CurrentX(), canvas.CurrentY(), word);
            canvas.Print(tabbed ? word : " " + word, true);
        }
        start = end + 1;
    }
    canvas.Print("");
    canvas.SetFontBold(savedBold);
    canvas.SetFontUnderline(savedUnderline);
    canvas.SetFontItalic(savedItalic);
}

void DrawMarkedWord(Engine& engine, std::string& text, int strip, int white) {
    Canvas& canvas = engine.page().Quest(strip).canvas();
    const bool bold = takeCode(text, "BLD");
    const bool italic = takeCode(text, "ITL");
    const bool underline = takeCode(text, "UDL");
    if (const int at = InStr(text, StrikeCode); at > 0) text.erase(static_cast<std::size_t>(at - 1), StrikeCode.size());
    std::array<int, 3> colour{};
    if (const int at = colourCodeAt(text); at > 0) {
        for (std::size_t k = 0; k < 3; ++k)
            colour[k] = std::min(255, (text[static_cast<std::size_t>(at) + k] - '0') * 128);
        text.erase(static_cast<std::size_t>(at - 1), 4);
    }
    if (white == -1)
        canvas.SetForeColor(ColourWhite);
    else if (colour != std::array<int, 3>{})
        canvas.SetForeColor(Rgb(colour[0], colour[1], colour[2]));
    canvas.SetFontBold(bold);
    canvas.SetFontItalic(italic);
    canvas.SetFontUnderline(underline);
    text = Replace(text, "_", " ");
    if (Trim(text) != "TICK") {
        canvas.Print(text, true);
        return;
    }
    const std::string font = canvas.FontName();
    const double size = canvas.FontSize();
    TrySetFontName(canvas, "Wingdings");
    canvas.SetFontSize(14);
    canvas.SetCurrentY(canvas.CurrentY() - 30);
    canvas.Print(std::string(1, WingdingsTick), true);
    TrySetFontName(canvas, font);
    canvas.SetFontSize(size);
}

std::string RemoveStripMarkup(const std::string& input) {
    std::string text = Replace(input, "\r\n", "");
    for (const char* code : {"BLD", "UDL", "ITL"}) {
        while (InStr(text, code) > 0) {
            std::string copy = code;
            if (HasFormatCode(text, copy) == 0) break;
            text.erase(static_cast<std::size_t>(InStr(text, code) - 1), 3);
        }
    }
    for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) text.erase(at, 4);
    return text;
}

std::string StripEnclosingCharacters(const std::string& text) {
    std::string inner = Mid(text, 2);
    if (inner.size() > 1) inner.pop_back();
    return inner;
}

}  // namespace torvaline
