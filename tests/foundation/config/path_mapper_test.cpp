#include "foundation/config/path_mapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
}

TEST(PathMapper, MapsStoredPathsOntoTheFoldersTheyStandFor) {
    TempFolder temp;
    const fs::path home = temp.path();
    touch(home / "data" / "X.WQB");
    touch(home / "cdrive" / "Torv" / "a");
    touch(home / "net" / "Srv" / "share" / "f");
    PathMapper paths(home);
    paths.setDriveFolder('c', home / "cdrive");
    paths.setDriveFolder('W', home / "wdrive");
    paths.setNetworkRoot(home / "net");

    struct Case {
        std::string stored;
        fs::path host;
    };
    const Case cases[] = {
        {"temp\\BFILE", home / "temp" / "BFILE"},
        {"DATA\\x.wqB", home / "data" / "X.WQB"},
        {"data/X.WQB", home / "data" / "X.WQB"},
        {"Data\\New\\File.TXT", home / "data" / "New" / "File.TXT"},
        {"data\\\\x.wqb", home / "data" / "X.WQB"},
        {"data\\.\\..\\data\\x.wqb", home / "data" / "X.WQB"},
        {"..\\..\\x", home / "x"},
        {"C:\\Torv\\a", home / "cdrive" / "Torv" / "a"},
        {"c:\\TORV\\A", home / "cdrive" / "Torv" / "a"},
        {"c:", home / "cdrive"},
        {"C:\\", home / "cdrive" / ""},
        {"C:\\Torv\\", home / "cdrive" / "Torv" / ""},
        {"C:\\..\\..\\Torv", home / "cdrive" / "Torv"},
        {"W:\\x", home / "wdrive" / "x"},
        {"E:\\x", home / "drive-E" / "x"},
        {"\\x", home / "cdrive" / "x"},
        {"\\\\srv\\share\\F", home / "net" / "Srv" / "share" / "f"},
        {"\\\\srv\\share\\..\\..\\f", home / "net" / "Srv" / "share" / "f"},
        {"\\\\other\\s\\f", home / "net" / "other" / "s" / "f"},
        {home.string() + "/DATA\\x.wqb", home / "data" / "X.WQB"},
        {"", home},
    };
    for (const Case& c : cases) EXPECT_EQ(paths.toHost(c.stored), c.host) << c.stored;
}

TEST(PathMapper, UnmappedDriveCIsHomeAndOtherDrivesLieInHome) {
    TempFolder temp;
    PathMapper paths(temp.path());
    EXPECT_EQ(paths.toHost("C:\\Torv\\a"), temp.path() / "Torv" / "a");
    EXPECT_EQ(paths.toHost("\\a"), temp.path() / "a");
    EXPECT_EQ(paths.toHost("q:\\a"), temp.path() / "drive-Q" / "a");
    EXPECT_EQ(paths.toHost("\\\\srv\\share\\a"), temp.path() / "network" / "srv" / "share" / "a");
}

TEST(PathMapper, SingleBackslashLiesOnTheCurrentDrive) {
    TempFolder temp;
    PathMapper paths(temp.path());
    paths.setDriveFolder('W', temp.path() / "w");
    paths.setCurrentDrive('w');
    EXPECT_EQ(paths.currentDrive(), 'W');
    EXPECT_EQ(paths.toHost("\\files\\x"), temp.path() / "w" / "files" / "x");
}

TEST(PathMapper, ToHostForWritingMakesTheMissingFoldersInTheCaseGiven) {
    TempFolder temp;
    fs::create_directories(temp.path() / "data");
    PathMapper paths(temp.path());

    const fs::path file = paths.toHostForWriting("DATA\\New\\Sub\\File.TXT");
    EXPECT_EQ(file, temp.path() / "data" / "New" / "Sub" / "File.TXT");
    EXPECT_TRUE(fs::is_directory(temp.path() / "data" / "New" / "Sub"));
    EXPECT_FALSE(fs::exists(file));

    const fs::path folder = paths.toHostForWriting("Temp\\Work\\");
    EXPECT_TRUE(fs::is_directory(temp.path() / "Temp" / "Work"));
    EXPECT_EQ(paths.toHost("TEMP\\work\\"), folder);
}

// The allowance of mapping afresh before paths are kept: none (kept from the first), a
// nanosecond (kept from the second mapping on, after a first one mapped afresh), and one
// never spent in a test (every path mapped afresh). The mapped paths are the same.
class PathMapperKeeping : public ::testing::TestWithParam<std::chrono::nanoseconds> {};

INSTANTIATE_TEST_SUITE_P(Allowances, PathMapperKeeping,
                         ::testing::Values(std::chrono::nanoseconds::zero(), std::chrono::nanoseconds(1),
                                           std::chrono::nanoseconds(std::chrono::hours(1))));

