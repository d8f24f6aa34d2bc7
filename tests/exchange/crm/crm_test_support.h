// The sample edition linked to the customer-relationship system, with the launch file of one
// product (tests/fixtures/crm/launch_<product>.xml) in its exchange folder under the client
// id "C1001".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/calculations.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_link.h"
#include "foundation/config/path_mapper.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "support/route_fixture.h"
#include "support/sample_edition.h"

namespace torvaline::testing {

inline std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string CrmFixture(const std::string& name) { return ReadFileBytes(FixturesDir() / "crm" / name); }

class CrmLinkedTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        CrmLink& link = engine().crmLink();
        link.CrmLinkedMode = true;
        link.LaunchId = "C1001";
        AskEverySlot(engine());  // every answer a test stores is on the route
    }
    std::filesystem::path exchangeFile(const std::string& name) {
        return engine().paths().toHost(engine().session().ExplorerPath) / name;
    }
    void useLaunchFile(const std::string& product) {
        writeExchangeFile("Launch_C1001.xml", CrmFixture("launch_" + product + ".xml"));
    }
    void writeExchangeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(exchangeFile("").parent_path());
        std::ofstream(exchangeFile(name), std::ios::binary) << bytes;
    }
    std::string answersFile() { return ReadFileBytes(exchangeFile("C1001.xml")); }
    void answer(const std::string& name, const std::string& value) { engine().store().Write(name, value); }
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
    // The value in the answer's cell, as written (a look may tidy it).
    std::string rawValue(const std::string& name) {
        const StoreCells& cells = engine().store().cells();
        const int at = cells.Find(PadTo(name, 8));
        return at == 0 ? std::string() : cells.Value(StoreCells::SlotOfPosition(at));
    }
    // The totals MATH101 ... are calculations: their table entries.
    void totals(const std::vector<std::pair<int, std::string>>& entries) {
        for (const auto& [number, text] : entries)
            engine().document().calculations().FirstTable[static_cast<std::size_t>(number)] = text;
    }
};

}  // namespace torvaline::testing
