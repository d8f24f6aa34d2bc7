// The record statements the scripts have so far: the search options that come later say so
// and search nothing.
#include "script/commands/record_statements.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "platform/ui.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

class RecordStatementsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("");
    }
};

TEST_F(RecordStatementsTest, SearchOptionsNotYetTakenAreRefusedAndSearchNothing) {
    for (const char* statement : {"DO SEARCH TOP 20", "DO SEARCH TO FILE out\\found.txt", "DO SEARCH TO SNAP"}) {
        engine().headlessUi()->shown.clear();
        engine().database().action.SqlText.clear();
        run(statement);
        ASSERT_EQ(engine().headlessUi()->shown.size(), 1u) << statement;
        EXPECT_EQ(engine().headlessUi()->shown[0].title, "Script Error");
        EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1) << statement;
        EXPECT_EQ(engine().database().action.SqlText, "") << "no statement ran";
    }
}

}  // namespace
}  // namespace torvaline::testing
