// FTP and FTPSEND against a plain pyftpdlib server on 127.0.0.1 (allowed by "Allow Plain
// FTP"), and the zip, ZIPEXE and self-extract commands, whose archives are read back with
// libzip: with a password they open only with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "app/form1.h"
#include "engine/session.h"
#include "exchange/transfer/archive.h"
#include "foundation/system/main_commands.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "script/commands/files/archive_commands.h"
#include "script/commands/outside/outside_state.h"
#include "script/script_fixture.h"
#include "support/ftp_server_process.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Read in binary, so line ends compare byte for byte. A file that cannot be opened gives an empty
// string, not an error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The entry's bytes read with the password ("" none); nothing when it cannot be opened or read.
std::optional<std::string> entryText(const std::filesystem::path& file, const std::string& entry,
                                     const std::string& password) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) return std::nullopt;
    // An encrypted entry cannot be opened by the plain call, so an empty password on a protected
    // archive ends with no text. That is how the tests tell a protected entry from an open one.
    zip_file_t* opened = password.empty() ? zip_fopen(archive, entry.c_str(), 0)
                                          : zip_fopen_encrypted(archive, entry.c_str(), 0, password.c_str());
    std::optional<std::string> text;
    if (opened) {
        // One read of at most 4096 bytes is made, which is enough for the short texts packed here;
        // a longer entry would come back cut.
        std::string bytes(4096, '\0');
        const zip_int64_t read = zip_fread(opened, bytes.data(), bytes.size());
        // A negative count is a read error and leaves the result unset, so a wrong password gives
        // nothing whether it fails on opening or on reading. An empty entry still gives an empty
        // string.
        if (read >= 0) text = bytes.substr(0, static_cast<std::size_t>(read));
        zip_fclose(opened);
    }
    // Discarding closes the archive without writing to it. The entry has to be closed before this,
    // as it belongs to the archive.
    zip_discard(archive);
    return text;
}

// Fixture with one interview file in the PDF folder. TMPSTEM1 names the current file, and the
// ZIPEXE command joins it to PdfDirectory to find what to pack.
class ArchiveCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        engine().session().PdfDirectory = "pdf\\";
        writeFile("pdf/SMITH.WQ2", "HD the interview");
        store("TMPSTEM1", ">*SMITH.WQ2");
    }
};

TEST_F(ArchiveCommandsTest, ZipExeWithAPasswordGivesAnAes256ZipThatOpensOnlyWithIt) {
    // libzip can be built without AES, and then nothing below could hold, so the test stops here
    // with a clear cause.
    ASSERT_TRUE(zip_encryption_method_supported(ZIP_EM_AES_256, 1));
    // An executable left from an earlier run; the command has to remove it as well as write the
    // zip.
    writeFile("pdf/SMITH.exe", "old");
    // The password is the rest of the statement: the extra blank in front is dropped and the one
    // inside is kept.
    writeScripts({{"T", "CREATE ZIPEXE FOR CURRENT FILE  k3y phrase"}});
    run("T");
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    const auto zip = home() / "pdf/SMITH.zip";
    EXPECT_FALSE(std::filesystem::exists(home() / "pdf/SMITH.exe"));
    EXPECT_THAT(ArchiveEntryNames(zip), ElementsAre("SMITH.WQ2"));
    EXPECT_EQ(entryText(zip, "SMITH.WQ2", "k3y phrase"), "HD the interview");
    EXPECT_EQ(entryText(zip, "SMITH.WQ2", "wrong"), std::nullopt);
    EXPECT_EQ(entryText(zip, "SMITH.WQ2", ""), std::nullopt);
    // The entry's encryption method can be read without the password, so this shows AES-256 itself
    // and not just that some password is needed.
    zip_stat_t stat;
    int code = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_stat(archive, "SMITH.WQ2", 0, &stat), 0);
    EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256);
    zip_discard(archive);
}

TEST_F(ArchiveCommandsTest, ZipExeWithoutAPasswordOrAFileToPack) {
    writeScripts({{"T", "CREATE ZIPEXE FOR CURRENT FILE"}});
    run("T");
    EXPECT_EQ(entryText(home() / "pdf/SMITH.zip", "SMITH.WQ2", ""), "HD the interview");
    // Only the stored name changes and the same script runs again. With nothing to pack it reports
    // failure and leaves no empty archive behind.
    store("TMPSTEM1", ">*MISSING.WQ2");
    run("T");
    EXPECT_EQ(scripts().ScriptSuccessFlag, 0);
    EXPECT_FALSE(std::filesystem::exists(home() / "pdf/MISSING.zip"));
}

