/*
 * Reads back the script and style files that belong to a product and compares fragments of their
 * text. The first test makes no write of its own and expects the files to be there after set-up.
 * The others change a setting, the INI file or the charity path and then call WriteProductScripts,
 * because the files on disk keep their old content until they are written again.
 */
#include "webservice/pages/product_scripts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProductScriptsTest : public WebPageTest {
protected:
    std::string file(const std::string& name) { return ReadWhole(home() / "webroot" / name); }
    void set(ProfileKey key, const std::string& value) {
        engine().service().Settings.Current().values[static_cast<std::size_t>(key)] = value;
    }
};

TEST_F(ProductScriptsTest, TheConsoleWritesEveryProductsFourFilesIntoTheWebRoot) {
    for (const char* name : {"UVRA_Product_Script_WQ.js", "UVRA_Product_Script_WQ.css", "UVRA_NavStyle_WQ.css",
                             "UVRA_Charity_Script_WQ.js"})
        EXPECT_TRUE(std::filesystem::exists(home() / "webroot" / name)) << name;
    const std::string script = file("UVRA_Product_Script_WQ.js");
    // Six characters are compared: the four of the opening mark, then carriage return and line
    // feed.
    EXPECT_EQ(script.substr(0, 6), "<!--\r\n");
    EXPECT_THAT(script, HasSubstr("PgUpO=new Image(100,100);\r\n"));
    EXPECT_THAT(script, HasSubstr("F5C=new Image(100,100);\r\nBlank=new Image(100,100);\r\n"));
    EXPECT_THAT(script, HasSubstr("PgUp2O.src=\"img/uvra_pgup2_o_m6.jpg\";"));
    EXPECT_THAT(script, HasSubstr("HelpH.src=\"img/uvra_help_h_m6.jpg\";"));
    EXPECT_THAT(script, HasSubstr("Blank.src=\"img/uvra_blank_m6.jpg\";"));
    EXPECT_THAT(script, Not(HasSubstr("IMG/"))) << "every image path is lower case";
    EXPECT_THAT(file("UVRA_Product_Script_WQ.css"),
                HasSubstr("  BODY {font-family:Tahoma;font-size: 10pt ;valign: bottom ; color: #000000}\r\n"));
    EXPECT_THAT(file("UVRA_NavStyle_WQ.css"),
                HasSubstr("  #PgUpT {height:0;width:130; Background-Image:url('img/uvra_navtext_wq.gif')}\r\n"));
}

TEST_F(ProductScriptsTest, WithoutTheNavigationColumnItsImagesAreLeftOut) {
    set(ProfileKey::MenuType, "GETOVL2");
    // The product code is passed in lower case, yet the file names read back carry it in upper
    // case.
    WriteProductScripts(engine(), "wq");
    const std::string script = file("UVRA_Product_Script_WQ.js");
    EXPECT_THAT(script, Not(HasSubstr("HomeO=")));
    EXPECT_THAT(script, Not(HasSubstr("Blank")));
    // The Goto image is the counter-check: leaving out the column's images must not empty the rest
    // of the script.
    EXPECT_THAT(script, HasSubstr("GotoC.src=\"img/uvra_goto_c_m6.jpg\";"));
}

TEST_F(ProductScriptsTest, ACharityScriptWithoutCategoriesHasEmptyLists) {
    // The product INI without its title list.
    const std::string ini = ReadWhole(home() / "zzprod.ini");
    const std::size_t list = ini.find("[Title List]");
    // Without this stop a missing heading would give npos, substr would return the whole INI, and
    // the test would run on an unchanged title list.
    ASSERT_NE(list, std::string::npos);
    // Cuts the heading and everything after it, so whatever follows the title list in the INI is
    // gone for this test too.
    writeFile("zzprod.ini", ini.substr(0, list));
    WriteProductScripts(engine(), "wq");
    const std::string script = file("UVRA_Charity_Script_WQ.js");
    EXPECT_THAT(script, HasSubstr("var Choices = new Array(100);\r\n\r\nvar Options='';\r\n"));
}

TEST_F(ProductScriptsTest, TheCharityScriptOffersTheSamplesCategoriesAndCharities) {
    // Must be set before the write, as the charity data goes into the script at that moment.
    engine().session().CharityPath = "data\\";
    WriteProductScripts(engine(), "wq");
    const std::string script = file("UVRA_Charity_Script_WQ.js");
    EXPECT_THAT(script, HasSubstr("var Options='<OPTION>Animals,Wildlife</OPTION>"));
    EXPECT_THAT(
        script,
        HasSubstr(
            "Choices[2]='<OPTION>Guiding Paws for the Blind|4 Station Road, Sampleton, ZZ1 1AB|1000201</OPTION>"));
    // The options stand inside a single-quoted script string, which a plain apostrophe would end
    // early. B4 is the acute accent in Latin-1; the letter s after it is no hex digit, so the
    // escape stops there.
    EXPECT_THAT(script, HasSubstr("<OPTION>Sampleton Children\xB4s Hospice|")) << "apostrophes turned";
}

TEST_F(ProductScriptsTest, AnUnwritableWebRootIsReported) {
    // A plain file takes the name that the web root gets below, so no file can be created beneath
    // it.
    writeFile("blocked", "a file where the folder should be");
    engine().service().Settings.values.webRoot = "blocked\\";
    WriteProductScripts(engine(), "wq");
    // Stops here when nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "UVRA Launch Error");
    EXPECT_EQ(ui().shown.back().prompt, "Error Creating Product Script File");
}

}  // namespace
}  // namespace torvaline::testing
