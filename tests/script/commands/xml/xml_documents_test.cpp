// The XML commands on real files: the built document, its records and keyword conversions,
// the saved file, the loaded document, the document read into the record array and the
// record lines of the file and message modes.
#include "script/commands/xml/xml_documents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/database_access.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

class XmlDocumentsTest : public CommandTest {
protected:
    XmlState& xml() { return scripts().Xml; }
    RecordArray& records() { return engine().database().records; }
    // Written without indents or line breaks so that it compares as one string.
    // format_no_declaration stops pugixml from adding a declaration of its own, so the one
    // expected below is part of the document.
    std::string documentText() {
        std::ostringstream text;
        xml().CurrentXmlDocument.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return text.str();
    }
    // Fills one row of the record array: a row is a field, and its value goes into the first
    // record's column. The mapping matters only for the rows that open or close a group.
    void field(int row, const std::string& name, const std::string& value = {}, const std::string& mapping = {}) {
        (void)records().actionData.set(row, TableAt, "Client");
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, DataSourceAt, mapping);
        (void)records().actionData.set(row, FirstRecordColumn, value);
    }
};

TEST_F(XmlDocumentsTest, WriteXmlBuildsRecordsWithAttributesAndConvertedText) {
    run("BEGIN XML");
    // An item with "=" becomes an attribute, and the last item, having none, becomes the text. The
    // text completes the record, which moves the index on to 1.
    run("WRITE XML Element,Name=Smith,Mr Smith");
    EXPECT_EQ(documentText(), "<?xml version='1.0'?><Root><Element Name=\"Smith\">Mr Smith</Element></Root>");
    EXPECT_EQ(XmlRecordIndex(engine()), 1);

    // The keyword before the text picks the conversion: a date with its month spelt out, initials,
    // first name, other names, or upper case. A single name has no other names and gives an empty
    // text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CDATE 31/12/1999", "31-DEC-1999"},
        {"INITS John Henry Smith", "JHS"},
        {"FNAME John Smith", "JOHN"},
        {"ONAME John Henry Smith", "HENRY SMITH"},
        {"ONAME John", ""},
        {"UCASE mixed Case", "MIXED CASE"},
    };
    for (const auto& [item, text] : cases) {
        // A fresh document for each case; otherwise child("Element") would find the element of the
        // first case every time.
        run("BEGIN XML");
        run("WRITE XML Element," + item);
        EXPECT_EQ(xml().CurrentXmlDocument.child("Root").child("Element").child_value(), text) << item;
    }
}

TEST_F(XmlDocumentsTest, AttributeOnlyStatementsAddToTheSameElement) {
    run("BEGIN XML");
    run("WRITE XML Element,A=1");
    // The first statement had no text, so its record is still open and the index is still 0; B
    // therefore joins A on the same element. The element keeps the text "New", as neither
    // statement gives one.
    run("WRITE XML Element,B=2");
    EXPECT_EQ(XmlRecordIndex(engine()), 0);
    EXPECT_EQ(documentText(), "<?xml version='1.0'?><Root><Element A=\"1  \" B=\"2  \">New</Element></Root>")
        << "the two blanks stay in a last item holding \"=\"";
}

TEST_F(XmlDocumentsTest, WriteXmlWithoutADocumentIsAScriptErrorAndChangesNothing) {
    // No BEGIN XML has run, so there is no document to add to. The index must not move, or the
    // count would include a record that was not written.
    run("WRITE XML Element,Name=Smith,Mr Smith");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(XmlRecordIndex(engine()), 0);
}

TEST_F(XmlDocumentsTest, AValueWithMarkupCharactersIsSavedAndParsedBackEqual) {
    run("BEGIN XML");
    run("WRITE XML Element,Firm=Smith & Co <Ltd>,A & B");
    run("WRITE XML FILE C:\\out\\client.xml");
    const std::filesystem::path file = home() / "out" / "client.xml";
    // Parsing the file back shows that the special characters were escaped just once: left bare,
    // the "<" would break the markup, and escaped twice, the values would come back with "&amp;"
    // in them.
    pugi::xml_document back;
    ASSERT_TRUE(back.load_file(file.c_str()));
    EXPECT_EQ(std::string(back.child("Root").child("Element").attribute("Firm").value()), "Smith & Co <Ltd>");
    EXPECT_EQ(std::string(back.child("Root").child("Element").child_value()), "A & B");
}

TEST_F(XmlDocumentsTest, FileNamesAndFolders) {
    // An extension counts whatever its case, so "client.XML" stays as given and only the bare name
    // gets ".xml". A folder without a drive is put under C:\, and both kinds end with a backslash.
    run("SET XML FILENAME = client.XML");
    EXPECT_EQ(xml().XmlFileName, "client.XML");
    run("SET XML FILENAME = client");
    EXPECT_EQ(xml().XmlFileName, "client.xml");
    run("SET XML DIRECTORY = xmlout");
    EXPECT_EQ(xml().XmlFolder, "C:\\xmlout\\");
    run("SET XML DIRECTORY = D:\\data");
    EXPECT_EQ(xml().XmlFolder, "D:\\data\\");
}

TEST_F(XmlDocumentsTest, OpenXmlDocumentOfAMissingOrEmptyFileFails) {
    run("OPEN XML DOCUMENT C:\\missing.xml");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(LoadedXmlDocument(engine()), nullptr);
    writeFile("empty.xml", "");
    // A file that exists but has no content fails like a missing one and leaves no document for
    // later statements to use.
    run("OPEN XML DOCUMENT C:\\empty.xml");
    EXPECT_EQ(outcome(), "FAILED");
    writeFile("will.xml", "<Will><Gift>House</Gift></Will>");
    run("OPEN XML DOCUMENT C:\\will.xml");
    EXPECT_EQ(outcome(), "SUCCESS");
    ASSERT_NE(LoadedXmlDocument(engine()), nullptr);
    // Closing returns to the state before any opening: the document pointer is null again, so it
    // must not be kept past this statement.
    run("CLOSE XML DOCUMENT");
    EXPECT_EQ(LoadedXmlDocument(engine()), nullptr);
}

