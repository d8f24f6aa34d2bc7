// The record statements: routing by table kind and environment, the search options, the
// short list on the desktop and in the browser, DBMODE and READXMLRESPONSE.
#include "script/commands/records/record_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/command_test_support.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/script_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

// Runs record statements through the engine and judges them by the boxes, flags and stores they
// leave. The short list tests build on this fixture.
class RecordStatementsTest : public CommandTest {
protected:
    // The write statements are taken before the command table.
    void runAsTheLoopDoes(const std::string& statement) {
        // The plain command table does not take these statements, so their row is looked up first
        // and its handler called directly; anything without such a row goes through run.
        const CommandRow* row = FindPreTableCommand(statement);
        if (!row) return run(statement);
        ScriptRun scriptRun;
        ScriptContext context{engine(), scripts(), scriptRun, *row, statement};
        row->handler(context, CommandArgument(*row, statement));
    }
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("");
    }
};

TEST_F(RecordStatementsTest, BadSearchOptionsAreRefusedAndSearchNothing) {
    // The count must be a whole number in range: x is no number, 0 is too small and 40000 too
    // large. The last one has the letter O after the 2, so a number is not accepted on its first
    // digit alone.
    for (const char* statement :
         {"DO SEARCH TOP x", "DO SEARCH TOP 0", "DO SEARCH TOP 40000", "DO SEARCH TOP 2O TO FILE a.txt"}) {
        engine().headlessUi()->shown.clear();
        // Emptied beforehand, so that an empty text afterwards shows that no SQL was made.
        engine().database().action.SqlText.clear();
        run(statement);
        ASSERT_EQ(engine().headlessUi()->shown.size(), 1u) << statement;
        EXPECT_EQ(engine().headlessUi()->shown[0].title, "Script Error");
        EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1) << statement;
        EXPECT_EQ(engine().database().action.SqlText, "") << "no statement ran";
    }
}

TEST_F(RecordStatementsTest, BackEndsByTableKindAndEnvironment) {
    DatabaseAccess& db = engine().database();
    struct Case {
        const char* kind;
        DatabaseEnvironment environment;
        const char* edition;
        const char* statement;
        const char* box;  // the start of the one box shown
    };
    // The table kind comes before the environment: the CDB row fails on its connection although
    // the environment is Jet. With no kind the environment chooses the back end, and the edition
    // can change it or add a check, as a4 does for the WillNumber.
    const std::vector<Case> cases = {
        {"CDB", DatabaseEnvironment::Jet, "zz", "WRITE RECORD",
         "Torvaline: An error establishng a connection to ZUNEL"},
        {"", DatabaseEnvironment::Dll, "zz", "WRITE RECORD", "Error: A definition for the DLL interface"},
        {"", DatabaseEnvironment::Dll, "zz", "DELETE RECORD", "Error: A definition for the DLL interface"},
        {"", DatabaseEnvironment::Dll, "a5", "DELETE RECORD", "Error: A definition for the DLL interface"},
        {"", DatabaseEnvironment::Dll, "b1", "READ RECORD", "ATL Error: Error in ATL Read - the record library"},
        {"", DatabaseEnvironment::Cdb, "zz", "READ RECORD", "Script Error: No such script command as 'READ RECORD'"},
        {"", DatabaseEnvironment::Jet, "a4", "WRITE RECORD", "Critical Error: The WillNumber is NOT valid"},
    };
    for (const Case& c : cases) {
        ui().shown.clear();
        scripts().Records.CurrentTableKind = c.kind;
        db.settings.Environment = c.environment;
        engine().session().CompanyCode = c.edition;
        // Success is set in advance, so a back end that fails without resetting it would be caught
        // by the outcome check.
        scripts().ScriptSuccessFlag = 1;
        scripts().ScriptFailedFlag = 0;
        runAsTheLoopDoes(c.statement);
        ASSERT_EQ(ui().shown.size(), 1u) << c.statement << " " << c.kind;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // title and prompt begin with the expected text.
        EXPECT_EQ((ui().shown[0].title + ": " + ui().shown[0].prompt).rfind(c.box, 0), 0u) << ui().shown[0].prompt;
        // The Cdb row ends as an unknown command, and its flags are left out of the check.
        if (c.environment != DatabaseEnvironment::Cdb) {
            EXPECT_EQ(outcome(), "FAILED") << c.statement << ": no early SUCCESS stays after a failure";
        }
    }
}

