// The edit tools palette `DeTools`, headless: its buttons (looks, place, enabled and pressed
// states) laid out per edition, the refresh that shows what the current row allows, the
// numbering group tools of edition a1 and the clicks that start the edit operations. The Qt
// window (ui/document/editing_windows.h) shows it and forwards its clicks.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

enum class Tool : int {
    Edit,
    Rewind,
    Insert,
    Custom,
    Brindlow,
    Type,
    MoveUp,
    MoveDown,
    Rebuild,
    AttachAbove,
    AttachBelow,
    Detach,
    GroupLower,
    GroupHigher,
    HideNumber,
    Oops,
    Cut,
    Copy,
    Paste,
};
inline constexpr int ToolCount = 19;

struct ToolButton {
    std::string name;  // "D_Edit"
    std::string tooltip;
    int firstCell = 0;  // cells firstCell .. firstCell + 2 of the picture strip
    bool visible = true;
    bool enabled = true;
    bool pressed = false;
    int left = 0, top = 0;
    static constexpr int Size = 375;  // twips square
};

class EditTools {
public:
    explicit EditTools(Engine& engine);

    // The palette's load: its layout, the current row (2 for a will product, else 1), its
    // place beside the main window; the palette counts as open from here.
    void Load();
    // The palette's unload: no longer open; the Edit Document button is released when the
    // palette was closed from its control menu.
    void Unload(bool fromControlMenu = false);
    [[nodiscard]] bool IsOpen() const;

    // Gives every button its looks and lays the palette out for the edition.
    void Init_EditTools();
    // Which tools the current row allows and which group relations it has; the two number
    // lines. Nothing while the palette is closed.
    void RefreshEditedDocument();

    // A click on a button (ignored while SuppressUiEvents is set). Two-state buttons change
    // their pressed state first, as the ribbon button does.
    void Click(Tool tool);

    ToolButton& button(Tool tool) { return buttons_[static_cast<std::size_t>(tool)]; }
    const ToolButton& button(Tool tool) const { return buttons_[static_cast<std::size_t>(tool)]; }
    // Sets a button's pressed state without running its action.
    void SetPressed(Tool tool, bool pressed);
    void Release(Tool tool) { SetPressed(tool, false); }

    std::string caption = "Document Edit";
    int width = 3200, height = 855;
    int left = 0, top = 0;
    bool labelsVisible = true;
    // The two number lines, as printed ending at x = 2630: at y = 970 and y = 1190.
    std::string NumberInFull;
    std::string NumberInDocument;

private:
    void layOutRows();
    void groupEdit(Tool tool);
    void regroup(int from, const std::string& oldKey, const std::string& newKey);
    std::string group(int row);
    std::string type(int row);
    void setGroup(int row, const std::string& key);
    void afterNumberingTool(Tool tool);

    Engine& engine_;
    std::array<ToolButton, ToolCount> buttons_;
};

// The edit tools palette shows the rebuilt document.
void RefreshEditedDocument(Engine& engine);

// The Edit Numbering window over the current row, modally (D_Type in editions a2 and b3).
void EditParagraphNumbering(Engine& engine);

}  // namespace torvaline
