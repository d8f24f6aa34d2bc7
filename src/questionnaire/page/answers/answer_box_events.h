// The answer boxes' own events: a change of the text (the unanswered mark and its red, the
// pending edit committed, shares typed as percentages, grid cells stored), the focus
// arriving (the mask's skeleton, grouped numbers without their commas) and leaving (the
// text re-formatted), and the mouse (a click makes the box's question current).
#pragma once

#include <string>

namespace torvaline {

class Engine;

void AnswerBoxChange(Engine& engine, int index);
void AnswerBoxGotFocus(Engine& engine, int index);
// `activeBox` is the box receiving the focus (-1 when it is no answer box).
void AnswerBoxLostFocus(Engine& engine, int index, int activeBox);
void AnswerBoxClick(Engine& engine, int index);
void AnswerBoxDblClick(Engine& engine, int index);
void AnswerBoxMouseDown(Engine& engine, int index);
void AnswerBoxMouseUp(Engine& engine, int index);

// Every "," taken out, a blank put in front for each: the text keeps its length.
std::string removecmrs(const std::string& text);

// A grid cell's value from its box text under the cell's mask ("999.99", "9999.99" and
// "DD/MM/YYYY" are normalised).
std::string GridCellValue(const std::string& text, const std::string& mask);

}  // namespace torvaline
