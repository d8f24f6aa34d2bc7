// The settings of the outside-service commands: values of the company's product INI file
// ("zzprod.ini" for edition zz), read afresh at each use so that a changed file counts.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The trimmed value of the key; "" when the file, section or key is missing.
std::string OutsideSetting(Engine& engine, const std::string& section, const std::string& key);

}  // namespace torvaline
