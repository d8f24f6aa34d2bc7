// The test product "lp" of tests/fixtures/lpa added to the sample edition in a test's home:
// its data file beside the sample's, its catalogue lines in the product INI file, the
// product table and the activity list read again.
#pragma once

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

inline void AddLpaTestProduct(Engine& engine, const std::filesystem::path& home) {
    const std::filesystem::path fixture = FixturesDir() / "lpa";
    std::filesystem::copy_file(fixture / "data" / "zzDATA.lpB", home / "data" / "zzDATA.lpB",
                               std::filesystem::copy_options::overwrite_existing);
    IniFile lines(fixture / "zzprod_lp.ini");
    IniFile product(engine.paths().toHost(engine.company().ProductIniPath));
    for (const std::string& section : lines.sections())
        for (const std::string& key : lines.keys(section))
            EXPECT_TRUE(product.write(section, key, lines.read(section, key)));
    engine.catalogue().LoadProductTable();
    engine.activity().LoadActivityList();
}

}  // namespace torvaline::testing
