// The placement dialog's model: the group and type boxes ticked as the row allows, the
// history offered where the edition keeps one, and the choice given back.
#include "document/editing/libraries/placement_dialog.h"

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/editing_editions.h"
#include "document/editing/numbering/numbering_codes.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr CodeList hiddenTypeEditions = "a2 a1 b3";  // placement only
// In these editions the captions move down a level: the Heading box reads "Main", the Main box
// "Sub" and the Sub box "Sub/Sub". The box names in the code therefore stand for the answer digits
// that Ok gives, not for what the user reads.
constexpr CodeList relabelledEditions = "a4 a1 b6";
constexpr CodeList mainAttachEditions = "a2 a1";  // a main paragraph may join the group above
// Editions whose placement keeps a history to choose from.
constexpr CodeList placementHistoryEditions = "a5";

}  // namespace

// For showing only. The marks are taken out wherever they occur, in the order listed, and the
// section sign is matched as the single byte A7, so the text is expected in a one-byte character
// set.
std::string CleanHistoryText(const std::string& text) {
    std::string cleaned = text;
    for (const char* mark : {"BLD", "ITL", "UDL", "\\", "[", "]"}) cleaned = Replace(cleaned, mark, "");
    return Replace(cleaned, "\xA7", "$");
}

PlacementDialog::PlacementDialog(Engine& engine) : engine_(engine) {
    Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    // Emptied at the start so that a version picked in an earlier dialog is not taken for a choice
    // made in this one.
    engine_.editing().HistoricEditText.clear();
    mode = session.PendingAction == "paste" ? Paste : session.PendingAction == "type" ? ChangeType : Insert;
    // The order must match the Box enum, since the loop below pairs captions and boxes by index.
    static const std::array<const char*, BoxCount> captions = {"Prior to Current Paragraph",
                                                               "After Current Paragraph",
                                                               "Replacing Current Paragraph",
                                                               "Main",
                                                               "Sub",
                                                               "Sub/Sub",
                                                               "Heading/Hidden",
                                                               "Attach to Group Above",
                                                               "Detach from Group Above"};
    for (int i = 0; i < BoxCount; ++i)
        boxes[static_cast<std::size_t>(i)].caption = captions[static_cast<std::size_t>(i)];
    if (CodeIsOneOf(code, relabelledEditions)) {
        boxes[Heading].caption = "Main";
        boxes[Heading].width = 860;
        boxes[Main].caption = "Sub";
        boxes[Sub].caption = "Sub/Sub";
        boxes[Sub].width = 1100;
        boxes[Main].left -= 700;
        boxes[Sub].left -= 700;
        // Editions with a fourth level reuse the SubSub box for it; in the other relabelled
        // editions the box has no level left to stand for and is hidden.
        if (CodeIsOneOf(code, SubSubSubEditions)) {
            boxes[SubSub].caption = "Sub/Sub/Sub";
            boxes[SubSub].width = 1500;
        } else {
            boxes[SubSub].visible = false;
        }
    }
    if (mode == Insert) boxes[Replacing].enabled = false;
    if (mode == Paste) caption = "Paste Paragraph";
    if (mode == ChangeType) {
        caption = "Set Paragraph Type";
        placementVisible = false;
        for (Box box : {Prior, After, Replacing}) boxes[box].visible = false;
    }
    // Needs the mode set above. It also runs for editions that hide the type boxes: Ok reads the
    // ticks whether or not a box is visible, so an insert there still gets the type of the ticked
    // Main box.
    initialTicks();
    if (CodeIsOneOf(code, hiddenTypeEditions)) {
        typeVisible = false;
        for (Box box : {Main, Sub, SubSub, Heading, Attach, DetachBox}) boxes[box].visible = false;
    }
    if (CodeIsOneOf(code, placementHistoryEditions) && mode != ChangeType) fillHistory();
    session.MarkCancelled();
}

