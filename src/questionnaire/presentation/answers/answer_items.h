// Answer items: the kind of each item, the item preparation before the layout (star runs,
// the spell item, masks, share fields, list codes, sections, answer references), and what a
// text field shows of the stored answer.
#pragma once

#include <string>

namespace torvaline {

class Engine;

enum class AnswerItemKind { Heading, HelpButton, ListButton, YesNoWord, LabelledField, BareField, DisplayLine, Option };

// The kind of item k (1-based) of the current definition, after preparation.
AnswerItemKind ItemKindOf(Engine& engine, int item);
// Prepares the items of the question being built on `strip` (after its text).
void PrepareItems(Engine& engine, int strip);
// The input mask of a "(" ... ")" group's content: "U" -> "A", "L" -> "a", "#" -> "9";
// empty when a character is not a mask character.
std::string RewriteMask(const std::string& group);
// The mask template: every placeholder a blank, every literal kept, aligned to the mask's
// decimals when it holds ".".
std::string MaskTemplate(const std::string& mask);

// How a text field is placed: beside its label, under it, or a bare field.
enum class FieldPlacement { BesideLabel, UnderLabel, Bare };
// What text field `boxCode` of item `item` shows of stored value `stored` (status
// characters included). A decimal mask aligns the number; the aligned value is written
// back only when every digit survives. `red` is set for an open answer ("?" third).
std::string StoredAnswerForField(Engine& engine, int item, int boxCode, FieldPlacement placement,
                                 const std::string& stored, bool& red);
// The store cell (8-character name and the question slot's 2-character instance) under
// which field item `item` of the current definition keeps its own answer; empty when the
// field answers in the question's slot. The slot is `slot`, or CurrentQuestion's when empty.
std::string FieldStoreCell(Engine& engine, int item, std::string slot = {});
// The same for item `item` of question `question` (CurrentQuestion), read from its record;
// the current definition is left as it was.
std::string FieldStoreCellOf(Engine& engine, int question, int item);
// The stored value text field item `item` shows: its own cell's, or the slot's (`slotValue`).
std::string StoredFieldValue(Engine& engine, int item, const std::string& slotValue);
// Sets the properties of text box `boxCode` for item `item` (font, password, mask, tag,
// colours, enabled state, tab index), records the strip's mask and registers the field.
void ConfigureAnswerBox(Engine& engine, int strip, int boxCode, int item, bool bare);
// 1 when the question's one answer item (not help, list or "Defined List") holds "*".
int IsSingleFieldQuestion(Engine& engine);
// Browser-hosted no-draw builds: TextWithNotKnown, and a button box code for every other
// no-answer item so that the list action finds it.
void ClassifyHostedItems(Engine& engine, int strip);

}  // namespace torvaline
