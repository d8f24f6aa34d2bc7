// The hotspot table's slots: added, found by point and cleared.
#include "document/layout/pages/page_hotspots.h"

#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"

namespace torvaline {

// An empty text would fill a slot that still counts as free, so the next call would overwrite it.
void PageHotspotTable::Add(const std::string& text, int left, int top, int width, int height, int picture) {
    for (PageHotspot& slot : slots_) {
        if (!slot.text.empty()) continue;
        // The size is turned into a right and bottom edge: left 100 and width 50 give right 150,
        // which Find still counts as inside.
        slot = {text, left, top, left + width, top + height, picture};
        return;
    }
}

std::string PageHotspotTable::Find(double x, double y, int picture) const {
    for (const PageHotspot& slot : slots_) {
        if (slot.text.empty() || slot.picture != picture) continue;
        if (slot.left <= x && x <= slot.right && slot.top <= y && y <= slot.bottom) return slot.text;
    }
    return {};
}

void PageHotspotTable::Clear(int picture) {
    // Only the text is emptied; the old rectangle stays until Add reuses the slot. Reuse means
    // that slot order, which decides between overlapping rectangles in Find, need not be the order
    // of adding.
    for (PageHotspot& slot : slots_)
        if (slot.picture == picture) slot.text.clear();
}

void AddPageHotspot(Engine& engine, int /*field*/, const std::string& text, int left, int top, int width, int height,
                    int picture) {
    engine.layout().Hotspots.Add(text, left, top, width, height, picture);
}

std::string FindPageHotspot(Engine& engine, float x, float y, int picture) {
    return engine.layout().Hotspots.Find(x, y, picture);
}

void ClearPageHotspots(Engine& engine, int picture) { engine.layout().Hotspots.Clear(picture); }

void LayoutExtensions::ClearPageHotspots(DocumentLayout& layout) {
    // Clears the one picture whose number ColumnParity holds at this moment.
    torvaline::ClearPageHotspots(layout.engine(), layout.engine().documentView().ColumnParity);
}

}  // namespace torvaline
