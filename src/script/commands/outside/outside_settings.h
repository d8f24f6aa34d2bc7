// The settings of the outside-service commands: values of the company's product INI file
// ("zzprod.ini" for edition zz), read afresh at each use so that a changed file counts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The trimmed value of the key; "" when the file, section or key is missing.
std::string OutsideSetting(Engine& engine, const std::string& section, const std::string& key);

// The text split at its commas into at most `most` fields, the last holding the rest, commas
// and all; fields are not trimmed.
std::vector<std::string> CommaFields(const std::string& text, std::size_t most = static_cast<std::size_t>(-1));

}  // namespace torvaline
