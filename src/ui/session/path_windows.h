// The Qt forms of the folder picker `drivepath` and of "Set Product Path" (`ProductPath`):
// they show the engine's window models (session/dialogs/path_dialogs.h) and forward the
// user's actions. QtUi runs them by window name.
#pragma once

class QWidget;

namespace torvaline {

class DrivePathWindow;
class ProductPathWindow;

void RunDrivePathForm(DrivePathWindow& window, QWidget* parent);
void RunProductPathForm(ProductPathWindow& window, QWidget* parent);

// Registers both forms with QtUi.
void RegisterPathWindows();

}  // namespace torvaline
