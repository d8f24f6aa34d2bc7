// The client view placed on the second screen, its interview position set, and its copies.
#include "app/windows/client_view.h"

#include <algorithm>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "platform/ui.h"

namespace torvaline {

// Fits the second-screen view to the room available and keeps its stored place in step with the
// window shown. The size is cut to the work area, less the previous responses panel when its
// button is pressed. Only a changed place goes on to SetInterviewPos, which stores it and has the
// window shown again.
void PlaceClientView(Engine& engine) {
    MainCommands& commands = engine.commands();
    const WindowPlace& view = commands.ClientView;
    const int W = view.width, H = view.height;
    int room = commands.ScreenWorkWidth;
    if (commands.ribbon("p_PreviousResponses").pressed) room -= commands.PreviousResponses.width;
    const int w = room > 0 ? std::min(W, room) : W;
    const int h = commands.ScreenWorkHeight > 0 ? std::min(H, commands.ScreenWorkHeight) : H;
    // A view 1200 wide on a 1000 wide work area becomes 1000 wide at 1000 + 600 - 500 = 1100.
    const int left = commands.ScreenWorkWidth + W / 2 - w / 2;
    const int top = H / 2 - h / 2;
    if (left == view.left && top == view.top && w == view.width && h == view.height) return;
    SetInterviewPos(engine, left, top, w, h);
}

void SetInterviewPos(Engine& engine, int left, int top, int width, int height) {
    MainCommands& commands = engine.commands();
    commands.ClientView = {left, top, width, height};
    ++commands.captionDraws;
    engine.ui().showToolWindow("ClientView", commands.ClientViewShown);
}

bool ClientViewCopies(Engine& engine, bool overviewInFront) {
    return !engine.commands().MainWindowMinimised && !overviewInFront;
}

}  // namespace torvaline
