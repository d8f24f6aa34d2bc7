/*
 * Runs the company start-up against small product files written into a temporary home folder and
 * checks the folders, access level and names it settles on. A test writes the ini file, creates
 * the folders that should exist, then calls initialise(). Results are read from the company
 * object, the session, the store, the event log and the list of boxes shown. Start-up returns
 * false and requests the end of the engine when it cannot go on. Files, folders and queued replies
 * must all be in place before the call, because checks and questions happen inside it.
 */
#include "foundation/config/company_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/event_log.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "platform/data/registry.h"
#include "platform/ui.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// Ends each line with a carriage return and line feed, the last one included.
std::string crlfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

class CompanyConfigTest : public testing::EngineTest {
protected:
    // An empty fixture gives an empty home, so a test sees only the files and folders it makes
    // itself.
    void SetUp() override { freshEngine(""); }
    // A new engine on a fixture folder (empty: an empty home), for edition zz's will.
    void freshEngine(const std::string& fixture) {
        // The fixture has to come first, because the codes below are written to the session of the
        // engine it creates. Values a test put in the session earlier do not carry over, so
        // edition or test mode must be set after this call.
        useFixture(fixture);
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
    }
    CompanyConfig& company() { return engine().company(); }
    Session& session() { return engine().session(); }
    void folders(std::initializer_list<const char*> names) {
        // create_directories also makes missing parents, so "server/wills" needs no separate entry
        // for "server".
        for (const char* name : names) std::filesystem::create_directories(home() / name);
    }
    bool initialise(const std::string& prefix = "wq") { return company().InitialiseCompany(rows, prefix); }
    // Looks up a value in the store and strips the leading ">*" if there is one. An empty value
    // comes back empty.
    std::string sessionValue(const std::string& name) {
        std::string storeName = name;
        std::string op = "LOOK";
        std::string option;
        const std::string value = engine().store().AccessStore(storeName, op, option);
        return value.starts_with(">*") ? value.substr(2) : value;  // session values read with ">*"
    }
    // A missing log reads as an empty string, so comparing with "" shows that nothing was logged.
    std::string log() {
        std::string text;
        if (!ReadWholeFile(home() / EventLogFileName, text)) return {};  // no log written yet
        return text;
    }

    // The default product list. Its first two letters are the product code that ends product keys
    // such as "Source Pathpa". Product arrays count from 1 in this order, with the general folder
    // at index 0.
    std::vector<std::string> rows = {"wq Will (Questionnaire)", "cq Codicil (Questionnaire)",
                                     "pa Power of Attorney (Questionnaire)"};
};

