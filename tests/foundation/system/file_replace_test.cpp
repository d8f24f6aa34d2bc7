/*
 * Checks that replacing a file leaves either the whole old content or the whole new one, through
 * failures, killed processes and several writers at once. ReplaceFileAtomically is tested for
 * permissions, links and clean-up, with both ways of flushing. ReplaceFileKeepingSpare keeps a
 * second file beside the first: the new content goes into the spare and the two change places, so
 * from the second replacement on the same two files are used in turn. SetReplaceStepCheck installs
 * a process-wide hook that makes a chosen step fail or the process die there, and it must be
 * cleared before the next replacement that should work.
 */
#include "foundation/system/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A failed read is noted as a test failure but does not stop the test, because the ASSERT macros
// cannot be used in a function that returns a value.
std::string contentOf(const fs::path& file) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(file, content)) << file;
    return content;
}

// Writes straight into the file, without the code under test, to set up what was there before. An
// existing file keeps its permissions.
void put(const fs::path& file, std::string_view content) {
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Counts what lies directly in the folder, so a temporary file left behind shows up as one entry
// too many.
std::size_t entriesIn(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Both ways of replacing: waiting for the disk, and not.
constexpr FileFlush flushes[] = {FileFlush::Synced, FileFlush::Unsynced};

TEST(FileReplace, NewContentReplacesTheOldExactlyWithNulBytes) {
    for (const FileFlush flush : flushes) {
        SCOPED_TRACE(static_cast<int>(flush));
        TempFolder temp;
        const fs::path file = temp.path() / "answers.wq1";
        put(file, "old content that is longer than the new");
        // The length is given because a string built from the bare literal would end at the first
        // NUL. The literal is in two pieces so that the e of "end" is not read as another hex
        // digit of \xff.
        const std::string content(
            "HD5\0\0\r\n\xff"
            "end",
            10);

        std::string error;
        ASSERT_TRUE(ReplaceFileAtomically(file, content, &error, FileAccess::Kept, flush)) << error;
        EXPECT_EQ(contentOf(file), content);
        EXPECT_EQ(entriesIn(temp.path()), 1u) << "the old content is gone";
        ASSERT_TRUE(ReplaceFileAtomically(file, "again", &error, FileAccess::Kept, flush)) << error;
        EXPECT_EQ(contentOf(file), "again");
        EXPECT_EQ(entriesIn(temp.path()), 1u);
    }
}

TEST(FileReplace, MakesAMissingFileAndAnEmptyOne) {
    TempFolder temp;
    ASSERT_TRUE(ReplaceFileAtomically(temp.path() / "new.txt", "x"));
    EXPECT_EQ(contentOf(temp.path() / "new.txt"), "x");
    ASSERT_TRUE(ReplaceFileAtomically(temp.path() / "new.txt", ""));
    EXPECT_EQ(contentOf(temp.path() / "new.txt"), "");
}

TEST(FileReplace, KeepsThePermissionsOfTheReplacedFile) {
    for (const FileFlush flush : flushes) {
        SCOPED_TRACE(static_cast<int>(flush));
        TempFolder temp;
        const fs::path file = temp.path() / "list.dat";
        put(file, "old");
        // The mode is set explicitly, so the new file can only match it if the replacement carries
        // it over from the old one.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_TRUE(ReplaceFileAtomically(file, "new", nullptr, FileAccess::Kept, flush));
        EXPECT_EQ(fs::status(file).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
}

TEST(FileReplace, WritesThroughASymbolicLink) {
    for (const FileFlush flush : flushes) {
        SCOPED_TRACE(static_cast<int>(flush));
        TempFolder temp;
        put(temp.path() / "real.ini", "old");
        // A rename onto the link's own name would put an ordinary file in place of the link and
        // leave real.ini old, so the link has to be followed first.
        fs::create_symlink(temp.path() / "real.ini", temp.path() / "link.ini");
        ASSERT_TRUE(ReplaceFileAtomically(temp.path() / "link.ini", "new", nullptr, FileAccess::Kept, flush));
        EXPECT_TRUE(fs::is_symlink(temp.path() / "link.ini"));
        EXPECT_EQ(contentOf(temp.path() / "real.ini"), "new");
        EXPECT_EQ(entriesIn(temp.path()), 2u);
    }
}

TEST(FileReplace, FailureInAMissingFolderReportsWhyAndMakesNothing) {
    TempFolder temp;
    std::string error;
    EXPECT_FALSE(ReplaceFileAtomically(temp.path() / "missing" / "f.txt", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(entriesIn(temp.path()), 0u);
}

TEST(FileReplace, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    for (const FileFlush flush : flushes) {
        SCOPED_TRACE(static_cast<int>(flush));
        TempFolder temp;
        const fs::path target = temp.path() / "target";
        // A file cannot be renamed over a folder, so this replacement cannot complete; the entry
        // count at the end shows that no temporary file stays beside the target.
        fs::create_directories(target);
        put(target / "inside", "kept");
        std::string error;
        EXPECT_FALSE(ReplaceFileAtomically(target, "x", &error, FileAccess::Kept, flush));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(fs::is_directory(target)) << "a folder is never replaced";
        EXPECT_EQ(contentOf(target / "inside"), "kept");
        EXPECT_EQ(entriesIn(temp.path()), 1u);
    }
}

TEST(FileReplace, ReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder temp;
    const fs::path folder = temp.path() / "locked";
    fs::create_directories(folder);
    put(folder / "f.txt", "old");
    // Without write permission on the folder no file can be made or renamed in it. f.txt itself is
    // still writable, so the failure also shows that there is no falling back to writing in place.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileAtomically(folder / "f.txt", "new"));
    EXPECT_EQ(contentOf(folder / "f.txt"), "old");
    EXPECT_EQ(entriesIn(folder), 1u);
    // Given back so that the folder's content can be deleted again; the checks before it are
    // EXPECTs, so this line is reached even when they fail.
    fs::permissions(folder, fs::perms::owner_all);
}

// Permissions do not bind the superuser, but no user can make a file below an ordinary file.
TEST(FileReplace, PathBelowAnOrdinaryFileFailsForEveryUserAndSaysWhy) {
    TempFolder temp;
    put(temp.path() / "plain.txt", "old");
    std::string error;
    EXPECT_FALSE(ReplaceFileAtomically(temp.path() / "plain.txt" / "f.txt", "new", &error));
    EXPECT_NE(error.find("plain.txt"), std::string::npos) << error;
    // This is the system's own text for ENOTDIR, so the message carries the reason as well as the
    // path.
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(contentOf(temp.path() / "plain.txt"), "old");
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

TEST(FileReplace, OwnerOnlyFileIsReadableByItsOwnerAloneNewOrReplaced) {
    TempFolder temp;
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_TRUE(ReplaceFileAtomically(temp.path() / "new.tmp", "x", nullptr, FileAccess::OwnerOnly));
    EXPECT_EQ(fs::status(temp.path() / "new.tmp").permissions(), ownerOnly);

    const fs::path file = temp.path() / "shared.tmp";
    put(file, "old");
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // OwnerOnly takes the read permission away from group and others, where Kept would have
    // carried it over.
    ASSERT_TRUE(ReplaceFileAtomically(file, "new", nullptr, FileAccess::OwnerOnly));
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
    EXPECT_EQ(contentOf(file), "new");
}

// A file and its kept second file, as a replacement that keeps one leaves them.
struct KeptPair {
    fs::path file;
    fs::path spare;
    // The spare's name is derived from the member file, so file must stay declared before spare:
    // members are initialised in the order of their declaration.
    explicit KeptPair(const TempFolder& temp) : file(temp.path() / "BFILEwqKEY.tmp"), spare(SpareFileOf(file)) {}
};

// The inode, size and modification time that tell one content of a file from another.
std::tuple<ino_t, off_t, std::int64_t> identityOf(const fs::path& file) {
    // The word struct is needed because the function stat has the same name. The time is put
    // together as whole nanoseconds, so that two changes within one second still differ.
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return {status.st_ino, status.st_size,
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

ino_t inodeOf(const fs::path& file) { return std::get<0>(identityOf(file)); }

// Two replacements, so that the second file is there and holds the first.
void replaceTwice(const KeptPair& pair) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "first"));
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "second"));
}

// After a replacement that did not happen: the file holds the second content still, and the
// next replacement works.
void expectSecondAndThenReplaced(const KeptPair& pair) {
    EXPECT_EQ(contentOf(pair.file), "second");
    // A longer text left in the spare by the failed attempt must not show behind these six bytes.
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "fourth"));
    EXPECT_EQ(contentOf(pair.file), "fourth");
}

TEST(FileReplaceKeepingSpare, EveryReplacementIsExactAndNoFileIsMadeAfterTheSecond) {
    TempFolder temp;
    const KeptPair pair(temp);
    // Long and short contents follow each other so that a spare that is not cut to its new length
    // is noticed.
    const std::string contents[] = {std::string(70000, 'a'), "short", std::string("nul\0\xff", 5),
                                    std::string(90000, 'b'), ""};
    std::string error;
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, contents[0], &error)) << error;
    EXPECT_EQ(contentOf(pair.file), contents[0]);
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, contents[1], &error)) << error;
    EXPECT_EQ(contentOf(pair.file), contents[1]);
    EXPECT_EQ(contentOf(pair.spare), contents[0]) << "the second file holds the content before";
    // Taken as a set because the two files swap names at each replacement: the inode behind each
    // name changes, but the pair of inodes must not.
    const std::set<ino_t> inodes = {inodeOf(pair.file), inodeOf(pair.spare)};
    // In the third round, for example, five bytes go into the spare that still holds the 70000 of
    // the first content.
    for (const std::string& content : contents) {
        ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, content, &error)) << error;
        EXPECT_EQ(contentOf(pair.file), content) << "an older, longer content is cut";
        EXPECT_EQ((std::set<ino_t>{inodeOf(pair.file), inodeOf(pair.spare)}), inodes);
        EXPECT_EQ(entriesIn(temp.path()), 2u);
    }
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(pair.file).permissions(), ownerOnly);
    EXPECT_EQ(fs::status(pair.spare).permissions(), ownerOnly);
}

