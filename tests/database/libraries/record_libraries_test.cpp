/*
 * Drives DllReadRecord and DllWriteRecord against a library copied into the test's working folder,
 * then checks the request it was sent, the record array, the message boxes and the outcome. The
 * tests pair company code "b1" with the ATL library and "a5" with the CRM component. Environment
 * variables carry the answers to the library, and the request of the latest call is read back from
 * the file "request". A test therefore installs its library and sets the answer before it runs an
 * action, and looks at the request before it runs the next one.
 */
#include "database/libraries/record_libraries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/windows/build_window.h"
#include "database/database_access.h"
#include "database/libraries/atl_library.h"
#include "database/libraries/crm_component.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "platform/clock.h"
#include "script/command_test_support.h"
#include "script/control/script_windows.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

// The record array of a client: WillNumber (numeric, from position 1) and Surname (a text
// of 5, from position 9) of table CLIENTS, searched by will number; the library or
// component stand-in in the working folder.
class RecordLibrariesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        RecordArray& r = db().records;
        const struct {
            const char* name;
            const char* type;
            const char* start;
        } rows[] = {{"WillNumber", "LONG", "1"}, {"Surname", "5", "9"}, {"Town", "20", "50"}};
        // Rows of the array count from 1, hence k + 1. The start positions come back in the
        // requests: the searched WillNumber goes as "1,3,123" (position, length, value) and an
        // empty Surname as "9,0, ".
        for (int k = 0; k < 3; ++k) {
            (void)r.actionData.set(k + 1, TableAt, "CLIENTS");
            (void)r.actionData.set(k + 1, FieldNameAt, rows[k].name);
            (void)r.actionData.set(k + 1, FieldTypeAt, rows[k].type);
            (void)r.actionData.set(k + 1, StartPositionColumn, rows[k].start);
        }
        r.TableCount = 3;
        r.CurrentTable = "CLIENTS";
        r.SearchCount = 1;
        r.searchdata[1][FieldNameAt] = "WillNumber";
        r.searchdata[1][SearchValueAt] = "123";
        r.searchdata[1][SearchTypeAt] = "=";
        db().settings.Environment = DatabaseEnvironment::Dll;
        // Both variables name the same file, so request() serves either library. Environment
        // variables belong to the process, not to the fixture: a reply set by one test is still
        // set in the next, and each test must set the ones it relies on.
        setenv("TORVALINE_ATL_REQUEST", (home() / "request").c_str(), 1);
        setenv("TORVALINE_CRM_REQUEST", (home() / "request").c_str(), 1);
    }
    void TearDown() override {
        // The hold names a file in one test's working folder. Left set, it would reach the
        // component in tests run later in the same process.
        unsetenv("TORVALINE_CRM_HOLD");
        CommandTest::TearDown();
    }
    DatabaseAccess& db() { return engine().database(); }
    // Sets the company code and puts the library under the name given, in the working folder. An
    // existing copy is overwritten, since copy_file would otherwise throw.
    void edition(const std::string& code, const char* library, const char* name) {
        engine().session().CompanyCode = code;
        std::filesystem::copy_file(library, home() / name, std::filesystem::copy_options::overwrite_existing);
    }
    std::string request() {
        std::ifstream in(home() / "request", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Edition a5 with the component logging ANN in and answering the counts and data.
    void crmAnswers(const char* counts, const char* data) {
        edition("a5", TORVALINE_CRM_DOUBLE, CrmLibraryName);
        setenv("TORVALINE_CRM_USER", "ANN", 1);
        setenv("TORVALINE_CRM_COUNTS", counts, 1);
        setenv("TORVALINE_CRM_ERROR", "0", 1);
        setenv("TORVALINE_CRM_DATA", data, 1);
    }
    // The part of the request before its end mark, the single byte A7. What follows the mark in an
    // ATL request is blank padding up to AtlBufferSize.
    std::string sent() { return request().substr(0, request().find('\xA7')); }
    // Records count from 1 here, so record 1 is FirstRecordColumn itself and record 2 the column
    // after it.
    std::string cell(int row, int record = 1) { return db().records.field(row, FirstRecordColumn + record - 1); }
};

TEST_F(RecordLibrariesTest, TheRecordLibraryIsSentTheRequestOfEachAction) {
    edition("b1", TORVALINE_ATL_DOUBLE, AtlLibraryName);
    setenv("TORVALINE_ATL_REPLY", "0,0,0,0,0,0\xA7", 1);
    const std::string fields = "9,0, ,50,0, ,";
    DllReadRecord(db(), "read");
    const std::string read = request();
    // The request fills the whole fixed buffer whatever the length of its text. This is an ASSERT
    // because the substr calls below depend on the end mark lying inside it.
    ASSERT_EQ(read.size(), AtlBufferSize);
    EXPECT_EQ(read.substr(0, read.find('\xA7')), "0,0,0,0,READ,CLIENTS,1,3,123," + fields);
    EXPECT_EQ(read.find_first_not_of(' ', read.find('\xA7') + 1), std::string::npos) << "blanks to 4096";
    EXPECT_EQ(outcome(), "FAILED") << "hit count 0: nothing found, no message";
    DllReadRecord(db(), "search");
    // The action word is cut to four capitals: "search" goes as SEAR, and the write below as WRIT.
    EXPECT_EQ(request().substr(0, request().find('\xA7')), "0,0,0,0,SEAR,CLIENTS,1,3,123," + fields);
    (void)db().records.actionData.set(2, FirstRecordColumn, "Smith");
    (void)db().records.actionData.set(3, FirstRecordColumn, "?");
    // Smith goes out with its length, "9,5,Smith", while the "?" put in row 3 is sent like an
    // empty field, "50,0, ". Unlike a read or a search, a write puts no comma after its last
    // field.
    DllWriteRecord(db());
    EXPECT_EQ(request().substr(0, request().find('\xA7')), "0,0,0,0,WRIT,CLIENTS,1,3,123,9,5,Smith,50,0, ");
    EXPECT_EQ(outcome(), "SUCCESS") << "a write answered 0 succeeded";
    EXPECT_EQ(boxes(), "");
}

TEST_F(RecordLibrariesTest, TheReplyIsSpreadOverTheFieldsByPosition) {
    edition("b1", TORVALINE_ATL_DOUBLE, AtlLibraryName);
    // Six values head the reply, the second being the hit count, here 2. The values of the records
    // follow in field order, three to a record, so 000124 starts the second one.
    setenv("TORVALINE_ATL_REPLY", "0,2,0,x,x,x,000123,ABCDEFG,Leeds,000124,XY,York", 1);  // no end mark
    DllReadRecord(db(), "search");
    EXPECT_EQ(boxes(), "Error: No end character in ATL buffer\n");
    // The missing end mark is reported, yet the reply is still used and the search succeeds.
    EXPECT_EQ(outcome(), "SUCCESS");
    // The numeric field drops its leading zeros, 000123 to 123. A text longer than its field keeps
    // its right end: ABCDEFG in a field of 5 becomes CDEFG.
    EXPECT_EQ(cell(1) + "|" + cell(2) + "|" + cell(3), "123|CDEFG|Leeds");
    EXPECT_EQ(cell(1, 2) + "|" + cell(2, 2) + "|" + cell(3, 2), "124|XY|York");
    EXPECT_EQ(db().records.ListRowCount, 2);
}

TEST_F(RecordLibrariesTest, TheRecordLibraryReportsErrorsAndRefusesWhatItCannotSend) {
    edition("b1", TORVALINE_ATL_DOUBLE, AtlLibraryName);
    setenv("TORVALINE_ATL_REPLY", "3,1,RECORD LOCKED,0,0,0\xA7", 1);
    DllReadRecord(db(), "read");
    // The error text is kept in lower case. A read's box shows it with a capital first letter,
    // whereas a write's box shows it as kept.
    EXPECT_EQ(db().AtlErrorText, "record locked");
    // Three values fall short of the six that head a full reply, so this one is reported as
    // incomplete although its first value is 0.
    setenv("TORVALINE_ATL_REPLY", "0,1,0\xA7", 1);
    DllReadRecord(db(), "read");
    DllReadRecord(db(), "delete");
    EXPECT_EQ(outcome(), "FAILED");
    // The file left by the earlier reads has to go first, or its presence would hide that the next
    // read sends nothing. The search value there contains the end mark, which would end the
    // request early.
    std::filesystem::remove(home() / "request");
    db().records.searchdata[1][SearchValueAt] = "12\xA7";
    DllReadRecord(db(), "read");
    EXPECT_FALSE(std::filesystem::exists(home() / "request")) << "nothing sent";
    EXPECT_EQ(boxes(),
              "Read Error: Record locked\nRead Error: Incomplete Buffer Returned\n"
              "Read Error: Records cannot be deleted through the ATL record library\n"
              "ATL Error: The search value of WillNumber holds the character \xA7\n");
}

TEST_F(RecordLibrariesTest, SetFileSendsOneTransferAndThePagedExplorerItsReference) {
    edition("b1", TORVALINE_ATL_DOUBLE, AtlLibraryName);
    setenv("TORVALINE_ATL_REPLY", "0,0,0,0,0,0\xA7", 1);
    engine().session().SourcePath = "c:\\wills\\data\\";
    engine().session().ProductCode = "wq";
    const std::string fields = "9,0, ,50,0, ,";
    scripts().FileList.TransferMode = "GET";  // SET FILE GET
    DllReadRecord(db(), "read");
    EXPECT_EQ(sent(), "0,0,0,0,READ,CLIENTS,C:\\\\WILLS\\\\DATA,WILLFILE.WQ1,GET,1,3,123," + fields);
    DllReadRecord(db(), "read");
    EXPECT_EQ(sent(), "0,0,0,0,READ,CLIENTS,1,3,123," + fields) << "the word serves one call";
    scripts().FileList.TransferMode = "PUT";
    DllWriteRecord(db());
    EXPECT_EQ(sent(), "0,0,0,0,WRIT,CLIENTS,C:\\\\WILLS\\\\DATA,WILLFILE.WQ1,PUT,1,3,123,9,0, ,50,0, ");
    engine().systemOptions().CommonReferenceStore = "CLNTREF";
    // The client reference replaces the search value when the criterion's source is the common
    // reference store and paging is on. With paging off, the value 123 is still sent.
    db().records.searchdata[1][SearchSourceAt] = "CLNTREF";
    engine().sessions().ClientReference = "4711";
    DllReadRecord(db(), "search");
    EXPECT_EQ(sent(), "0,0,0,0,SEAR,CLIENTS,1,3,123," + fields) << "not while the explorer does not page";
    db().action.SearchPagingOn = true;
    DllReadRecord(db(), "search");
    // The reference 4711 is filled with zeros on the left to 17 digits, and the length sent before
    // it is 17 to match.
    EXPECT_EQ(sent(), "0,0,0,0,SEAR,CLIENTS,1,17,00000000000004711," + fields);
}

TEST_F(RecordLibrariesTest, TheReportWindowShowsTheExchangeAndTheTestingAidsKeepTheBuffers) {
    edition("b1", TORVALINE_ATL_DOUBLE, AtlLibraryName);
    ScriptReportModel& report = ScriptReport(engine());
    report.ScriptReportShown = true;
    setenv("TORVALINE_ATL_REPLY", "3,1,RECORD LOCKED,0,0,0\xA7", 1);
    DllReadRecord(db(), "read");
    EXPECT_EQ(report.action + "|" + report.table + "|" + report.Hits + "|" + report.ErrMsg,
              "READ|CLIENTS|1|Record locked");
    // Both buffers are shown without the end mark and, for the one sent, without the blanks after
    // it.
    EXPECT_EQ(report.BufOut, sent());
    EXPECT_EQ(report.BufIn, "3,1,RECORD LOCKED,0,0,0");
    report.ScriptReportShown = false;
    // Emptied so that the positions and the count of four checked below cover the next read alone.
    ui().shown.clear();

    // The tester keeps the buffer sent and has the answer read from a file in the data folder.
    std::ofstream(home() / "testing") << "";
    std::filesystem::create_directories(home() / "data");
    engine().session().NewDataPath = "data\\";
    std::ofstream(home() / "data" / "answer.tmp", std::ios::binary) << "0,1,0,0,0,0,000042,Smith,Leeds\xA7";
    // Runs when the read opens its debug window, and plays the tester who picks the answer file.
    // The read then takes its answer from that file in place of the library's reply.
    ui().onWindow("ATLDebug", [](ModalWindow& window) {
        auto& debug = dynamic_cast<AtlDebugWindow&>(window);
        debug.fileName = "data\\answer.tmp";
        debug.fileRead();
    });
    // Replies are used up in the order queued: Yes saves the outgoing buffer, OK closes the notice
    // that it was written, and No declines to save the returned one, which is why wesbuff.tmp must
    // be absent.
    ui().queueReply(ButtonYes);  // save the buffer before the call
    ui().queueReply(ButtonOk);
    ui().queueReply(ButtonNo);  // not the one returned
    std::filesystem::remove(home() / "request");
    DllReadRecord(db(), "read");
    EXPECT_FALSE(std::filesystem::exists(home() / "request")) << "the library was not called";
    EXPECT_EQ(cell(1) + "|" + cell(2) + "|" + cell(3), "42|Smith|Leeds");
    const std::filesystem::path kept = home() / "temp" / "outbuff.tmp";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(std::filesystem::file_size(kept), AtlBufferSize);
    // The mask leaves the nine read, write and execute bits, so the kept buffer must be open to
    // its owner alone.
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(home() / "temp" / "wesbuff.tmp"));
    ASSERT_EQ(ui().shown.size(), 4u);
    EXPECT_EQ(ui().shown[0].title, "Save Buffer before ATL Call");
    // The prompt shows the text up to the end mark, while "Last chr" is the code of the buffer's
    // final byte, a padding blank (32).
    EXPECT_EQ(ui().shown[0].prompt, "0,0,0,0,READ,CLIENTS,1,3,123,9,0, ,50,0, ,\r\nLast chr=32\r\nSave buffer now?");
    EXPECT_EQ(ui().shown[1].title + ": " + ui().shown[1].prompt, "Information: Written buffer");
    EXPECT_EQ(ui().shown[2].title, "Save Buffer");
    EXPECT_EQ(ui().shown[3].title + ": " + ui().shown[3].prompt,
              "Torvaline: ATL function returned value:  0\r\n Returned buffer:\r\n0,1,0,0,0,0,000042,Smith,Leeds");
    ui().shown.clear();
    DllWriteRecord(db());
    // The write does call the library, so it gets the reply set at the start of the test, RECORD
    // LOCKED with value 3, and not the answer file used by the read.
    EXPECT_EQ(boxes(),
              "Testing: Calling ATL next ....\n"
              "Information: ATL function returned value:  3\r\n Returned buffer:\r\n3,1,RECORD LOCKED,0,0,0\n"
              "Write Error: record locked\n");
    run("SET ENVIRONMENT DLL");
    EXPECT_TRUE(ui().toolWindows["ScripRep"]) << "the tester watches the exchanges";
}

