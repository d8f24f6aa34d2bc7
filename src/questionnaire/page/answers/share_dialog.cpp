// The share window's model: the percentage kept in step with the typed number, the fraction
// fields and the scroll bar, captioned as a fraction or a decimal, and the pie drawn.
#include "questionnaire/page/answers/share_dialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose shares are never given as fractions.
constexpr CodeList noFractionEditions = "a2 a9 c2";
// Editions that round shares to cents.
constexpr CodeList centRoundingEditions = "a9 c2 a1";

// Editions whose "cm" product shares in decimals.
constexpr CodeList cmDecimalEditions = "a3";
constexpr CodeList cmDecimalProducts = "cm";

constexpr double Pi = 3.142857142857143;
// Seven characters are the blank sign, the point and five digits: a third compares as " .33333".
constexpr int FractionCompareLength = 7;

// A number's text with its sign blank and no zero before the point, cut as the fraction
// search compares it.
std::string cutNumber(double value) { return Left(Str(value), FractionCompareLength); }

// Sets a flag for the length of a scope and puts back the value it found, so a guard inside
// another guard does not end the outer one early, and an early return still restores it.
class Flag {
public:
    explicit Flag(bool& flag) : flag_(flag), kept_(flag) { flag_ = true; }
    ~Flag() { flag_ = kept_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
    bool kept_;
};

double roundedToCents(double value) { return std::round(value * 100) / 100; }

}  // namespace

// Splits off the whole part and searches for a fraction whose text equals that of the rest:
// 33.3333333333 has the rest " .33333", which 1/3 matches, giving "33 1/3%". The comparison is on
// cut text, as a typed or computed share rarely equals n / d exactly.
std::string FormatShareAsFraction(double percentage) {
    const double whole = Int(percentage);
    const double rest = percentage - whole;
    const std::string restText = cutNumber(rest);
    int numerator = 0, denominator = 0;
    // The search runs downwards and does not stop at a match, so the last match, with the smallest
    // denominator, stays: for .5 it passes 50/100 and ends at 1/2.
    for (int d = 100; d >= 1; --d)
        for (int n = 100; n >= 1; --n)
            if (cutNumber(static_cast<double>(n) / d) == restText) {
                numerator = n;
                denominator = d;
            }
    // No match covers a whole percentage (50 gives "50%") and a rest outside the fractions tried
    // (33.3333 gives "33.3333%").
    if (denominator == 0) return (rest == 0 ? CStr(whole) : CStr(percentage)) + "%";
    const std::string fraction = CStr(numerator) + "/" + CStr(denominator) + "%";
    return whole > 0 ? CStr(whole) + " " + fraction : fraction;
}

// The closing blank stands where the fraction form has its "%": Ok cuts one character off the
// caption whichever form it has.
std::string FormatShareAsDecimal(double percentage) { return CStr(percentage) + " "; }

// One per cent is 3.6 degrees, so 25 ends at 90. Sine gives x and cosine y, which puts angle 0 at
// the largest y, and the smaller y radius (250 against 600) flattens the circle into a tilted one.
void DrawShareCake(Canvas& canvas, int scrollValue) {
    canvas.Cls();
    const double share = 3.6 * scrollValue;
    const double cx = canvas.ScaleWidth() / 2, cy = canvas.ScaleHeight() / 2 - 100;
    constexpr double Rim = 50, Depth = 250;
    const auto x = [&](double a) { return cx + std::sin(a * Pi / 180) * 600; };
    const auto y = [&](double a) { return cy + std::cos(a * Pi / 180) * Depth; };
    canvas.SetDrawWidth(4);
    const auto part = [&](double from, double to, Colour dark, Colour bright) {
        // Blue runs up from 0 and red down from 360, both ending at the share's edge; the sign of
        // the step also picks the loop's comparison.
        const double step = from <= to ? 5 : -5;
        canvas.Line(cx, cy, cx, cy + Depth, dark);
        for (double a = from; step > 0 ? a < to : a > to; a += step) {
            // The last piece of the rim is cut at the slice's end, so it does not run on into the
            // other slice.
            const double next = step > 0 ? std::min(a + step, to) : std::max(a + step, to);
            canvas.Line(x(a), y(a) + Rim, x(next), y(next) + Rim, dark);
        }
        canvas.Line(cx, cy + Rim, x(share), y(share) + Rim, dark);
        for (double a = from; step > 0 ? a <= to : a >= to; a += step) canvas.Line(cx, cy, x(a), y(a), bright);
    };
    const auto blue = [&] { part(0, share, Rgb(0, 0, 128), Rgb(0, 0, 255)); };
    const auto red = [&] { part(360, share, Rgb(128, 0, 0), Rgb(255, 0, 0)); };
    if (share >= 360) {
        // The slice drawn last lies over the other where they overlap, so the order changes at
        // half the pie; a full share has no red slice.
        blue();
    } else if (share < 180) {
        red();
        blue();
    } else {
        blue();
        red();
    }
}