TEST(FileReplaceKeepingSpare, EachReplacementGivesTheFileAnotherIdentityEvenWithinAClockTick) {
    TempFolder temp;
    const KeptPair pair(temp);
    std::set<std::tuple<ino_t, off_t, std::int64_t>> seen;
    for (int round = 0; round < 20; ++round) {
        // The texts all have the same length, and the two inodes come round again every second
        // replacement. Rounds 0 and 2 can therefore differ only in their modification time, which
        // must move on even if the clock has not.
        ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "same size " + std::to_string(round % 10)));
        EXPECT_TRUE(seen.insert(identityOf(pair.file)).second) << "round " << round;
    }
}

TEST(FileReplaceKeepingSpare, AFileWrittenAnotherWayIsReplacedAndOthersNeverReadItsOldContent) {
    TempFolder temp;
    const KeptPair pair(temp);
    put(pair.file, "written by an older program");
    // Readable by others, as a file made without ReplaceFileKeepingSpare may be. Kept as the
    // spare, it would go on showing its old content to them.
    fs::permissions(pair.file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "new"));
    EXPECT_EQ(contentOf(pair.file), "new");
    EXPECT_EQ(fs::status(pair.file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(pair.spare)) << "a file others could read is not kept";
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "newer"));
    EXPECT_EQ(contentOf(pair.file), "newer");
    EXPECT_EQ(contentOf(pair.spare), "new");

    // A second file others may read is made owner-only before it is written.
    fs::permissions(pair.spare, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The spare becomes the file in this replacement, so its corrected permissions are checked
    // under the file's name.
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "newest"));
    EXPECT_EQ(fs::status(pair.file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileReplaceKeepingSpare, RemovingTakesBothFilesAndALoneFileOrNone) {
    TempFolder temp;
    const KeptPair pair(temp);
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "one"));
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "two"));
    ASSERT_TRUE(fs::exists(pair.spare));
    RemoveFileAndSpare(pair.file);
    EXPECT_EQ(entriesIn(temp.path()), 0u);
    // The rest covers a file without a spare, then neither of them, then a spare without its file;
    // none of these may stop the removal.
    put(pair.file, "lone");
    RemoveFileAndSpare(pair.file);
    EXPECT_EQ(entriesIn(temp.path()), 0u);
    RemoveFileAndSpare(pair.file);
    put(pair.spare, "left alone");
    RemoveFileAndSpare(pair.file);
    EXPECT_EQ(entriesIn(temp.path()), 0u);
}

