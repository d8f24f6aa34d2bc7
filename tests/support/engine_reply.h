// The reply the engine-hosted mode left for the questionnaire-engine control in
// "temp\Torvin.Tmp": read and removed, as the control does.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline::testing {

// The reply as written (escaped), or "" when there is none; the file is removed.
inline std::string TakeEngineReply(Engine& engine) {
    const std::filesystem::path file = engine.paths().toHost(EngineReplyFile);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::filesystem::remove(file);
    return text.str();
}

}  // namespace torvaline::testing
