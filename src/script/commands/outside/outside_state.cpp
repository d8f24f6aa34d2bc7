// The outside commands' state reached from the interpreter, and their settings and comma
// fields read.
#include "script/commands/outside/outside_state.h"

#include "script/commands/outside/outside_settings.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

OutsideCommandState& OutsideStateOf(Engine& engine) { return *engine.scripts().Outside; }

std::string OutsideSetting(Engine& engine, const std::string& section, const std::string& key) {
    const IniFile ini(engine.paths().toHost(engine.session().CompanyCode + "prod.ini"));
    return Trim(ini.read(section, key));
}

std::vector<std::string> CommaFields(const std::string& text, std::size_t most) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos && fields.size() + 1 < most;
         comma = text.find(',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

}  // namespace torvaline
