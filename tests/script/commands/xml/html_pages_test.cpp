// The HTML page and report commands on real files: the page lines and their failures, the
// template segments with store values, the unit report's groups and totals, and the
// 500-character comparison lines.
#include "script/commands/xml/html_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

class HtmlPagesTest : public CommandTest {
protected:
    std::string fileText(const std::filesystem::path& relative) { return ReadFileBytes(home() / relative); }
};

TEST_F(HtmlPagesTest, PageLinesAndTheirFailures) {
    // Start, add and end each write their own piece to the file, so the finished page is the sum
    // of three separate statements.
    run("START HTML PAGE C:\\page.htm");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("ADD TO HTML C:\\page.htm,<p>Hello</p>");
    run("END HTML PAGE C:\\page.htm");
    EXPECT_EQ(fileText("page.htm"), "<html>\r\n<p>Hello</p>\r\n</html>\r\n");
    // The three cases are a file name that is not taken for a page, a comma with nothing behind
    // it, and no comma at all.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"START HTML PAGE C:\\notes.txt", "Unable to create html page"},
        {"ADD TO HTML C:\\page.htm,", "Unable to add to html page"},
        {"ADD TO HTML C:\\page.htm", "Unable to add to html page"},
    };
    for (const auto& [statement, message] : failures) {
        // Cleared before each statement, so the box compared below can only come from this one.
        ui().shown.clear();
        run(statement);
        EXPECT_EQ(outcome(), "FAILED") << statement;
        EXPECT_EQ(boxes(), "Error: " + message + "\n") << statement;
    }
    run("END HTML PAGE C:\\myhtml");
    EXPECT_EQ(fileText("myhtml.htm"), "</html>\r\n") << "a name without \".\" gets \".htm\"";
}

