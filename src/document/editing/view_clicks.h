// What the document view `Document2` does with the user's clicks, keys and its update
// button: a click turned into a page line and a selected paragraph or a live link to the
// question behind an answer, Tab through the rows, and the rebuild of the document.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The buffer line under a click at `y` twips on page picture `part`.
int ClickedBufferLine(Engine& engine, int part, double y);
// A mouse press on page picture `part` (button 1 the left).
void DocumentPartMouseDown(Engine& engine, int part, int button, double x, double y);
// A click on a form's page picture: the question of the first answer the page hotspot under
// the point names is opened.
void FormPageClick(Engine& engine, int part, int button, double x, double y);
// The questionnaire's scroll locator closed when it shows over the linked questionnaire:
// the scroll position it saved put back (a click or the focus reaching the view).
void CloseDocumentLocator(Engine& engine);
// Tab (or Shift+Tab) with the palette open: the next (previous) row.
void DocumentViewTab(Engine& engine, bool shift);
// The scroll bar moved to `value` (page lines from the top): up to 11 lines turn the pages
// one at a time as each comes into view, a longer jump paints both pictures afresh.
void DocumentScrollChange(Engine& engine, int value);
// The page indicator beside the scroll thumb: "Page" and the number of the page at `value`,
// placed left of the scroll bar at the height of the page's first line.
struct PageIndicator {
    std::string caption;
    double left = 0, top = 0;
};
PageIndicator PageIndicatorAt(Engine& engine, int value, double scrollLeft, double scrollHeight, int scrollMax,
                              double indicatorWidth);
// The update-required button: the document rebuilt, with or without the user's edits.
void UpdateDocument(Engine& engine);

}  // namespace torvaline
