// Each numbering command selecting its style, ticking its menu entry, naming it in the caption
// and building the document again.
#include "document/editing/numbering/numbering_styles.h"

#include <array>
#include <string_view>

#include "document/assembly/assembly_services.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// The menu entries by the names the main window ticks them under, and the format each
// gives the numbering menu's caption.
struct StyleEntry {
    int style;
    std::string_view menuItem;
    std::string_view format;
};
constexpr std::array<StyleEntry, 6> styleEntries = {{
    {0, "NNR", "NNR"},
    {1, "NNA", "NNA"},
    {2, "NAR", "NAR"},
    {3, "WNA", "WNA"},
    {4, "NNN", "NNN"},
    {6, "All Numbers (Indented)", "NNNN"},
}};
constexpr std::string_view numberingMenu = "Set &Numbering Format";

void selectStyle(Engine& engine, int style) {
    engine.systemOptions().NumberingStyle = style;
    ShowNumberingStyle(engine.commands(), style);
    if (engine.sessions().DocumentOpen) RedoDocument(engine);
}

}  // namespace

std::optional<int> NumberingStyleOfFormat(std::string_view format) {
    for (const StyleEntry& entry : styleEntries)
        if (entry.format == format) return entry.style;
    return std::nullopt;
}

void ShowNumberingStyle(MainCommands& commands, int style) {
    for (const StyleEntry& entry : styleEntries) {
        commands.SetMenuTicked(std::string(entry.menuItem), entry.style == style);
        if (entry.style == style)
            commands.SetMenuCaption(std::string(numberingMenu),
                                    std::string(numberingMenu) + " (" + std::string(entry.format) + ")");
    }
}

void SelectNumberingNNR(Engine& engine) { selectStyle(engine, 0); }
void SelectNumberingNNA(Engine& engine) {
    FinishCommand(engine, 0);
    selectStyle(engine, 1);
}
void SelectNumberingNAR(Engine& engine) { selectStyle(engine, 2); }
void SelectNumberingWNA(Engine& engine) { selectStyle(engine, 3); }
void SelectNumberingNNN(Engine& engine) { selectStyle(engine, 4); }
void SelectNumberingNNNN(Engine& engine) { selectStyle(engine, 6); }

}  // namespace torvaline
