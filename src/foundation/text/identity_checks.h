// Answer checks by name: the form of an e-mail address and the check digit of a 13-digit
// identity number. Both give 0 for a valid answer and 1 for an invalid one.
#pragma once

#include <string_view>

namespace torvaline {

// One "@" between a non-empty local part and a domain holding a "."; letters, digits,
// "_", "-" and "." in both parts, and "+" and "'" in the local part; neither part begins or ends
// with "." or holds "..".
int ValidateEmailAddress(std::string_view text);
// Thirteen digits whose last is the Luhn check digit of the first twelve. An empty text
// passes (the answer is optional); a last character that is not a digit fails.
int ValidateIdNumber(std::string_view text);

}  // namespace torvaline
