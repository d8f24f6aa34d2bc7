// The main window's Copy, Cut and Paste on the answer box last used (its remembered caret
// and selection, since the menu click has moved the focus). The required-data symbol "?."
// is never copied, cut or pasted, and pasted text the box's mask cannot take is refused.
#pragma once

namespace torvaline {

class Engine;

void CopyAnswerText(Engine& engine);
void CutAnswerText(Engine& engine);
void PasteIntoAnswer(Engine& engine);

}  // namespace torvaline
