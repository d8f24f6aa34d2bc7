/*
 * Starts real programs such as sh, sleep and true through Processes and checks what comes back
 * about their start, exit status, time outs and ending. A test builds a clock and a Processes on
 * top of it, takes the optional id that start returns, and hands that id to the later calls. Tests
 * that depend on a program's own progress or on real elapsed time use SystemClock; the others use
 * ManualClock, where no real time has to pass. The SplitCommandLine test at the end starts nothing
 * and checks only how a line is cut into words.
 */
#include "platform/processes.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using testing::TempFolder;

// Binary mode keeps the bytes as the program wrote them. A file that cannot be opened reads as an
// empty string, so missing output shows up as a failed comparison.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Five seconds is far longer than the waits made on it here, so the program is still running when
// the checks look at it. It also ends by itself if a failed assertion skips the ending.
StartRequest sleeper(const std::string& title = {}) { return {"sleep", {"5"}, {}, title}; }

TEST(Processes, ExitStatusOfAnEndedProgramIsReported) {
    struct Case {
        StartRequest request;
        int exitCode;
    };
    // The last case names its program without a folder and has the shell kill itself. Death by a
    // signal is reported in the shell's way, 128 plus the signal number: 128 + 9 = 137.
    const Case cases[] = {
        {{"/bin/true", {}, {}, {}}, 0},
        {{"/bin/sh", {"-c", "exit 3"}, {}, {}}, 3},
        {{"sh", {"-c", "kill -9 $$"}, {}, {}}, 128 + SIGKILL},
    };
    // Declared before processes, so it is destroyed after it.
    SystemClock clock;
    Processes processes(clock);
    for (const Case& c : cases) {
        const auto id = processes.start(c.request);
        ASSERT_TRUE(id) << c.request.program;
        // Allows up to 2000 ms, polling every 5 ms. A short program therefore costs the test
        // little, while a slow machine still has time.
        const WaitResult result = processes.wait(*id, 2000, 5);
        EXPECT_EQ(result.outcome, WaitOutcome::Ended) << c.request.arguments.back();
        EXPECT_EQ(result.exitCode, c.exitCode) << c.request.arguments.back();
        EXPECT_FALSE(processes.isRunning(*id));
        // Waiting again gives the same status, without a second reap.
        EXPECT_EQ(processes.wait(*id, 0).exitCode, c.exitCode);
    }
}

TEST(Processes, ArgumentsArriveAsGivenWithNoShellBetween) {
    TempFolder temp;
    const auto out = temp.path() / "args.txt";
    // A shell reading these again would change them: it would split at the blank, drop the quotes,
    // run the substitution, expand the star and lose the empty argument.
    const std::vector<std::string> arguments = {"a b", "say \"hi\"", "$(touch pwned)", "back\\slash", "*", ""};
    // The shell here is only the test's program, writing each argument it gets on a line.
    StartRequest request{"/bin/sh", {"-c", "printf '%s\\n' \"$@\" > \"$0\"", out.string()}, temp.path().string(), {}};
    // After -c and its script, sh takes the next word as $0 and the rest as "$@". The output path
    // must therefore come first and the tested arguments after it.
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    SystemClock clock;
    Processes processes(clock);
    const auto id = processes.start(request);
    ASSERT_TRUE(id);
    // The program must have ended before its file is read, or the text could be incomplete.
    ASSERT_EQ(processes.wait(*id, 2000, 5).exitCode, 0);

    std::string expected;
    // printf repeats its format for each argument, so the empty one still gives a line of its own.
    for (const std::string& argument : arguments) expected += argument + "\n";
    EXPECT_EQ(readFile(out), expected);
    // The program runs in the temporary folder, so a substitution that had been carried out would
    // leave its file there.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "pwned"));
}

