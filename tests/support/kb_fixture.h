// Knowledge-base data files for one test, built with kbc from member sources written in the
// test itself. Header only: only the engine tests link the builder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "kbc/kb_builder.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

// A member source: its file name ("zz.qst", "zzlists.lst", "zzcond.bin") and content.
using KbSource = std::pair<std::string, std::string>;

// Builds `dataFolder`/`fileName` ("zzDATA.wqB") from the sources; the sources are written
// beside it in a folder of their own.
inline void BuildKbDataFile(const std::filesystem::path& dataFolder, const std::string& fileName,
                            const std::vector<KbSource>& sources) {
    const std::filesystem::path sourceFolder = dataFolder / "sources" / fileName;
    std::filesystem::remove_all(sourceFolder);
    std::filesystem::create_directories(sourceFolder);
    for (const auto& [name, content] : sources) {
        std::ofstream out(sourceFolder / name, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    const auto failure = kbc::BuildDataFile(sourceFolder, dataFolder / fileName);
    ASSERT_FALSE(failure) << failure->message();
}

// Makes the session that of `edition` and `product` with the data folder "data\" of the
// engine's home.
inline void UseProduct(Engine& engine, const std::string& edition, const std::string& product) {
    Session& session = engine.session();
    session.CompanyCode = edition;
    session.ProductCode = product;
    session.NewDataPath = "data\\";
}

// An engine on an empty home with the session of edition "zz" and product "wq", whose data
// files a test builds from sources in its data folder.
class KbProductTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());  // every answer a test stores is on the route
    }
    void build(const std::string& fileName, const std::vector<KbSource>& sources) {
        BuildKbDataFile(home() / "data", fileName, sources);
    }
    // Writes a stored answer through AccessStore: `value` is the op that the store writes.
    void storeAnswer(std::string name, std::string value) {
        std::string option;
        engine().store().AccessStore(name, value, option);
    }
};

}  // namespace torvaline::testing
