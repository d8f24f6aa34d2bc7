// The flat-file commands on real files: the GET FLAT ITEM layouts and their record
// positions, and the field-row layouts READ, WRITE and SET FLATDATA share.
#include "script/commands/records/flat_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/database_access.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

// Works on real files in the home folder, which the statements address as drive C. A test either
// writes the bytes and checks the temps, or fills field rows and checks the bytes that were
// written.
class FlatDataTest : public CommandTest {
protected:
    RecordArray& records() { return engine().database().records; }
    // A field row of the flat layout: name, width or type, start position.
    void field(int row, const std::string& name, const std::string& width, int start, const std::string& value = {}) {
        (void)records().actionData.set(row, TableAt, "WILLS");
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, FieldTypeAt, width);
        (void)records().actionData.set(row, StartPositionColumn, std::to_string(start));
        (void)records().actionData.set(row, FirstRecordColumn, value);
    }
    std::string fileText(const std::string& name) { return ReadFileBytes(home() / name); }
    std::string temp(const std::string& name) { return stored(name); }
};

TEST_F(FlatDataTest, GetFlatItemReadsTheRecordOfTmpst3) {
    writeFile("list.dat", "WILL0001Smith      ");  // 19 bytes
    // TMPST3 counts records from 0, so 0 is the one record in the file and 1 lies past its end.
    store("TMPST3", "0");
    run("GET FLAT ITEM C:\\list.dat");
    // A successful read raises neither flag, so a script has to test for failure and cannot wait
    // for success.
    EXPECT_EQ(outcome(), "FAILED=0 SUCCESS=0");
    EXPECT_EQ(temp("TMPST1"), "WILL0001");
    EXPECT_EQ(temp("TMPST2"), "Smith");
    store("TMPST3", "1");
    run("GET FLAT ITEM C:\\list.dat");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1) << "past the end";
    run("GET FLAT ITEM C:\\missing.dat");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);
}

TEST_F(FlatDataTest, CounterLayoutsReadTheirRecord) {
    std::string bytes;
    // Each record has 25 bytes: 9 for LOCATION-, 1 letter, 13 dots and the 2 of the page mark.
    for (int k = 0; k < 3; ++k)
        bytes += std::string("LOCATION-") + char('A' + k) + std::string(13, '.') + "P" + char('1' + k);
    writeFile("pages.dat", bytes + std::string(25, ' '));
    // The counter is also zero-based: 2 times 25 skips 50 bytes, and after the 23 bytes of the
    // location the last two give P3.
    scripts().ScriptCounter = 2;
    run("GET FLAT ITEM7 C:\\pages.dat,25");
    EXPECT_EQ(temp("TMPSTLOC"), "LOCATION-C.............") << "bytes 51 to 73";
    EXPECT_EQ(temp("TMPSTPGS"), "P3");
    writeFile("keys.dat", "ABCDEFGHIJKLMNOP");
    scripts().ScriptCounter = 0;
    // 16 is the record length and 12 the length of the key, so MNOP is not part of the result.
    run("GET FLAT ITEM1 C:\\keys.dat,16,12");
    EXPECT_EQ(temp("TMPST1"), "ABCDEFGHIJKL");
    writeFile("csv.dat", "a , b,c ,rest of it");
    store("TMPST3", "0");
    // Splits at the first three commas and trims the parts; the fourth takes the rest of the text.
    // TMPST3 is not a target, so the third part goes to TMPST4.
    run("GET FLAT ITEM2 C:\\csv.dat");
    EXPECT_EQ(temp("TMPST1") + "|" + temp("TMPST2") + "|" + temp("TMPST4") + "|" + temp("TMPST5"), "a|b|c|rest of it");
    writeFile("few.dat", "x,y");
    run("GET FLAT ITEM2 C:\\few.dat");
    // Failure does not undo the parts already written, so the temps mean nothing until the flag
    // has been tested.
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(temp("TMPST1"), "x") << "parts before the missing comma are written";
}

