// The files of one product in the web root, written when the service starts: the button
// image pre-load script, the question page and navigation style sheets, and the charity
// categories script.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Writes the four files for `pageProduct` with the current profile into the web root
// setting's folder, replacing older copies. A failure shows "Error Creating Product Script
// File" and writes nothing further for the product.
void WriteProductScripts(Engine& engine, const std::string& pageProduct);

}  // namespace torvaline
