// The client short list: rows of the records found, repeats, the fetch limit, a single row
// taken at once, and the engine message in engine-hosted mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "database/records/action_data.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "questionnaire/page/aids/client_short_list.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"
#include "support/engine_reply.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

const std::string F(1, '\x81');

class ClientShortListTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        field(1, "SURNAME");
        field(2, "FORENAME");
        field(3, "BinaryFilePath");
    }
    ActionData& table() { return engine().database().records.actionData; }
    void field(int f, const std::string& name) { (void)table().set(f, FieldNameAt, name); }
    void record(int i, const std::string& surname, const std::string& forename) {
        (void)table().set(1, FirstRecordColumn - 1 + i, surname);
        (void)table().set(2, FirstRecordColumn - 1 + i, forename);
        (void)table().set(3, FirstRecordColumn - 1 + i, "/data/x.wq1");
        engine().database().records.ListRowCount = std::max(engine().database().records.ListRowCount, i);
    }
    int shownCount = 0;
    void countShown() {
        ui().onWindow("SelectDlg", [this](ModalWindow& window) {
            ++shownCount;
            window.closeBox();
        });
    }
};

TEST_F(ClientShortListTest, RowsDropFileFieldsAndMarkEmptyOnes) {
    record(1, " Smith ", "John");
    record(2, "Jones", "");
    EXPECT_THAT(ClientShortListRows(engine()), ElementsAre("Smith" + F + "John" + F, "Jones" + F + "---" + F));
    countShown();
    EXPECT_EQ(ShowClientShortList(engine()), 2);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(engine().session().PendingAction.substr(0, 17), "LtLfa|DShort List");
}

TEST_F(ClientShortListTest, RepeatsAreListedOnceAndALoneRowIsTakenAtOnce) {
    record(1, "Smith", "John");
    record(2, "Smith", "John");
    countShown();
    EXPECT_EQ(ShowClientShortList(engine()), 1);
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(engine().page().DialogResult, "OK");
    // A row that begins as an earlier one does is a row of its own.
    record(3, "Smith", "Johnny");
    EXPECT_EQ(ShowClientShortList(engine()), 2);
    engine().scripts().Settings.SingleShortlist = true;
    record(3, "Smith", "John");
    EXPECT_EQ(ShowClientShortList(engine()), 1);
    EXPECT_EQ(shownCount, 2);
}

TEST_F(ClientShortListTest, TheFetchLimitsRecordsAreAllListed) {
    for (int i = 1; i <= 80; ++i) record(i, "Client" + std::to_string(i), "A");
    engine().database().action.DbRowLimit = 50;
    EXPECT_EQ(ClientShortListRows(engine()).size(), 50u);
    engine().database().records.ListRowCount = 0;
    countShown();
    EXPECT_EQ(ShowClientShortList(engine()), 0);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(engine().session().PendingAction, "LtLfa|DShort List" + F);
}

TEST_F(ClientShortListTest, EngineHostedModeSendsTheList) {
    record(1, "Smith", "John");
    record(2, "Jones", "Ann");
    engine().session().ServiceLaunchMode = 2;
    countShown();
    ShowClientShortList(engine());
    const std::string sent = UnescapeEngineText(testing::TakeEngineReply(engine()));
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(sent.substr(0, 1), "L");
    EXPECT_NE(sent.find("|SSmith" + F + "John" + F), std::string::npos);
}

TEST_F(ClientShortListTest, TheSecondClientsFieldsStartARowOfTheirOwn) {
    engine().session().CompanyCode = "m4";
    field(2, "FORENAME2");
    record(1, "Ann Smith", "Jane");
    record(2, "Jones", "Bob");
    // The split cuts the row two characters before the end of its first blanks; a row
    // without a blank has no second client's row.
    EXPECT_THAT(ClientShortListRows(engine()), ElementsAre("Ann Smith" + F, "AnP Jane" + F, "Jones" + F));
}

}  // namespace
}  // namespace torvaline
