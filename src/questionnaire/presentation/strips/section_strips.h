// Section strips: the heading band over the first question of a section, the closing strip
// "End of Questionnaire" after the last question, and the two section-table lookups.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// Draws the heading band of a section on `strip`: bar, tab, corner disc and fillets in the
// section colour (red, green, blue through the strip colour), the title in white, 10 points
// bold. With `fill` the strip below the band is filled in the colour too. `level` is not
// drawn.
void DrawSectionHeading(Engine& engine, int strip, int red, int green, int blue, const std::string& title, int level,
                        int fill);
// Grows the strip by 600 twips and draws the closing band, upside down, with the
// translated "End of Questionnaire".
void DrawQuestionnaireEnd(Engine& engine, int strip, int red, int green, int blue);
// The first question of an overview entry: Val of its first five characters, read without
// Val's general number parsing for the usual blanks and digits (every strip looks through
// the whole overview list).
int OverviewEntryQuestion(std::string_view entry);
// 615 when a section begins with `question`, else 0.
int GetSectionHeaderGap(Engine& engine, int question);
// The colour digits of the last section whose first question is not after the current
// question; "" when none.
std::string GetSectionColourCode(Engine& engine);

}  // namespace torvaline
