// The interview's answers placed into the answers document, by product (the writing map).
// Every text is the stored value less its two-character status prefix (nothing for an
// unanswered question); choice answers and
// the four totals are taken whole; conditions test the stored value as it stands. Single
// values replace their element or are appended to its container; person lists reuse the
// n-th "Person" of their container (emptied first) or append one, and leave the Persons
// beyond the last written as they were. Containers are never created.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace torvaline {

class Engine;

// Places "BinaryFilename" (the interview file's path in the exchange folder) and the values
// of `productCode` into `document`, whose root element must be "ROOT". A value whose
// container is missing shows the placing error box; the others are still placed.
void PlaceAnswersInDocument(Engine& engine, pugi::xml_document& document, const std::string& productCode,
                            const std::string& binaryFilename);

}  // namespace torvaline
