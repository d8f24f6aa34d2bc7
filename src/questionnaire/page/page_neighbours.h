// What the questionnaire page asks of subsystems that are not built yet: their values in
// `PageNeighbours` and their operations as plain stand-ins (bodies in
// engine/stand_ins.cpp). Each call is noted by name so tests can see that it was made.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct PageNeighbours {
    // Sessions: the next settling of the pending question position is skipped once.
    bool SkipPendingPosition = false;
    // The notes (questionnaire/page/notes.h): 100 places, empty = free; the notes window
    // is open.
    std::array<std::string, 100> NoteList{};
    bool NotesWindowOpen = false;
    // The main window: voice control and the previous-responses window moving the page.
    bool VoiceControlOn = false;
    bool PreviousResponsesMoving = false;
    std::vector<std::string> calls;
    int count(const std::string& call) const;
};

// Document editing (document/editing/edit_markers.cpp): 1 when the open interview may only be
// viewed, as `IsDocumentEditBlocked` decides.
int IsEditingBarred(Engine& engine);
// The main window's (app/locator_commands.cpp): the overview/locator for button value 3
// (Ctrl+L), and the previous-responses window following the pointer.
void OpenOverviewLocator(Engine& engine, int button);
void PlacePreviousResponses(Engine& engine);
// The page's set-up: the questionnaire colour; the main window's (app/window_layout.cpp):
// the mode buttons' pictures from the page's picture clip `ModeImages`.
void SetQuestionnaireColour(Engine& engine, const std::string& colour);
void InitMoveModeButtons(Engine& engine);

}  // namespace torvaline
