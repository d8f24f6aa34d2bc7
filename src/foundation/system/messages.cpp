// ShowMessage: silenced, held for the engine host, kept for the browser page, or shown through
// the Ui (an OK box once a run), the user's wait counted; and the INI and printer reads.
#include "foundation/system/messages.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/engine/engine_message.h"

#include <chrono>

namespace torvaline {

void Messages::ShowMessage(const std::string& title, const std::string& prompt, int buttons, const std::string& text,
                           const std::string& helpFile, int helpContext) {
    if (MessagesSilenced) return;
    engine_.SetMousePointer(1);  // a busy pointer must never hide a question

    if (EngineHostMode) {
        EngineMessageBridge& bridge = engine_.engineMessages();
        bridge.ClearEngineMessage();
        bridge.BuildEngineMessage("M", {buttons, helpContext, 0, 0}, {prompt, title, helpFile, text, ""});
        HeldEngineMessages += bridge.message();
        if (title.compare(0, 6, "SCRIPT") != 0) return;
        bridge.ClearEngineMessage();
        bridge.message() = HeldEngineMessages;
        bridge.SendEngineMessage();
        HeldEngineMessages.clear();
        return;
    }

    if (engine_.session().BrowserMode == 1 && title.compare(0, 6, "SCRIPT") == 0) {
        PageMessages.push_back(prompt);
        return;
    }

    MessageBoxRequest request{title.empty() ? ApplicationTitle : title, prompt, buttons, helpFile, helpContext};
    const bool okOnly = (buttons & 7) == 0;
    if (okOnly && engine_.scripts().RunDepth > 0 && !ShownInRun_.emplace(request.title, prompt).second) {
        MessageResult = ButtonOk;
        return;
    }
    const auto shownAt = std::chrono::steady_clock::now();
    MessageResult = engine_.ui().messageBox(request);
    UserWaitSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - shownAt).count();
}

std::string Messages::ReadIniValue(const std::string& section, const std::string& key, const std::string& file) {
    const IniFile ini(engine_.paths().toHost(file));
    return ini.read(section, key);
}

void Messages::ReadDefaultPrinter() {
    // The default destination of the printing system; the driver and port of old have no
    // counterpart there and are left empty.
    DefaultPrinterName = engine_.printing().printers().defaultPrinter();
    DefaultPrinterDriver.clear();
    DefaultPrinterPort.clear();
}

}  // namespace torvaline