TEST_F(CompanyConfigTest, MissingProductIniEndsTheStart) {
    EXPECT_FALSE(initialise());
    // Exactly one box: without the product file the start stops at once and offers no path
    // question.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "File Not Found");
    EXPECT_EQ(ui().shown[0].prompt,
              "Initialisation file .\\zzprod.ini not found.\r\n"
              "Company and Product cannot initialise correctly, contact your System Administrator");
    EXPECT_EQ(ui().shown[0].buttons, 48);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CompanyConfigTest, StandAloneInstallationTakesItsFoldersAndCompany) {
    // The folder values are written with and without a closing backslash on purpose, and fileID2
    // is left out to show that a gap in the numbering stays a gap.
    writeFile("zzprod.ini",
              crlfLines({"[Company]", "Default Access=5", "CompanyType=Council", "KenrowPartner=TSP01",
                         "[Default Paths]", "Data Path=kb", "PDF Directory=pdf\\", "Source Path=files\\",
                         "Destination Path=out\\", "[File IDs]", "fileID1wq=ANSIN01", "fileID3wq=ANSIN03"}));
    folders({"kb", "data", "pdf", "files", "out"});
    ASSERT_TRUE(initialise());
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(session().AccessLevel, "5");
    // The company type is stored in lower case, whatever the file's spelling.
    EXPECT_EQ(session().CompanyType, "council");
    EXPECT_EQ(company().PartnerCode, "TSP01");
    EXPECT_EQ(session().NewDataPath, "kb\\");  // a folder always ends in a backslash
    // Charity files have no key in this file, so the default data folder is used; it has to exist,
    // which is why the test creates it.
    EXPECT_EQ(session().CharityPath, ".\\data\\");
    EXPECT_EQ(company().ApplicationPath, ".\\");
    EXPECT_EQ(session().PdfDirectory, "pdf\\");
    EXPECT_EQ(company().DefaultDevice, "Default");
    EXPECT_EQ(session().SourcePath, "files\\");
    EXPECT_EQ(session().ExplorerPath, "out\\");
    // Without a database key the default files folder is used, not the "Source Path" from the
    // file.
    EXPECT_EQ(session().DatabasePath, ".\\files\\");
    EXPECT_EQ(company().FileSubPath, "None");
    EXPECT_EQ(company().DuplicateDestinationPath, "");
    EXPECT_EQ(company().ReceivedBy, "your company");
    EXPECT_EQ(company().FileIdStores[0], "ANSIN01");
    // fileID2 is missing, so its slot is empty and fileID3 keeps its own position instead of
    // moving up.
    EXPECT_EQ(company().FileIdStores[1], "");
    EXPECT_EQ(company().FileIdStores[2], "ANSIN03");
    EXPECT_EQ(company().ProductSourcePaths[0], "files\\");
    // Index 2 is the second product, which has no folder of its own and takes the general
    // destination.
    EXPECT_EQ(company().ProductDestinationPaths[2], "out\\");
}

TEST_F(CompanyConfigTest, TestModeReadsTheTestKeysAndIgnoresThePlainOnes) {
    // Both plain and "Test" keys are present with different values, so each check shows which of
    // the two was read.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Data Path=live\\", "Test Data Path=testdata\\",
                                       "Source Path=live\\", "Default Device=Stand Alone", "Sub Path=YYMM",
                                       "Test Default Device=Server", "Test Sub Path=None"}));
    folders({"live", "testdata", "data", "files"});
    // Must be set before initialise(), since it decides which keys are read.
    session().TestMode = "t";
    ASSERT_TRUE(initialise());
    EXPECT_EQ(company().TestKeyPrefix, "Test ");
    EXPECT_EQ(session().NewDataPath, "testdata\\");
    EXPECT_EQ(session().SourcePath, ".\\files\\");      // no "Test Source Path": the default
    EXPECT_EQ(company().DefaultDevice, "Stand Alone");  // read without the prefix
    // The sub path follows the same rule as the device: "Test Sub Path" is ignored and YYMM comes
    // from the plain key.
    EXPECT_EQ(company().FileSubPath, "YYMM");
}

