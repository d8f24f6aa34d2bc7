// An engine with a script section of its own: the sample edition "zz", product "wq", in the
// corporate launch mode, with the data file written from the records a test gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/session.h"
#include "kbc/kb_builder.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

class ScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setScriptSession();
    }
    // Makes the engine on `fixture` ("kb:zz" for the sample edition) with the same session.
    void useScriptFixture(const std::string& fixture) {
        useFixture(fixture);
        setScriptSession();
    }

    // Edition "zz", product "wq", data folder "data\", corporate mode.
    void setScriptSession() {
        Session& session = engine().session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.NewDataPath = "data\\";
        engine().sessions().CorporateMode = true;
        AskEverySlot(engine());  // every answer a test stores is on the route
    }

    ScriptInterpreter& scripts() { return engine().scripts(); }

    // Writes the data file "data\zzDATA.<product>B" with the script section `member`
    // (records of ID line and body line, each ended by CR LF).
    void writeSection(const std::string& member, const std::string& product = "wq") {
        std::string content;
        ASSERT_FALSE(kbc::PackDataFile({{"zzAction", member, "zzAction"}}, content));
        writeFile("data/zzDATA." + product + "B", content);
    }
    // The same from (ID, body) pairs.
    void writeScripts(const std::vector<std::pair<std::string, std::string>>& records,
                      const std::string& product = "wq") {
        std::string member;
        for (const auto& [id, body] : records) member += id + "\r\n" + body + "\r\n";
        writeSection(member, product);
    }

    void run(const std::string& id, const std::string& mode = {}) { scripts().RunScript(id, mode); }

    std::string stored(std::string name) {
        std::string op = "LOOK";
        std::string option = "ANY";
        return engine().store().AccessStore(name, op, option);
    }
    void store(std::string name, std::string value) {
        std::string option;
        engine().store().AccessStore(name, value, option);
    }

    // The lines that "<...>" statements collected: which statements ran, in order.
    std::string collected() { return scripts().XmlStringBuffer; }

    std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        for (const auto& box : ui().shown) texts.push_back(box.title + ": " + box.prompt);
        return texts;
    }
};

}  // namespace torvaline::testing
