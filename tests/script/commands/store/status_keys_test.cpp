// SET STATUS on the file's status string, its RESET into the record's status fields, and
// UPDATE STATUS from the keys a script collected.
#include "script/commands/store/status_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_access.h"
#include "script/command_test_support.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// The sample's will product has the keys I, D, C, S, Q and A (key 1 reached at first).
class StatusKeysTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The fixture must be in place before the product is chosen, and the slots are asked after
        // that. Clearing the status string last makes every test begin with a blank one, whatever
        // the steps before it wrote.
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());
        StatusStringOf(engine()).clear();
    }
    std::string status() { return StatusStringOf(engine()); }
};

TEST_F(StatusKeysTest, OneLetterSetsItsCase) {
    run("SET STATUS D");
    EXPECT_EQ(status().substr(0, 6), "IDcsqa") << "a blank string starts from the initial one";
    // The string has a fixed length of 25 however few keys the product has; this one fills six
    // places.
    EXPECT_EQ(status().size(), 25u);
    run("SET STATUS d");
    EXPECT_EQ(status().substr(0, 6), "Idcsqa");
    // The digit is read from the string and not written into the test, since it depends on the
    // fixture. Naming it must find a match and leave it unchanged.
    const std::string count(1, status().back());
    run("SET STATUS " + count);
    EXPECT_EQ(status().back(), count[0]) << "the file-count digit matches itself";
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StatusKeysTest, FaultsLeaveTheStringAsItWas) {
    // A changed string shows more than a blank one: if a fault cleared or restarted it, the
    // comparison with before would fail.
    run("SET STATUS C");
    const std::string before = status();
    for (const auto& [statement, text] : std::vector<std::pair<const char*, const char*>>{
             {"SET STATUS reset", "Set Status too long. Only one Status key can be set at one time\r\n"},
             {"SET STATUS X", "Set Status Failed. Status character 'X' Not Found\r\n"}}) {
        // Clearing the boxes lets the count of one hold for each statement separately.
        ui().shown.clear();
        run(statement);
        ASSERT_EQ(ui().shown.size(), 1u) << statement;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        EXPECT_EQ(ui().shown[0].prompt.rfind(text, 0), 0u) << ui().shown[0].prompt;
        EXPECT_EQ(status(), before);
    }
}

TEST_F(StatusKeysTest, ResetFillsTheStatusFieldsOfTheRecord) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FieldNameAt, "Status");
    (void)records.actionData.set(1, FieldTypeAt, "10");
    (void)records.actionData.set(2, FieldNameAt, "SSTATUS");
    (void)records.actionData.set(2, FirstRecordColumn, "old");
    run("SET STATUS C");
    run("SET STATUS RESET");
    EXPECT_EQ(status().substr(0, 6), "Idcsqa");
    // The field takes ten characters of the 25, the six keys and four blanks. The C set just
    // before is lowercase again because the reset comes first.
    EXPECT_EQ(records.value(1), "Idcsqa    ");
    EXPECT_EQ(records.value(2), "");
}

TEST_F(StatusKeysTest, UpdateStatusMarksTheCollectedKeys) {
    store("TMPSTSTA", ">*DC");
    run("UPDATE STATUS");
    EXPECT_EQ(status().substr(0, 6), "IDCsqa");
}

TEST_F(StatusKeysTest, AStatusFieldOfTheRecordMarksItsKeysOnAFreshString) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FieldNameAt, "Status");
    (void)records.actionData.set(1, DataSourceAt, "STATUS,");
    (void)records.actionData.set(1, FirstRecordColumn, "DS");
    // The row has to be counted for POP DATA to take it in.
    records.TableCount = 1;
    // Q is set first to show that it does not survive. POP DATA starts again from the initial
    // string and marks D and S there, so the result is IDcSqa with a small q.
    run("SET STATUS Q");
    run("POP DATA");
    EXPECT_EQ(status().substr(0, 6), "IDcSqa");
}

}  // namespace
}  // namespace torvaline::testing