TEST_F(RecordLibrariesTest, TheCrmComponentShowsItsBusyNoticesAndTraceBoxes) {
    crmAnswers("1,1", "123~Smith~Leeds\xA7");
    const std::filesystem::path release = home() / "release";
    setenv("TORVALINE_CRM_HOLD", release.c_str(), 1);
    auto& clock = dynamic_cast<ManualClock&>(engine().clock());
    std::vector<std::string> notices;
    bool released = false;  // this notice's call has been let go
    // Runs each time events are served during a call. It moves the clock on until the busy notice
    // appears, records the notice once, then creates the file that lets the call finish. The flag
    // falls back when the notice goes, so the login and the read each add one entry.
    ui().onServeEvents = [&] {
        clock.advanceMillis(1000);  // the component takes its time
        const ComponentBusyNotice& busy = db().ComponentBusy;
        if (!busy.Visible) released = false;
        if (!busy.Visible || released) return;
        EXPECT_TRUE(ui().toolWindows["ComponentBusy"]);
        notices.push_back(busy.Title + ": " + busy.Text);
        std::ofstream(release) << "";
        released = true;
    };
    std::ofstream(home() / "testing") << "";
    db().settings.ShowSqlTrace = 1;
    DllReadRecord(db(), "read");
    EXPECT_EQ(notices,
              (std::vector<std::string>{"Kelbrin Login in Progress: Attempting to login to Vantive. Please wait...",
                                        "Kelbrin Busy: Communicating with Vantive. Please wait..."}));
    EXPECT_FALSE(ui().toolWindows["ComponentBusy"]);
    EXPECT_EQ(cell(2), "Smith");
    // The box after the call adds the returned 0 and repeats the criteria, action, table and field
    // names. Its last part has changed from the 123 sent to the record received.
    EXPECT_EQ(boxes(),
              "Information: Calling...\r\n\r\nWillNumber~=~123~\r\nREAD\r\nCLIENTS\r\nWillNumber~Surname~Town\r\n123\n"
              "Information: Returned...\r\n0\r\nWillNumber~=~123~\r\nREAD\r\nCLIENTS\r\nWillNumber~Surname~Town\r\n"
              "123~Smith~Leeds\xA7\n");
}

