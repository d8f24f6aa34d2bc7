// Resequencing: after every change to the document's paragraphs the numbers are made
// consecutive again by `ResequenceNumbering`, which picks the rule set by company type and
// edition. The plain-layout rules sort the numbered rows to the top, renumber them from
// their codes and put every row back in its place; the keyed-layout rules walk the rows in
// document order and count numbers per level from type letters and group keys.
#pragma once

namespace torvaline {

class Engine;

// The whole document table in place, with the busy pointer shown. The table's row capacity
// is `ParagraphCount` + 10 while it runs and its own value again after, also after an error.
void ResequenceNumbering(Engine& engine);

// The general renumbering of the first `count` rows of the sorted table.
void RenumberPlainCodes(Engine& engine, int count);
// The whole resequencing of editions d2 and b1, and its renumbering step.
void ResequencePlainCodes(Engine& engine);
void RenumberPlainCodesSimple(Engine& engine, int count);
// Copies `Numbering` into `NumberSave` for rows 1 to 200.
void SaveNumberingCodes(Engine& engine);

// The keyed rule sets: edition a2, and editions a1 and b3 with product e9 (nested groups).
void ResequenceKeyedCodes(Engine& engine);
void ResequenceNestedCodes(Engine& engine);

}  // namespace torvaline
