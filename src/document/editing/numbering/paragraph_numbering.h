// The numbers of new and retyped paragraphs, the renumbering from a chosen number, and the
// copy of the numbering column the palette's OOps puts back.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The first `Numbering` of a new or retyped row at `level` ("1" main, "2" sub, "3" sub/sub,
// "4" heading or hidden), before resequencing makes the document consecutive.
void NumberNewParagraph(Engine& engine, const std::string& level, int row);
// The first group key from "50" to "99" that no row uses; "00" when all are taken.
std::string FindFreeGroupKey(Engine& engine);
// The palette's change of type: asks the placement dialog for the level and renumbers.
void ChangeParagraphType(Engine& engine);
// Renumbers the rows after the current row from `ChosenLevels` and `ApplyFromLevel1`. The
// last two rows of the table are never visited.
void ApplyNumberingCode(Engine& engine);
// Keeps the numbering column for the palette's OOps and disables OOps while it is open.
void KeepNumberingForUndo(Engine& engine);
// Changes nothing.
void CopyRowNumbering(Engine& engine);

}  // namespace torvaline
