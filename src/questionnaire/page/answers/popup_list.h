// The pop-up list of a rich-text answer's list field: the entries of the field's list code
// with a check box each, the field's current value ticked; Accept puts the ticked entries,
// joined as prose ("a, b and c"), into the field.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct PopupEntry {
    std::string text;
    bool ticked = false;
};

// `PopListHost` with `DropList` and the clicked field's state.
struct PopupList {
    bool Visible = false;
    std::vector<PopupEntry> DropList;
    int Current = 0;                                     // the list's current entry
    double Left = 0, Top = 0, Width = 3000, Height = 0;  // the list, twips
    double HostLeft = 0, HostTop = 0;
    bool OpensLeft = false;  // the list opens to the left of the arrow (corner pieces 2)
    double PopupAnchorX = 0, PopupAnchorY = 0;
    int PopupFieldStart = 0, PopupFieldLength = 0;
    std::string PopupFieldPrompt, PopupFieldValue, RichAnswerText;
    int FieldRun = -1;  // the list field's run in the rich box
    // The width of an entry's text, twips ("MS Sans Serif" 8.25 unless a test says).
    std::function<double(const std::string&)> TextWidth;

    // The list's current entry follows the user's choice in the window.
    void MoveTo(int row) { Current = row; }
};

// The entries of a list code; false for a code not in the table.
[[nodiscard]] bool FillDropList(Engine& engine, const std::string& code);
// `AddAnG` (store code, instance): the answer of the code at that instance, added to the list.
void AddAnG(Engine& engine, const std::string& code, int instance);
// `ShowPopupList` (text): ticks and sizes the list.
void ShowPopupList(Engine& engine, const std::string& text);
// Opens the list of the list field whose down arrow is box character `charIndex`
// (x, y the click in twips within the box); nothing when it is no list field's arrow.
void OpenPopupList(Engine& engine, int charIndex, double x, double y);
// F1 in a list field: the list of the first list field at or after the caret.
void OpenPopupAtCaret(Engine& engine);
// `returnSelected`: the ticked entries into the field.
void returnSelected(Engine& engine);
void HidePopupList(Engine& engine);
// The ticked entries joined: ", " between, " and " before the last.
std::string JoinAsProse(const std::vector<std::string>& parts);

}  // namespace torvaline