TEST_F(CompanyConfigTest, MissingDataFolderAsksAndNoEndsTheStart) {
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Data Path=gone\\"}));
    // The question is asked inside initialise(), so the answer has to be waiting before the call.
    ui().queueReply(ButtonNo);
    EXPECT_FALSE(initialise());
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[0].title, "Path Error");
    EXPECT_EQ(ui().shown[0].prompt, "Knowledge Base path gone\\ not found\r\nDo you wish to edit default Paths?");
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_EQ(ui().shown[1].title, "Path Error");
    EXPECT_EQ(ui().shown[1].prompt, "Unable to continue...\r\nShutting down");
    EXPECT_EQ(ui().shown[1].buttons, 16);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CompanyConfigTest, PathWindowClosedWithoutCorrectionsEndsTheStartRatherThanAskingAgain) {
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Data Path=gone\\"}));
    // No reply queued: the box takes its default button, Yes, as an unattended run would.
    EXPECT_FALSE(initialise());
    // Two boxes in all: the question once, then the closing message. A start that asked again
    // would show more.
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_EQ(ui().shown[1].prompt, "Unable to continue...\r\nShutting down");
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CompanyConfigTest, SilencedPathQuestionEndsTheStartRatherThanLooping) {
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Data Path=gone\\"}));
    // If the start took this old Yes as the answer to a box that was never shown, it would ask
    // about the same missing folder without end.
    engine().messages().MessageResult = ButtonYes;  // left by an earlier box
    engine().messages().MessagesSilenced = true;
    EXPECT_FALSE(initialise());
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CompanyConfigTest, MissingFoldersAreNamedByWhatTheyHold) {
    struct Case {
        const char* line;
        const char* prompt;
    };
    // Each line makes one folder missing, and the label in the prompt depends on the key. Product
    // keys have their own labels: "Source Pathpa" is reported as "Default Paths", not as the
    // source folder. Values without a closing backslash are reported with one, so "noapp" appears
    // as "noapp\".
    const Case cases[] = {
        {"Charity Path=nocharity\\", "Charity Files path nocharity\\ not found"},
        {"Application Path=noapp", "Application Path path noapp\\ not found"},
        {"Destination Path=noout\\", "Destination File path noout\\ not found"},
        {"Database Path=nodb\\", "Database path nodb\\ not found"},
        {"Duplicate Destination Path=nocopy", "Duplicate Destination File path nocopy\\ not found"},
        {"Source Pathpa=nopa\\", "Default Paths path nopa\\ not found"},
        {"Destination Pathcq=nocq\\", "Destination Path path nocq\\ not found"},
        {"PDF Directorywq=nopdf\\", "PDF Directory path nopdf\\ not found"},
    };
    for (const Case& c : cases) {
        // A new engine and home for each line, so that boxes shown and files written by the
        // previous case cannot affect this one.
        freshEngine("");
        // The default folders exist, which leaves the folder named by the case as the one that is
        // missing.
        folders({"data", "files"});
        writeFile("zzprod.ini", crlfLines({"[Default Paths]", c.line}));
        ui().queueReply(ButtonNo);
        EXPECT_FALSE(initialise()) << c.line;
        ASSERT_FALSE(ui().shown.empty());
        // Only the first box is compared; the No reply then leads to the closing message.
        EXPECT_EQ(ui().shown[0].prompt, std::string(c.prompt) + "\r\nDo you wish to edit default Paths?");
    }
}

TEST_F(CompanyConfigTest, ProductFoldersDefaultToTheGeneralOnes) {
    // With the Local device the general folders come from the "Local" keys. "Source Path" names a
    // folder that does not exist, and the start must succeed because that key is not used here.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Database Pathpa=poa\\db", "PS Directorycq=ps\\cq\\",
                                       "Source Path=nosuch\\", "Default Device=Local", "Local Files=local\\",
                                       "Local Database=localdb\\"}));
    folders({"data", "poa/db", "local", "localdb"});
    // The blank second row still takes a number, so pa is product 3 and cq is product 4.
    rows = {"wq Will (Questionnaire)", "", "pa Power of Attorney (Questionnaire)", "cq Codicil (Questionnaire)"};
    ASSERT_TRUE(initialise());
    EXPECT_EQ(company().ProductDatabasePaths[3], "poa\\db\\");
    // wq has no "Database Pathwq" key, so it falls back to the general local database folder.
    EXPECT_EQ(company().ProductDatabasePaths[1], "localdb\\");
    EXPECT_EQ(company().ProductSourcePaths[1], "local\\");
    // An empty row names no product: it takes the general folders and is not checked
    // under the stand-alone "Source Path" key of the same name.
    EXPECT_EQ(company().ProductSourcePaths[2], "local\\");
    // An index far beyond the four rows also holds the general folder, so unused entries are not
    // left empty.
    EXPECT_EQ(company().ProductSourcePaths[20], "local\\");
    // The folder ps/cq is never created and the start still succeeds, whereas a missing product
    // PDF folder is asked about.
    EXPECT_EQ(company().ProductPsDirectories[4], "ps\\cq\\");
    EXPECT_EQ(company().ProductPdfDirectories[4], ".\\");
}

