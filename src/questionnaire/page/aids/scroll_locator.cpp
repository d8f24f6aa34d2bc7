// The how-to panel's load, size and keys for the scroll locator, and the split handle's drag.
#include "questionnaire/page/aids/scroll_locator.h"

#include <cmath>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/strip_mouse.h"

namespace torvaline {

namespace {

// ShowSectionMarker gets 240 when the panel opens and 510 after each step of the cursor keys.
constexpr int LocatorMarkerOffset = 510;
constexpr int ThumbMarkerOffset = 240;
constexpr int LabelTop = 720;

// Enter and Esc both end here. Unloading gives the "toolbar" command back and the last call gives
// the page its input back.
void closePanel(Engine& engine) {
    PageModel& page = engine.page();
    page.ScrollLocatorActive = false;
    HowToUnload(engine);
    RestorePageInputAfterLocator(engine);
}

}  // namespace

void ShowScrollLocatorText(Engine& engine) {
    PageModel& page = engine.page();
    page.ScrollLocatorActive = true;
    page.HowToTitle = "Scroll Locator";
    page.HowToText =
        "Use the Cursor Keys to locate the required area\r\nof the Questionnaire as indicated in the Scroll area.\r\n"
        "     Enter to move to new location.\r\n     Esc to Quit.";
    HowToLoad(engine);
    // This is the value Esc returns to, so it is read while the panel opens, before a key can move
    // the bar.
    page.LocatorSavedScroll = page.VScroll1.Value;
    page.BackingEnabled = false;
    ShowSectionMarker(engine, ThumbMarkerOffset);
}

void HowToLoad(Engine& engine) {
    engine.commands().SetCommandEnabled("toolbar", false);
    engine.page().HowToOpen = true;
}

void HowToUnload(Engine& engine) {
    engine.commands().SetCommandEnabled("toolbar", true);
    engine.page().HowToOpen = false;
}

// The label's own top, 720, counts into the height: a label of 3000 by 900 gives a panel of 3450
// by 1870.
PanelSize HowToPanelSize(double labelWidth, double labelHeight) {
    return {labelWidth + 450, LabelTop + labelHeight + 250};
}

void HowToKeyDown(Engine& engine, int& keyCode) {
    PageModel& page = engine.page();
    const int key = keyCode;
    // The caller's key is zeroed through the reference, so the tests below work on the copy.
    keyCode = 0;
    ScrollBar& bar = page.VScroll1;
    // Down at Max and Up at 0 fail this test and the two below, so at either end the key is
    // swallowed and nothing moves.
    if ((key == keys::Down && bar.Value < bar.Max) || (key == keys::Up && bar.Value > 0)) {
        // The step is made with events suppressed and followed by its own thumb and marker calls;
        // ScrollChange waits for Enter.
        page.SuppressUiEvents = true;
        bar.Value += key == keys::Down ? 1 : -1;
        page.SuppressUiEvents = false;
        ScrollThumbMoved(engine);
        ShowSectionMarker(engine, LocatorMarkerOffset);
        return;
    }
    if (key == keys::Enter) {
        closePanel(engine);
        // Runs once for the value the steps have reached, after the locator has been switched off.
        ScrollChange(engine);
        page.Pictures.HereVisible = false;
        return;
    }
    if (key == keys::Escape) {
        page.SuppressUiEvents = true;
        // The saved value goes back quietly and ScrollChange is not called, unlike on Enter.
        bar.Value = page.LocatorSavedScroll;
        page.SuppressUiEvents = false;
        page.Pictures.HereVisible = false;
        closePanel(engine);
    }
}

void DragTagMouseDown(Engine& engine, double y) { engine.page().DragPressY = static_cast<int>(std::lround(y)); }

void DragTagMouseMove(Engine& engine, int button, double y, double handleTop) {
    PageModel& page = engine.page();
    if (button != LeftButton || y == 0) return;
    // Moves the handle by the distance from the press: top 2000, pressed at 30 and now at 50,
    // gives 2020.
    page.SplitPosition = static_cast<int>(std::lround(handleTop + (y - page.DragPressY)));
    page.SplitMoved = true;
}

}  // namespace torvaline
