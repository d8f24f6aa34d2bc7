// The script section of the knowledge base: its member name and its records, each an ID
// line (the first six characters, trailing blanks removed, are the script ID) and a body
// line (the statements separated by "><").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

// The member holding the scripts: the company code, "Action.", the product code (or the
// product of "USE SCRIPT FROM") and "s".
std::string ScriptSectionName(const std::string& companyCode, const std::string& productCode);

// One line of a member as the knowledge-base line reader gives it: up to a CR, the byte
// after the CR skipped, a leading and then a trailing double quote removed. `position`
// (0-based) moves past the line.
std::string ReadMemberLine(std::string_view member, std::size_t& position);

// The body of the first record whose ID is `scriptId` (compared exactly), with every run of
// separators collapsed to one; nothing when no record has that ID.
[[nodiscard]] std::optional<std::string> FindScriptBody(std::string_view member, const std::string& scriptId);

}  // namespace torvaline
