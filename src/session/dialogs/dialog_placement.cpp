// The dialogs' owner and their place, centred and kept inside the usable screen.
#include "session/dialogs/dialog_placement.h"

#include "engine/engine.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {
constexpr int screenMargin = 300;
}

DialogOwner DialogOwnerOf(Engine& engine) {
    return engine.sessions().QuestionnaireOpen ? DialogOwner::QuestionnairePage : DialogOwner::MainWindow;
}

TwipRect PlaceDialog(const TwipRect& mainWindow, int width, int height, int screenWidth, int screenHeight) {
    TwipRect placed{mainWindow.left + (mainWindow.width - width) / 2, mainWindow.top + (mainWindow.height - height) / 2,
                    width, height};
    if (screenWidth > 0 && placed.left + width > screenWidth) placed.left = screenWidth - width - screenMargin;
    if (screenHeight > 0 && placed.top + height > screenHeight) placed.top = screenHeight - height - screenMargin;
    return placed;
}

}  // namespace torvaline
