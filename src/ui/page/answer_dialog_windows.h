// The Qt forms of answer entry's small dialogs: the special-character grid `SPCHR`, the
// option dialog `wqshortchoice` and the record short list `wqshort`. Each shows its engine
// model and forwards the user's keys, clicks and buttons to it.
#pragma once

class QDialog;
class QWidget;

namespace torvaline {

class ShortChoiceDialog;
class ShortListDialog;
class SpecialCharacterDialog;

// Registers the three forms with the Qt windowing layer.
void RegisterAnswerDialogs();

// The forms, built but not run (tests look at them and work them).
QDialog* MakeSpecialCharacterForm(SpecialCharacterDialog& model, QWidget* parent);
QDialog* MakeShortChoiceForm(ShortChoiceDialog& model, QWidget* parent);
QDialog* MakeShortListForm(ShortListDialog& model, QWidget* parent);

}  // namespace torvaline
