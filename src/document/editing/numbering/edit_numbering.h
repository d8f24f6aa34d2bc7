// The Edit Numbering dialog, headless: the numbers that may follow the previous numbered
// row, how the chosen one will show, whether the rows after it should be renumbered, and
// Accept. The Qt window (ui/document/edit_numbering_window.h) shows it and forwards its events.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// Shown modally as the window "EditNumbering"; its close box is Cancel.
class EditNumbering final : public ModalWindow {
public:
    static constexpr int ChoiceCount = 20;

    explicit EditNumbering(Engine& engine) : engine_(engine) {}

    // The window's load: "Yes" selected and the list filled for the current row.
    void Load();
    // Fills the list and selects the entry equal to the current number (else the last).
    void CreateValidNumberList();
    // A list entry selected (by the user or the list's filling).
    void SelectChoice(int index);
    // The user's Yes (0) or No (1).
    void SetAutoSetting(int option) { autoYes = option == 0; }
    // Gives the current row the chosen number (and renumbers the rows after it when Yes is
    // shown and selected), lays the document out again and closes.
    void Accept();
    // Closes without changing anything.
    void Cancel() { closed = true; }
    void closeBox() override { Cancel(); }

    // What the window shows.
    std::string currentNumber;
    std::vector<std::string> choices;  // the list's texts
    int selected = -1;
    std::string appearanceText =
        "The selected item will appear in the document as XXXX until another sub-paragraph XXXX is created.";
    std::string adviceText = "Advice Text";
    bool autoSettingVisible = false;
    bool autoYes = true;
    bool closed = false;
    bool accepted = false;

    // The choice table: each entry the list text, ":" and the five level characters.
    std::array<std::string, ChoiceCount> entries;

private:
    void change();
    int countAfterMatching(const std::vector<std::vector<int>>& patterns, bool numberedOnly) const;

    Engine& engine_;
    std::array<int, 4> previous_{};
    std::array<int, 4> chosen_{};
};

}  // namespace torvaline
