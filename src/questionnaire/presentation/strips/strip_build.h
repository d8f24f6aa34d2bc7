// Building one question strip: the spine of the question presentation. Reads the question's
// record, prepares its text and items, and then, by mode, draws the strip on the page,
// records the printed field positions, fills the browser export (no-draw), or sends the
// engine records of the hosted questionnaire.
#pragma once

namespace torvaline {

class Engine;

// Builds strip `strip` (0 to 14) for `question` (1 to QuestionCount, or above 9999 for a
// defined question). recordLayout 1 fills the print tables; isCurrent marks the page's
// current question; hasFocus puts the focus on the strip; showMaskTemplate shows empty
// masked boxes' literals; keepStrip keeps the strip's picture; noDraw draws nothing and
// fills the browser export. A failing step leaves an empty strip; the page stays usable.
void BuildQuestionStrip(Engine& engine, int strip, int question, int recordLayout, int isCurrent, int hasFocus,
                        int showMaskTemplate, int keepStrip, int noDraw);

}  // namespace torvaline
