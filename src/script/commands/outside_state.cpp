#include "script/commands/outside_state.h"

#include "script/commands/outside_settings.h"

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

}  // namespace torvaline
