// The sample will's data file built again for one test from its member sources, each passed
// through the test's change first. Engine tests only (they know the sources' folder and link
// the builder).
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_tables.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {

// Builds kb/zz's "zzDATA.wqB" again in `home`'s data folder, each member source first
// passed through `change` (its file name and text), and loads the product's tables from it.
inline void RebuildSampleData(Engine& engine, const std::filesystem::path& home,
                              const std::function<void(const std::string& file, std::string& text)>& change) {
    const std::filesystem::path source = std::filesystem::path(TORVALINE_KB_SOURCE_DIR) / "zz" / "data" / "zzDATA.wqB";
    std::vector<KbSource> sources;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        change(entry.path().filename().string(), text);
        sources.emplace_back(entry.path().filename().string(), text);
    }
    engine.kbFile().CloseKbFile();
    BuildKbDataFile(home / "data", "zzDATA.wqB", sources);
    engine.kbTables().LoadedProductCode.clear();
    engine.kbTables().InitProductTables();
}

}  // namespace torvaline::testing