TEST_F(CompanyConfigTest, ReachableServerFoldersAreUsedAndNamedToTheStore) {
    // "Server Files" is written without its last backslash, and the checks below expect it added
    // everywhere, in the stored value too.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Default Device=Server", "Server Files=server\\wills",
                                       "Server Database=server\\db\\", "Local Files=local\\"}));
    folders({"data", "server/wills", "server/db", "local"});
    ASSERT_TRUE(initialise());
    EXPECT_EQ(company().DefaultDevice, "Server");
    EXPECT_EQ(session().SourcePath, "server\\wills\\");
    // With a reachable server, one folder serves as both source and destination.
    EXPECT_EQ(session().ExplorerPath, "server\\wills\\");
    EXPECT_EQ(session().DatabasePath, "server\\db\\");
    EXPECT_EQ(sessionValue("-SVRPATH"), "server\\wills\\");
    // No fallback took place, so nothing may be logged.
    EXPECT_EQ(log(), "");
}

TEST_F(CompanyConfigTest, UnreachableServerFallsBackToTheLocalFoldersAndSaysSoInTheLog) {
    writeFile("zzprod.ini",
              crlfLines({"[Default Paths]", "Default Device=Server", "Server Files=server\\wills\\",
                         "Server Database=\\\\fileserver\\db\\", "Local Files=local\\", "Local Database=localdb\\"}));
    // The server's file folder exists and only its database cannot be reached. That is enough to
    // move both to the local folders, so files and database never come from different places.
    folders({"data", "server/wills", "local", "localdb"});
    ASSERT_TRUE(initialise());
    EXPECT_TRUE(ui().shown.empty());
    // The device itself is changed to Local, so later code that reads it sees the fallback and not
    // the setting from the file.
    EXPECT_EQ(company().DefaultDevice, "Local");
    EXPECT_EQ(session().SourcePath, "local\\");
    EXPECT_EQ(session().ExplorerPath, "local\\");
    EXPECT_EQ(session().DatabasePath, "localdb\\");
    EXPECT_NE(log().find("\\\\fileserver\\db\\ cannot be reached: working on the local folders"), std::string::npos)
        << log();
}

TEST_F(CompanyConfigTest, EmptyServerFilesNeverBecomesTheDriveRoot) {
    // Closing an empty value with a backslash would give "\", the root of the current drive. The
    // empty key therefore counts as no server folder, even though the server database is
    // reachable.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Default Device=Server",
                                       "Server Files=", "Server Database=server\\db\\", "Local Files=local\\"}));
    folders({"data", "server/db", "local", "files"});
    ASSERT_TRUE(initialise());
    EXPECT_EQ(company().DefaultDevice, "Local");
    EXPECT_EQ(session().SourcePath, "local\\");
    // The store gets no server path after this fallback.
    EXPECT_EQ(sessionValue("-SVRPATH"), "");
    EXPECT_NE(log().find("No \"Server Files\" folder is set: working on the local folders"), std::string::npos);
}

TEST_F(CompanyConfigTest, UnreachableServerWithMissingLocalFoldersAsks) {
    // The server folder is never created, so the start falls back to a local folder that is
    // missing too. The fallback does not skip the folder check: the question names the local
    // folder.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Default Device=Server", "Server Files=server\\",
                                       "Local Files=nolocal\\"}));
    folders({"data"});
    ui().queueReply(ButtonNo);
    EXPECT_FALSE(initialise());
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown[0].prompt, "Source File path nolocal\\ not found\r\nDo you wish to edit default Paths?");
}

