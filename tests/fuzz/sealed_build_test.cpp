// The fuzz build reaches nothing outside its own process: a script input that names a
// program starts none, through the script target itself as through the engine, and the
// layers that would send mail, transfer, print or reach a server refuse.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_engine.h"
#include "platform/clock.h"
#include "platform/data/database.h"
#include "platform/loaded_library.h"
#include "platform/mail/mail.h"
#include "platform/processes.h"
#include "platform/sealed_build.h"
#include "script/interpreter/script_interpreter.h"

// POSIX leaves this declaration to the program; it is passed on to posix_spawn so the child runs
// in the same environment as the test.
extern char** environ;

namespace torvaline {
namespace {

namespace fs = std::filesystem;

class SealedBuildTest : public ::testing::Test {
protected:
    // Each test takes the marker file as proof of a start, so it has to be absent beforehand: one
    // left by an earlier process of the same number would look like a started program. The process
    // number in its name keeps test runs side by side apart.
    void SetUp() override {
        ASSERT_TRUE(fs::exists("/usr/bin/touch")) << "the program the scripts name must be there to be refused";
        marker_ = fs::temp_directory_path() / ("torvaline-sealed-" + std::to_string(::getpid()));
        fs::remove(marker_);
    }
    void TearDown() override { fs::remove(marker_); }
    std::string marker() const { return marker_.string(); }
    bool started() const { return fs::exists(marker_); }

private:
    fs::path marker_;
};

TEST_F(SealedBuildTest, TheBuildIsSealed) { EXPECT_TRUE(SealedBuild); }

TEST_F(SealedBuildTest, TheScriptTargetGivenAProgramToStartStartsNothing) {
    const fs::path input = marker() + ".input";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the target is started.
    std::ofstream(input, std::ios::binary) << "T\r\nSHELL /usr/bin/touch " << marker() << "\r\n";
    std::string program = TORVALINE_RUN_SCRIPT_FUZZ;
    std::string file = input.string();
    std::vector<char*> argv = {program.data(), file.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    // Waiting comes before both the removal and the checks: the child still needs the input file,
    // and a marker could appear until it has ended.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    fs::remove(input);
    // A target that stops on a trap ends by a signal, so WIFEXITED is false and the test fails
    // even when no marker was made.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the input ran through the target";
    EXPECT_FALSE(started());
}

TEST_F(SealedBuildTest, ScriptsNamingAProgramStartNothing) {
    // The same program is named by its full path, by its bare name and as an argument of a shell,
    // so a refusal that knew just one form would let a marker appear.
    const std::vector<std::string> lines = {"SHELL /usr/bin/touch " + marker(), "SHELL touch " + marker(),
                                            "SHELL /bin/sh -c \"/usr/bin/touch " + marker() + "\""};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        fuzz::FuzzEngine fuzz;
        ASSERT_TRUE(fuzz.writeScriptT(line));
        fuzz.engine().scripts().RunScript("T");
        EXPECT_FALSE(started());
    }
}

TEST_F(SealedBuildTest, TheProcessStarterRefusesEveryProgram) {
    ManualClock clock;
    Processes processes(clock);
    std::string why;
    EXPECT_FALSE(processes.start({"/usr/bin/touch", {marker()}, {}, {}}, &why));
    EXPECT_EQ(why, SealedBuildRefusal);
    EXPECT_FALSE(started());
}

TEST_F(SealedBuildTest, MailTransferPrintingAndServersRefuse) {
    for (const char* library : {"libcurl.so.4", "libcups.so.2"}) {
        LoadedLibrary loaded(library);
        EXPECT_FALSE(loaded.complete()) << library;
    }
    SmtpMail mail({"smtp://127.0.0.1:25", "", "", "torvaline@localhost", {}, 1, 1});
    // The result of send is an error text, and an empty one would mean the message went out.
    EXPECT_NE(mail.send({{"someone@localhost"}, {}, "subject", "body\r\n", {}}), "");
    DbError error;
    EXPECT_EQ(OpenOdbcDatabase("Driver=PostgreSQL Unicode;Server=127.0.0.1", {}, error), nullptr);
    EXPECT_EQ(error.text, SealedBuildRefusal);
}

}  // namespace
}  // namespace torvaline