TEST(Processes, TheGivenStandardInputIsReadByTheProgramAndATooLongOneIsRefused) {
    TempFolder temp;
    const auto out = temp.path() / "in.txt";
    SystemClock clock;
    Processes processes(clock);
    // The blank and both line ends must come through unchanged, since cat copies its input byte
    // for byte.
    const std::string secret = "key\npass word\n";
    const auto id = processes.start({"/bin/sh", {"-c", "cat > \"$0\"", out.string()}, {}, {}}, nullptr, &secret);
    ASSERT_TRUE(id);
    ASSERT_EQ(processes.wait(*id, 2000, 5).exitCode, 0);
    EXPECT_EQ(readFile(out), secret);
    // A program that does not read its input still ends as it would.
    const auto ignoring = processes.start({"/bin/true", {}, {}, {}}, nullptr, &secret);
    ASSERT_TRUE(ignoring);
    EXPECT_EQ(processes.wait(*ignoring, 2000, 5).exitCode, 0);
    std::string why;
    // The program would not read this input anyway, so the refusal has to come from start itself:
    // no id, and a reason in why.
    const std::string tooLong(70000, 'x');
    EXPECT_FALSE(processes.start({"/bin/true", {}, {}, {}}, &why, &tooLong));
    EXPECT_FALSE(why.empty());
}

TEST(Processes, ProgramRunsInTheGivenWorkingFolder) {
    TempFolder temp;
    SystemClock clock;
    Processes processes(clock);
    // The output name is relative, so finding the file in the temporary folder is already part of
    // the check.
    const auto id = processes.start({"/bin/sh", {"-c", "pwd -P > here.txt"}, temp.path().string(), {}});
    ASSERT_TRUE(id);
    ASSERT_EQ(processes.wait(*id, 2000, 5).exitCode, 0);
    // pwd -P prints the path with symbolic links resolved, so the expected path has to be made
    // canonical too.
    EXPECT_EQ(readFile(temp.path() / "here.txt"), std::filesystem::canonical(temp.path()).string() + "\n");
}

TEST(Processes, ProgramThatCannotStartIsReportedWithTheReason) {
    TempFolder temp;
    // The last argument holds a zero byte. Its length is given because a string built from the
    // plain literal would stop at "a" and lose what is being tested.
    const StartRequest cases[] = {
        {"/nonexistent/program", {}, {}, {}},
        {"torvaline-no-such-program", {}, {}, {}},
        {"", {}, {}, {}},
        {"/bin/true", {}, (temp.path() / "missing").string(), {}},
        {"/bin/true", {std::string("a\0b", 3)}, {}, {}},
    };
    ManualClock clock;
    Processes processes(clock);
    for (const StartRequest& request : cases) {
        // New for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string errorText;
        EXPECT_FALSE(processes.start(request, &errorText)) << request.program;
        EXPECT_FALSE(errorText.empty()) << request.program;
    }
}

TEST(Processes, ProgramStillRunningAtTheTimeOutIsReportedTimedOutAndLeftRunning) {
    SystemClock clock;
    Processes processes(clock);
    const auto id = processes.start(sleeper());
    ASSERT_TRUE(id);
    const auto before = clock.monotonicMillis();
    const WaitResult result = processes.wait(*id, 200, 20);
    const auto waited = clock.monotonicMillis() - before;
    EXPECT_EQ(result.outcome, WaitOutcome::TimedOut);
    // The lower bound shows the full time out was kept. The upper one lies well below the
    // sleeper's 5000 ms, so the wait cannot have returned because the program ended.
    EXPECT_GE(waited, 200);
    EXPECT_LT(waited, 1500);
    EXPECT_TRUE(processes.isRunning(*id));

    EXPECT_TRUE(processes.end(*id));
    EXPECT_FALSE(processes.isRunning(*id));
    // The status stays readable after end: SIGTERM is 15, so 143. A time out of 0 is enough
    // because the program has already ended.
    EXPECT_EQ(processes.wait(*id, 0).exitCode, 128 + SIGTERM);
    EXPECT_FALSE(processes.end(*id)) << "an ended program is not ended twice";
}

