// MARKETING CARD and ADDRESS LABEL: a card or an address label printed on the printer the
// answers name, each step noted in a progress trace that an error message shows.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

void MarketingCard(ScriptContext& context, const std::string& argument);
void AddressLabel(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
