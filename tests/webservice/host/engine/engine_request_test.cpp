// The file-exchange mode played as the questionnaire-engine control plays it: requests in
// "temp\TorvOut.Tmp", replies in "temp\Torvin.Tmp".
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "store/cells/answer_store.h"
#include "support/engine_reply.h"
#include "support/sample_rebuild.h"
#include "support/services.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/engine/engine_overview.h"
#include "webservice/host/host_fixture.h"

namespace torvaline {
namespace {

// The separators are made into strings so that expected records can be joined with +.
const std::string S(1, EngineFieldSeparator);
const std::string E(1, EngineRecordEnd);
const std::string Part(1, EngineAnswerPartSeparator);

// Plays the control's side: request() writes the file, StepEngineRequest lets the host serve it,
// and reply() takes the answer. A reply has to be taken before the next request is served, or the
// host waits for the old file to go.
class EngineRequestTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start({"zz", "wq", "engine", ""});
        engine().session().ServiceLaunchMode = 2;
        engine().messages().EngineHostMode = true;
    }
    std::filesystem::path requestFile() { return engine().paths().toHostForWriting(EngineRequestFile); }
    // The control writes a request: two characters it skips, then "<ref>" and the command.
    void request(const std::string& text) {
        // An earlier request still in the file is overwritten. The stream closes when the function
        // returns, so the host finds a complete file.
        std::ofstream out(requestFile(), std::ios::binary | std::ios::trunc);
        out << "xx" << text;
    }
    // Undoes the control's escapes, so tests can compare plain records; a test of the escapes
    // themselves must take the raw reply.
    std::string reply() { return UnescapeEngineText(testing::TakeEngineReply(engine())); }
    // Goes from question number to stored answer in three steps: the question table gives the
    // slot, the store gives the slot's name, and the name gives the value. CurrentQuestion stays
    // changed afterwards.
    std::string valueAt(int question) {
        engine().session().CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine(), 2, {}), op = "STORENAME", option;
        const std::string name = engine().store().AccessStore(slot, op, option);
        return engine().store().Look(name, "ANY");
    }
};

TEST_F(EngineRequestTest, StartSendsTheFirstEighteenQuestionsEscaped) {
    request("<U1>ST");
    host().StepEngineRequest();
    // A request that has been served is removed from disk; one that stays behind was not served.
    EXPECT_FALSE(std::filesystem::exists(requestFile()));
    EXPECT_EQ(host().slots[1].id, "U1");
    const std::string raw = testing::TakeEngineReply(engine());
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.find_first_of(",\r\n\""), std::string::npos) << "commas, line ends and quotes travel escaped";
    const std::string message = UnescapeEngineText(raw);
    // The header gives the first question and the number sent, here 1 and 18. rfind with position
    // 0 checks the beginning of the message.
    EXPECT_EQ(message.rfind("RQ1" + S + "18" + S + "1" + S + "1" + E + "?", 0), 0u);
    // The end mark on both sides makes the match exact, so I1 is not found inside I11.
    for (int q = 1; q <= 18; ++q) EXPECT_NE(message.find(E + "I" + std::to_string(q) + E), std::string::npos) << q;
    EXPECT_EQ(message.find(E + "I19" + E), std::string::npos);
    const std::size_t overview = message.rfind(E + "O");
    ASSERT_NE(overview, std::string::npos);
    // Skips the end mark and the letter O, leaving the text of the last overview record.
    const std::string lists = message.substr(overview + 2);
    EXPECT_NE(lists.find("::"), std::string::npos);
    EXPECT_NE(lists.find("::", lists.find("::") + 2), std::string::npos) << "the two outstanding lists";
}

