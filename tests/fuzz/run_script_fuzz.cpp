// RunScript: the input is a script section (an ID line and a body line per script); its
// first scripts run on a fresh engine and every run ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/text.h"
#include "fuzz/fuzz_engine.h"
#include "script/interpreter/script_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    const std::string section = fuzz::InputText(data, size);
    if (!fuzz.writeScripts(section)) return 0;
    // The same budget rule as in the program, small enough for many inputs a second.
    engine.scripts().RunBudget = 20'000;
    std::size_t at = 0;
    for (int script = 0; script < 3 && at < section.size(); ++script) {
        const std::size_t end = section.find("\r\n", at);
        const std::string id = Trim(section.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (!id.empty()) engine.scripts().RunScript(id);
        if (end == std::string::npos) break;
        const std::size_t body = section.find("\r\n", end + 2);  // the body line after the ID
        if (body == std::string::npos) break;
        at = body + 2;
    }
    return 0;
}