TEST_F(ArchiveCommandsTest, TheSelfExtractStepsBuildAZipOfTheProgramsName) {
    writeFile("pdf/letter.txt", "Dear Client");
    // The steps share state from INITIALISE to DISMISS: options and files are gathered first and
    // CREATE packs them. The last two steps come after DISMISS, so each of them fails with its own
    // message.
    writeScripts({{"T",
                   "INITIALISE SELFEXTRACT><SET SELFEXTRACT COMPRESS TRUE><SET SELFEXTRACT PASSWORD pw 9"
                   "><SET SELFEXTRACT FILE pdf\\SMITH.WQ2><SET SELFEXTRACT FILE pdf\\letter.txt"
                   "><CREATE SELFEXTRACT out\\Smith Pack.exe><DISMISS SELFEXTRACT"
                   "><SET SELFEXTRACT FILE x><CREATE SELFEXTRACT out\\again.exe"}});
    run("T");
    // The blank in the output name is lost and the .exe ending becomes .zip, so "Smith Pack.exe"
    // is written as SmithPack.zip.
    const auto zip = home() / "out/SmithPack.zip";
    EXPECT_THAT(ArchiveEntryNames(zip), ElementsAre("SMITH.WQ2", "letter.txt"));
    EXPECT_EQ(entryText(zip, "letter.txt", "pw 9"), "Dear Client");
    // This would open the entry if the password had been cut at its blank.
    EXPECT_EQ(entryText(zip, "letter.txt", "pw"), std::nullopt);
    EXPECT_THAT(messageTexts(), ElementsAre("Script Error: Could not set SELFEXTRACT parameter FILE x",
                                            "Script Error: Could not create SELFEXTRACT file: out\\again.exe"));
    // A dot in a folder name is not taken for an extension, so .zip is added there. An .exe ending
    // is replaced whatever its case.
    EXPECT_EQ(ZipNameFor("a.b\\name"), "a.b\\name.zip");
    EXPECT_EQ(ZipNameFor("pack.EXE"), "pack.zip");
}

TEST_F(ArchiveCommandsTest, ZipFileNeedsItsCommaAndPacksTheNamedFiles) {
    // The first comma parts the archive's name from the files. The second statement has none and
    // gives the single message, without harm to the archive made before it.
    writeScripts({{"T", "ZIPFILE out\\all.zip,pdf\\SMITH.WQ2><ZIPFILE nothing"}});
    run("T");
    EXPECT_THAT(ArchiveEntryNames(home() / "out/all.zip"), ElementsAre("SMITH.WQ2"));
    EXPECT_THAT(messageTexts(), ElementsAre(HasSubstr(": Error in ZIPFILE parameters")));
}

// Fixture with a running FTP server whose root lies under the test's home, so both ends of a
// transfer can be checked as plain files.
class FtpCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        std::filesystem::create_directories(home() / "ftproot/incoming");
        std::filesystem::create_directories(home() / "down");
        server_ =
            std::make_unique<FtpServerProcess>(home() / "ftproot", std::filesystem::path(), std::filesystem::path());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // server without a port.
        ASSERT_GT(server_->port(), 0) << "the FTP server did not start";
        // The entry names the host alone although the commands call it with a port, so the port
        // plays no part in the permission.
        writeFile("zzprod.ini", "[Safety]\r\nAllow Plain FTP=127.0.0.1\r\n");
        writeFile("up/will 1.pdf", "%PDF will");
    }
    std::string server() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    std::unique_ptr<FtpServerProcess> server_;
};

