// The page hotspots: the rectangles that the fitted answers of a form page occupy on the
// document view's two page pictures, each with the answer names it shows, so that a click
// on the view can open those answers. 100 slots; a slot with an empty text is free.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

struct PageHotspot {
    std::string text;
    int left = 0, top = 0, right = 0, bottom = 0;
    int picture = 0;
};

class PageHotspotTable {
public:
    static constexpr int Capacity = 100;
    // Keeps the rectangle in the first free slot; with every slot taken it is dropped.
    void Add(const std::string& text, int left, int top, int width, int height, int picture);
    // The text of the lowest slot on that picture whose rectangle holds the point, edges
    // included; "" when none does.
    std::string Find(double x, double y, int picture) const;
    // Frees every slot of that picture.
    void Clear(int picture);
    const PageHotspot& Slot(int index) const { return slots_.at(static_cast<std::size_t>(index - 1)); }

private:
    std::array<PageHotspot, Capacity> slots_{};
};

// The table of the running program (the layout's).
void AddPageHotspot(Engine& engine, int field, const std::string& text, int left, int top, int width, int height,
                    int picture);
std::string FindPageHotspot(Engine& engine, float x, float y, int picture);
void ClearPageHotspots(Engine& engine, int picture);

}  // namespace torvaline
