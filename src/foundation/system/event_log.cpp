// AppendToLog: one dated UTF-8 line appended to the working folder's log.
#include "foundation/system/event_log.h"

#include <cstdio>
#include <fstream>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "platform/clock.h"

namespace torvaline {

void AppendToLog(Engine& engine, const std::string& text) {
    const DateTime now = engine.clock().now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::ofstream out(engine.paths().homeFolder() / EventLogFileName, std::ios::binary | std::ios::app);
    if (!out) return;
    out << stamp << Cp1252ToUtf8(text) << '\n';
}

}  // namespace torvaline
