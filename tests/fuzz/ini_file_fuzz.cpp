// The INI reader and writer: any file reads, and a key written reads back as written with
// every other key of the file still there and unchanged.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "foundation/config/ini_file.h"
#include "foundation/text/text.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    fuzz.writeFile("fuzz.ini", fuzz::InputText(data, size));
    IniFile ini(fuzz.home() / "fuzz.ini");
    std::map<std::pair<std::string, std::string>, std::string> before;
    const std::vector<std::string> sections = ini.sections();
    for (const std::string& section : sections)
        for (const std::string& key : ini.keys(section)) {
            bool found = false;
            const std::string value = ini.read(section, key, &found);
            if (found) before[{section, key}] = value;
        }

    const std::string target = sections.empty() ? std::string("Fuzz") : sections.front();
    for (const auto& [section, key] :
         {std::pair<std::string, std::string>{target, "FuzzKey"}, {"New Fuzz Section", "k"}}) {
        if (!ini.write(section, key, "written value")) continue;
        if (ini.read(section, key) != "written value") __builtin_trap();
        for (const auto& [where, value] : before) {
            // Sections and keys are found without regard to case.
            if (UCase(where.first) == UCase(section) && UCase(where.second) == UCase(key)) continue;
            bool found = false;
            const std::string now = ini.read(where.first, where.second, &found);
            if (!found || now != value) __builtin_trap();
        }
    }
    return 0;
}
