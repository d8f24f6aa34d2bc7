// The edit status markers, the current-row arrow and the "Edited" and "Historical" stamps
// the document view's pages carry while the document is edited, worked out as numbers and
// drawn on the page pictures; and the two edit-access checks other subsystems ask.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Where a status marker of a paragraph goes, in screen pixels of the page picture, and the
// label printed beside it.
struct StatusMarkerPlacement {
    int x = 0, y = 0;              // destination
    int sourceX = 0, sourceY = 0;  // in the marker strip
    int width = 52, height = 18;
    bool compact = false;           // the small strip, no label
    std::string label;              // status "/" row ("OP/3")
    double labelX = 0, labelY = 0;  // twips on the page picture
    double labelPoints = 8;
};
// A small marker beside a status marker: the review flag or the history marks.
struct SideMarkerPlacement {
    int x = 0, y = 0, sourceX = 0, sourceY = 73, width = 11, height = 15;
};

// The status marker of the row named by `rowText` (its number as text) at (x, y) twips;
// `variant` picks the marker strip's column.
StatusMarkerPlacement PlaceStatusMarker(Engine& engine, int variant, int x, int y, const std::string& rowText);
// The arrow beside the current row at (x, y) twips, in pixels.
SideMarkerPlacement PlaceCurrentRowMarker(Engine& engine, int x, int y);

// Called by the painter for a paragraph's first line: the markers drawn on `picture`;
// `rowText` comes back as the label shown.
void DrawEditStatusMarker(Engine& engine, bool red, int kind, int x, int y, int picture, std::string& rowText);
void DrawCurrentRowMarker(Engine& engine, int x, int y, int picture);
// The stamps at the top of each page picture not stamped yet.
void StampEditedMarker(Engine& engine);
void StampHistoricalMarker(Engine& engine);

// 1 when, in corporate mode, this user may not change the document and the answers.
int IsDocumentEditBlocked(Engine& engine);
// "1" when the per-product access string switches the current product on, else "0".
std::string GetProductAccessFlag(Engine& engine);

}  // namespace torvaline