TEST(Processes, EventsAreServedBetweenPolls) {
    ManualClock clock;
    Processes processes(clock);
    int servings = 0;
    processes.setEventPump([&] { ++servings; });
    const auto id = processes.start(sleeper());
    ASSERT_TRUE(id);
    // Polls at 0, 50, 100, 150 and 200 ms of the manual clock: four pauses between them.
    EXPECT_EQ(processes.wait(*id, 200, 50).outcome, WaitOutcome::TimedOut);
    EXPECT_EQ(servings, 4);
    // The pauses move the manual clock themselves, 4 times 50 ms, so the wait reaches its time out
    // without real time passing.
    EXPECT_EQ(clock.monotonicMillis(), 200);
    EXPECT_TRUE(processes.end(*id));
}

TEST(Processes, EndByTitleEndsOnlyProgramsThisProgramStarted) {
    ManualClock clock;
    Processes processes(clock);
    Processes elsewhere(clock);  // stands for any other program's processes
    const auto queue = processes.start(sleeper("Queue Monitor"));
    const auto other = processes.start(sleeper("Other"));
    const auto foreign = elsewhere.start(sleeper("Queue Monitor"));
    ASSERT_TRUE(queue && other && foreign);

    EXPECT_EQ(processes.endByTitle("No Such Window"), 0);
    EXPECT_EQ(processes.endByTitle(""), 0);
    // The count is of programs ended. The foreign one has the same title but was started by the
    // other Processes, so the answer is 1 and not 2.
    EXPECT_EQ(processes.endByTitle("Queue Monitor"), 1);
    EXPECT_FALSE(processes.isRunning(*queue));
    EXPECT_TRUE(processes.isRunning(*other));
    EXPECT_TRUE(elsewhere.isRunning(*foreign));

    // The program file name matches too.
    EXPECT_EQ(processes.endByTitle("sleep"), 1);
    // The queue program was a sleep too but had already ended, so this one was the only match
    // left.
    EXPECT_FALSE(processes.isRunning(*other));
    EXPECT_TRUE(elsewhere.isRunning(*foreign));
    EXPECT_TRUE(elsewhere.end(*foreign));
}

TEST(Processes, RunningProgramsOutliveTheLayer) {
    ManualClock clock;
    int pid = 0;
    {
        Processes processes(clock);
        const auto id = processes.start(sleeper());
        ASSERT_TRUE(id);
        // Copied out here because the Processes is gone once the block closes.
        pid = processes.program(*id)->pid;
    }
    // Signal 0 delivers nothing; kill only reports whether the process exists.
    EXPECT_EQ(kill(pid, 0), 0);
    // No Processes is left to end it, so the test does so by its pid.
    kill(pid, SIGKILL);
}

TEST(Processes, UnknownIdIsNotStarted) {
    ManualClock clock;
    Processes processes(clock);
    // This Processes has started nothing, so no id can be known to it. Each call answers with its
    // own form of "no such program".
    EXPECT_EQ(processes.wait(7, 100).outcome, WaitOutcome::NotStarted);
    EXPECT_FALSE(processes.isRunning(7));
    EXPECT_FALSE(processes.end(7));
    EXPECT_FALSE(processes.program(7));
}

TEST(SplitCommandLine, FollowsTheWindowsRules) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Backslashes are plain characters unless a quote follows them. Before a quote each pair gives
    // one backslash, and an odd one left over makes the quote literal: two and a quote give one
    // backslash and open a quoted part, three and a quote give a backslash and a quote character.
    // Inside quotes a doubled quote gives one, and an unclosed quote runs to the end of the line.
    const Case cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog \t a  ", {"prog", "a"}},
        {"", {}},
        {"   ", {}},
        {R"("C:\Program Files\x.exe" "a b")", {R"(C:\Program Files\x.exe)", "a b"}},
        {R"(C:\dir\file.txt)", {R"(C:\dir\file.txt)"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("say ""hi""")", {R"(say "hi")"}},
        {R"(x"y z"w)", {"xy zw"}},
        {R"("unterminated quote)", {"unterminated quote"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
}  // namespace torvaline
