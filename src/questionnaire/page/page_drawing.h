// The questionnaire page's layout: the ring of fifteen strips laid out from the scroll
// position, one strip drawn into the ring, the answer-area list kept to the questions on
// the page, the page's set-up and the focus targets.
//
// Ring invariant after a draw or a scroll: strip (FirstStrip + k) mod 15 shows question
// FirstShownQuestion + k, the strips stacked without gaps from the top of `Backing` (0, or
// 100 above question 1 after a strip-by-strip scroll); strips of questions past
// QuestionCount are hidden; unused strips are parked at top 9000.
#pragma once

namespace torvaline {

class Engine;

inline constexpr double ParkedStripTop = 9000;
// The page's width and height while the web service's console runs the engine.
inline constexpr double ConsolePageSize = 15;

// Builds a strip through the page's builder (the strip build unless a test put its own in).
void BuildPageStrip(Engine& engine, int strip, int question, int a, int focusMode, int current, int highlight,
                    int keepLayout, int measureOnly);

// Lays the page out again from the scroll position; hide-first parks every strip first and
// ends with a focus positioning. Leaves CurrentQuestion at the page's first question.
void DrawQuestionStrips(Engine& engine, int hideFirst);
// The redraw after an answer: the same, but a strip that would come out as it stands is
// kept and not built again (questionnaire/page/kept_strips.h).
void RedrawChangedStrips(Engine& engine);
// Draws CurrentQuestion into strip FirstStrip and records its height.
void DrawStripIntoRing(Engine& engine);
// The same for another strip of the ring.
void DrawStripIntoRing(Engine& engine, int strip);
// Keeps in the answer-area list only the entries of CurrentQuestion to CurrentQuestion + 14.
void PruneQuestionWindowList(Engine& engine);

// The page's set-up when it opens (`paper.Load`).
void LoadQuestionnairePage(Engine& engine);

// The page's own window events: a mouse press on the page's background, the strip holder,
// the pointer or the marker passes its button to the overview/locator (which acts on 3
// alone); a mouse move hides the section marker; losing the focus ends a running scroll
// locator; getting it refreshes edition e8's signature state; a paint lays the main
// window out again.
void PageMouseDown(Engine& engine, int button);
void PageMouseMove(Engine& engine);
void PageLostFocus(Engine& engine);
void PageGotFocus(Engine& engine);
void PagePainted(Engine& engine);

// The first strip that shows `question`, or -1.
int StripShowing(Engine& engine, int question);

// Focus targets: answer box `box` (false when it is not loaded), the page's focus sink
// `Dead`, the main window's dead-area button.
[[nodiscard]] bool FocusQtxt(Engine& engine, int box);
void FocusDead(Engine& engine);
void FocusDeadAreaButton(Engine& engine);
void RepaintPage(Engine& engine);

}  // namespace torvaline
