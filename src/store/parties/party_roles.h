// Two questions about the parties of an interview (the first client and the second client
// of a couple): whether a couple role belongs to the second client, and a party's date of
// birth as the identity number gives it.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// Whether a couple role ("INW", "INH", "MALE", "FEMALE") belongs to the second client: -1
// true, 0 false. No second client ("GNAMES2" empty), or any other role, gives false.
int IsSecondPartyRole(Engine& engine, std::string_view role);

// The date of birth in the 13-digit identity number of the first party (or of the second
// when `party` is 2), as "dd/mm/yyyy"; "1" when the number fails its check or the date is
// impossible, in the future or of a person under age. The two-digit year is put in the
// 2000s unless that date lies in the future, then in the 1900s.
std::string DateOfBirthFromIdNumber(Engine& engine, int party);

}  // namespace torvaline
