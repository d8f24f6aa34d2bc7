// Instance numbers outside the main store access: the few codes kept per instance without a
// leading "_", the tests of whether an instance number is in use, and the scripts' default
// answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Whether a code that does not begin "_" is still kept per instance (some codes of product
// "ep" in edition a3).
[[nodiscard]] bool IsInstancedVariable(const Session& session, std::string_view name);
// Whether a code of the store is addressed with its instance: a repeating-group code
// (beginning "_") or an instanced one.
[[nodiscard]] bool IsGroupCode(const Session& session, std::string_view name);

// True for 0, else when the number stands in the instance field of some cell.
[[nodiscard]] bool IsInstanceNumberUsed(Engine& engine, std::int32_t number);
// True when the number stands in the instance field of some cell (for product "ep", of the
// previous-responses store's names). Codes are matched at instance fields only, never
// inside a variable code.
[[nodiscard]] bool ContainsInstanceCode(Engine& engine, std::int32_t number);

// "SET DEFAULT code,value": gives an answer its default without overwriting an answer the
// user gave (unless "-RELD" holds "1").
void SetDefaultAnswer(Engine& engine, const std::string& text);

}  // namespace torvaline
