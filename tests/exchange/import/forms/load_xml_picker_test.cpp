// The application-form picker over the sample edition: its saved folder, its lists, Save
// Path and OK.
#include "exchange/import/forms/load_xml_picker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "exchange/import/forms/application_form_fixture.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reads in binary so that line ends arrive unchanged; the settings file is compared with its \r\n,
// which a text-mode read may alter on Windows. A file that cannot be opened gives an empty text.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class LoadXmlPickerTest : public ApplicationFormTest {
protected:
    // The setting holds a path as the program writes it, so it is mapped to the host's file system
    // before the test opens it.
    std::filesystem::path productIni() { return engine().paths().toHost(engine().company().ProductIniPath); }
};

TEST_F(LoadXmlPickerTest, OpensAtTheSavedFolderWithItsXmlFiles) {
    // Neither this file nor the one in the subfolder may appear in the first list: it takes only
    // .xml files, and only those of the open folder.
    writeFile("forms/notes.txt", "not a form");
    writeFile("forms/older/keep.xml", "<a/>");
    LoadXmlPicker picker(engine());
    picker.Load();
    EXPECT_EQ(picker.Caption, "Load XML File");
    EXPECT_EQ(picker.FolderPath, "forms\\");
    EXPECT_THAT(picker.Files, ElementsAre("couple_will.xml", "single_will.xml"));
    EXPECT_THAT(picker.Folders, ElementsAre("older"));
    EXPECT_TRUE(picker.Primary);
    EXPECT_EQ(picker.SelectedFile, -1);

    picker.OpenFolder("older");
    EXPECT_EQ(picker.FolderPath, "forms\\older\\");
    EXPECT_THAT(picker.Files, ElementsAre("keep.xml"));
    picker.OpenFolder("..");
    EXPECT_EQ(picker.FolderPath, "forms\\");
    // The drive letter may be given in lower case; the folder shows it as a capital with the
    // root's backslash.
    picker.ChangeDrive('c');
    EXPECT_EQ(picker.FolderPath, "C:\\");
    picker.OpenFolder("..");
    EXPECT_EQ(picker.FolderPath, "C:\\") << "never above the drive's root";
    EXPECT_THAT(picker.Folders, ::testing::Contains("forms"));
}

TEST_F(LoadXmlPickerTest, TestLaunchModeReadsTheTestKey) {
    // Must be set before Load, which is where the picker reads its saved folder.
    engine().company().TestKeyPrefix = "Test ";
    LoadXmlPicker picker(engine());
    picker.Load();
    EXPECT_EQ(picker.FolderPath, "test\\forms\\");
}

TEST_F(LoadXmlPickerTest, SavePathWritesTheFolderWithABackslashAndKeepsEveryOtherLine) {
    const std::string before = bytesOf(productIni());
    LoadXmlPicker picker(engine());
    picker.Load();
    // Given without a closing backslash, which SavePath must add. The whole file is then compared
    // byte for byte, so a changed order, line end or neighbouring key would fail too.
    picker.ChangeFolder("C:\\forms\\older");
    picker.SavePath();
    const std::string after = bytesOf(productIni());
    EXPECT_EQ(after, Replace(before, "XML Path=forms\\\r\n", "XML Path=C:\\forms\\older\\\r\n"));

    // A second picker proves that the new folder is really taken up by the next Load, which the
    // file comparison alone does not show.
    LoadXmlPicker next(engine());
    next.Load();
    EXPECT_EQ(next.FolderPath, "C:\\forms\\older\\");
}

TEST_F(LoadXmlPickerTest, OkImportsTheChosenFormForTheChosenClientAndCloses) {
    LoadXmlPicker picker(engine());
    picker.Load();
    // The index counts in the Files list, so 0 is couple_will.xml. Primary is turned off before
    // Ok, so the import runs for client B.
    picker.SelectFile(0);
    picker.Primary = false;
    EXPECT_EQ(picker.ChosenPath(), "forms\\couple_will.xml");
    picker.Ok();
    EXPECT_TRUE(picker.Closed);
    // The two blanks stand around an empty middle name.
    EXPECT_EQ(cell("ANSIN12"), ">*John  Smith") << "client B's form";
    EXPECT_EQ(cell("ANSIN11"), "A");
    EXPECT_EQ(cell("_G103", 6800), ">*Emma  Smith");
    EXPECT_EQ(cell("_G114", 7600), ">*Lucy  Brown") << "the other client's child";
    EXPECT_EQ(cell("ANSG17"), ">*wifes brother") << "the guardian related to client B";

    // With no file selected, Ok still closes the picker and passes on a path that ends at the
    // folder. The refusal is the import's own.
    LoadXmlPicker none(engine());
    none.Load();
    none.Ok();
    EXPECT_TRUE(none.Closed);
    ASSERT_NE(box("Load XML File"), nullptr);
    EXPECT_THAT(box("Load XML File")->prompt, HasSubstr("No application form was selected in 'forms\\"));
}

TEST_F(LoadXmlPickerTest, TheSampleFormsImportWithTheirNotes) {
    LoadXmlPicker picker(engine());
    picker.Load();
    picker.SelectFile(1);
    picker.Ok();
    EXPECT_EQ(cell("ANSIN12"), ">*Robert  Hill");
    EXPECT_EQ(cell("ANSIN28"), ">*Karen Bell");
    EXPECT_EQ(cell("ADDA"), ">*Rose Cottage");
    EXPECT_EQ(cell("ADDB"), ">*4 Church Street");
    EXPECT_EQ(cell("ADDF"), ">*YO1 1AA");
    EXPECT_EQ(cell("_G108", 7200), ">*Sam  Hill");
    EXPECT_EQ(cell("ANSE3"), "B");
    EXPECT_EQ(cell("EX1ST"), ">*Karen Bell");
    // The executor's address is one text: the property name and street are joined by a blank, the
    // later parts by a comma and blank.
    EXPECT_EQ(cell("ANSE14"), ">*Rose Cottage 4 Church Street, York, YO1 1AA");
    EXPECT_EQ(cell("EX2ND"), ">*David Hill");
    EXPECT_EQ(cell("_D286", 8020), ">*50%");
    // The same instance as the share above, so both cells belong to one entry of the repeating
    // group.
    EXPECT_EQ(cell("_D320B", 8020), "B");
}

}  // namespace
}  // namespace torvaline::testing