// The short list on the desktop and in the browser, by the number of records found.
class ShortlistStatementTest : public RecordStatementsTest {
protected:
    RecordArray& records() { return engine().database().records; }
    void found(int count) {
        records().ListRowCount = count;
        // At most 600 records get a value, whatever count is claimed. The first one holds markup
        // characters and an apostrophe, which the browser list has to escape.
        for (int r = 1; r <= count && r <= 600; ++r) {
            (void)records().actionData.set(1, FieldNameAt, "Surname");
            (void)records().actionData.set(1, FirstRecordColumn - 1 + r, r == 1 ? "O<b>'Brien" : "Smith");
        }
    }
    void browser() {
        engine().database().settings.BrowserPageMode = 1;
        // One width for the one column, six characters.
        scripts().Records.ShortlistWidths = "6";
    }
    static int options(const std::string& list) {
        int n = 0;
        // Moving on by one character keeps the search from finding the same tag again.
        for (std::size_t at = list.find("<OPTION>"); at != std::string::npos; at = list.find("<OPTION>", at + 1)) ++n;
        return n;
    }
};

TEST_F(ShortlistStatementTest, OneRecordShowsNoListUnlessAsked) {
    found(1);
    run("SHORTLIST");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_TRUE(ui().windowsShown.empty());
    // With one record the statement succeeds without a window; this setting makes it ask even
    // then.
    scripts().Settings.SingleShortlist = true;
    run("SHORTLIST");
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"SelectDlg"}) << "the found records to choose from";
}

TEST_F(ShortlistStatementTest, NoRecordsSayNoMatchesOnTheDesktop) {
    found(0);
    run("SHORTLIST");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(), "Submit: No matches found\n");
    // In the browser an empty result is no failure and shows no box; the 0 in TMPSTSLR is what
    // tells the script.
    browser();
    ui().shown.clear();
    run("SHORTLIST");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(stored("TMPSTSLR"), "0");
}

TEST_F(ShortlistStatementTest, BrowserRowsByEdition) {
    browser();
    for (const auto& [edition, rows] : std::vector<std::pair<const char*, int>>{{"zz", 50}, {"c1", 500}, {"e1", 500}}) {
        engine().session().CompanyCode = edition;
        // 600 is above both limits, so the number of options shows the limit of the edition and
        // not the number found.
        found(600);
        run("SHORTLIST");
        const std::string list = stored("TMPSTSLX");
        // The first four characters are the visible list size, filled up with dots. It follows the
        // number found up to ten: 7 records give 7 and 600 give 10.
        EXPECT_EQ(list.substr(0, 4), "10..") << edition;
        EXPECT_EQ(options(list), rows) << edition;
    }
}

