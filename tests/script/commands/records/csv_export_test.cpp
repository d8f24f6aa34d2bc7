// The CSV and export commands on real files: the CSV line of each record kind with its
// quoting, the export line's functions, and the rules of an export definition file.
#include "script/commands/records/csv_export.h"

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

class CsvExportTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The company code is the start of the settings file's name, zzcomp.ini, written below.
        engine().session().CompanyCode = "zz";
        engine().session().NewDataPath = "C:\\data\\";
        writeFile("zzcomp.ini", "[System Parameters]\r\n<0,0>Export File Path=C:\\export\\lines.txt\r\n");
        // Opening a file for writing does not create its folder, so the folder of the export path
        // has to exist already.
        std::filesystem::create_directories(home() / "export");
    }
    std::string fileText(const std::filesystem::path& relative) { return ReadFileBytes(home() / relative); }
    RecordArray& records() { return engine().database().records; }
};

TEST_F(CsvExportTest, ClientLinesHoldThirtySevenFieldsAndQuoteAwkwardAnswers) {
    // TMPST000 names the record kind, and the fields come from TMPST101 to TMPST137, which is 37
    // values.
    store("TMPST000", ">*Client");
    for (int k = 101; k <= 137; ++k) store("TMPST" + std::to_string(k), ">*v" + std::to_string(k));
    store("TMPST102", ">*Smith, John");
    store("TMPST103", ">*say \"hi\"");
    run("WRITE CSV FILE C:\\clients.csv");
    const std::string line = fileText("clients.csv");
    ASSERT_TRUE(line.ends_with("\r\n"));
    // A comma makes the answer quoted, and quotes inside it are doubled as well. Plain values such
    // as v101 stay without quotes.
    EXPECT_TRUE(line.starts_with("v101,\"Smith, John\",\"say \"\"hi\"\"\",v104,")) << line;
    // Counting starts at 1 because commas separate the fields. A doubled quote flips the flag
    // twice and so changes nothing, and the comma in "Smith, John" is not counted.
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++fields;
    }
    EXPECT_EQ(fields, 37u);
    // The file is appended to, so the client line ending in v137 is still there, followed by the
    // empty line of the unknown kind.
    store("TMPST000", ">*Other");
    run("WRITE CSV FILE C:\\clients.csv");
    EXPECT_TRUE(fileText("clients.csv").ends_with("v137\r\n\r\n")) << "an unknown kind appends an empty line";
}

TEST_F(CsvExportTest, ExportFunctionsPadToTheFullWidthAndCut) {
    // RZ and RJ fill on the left, LJ and LZ on the right, so LZ(7,3) is 700. RJ keeps the last
    // characters of a text that is too long. SPLIT takes a start counted from 1 and a length: 2:3
    // of ABCDEF is BCD, and 3:9 of WXYZ stops at the end with YZ.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"RZ(42,6)", "000042"},   {"LJ(AB,4)", "AB  "},         {"RJ(A,15)", std::string(14, ' ') + "A"},
        {"LZ(7,3)", "700"},       {"SPLIT(ABCDEF:2:3)", "BCD"}, {"X RJ(ab,3)|SPLIT(WXYZ:3:9)", "X  ab|YZ"},
        {"RJ(TOOLONG,3)", "ONG"},
    };
    for (const auto& [definition, line] : cases) EXPECT_EQ(FormatExportLine(engine(), definition), line) << definition;
    // An empty text, an empty width or a missing closing bracket makes the whole line fail; no
    // partial line is returned.
    for (const std::string bad : {"RJ(,5)", "RJ(A,)", "RJ(A", "SPLIT(AB:1", "SPLIT(AB:1:2"})
        EXPECT_EQ(FormatExportLine(engine(), bad), std::nullopt) << bad;
}

TEST_F(CsvExportTest, StoreValuesAreDataNeverFunctions) {
    store("AMOUNT", ">*42");
    store("TRICK", ">*RJ(x,9)");
    // $AMOUNT loses its >* prefix and is used inside RZ, but the text RJ(x,9) that arrives through
    // $TRICK is printed as it is, since values are put in without being read as a definition.
    EXPECT_EQ(FormatExportLine(engine(), "RZ($AMOUNT,6) $TRICK"), "000042 RJ(x,9)");
}