// The fraction switches are settled before the first PercentageChanged, because that call writes
// the caption in the form they choose.
ShareDialog::ShareDialog(Engine& engine, double maximum, const std::string& storeName, bool decimalOnly)
    : Maximum(maximum), engine_(engine) {
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, noFractionEditions)) FractionsOn = false;
    if ((CodeIsOneOf(session.CompanyCode, cmDecimalEditions) && CodeIsOneOf(session.ProductCode, cmDecimalProducts)) ||
        decimalOnly) {
        FractionsOn = false;
        FractionsEnabled = false;
    }
    // Lists 1/2, 1/3, 2/3 up to 12/13, 78 entries, with equal values such as 1/2 and 2/4 both
    // kept. The longest has five characters, so the cut loses nothing.
    for (int d = 2; d <= 13; ++d)
        for (int n = 1; n < d; ++n) Fractions.push_back(Left(CStr(n) + "/" + CStr(d), 5));
    if (storeName.starts_with("_AQ")) {
        FractionsOn = false;
        OptionsVisible = false;
    }
    // Str puts a blank before a positive number, which is the gap after "to".
    MaxCaption = "Enter a percentage up to" + Str(Maximum) + "%";
    // Set before the window shows, so that a result left by an earlier dialog cannot be taken for
    // this one's.
    engine_.page().DialogResult = "Cancel";
    if (Maximum != 100) {
        PercentageChanged(CStr(Maximum));
    } else {
        PercentageChanged("50");
        Flag filling(suppress_);
        Numerator = "1";
        Denominator = "2";
    }
    if (roundsToCents() && Val(Percentage) > 0) PercentageChanged(CStr(roundedToCents(Val(Percentage))));
}

bool ShareDialog::roundsToCents() const { return CodeIsOneOf(engine_.session().CompanyCode, centRoundingEditions); }

bool ShareDialog::PercentageKey(char key) {
    if (!(std::isdigit(static_cast<unsigned char>(key)) || key == '.' || key == '\b')) return false;
    // Keeps the text from before the key, which PercentageChanged puts back when the edit goes
    // over 100.
    remembered_ = Percentage;
    Flag clearing(suppress_);
    Numerator.clear();
    Denominator.clear();
    FractionSelected = -1;
    return true;
}

bool ShareDialog::NumberKey(char key) { return std::isdigit(static_cast<unsigned char>(key)) || key == '\b'; }

// Stores the text, rounds or rejects it, then moves the bar and redraws. While suppress_ is set
// the text is stored and nothing else follows.
void ShareDialog::PercentageChanged(const std::string& text) {
    Percentage = text;
    if (suppress_) return;
    double value = Val(Percentage);
    const std::size_t point = Percentage.find('.');
    // Counts the characters after the point: "33.333" has three, so it beeps and becomes 33.33.
    if (roundsToCents() && point != std::string::npos && Percentage.size() - point - 1 > 2 && value > 0) {
        engine_.ui().beep();
        value = roundedToCents(value);
        Percentage = CStr(value);
    }
    // The limit here is 100, not Maximum: a share between the two stays in the box, and redraw
    // disables OK for it.
    if (value > 100) {
        Percentage = remembered_;
        engine_.ui().beep();
        return;
    }
    {
        // Scrolled returns at once under the guard; otherwise a bar event for 33 could replace a
        // typed 33.33.
        Flag scrolling(suppress_);
        Scroll = value < 1 ? 1 : static_cast<int>(Int(value));
    }
    redraw();
}

