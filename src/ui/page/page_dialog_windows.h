// The Qt forms of the questionnaire page's dialogs: the share window `wqshare`, the date
// window `Calendar`, the spelling dialog `spellpop`, the notes window `wqCnote` and the
// comments window `wqComments`, the overview/locator `wqwhere` and the previous-responses
// panel `PreviousResponses`. Each
// shows its engine model and forwards the user's keys, clicks and buttons to it.
#pragma once

class QDialog;
class QWidget;

namespace torvaline {

class CalendarDialog;
class Engine;
class ShareDialog;
class OverviewLocatorWindow;
class SpellPopup;

// Registers the forms with the Qt windowing layer (the notes window works on the engine).
void RegisterPageDialogs(Engine& engine);

// The forms, built but not run (tests look at them and work them).
QDialog* MakeShareForm(ShareDialog& model, QWidget* parent);
QDialog* MakeCalendarForm(CalendarDialog& model, QWidget* parent);
QDialog* MakeSpellPopupForm(SpellPopup& model, QWidget* parent);
QDialog* MakeLocatorForm(OverviewLocatorWindow& model, QWidget* parent);
QWidget* MakeNotesWindow(Engine& engine, QWidget* parent);
QWidget* MakeCommentsWindow(Engine& engine, QWidget* parent);
QWidget* MakePreviousResponsesWindow(Engine& engine, QWidget* parent);

}  // namespace torvaline
