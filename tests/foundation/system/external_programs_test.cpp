/*
 * Runs real child processes through ShellAndWait and checks how a command line is split into
 * arguments, how the program is found and how its end is reported. Scripts are written below the
 * engine's home folder, which is also where the programs run, so their relative out.txt is read
 * back from there. Programs that must finish use an engine on the system clock, while the time-out
 * test uses the manual clock of EngineTest.
 */
#include "foundation/system/external_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of its statement, so the content is on file
// before a program is started on it.
void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Writes each of its arguments in brackets on a line of out.txt.
constexpr const char* listArguments = "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > out.txt\n";

// Programs that really run need real time: the engine here has the system clock.
class ShellAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home());
        EngineOptions options;
        options.home = home();
        options.configFolder = temp_.path() / "config";
        engine_ = std::make_unique<Engine>(options);
    }
    std::filesystem::path home() const { return temp_.path() / "home"; }
    Engine& engine() { return *engine_; }

private:
    testing::TempFolder temp_;
    // Declared after temp_ and so destroyed before it, while the home folder is still there.
    std::unique_ptr<Engine> engine_;
};

TEST_F(ShellAndWaitTest, ArgumentsKeepTheirBlanksAndQuotesAndTheResultFileIsWrittenFirst) {
    writeFile(home() / "args.sh", listArguments);
    // Inside quotes \" gives a plain quote, "" gives an empty argument, and the backslashes of
    // C:\data\x.xml stay as they are.
    const ShellAndWaitResult result =
        ShellAndWait(engine(), R"(/bin/sh args.sh "one two" "say \"hi\"" plain "" C:\data\x.xml)", 0);
    ASSERT_TRUE(result.ended());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(home() / "out.txt"), "[one two]\n[say \"hi\"]\n[plain]\n[]\n[C:\\data\\x.xml]\n");
}

TEST_F(ShellAndWaitTest, NothingInTheCommandLineIsReadByAShell) {
    // The semicolon and the words after it reach /bin/sh as further arguments of -c. A shell
    // reading the whole line would run touch and end with 0 instead of 3.
    const ShellAndWaitResult result = ShellAndWait(engine(), R"(/bin/sh -c "exit 3" ; touch hacked)", 0);
    ASSERT_TRUE(result.ended());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(std::filesystem::exists(home() / "hacked"));
}

TEST_F(ShellAndWaitTest, AProgramNamedByAStoredPathIsFound) {
    writeFile(home() / "Tools" / "import.sh", std::string("#!/bin/sh\n") + listArguments);
    // The script is started as a program itself, so it needs the execute permission as well as its
    // #! line.
    std::filesystem::permissions(home() / "Tools" / "import.sh", std::filesystem::perms::owner_all);
    const ShellAndWaitResult result = ShellAndWait(engine(), R"(tools\IMPORT.sh GetWillList "key 1")", 0);
    ASSERT_TRUE(result.ended());
    EXPECT_EQ(readFile(home() / "out.txt"), "[GetWillList]\n[key 1]\n");
}

TEST_F(ShellAndWaitTest, AProgramThatCannotStartIsReportedAsNotStarted) {
    EXPECT_EQ(ShellAndWait(engine(), "no-such-program-for-torvaline --x", 0).outcome, WaitOutcome::NotStarted);
    EXPECT_EQ(ShellAndWait(engine(), "   ", 0).outcome, WaitOutcome::NotStarted);
    EXPECT_EQ(ShellAndWait(engine(), "", 0).programId, 0);
}

class ShellAndWaitTimeOutTest : public testing::EngineTest {};

TEST_F(ShellAndWaitTimeOutTest, AProgramStillRunningAfterTenSecondsIsAFailureAndGoesOnRunning) {
    // The manual clock lets the ten seconds pass at once while the program sleeps on.
    const std::int64_t before = clock().monotonicMillis();
    const ShellAndWaitResult result = ShellAndWait(engine(), "/bin/sleep 30", 1);
    EXPECT_EQ(result.outcome, WaitOutcome::TimedOut);
    EXPECT_FALSE(result.ended());
    EXPECT_GE(clock().monotonicMillis() - before, 10000);
    // The 100 ms above the ten seconds leave room for the last poll.
    EXPECT_LE(clock().monotonicMillis() - before, 10100);
    EXPECT_GT(ui().eventServings, 0);  // windows were served between the polls
    ASSERT_NE(result.programId, 0);
    EXPECT_TRUE(engine().processes().isRunning(result.programId));
    // A time-out does not end the program, so the test does, or the sleep would outlive it.
    EXPECT_TRUE(engine().processes().end(result.programId, 0));
}

}  // namespace
}  // namespace torvaline
