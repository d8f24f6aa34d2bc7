// The refresh of the auto-insert fields of every rich-text answer (edition a3, product
// "ep"): each takes the current value of the list or free-type field it names, with the
// grammar asked for ("/FN" first names, "/IA" is or are, "/MF" a possessive pronoun).
#pragma once

#include <string>

namespace torvaline {

class Engine;

void updateAutoInserts(Engine& engine);

// A value under a modifier ("/FN", "/IA", "/MF"; anything else leaves it).
std::string ApplyAutoInsertModifier(Engine& engine, const std::string& modifier, const std::string& value);
std::string FirstNamesOf(const std::string& value);

}  // namespace torvaline
