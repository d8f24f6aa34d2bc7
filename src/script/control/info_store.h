// The info store: selected answers of another interview file, loaded by LOAD INFO without
// opening that file, laid out like the answer store's own names. The answer store reads it
// through LookupInfoStore.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

struct InfoStoreData {
    // Cells of 10 characters, each an 8-character variable code padded with blanks and two
    // instance characters; entry n of Values belongs to the cell at 10 * (n - 1) + 1.
    std::string Names;
    std::vector<std::string> Values;

    void Clear() {
        Names.clear();
        Values.clear();
    }
};

// The entry number (1-based) of the cell that `name` looks up, 0 when there is none. The
// key is the name without a leading "z", else its first 7 characters, padded to 8: only a
// find at a cell boundary counts.
int FindInfoStoreEntry(const InfoStoreData& store, const std::string& name);

class Engine;

// The info store of the scripts (another interview file's answers): the value of a name.
std::string LookupInfoStore(Engine& engine, const std::string& name);

}  // namespace torvaline