TEST_F(XmlDocumentsTest, APathStaysInsideTheMappedFolders) {
    run("BEGIN XML");
    // The two ".." steps would lead above the root of the drive. They are dropped there, so the
    // file lands in the home folder and not two levels above it.
    run("WRITE XML FILE C:\\..\\..\\escape.xml");
    EXPECT_TRUE(std::filesystem::exists(home() / "escape.xml"));
    EXPECT_FALSE(std::filesystem::exists(home().parent_path().parent_path() / "escape.xml"));
}

TEST_F(XmlDocumentsTest, XmlToActionDataFillsRecordsByFieldName) {
    // The dot in the field name matches the underscore in the element name, as a value for
    // "Client.Name" is found in <Client_Name>.
    field(1, "Client.Name");
    field(2, "Age");
    records().TableCount = 2;
    scripts().XmlStringBuffer =
        "<?xml version='1.0'?><Root><!-- first --><Client><Client_Name>Smith</Client_Name><Age>40</Age></Client>"
        "<Client><Client_Name>Jones</Client_Name><Age/></Client></Root>";
    // Parses the string buffer into a document first; XML2ACTIONDATA then reads that document and
    // not the string.
    run("PUSH XMLSTRING2XML");
    run("XML2ACTIONDATA");
    // The comment counts in the positions: the records are 2 and 3.
    EXPECT_EQ(records().field(1, FirstRecordColumn + 1), "Smith");
    EXPECT_EQ(records().field(2, FirstRecordColumn + 1), "40");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 2), "Jones");
    // The walk over the records must leave the current node back at the root, where later
    // statements expect to begin.
    EXPECT_EQ(XmlNodePath(engine()), "/");
}

TEST_F(XmlDocumentsTest, SetXmlValueFillsEveryPlaceholderWithEscapedDates) {
    scripts().XmlStringBuffer = "<D a='[X]'>[X]</D>";
    // Both placeholders are filled, in the attribute and in the text. The blanks around the date
    // are dropped and 25/12/2020 turns into year, month, day.
    run("SET XML VALUE [X], 25/12/2020 ");
    EXPECT_EQ(scripts().XmlStringBuffer, "<D a='2020-12-25'>2020-12-25</D>");
    scripts().XmlStringBuffer = "<D>[Y]</D>";
    run("SET XML VALUE [Y],A&B");
    EXPECT_EQ(scripts().XmlStringBuffer, "<D>A&amp;B</D>");
}

TEST_F(XmlDocumentsTest, RecordLinesInFileAndMessageMode) {
    records().CurrentTable = "Client";
    field(1, "Name", "Smith & <Sons>");
    // A row mapped STGROUP opens an element and the ENDGROUP row of the same name closes it. Town
    // lies between them, so it is written inside Address and one tab deeper.
    field(2, "Address", "", "STGROUP");
    field(3, "Town", "Leeds");
    field(4, "Address", "", "ENDGROUP");
    run("SET XML DIRECTORY = C:\\xml");
    run("SET XML FILENAME = out");
    run("START XML PAGE");
    run("ADD TO XML");
    run("END XML PAGE");
    EXPECT_EQ(ReadFileBytes(home() / "xml" / "out.xml"),
              "<?xml version='1.0'?>\r\n\t<Client>\r\n\t\t<Name>Smith &amp; &lt;Sons&gt;</Name>\r\n\t\t<Address>\r\n"
              "\t\t\t<Town>Leeds</Town>\r\n\t\t</Address>\r\n\t</Client>\r\n");
    // The second argument selects the message mode: the lines go to the buffer, not to the file,
    // and the table's own tags stand without a tab.
    AddRecordToXml(engine(), true);
    EXPECT_EQ(xml().XmlMessageBuffer,
              "<?xml version='1.0'?>\r\n<Client>\r\n\t\t<Name>Smith &amp; &lt;Sons&gt;</Name>\r\n\t\t<Address>\r\n"
              "\t\t\t<Town>Leeds</Town>\r\n\t\t</Address>\r\n</Client>\r\n");
    // The lines are put together as text, so parsing them shows that the tags match and the values
    // are escaped.
    pugi::xml_document parsed;
    EXPECT_TRUE(parsed.load_string(xml().XmlMessageBuffer.c_str()));
}

TEST_F(XmlDocumentsTest, TheRecordStatementsWriteXmlTables) {
    records().CurrentTable = "Client";
    field(1, "Name", "Smith");
    // The table kind decides where the record goes; with XMLMESSAGE it is written to the message
    // buffer.
    scripts().Records.CurrentTableKind = "XMLMESSAGE";
    const std::string statement = "WRITE RECORD";
    // WRITE RECORD is looked up with FindPreTableCommand, so the test finds the row and calls its
    // handler itself instead of using run().
    const CommandRow* row = FindPreTableCommand(statement);
    ASSERT_NE(row, nullptr);
    ScriptRun scriptRun;
    ScriptContext context{engine(), scripts(), scriptRun, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
    EXPECT_NE(xml().XmlMessageBuffer.find("<Name>Smith</Name>"), std::string::npos);
}

}  // namespace
}  // namespace torvaline::testing
