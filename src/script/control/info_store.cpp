// The info store's look-up: an entry found by its cell name among the loaded names.
#include "script/control/info_store.h"

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

int FindInfoStoreEntry(const InfoStoreData& store, const std::string& name) {
    const std::string code = name.starts_with('z') ? name.substr(1) : Left(name, 7);
    const std::string key = Left(code + Space(8), 8);
    for (int at = InStr(store.Names, key); at > 0; at = InStr(store.Names, key, at + 1))
        if ((at - 1) % 10 == 0) return (at - 1) / 10 + 1;
    return 0;
}

std::string LookupInfoStore(Engine& engine, const std::string& name) {
    const InfoStoreData& info = engine.scripts().InfoStore;
    const int entry = FindInfoStoreEntry(info, name);
    engine.store().LastFoundPosition = entry;
    if (entry == 0 || entry > static_cast<int>(info.Values.size())) return {};
    return info.Values[static_cast<std::size_t>(entry - 1)];
}

}  // namespace torvaline
