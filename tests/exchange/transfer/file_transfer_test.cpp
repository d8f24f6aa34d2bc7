// Against pyftpdlib servers started here on 127.0.0.1: one requiring TLS with a certificate
// made for the test, one speaking plain FTP only, and a listener that never answers.
#include "exchange/transfer/file_transfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/system/main_commands.h"
#include "support/engine_fixture.h"
#include "support/ftp_server_process.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads in binary, so the comparison covers the exact bytes that were transferred.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own server, certificate and folders below home(). The server's files lie in
// ftproot, the local ones in up and down, so a test can look at both ends of a transfer directly
// on disk.
class FtpTransferTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        std::filesystem::create_directories(root() / "incoming");
        std::filesystem::create_directories(home() / "down");
        const std::string made =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (home() / "key.pem").string() + "' -out '" + (home() / "cert.pem").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(made.c_str()), 0);
        // The certificate is signed with its own key, so it serves as its own authority. Without
        // this rule the client has no reason to accept the server.
        rules_.caFile = home() / "cert.pem";
        // Keeps a transfer that hangs from holding up the test run for longer than a few seconds.
        rules_.stallSeconds = 5;
        server_ = std::make_unique<testing::FtpServerProcess>(root(), home() / "cert.pem", home() / "key.pem");
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that is not there.
        ASSERT_GT(server_->port(), 0) << "the FTP server did not start";
        writeFile("up/report.pdf", "%PDF report");
    }
    std::filesystem::path root() const { return home() / "ftproot"; }
    // Builds a new object from the present rules_ on each call, so nothing is carried over from
    // one transfer to the next.
    fileTransClass files() { return fileTransClass(engine(), rules_); }
    // Uploads the one prepared file with the right login. An empty result means success, and any
    // other text is the error.
    std::string put(const std::string& folder) {
        Transfer agent(rules_);
        std::string destination = folder;
        return files().File2FTP(agent, server_->url(), "clerk", "s3cret", "up\\report.pdf", destination);
    }
    std::string get(const std::string& name, const std::string& folder = "down") {
        Transfer agent(rules_);
        return files().transferFileToDesktop(agent, server_->url(), "clerk", "s3cret", name, folder);
    }

    TransferRules rules_;
    std::unique_ptr<testing::FtpServerProcess> server_;
};

// "/" means the folder the login starts in. A folder may be given bare or between slashes, as
// "incoming" or "/incoming/". A folder missing on the server gives an error that quotes the local
// path as the caller wrote it, with its backslash.
TEST_F(FtpTransferTest, APutToTheRootLandsInTheLoginFolderAndAFolderPutInThatFolder) {
    EXPECT_EQ(put("/"), "");
    EXPECT_EQ(readAll(root() / "report.pdf"), "%PDF report");
    EXPECT_EQ(put("incoming"), "");
    EXPECT_EQ(readAll(root() / "incoming/report.pdf"), "%PDF report");
    EXPECT_EQ(files().File2FTPChilkat(server_->url(), "clerk", "s3cret", "up\\report.pdf", "/incoming/"), "");
    EXPECT_THAT(files().File2FTPChilkat(server_->url(), "clerk", "s3cret", "up\\report.pdf", "missing"),
                StartsWith("File Transfer Error: Unable to upload 'up\\report.pdf' "));
}

TEST_F(FtpTransferTest, AGetFetchesOneFileAndAPatternGetTheMatchingFilesLeavingTheWorkingFolder) {
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before the server is asked for them.
    std::ofstream(root() / "incoming/a.pdf") << "A";
    std::ofstream(root() / "incoming/b.pdf") << "B";
    std::ofstream(root() / "incoming/c.txt") << "C";
    std::ofstream(root() / "single.txt") << "one";
    EXPECT_EQ(get("single.txt"), "");
    EXPECT_EQ(readAll(home() / "down/single.txt"), "one");
    // The current folder belongs to the whole process. If fetching by pattern changed it and did
    // not go back, later relative paths would point elsewhere.
    const auto before = std::filesystem::current_path();
    EXPECT_EQ(get("incoming/*.pdf"), "");
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(readAll(home() / "down/a.pdf"), "A");
    EXPECT_EQ(readAll(home() / "down/b.pdf"), "B");
    EXPECT_FALSE(std::filesystem::exists(home() / "down/c.txt"));
    EXPECT_EQ(engine().commands().status.InfoText, "");
}

TEST_F(FtpTransferTest, ARemoteNameWithFoldersIsWrittenUnderItsBaseNameInTheChosenFolder) {
    std::filesystem::create_directories(root() / "deep");
    std::ofstream(root() / "deep/evil.txt") << "E";
    // Only the part after the last slash names the local file, so this path ends up as
    // down/evil.txt and its folders are not created under home().
    EXPECT_EQ(get("deep/../deep/evil.txt"), "");
    EXPECT_EQ(readAll(home() / "down/evil.txt"), "E");
    EXPECT_FALSE(std::filesystem::exists(home() / "deep"));
    EXPECT_THAT(get("missing.txt"), StartsWith("File Transfer Error: "));
    EXPECT_FALSE(std::filesystem::exists(home() / "down/missing.txt"));
    // A failed fetch must leave neither the file nor a partial one ending in .part.
    EXPECT_FALSE(std::filesystem::exists(home() / "down/missing.txt.part"));
}