// Keeps exactly one of the two boxes ticked and enables or disables them together.
void PlacementDialog::setGroupBoxes(bool attach, bool enabled) {
    boxes[Attach].ticked = attach;
    boxes[DetachBox].ticked = !attach;
    boxes[Attach].enabled = boxes[DetachBox].enabled = enabled;
}

void PlacementDialog::initialTicks() {
    MainCommands& commands = engine_.commands();
    // The former value is kept and put back at the end, so a caller that had already suppressed
    // events does not find them switched on again.
    const bool was = commands.SuppressUiEvents;
    commands.SuppressUiEvents = true;
    DocumentTables& tables = engine_.document().tables();
    const int row = engine_.editing().CurrentRow;
    const bool rowExists = row >= 1 && row < static_cast<int>(tables.Document.size());
    const std::string numbering = rowExists ? tables.Row(row)[4] : std::string();
    const std::string above = row >= 2 && rowExists ? tables.Row(row - 1)[4] : std::string();
    // Proposes joining the group when the numbering in the row above starts with the same
    // characters. For a Sub/Sub row two characters are compared, so "121" below "120" gives "12"
    // twice and ticks Attach; a Sub row compares one. On row 1 there is nothing above, and neither
    // box is ticked.
    auto compareAbove = [&](int characters) {
        if (row < 2) return;
        const bool same = Left(numbering, characters) == Left(above, characters);
        boxes[Attach].ticked = same;
        boxes[DetachBox].ticked = !same;
        boxes[Attach].enabled = boxes[DetachBox].enabled = true;
    };
    // A new or pasted paragraph starts as Main with Attach ticked but locked. For a main paragraph
    // Ok takes that tick into account only in mainAttachEditions; elsewhere it has no effect until
    // a Sub or Sub/Sub type is chosen.
    if (mode != ChangeType) {
        boxes[Main].ticked = true;
        setGroupBoxes(true, false);
    } else if (CodeIsOneOf(engine_.session().CompanyCode, SubSubSubEditions) && rowExists &&
               tables.Row(row)[7].starts_with("+")) {
        boxes[SubSub].ticked = true;
        setGroupBoxes(true, false);
    } else if (NumberLevel1(numbering) == 0 && NumberLevel2(numbering) == 0 && NumberLevel3(numbering) == 0) {
        boxes[Heading].ticked = true;
        setGroupBoxes(false, false);
    } else if (NumberLevel3(numbering) != 0) {
        boxes[SubSub].ticked = true;
        compareAbove(2);
    } else if (NumberLevel2(numbering) == 0) {
        boxes[Main].ticked = true;
        setGroupBoxes(false, false);
    } else {
        boxes[Sub].ticked = true;
        compareAbove(1);
    }
    boxes[Prior].ticked = true;
    commands.SuppressUiEvents = was;
}

// Offers the versions whose paragraph is no longer in the document. Paragraphs are compared by
// five characters of column 1, starting at the third: "xxABCDEyy" gives "ABCDE". Document rows
// with an empty column 1 are passed over.
void PlacementDialog::fillHistory() {
    historyVisible = true;
    historyText.clear();
    historyTextEnabled = false;
    const EditHistory& edits = engine_.interviewFiles().History;
    DocumentTables& tables = engine_.document().tables();
    for (int i = 1; i <= edits.EditHistoryCount && i < static_cast<int>(edits.Rows.size()); ++i) {
        const EditHistory::Row& version = edits.Rows[static_cast<std::size_t>(i)];
        if (version[0] == "O") continue;
        const std::string reference = Mid(version[1], 3, 5);
        bool inDocument = false;
        for (std::size_t r = 1; r < tables.Document.size() && !inDocument; ++r)
            inDocument = !tables.Document[r][1].empty() && Mid(tables.Document[r][1], 3, 5) == reference;
        // The list leaves versions out, so its positions differ from the history rows; the row
        // number i is kept for SelectHistory to find the full text.
        if (!inDocument) history.push_back({CleanHistoryText(version[7]), version[10], i});
    }
}

