// The signing block that closes a will or codicil: the dotted signature lines of the two
// witnesses and of the testator (or both testators of a joint will), and, when a testator
// cannot sign normally, the certificate of the person who attests the signing by mark or by
// another's hand. The text carries the layout codes of document text ("&&", "TAB(n) ",
// "UDL", "RGT"); the document reads it through the computed name "SIGNTEXT".
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Builds the block from the answers; reads the store only. The Afrikaans wording is chosen
// when the document language answer "AIN1H" is "B".
std::string BuildAttestationClause(Engine& engine);

}  // namespace torvaline
