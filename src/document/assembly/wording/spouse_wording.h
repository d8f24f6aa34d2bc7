// The spouse and partner wording of documents: "my wife", "my husband" and "my partner"
// rewritten by the client's partner-status answers and the edition, the spouse word put in
// front of a wife's or husband's name, step-children worded through the partner, and the
// possessive phrases swapped in the stored answers when a status answer changes.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The text with every spouse phrase rewritten.
std::string RewriteSpouseWording(Engine& engine, const std::string& text);
// "my wife ", "my husband " (or the partner word ...) when the reference text begins with
// the wife's or the husband's name; "" otherwise.
std::string SpouseWordForName(Engine& engine, const std::string& reference);
// "step-son" and "step-daughter" worded through the partner's name where the edition does.
std::string DescribePartnerRelation(Engine& engine, const std::string& word);
// "HUSBANDS-PARTNERS", "PARTNERS-HUSBANDS", "WIFES-PARTNERS", "PARTNERS-WIFES": every
// stored answer's possessive phrase swapped; any other code does nothing.
void SwapPartnerWording(Engine& engine, const std::string& code);

}  // namespace torvaline
