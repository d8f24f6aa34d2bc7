// Previous entries: the names, addresses, groups and gifts already typed elsewhere in the
// interview, offered again by the pick lists ("PreNames", "PreAdds", "PreGrps", "PreGifts").
// A record file per kind lists the store variables that feed it.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The kind's stored selection (or "§" when there is none) followed by each new entry and a
// "§" after it. `kind` is "QNames", "QAddrs", "QGroup" or "QGifts"; the record file is the
// edition code, the kind and ".dat" in the data folder. A missing file gives "".
std::string BuildPreviousEntryList(Engine& engine, const std::string& kind);

}  // namespace torvaline
