// The share window `wqshare`: a beneficiary's share as a percentage, typed, picked as a
// fraction or dragged on the scroll bar, shown as a tilted pie and captioned as a
// percentage with a fraction or as a decimal. OK leaves the share in the page's
// DialogResult.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Canvas;
class Engine;

// The percentage with its fraction ("33 1/3%", "50%"), or itself and "%" when no fraction
// of up to 100ths matches its rest.
std::string FormatShareAsFraction(double percentage);
// The percentage as a number and one blank ("12.5 ").
std::string FormatShareAsDecimal(double percentage);
// The pie of a share of `scrollValue` per cent on a picture of the cake's size (twips).
void DrawShareCake(Canvas& canvas, int scrollValue);

class ShareDialog final : public ModalWindow {
public:
    static constexpr double CakeWidth = 1935, CakeHeight = 975;
    // Loads the window for the question's share: the maximum the caller found (100 when
    // there is no total), the question's store name and whether it takes decimals only.
    ShareDialog(Engine& engine, double maximum, const std::string& storeName, bool decimalOnly);

    std::string MaxCaption;              // ShareMax
    std::string Percentage;              // Shareptg
    std::string Numerator, Denominator;  // SharePart, ShareParts
    int Scroll = 1;                      // PtgScroll, 1 to 100
    std::vector<std::string> Fractions;  // List1
    int FractionSelected = -1;
    bool FractionsOn = true, FractionsEnabled = true, OptionsVisible = true;
    std::string Caption;  // ShareasPart
    bool OkEnabled = true;
    double Maximum = 100;
    bool Closed = false;

    // A key typed into the percentage box or a number box: false for a key the box drops.
    [[nodiscard]] bool PercentageKey(char key);
    [[nodiscard]] static bool NumberKey(char key);
    // The boxes' texts after an edit.
    void PercentageChanged(const std::string& text);
    void NumeratorChanged(const std::string& text);
    void DenominatorChanged(const std::string& text);
    void PickFraction(int index);
    void Scrolled(int value);
    void ChooseFractions();
    void ChooseDecimal();
    void Ok();
    void Cancel();
    void closeBox() override { Cancel(); }

private:
    void redraw();
    void fractionChanged();
    [[nodiscard]] bool roundsToCents() const;
    Engine& engine_;
    bool suppress_ = false;
    std::string remembered_;
};

// Shows `wqshare` for the current question and gives DialogResult.
std::string ShowShareDialog(Engine& engine, double maximum);

}  // namespace torvaline
