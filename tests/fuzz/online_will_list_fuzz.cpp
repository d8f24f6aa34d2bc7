// The online will service's list of wills: the input is what the online importer wrote for
// a search, read into the list of the sample's "Import from Online Service" window. The
// list keeps at most fifty rows, each keyed by its entry's ID, each ID once; a row picked
// is the row selected.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "exchange/online/online_will_list.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    ImportFromService window(fuzz.engine());
    window.Load();
    window.ReadWillList(fuzz::InputText(data, size));
    if (window.Rows.size() > 50) __builtin_trap();
    std::set<std::string> keys;
    for (const WillListRow& row : window.Rows)
        if (!row.key.starts_with("Key") || !keys.insert(row.key).second) __builtin_trap();
    if (!window.Rows.empty()) {
        window.WillListClicked(static_cast<int>(window.Rows.size()) - 1);
        if (window.SelectedRow != static_cast<int>(window.Rows.size()) - 1) __builtin_trap();
    }
    return 0;
}
