// The launch file's client details written into the answer store, by product (the reading
// map). Elements are read below "TorvalineDataBlock"; names and titles are stored with the
// text prefix ">*", alias, date of birth, address lines, telephone numbers and e-mail
// addresses with ">A"; choice answers are bare letters. Codes: "Gender" "M"/"F" give "A"/"B";
// "MaritalStatus" "S", "M", "C", "L" give "A", "B", "H", "D" ("W" and others nothing).
// Full names join first, middle and surname with one blank between each, so an empty
// middle name leaves two blanks.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace torvaline {

class Engine;

// Writes the launch document's client details for `productCode`, in the order of the map's
// rows. A code the map does not name writes nothing.
void WriteLaunchDetailsToStore(Engine& engine, const pugi::xml_document& launch, const std::string& productCode,
                               bool interviewOnlyMode);

}  // namespace torvaline
