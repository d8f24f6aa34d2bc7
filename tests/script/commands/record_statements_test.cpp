// The record statements: routing by table kind and environment, the search options, the
// short list on the desktop and in the browser, DBMODE and READXMLRESPONSE.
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

TEST_F(RecordStatementsTest, BadSearchOptionsAreRefusedAndSearchNothing) {
    for (const char* statement : {"DO SEARCH TOP x", "DO SEARCH TOP 0", "DO SEARCH TOP 40000", "DO SEARCH TOP 2O TO FILE a.txt"}) {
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
