// The paragraph placement dialog `NewOneWhere`, headless: where a new or pasted paragraph
// goes, which numbering type it gets and whether it joins the group above; reduced to the
// type choice when a paragraph's type is changed; in edition a5 also a list of earlier
// edited versions to fill the new paragraph from. The callers read the answer from
// PendingAction, AttachToGroupAbove, SubSubSubFlag and HistoricEditText.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class PlacementDialog final : public ModalWindow {
public:
    enum Mode { Insert, Paste, ChangeType };
    // The boxes: placements "1" to "3", types "1" to "4".
    enum Box : int { Prior, After, Replacing, Main, Sub, SubSub, Heading, Attach, DetachBox, BoxCount };

    struct CheckBox {
        std::string caption;
        bool ticked = false;
        bool enabled = true;
        bool visible = true;
        int left = 0, width = 0;
    };
    struct HistoryEntry {
        std::string context;  // the version's text, cleaned for showing
        std::string when;
        int version = 0;  // its row of the edit history
    };

    // The load: the mode from PendingAction ("" insert, "paste", "type"), captions by
    // edition, the initial ticks for the current row and, in a5, the history list.
    explicit PlacementDialog(Engine& engine);

    // A click on a box (nothing while SuppressUiEvents is set): it is ticked and the others
    // of its set cleared.
    void Click(Box box);
    void SelectHistory(int index);
    void Ok();
    void Cancel();
    void closeBox() override { Cancel(); }

    Mode mode = Insert;
    std::string caption = "New Paragraph";
    std::array<CheckBox, BoxCount> boxes;
    bool placementVisible = true;
    bool typeVisible = true;
    bool historyVisible = false;
    std::vector<HistoryEntry> history;
    std::string historyText;  // the box "Historic Edit Content:"
    bool historyTextEnabled = false;
    bool closed = false;

private:
    void tick(Box box);
    void tickType(Box box);
    void setGroupBoxes(bool attach, bool enabled);
    void initialTicks();
    void fillHistory();

    Engine& engine_;
};

// Shows the dialog modally for the mode in PendingAction.
void ShowPlacementDialog(Engine& engine);

// A history version's text as the lists show it: "BLD", "ITL", "UDL", backslashes and
// square brackets removed, "§" shown as "$".
std::string CleanHistoryText(const std::string& text);

}  // namespace torvaline