TEST_F(FlatDataTest, TheFixedLayoutsSplitTheirRecord) {
    const std::string record = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
    // The text has 62 characters, and the dots fill it up to one full record of 100.
    writeFile("layout.dat", record + std::string(100 - record.size(), '.'));
    scripts().ScriptCounter = 0;
    struct Case {
        std::string statement;
        std::vector<std::pair<std::string, std::string>> temps;
    };
    // The pieces are fixed byte ranges. ITEM3 takes bytes 1 to 8 and 9 to 28, ITEM5 has TMPST5 at
    // 33 to 40 and TMPST6 at 41 to 90, and ITEM6 starts with ranges of 3 and 2 bytes.
    const std::vector<Case> cases = {
        {"GET FLAT ITEM3 C:\\layout.dat,100", {{"TMPST1", "ABCDEFGH"}, {"TMPST2", "IJKLMNOPQRSTUVWXYZ01"}}},
        {"GET FLAT ITEM5 C:\\layout.dat,100",
         {{"TMPST1", "ABCDEFGH"}, {"TMPST5", "6789abcd"}, {"TMPST6", "efghijklmnopqrstuvwxyz" + std::string(28, '.')}}},
        {"GET FLAT ITEM6 C:\\layout.dat,100", {{"TMPST0", "ABC"}, {"TMPST1", "DE"}, {"TMPST5", "LM"}}},
    };
    for (const Case& c : cases) {
        run(c.statement);
        for (const auto& [name, text] : c.temps) EXPECT_EQ(temp(name), text) << c.statement << " " << name;
    }
}

TEST_F(FlatDataTest, WriteFlatDataPlacesFieldsInUpperCaseAndReadGivesThemBack) {
    field(1, "Surname", "10", 1, "smith");
    field(2, "Count", "INTEGER", 11, "42");
    field(3, "BirthDate", "8", 19, "1970-03-04");
    // The value is longer than the width of 3, yet its eight characters are written in full, at
    // positions 27 to 34.
    field(4, "WillNumber", "3", 27, "W1234567");
    run("WRITE FLATDATA C:\\out.dat,40");
    // INTEGER takes eight places, right-aligned, and the date loses its dashes. Six blanks fill
    // the record to 40, and the line end comes on top of that length.
    EXPECT_EQ(fileText("out.dat"),
              std::string("SMITH     ") + "      42" + "19700304" + "W1234567" + "      " + "\r\n");
    records().actionData.clearColumns(1, FirstRecordColumn, FirstRecordColumn + 1);
    store("TMPST3", "0");
    // The length to read is 42, the 40 written plus the two bytes of the line end; 6 is the column
    // that receives the values. Reading trims the text and puts the dashes back into the date, but
    // the upper case remains.
    run("READ FLATDATA C:\\out.dat,42,6");
    EXPECT_EQ(records().field(1, 6), "SMITH");
    EXPECT_EQ(records().field(2, 6), "42");
    EXPECT_EQ(records().field(3, 6), "1970-03-04");
}

TEST_F(FlatDataTest, ANumberWiderThanItsFieldWritesNoRecord) {
    field(1, "Amount", "DOUBLE", 1, "123456789");
    // Nine digits do not fit, and the number is refused, not cut. The box names the field, and no
    // file is created.
    run("WRITE FLATDATA C:\\wide.dat,8");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_NE(boxes().find("Amount"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home() / "wide.dat"));
}

TEST_F(FlatDataTest, SetFlatDataReadsWhatWriteFlatDataWrote) {
    field(1, "Code", "4", 1, "ab12");
    field(2, "Name", "6", 5, "first");
    run("WRITE FLATDATA C:\\set.dat,1498");
    (void)records().actionData.set(1, FirstRecordColumn, "cd34");
    (void)records().actionData.set(2, FirstRecordColumn, "second");
    // A second write appends, so the file now holds two records. With their line ends they take
    // 1500 bytes each, and SET FLATDATA is given no length of its own.
    run("WRITE FLATDATA C:\\set.dat,1498");
    // Search row 1 names the second field, so reading a record also copies that field's value into
    // this row.
    records().searchdata[1][2] = "Name";
    run("SET FLATFILE C:\\set.dat");
    // RECNO counts from 1, unlike TMPST3: 2 is the second record written. The number after the
    // comma is the target column.
    store("RECNO", "2");
    run("SET FLATDATA RECNO,5");
    EXPECT_EQ(records().field(1, FirstRecordColumn), "CD34");
    EXPECT_EQ(records().field(2, FirstRecordColumn), "SECOND");
    EXPECT_EQ(records().searchdata[1][SearchValueAt], "SECOND");
    store("RECNO", "1");
    run("SET FLATDATA RECNO,6");
    EXPECT_EQ(records().field(1, 6), "AB12");
}

}  // namespace
}  // namespace torvaline::testing
