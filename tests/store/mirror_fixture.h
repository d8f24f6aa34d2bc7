// The mirror pair of tests/fixtures/mirror: the second client's interview (jones.wq2) open
// in edition a9, and the first client's (jones.wq1) ready to be loaded into the
// previous-responses tables, with helpers that read those tables.
#pragma once

#include <string>

#include "engine/session.h"
#include "store/answers/previous_responses.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/interview_fixture.h"
#include "store/store_fixture.h"

namespace torvaline::testing {

class MirrorTest : public StoreTest {
protected:
    void SetUp() override {
        useFixture("mirror");
        Session& session = engine().session();
        session.CompanyCode = "a9";
        session.ProductCode = "wq";
        session.CurrentFileName = "jones.wq2";
        placeInterview("jones.wq1");
        placeInterview("jones.wq2");
        access("LOAD", "jones.wq2");
        // Every answer of the open interview is on the route.
        routeAllBut({});
    }

    // Builds a fixture source into the file of the same name without ".src".
    void placeInterview(const std::string& fileName) {
        writeFile(fileName, BuildInterviewFixture(home() / (fileName + ".src")));
    }
    // The first client's answers in the first table.
    void loadFirstClient() {
        std::string error;
        ASSERT_TRUE(LoadPreviousResponseFile(engine(), "jones.wq1", previous(), error)) << error;
    }

    PreviousResponseStore& previous() { return store().sessionValues().PreviousResponses; }
    // The value of the first cell of a name (an 8-character code, or a whole 10-character
    // cell) in a table; "(none)" when no cell has it.
    static std::string valueIn(const PreviousResponseTable& table, const std::string& name) {
        const int at = FirstCellStart(table.Names, name.size() == 10 ? name : PadTo(name, 8));
        return at == 0 ? "(none)" : table.Values[static_cast<std::size_t>(at / 10 + 1)];
    }
    std::string earlier(const std::string& name) { return valueIn(previous(), name); }
    std::string earlier(const std::string& code, int instance) { return earlier(instanced(code, instance)); }
};

}  // namespace torvaline::testing
