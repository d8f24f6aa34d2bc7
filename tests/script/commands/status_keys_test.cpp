// SET STATUS on the file's status string, its RESET into the record's status fields, and
// UPDATE STATUS from the keys a script collected.
#include "script/commands/status_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_access.h"
#include "engine/startup_neighbours.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class StatusKeysTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The string has 25 characters: a letter per key from the left, blanks for the unused
        // places, and a digit at the end. A capital means the key is set, so A is set from the
        // start.
        engine().startupNeighbours().initialStatus = "Abc" + std::string(21, ' ') + "1";
        // An empty status string makes the first status command of a test begin from
        // initialStatus.
        StatusStringOf(engine()).clear();
    }
    std::string status() { return StatusStringOf(engine()); }
};

TEST_F(StatusKeysTest, OneLetterSetsItsCase) {
    run("SET STATUS B");
    EXPECT_EQ(status().substr(0, 3), "ABc") << "a blank string starts from the initial one";
    run("SET STATUS b");
    EXPECT_EQ(status().substr(0, 3), "Abc");
    // The digit at the end can be named like a key. It has no other case, so the string stays as
    // it was.
    run("SET STATUS 1");
    EXPECT_EQ(status().back(), '1');
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StatusKeysTest, FaultsLeaveTheStringAsItWas) {
    // Setting C first makes the string differ from the initial one, so a fault that started it
    // afresh would be noticed.
    run("SET STATUS C");
    const std::string before = status();
    // Lowercase "reset" is not taken as the RESET keyword and is judged as a key of five letters,
    // hence the length message.
    for (const auto& [statement, text] : std::vector<std::pair<const char*, const char*>>{
             {"SET STATUS reset", "Set Status too long. Only one Status key can be set at one time\r\n"},
             {"SET STATUS X", "Set Status Failed. Status character 'X' Not Found\r\n"}}) {
        ui().shown.clear();
        run(statement);
        ASSERT_EQ(ui().shown.size(), 1u) << statement;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        // rfind with position 0 tests whether the prompt begins with the text; whatever follows it
        // is not compared.
        EXPECT_EQ(ui().shown[0].prompt.rfind(text, 0), 0u) << ui().shown[0].prompt;
        EXPECT_EQ(status(), before);
    }
}

// Row 1 receives the first ten characters of the string after the reset, "Abc" and seven blanks.
// Row 2 ends up empty, which shows that its old value is replaced too.
TEST_F(StatusKeysTest, ResetFillsTheStatusFieldsOfTheRecord) {
    RecordArray& records = engine().database().records;
    records.actionData.set(1, FieldNameAt, "Status");
    records.actionData.set(1, FieldTypeAt, "10");
    records.actionData.set(2, FieldNameAt, "SSTATUS");
    records.actionData.set(2, FirstRecordColumn, "old");
    run("SET STATUS C");
    run("SET STATUS RESET");
    EXPECT_EQ(status().substr(0, 3), "Abc");
    EXPECT_EQ(records.value(1), "Abc       ");
    EXPECT_EQ(records.value(2), "");
}

TEST_F(StatusKeysTest, UpdateStatusMarksTheCollectedKeys) {
    // B and C are marked on the initial string, where A is already set, which gives ABC.
    store("TMPSTSTA", ">*BC");
    run("UPDATE STATUS");
    EXPECT_EQ(status().substr(0, 3), "ABC");
}

}  // namespace
}  // namespace torvaline::testing
