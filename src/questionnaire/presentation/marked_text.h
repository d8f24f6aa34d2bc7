// Marked-up text on a strip: a question line drawn word by word with its codes (bold,
// underline, italic, centring, colours, tab positions, the bullet), one marked word or cell
// text (and the tick), and the codes taken off for the printed word table.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Draws one marked-up line at the strip's position and ends the line. The caller sets
// font, size and colour first; the fore colour is left as the last word set it. Codes act
// on their own word; "~" with digits above 2 carries its colour on to later words and lines.
void DrawMarkedUpLine(Engine& engine, int strip, std::string& text);
// Draws one marked word or short text at the strip's position without ending the line;
// white -1 draws it in white. A trimmed text of "TICK" draws the Wingdings tick. Bold,
// italic and underline stay set afterwards.
void DrawMarkedWord(Engine& engine, std::string& text, int strip, int white);
// The text without CR LF pairs and mark-up codes.
std::string RemoveStripMarkup(const std::string& text);
// The text without its first character and, when more than one remains, its last.
std::string StripEnclosingCharacters(const std::string& text);

}  // namespace torvaline