TEST_F(EngineRequestTest, TheNextReplyWaitsUntilTheControlTookThePreviousOne) {
    request("<U1>ST");
    host().StepEngineRequest();
    const std::filesystem::path replyFile = engine().paths().toHost(EngineReplyFile);
    ASSERT_TRUE(std::filesystem::exists(replyFile));
    int waits = 0;
    // Called while the host waits. The third call removes the old reply as the control would, so
    // the wait must have gone round at least three times.
    ui().onServeEvents = [&] {
        if (++waits == 3) std::filesystem::remove(replyFile);
    };
    // Asks for three questions beginning with question 2; the header of the reply repeats both
    // numbers.
    request("<U1>SQ2" + S + "3" + S + "0" + E);
    host().StepEngineRequest();
    EXPECT_GE(waits, 3);
    EXPECT_EQ(reply().rfind("RQ2" + S + "3" + S + "0" + S + "0" + E, 0), 0u) << "written once the old one was gone";

    // A control that never takes its reply: the wait ends, the console says so.
    ui().onServeEvents = nullptr;
    // This reply is left in its file on purpose, so the next one cannot be written.
    request("<U1>SA");
    host().StepEngineRequest();
    request("<U1>SA");
    // Shortens the wait to half a second, and has to be set before the step that waits.
    engine().engineMessages().limits.waitMillis = 500;
    host().StepEngineRequest();
    EXPECT_FALSE(engine().engineMessages().LastDeliveryFailure.empty());
    EXPECT_EQ(Trim(host().console().led[2]), "ENGINE NOT ANSWERING");
}

TEST_F(EngineRequestTest, UpdateStoresTheAnswerByItsForm) {
    request("<U1>ST");
    host().StepEngineRequest();
    reply();
    // The updates below go as far as question 6.
    ASSERT_GE(engine().session().QuestionCount, 6);

    // One update can carry several answers: from question 2, three parts divided by the part mark.
    // "Second" has no form mark and is stored as >ASecond; the empty third part leaves question 4
    // at >B.
    request("<U1>UQ2" + S + "3" + S + ">AFirst" + Part + "Second" + Part + S + "0" + E);
    host().StepEngineRequest();
    EXPECT_EQ(valueAt(2), ">AFirst");
    EXPECT_EQ(valueAt(3), ">ASecond");
    EXPECT_EQ(valueAt(4), ">B");
    EXPECT_EQ(reply().rfind("RQ2" + S + "3" + S + "1" + S + "0" + E, 0), 0u);

    request("<U1>UQ5" + S + "1" + S + ">*" + S + "0" + E);
    host().StepEngineRequest();
    EXPECT_EQ(valueAt(5), ">*?......?") << "read as unanswered";
    reply();

    // The four digits are row and column, two each: 0203 is row 2, column 3, stored as [2,3=Cell].
    request("<U1>UQ6" + S + "1" + S + "TABLE>0203^..Cell" + S + "0" + E);
    host().StepEngineRequest();
    // Puts the stored text where the page keeps its strips, so that the page's own reader can be
    // tried on it as well.
    engine().page().StripCellList[1] = valueAt(6);
    EXPECT_NE(valueAt(6).find("[2,3=Cell]"), std::string::npos) << "row 2, column 3: " << valueAt(6);
    EXPECT_EQ(GetStripCellValue(engine(), 1, 2, 3), "Cell");
}

