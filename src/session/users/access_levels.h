// Access levels and view-only locks: the four level tests, the per-product access string
// (an entry per product: code 1-2, enabled 3, identified-client flag 4, level digit 6),
// and the rules that decide whether the open questionnaire may only be viewed.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The current level: the product's digit with "New Security" on, else the user's level.
[[nodiscard]] bool AccessLevelIs(Engine& engine, int level);
[[nodiscard]] bool AccessLevelBelow(Engine& engine, int level);
[[nodiscard]] bool AccessLevelAbove(Engine& engine, int level);
[[nodiscard]] bool AccessLevelIsNot(Engine& engine, int level);

// The current product's level digit; "0" with "New Security" off or no entry for it.
std::string GetProductAccessLevel(Engine& engine);
// "1" when the current product's entry allows identified clients, else "0".
std::string GetProductUserFlag(Engine& engine);
// "1" when the access string holds the code (empty: the current product) followed by "1".
std::string IsProductEnabled(Engine& engine, const std::string& productCode);

// 1 when the open questionnaire may only be viewed, 0 when it may be changed. May show the
// "another region" notice, once per client reference.
int IsQuestionnaireLocked(Engine& engine);

}  // namespace torvaline