TEST(FileReplaceKeepingSpare, AFailedStepLeavesTheFileAsItWasAndTheNextReplacementWorks) {
    // Static, because the check is a lambda without captures and can reach only variables that
    // outlive the call.
    static ReplaceStep failing = ReplaceStep::Open;
    for (const ReplaceStep step :
         {ReplaceStep::Open, ReplaceStep::Chmod, ReplaceStep::Write, ReplaceStep::Close, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder temp;
        const KeptPair pair(temp);
        replaceTwice(pair);
        // Gives the spare permissions that have to be corrected, so that the Chmod step has
        // something to do.
        fs::permissions(pair.spare, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        failing = step;
        // A value other than 0 is taken as the error number of that step; 0 lets the step go
        // ahead.
        SetReplaceStepCheck([](ReplaceStep at) { return at == failing ? EIO : 0; });
        std::string error;
        EXPECT_FALSE(ReplaceFileKeepingSpare(pair.file, "third, longer than the others", &error));
        // Cleared before the checks, or the replacement in expectSecondAndThenReplaced would fail
        // at the same step.
        SetReplaceStepCheck(nullptr);
        EXPECT_FALSE(error.empty());
        expectSecondAndThenReplaced(pair);
    }
}

TEST(FileReplaceKeepingSpare, AFolderInTheFilesPlaceFailsTheWriteAndStaysWhereItIs) {
    TempFolder temp;
    const KeptPair pair(temp);
    replaceTwice(pair);
    fs::remove(pair.file);
    // The spare is still there, so a plain exchange of the two names would move the folder to the
    // spare's place.
    fs::create_directory(pair.file);
    std::string error;
    EXPECT_FALSE(ReplaceFileKeepingSpare(pair.file, "three", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(pair.file));
    EXPECT_TRUE(fs::is_regular_file(pair.spare)) << "never exchanged with the folder";
    fs::remove(pair.file);
    // With the folder gone only the spare is left, and that must be enough for the next
    // replacement to work.
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, "fourth"));
    EXPECT_EQ(contentOf(pair.file), "fourth");
}

TEST(FileReplaceKeepingSpare, AProcessKilledAtAnyStepLeavesAWholeFile) {
    static ReplaceStep dying = ReplaceStep::Open;
    // Chmod is not among the steps: the spare is owner-only here and has no permissions to
    // correct.
    for (const ReplaceStep step : {ReplaceStep::Open, ReplaceStep::Write, ReplaceStep::Close, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder temp;
        const KeptPair pair(temp);
        replaceTwice(pair);
        // What a process killed in the middle of its write left in the second file.
        put(pair.spare, "half of a wri");
        dying = step;
        // The block runs in a child process, so neither the hook nor the exit touches this one,
        // which then looks at the files the child left.
        EXPECT_EXIT(
            {
                SetReplaceStepCheck([](ReplaceStep at) {
                    // _exit ends the process on the spot, without destructors or clean-up, much as
                    // a kill would. The code 7 tells this end from any other.
                    if (at == dying) ::_exit(7);
                    return 0;
                });
                (void)ReplaceFileKeepingSpare(pair.file, "third");
            },
            ::testing::ExitedWithCode(7), "");
        expectSecondAndThenReplaced(pair);
    }
}

TEST(FileReplaceKeepingSpare, KilledAtRandomWhileReplacingOverAndOverTheFileIsAlwaysOneWholeContent) {
    TempFolder temp;
    const KeptPair pair(temp);
    // The contents differ in both length and letter, so a mixture of them or a cut one equals
    // neither.
    const std::string contents[] = {std::string(200000, 'x'), std::string(3000, 'y')};
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, contents[0]));
    // The fixed seed gives the same row of delays in each run, though where the kill lands still
    // depends on scheduling.
    std::mt19937 random(20261229);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must leave through _exit, or it would return into the test runner and go on
        // with the tests as a second process.
        if (child == 0) {
            // So many replacements that the child should still be busy when the kill comes, at
            // most 40 ms after the wait begins.
            for (int write = 0; write < 20000; ++write) (void)ReplaceFileKeepingSpare(pair.file, contents[write % 2]);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 40'000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it is gone, and no longer writing, before the file
        // is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = contentOf(pair.file);
        EXPECT_TRUE(now == contents[0] || now == contents[1]) << "a file of " << now.size() << " bytes";
    }
}

