// The odbc.ini a test's scripts name ("SET ODBCINIPATH odbc"): the data source of the test
// servers, its sessions searching the test's own schema first, so that tests running side
// by side on the one PostgreSQL database keep apart.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "support/services.h"

namespace torvaline::testing {

inline void WriteSchemaOdbcIni(Engine& engine, const std::string& schema) {
    std::ifstream in(ServiceValue("ODBCINI"), std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    const std::filesystem::path folder = engine.paths().toHostForWriting("odbc\\odbc.ini").parent_path();
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "odbc.ini", std::ios::binary);
    std::filesystem::permissions(folder / "odbc.ini",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    out << source.str() << "\nConnSettings = SET search_path TO " << schema << "\n";
}

}  // namespace torvaline::testing
