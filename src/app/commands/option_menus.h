// The system options as the main window shows them: the recent-files items, the
// questionnaire mode, language, numbering and com port ticks, the document font's menu
// caption and the question font size button.
#pragma once

namespace torvaline {

class Engine;

// Shows the settings Set_System_Options has just made on the menus and toolbar. Items the
// options did not name keep what they showed.
void ShowSystemOptions(Engine& engine);

}  // namespace torvaline
