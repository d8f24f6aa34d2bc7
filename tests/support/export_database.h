// The export tests' folders: interview files in "data\", the export database
// "db\zzexport.mdb" (an SQLite file), both made empty in the test's home.
#pragma once

#include <filesystem>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"

namespace torvaline::testing {

inline void UseExportFolders(Engine& engine, const std::filesystem::path& home) {
    engine.session().SourcePath = "data\\";
    engine.session().DatabasePath = "db\\";
    engine.database().settings.DbName = "zzexport";
    std::filesystem::create_directories(home / "data");
    std::filesystem::create_directories(home / "db");
}

}  // namespace torvaline::testing
