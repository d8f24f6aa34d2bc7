// The sample edition's export scripts run by the interpreter: the client as a CSV line and
// as an XML document, and the gift rules read from the edition's export definition file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "database/database_access.h"
#include "engine/engine.h"
#include "script/command_test_support.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "support/sample_edition.h"

namespace torvaline::testing {
namespace {

class SampleExportScriptsTest : public SampleEditionTest {
protected:
    std::string fileText(const std::filesystem::path& relative) { return ReadFileBytes(home() / relative); }
};

TEST_F(SampleExportScriptsTest, TheClientGoesOutAsCsvAndXml) {
    // The answers must be in the store before CLOUTX runs, because the script takes the exported
    // values from there. The >* prefix marks a text answer and does not reach the files.
    WriteStore(engine(), "WILLNO", ">*1042");
    WriteStore(engine(), "SURNAME", ">*Smith");
    WriteStore(engine(), "GNAMES", ">*John Henry");
    engine().scripts().RunScript("CLOUTX");
    const std::string csv = fileText("files/client.csv");
    EXPECT_TRUE(csv.starts_with("1042,Smith,John Henry,")) << csv;
    // With no comma inside a value, 36 commas make 37 columns. Columns without an answer keep
    // their commas, so the count holds although just three answers are set.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), ','), 36);
    pugi::xml_document xml;
    // The text is a temporary, which is fine because load_string parses its own copy of it.
    ASSERT_TRUE(xml.load_string(fileText("files/client.xml").c_str()));
    const pugi::xml_node client = xml.child("Root").child("Element");
    EXPECT_STREQ(client.attribute("Surname").value(), "Smith");
    // The element text has the given names first and is in capitals, while the attribute keeps the
    // surname as it was answered.
    EXPECT_STREQ(client.child_value(), "JOHN HENRY SMITH");
}

TEST_F(SampleExportScriptsTest, TheGiftRulesAreReadFromTheDefinitionFile) {
    engine().scripts().RunScript("GIFTRL");
    const RecordArray& records = engine().database().records;
    // Two rules must be present before the reads below make sense. Each rule is a record: the
    // first is in FirstRecordColumn and the second in the column after it, with the row number
    // choosing the property.
    ASSERT_EQ(records.ListRowCount, 2);
    EXPECT_EQ(records.field(1, FirstRecordColumn), "Residue");
    EXPECT_EQ(records.field(1, FirstRecordColumn + 1), "Legacy");
    EXPECT_EQ(records.field(5, FirstRecordColumn + 1), "ANSIN11") << "rule 2 keeps rule 1's qualifier";
    EXPECT_EQ(records.field(9, FirstRecordColumn), "RZ($GIFTAMT,8)");
    EXPECT_EQ(records.field(7, FirstRecordColumn + 1), "Name");
}

}  // namespace
}  // namespace torvaline::testing
