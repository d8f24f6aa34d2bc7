// The Qt forms of the questionnaire sessions' small windows: the document chooser
// `OpenSelect`. They show the engine's window models and forward the user's actions;
// QtUi runs them by window name.
#pragma once

class QWidget;

namespace torvaline {

class OpenSelectWindow;

void RunOpenSelectForm(OpenSelectWindow& window, QWidget* parent);

// Registers the forms with QtUi.
void RegisterSessionWindows();

}  // namespace torvaline
