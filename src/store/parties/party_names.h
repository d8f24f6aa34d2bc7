// Party names, salutations and pronouns: the computed names that address the clients of an
// interview (the partner's full name, forenames, surname or initials, a salutation for one
// client or a couple, the pronoun that fits, a joint-account line, the medical
// practitioner's name and address, the joined client addresses, the attestation clause).
// The computed-name table (name_table.cpp) recognises them by stage and edition set and
// hands each to PartyName.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct NameCall;

// The value of a party name; the name's key 9 chooses it. "_CH22" with none of its tests
// met declines, so the stored answer is read; "VANNAMES" written stores the names it holds.
std::string PartyName(NameCall& call);

// Edition a1's trust-institution working values: five stores written from the answer
// "ANSE500" (nothing for an answer outside the three institutions).
void FillTrustWorkingValues(Engine& engine);

}  // namespace torvaline
