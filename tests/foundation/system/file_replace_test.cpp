#include "foundation/system/file_replace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string contentOf(const fs::path& file) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(file, content)) << file;
    return content;
}

void put(const fs::path& file, std::string_view content) {
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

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
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileAtomically(folder / "f.txt", "new"));
    EXPECT_EQ(contentOf(folder / "f.txt"), "old");
    EXPECT_EQ(entriesIn(folder), 1u);
    fs::permissions(folder, fs::perms::owner_all);
}

// Permissions do not bind the superuser, but no user can make a file below an ordinary file.
TEST(FileReplace, PathBelowAnOrdinaryFileFailsForEveryUserAndSaysWhy) {
    TempFolder temp;
    put(temp.path() / "plain.txt", "old");
    std::string error;
    EXPECT_FALSE(ReplaceFileAtomically(temp.path() / "plain.txt" / "f.txt", "new", &error));
    EXPECT_NE(error.find("plain.txt"), std::string::npos) << error;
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
    ASSERT_TRUE(ReplaceFileAtomically(file, "new", nullptr, FileAccess::OwnerOnly));
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
    EXPECT_EQ(contentOf(file), "new");
}

TEST(FileReplace, ReadWholeFileFailsOnMissingFilesAndFolders) {
    TempFolder temp;
    std::string content = "stale";
    EXPECT_FALSE(ReadWholeFile(temp.path() / "missing", content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(ReadWholeFile(temp.path(), content));
}

}  // namespace
}  // namespace torvaline
