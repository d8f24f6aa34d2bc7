// ShowSystemOptions: each option's menu tick, caption or button set from the options.
#include "app/commands/option_menus.h"

#include "document/editing/numbering/numbering_styles.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "session/files/recent_files.h"

namespace torvaline {

namespace {

// Ticks Interview as the starting state and lets later tests override it, so the order matters:
// mode 2 comes last and its ticks win even when StandardModeChosen is set.
void showQuestionnaireMode(MainCommands& commands, const SystemOptions& options) {
    commands.SetMenuTicked("&Interview", true);
    if (options.StandardModeChosen) {
        commands.SetMenuTicked("&Back Office", false);
        commands.SetCommandChecked("im1", true);
    }
    if (options.QuestionnaireMode != 2) return;
    commands.SetMenuTicked("&Back Office", true);
    commands.SetMenuTicked("&Interview", false);
    commands.SetCommandChecked("im2", true);
}

void showLanguage(MainCommands& commands, const SystemOptions& options, const Session& session) {
    if (session.LanguageCount == 2) {
        commands.SetMenuTicked("MnuLanguage1", true);
        commands.SetMenuTicked("MnuLanguage2", false);
    }
    // Must follow the two-language default above, since it swaps those ticks when the second
    // language was chosen.
    if (options.SecondLanguageChosen) {
        commands.SetMenuTicked("MnuLanguage2", true);
        commands.SetMenuTicked("MnuLanguage1", false);
    } else {
        // The button follows the menu tick read back at this point: with two languages that is the
        // MnuLanguage1 tick just set, giving "language1"; with another count, whatever tick the
        // menu already had decides.
        commands.SetCommandChecked(commands.IsMenuTicked("MnuLanguage1") ? "language1" : "language2", true);
    }
}

void showComPort(MainCommands& commands, const SystemOptions& options) {
    // Without a port read from the options, both ticks stay as they were.
    if (!options.ComPortRead) return;
    commands.SetMenuTicked("Com Port 1", options.ComPort == 1);
    // Every port other than 1 counts as the second, so 3 also ticks Com Port 2.
    commands.SetMenuTicked("Com Port 2", options.ComPort != 1);
}

}  // namespace

void ShowSystemOptions(Engine& engine) {
    AddRecentFile(engine, {});
    MainCommands& commands = engine.commands();
    const SystemOptions& options = engine.systemOptions();
    showQuestionnaireMode(commands, options);
    commands.SetMenuCaption("Document Font", "Document Font (" + options.EditFontName + ")");
    // Only size 10 gets the 10 icon; a size of 12 shows 8.
    commands.SetFontSizeButtonIcon(options.QuestionFontSize == 10 ? 10 : 8);
    showLanguage(commands, options, engine.session());
    if (options.ShownNumberingStyle) ShowNumberingStyle(commands, *options.ShownNumberingStyle);
    showComPort(commands, options);
}

}  // namespace torvaline