TEST_F(RecordLibrariesTest, TheCrmComponentGetsItsCriteriaAndSpreadsTheRecords) {
    crmAnswers("1,2", "123~Smith~Leeds~124~Jones~York\xA7");
    // The last criterion has nothing after it to join, so its OR must not reach the component:
    // "=OR" is sent as "=".
    db().records.searchdata[1][SearchTypeAt] = "=OR";
    DllReadRecord(db(), "search");
    // The session takes over the user id given by the component's login.
    EXPECT_EQ(engine().session().UserId, "ANN");
    EXPECT_EQ(request(), "WillNumber~=~123~\nSEARCH\nCLIENTS\nWillNumber~Surname~Town\n123\n")
        << "the final OR cut off";
    EXPECT_EQ(db().records.ListRowCount, 2);
    EXPECT_EQ(cell(1) + "|" + cell(2) + "|" + cell(3), "123|Smith|Leeds");
    EXPECT_EQ(cell(1, 2) + "|" + cell(2, 2) + "|" + cell(3, 2), "124|Jones|York");
    (void)db().records.actionData.set(2, FirstRecordColumn, "Sm~ith");
    // "~" separates the values sent, so a surname containing it would be read as two fields. The
    // write is refused and the box names the field.
    DllWriteRecord(db());
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(), "DLL Error: The value of Surname holds \"~\" or \"\xA7\" and cannot be sent\n");
}

TEST_F(RecordLibrariesTest, ARefusedCrmLoginAnsweredNoLeavesItUnconnected) {
    edition("a5", TORVALINE_CRM_DOUBLE, CrmLibraryName);
    setenv("TORVALINE_CRM_USER", "", 1);
    // Answers the box that offers another try. No ends the read as failed, without a connection.
    ui().queueReply(ButtonNo);
    DllReadRecord(db(), "read");
    EXPECT_FALSE(db().settings.DbConnected);
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(), "Logon Error: Incorrect login id or password - try again?\n");
}

}  // namespace
}  // namespace torvaline::testing
