// Strip colours and drawing helpers: the strip colour of a section colour by edition, the
// locked boxes' colour, the text colour, the heading digits, column captions, tab stops of
// item labels, the blank column, and the per-build item and box tables.
#pragma once

#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

// The strip colour of `colour` (alternate: the alternate strip's shade in edition d7).
Colour GetStripColour(Engine& engine, Colour colour, bool alternate);
// The page background colour with each component + 64, at most 240.
Colour LightenStripColour(Engine& engine);
// The grey level of ordinary questionnaire text (0 black), as SET QUESTIONNAIRE TEXT
// COLOUR leaves it.
int QuestionnaireTextLevel(Engine& engine);
// The strip's drawing colour: (red level or the text level, text level, text level).
void SetStripForeColour(Engine& engine, int redLevel, int strip);
// The digit at `position` (1-based) of `text` times 127.
int ColourDigit(const std::string& text, int position);
// The section colour of a three-digit colour code (each digit * 127 as red, green, blue).
Colour SectionColour(const std::string& code);
void PrintColumnCaption(Engine& engine, int strip, double x, const std::string& text, double y);
void PrintColumnHeading(Engine& engine, int strip, double x, double width, const std::string& text);
// The text's width in the canvas's font without its "TAB(" codes, plus their sum (`tabs`).
struct TabbedWidth {
    double width = 0, tabs = 0;
};
TabbedWidth TabbedTextWidth(const Canvas& canvas, const std::string& text);
// The same in the strip's font, the sum left as the strip's tab offset (none past 9000).
double MeasureTabbedText(Engine& engine, int strip, const std::string& text);
// The tab position of an item label's colon run or " TAB(" code; "" when neither.
std::string ParseItemTabStop(Engine& engine, std::string& itemText, bool* tabStopMark = nullptr);
// Column n (1 to 5) of a column question's "Blank" item; 0 for any other n.
int PlaceBlankColumn(Engine& engine, int column);
int WidestEvenItem(Engine& engine, int width);
int ChooseAnswerRow(Engine& engine, int current, int alternative, int limit, int strip);
// Council installations: the strip's font is the screen language's font.
void ApplyCouncilFont(Engine& engine, int strip);
void ResetBoxMarks(Engine& engine);
void ResetItemTables(Engine& engine);

}  // namespace torvaline
