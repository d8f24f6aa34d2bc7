// Where a dialog of the engine's size stands on the screen.
#pragma once

class QWidget;

namespace torvaline {

// Centres the dialog (its size in twips) over its owner, or the screen when it has none,
// pulled back inside the work area.
void PlaceDialog(QWidget& dialog, QWidget* owner, double widthTwips, double heightTwips);

}  // namespace torvaline
