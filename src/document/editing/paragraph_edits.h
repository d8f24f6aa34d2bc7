// The edit operations on the current row of the document table: cut (delete, undelete or
// remove), copy, paste, insert, edit, spell-check, move, replace from the paragraph file or
// the precedent library, remove the changes, rebuild without edits. Each keeps the edit
// statuses, renumbers, lays the document out again and refreshes the palette.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

void DeleteParagraph(Engine& engine);
void CopyParagraph(Engine& engine);
void PasteParagraph(Engine& engine);
void InsertParagraph(Engine& engine);
void EditParagraph(Engine& engine);
void SaveParagraphEdit(Engine& engine);
void MoveParagraphUp(Engine& engine);
void MoveParagraphDown(Engine& engine);
void InsertCustomParagraph(Engine& engine);
void InsertPrecedentText(Engine& engine);
void RemoveChanges(Engine& engine);
void RecreateOriginalText(Engine& engine);

// A "WP" or "UE" row is "WP" again when its current text equals its original, else "UE";
// other statuses stay.
void RecomputeRowStatus(Engine& engine, int row);
// Columns 8 and 9 of every row: the keys of the rows above and below ("Start", "End").
void RefreshKeyChain(Engine& engine);
// Whether the row's original text holds the edition's executor appointment sentence while
// the edition rules are active (such a row may not be cut, copied or edited).
[[nodiscard]] bool IsProtectedExecutorParagraph(Engine& engine, int row);

// A paragraph text as the editors show it: one blank appended, each " &&" a line break
// (CR LF), the inline fields "{...}" left out.
std::string ParagraphDisplayText(const std::string& text);
// The inline fields of `text` with the suffix each stands in front of, and the text without
// them, CR LF for " &&": what the spelling check and the editor work on.
struct InlineFields {
    struct Place {
        std::size_t at;      // where the field stood in `text`
        std::string field;   // "{...}"
        std::string suffix;  // the word it stands in front of and its blank; "" when none
    };
    std::string text;
    std::vector<std::pair<std::string, std::string>> fields;  // field, suffix + its blank
    std::vector<Place> places;                                // every field, in order
};
InlineFields TakeInlineFields(const std::string& storedText);
// The edited text back in stored form, CR LF as " &&": every field put back where it stood
// in the parts of the text the edit left alone (an unchanged text comes back whole), and a
// field of the rewritten part right before its suffix wherever that part still holds it.
std::string RestoreInlineFields(const std::string& edited, const InlineFields& taken);

}  // namespace torvaline