TEST_F(HtmlPagesTest, SubstitutedValuesAreEscapedAndTheAuthorsMarkupKept) {
    const std::string statement = "ADD TO HTML C:\\page.htm,<b>Tom & <i>Jerry</i></b>";
    const CommandRow* row = FindCommand(statement);
    ASSERT_NE(row, nullptr);
    // The handler is called directly because the test has to say itself which part of the
    // statement came from the store.
    ScriptRun scriptRun;
    // "Tom & <i>Jerry</i>" came from a store value.
    scriptRun.substituted.push_back({statement.find("Tom"), std::string("Tom & <i>Jerry</i>").size()});
    ScriptContext context{engine(), scripts(), scriptRun, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
    EXPECT_EQ(fileText("page.htm"), "<b>Tom &amp; &lt;i&gt;Jerry&lt;/i&gt;</b>\r\n");
}

TEST_F(HtmlPagesTest, AppendContentFillsASegmentsStoreValues) {
    // A segment runs from the comment bearing its name to the "end" comment. "other" has no end
    // after it, and $CLMISSING has no value, which shows as &nbsp;.
    writeFile("source.htm",
              "<html><!-- intro --><p>Dear $CLNAME</p><p>$CLMISSING</p><p>$LOOP</p><!-- end --><!-- other -->x");
    store("CLNAME", ">*Smith & Co");
    // Names inside a value are filled in too, so a value naming itself would go on for ever
    // without a limit. The test asks for at least two rounds and an intact end.
    store("LOOP", ">*again $LOOP");
    // The blanks after the commas do not count as part of the file name or the segment name.
    run("APPEND CONTENT C:\\source.htm, C:\\target.htm, intro");
    const std::string text = fileText("target.htm");
    EXPECT_TRUE(text.starts_with("<p>Dear Smith &amp; Co</p><p>&nbsp;</p><p>again again ")) << text;
    EXPECT_TRUE(text.ends_with("</p>")) << "a value that names itself stops";
    // A segment that cannot be found is reported in the target file itself, where the reader of
    // the page would see it.
    run("APPEND CONTENT C:\\source.htm,C:\\missing.htm,nowhere");
    EXPECT_EQ(fileText("missing.htm"), "SubSegment of Source file 'nowhere' not found.");
    run("APPEND CONTENT C:\\source.htm,C:\\open.htm,other");
    EXPECT_EQ(fileText("open.htm"), "Terminator for subSegment of Source file 'other' not found.");
}

TEST_F(HtmlPagesTest, TheUnitReportTotalsEachGroup) {
    engine().session().NewDataPath = "C:\\data\\";
    // The bracketed names are replaced by store values, the title being escaped. The rows go in
    // before <!END>, which stays in the finished report.
    writeFile("data/UnitReportTemplate.htm", "<h1>[TITLE]</h1>[SDATE]-[EDATE]<table><!END></table>");
    store("-rTitle", ">*Units <2027>");
    store("SDATE", ">*01/01/2027");
    store("EDATE", ">*31/01/2027");
    // A new ADDCOL1 closes the group before it and writes its total: 10 + 5 with "nil" adding
    // nothing gives 15.00. The last group has no successor, so HTML REPORT END has to write its
    // 1,234.50.
    for (const std::string statement :
         {"HTML REPORT LOAD", "HTML REPORT ADDCOL1 A", "HTML REPORT RUNNINGTOTAL 10", "HTML REPORT RUNNINGTOTAL 5",
          "HTML REPORT RUNNINGTOTAL nil", "HTML REPORT ADDCOL2 two", "HTML REPORT ADDCOL1 B",
          "HTML REPORT RUNNINGTOTAL 1234.5", "HTML REPORT END"})
        run(statement);
    const std::string report = fileText("data/UnitReport.htm");
    EXPECT_TRUE(report.starts_with("<h1>Units &lt;2027&gt;</h1>01/01/2027-31/01/2027<table><tr>")) << report;
    // \xA3 is the pound sign in Windows-1252, the single byte expected in the file.
    const std::size_t totalA = report.find("Total = \xA3 15.00");
    const std::size_t groupB = report.find("<p>B</p>");
    const std::size_t totalB = report.find("Total = \xA3 1,234.50");
    ASSERT_NE(totalA, std::string::npos);
    ASSERT_NE(totalB, std::string::npos);
    // These comparisons fix the order: the rows of group A, its total, the heading of group B,
    // then the total of B.
    EXPECT_LT(report.find("two"), totalA);
    EXPECT_LT(totalA, groupB);
    EXPECT_LT(groupB, totalB);
    EXPECT_TRUE(report.ends_with("<!END></table>"));
}

TEST_F(HtmlPagesTest, AMissingTemplateWritesTheErrorReport) {
    engine().session().NewDataPath = "C:\\data\\";
    // The folder is there but holds no template, so the error page can be written where the report
    // would have been.
    std::filesystem::create_directories(home() / "data");
    run("HTML REPORT LOAD");
    EXPECT_EQ(fileText("data/UnitReport.htm"), "<html><head></head><body><p>Error generating report</p></body></html>");
}

TEST_F(HtmlPagesTest, ReportLinesAreFiveHundredCharacters) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FieldNameAt, "CIFNO");
    (void)records.actionData.set(1, FirstRecordColumn, "C1");
    (void)records.actionData.set(1, FirstRecordColumn + 1, "W1");
    // Picks out the record whose CIFNO is C1. The report line then names C1 as CIF and the value
    // of the next column, W1, as WILLS.
    run("COMPARE ACTIONDATA CIFNO,\"C1\"");
    run("REPORT C:\\compare.txt,Mismatch \xBBignored");
    run("REPORT C:\\compare.txt,no mark");
    const std::string text = fileText("compare.txt");
    // 500 characters and the line end make 502, so the line is padded with blanks, the text behind
    // \xBB is cut off, and the statement without the mark has added nothing.
    ASSERT_EQ(text.size(), 502u);
    EXPECT_TRUE(text.starts_with("Mismatch CIF=C1 & WILLS=W1   "));
}

}  // namespace
}  // namespace torvaline::testing