TEST_F(EngineRequestTest, RequestsThatCannotBeServedStayInTheFile) {
    // An empty file is no request.
    request("");
    // request() writes two leading characters even for an empty text, so the file is cut to
    // nothing here.
    std::filesystem::resize_file(requestFile(), 0);
    host().StepEngineRequest();
    EXPECT_TRUE(std::filesystem::exists(requestFile()));
    EXPECT_EQ(reply(), "");

    // A request naming no user is the local user's.
    request("ST");
    host().StepEngineRequest();
    EXPECT_FALSE(std::filesystem::exists(requestFile()));
    EXPECT_NE(reply(), "");
    request("SA");
    host().StepEngineRequest();
    EXPECT_EQ(reply(), "--" + E);
    // Frees the slot of the local user, so that the next request meets a host without users.
    host().slots[1] = {};
    host().currentSlot = 0;

    // An unknown user's request other than ST waits for its user.
    request("<NOBODY>SA");
    host().StepEngineRequest();
    EXPECT_TRUE(std::filesystem::exists(requestFile()));

    // Ten engine users: no slot is left for an eleventh.
    for (int slot = 1; slot <= ServiceHost::EngineSlots; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "U" + std::to_string(slot);
    // ST would give a new user a slot if one were free, so the file that stays shows that the
    // slots have run out.
    request("<U11>ST");
    host().StepEngineRequest();
    EXPECT_TRUE(std::filesystem::exists(requestFile()));
    EXPECT_EQ(reply(), "");
}

TEST_F(EngineRequestTest, TheOverviewListGoesAsOneListRecord) {
    request("<U1>ST");
    host().StepEngineRequest();
    reply();
    request("<U1>OL");
    host().StepEngineRequest();
    const std::string message = reply();
    ASSERT_EQ(message.rfind("L", 0), 0u);
    const std::string F(1, OverviewFieldMark);
    // The sample's listed overview: its section rows carry their flags; an unanswered
    // point gives no row.
    EXPECT_NE(message.find("LTlfa|DOverview|NThe client" + F + "0,0,0" + F + "Q0|NThe family"), std::string::npos);
    // The client's name has not been answered yet, so its row is missing; once it is written
    // below, the row appears.
    EXPECT_EQ(message.find("Client:"), std::string::npos);

    engine().store().Write("ANSIN12", ">*Ann Smith");
    const std::string list = BuildOverviewList(engine());
    EXPECT_NE(list.find("|NThe client" + F + "0,0,0" + F + "Q0|S[Client: Ann Smith" + F + F + "Q"), std::string::npos)
        << list;
}

// The overview list of a sample whose member "sects" the test writes.
class EngineOverviewTest : public EngineRequestTest {
protected:
    // Runs the sample built with `sects` as its member "sects" up to its first questions.
    void useSects(const std::string& sects) {
        // The sample is rebuilt before the start request, so the questionnaire begins with the new
        // member. Its other files keep their text.
        testing::RebuildSampleData(engine(), home(), [&](const std::string& file, std::string& text) {
            if (file == "zzsects.txt") text = sects;
        });
        request("<U1>ST");
        host().StepEngineRequest();
        reply();
    }
    const std::string F = std::string(1, OverviewFieldMark);
};

TEST_F(EngineOverviewTest, ListedRowsTakeTheirDisplayFlags) {
    // Each of the three digits after ^ becomes 128 for a 1 and 0 for anything else: 110 gives
    // 128,128,0 and 1x1 gives 128,0,128.
    useSects(
        "ANSIN11  ^110The client\r\nANSIN11  ^1x1Flags other than 1 are off\r\n"
        "ANSIN12  !Client: $ANSIN12\r\nANSIN12  Unnamed: $ANSIN12\r\nANSIN12  *ANSIN99 Never shown\r\n");
    const std::string list = BuildOverviewList(engine());
    EXPECT_EQ(list, "LTlfa|DOverview|NThe client" + F + "128,128,0" + F + "Q0|NFlags other than 1 are off" + F +
                        "128,0,128" + F + "Q0|SClient:" + F + F + "Q2")
        << "an unanswered name keeps its row only when marked !; a row for another question's variable is left out";
}

TEST_F(EngineOverviewTest, AnAutomaticListTakesTheSectionsAndTheQuestionsOverviewTexts) {
    useSects("AUTO\r\n");
    engine().store().Write("ANSIN12", ">*Ann Smith");
    // The answer is the letter B, for which the question's overview text is "Married,".
    engine().store().Write("ANSIN24", ">*B");
    const std::string list = BuildOverviewList(engine());
    // Here the flags stay three digits, 110, where a listed row has them as 128,128,0.
    ASSERT_EQ(list.rfind("LTlfa|DOverview|NClient Details" + F + "110" + F + "Q1|", 0), 0u) << list;
    // A question's "OVL" text with its store name filled in, or the text of its answer's
    // letter; an unanswered one gives no row.
    EXPECT_NE(list.find("|SClient: Ann Smith" + F + F + "Q"), std::string::npos) << list;
    EXPECT_NE(list.find("|SMarried," + F + F + "Q"), std::string::npos) << list;
    EXPECT_NE(list.find("|NMarital Status" + F + "011" + F + "Q"), std::string::npos) << list;
    // Its question has no answer, so the text must not appear.
    EXPECT_EQ(list.find("Spouse born"), std::string::npos) << list;
}

// The page rows of the service tables, on the local file or PostgreSQL.
class ServiceTablesTest : public EngineRequestTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        EngineRequestTest::SetUp();
        // The process number keeps test programs that share one database apart, and lets TearDown
        // delete just this run's rows.
        reference = "T" + std::to_string(::getpid());
        // The local file needs none of the connection or table set-up below.
        if (GetParam() != "postgres") return;
        TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
        engine().database().settings.Environment = DatabaseEnvironment::Odbc;
        DatabaseConnection& first = engine().service().Settings.values.first;
        first = {testing::ServiceValue("TORVALINE_PG_DSN"), "", testing::ServiceValue("TORVALINE_PG_USER"),
                 testing::ServiceValue("TORVALINE_PG_PASSWORD")};
        ServiceTables& tables = engine().engineMessages().tables();
        std::string error;
        ASSERT_TRUE(tables.OpenServiceDatabase(error)) << error;
        // Tests running at once may create the same table: PostgreSQL can refuse the second
        // of two concurrent creations, which then finds the table made.
        for (const char* table : {"QuestionManager", "StatusManager"}) {
            const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + table +
                                       " (UserRef TEXT, Product TEXT, Sequence INTEGER, Instance INTEGER, Data TEXT)";
            std::optional<DbError> failed = tables.ExecuteServerSql(create);
            // Tries up to three more times and stops at the first success; a lasting failure is
            // then caught by the assertion.
            for (int again = 0; failed && again < 3; ++again) failed = tables.ExecuteServerSql(create);
            ASSERT_FALSE(failed);
        }
        tables.CloseServiceDatabase();
    }
    void TearDown() override {
        ServiceTables& tables = engine().engineMessages().tables();
        std::string error;
        // The name is compared first, so the database is opened here for PostgreSQL only. The
        // results of the deletes are dropped, so a failed clean-up does not fail the test.
        if (GetParam() == "postgres" && tables.OpenServiceDatabase(error))
            for (const char* table : {"QuestionManager", "StatusManager"})
                (void)tables.ExecuteServerSql(std::string("DELETE FROM ") + table + " WHERE UserRef=?",
                                              {DbValue::Text(reference)});
        tables.CloseServiceDatabase();
        // Comes last, because the tables used above belong to the engine of the base fixture.
        EngineRequestTest::TearDown();
    }
    // Gives this run's rows in the order of Sequence, with column 0 the sequence, 1 the instance
    // and 2 the data. A failed query is recorded as a test failure and gives an empty list, so
    // callers check the size before they index.
    std::vector<std::vector<DbValue>> rows(const std::string& table) {
        ServiceTables& tables = engine().engineMessages().tables();
        std::string error;
        EXPECT_TRUE(tables.OpenServiceDatabase(error)) << error;
        DbError failure;
        const auto result = tables.OpenServiceRecordset(
            "SELECT Sequence, Instance, Data FROM " + table + " WHERE UserRef=? ORDER BY Sequence",
            {DbValue::Text(reference)}, failure);
        EXPECT_TRUE(result.has_value()) << failure.text;
        tables.CloseServiceDatabase();
        return result ? result->rows : std::vector<std::vector<DbValue>>{};
    }
    std::string reference;
};