TEST_F(FtpTransferTest, ABadLoginAndALineBreakInANameGiveTransferErrors) {
    Transfer agent(rules_);
    std::string destination = "/";
    const std::string result = files().File2FTP(agent, server_->url(), "clerk", "wrong", "up\\report.pdf", destination);
    EXPECT_THAT(result, StartsWith("File Transfer Error: "));
    // The error text goes back to the caller and may be displayed, so it must not repeat the
    // password.
    EXPECT_THAT(result, ::testing::Not(HasSubstr("wrong")));
    // FTP commands end at a line break, so a name holding one could send DELE as a second command.
    // The name has to be turned down.
    EXPECT_THAT(get("a.txt\r\nDELE report.pdf"), StartsWith("File Transfer Error: "));
    EXPECT_THAT(files().File2FTPChilkat(server_->url(), "clerk", "wrong", "up\\report.pdf", ""),
                StartsWith("File Transfer Error: '"));
}

TEST_F(FtpTransferTest, ADestinationHoldingTheDesktopErrorComesBackUnchanged) {
    // getDesktopDir returns its error as text in place of a folder. A caller may pass that on as
    // the destination, so each transfer call hands it back unchanged instead of taking it for a
    // path, and nothing is uploaded.
    const std::string error = "FTPTransfer Error: Unable to locate location to save file to :-/nowhere";
    Transfer agent(rules_);
    std::string destination = error;
    EXPECT_EQ(files().File2FTP(agent, server_->url(), "clerk", "s3cret", "up\\report.pdf", destination), error);
    EXPECT_EQ(files().File2FTPChilkat(server_->url(), "clerk", "s3cret", "up\\report.pdf", error), error);
    EXPECT_EQ(get("x.txt", error), error);
    EXPECT_FALSE(std::filesystem::exists(root() / "report.pdf"));
}

TEST_F(FtpTransferTest, APlainServerIsRefusedUnlessAllowPlainFtpNamesIt) {
    const std::filesystem::path plainRoot = home() / "plainroot";
    std::filesystem::create_directories(plainRoot);
    // Empty certificate and key paths start the server without TLS.
    testing::FtpServerProcess plain(plainRoot, {}, {});
    ASSERT_GT(plain.port(), 0);
    // The rules are a parameter so that the same upload can be made twice, with only the list of
    // allowed hosts differing.
    auto putTo = [&](const TransferRules& rules) {
        Transfer agent(rules);
        std::string destination = "/";
        return fileTransClass(engine(), rules)
            .File2FTP(agent, plain.url(), "clerk", "s3cret", "up\\report.pdf", destination);
    };
    EXPECT_THAT(putTo(rules_), StartsWith("File Transfer Error: "));
    // The refusal has to come before any of the file is sent.
    EXPECT_FALSE(std::filesystem::exists(plainRoot / "report.pdf"));
    TransferRules allowed = rules_;
    // The entry is the host alone, without the port the server happened to get.
    allowed.plainFtpHosts = {"127.0.0.1"};
    EXPECT_EQ(putTo(allowed), "");
    EXPECT_TRUE(std::filesystem::exists(plainRoot / "report.pdf"));
}

TEST_F(FtpTransferTest, AServerThatNeverAnswersEndsWithTheTimeOutsText) {
    // The socket listens but accept is never called. The system still completes the connection
    // from the backlog, so the client connects and then waits for a greeting that does not come.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    // The port was left at zero, so the system chose a free one. It is read back here to build the
    // address.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    TransferRules quick = rules_;
    // One second keeps the test short, and the number appears in the expected message.
    quick.stallSeconds = 1;
    Transfer agent(quick);
    std::string destination = "/";
    const std::string result = fileTransClass(engine(), quick)
                                   .File2FTP(agent, "ftp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)),
                                             "clerk", "s3cret", "up\\report.pdf", destination);
    close(listener);
    EXPECT_EQ(result, "File Transfer Error: The server sent nothing for 1 seconds");
}

TEST_F(FtpTransferTest, TheDesktopIsTheXdgDesktopFolderOrAnError) {
    const char* oldHome = std::getenv("HOME");
    // Copied, because a later setenv may overwrite the memory that getenv points to.
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    std::filesystem::create_directories(home() / "user/.config");
    std::filesystem::create_directories(home() / "user/Schreibtisch");
    // The $HOME in this line must be replaced with the HOME set below, which gives
    // user/Schreibtisch.
    std::ofstream(home() / "user/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    setenv("HOME", (home() / "user").c_str(), 1);
    // With this variable unset the settings are looked for in .config under HOME.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(files().getDesktopDir(), (home() / "user/Schreibtisch").string());
    std::filesystem::remove(home() / "user/.config/user-dirs.dirs");
    // Without the settings file the folder falls back to Desktop under HOME. It was never created,
    // so the result is the error text with that path.
    EXPECT_EQ(files().getDesktopDir(),
              "FTPTransfer Error: Unable to locate location to save file to :-" + (home() / "user/Desktop").string());
    // The environment is shared by the whole process, so later tests would otherwise see the
    // changed folder.
    setenv("HOME", savedHome.c_str(), 1);
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

}  // namespace
}  // namespace torvaline