// Turns the two fields into a percentage, 1 and 4 into 25. An empty or zero field, or a result
// outside 0.01 to 100 such as 3/2, leaves the percentage as it was.
void ShareDialog::fractionChanged() {
    if (suppress_) return;
    const double n = Val(Numerator), d = Val(Denominator);
    if (n <= 0 || d <= 0) return;
    const double share = n / d * 100;
    if (share >= 0.01 && share <= 100) PercentageChanged(CStr(share));
}

void ShareDialog::NumeratorChanged(const std::string& text) {
    Numerator = text;
    FractionSelected = -1;
    fractionChanged();
}

void ShareDialog::DenominatorChanged(const std::string& text) {
    Denominator = text;
    FractionSelected = -1;
    fractionChanged();
}

void ShareDialog::PickFraction(int index) {
    if (suppress_ || index < 0 || index >= static_cast<int>(Fractions.size())) return;
    FractionSelected = index;
    const std::string& fraction = Fractions[static_cast<std::size_t>(index)];
    const std::size_t bar = fraction.find('/');
    {
        // Both fields change under the guard, so no share is worked out from the new numerator and
        // the old denominator.
        Flag filling(suppress_);
        Numerator = fraction.substr(0, bar);
        Denominator = fraction.substr(bar + 1);
    }
    PercentageChanged(CStr(Val(Numerator) / Val(Denominator) * 100));
}

// The bar gives a whole number, so the text is set directly, without the rounding and limit checks
// of PercentageChanged. The fraction fields are cleared because they no longer describe the share.
void ShareDialog::Scrolled(int value) {
    if (suppress_) return;
    {
        Flag scrolling(suppress_);
        Scroll = value;
        Percentage = CStr(value);
        Numerator.clear();
        Denominator.clear();
        FractionSelected = -1;
    }
    redraw();
}

void ShareDialog::ChooseFractions() {
    if (suppress_ || !FractionsEnabled) return;
    FractionsOn = true;
    redraw();
}

void ShareDialog::ChooseDecimal() {
    if (suppress_) return;
    FractionsOn = false;
    redraw();
}

// Caption and OkEnabled are derived here from Percentage, so a change to the percentage, the form
// or the limit has to end in this call.
void ShareDialog::redraw() {
    const double value = Val(Percentage);
    Caption = FractionsOn ? FormatShareAsFraction(value) : FormatShareAsDecimal(value);
    OkEnabled = value <= Maximum;
}

void ShareDialog::Ok() {
    if (!OkEnabled) return;
    // Drops the closing "%" or blank: "33 1/3%" becomes "33 1/3". A share of zero is then stored
    // as the unanswered mark, which RunGlobalSpellCheck skips.
    std::string result = Caption.empty() ? std::string{} : Caption.substr(0, Caption.size() - 1);
    if (Val(result) == 0) result = "?........?";
    engine_.page().DialogResult = result;
    Closed = true;
}

void ShareDialog::Cancel() {
    engine_.page().DialogResult = "Cancel";
    Closed = true;
}

// Returns the share's text, "?........?" for a zero share, or "Cancel", so the caller has to test
// for the last two before using it as a number.
std::string ShowShareDialog(Engine& engine, double maximum) {
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAME", option;
    const std::string storeName = engine.store().AccessStore(slot, op, option);
    const bool decimalOnly = engine.presentation().Options.DecimalOnly != 0;
    ShareDialog dialog(engine, maximum, storeName, decimalOnly);
    engine.ui().showModalWindow("wqshare", dialog);
    return engine.page().DialogResult;
}

}  // namespace torvaline
