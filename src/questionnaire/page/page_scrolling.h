// Moving the questionnaire page: the scroll bar's change (short moves slide strip by strip
// and build only the strips coming into view; jumps of more than seven questions redraw),
// the section marker while the thumb is dragged, and the focus positioning that every move
// of the focus ends in.
#pragma once

namespace torvaline {

class Engine;

// Sets the scroll value as the scroll bar would: a changed value runs the scroll change at
// once (unless page events are suppressed). Values are kept within 0 and the maximum.
void SetScrollValue(Engine& engine, int value);
// `paper.VScroll1.Change`.
void ScrollChange(Engine& engine);
// `paper.VScroll1.Scroll`: the section marker beside the thumb.
void ScrollThumbMoved(Engine& engine);
// Hides the section marker unless the scroll locator is active.
void HideHereMarker(Engine& engine);
// Shows the section marker for the page's first question (the locator's form of the
// marker places it 270 twips lower than the thumb's).
void ShowSectionMarker(Engine& engine, int topOffset);

// Makes `question` the focused one (written back when empty and heading strips are
// stepped over) and, with bring-into-view, scrolls the page so that its strip is seen.
void PositionQuestionStrips(Engine& engine, int& question, int fieldFocus, int bringIntoView);

// Ends the scroll locator as a scroll change does: the saved scroll value back, the
// marker hidden, the panel closed and the page input restored.
void EndScrollLocator(Engine& engine);
// `VScroll1.GotFocus`: the marker hidden and the edit commands off.
void ScrollBarGotFocus(Engine& engine);

// The scroll maximum, repaired: 32001 or more becomes the number of evaluated questions.
void RepairScrollMaximum(Engine& engine);

}  // namespace torvaline