TEST_P(ServiceTablesTest, OnlineRepliesKeepTheirQuotesInTheRowsOwnForm) {
    EngineMessageBridge& bridge = engine().engineMessages();
    // Sends replies to the service tables instead of the reply file.
    bridge.OnlineMode = true;
    bridge.tables().UserReference = reference;
    bridge.tables().Sequence = 1;
    bridge.ClearEngineMessage();
    bridge.BuildEngineMessage("H", {}, {"Ann's \"will\" | 1"});
    ASSERT_TRUE(bridge.SendEngineMessage()) << bridge.LastDeliveryFailure;
    EXPECT_EQ(bridge.tables().Sequence, 0);
    // The same request sent again replaces its row.
    bridge.tables().Sequence = 1;
    ASSERT_TRUE(bridge.SendEngineMessage());
    const auto stored = rows("QuestionManager");
    ASSERT_EQ(stored.size(), 1u);
    const std::string data = stored[0][2].asText();
    // In the rows a single quote is FF, a double quote F7 and a bar FA. UnescapeEngineText reads
    // FA as a CR, so the two forms must not be mixed.
    EXPECT_NE(data.find("HAnn\xFFs \xF7will\xF7 \xFA 1"), std::string::npos);
    EXPECT_NE(data.find("TorvMSGIn =\xFB"), std::string::npos) << "the page's own quotes";
    EXPECT_NE(data.find("onload=\xFBreturn window_onload()\xFB"), std::string::npos);
    EXPECT_EQ(data.find_first_of("'\"\r\n|"), std::string::npos);
}