TEST_F(CompanyConfigTest, LaptopEditionWithoutTheServerDriveEnds) {
    // The start-up helper leaves the code as zz, so the edition is set here, and the product file
    // is named after it.
    session().CompanyCode = "b2";
    writeFile("b2prod.ini", crlfLines({"[Default Paths]", "Server Files=server\\"}));
    // The server folder exists, so the missing W: drive alone has to stop the start, with one box
    // and no path question.
    folders({"data", "server"});
    EXPECT_FALSE(initialise());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Drive Error");
    // rfind with position 0 can match only at the start, so this checks that the prompt begins
    // with the text.
    EXPECT_EQ(ui().shown[0].prompt.rfind("No 'W:\\' drive exists!\r\n\r\n", 0), 0u);
    EXPECT_NE(ui().shown[0].prompt.find("The system will now terminate"), std::string::npos);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CompanyConfigTest, LaptopEditionOnlineKeepsTheLaptopFoldersBesideTheServer) {
    session().CompanyCode = "b2";
    session().LaunchLine = "Laptop,Online";
    // Maps W: to a folder in the test home, which lets the drive check succeed on any machine.
    engine().paths().setDriveFolder('W', home() / "wdrive");
    writeFile("b2prod.ini", crlfLines({"[Default Paths]", "Server Files=server\\", "Server Database=server\\",
                                       "Local Files=laptop\\", "Local Database=laptopdb\\"}));
    folders({"data", "wdrive", "server", "laptop", "laptopdb"});
    ASSERT_TRUE(initialise());
    // Online, the working folder is the server's. The laptop folders are kept beside it and
    // written to the store, so both sets stay available.
    EXPECT_EQ(session().SourcePath, "server\\");
    EXPECT_EQ(company().LaptopFilesPath, "laptop\\");
    EXPECT_EQ(company().LaptopDatabasePath, "laptopdb\\");
    EXPECT_EQ(sessionValue("-LAPPATH"), "laptop\\");
    EXPECT_EQ(sessionValue("-LAPDB"), "laptopdb\\");
}

TEST_F(CompanyConfigTest, UserModeThreeFixesTheLevelOnlyInItsEditions) {
    for (const char* edition : {"b1", "zz"}) {
        freshEngine("");
        // Set after freshEngine, which would otherwise put the code back to zz.
        session().CompanyCode = edition;
        writeFile(std::string(edition) + "prod.ini", crlfLines({"[Company]", "User Mode=3"}));
        folders({"data", "files"});
        ASSERT_TRUE(initialise());
        // The same setting is tried in both editions: b1 takes level 3 and switches its rules on,
        // while zz ignores it and keeps level 9.
        const bool rules = std::string(edition) == "b1";
        EXPECT_EQ(company().EditionRulesActive, rules) << edition;
        EXPECT_EQ(session().AccessLevel, rules ? "3" : "9") << edition;
    }
}

TEST_F(CompanyConfigTest, PdfWriterNameSplitsIntoFolderAndFile) {
    struct Case {
        const char* setting;
        const char* folder;
        const char* file;
    };
    // The name is split at its last backslash and put in lower case. A "*" stands for no fixed
    // file and leaves the name empty; a name without a folder leaves the folder empty.
    const Case cases[] = {
        {"C:\\PDF\\Output\\*", "c:\\pdf\\output\\", ""},
        {"C:\\PDF\\Will.PDF", "c:\\pdf\\", "will.pdf"},
        {"Will.pdf", "", "will.pdf"},
    };
    for (const Case& c : cases) {
        freshEngine("");
        writeFile("zzprod.ini", crlfLines({"[Default Paths]"}));
        folders({"data", "files"});
        // Written to the new engine's registry and before initialise(), which reads it.
        ASSERT_TRUE(engine().registry().write("HKEY_CURRENT_USER", "Software\\Adobe\\Acrobat PDFWriter", "PDFFileName",
                                              std::string(c.setting)));
        ASSERT_TRUE(initialise());
        EXPECT_EQ(session().OutputFolder, c.folder) << c.setting;
        EXPECT_EQ(session().OutputFileName, c.file) << c.setting;
    }
}

