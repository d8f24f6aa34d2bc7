// The page's keys: the key preview that turns arrows, Tab and Enter into moves between the
// current strip's fields and between questions, Page Up and Down by three questions, the
// Shift+F1 question note, the control characters handed to the main window; the field
// focus inside the current strip; the scroll bar's own keys; and the two mode buttons that
// find the previous or next question still needing an answer.
//
// Key codes and characters are the Windows ones (the Qt page maps its key events to them):
// a handler that takes a key sets it to 0.
#pragma once

namespace torvaline {

class Engine;

namespace keys {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Escape = 27, Space = 32,
                     PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                     Delete = 46, F1 = 112, F12 = 123;
// The page's own codes for a move to the previous and the next question.
inline constexpr int PreviousQuestion = 201, NextQuestion = 202;
inline constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;
}  // namespace keys

// Gives the field focus to field n (1-based) of the current strip.
void DrawCurrentQuestionStrip(Engine& engine, int field);

// `paper.KeyDown`, `paper.KeyPress` and `paper.KeyUp`. The active control is a text box
// while an answer box has the focus.
void PageKeyDown(Engine& engine, int& keyCode, int& shift);
void PageKeyPress(Engine& engine, int& keyAscii);
void PageKeyUp(Engine& engine, int& keyCode, int shift);

// The scroll bar's keys.
void ScrollBarKeyDown(Engine& engine, int& keyCode, int shift);
void ScrollBarKeyPress(Engine& engine, int& keyAscii);
void ScrollBarKeyUp(Engine& engine, int& keyCode);

// `ModeMoveFwd.Click` (forward) and `ModeMoveBack.Click`.
void ModeMoveClick(Engine& engine, bool forward);

}  // namespace torvaline
