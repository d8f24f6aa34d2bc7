// Small helpers the printed pages share: answers without their status prefix, the retried
// printing step, the output device and the page state.
#pragma once

#include <functional>
#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;
struct PrintedPagesState;

// The answer's text without its two-character status prefix (">" and the status letter).
std::string AnswerWithoutPrefix(Engine& engine, const std::string& name, const std::string& option = "ANY");
// Runs the step; a failure asks "Printer Error" for `routine`: Yes runs it again, No sets
// the run's cancel flag. True when the step went through.
bool RetryPrintStep(Engine& engine, const std::string& routine, const std::function<void()>& step);
Canvas& PrintDevice(Engine& engine);
// The editor's font at the document font size, neither bold nor underlined, on the output
// device ("Times New Roman" when the editor's font cannot be set).
void SetEditorFont(Engine& engine);
PrintedPagesState& PagesState(Engine& engine);
// Reads the edition's wording of the printed pages from the company settings into the page
// state; each one not set takes the sample edition's.
void ReadEditionWording(Engine& engine);
// Prints the text at (x, y) of the output device, staying on the line.
void PrintAt(Engine& engine, double x, double y, const std::string& text);
// A filled box in the colour.
void FillBox(Engine& engine, double x1, double y1, double x2, double y2, Colour colour);
// A filled circle of radius r drawn as a stack of thin boxes (the output layer draws
// boxes and lines only).
void FillCircle(Engine& engine, double x, double y, double r, Colour colour);

}  // namespace torvaline