TEST_F(CompanyConfigTest, EditionWithItsOwnPdfNameGetsTheExtension) {
    struct Case {
        const char* line;
        const char* file;
    };
    // "Letter" gets ".pdf" added, while "WILL.PDF" already has the extension in another case and
    // is kept exactly, without being lowered. An empty setting gives the default name.
    const Case cases[] = {{"PDF Filename=Letter", "Letter.pdf"},
                          {"PDF Filename=WILL.PDF", "WILL.PDF"},
                          {"PDF Filename=", "Torvaline.pdf"}};
    for (const Case& c : cases) {
        freshEngine("");
        session().CompanyCode = "a5";
        writeFile("a5prod.ini", crlfLines({"[Default Paths]", c.line}));
        folders({"data", "files"});
        ASSERT_TRUE(initialise());
        EXPECT_EQ(session().OutputFileName, c.file) << c.line;
        EXPECT_EQ(session().OutputFolder, "") << c.line;
    }
}

TEST_F(CompanyConfigTest, CompanyIniFileIsFoundByItsFolderOrInTheWorkingFolder) {
    writeFile("zzprod.ini", crlfLines({"[Default Paths]"}));
    // initialise() is not called in this test. The path is worked out from the product file at
    // each call, so rewriting that file changes the next answer.
    EXPECT_EQ(company().GetCompanyIniPath(), "zzcomp.ini");

    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Company INI Path=settings"}));
    EXPECT_EQ(company().GetCompanyIniPath(), "zzcomp.ini");  // no file there: the working folder's
    writeFile("settings/zzcomp.ini", "[System Parameters]\r\n");
    EXPECT_EQ(company().GetCompanyIniPath(), "settings\\zzcomp.ini");

    session().TestMode = "t";
    // The settings folder still holds the file, but in test mode the plain key is not read. The
    // test key's folder "x" has no such file, so the answer is the working folder's again.
    writeFile("zzprod.ini", crlfLines({"[Default Paths]", "Company INI Path=settings", "Test Company INI Path=x"}));
    EXPECT_EQ(company().GetCompanyIniPath(), "zzcomp.ini");
}

TEST_F(CompanyConfigTest, CompanyIniFileOfSharingAndBranchEditions) {
    struct Case {
        const char* edition;
        const char* file;
    };
    // c8 uses the file of b9, and a1 adds the user's branch to the name: "a1comp" and "Leeds" give
    // "a1compLeeds.ini". None of these files exists in the test home, so the name is returned
    // without requiring the file.
    const Case cases[] = {{"b9", "b9comp.ini"}, {"c8", "b9comp.ini"}, {"a1", "a1compLeeds.ini"}};
    session().UserBranch = "Leeds";
    for (const Case& c : cases) {
        session().CompanyCode = c.edition;
        EXPECT_EQ(company().GetCompanyIniPath(), c.file) << c.edition;
    }
}

TEST_F(CompanyConfigTest, SampleEditionStartsWithItsOwnFolders) {
    // Uses the sample edition's own files instead of an empty home, so this checks that its
    // product file and its folders agree.
    freshEngine("kb:zz");
    ui().queueReply(ButtonNo);  // should a folder be missing, the start ends instead of asking again
    ASSERT_TRUE(initialise()) << (ui().shown.empty() ? "" : ui().shown[0].prompt);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(session().NewDataPath, "data\\");
    EXPECT_EQ(session().SourcePath, "files\\");
    EXPECT_EQ(session().PdfDirectory, "pdf\\");
    EXPECT_EQ(company().DefaultDevice, "Stand Alone");
    EXPECT_EQ(session().CompanyType, "solicitor");
    EXPECT_EQ(company().ReceivedBy, "Torvaline Sample Practice");
    EXPECT_EQ(company().GetCompanyIniPath(), "zzcomp.ini");

    // A second engine is needed because the first has already taken the normal folders. Test mode
    // is set on the new session before the start, and both source and PDF files then go to the
    // test folder.
    freshEngine("kb:zz");
    session().TestMode = "t";
    ASSERT_TRUE(initialise());
    EXPECT_EQ(session().SourcePath, "test\\");
    EXPECT_EQ(session().PdfDirectory, "test\\");
}

}  // namespace
}  // namespace torvaline