// A mapped path is kept, and follows every change of the folders that decided it: a name
// that appears in another case, a file removed while another case of it stays, a folder
// renamed, removed or replaced, and the drive settings; a change of another name beside it
// leaves it as it is.
TEST_P(PathMapperKeeping, AKeptPathFollowsTheChangesOfItsFolders) {
    TempFolder temp;
    const fs::path home = temp.path();
    fs::create_directories(home / "temp");
    PathMapper paths(home, GetParam());

    EXPECT_EQ(paths.toHost("temp\\New.txt"), home / "temp" / "New.txt");
    touch(home / "temp" / "NEW.TXT");
    EXPECT_EQ(paths.toHost("temp\\New.txt"), home / "temp" / "NEW.TXT") << "a name made in another case";

    touch(home / "temp" / "New.txt");
    EXPECT_EQ(paths.toHost("temp\\New.txt"), home / "temp" / "New.txt") << "the exact name first";
    fs::remove(home / "temp" / "New.txt");
    EXPECT_EQ(paths.toHost("temp\\New.txt"), home / "temp" / "NEW.TXT") << "the other case stays";
    EXPECT_EQ(paths.toHost("temp\\Other.txt"), home / "temp" / "Other.txt");
    touch(home / "temp" / "spare");
    fs::rename(home / "temp" / "spare", home / "temp" / "OTHER.TXT");
    EXPECT_EQ(paths.toHost("temp\\Other.txt"), home / "temp" / "OTHER.TXT") << "a file renamed to another case";
    EXPECT_EQ(paths.toHost("temp\\New.txt"), home / "temp" / "NEW.TXT") << "a name beside it changes nothing";

    touch(home / "KB" / "Sub" / "file.kb");
    EXPECT_EQ(paths.toHost("kb\\sub\\FILE.KB"), home / "KB" / "Sub" / "file.kb");
    fs::rename(home / "KB", home / "Kb2");
    touch(home / "kb" / "SUB" / "File.Kb");
    EXPECT_EQ(paths.toHost("kb\\sub\\FILE.KB"), home / "kb" / "SUB" / "File.Kb") << "a folder renamed";
    fs::remove_all(home / "kb" / "SUB");
    touch(home / "kb" / "sub" / "FILE.kb");
    EXPECT_EQ(paths.toHost("kb\\sub\\FILE.KB"), home / "kb" / "sub" / "FILE.kb") << "a folder replaced";
    fs::remove_all(home / "kb");
    EXPECT_EQ(paths.toHost("kb\\sub\\FILE.KB"), home / "kb" / "sub" / "FILE.KB") << "all of it removed";

    touch(home / "d1" / "x");
    touch(home / "d2" / "X");
    paths.setDriveFolder('D', home / "d1");
    EXPECT_EQ(paths.toHost("D:\\X"), home / "d1" / "x");
    paths.setDriveFolder('D', home / "d2");
    EXPECT_EQ(paths.toHost("D:\\X"), home / "d2" / "X");
    paths.setCurrentDrive('D');
    EXPECT_EQ(paths.toHost("\\x"), home / "d2" / "X");
}

// A path kept as existing makes no folders; once its folder is gone they are made again.
TEST_P(PathMapperKeeping, ToHostForWritingMakesTheFoldersOfAKeptPathAgainOnceTheyAreGone) {
    TempFolder temp;
    PathMapper paths(temp.path(), GetParam());
    const fs::path file = paths.toHostForWriting("Out\\Sub\\f.txt");
    touch(file);
    EXPECT_EQ(paths.toHostForWriting("Out\\Sub\\f.txt"), file);
    fs::remove_all(temp.path() / "Out");
    EXPECT_EQ(paths.toHostForWriting("Out\\Sub\\f.txt"), file);
    EXPECT_TRUE(fs::is_directory(temp.path() / "Out" / "Sub"));
}

// The inotify instances this process holds.
int InotifyInstances() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.string().find("inotify") != std::string::npos) ++count;
    }
    return count;
}

// A run that maps a few paths watches no folder, so it does not wait for the watches to be
// released when it ends; one that has spent its allowance watches and keeps from then on.
TEST(PathMapper, FoldersAreWatchedOnlyOnceMappingAfreshHasTakenTheAllowance) {
    TempFolder temp;
    touch(temp.path() / "data" / "zzprod.ini");
    const int before = InotifyInstances();
    {
        PathMapper paths(temp.path());
        for (int round = 0; round < 10; ++round)
            EXPECT_EQ(paths.toHost("data\\zzprod.ini"), temp.path() / "data" / "zzprod.ini");
        EXPECT_EQ(InotifyInstances(), before) << "a short run's few paths";
    }
    PathMapper paths(temp.path(), std::chrono::nanoseconds(1));
    EXPECT_EQ(InotifyInstances(), before) << "nothing mapped yet";
    EXPECT_EQ(paths.toHost("data\\zzprod.ini"), temp.path() / "data" / "zzprod.ini");
    EXPECT_EQ(InotifyInstances(), before + 1) << "the allowance spent by the first mapping";
}

TEST(PathMapper, FindEntryNoCasePrefersTheExactNameThenTheFirstInByteOrder) {
    TempFolder temp;
    touch(temp.path() / "abc");
    touch(temp.path() / "ABC");
    EXPECT_EQ(FindEntryNoCase(temp.path(), "abc"), temp.path() / "abc");
    EXPECT_EQ(FindEntryNoCase(temp.path(), "ABC"), temp.path() / "ABC");
    EXPECT_EQ(FindEntryNoCase(temp.path(), "Abc"), temp.path() / "ABC");
    EXPECT_EQ(FindEntryNoCase(temp.path(), "abd"), temp.path() / "abd");
    EXPECT_EQ(FindEntryNoCase(temp.path() / "missing", "x"), temp.path() / "missing" / "x");
}

}  // namespace
}  // namespace torvaline