// Group choice is open for Sub and Sub/Sub, and for Main only in editions that allow it. A heading
// locks both boxes. The ticks themselves are left as they are, and Ok decides whether Attach
// counts.
void PlacementDialog::tickType(Box box) {
    const bool mainJoins = CodeIsOneOf(engine_.session().CompanyCode, mainAttachEditions);
    const bool enable = box == Sub || box == SubSub || (box == Main && mainJoins);
    boxes[Attach].enabled = boxes[DetachBox].enabled = enable;
}

// Works out the set from the order of the Box enum: up to Replacing the placements, up to Heading
// the types, then the group pair. A new box must be placed inside its own range and added to the
// list here. Ticking a box that is already ticked leaves it ticked, so a set is not emptied by a
// click.
void PlacementDialog::tick(Box box) {
    auto only = [&](std::initializer_list<Box> set) {
        for (Box other : set) boxes[other].ticked = other == box;
    };
    if (box <= Replacing)
        only({Prior, After, Replacing});
    else if (box <= Heading) {
        only({Main, Sub, SubSub, Heading});
        tickType(box);
    } else {
        only({Attach, DetachBox});
    }
}

void PlacementDialog::Click(Box box) {
    MainCommands& commands = engine_.commands();
    if (commands.SuppressUiEvents || !boxes[box].enabled || !boxes[box].visible) return;
    // Held during the change so that ticking and clearing boxes does not come back here as further
    // clicks.
    commands.SuppressUiEvents = true;
    tick(box);
    commands.SuppressUiEvents = false;
}

void PlacementDialog::SelectHistory(int index) {
    if (index < 0 || index >= static_cast<int>(history.size())) return;
    const EditHistory& edits = engine_.interviewFiles().History;
    const int version = history[static_cast<std::size_t>(index)].version;
    if (version < 1 || version >= static_cast<int>(edits.Rows.size())) return;
    historyTextEnabled = true;
    // The text goes to the caller unchanged, with its marks, while the box shows the cleaned form.
    // Copying the box back instead would lose the formatting marks.
    engine_.editing().HistoricEditText = edits.Rows[static_cast<std::size_t>(version)][7];
    historyText = CleanHistoryText(engine_.editing().HistoricEditText);
}

// The answer is two digits, placement then type: After with Sub gives "22". A type change has no
// placement and always starts with "1". Attach and the fourth level do not fit into the digits and
// travel in fields of the editing object.
void PlacementDialog::Ok() {
    DocumentEditing& editing = engine_.editing();
    std::string answer = "1";
    if (mode != ChangeType) {
        if (boxes[After].ticked)
            answer = "2";
        else if (boxes[Replacing].ticked)
            answer = "3";
    }
    const bool a4 = CodeIsOneOf(engine_.session().CompanyCode, SubSubSubEditions);
    if (boxes[Main].ticked)
        answer += "1";
    else if (boxes[Sub].ticked)
        answer += "2";
    else if (boxes[SubSub].ticked) {
        // In editions with a fourth level this box means Sub/Sub/Sub, which has no digit of its
        // own: Prior gives "12" and the flag tells it from a plain Sub. Elsewhere the same boxes
        // give "13".
        answer += a4 ? "2" : "3";
        if (a4) editing.SubSubSubFlag = true;
    } else if (boxes[Heading].ticked)
        answer += "4";
    engine_.session().PendingAction = answer;
    // The tick alone is not enough, because Attach is ticked by default on an insert even though
    // it is locked for a main paragraph.
    editing.AttachToGroupAbove =
        boxes[Attach].ticked &&
        (boxes[Sub].ticked || boxes[SubSub].ticked || CodeIsOneOf(engine_.session().CompanyCode, mainAttachEditions));
    closed = true;
}

void PlacementDialog::Cancel() {
    engine_.session().MarkCancelled();
    closed = true;
}

// The dialog object ends with this call; what the caller needs is by then in PendingAction and the
// editing object.
void ShowPlacementDialog(Engine& engine) {
    PlacementDialog dialog(engine);
    engine.ui().showModalWindow("NewOneWhere", dialog);
}

}  // namespace torvaline
