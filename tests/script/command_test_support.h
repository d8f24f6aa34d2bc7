// Runs single statements through their command-table rows, as the statement loop hands
// them over, on a fresh engine; with helpers for the store cells they read and write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

// The bytes of a file the commands wrote ("" when it is missing).
inline std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `statement` (trimmed, substituted) through the row that takes it.
inline void RunStatement(Engine& engine, const std::string& statement) {
    const CommandRow* row = FindCommand(statement);
    ASSERT_NE(row, nullptr) << statement;
    ScriptRun scriptRun;
    ScriptContext context{engine, engine.scripts(), scriptRun, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
}

class CommandTest : public EngineTest {
protected:
    // Every answer a test stores is on the route.
    void SetUp() override {
        EngineTest::SetUp();
        AskEverySlot(engine());
    }

    void run(const std::string& statement) { RunStatement(engine(), statement); }

    // The cell of a variable code at an instance, as the commands name it.
    static std::string cell(const std::string& code, std::int32_t instance = 0) {
        return StoreCellName(code, instance);
    }

    void store(const std::string& name, const std::string& value) { WriteStore(engine(), name, value); }
    std::string stored(const std::string& name) { return LookStore(engine(), name, "ANY"); }
    void answer(const std::string& code, const std::string& value, std::int32_t instance = 0) {
        store(cell(code, instance), value);
    }
    std::string answerOf(const std::string& code, std::int32_t instance = 0) { return stored(cell(code, instance)); }
    // A session value ("-" name or "KSTORE" slot) without the status prefix a read gives it.
    std::string sessionValue(const std::string& name) { return WithoutStatusPrefix(stored(name)); }

    ScriptInterpreter& scripts() { return engine().scripts(); }
    // "SUCCESS", "FAILED", or the two flags when they are not one of the two outcomes.
    std::string outcome() {
        const auto failed = scripts().ScriptFailedFlag;
        const auto success = scripts().ScriptSuccessFlag;
        if (failed == 0 && success == 1) return "SUCCESS";
        if (failed == 1 && success == 0) return "FAILED";
        return "FAILED=" + std::to_string(failed) + " SUCCESS=" + std::to_string(success);
    }
    // The titles and texts of the boxes shown, one line each.
    std::string boxes() {
        std::string text;
        for (const auto& box : ui().shown) text += box.title + ": " + box.prompt + "\n";
        return text;
    }
};

}  // namespace torvaline::testing
