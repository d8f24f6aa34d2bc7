// ConfirmShutdown: only a session end with unsaved changes asks, and a "yes" ends the program.
#include "foundation/system/shutdown_question.h"

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"

namespace torvaline {

std::string ConfirmShutdown(Engine& engine, int unloadMode) {
    if (unloadMode != 2) return "yes";
    if (engine.commands().UnsavedChanges) {
        Messages& messages = engine.messages();
        messages.ShowMessage(
            "Shutdown", "Document in " + messages.ApplicationTitle + " has changes!\r\nOk to Shutdown without save?",
            49);
        if (messages.MessageResult == ButtonCancel) return "no";
    }
    engine.EndProgram();
    return "yes";
}

}  // namespace torvaline
