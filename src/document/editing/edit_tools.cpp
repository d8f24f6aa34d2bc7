// The edit tools' model: the buttons laid out by edition, the refresh from the current row,
// the numbering group tools, and each click sent to its edit operation.
#include "document/editing/edit_tools.h"

#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/editing_editions.h"
#include "document/editing/numbering/edit_numbering.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"
#include "document/editing/paragraph_edits.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "session/users/access_levels.h"

namespace torvaline {

namespace {

// Editions whose library is the plain "Precedent Library".
constexpr CodeList plainLibraryTooltipEditions = "a9 c2";

constexpr CodeList precedentEditions = "a8 d9 a9 c2 c5";  // show the precedent library button
constexpr CodeList ownClipboardEditions = "a8 e7 d3";     // the palette has Cut, Copy and Paste
constexpr CodeList typeDialogEditions = "a2 b3";          // D_Type opens Edit Numbering
// Editions whose palette is the short one: no insert, type, move or numbering tools.
constexpr CodeList shortPaletteEditions = "e4";
// Editions whose palette has no type tool and a row of numbering tools.
constexpr CodeList numberingToolEditions = "a1";
// The palette's width where an edition widens it.
constexpr CodeList wideLibraryPaletteEditions = "a9";  // 3580
constexpr CodeList widePaletteEditions = "d9 c5";      // 3600
// Editions whose palette stands as one column of tools without a caption.
constexpr CodeList columnPaletteEditions = "a2";
// Last row the numbering group walks reach, or the table's last row if that comes sooner. Rows
// past it keep their group key.
constexpr int groupWalkEnd = 200;
constexpr int firstLeft = 60, firstTop = 60;

// The fixed looks of one button; the constructor copies them into the slot given by the tool's
// enum value.
struct ToolRow {
    Tool tool;
    const char* name;
    const char* tooltip;
    int firstCell;
};
// The order here is free, because the slot comes from the first column. Each tool needs exactly
// one row, or its button stays without a name and picture.
constexpr std::array<ToolRow, ToolCount> toolRows = {{
    {Tool::Edit, "D_Edit", "Review Paragraph", 12},
    {Tool::Rewind, "D_Rewind", "Remove Changes From Paragraph", 30},
    {Tool::Insert, "D_Insert", "Insert New paragraph", 15},
    {Tool::Custom, "D_Custom", "Custom Paragraphs", 27},
    {Tool::Brindlow, "D_Brindlow", "Brindlow Precedent Library", 57},
    {Tool::Type, "D_Type", "Edit Numbering", 18},
    {Tool::MoveUp, "D_MoveUp", "Move Paragraph Up", 21},
    {Tool::MoveDown, "D_MoveDown", "Move Pargraph Down", 24},
    {Tool::Rebuild, "D_Rebuild", "Recreate Original Document", 33},
    {Tool::AttachAbove, "AttachAbove", "Attach Number Above", 36},
    {Tool::AttachBelow, "AttachBelow", "Attach Number Below", 39},
    {Tool::Detach, "Detach", "Detach Numbering", 42},
    {Tool::GroupLower, "NGroupLower", "Numbering Group Lower", 45},
    {Tool::GroupHigher, "NGroupHigher", "Numbering Group Higher", 48},
    {Tool::HideNumber, "HideNumber", "Hide Numbering", 51},
    {Tool::Oops, "OOps", "Undo Numbering Change", 54},
    {Tool::Cut, "Cut", "Cut Paragraph", 6},
    {Tool::Copy, "Copy", "Copy Paragraph", 3},
    {Tool::Paste, "Paste", "Paste Paragraph", 0},
}};

// The order is the left to right order of the second button row that layOutRows builds.
constexpr std::array<Tool, 7> numberingTools = {Tool::AttachAbove, Tool::AttachBelow, Tool::Detach, Tool::GroupLower,
                                                Tool::GroupHigher, Tool::HideNumber,  Tool::Oops};
// The numbering tools whose enabled state follows the current row. Oops is left out because
// afterNumberingTool switches it by what was done last.
constexpr std::array<Tool, 6> groupTools = {Tool::AttachAbove, Tool::AttachBelow, Tool::Detach,
                                            Tool::GroupLower,  Tool::GroupHigher, Tool::HideNumber};
// What a viewer of level 7 may not use in edition a2.
constexpr std::array<Tool, 9> viewerLockedTools = {Tool::AttachAbove, Tool::AttachBelow, Tool::Custom,
                                                   Tool::Insert,      Tool::MoveDown,    Tool::MoveUp,
                                                   Tool::Rebuild,     Tool::Rewind,      Tool::Type};
constexpr std::array<const char*, 3> mainClipboardRibbons = {"P_Cut", "P_Copy", "P_Paste"};

// Besides the types "H" and "L", a row whose text is only dots and blanks counts: "..." becomes
// three blanks and trims to nothing. An empty text counts as well.
bool countsAsHeading(const std::string& type, const std::string& text) {
    return type == "H" || type == "L" || Trim(Replace(text, ".", " ")).empty();
}

}  // namespace

EditTools::EditTools(Engine& engine) : engine_(engine) {
    for (const ToolRow& row : toolRows) {
        ToolButton& b = buttons_[static_cast<std::size_t>(row.tool)];
        b.name = row.name;
        b.tooltip = row.tooltip;
        b.firstCell = row.firstCell;
    }
}

// The open state lives in the main commands, not here, so Load, Unload and the refresh all go by
// that one flag.
bool EditTools::IsOpen() const { return engine_.commands().EditToolsOpen; }

void EditTools::Load() {
    Init_EditTools();
    const Session& session = engine_.session();
    engine_.editing().CurrentRow = IsWillProduct(session) ? 2 : 1;
    if (CodeIsOneOf(session.CompanyCode, plainLibraryTooltipEditions))
        button(Tool::Brindlow).tooltip = "Precedent Library";
}

void EditTools::Unload(bool fromControlMenu) {
    MainCommands& commands = engine_.commands();
    if (fromControlMenu) {
        // The ribbon button is released quietly, so that the change of state is not taken for a
        // click on it.
        Suppressed quiet(commands);
        commands.SetRibbonPressed("P_EditDoc", false);
    }
    // Commands and layout each keep their own open state, so both are told, as in Init_EditTools.
    commands.SetEditToolsOpen(false);
    engine_.layout().SetEditToolsOpen(false);
}

void EditTools::SetPressed(Tool tool, bool pressed) {
    Suppressed quiet(engine_.commands());
    button(tool).pressed = pressed;
}

// Works in passes where later ones override earlier ones: the common start of the row, one of
// three palette forms, the single column, then the clipboard buttons. It relies on Init_EditTools
// having made every button visible and enabled, because it mostly switches things off.
void EditTools::layOutRows() {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    button(Tool::Edit).left = firstLeft;
    for (ToolButton& b : buttons_) b.top = firstTop;
    // Reads the left edge of the previous button, so calls must run from left to right. From Edit
    // at 60 this gives Rewind 435, Insert 810 and Custom 1185.
    auto after = [&](Tool tool, Tool previous) { button(tool).left = button(previous).left + ToolButton::Size; };
    after(Tool::Rewind, Tool::Edit);
    after(Tool::Insert, Tool::Rewind);
    after(Tool::Custom, Tool::Insert);
    const bool precedent = CodeIsOneOf(code, precedentEditions);
    // Tested before the edition, so this form wins over the short palette. Edit and Rewind end at
    // 60 + 2 x 375 = 810, inside the width of 950.
    if (GetCommentaryMode(engine_) == 2) {
        button(Tool::Edit).visible = button(Tool::Rewind).visible = true;
        height = 855;
        width = 950;
        caption = "Edit";
    } else if (CodeIsOneOf(code, shortPaletteEditions)) {
        for (Tool tool : {Tool::Insert, Tool::Custom, Tool::Type, Tool::MoveUp, Tool::MoveDown, Tool::Brindlow})
            button(tool).visible = false;
        for (Tool tool : numberingTools) button(tool).visible = false;
        // Rebuild closes up to Rewind because the tools between them are hidden: it stands at 810
        // and ends at 1185, inside 1300.
        after(Tool::Rebuild, Tool::Rewind);
        for (const char* ribbon : mainClipboardRibbons) engine_.commands().ribbon(ribbon).visible = false;
        height = 855;
        width = 1300;
        caption = "Edit Tools";
    } else {
        // Holds the last button placed, so that a left out Brindlow or Type leaves no gap. Without
        // Brindlow, Type stands at 1560 and Rebuild at 2685; with both, Rebuild moves on to 3060.
        Tool previous = Tool::Custom;
        if (precedent) {
            after(Tool::Brindlow, previous);
            previous = Tool::Brindlow;
        }
        if (CodeIsOneOf(code, numberingToolEditions)) {
            button(Tool::Type).visible = false;
        } else {
            after(Tool::Type, previous);
            previous = Tool::Type;
        }
        after(Tool::MoveUp, previous);
        after(Tool::MoveDown, Tool::MoveUp);
        after(Tool::Rebuild, Tool::MoveDown);
        if (CodeIsOneOf(code, numberingToolEditions)) {
            // The seven tools run from 60 to 60 + 7 x 375 = 2685, inside the width of 2870. Their
            // row starts 380 below the first, just clear of its 375 high buttons, and the extra
            // height leaves room for the two number lines.
            int x = firstLeft;
            for (Tool tool : numberingTools) {
                button(tool).left = x;
                button(tool).top = button(Tool::Edit).top + 380;
                x += ToolButton::Size;
            }
            width = 2870;
            height = 1855;
        } else {
            for (Tool tool : numberingTools) button(tool).visible = false;
            width = 3200;
            height = 855;
        }
        // With Brindlow and Type both in the row, Rebuild ends at 3060 + 375 = 3435, which the
        // usual 3200 would not hold.
        if (CodeIsOneOf(code, wideLibraryPaletteEditions)) width = 3580;
        if (CodeIsOneOf(code, widePaletteEditions)) width = 3600;
    }
    // Runs after the row layout and replaces its positions, caption and size.
    if (CodeIsOneOf(code, columnPaletteEditions)) {
        caption.clear();
        int y = 0;
        // Six buttons in steps of 360 put the last at 1800, ending at 2175 inside the height of
        // 2195.
        for (Tool tool : {Tool::Edit, Tool::Rewind, Tool::Insert, Tool::Custom, Tool::Type, Tool::Rebuild}) {
            button(tool).left = 0;
            button(tool).top = y;
            y += 360;
        }
        for (Tool tool : {Tool::MoveUp, Tool::MoveDown}) button(tool).enabled = button(tool).visible = false;
        for (Tool tool : numberingTools) button(tool).enabled = button(tool).visible = false;
        labelsVisible = false;
        width = 420;
        height = 2195;
        if (AccessLevelIs(engine_, 7)) {
            // RefreshEditedDocument applies the same list again and then returns, so a change of
            // row does not switch these tools back on.
            for (Tool tool : viewerLockedTools) button(tool).enabled = false;
            for (const char* ribbon : mainClipboardRibbons) engine_.commands().ribbon(ribbon).enabled = false;
        }
    }
    // The three buttons continue the row after Rebuild, so Rebuild must already have its final
    // place. With Rebuild at 2685, Paste comes to 3810 and the width to 3810 + 375 + 120 = 4305.
    if (CodeIsOneOf(code, ownClipboardEditions)) {
        Suppressed quiet(engine_.commands());
        Tool previous = Tool::Rebuild;
        for (Tool tool : {Tool::Cut, Tool::Copy, Tool::Paste}) {
            button(tool).visible = true;
            button(tool).top = button(Tool::Rebuild).top;
            after(tool, previous);
            previous = tool;
        }
        for (const char* ribbon : mainClipboardRibbons) engine_.commands().ribbon(ribbon).enabled = false;
        width = button(Tool::Paste).left + ToolButton::Size + 120;
        height = 855;
    } else {
        // Init_EditTools made them visible, so they have to be hidden again for the other
        // editions.
        for (Tool tool : {Tool::Cut, Tool::Copy, Tool::Paste}) button(tool).visible = false;
    }
}

// Can run again on a palette already laid out: every state, the caption and the labels are reset
// first, since the previous layout may have hidden, disabled or cleared them. The open flags are
// set last, when the buttons are in place.
void EditTools::Init_EditTools() {
    const std::string& code = engine_.session().CompanyCode;
    for (ToolButton& b : buttons_) {
        b.visible = true;
        b.enabled = true;
        b.pressed = false;
    }
    caption = "Document Edit";
    labelsVisible = true;
    // These stay off until RefreshEditedDocument has looked at the current row.
    for (Tool tool : {Tool::Custom, Tool::Rebuild, Tool::Cut, Tool::Copy, Tool::Paste}) button(tool).enabled = false;
    for (Tool tool : numberingTools) button(tool).enabled = false;
    const bool precedent = CodeIsOneOf(code, precedentEditions);
    button(Tool::Brindlow).visible = precedent;
    button(Tool::Brindlow).enabled = false;
    button(Tool::Type).tooltip = "Edit Numbering";
    layOutRows();
    engine_.commands().SetEditToolsOpen(true);
    engine_.layout().SetEditToolsOpen(true);
}

// Column 4 of a row is its numbering code: a two character group key, then the type letter and the
// levels. Rows with an equal key belong to one group.
std::string EditTools::group(int row) { return Left(engine_.document().tables().Row(row)[4], 2); }
std::string EditTools::type(int row) { return Mid(engine_.document().tables().Row(row)[4], TypeLetterAt, 1); }
// Replaces only the group key and keeps the type letter and what follows. The new key must be two
// characters long, or the rest of the code would shift.
void EditTools::setGroup(int row, const std::string& key) {
    std::string& code = engine_.document().tables().Row(row)[4];
    if (code.size() < 2) code.resize(2, ' ');
    code.replace(0, 2, key);
}

// Renames a group from one row downwards; rows above keep the old key, which is how a group is
// split. With rows 3 to 7 in "AB", regrouping from 5 to "AC" leaves 3 and 4 in "AB". Callers pass
// copies of the keys, so rewriting rows cannot change the key being looked for.
void EditTools::regroup(int from, const std::string& oldKey, const std::string& newKey) {
    DocumentTables& tables = engine_.document().tables();
    const int last = std::min(groupWalkEnd, static_cast<int>(tables.Document.size()) - 1);
    for (int row = std::max(from, 1); row <= last; ++row)
        if (group(row) == oldKey) setGroup(row, newKey);
}

void EditTools::RefreshEditedDocument() {
    if (!IsOpen()) return;
    engine_.commands().SetEditToolsOpen(true);
    engine_.layout().SetEditToolsOpen(true);
    MainCommands& commands = engine_.commands();
    const Session& session = engine_.session();
    DocumentTables& tables = engine_.document().tables();
    DocumentEditing& editing = engine_.editing();
    const int row = editing.CurrentRow;
    // With no valid current row the buttons and the number lines stay as they were.
    if (row < 1 || row >= static_cast<int>(tables.Document.size())) return;
    if (CodeIsOneOf(session.CompanyCode, LevelSevenViewerEditions) && AccessLevelIs(engine_, 7)) {
        for (Tool tool : viewerLockedTools) button(tool).enabled = false;
        return;
    }
    const std::string status = Left(tables.Row(row)[1], 2);
    // On a deleted row the five tools below go off, while Insert stays available.
    const bool deleted = status == "DP" || status == "DE";
    for (Tool tool : {Tool::Edit, Tool::Custom, Tool::Brindlow, Tool::Type, Tool::Rebuild})
        button(tool).enabled = !deleted;
    button(Tool::Rewind).enabled = status == "UE";
    button(Tool::Insert).enabled = true;
    // Row 2 cannot move above row 1, so moving up starts with row 3.
    button(Tool::MoveUp).enabled = row > 2;
    // ParagraphCount is one more than the last used row: with 10, row 8 can still move down and
    // row 9 cannot.
    button(Tool::MoveDown).enabled = row < tables.ParagraphCount - 1;
    const bool clipboardFull = !editing.ParagraphClipboard[0].empty();
    commands.SetCommandEnabled("cut", 1);
    commands.SetCommandEnabled("copy", 1);
    commands.SetCommandEnabled("paste", clipboardFull ? 1 : 0);
    if (CodeIsOneOf(session.CompanyCode, ownClipboardEditions)) {
        button(Tool::Cut).enabled = button(Tool::Copy).enabled = true;
        button(Tool::Paste).enabled = clipboardFull;
    }
    // Row 1 has no row above to be attached to, so the group tools are off there.
    if (row <= 1) {
        for (Tool tool : groupTools) button(tool).enabled = false;
    } else {
        Suppressed quiet(commands);
        for (Tool tool : groupTools) button(tool).enabled = true;
        const int last = std::min(groupWalkEnd, static_cast<int>(tables.Document.size()) - 1);
        // Looks for the nearest row that is neither "H" nor "L". The walk stops at row 1 even if
        // that is a heading, which is why the result is tested again below.
        int above = row - 1;
        while (above > 1 && (type(above) == "H" || type(above) == "L")) --above;
        // The same search downwards, held inside the table by the last row.
        int below = std::min(row + 1, last);
        while (below < last && (type(below) == "H" || type(below) == "L")) ++below;
        const bool aboveHeading = countsAsHeading(type(above), tables.Row(above)[7]);
        const bool belowHeading = countsAsHeading(type(below), tables.Row(below)[7]);
        const bool hereHeading = countsAsHeading(type(row), tables.Row(row)[7]);
        const std::string key = group(row);
        // The three pressed states show relations, not past clicks. With "AB" above, "AB" here and
        // "AC" below, only AttachAbove is pressed; if the row above had "AD" instead, only Detach
        // would be.
        button(Tool::AttachAbove).pressed = group(above) == key && !aboveHeading && !hereHeading;
        button(Tool::AttachBelow).pressed = group(below) == key && !belowHeading && !hereHeading;
        button(Tool::Detach).pressed = (group(above) != key && group(below) != key) || (aboveHeading && belowHeading);
    }
    NumberInFull = NumberText(engine_, row, 1, "");
    // The ">" marks are taken out of the number as it stands in the document.
    NumberInDocument = Replace(NumberText(engine_, row, 0, ""), ">", "");
}

// Changes the numbering codes in column 4 only. Every case, even one that found nothing to change,
// goes on to afterNumberingTool, which renumbers and shows the result.
void EditTools::groupEdit(Tool tool) {
    DocumentEditing& editing = engine_.editing();
    const int row = editing.CurrentRow;
    // Click has already flipped the button, so this is the state the user asks for, not the one
    // before the click.
    const bool pressed = button(tool).pressed;
    const int last = std::min(groupWalkEnd, static_cast<int>(engine_.document().tables().Document.size()) - 1);
    auto isHeadingType = [&](int r) { return type(r) == "H" || type(r) == "L"; };
    switch (tool) {
        case Tool::AttachAbove:
            if (!pressed) {
                // Released: this row and the later rows of its group leave together under a new
                // key, while the rows above keep theirs.
                regroup(row, group(row), FindFreeGroupKey(engine_));
                break;
            }
            // Pressed: the nearest row above that is no heading gives its key to this row's group.
            // With "AB" on row 4 and "AC" on rows 5 and 6, pressing on row 5 puts both into "AB".
            for (int k = row - 1; k >= 1; --k) {
                if (isHeadingType(k)) continue;
                regroup(k + 1, group(row), group(k));
                break;
            }
            break;
        case Tool::AttachBelow:
            if (!pressed) {
                // Released: the split falls below this row, so it keeps its key and the later rows
                // of the group get the new one.
                regroup(row + 1, group(row), FindFreeGroupKey(engine_));
                break;
            }
            // Pressed: the group found below takes this row's key, the reverse of AttachAbove,
            // where this row's group takes the other key.
            for (int k = row + 1; k <= last; ++k) {
                if (isHeadingType(k)) continue;
                regroup(row + 1, group(k), group(row));
                break;
            }
            break;
        case Tool::Detach:
            if (pressed) {
                // Only this row gets a new key. Rows above and below that shared the old one stay
                // in one group around it.
                setGroup(row, FindFreeGroupKey(engine_));
                break;
            }
            // Released: the row joins the group above, then the group of the next row below is
            // drawn into it too. With "AB" above, "AD" here and "AC" below, all end in "AB". Only
            // "H" rows are passed over, and without a row above nothing changes.
            for (int k = row - 1; k >= 1; --k) {
                if (type(k) == "H") continue;
                setGroup(row, group(k));
                for (int j = row + 1; j <= last; ++j) {
                    if (type(j) == "H") continue;
                    regroup(row + 1, group(j), group(row));
                    break;
                }
                break;
            }
            break;
        case Tool::GroupLower: {
            std::string& code = engine_.document().tables().Row(row)[4];
            const std::string t = type(row);
            // One level down per click, P to A to B to C; C and all other types stay as they are.
            const std::string next = t == "P" ? "A" : t == "A" ? "B" : t == "B" ? "C" : t;
            if (next != t) SetCodeCharAt(code, TypeLetterAt, next[0]);
            break;
        }
        case Tool::GroupHigher: {
            std::string& code = engine_.document().tables().Row(row)[4];
            const std::string t = type(row);
            const std::string next = t == "C" ? "B" : t == "B" ? "A" : t == "A" ? "P" : t;
            if (next != t) SetCodeCharAt(code, TypeLetterAt, next[0]);
            // Tests the type held before the change: a row raised from A to P starts a group of
            // its own and takes the later rows of its old group along.
            if (t == "A") regroup(row, group(row), FindFreeGroupKey(engine_));
            break;
        }
        case Tool::HideNumber: {
            std::string& code = engine_.document().tables().Row(row)[4];
            // Hiding writes group "00" and type "L", which the attach walks pass over. Showing
            // again does not bring back the old code: the row starts as type A in a new group.
            const std::string head = pressed ? std::string("00L") : FindFreeGroupKey(engine_) + "A";
            // The first seven characters are rewritten, the last four of them as zero characters,
            // and anything after them is kept.
            if (code.size() < 7) code.resize(7, '\0');
            code.replace(0, 7, head + std::string(4, '\0'));
            break;
        }
        case Tool::Oops: {
            DocumentTables& tables = engine_.document().tables();
            // Stops at the shortest of paragraph count, undo copy and table, so rows the copy does
            // not reach keep their code.
            for (int r = 1; r <= tables.ParagraphCount && r < static_cast<int>(editing.NumberingUndoCopy.size()) &&
                            r < static_cast<int>(tables.Document.size());
                 ++r)
                tables.Row(r)[4] = editing.NumberingUndoCopy[static_cast<std::size_t>(r)];
            break;
        }
        default: break;
    }
    afterNumberingTool(tool);
}

// The order matters: the codes are resequenced first, then laid out, and only then does the
// refresh read the numbers and group relations. The Oops and pressed states come last, on top of
// what the refresh set.
void EditTools::afterNumberingTool(Tool tool) {
    ResequenceNumbering(engine_);
    engine_.layout().LayoutDocument();
    RefreshEditedDocument();
    engine_.commands().SetCommandEnabled("save", 1);
    Suppressed quiet(engine_.commands());
    // HideNumber is not in this list and leaves Oops as it was.
    if (tool == Tool::AttachAbove || tool == Tool::AttachBelow || tool == Tool::GroupLower ||
        tool == Tool::GroupHigher || tool == Tool::Detach)
        button(Tool::Oops).enabled = true;
    // These two act once per click and show no lasting state, so the press made by Click is taken
    // back; the refresh does not do that.
    if (tool == Tool::GroupLower || tool == Tool::GroupHigher) button(tool).pressed = false;
    // Going back works once: Oops stays off until one of the tools above is used again.
    if (tool == Tool::Oops) button(Tool::Oops).pressed = button(Tool::Oops).enabled = false;
}

// The single entry for clicks. Clicks that come from the program's own state changes, or on
// disabled or hidden buttons, do nothing.
void EditTools::Click(Tool tool) {
    MainCommands& commands = engine_.commands();
    if (commands.SuppressUiEvents) return;
    ToolButton& b = button(tool);
    if (!b.enabled || !b.visible) return;
    // Flipped before the dispatch because groupEdit reads the new state as the request.
    b.pressed = !b.pressed;
    const std::string& code = engine_.session().CompanyCode;
    switch (tool) {
        case Tool::Edit: return EditParagraph(engine_);
        case Tool::Rewind: return RemoveChanges(engine_);
        case Tool::Insert: return InsertParagraph(engine_);
        case Tool::Custom: return InsertCustomParagraph(engine_);
        case Tool::Brindlow: return InsertPrecedentText(engine_);
        case Tool::MoveUp: return MoveParagraphUp(engine_);
        case Tool::MoveDown: return MoveParagraphDown(engine_);
        case Tool::Rebuild: return RecreateOriginalText(engine_);
        case Tool::Type:
            if (CodeIsOneOf(code, typeDialogEditions))
                EditParagraphNumbering(engine_);
            else
                ChangeParagraphType(engine_);
            Release(Tool::Type);
            return;
        case Tool::Cut:
        case Tool::Copy:
        case Tool::Paste: {
            // The palette button is released before the operation starts; the matching ribbon
            // button is shown pressed while it runs and released afterwards.
            Release(tool);
            const char* ribbon = tool == Tool::Cut ? "P_Cut" : tool == Tool::Copy ? "P_Copy" : "P_Paste";
            commands.SetRibbonPressed(ribbon, true);
            if (tool == Tool::Cut)
                DeleteParagraph(engine_);
            else if (tool == Tool::Copy)
                CopyParagraph(engine_);
            else
                PasteParagraph(engine_);
            commands.ReleaseRibbon(ribbon);
            return;
        }
        // The seven numbering tools end up here.
        default: return groupEdit(tool);
    }
}

}  // namespace torvaline

namespace torvaline {

// Both names lead to the same refresh, which does nothing while the palette is closed.
void RefreshEditTools(Engine& engine) { engine.editing().tools().RefreshEditedDocument(); }
void RefreshEditedDocument(Engine& engine) { engine.editing().tools().RefreshEditedDocument(); }

// The Edit Numbering window over the current row, modally.
void EditParagraphNumbering(Engine& engine) {
    // The window is a local object, so it lives only as long as the modal call below; it is loaded
    // before it is shown.
    EditNumbering window(engine);
    window.Load();
    engine.ui().showModalWindow("EditNumbering", window);
}

}  // namespace torvaline
