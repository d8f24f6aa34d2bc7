// The client view of the dual-screen mode: a borderless window on the screen to the right
// of the main one, copying the main window's picture once a second (the Qt form grabs it).
#pragma once

namespace torvaline {

class Engine;

// Sizes and places the view beyond the main screen's work area (MainCommands::ClientView),
// reduced to the room there is; a view already in place is left alone.
void PlaceClientView(Engine& engine);
// Moves and sizes the view and draws "Your Interview" in it.
void SetInterviewPos(Engine& engine, int left, int top, int width, int height);
// Whether the once-a-second copy runs: not while the main window is minimised or the
// overview/locator is in front.
[[nodiscard]] bool ClientViewCopies(Engine& engine, bool overviewInFront);

}  // namespace torvaline