TEST_F(ShortlistStatementTest, BrowserOptionsArePaddedThenEscapedAndThePopUpIsPlaced) {
    browser();
    engine().service().ScreenWidthPixels = 800;
    engine().service().ScreenHeightPixels = 600;
    engine().service().ShortListAddress = "http://host/q?WQSL\"x";
    scripts().Settings.PresentationStyle = "P1";
    found(7);
    run("SHORTLIST");
    const std::string list = stored("TMPSTSLX");
    EXPECT_EQ(list.substr(0, 4), "7...");
    // The value is cut to six characters, O<b>'B, before it is escaped, so the width counts what
    // the user sees. Escaping first would count the longer entities and could cut one in half.
    EXPECT_EQ(list.substr(4, 44), "<OPTION>O&lt;b&gt;&#39;B </OPTION><OPTION>Sm");
    // The window is centred: (800 - 64) / 2 = 368 across and (600 - 151) / 2 = 224 down, with the
    // half dropped. The quote in the address gets a backslash, or it would end the script's
    // string.
    EXPECT_EQ(scripts().Records.PendingPopupScript,
              "window1=window.open(\"http://host/q?WQSL\\\"x\",\"NoTitleP1\",\"Width=64,height=151,screenX=368,"
              "screenY=224,top=224,left=368\");");
}

class WebShortlistRunTest : public ScriptTest {};

TEST_F(WebShortlistRunTest, TheRunEndsAtTheListAndResumesAfterItWithTheChoice) {
    engine().database().settings.BrowserPageMode = 1;
    engine().database().records.ListRowCount = 12;
    writeScripts({{"FINDCL", "<before>><SHORTLIST><<after>"}});
    run("FINDCL");
    // The run stops at the list, so the text after it has not been collected yet.
    EXPECT_EQ(collected(), "<before>");
    EXPECT_EQ(stored("TMPSTSLX").substr(0, 4), "10..");
    // The script name and the position to go on from are kept in stores, since the choice arrives
    // in a later run.
    EXPECT_EQ(WithoutStatusPrefix(stored("TMPSTSLL")), "FINDCL");
    const auto resume = static_cast<std::int32_t>(Val(WithoutStatusPrefix(stored("TMPSTSLS"))));
    EXPECT_GT(resume, 1);
    // Plays the part of the browser, which answers with the number of the chosen record.
    store("TMPSTSLR", "3");
    // Starting at the saved position skips what ran before: the first text appears once in the
    // collected result, not twice.
    scripts().RunScript("FINDCL", "NO MESSAGE", resume);
    EXPECT_EQ(collected(), "<before>\r\n<after>");
}

TEST_F(RecordStatementsTest, DbModeSelectsTheEnvironment) {
    DatabaseSettings& settings = engine().database().settings;
    run("DBMODE REMOTE");
    EXPECT_EQ(settings.Environment, DatabaseEnvironment::Ado);
    EXPECT_FALSE(settings.JetOnly);
    for (const char* mode : {"DBMODE LOCAL", "DBMODE OTHER"}) {
        // Set back to Ado before each mode, so LOCAL and the unknown word both have to switch to
        // Jet themselves.
        settings.Environment = DatabaseEnvironment::Ado;
        run(mode);
        EXPECT_EQ(settings.Environment, DatabaseEnvironment::Jet) << mode;
        EXPECT_TRUE(settings.JetOnly) << mode;
    }
}

TEST_F(RecordStatementsTest, XmlResponseErrorsAreSummarised) {
    writeFile("C/XMLReturn.txt", "<Quote><ErrorApplicant id=\"1\">\r\n<Age>Too old</Age>\r\n</ErrorApplicant></Quote>");
    // Drive C has to point at the folder before the statement runs, because that is where the
    // response file was written.
    engine().paths().setDriveFolder('C', home() / "C");
    run("READXMLRESPONSE");
    // The section title is the tag without its Error part, and each inner tag becomes a name and
    // value line. Blanks inside the value are lost, so Too old reads Tooold. The outer Quote tags
    // stay around the summary.
    EXPECT_EQ(scripts().Records.XmlResponseText,
              "<Quote><Errors>The following errors were encountered for data passed to the Quote system: && && "
              "BLDSection: Applicant&&\r\nAge : Tooold\r&&</Errors></Quote>");
    // A response without error tags comes back unchanged.
    EXPECT_EQ(SummariseXmlErrors("<Quote>fine</Quote>"), "<Quote>fine</Quote>");
}

}  // namespace
}  // namespace torvaline::testing
