// The ask-skip list: "ASKIPLST.txt" in the data folder, fixed records of 72 characters,
// each holding an item's code (padded with blanks to 8 characters) somewhere in it. The
// file is read whole on request and held until it is read again.
#pragma once

#include <string>

namespace torvaline {

class Engine;

class AskSkipList {
public:
    explicit AskSkipList(Engine& engine) : engine_(engine) {}

    // "999" reads the file and gives ""; any other code gives the first 36 characters of
    // the record that holds it, or "" when no record does, the list was never read or the
    // file could not be read.
    std::string LookupAskSkipList(const std::string& code);

private:
    void load();

    Engine& engine_;
    std::string records_;
};

}  // namespace torvaline
