// The overview/locator page of the browser-hosted shell (company type "council"): the
// template "muqdata\MUQOverView_1-00.htm" filled with one row per overview entry, shown in
// the shell's pop-up window, and for the main window's locator in the modal overview window.
// The page answers with the question to go to, "Cancel" or "Print".
#pragma once

#include <string>
#include <utility>

#include "platform/desktop.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

// Where the shell's pop-up window stands, in pixels.
struct ShellPopupGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ShellPopupGeometry&) const = default;
};

struct OverviewPage {
    std::string html;  // empty when the template cannot be read
    ShellPopupGeometry geometry;
};

// The page and the pop-up's place, centred on the usable screen area (in pixels) and 300
// pixels smaller each way.
OverviewPage BuildOverviewPage(Engine& engine, const PixelRect& usableScreen);

struct OverviewLineList;
// The template filled from the entries of `list` for a pop-up of the given size; the
// current entry is the last one at or before CurrentQuestion.
std::string FillOverviewPage(Engine& engine, std::string page, const OverviewLineList& list, int width, int height);

// The overview page's answer: "Print" prints the overview report and keeps the window open
// (false); any other answer closes it (true) and is left in `result`.
[[nodiscard]] bool TakeOverviewAnswer(Engine& engine, const std::string& answer, std::string& result);

// The overview window "fMUQ2", shown modally: the page and the place BuildOverviewPage gave,
// its answers taken by TakeOverviewAnswer. Closed by its close box, it answers "Cancel".
class OverviewWindow final : public ModalWindow {
public:
    OverviewWindow(Engine& engine, OverviewPage shown) : page(std::move(shown)), engine_(engine) {}
    const OverviewPage page;
    std::string result = "Cancel";
    bool closed = false;
    // The page's "msgobject" value; true when the window closes with it.
    [[nodiscard]] bool answer(const std::string& value);
    void closeBox() override { (void)answer("Cancel"); }  // `closed` keeps the outcome

private:
    Engine& engine_;
};

// The locator of the company type "council": the overview page on the usable screen area,
// the shell's toolbar message "Overview" (when the shell runs), the window shown modally;
// its answer, the question number or "Cancel". Without its template the page cannot be
// shown: the user is told and the answer is "Cancel".
std::string ShowOverviewWindow(Engine& engine);

// A number as the page scripts take it: a leading blank before a positive value.
std::string PageNumber(double value);

}  // namespace torvaline
