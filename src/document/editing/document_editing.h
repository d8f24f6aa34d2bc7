// The document editing subsystem of one engine: the values the numbering engine, the edit
// operations and the edits section of the interview file share, and what they ask of the
// windows that are not built yet.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// What the editing asks of neighbours not built yet: the paragraph placement dialog, the
// edit tools palette and the document view's pictures. Answered from src/engine/stand_ins.cpp.
struct EditingNeighbours {
    // The placement dialog's answers, in order ("Cancel" when none is left), with the
    // "Attach to Group Above" state it leaves.
    std::deque<std::string> placementAnswers;
    std::deque<bool> placementAttach;
    // The palette's OOps button and its D_Type button (pressed while the type is changed).
    bool OopsEnabled = true;
    bool TypeButtonPressed = false;
    // The calls made, in order, so callers can be checked until the neighbours land.
    std::vector<std::string> calls;
};

// The placement dialog (with "type" in PendingAction): leaves its answer in PendingAction
// and sets AttachToGroupAbove.
void ShowPlacementDialog(Engine& engine);
// The edit tools palette shows the state of the current row again.
void RefreshEditTools(Engine& engine);
// Redraws the pages of the document view: (0, 0) both parts.
void CreateDocImage(Engine& engine, int mode1, int mode2);

class DocumentEditing {
public:
    explicit DocumentEditing(Engine& engine) : engine_(engine) {}

    // The selected row of the document table.
    int CurrentRow = 0;
    // The levels chosen in the Edit Numbering dialog or worked out for a new paragraph
    // (characters 1 to 4 are levels 1 to 4), and the top number of the group being
    // renumbered from them.
    std::string ChosenLevels;
    int ApplyFromLevel1 = 0;
    // Set by the placement dialog: the new paragraph joins the group above.
    bool AttachToGroupAbove = false;
    // The main menu's "New Numbering" is ticked.
    bool NewNumberingOn = false;
    // The numbering column as it stood before the last edit, for the palette's OOps.
    std::vector<std::string> NumberingUndoCopy;
    // The product option letters the edits section ends with.
    std::string OptionLetters;
    // The rows of the last review count by flag: "U", "R" and "C".
    int ReviewUserEdited = 0;
    int ReviewUserCreated = 0;
    int ReviewOriginalChanged = 0;
    // The edits section of the interview file last loaded when it could not be read: it
    // is written back as it came until the document is built again.
    std::optional<std::string> UnreadEditsSection;
    // Set while the relative number of a repeated row is worked out from the row above.
    bool RepeatGuard = false;

    // "New Numbering" as start-up sets it for the session's edition and product.
    void SetNewNumberingForEdition();

    EditingNeighbours& neighbours() { return neighbours_; }

private:
    Engine& engine_;
    EditingNeighbours neighbours_;
};

}  // namespace torvaline
