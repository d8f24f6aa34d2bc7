// The how-to panel `wqhow` that runs the scroll locator (the cursor keys page through the
// questionnaire with the section marker beside the scroll bar; Enter stays, Esc goes back)
// and the split handle `dragtag` between the document view and the page.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// "Scroll Locator": sets the panel's title and lines, saves the scroll value, switches the
// page input off, shows the marker and opens the panel.
void ShowScrollLocatorText(Engine& engine);
// `wqhow.Load`: the "toolbar" command off while the panel is open.
void HowToLoad(Engine& engine);
// `wqhow.KeyDown`: every key is consumed.
void HowToKeyDown(Engine& engine, int& keyCode);
// `wqhow.Unload`.
void HowToUnload(Engine& engine);

// The panel's size from its label's: width + 450, top + height + 250 (twips).
struct PanelSize {
    double width = 0, height = 0;
};
PanelSize HowToPanelSize(double labelWidth, double labelHeight);

// `dragtag.MouseDown` and `dragtag.MouseMove` (y in the handle's twips; `handleTop` the
// handle's top in the main window).
void DragTagMouseDown(Engine& engine, double y);
void DragTagMouseMove(Engine& engine, int button, double y, double handleTop);

}  // namespace torvaline