TEST_F(CsvExportTest, AddToExportAppendsOrReports) {
    run("ADD TO EXPORT RZ(42,6)|LJ(AB,4)|");
    EXPECT_EQ(fileText("export/lines.txt"), "000042|AB  |\r\n");
    run("ADD TO EXPORT RJ(,5)");
    EXPECT_EQ(boxes(), "Error: Error in Export\rdefinition: RJ(,5)\n");
    // The failed definition has added nothing, not even an empty line.
    EXPECT_EQ(fileText("export/lines.txt"), "000042|AB  |\r\n");
    // The settings are replaced in mid-test, and the next command already goes by the file without
    // an export path.
    writeFile("zzcomp.ini", "[System Parameters]\r\n");
    ui().shown.clear();
    run("ADD TO EXPORT A");
    EXPECT_EQ(boxes(), "Export Error: No Export File Defined\r\nPlease contact the System Administrator\n");
}

TEST_F(CsvExportTest, ExportRulesKeepTheFirstRulesValuesAndCountPostsAfresh) {
    const std::vector<std::string> names = {"gift_level",         "count_start",        "count_end",
                                            "count_increment",    "qualifier_store_01", "qualifier_value_01",
                                            "qualifier_store_02", "qualifier_value_02", "qualifier_store_03",
                                            "post_store_01",      "post_field_01",      "post_convert_string_01"};
    // The names go into rows 1 to 12 in this order, and the row numbers passed to cell() below
    // rely on it: row 5 is qualifier_store_01, row 10 is post_store_01.
    for (std::size_t k = 0; k < names.size(); ++k)
        (void)records().actionData.set(static_cast<int>(k + 1), FieldNameAt, names[k]);
    writeFile("data/A9giftsExport.txt",
              "L:\tGold\r\nC: 1 10 2\r\nS: F1 STORE1 RZ(x,3)\r\nQ1: CLSEX,M\r\nQ2: CLAGE,40\r\nQ3: CLX,1\r\nGO:\r\n"
              "Q2: CLAGE,50\r\nC: bad\r\nno tag here\r\nGO:\r\n");
    // The name gifts is completed to A9giftsExport.txt in the new data folder.
    run("GET EXPORT RULES gifts");
    // Each GO: line closes a rule, and each rule is one record.
    EXPECT_EQ(records().ListRowCount, 2);
    const auto cell = [&](int row, int record) { return records().field(row, FirstRecordColumn - 1 + record); };
    EXPECT_EQ(cell(1, 1), "Gold");
    EXPECT_EQ(cell(2, 1) + "|" + cell(3, 1) + "|" + cell(4, 1), "1|10 |2");
    // The S: line gives the field first and the store key second, so F1 lands in row 11 and STORE1
    // in row 10, there with a trailing blank like the 10 above.
    EXPECT_EQ(cell(10, 1) + "|" + cell(11, 1) + "|" + cell(12, 1), "STORE1 |F1|RZ(x,3)");
    EXPECT_EQ(cell(1, 2), "Gold") << "rule 2 keeps rule 1's level";
    EXPECT_EQ(cell(5, 2) + "|" + cell(8, 2) + "|" + cell(9, 2), "CLSEX|50|") << "Q2 keeps Q1 and empties Q3";
    EXPECT_EQ(cell(2, 2), "") << "the bad C: line emptied the counters";
    EXPECT_EQ(cell(10, 2), "") << "post items belong to rule 1 only";
    EXPECT_EQ(boxes(), "Export Script Error: Error in definition @ line 9\n");
}

TEST_F(CsvExportTest, AMissingDefinitionFileIsReported) {
    // A count is set beforehand to show that a file that cannot be read leaves it alone instead of
    // resetting it to 0.
    records().ListRowCount = 3;
    run("GET EXPORT RULES none");
    EXPECT_EQ(records().ListRowCount, 3);
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Definition File Read Error");
}

}  // namespace
}  // namespace torvaline::testing
