// Where the dialogs of the session and printing windows go: owned by the questionnaire
// page while it is open, else by the main window; centred over the main window and moved
// 300 twips inside the usable screen when they would pass its right or bottom edge.
#pragma once

namespace torvaline {

class Engine;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class DialogOwner { MainWindow, QuestionnairePage };

DialogOwner DialogOwnerOf(Engine& engine);
// The dialog's rectangle for its size, over `mainWindow`, in a usable screen of
// `screenWidth` by `screenHeight` twips.
TwipRect PlaceDialog(const TwipRect& mainWindow, int width, int height, int screenWidth, int screenHeight);

}  // namespace torvaline