TEST_F(FtpCommandsTest, FtpSendUploadsAndFtpWithAStarFetchesEveryFile) {
    writeFile("ftproot/incoming/a.txt", "A");
    writeFile("ftproot/incoming/b.txt", "B");
    // The two commands order their fields alike but mean opposite sides: FTPSEND takes the remote
    // folder and a local file, FTP the local folder and a remote pattern. A marker is collected
    // only when its transfer set success.
    writeScripts({{"T", "FTPSEND " + server() +
                            ",/incoming,clerk,s3cret,up\\will 1.pdf><IF SUCCESS><<sent>><END IF"
                            "><FTP " +
                            server() + ",down,clerk,s3cret,incoming/*.txt><IF SUCCESS><<fetched>><END IF><FTP CLOSE"}});
    run("T");
    EXPECT_EQ(collected(), "<sent>\r\n<fetched>") << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(fileText(home() / "ftproot/incoming/will 1.pdf"), "%PDF will");
    EXPECT_EQ(fileText(home() / "down/a.txt"), "A");
    EXPECT_EQ(fileText(home() / "down/b.txt"), "B");
    EXPECT_EQ(OutsideStateOf(engine()).Upload.Label3, "Copying file: up\\will 1.pdf...done") << "a fetch leaves it";
}

TEST_F(FtpCommandsTest, TheUploadWindowSaysDoneOnlyForAnUploadThatWorked) {
    // A reference into the engine's state, so it shows the result of each run without being
    // fetched again.
    const FileUploadWindow& upload = OutsideStateOf(engine()).Upload;
    writeScripts({{"T", "FTPSEND " + server() + ",/incoming,clerk,s3cret,up\\missing.pdf"}});
    run("T");
    EXPECT_EQ(upload.Label3, "Copying file: up\\missing.pdf");
    writeScripts({{"T", "FTPSEND " + server() + ",/incoming,clerk,s3cret,up\\will 1.pdf"}});
    run("T");
    EXPECT_EQ(upload.Label3, "Copying file: up\\will 1.pdf...done");
    EXPECT_FALSE(upload.Busy);
}

TEST_F(FtpCommandsTest, TooFewFieldsOrABadLoginSetFailed) {
    // The first statement lacks its last two fields and fails without a message; the second is
    // refused by the server. The single message counted below is therefore the refusal's.
    writeScripts({{"T", "FTPSEND " + server() +
                            ",/incoming,clerk><IF FAILED><<short>><END IF"
                            "><FTPSEND " +
                            server() + ",/incoming,clerk,wrong,up\\will 1.pdf><IF FAILED><<refused>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<short>\r\n<refused>");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "File Transfer Error");
    // The message must not repeat the password that was tried.
    EXPECT_THAT(ui().shown[0].prompt, Not(HasSubstr("wrong")));
}

// The transfer is the main window's: its states reach the status band as they come.
TEST_F(FtpCommandsTest, TheMainWindowsStatusBandFollowsTheTransfer) {
    HeadlessDesktop desktop;
    ManualTimers timers;
    // The window has to exist before the handler is taken from the state below, because creating
    // it is what puts the handler there. It is declared after the desktop and the timers, so it is
    // destroyed before them.
    Form1 window(engine(), desktop, timers);
    // What the band shows after each state the window handled.
    std::vector<std::string> captions;
    const std::function<void(int)> windowHandler = OutsideStateOf(engine()).FtpStateChanged;
    ASSERT_TRUE(windowHandler);
    // The window's own handler runs first, so the text read next is the one this state produced.
    // Repeats are dropped, as several states may leave the same text.
    OutsideStateOf(engine()).FtpStateChanged = [&](int state) {
        windowHandler(state);
        const std::string& shown = engine().commands().status.InfoText;
        if (captions.empty() || captions.back() != shown) captions.push_back(shown);
    };
    writeFile("ftproot/incoming/a.txt", "A");
    writeScripts({{"T", "FTP " + server() + ",down,clerk,s3cret,incoming/a.txt"}});
    run("T");
    EXPECT_THAT(captions, ElementsAre("Connecting to the remote server", "Downloading Update", "Download complete"));

    // The open connection is closed first, so the upload has to connect again and the sequence
    // starts over with a refused login.
    writeScripts({{"T", "FTP CLOSE><FTPSEND " + server() + ",/incoming,clerk,wrong,up\\will 1.pdf"}});
    captions.clear();
    run("T");
    EXPECT_THAT(captions, ElementsAre("Connecting to the remote server",
                                      "An error has occurred while communicating with the remote server"));
}

}  // namespace
}  // namespace torvaline::testing
