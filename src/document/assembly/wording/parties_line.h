// The parties line of documents, letters and covers: the client, or both clients of a
// mirror or joint file, by title, forenames and surname.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// `fullNames` 1 names the clients in full, 0 by surnames; `firstOnly` 1 names the first
// client alone (the general family).
std::string BuildPartiesLine(Engine& engine, int fullNames, int firstOnly);

}  // namespace torvaline
