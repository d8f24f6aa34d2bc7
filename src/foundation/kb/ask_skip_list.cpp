// "ASKIPLST.txt" read whole on request; a code is found only when it lies inside one record.
#include "foundation/kb/ask_skip_list.h"

#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int recordLength = 72;
constexpr int codeLength = 8;
constexpr int resultLength = 36;

}  // namespace

void AskSkipList::load() {
    records_.clear();
    const auto file = engine_.paths().toHost(engine_.session().NewDataPath + "ASKIPLST.txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    records_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) records_.clear();
}

std::string AskSkipList::LookupAskSkipList(const std::string& code) {
    if (code == "999") {
        load();
        return {};
    }
    if (Trim(code).empty()) return {};
    const std::string padded = Left(code + Space(codeLength), codeLength);
    // A hit counts only when the code lies inside one record.
    for (int at = InStr(records_, padded); at != 0; at = InStr(records_, padded, at + 1)) {
        const int recordStart = (at - 1) / recordLength * recordLength + 1;
        if (at + codeLength <= recordStart + recordLength) return Mid(records_, recordStart, resultLength);
    }
    return {};
}

}  // namespace torvaline
