// A box shown straight through the Ui, or logged and answered with its default button when
// nobody can answer it.
#include "foundation/system/direct_message_box.h"

#include "engine/engine.h"
#include "foundation/system/event_log.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "webservice/host/service_session.h"

namespace torvaline {

int ShowBoxDirectly(Engine& engine, const std::string& title, const std::string& prompt, int style) {
    if (engine.messages().EngineHostMode || engine.service().WebServiceRunning()) {
        AppendToLog(engine, "Box not shown, nobody to answer it: " + title + ": " + prompt);
        return DefaultButtonOf(style);
    }
    MessageBoxRequest request;
    request.title = title;
    request.prompt = prompt;
    request.buttons = style;
    return engine.ui().messageBox(request);
}

}  // namespace torvaline
