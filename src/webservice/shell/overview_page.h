// The overview/locator page of the browser-hosted shell (company type "council"): the
// template "muqdata\MUQOverView_1-00.htm" filled with one row per overview entry, shown in
// the shell's pop-up window. The page answers with the question to go to, "Cancel" or
// "Print".
#pragma once

#include <string>

#include "platform/desktop.h"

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

// A number as the page scripts take it: a leading blank before a positive value.
std::string PageNumber(double value);

}  // namespace torvaline
