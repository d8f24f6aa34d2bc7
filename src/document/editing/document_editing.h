// The document editing subsystem of one engine: the values the numbering engine, the edit
// operations and the edits section of the interview file share, and the library windows
// they open.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/editing/edit_tools.h"

namespace torvaline {

class Engine;

// The precedent library browser (document/editing/libraries/precedent_library.cpp), modally:
// PendingAction holds the accepted text, or "Cancel".
void ShowPrecedentLibrary(Engine& engine);
// The paragraph file window (document/editing/libraries/paragraph_file.cpp), modally.
void ShowParagraphFileWindow(Engine& engine);

// The edit tools palette shows the state of the current row again.
void RefreshEditTools(Engine& engine);
// Redraws the pages of the document view: (0, 0) both parts.
void CreateDocImage(Engine& engine, int mode1, int mode2);

class DocumentEditing {
public:
    explicit DocumentEditing(Engine& engine) : engine_(engine), tools_(engine) {}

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
    // Columns 1 to 9 of the row last cut or copied; an empty first cell: nothing to paste.
    std::array<std::string, 9> ParagraphClipboard;
    // The history version chosen in the placement dialog to fill a new paragraph.
    std::string HistoricEditText;
    // The document view's scroll value as its last change left it.
    int LastScrollValue = 0;
    // The pending action the view's last update rebuilt the document with.
    std::string LastUpdateAction;
    // The screen's pixels per inch (96 headless) and the page orientation of the view.
    int ScreenPixelsPerInch = 96;
    bool LandscapePage = false;
    // Edition a4's Sub/Sub/Sub answer of the placement dialog (never cleared by it).
    bool SubSubSubFlag = false;

    // "New Numbering" as start-up sets it for the session's edition and product.
    void SetNewNumberingForEdition();
    // The menu's "New Numbering": gives the new state.
    [[nodiscard]] bool ToggleNewNumbering() { return NewNumberingOn = !NewNumberingOn; }
    // A product without new numbering was chosen.
    void SwitchOffNewNumbering() { NewNumberingOn = false; }

    EditTools& tools() { return tools_; }

private:
    Engine& engine_;
    EditTools tools_;
};

}  // namespace torvaline