TEST(FileReplaceKeepingSpare, ReplacementsFromSeveralProcessesTakeTurnsAndEveryReadIsOneWholeContent) {
    TempFolder temp;
    const KeptPair pair(temp);
    // Contents of several lengths, each telling by its bytes which it is.
    std::vector<std::string> contents;
    // The lengths run from 1000 to 186000 in steps of 37000, filled with the letters a to f.
    for (int which = 0; which < 6; ++which)
        contents.push_back(std::string(static_cast<std::size_t>(1000 + which * 37000), static_cast<char>('a' + which)));
    ASSERT_TRUE(ReplaceFileKeepingSpare(pair.file, contents[0]));
    std::vector<pid_t> children;
    for (int writer = 0; writer < 3; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            // The writers start at different contents, the first with a, the second with b. The
            // call stands before "&& ok", so one failure is remembered without skipping the
            // replacements after it.
            for (int write = 0; write < 400; ++write)
                ok = ReplaceFileKeepingSpare(pair.file, contents[static_cast<std::size_t>((write + writer) % 6)]) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    int reads = 0;
    // -1 marks a child that has not been waited for; a child that ended by itself never leaves
    // that value.
    std::vector<int> statuses(children.size(), -1);
    // Asks without blocking, so that reading goes on meanwhile. A child already collected is
    // skipped, because waiting for it a second time would fail.
    const auto running = [&] {
        bool any = false;
        for (std::size_t c = 0; c < children.size(); ++c)
            if (statuses[c] == -1) {
                int status = 0;
                if (::waitpid(children[c], &status, WNOHANG) == children[c])
                    statuses[c] = status;
                else
                    any = true;
            }
        return any;
    };
    while (running()) {
        std::string now;
        // A read that fails while the writers are busy is not counted; the check on reads below
        // asks for at least one that succeeded.
        if (ReadReplacedFile(pair.file, now)) {
            ++reads;
            const bool whole = std::find(contents.begin(), contents.end(), now) != contents.end();
            EXPECT_TRUE(whole) << "a read of " << now.size() << " bytes";
            // Leaves the loop with writers perhaps still running, which is why the loop below
            // waits for those not yet collected.
            if (!whole) break;
        }
    }
    for (std::size_t c = 0; c < children.size(); ++c) {
        if (statuses[c] == -1) {
            ASSERT_EQ(::waitpid(children[c], &statuses[c], 0), children[c]);
        }
        // Exit code 0 means that all 400 replacements of this writer succeeded, in spite of the
        // others.
        EXPECT_TRUE(WIFEXITED(statuses[c]) && WEXITSTATUS(statuses[c]) == 0) << "writer " << c;
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(entriesIn(temp.path()), 2u);
}

TEST(FileReplace, ReadWholeFileFailsOnMissingFilesAndFolders) {
    TempFolder temp;
    // Filled beforehand to show that a failed read empties the string instead of leaving the
    // earlier content in it.
    std::string content = "stale";
    EXPECT_FALSE(ReadWholeFile(temp.path() / "missing", content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(ReadWholeFile(temp.path(), content));
    content = "stale";
    EXPECT_FALSE(ReadReplacedFile(temp.path() / "missing", content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(ReadReplacedFile(temp.path(), content));
}

}  // namespace
}  // namespace torvaline
