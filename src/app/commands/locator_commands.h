// The main window's locators and side windows: the overview/locator, the outstanding-
// question note, Goto Current Question and Goto Section, and the places of the
// previous-responses window and the client view beside the main window.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The overview/locator for button value 3 (Ctrl+L); the previous-responses window
// following the pointer.
void OpenOverviewLocator(Engine& engine, int button);
void PlacePreviousResponses(Engine& engine);

// Shows the outstanding required questions ("OSQUEST") in the NumRMQ panel; with `show` 1
// and a count other than "0" the "Important Note" box names them, `text` added last.
void ShowOutstandingQuestionNote(Engine& engine, int show, const std::string& text);
// The page moved to the question: it becomes the current and the first shown question, the
// strips are drawn afresh, and the other client's position follows.
void MovePageToQuestion(Engine& engine, int question);
// The note's text for `count` outstanding questions.
std::string OutstandingQuestionText(const std::string& count, bool corporate, const std::string& text);
// "&Goto Current Question": the page scrolls to the question shown last.
void GotoCurrentQuestion(Engine& engine);
// "&Goto Section" (and the P_OverView ribbon): the section locator.
void GotoSection(Engine& engine);

// The previous-responses window: toggled by its menu item and ribbon (and by the scripts'
// previous-response mode), closed by the window itself.
void PreviousResponsesClick(Engine& engine);
void PreviousResponsesClose(Engine& engine);
// The dual-screen toggle: the client view on the second screen.
void DualScreenClick(Engine& engine);

}  // namespace torvaline