TEST_P(ServiceTablesTest, ALongPageIsStoredInRowsClosedByEnd) {
    ServiceTables& tables = engine().engineMessages().tables();
    tables.UserReference = reference;
    tables.TableName = "StatusManager";
    const std::string line = std::string(98, 'x');  // 100 characters with CR LF
    // The opening tag is 13 characters long and replaces as many x, so every line stays at 98 and
    // the page comes to 250 * 100 = 25000 characters.
    for (int k = 0; k < 250; ++k) tables.WriteServiceTableLine(k == 0 ? "<P class='a'>" + line.substr(13) : line);
    tables.WriteServiceTableLine("END");
    const auto stored = rows("StatusManager");
    // Three rows of page text and a closing row that holds only END.
    ASSERT_EQ(stored.size(), 4u);
    std::string page;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(stored[static_cast<std::size_t>(k)][0].asText(), std::to_string(k + 1));
        EXPECT_EQ(stored[static_cast<std::size_t>(k)][1].asText(), "1");
        page += stored[static_cast<std::size_t>(k)][2].asText();
    }
    EXPECT_EQ(stored[3][2].asText(), "END");
    // Each replaced character is stored as one byte, so the length is that of the page as written.
    EXPECT_EQ(page.size(), 25000u);
    EXPECT_EQ(page.rfind("<P class=\xFF"
                         "a\xFF>",
                         0),
              0u);
    // The first line's 98 characters are followed by its line end, stored as FD FC in place of CR
    // LF.
    EXPECT_EQ(page.substr(98, 2), "\xFD\xFC");
    EXPECT_EQ(tables.Sequence, 0);

    // QuestionManager keeps the page in a file and names it in its one row.
    clock().set({2026, 6, 15, 9, 8, 7, 0});
    tables.TableName = "QuestionManager";
    tables.BeginPage();
    for (int k = 0; k < 250; ++k) tables.WriteServiceTableLine(line);
    tables.WriteServiceTableLine("END");
    const auto named = rows("QuestionManager");
    ASSERT_EQ(named.size(), 1u);
    const std::string data = named[0][2].asText();
    EXPECT_EQ(data.rfind("END", 0), 0u);
    EXPECT_NE(data.find("TMP090807.htm"), std::string::npos);
    // The row holds END and then the path, so the first three characters are cut off before the
    // file is measured.
    EXPECT_EQ(std::filesystem::file_size(engine().paths().toHost(data.substr(3))), 25000u);
}

// The names are compared as text in SetUp and TearDown, so a change here has to be made there too.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceTablesTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
}  // namespace torvaline
