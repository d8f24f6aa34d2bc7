// What the script commands need of subsystems that are not built yet: their values, and
// plain stand-ins for their operations (bodies in engine/stand_ins.cpp). Each moves to its
// own subsystem when that lands, and the commands then reach it there.
#pragma once

#include <string>
#include <string_view>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

class CommandNeighbours {
public:
    explicit CommandNeighbours(Engine& engine) : engine_(engine) {}

    // Web page generation: the normalised value of an XPath ("!" form) or attribute ("@"
    // form) of the loaded XML document.
    std::string LookupXmlNodeValue(const std::string& key);
private:
    Engine& engine_;
};

}  // namespace torvaline
