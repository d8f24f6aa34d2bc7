/*
 * Checks the small file helpers: looking up folders and marker files below the home folder, dating
 * a file, cutting a path to its folder, and turning error codes into texts and a message box.
 * Names are given with backslashes and in another case than on disk, since the helpers must find
 * them all the same. The box tests queue a reply first and then read what the recorded user
 * interface was shown.
 */
#include "foundation/system/file_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class FileHelpersTest : public testing::EngineTest {};

TEST_F(FileHelpersTest, FolderThatExistsIsNotMissingAndTheCurrentFolderStays) {
    std::filesystem::create_directories(home() / "Files" / "Clients");
    const auto before = std::filesystem::current_path();
    EXPECT_EQ(IsFolderMissing(engine(), "files\\clients\\"), 0);  // looked up without regard to case
    EXPECT_EQ(IsFolderMissing(engine(), ".\\files"), 0);
    EXPECT_EQ(IsFolderMissing(engine(), "files\\gone\\"), 1);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// It is not enough that something of that name exists, and an empty name must not be taken for the
// home folder itself.
TEST_F(FileHelpersTest, FileAndEmptyNameAreMissingFolders) {
    writeFile("notes.txt", "x");
    EXPECT_EQ(IsFolderMissing(engine(), "notes.txt"), 1);
    EXPECT_EQ(IsFolderMissing(engine(), ""), 1);
}

TEST_F(FileHelpersTest, FileDateIsTheDayOfTheLastWrite) {
    writeFile("client.wq", "HD5");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;  // March
    local.tm_mday = 7;
    local.tm_hour = 12;
    // With -1 mktime works out itself whether summer time applies. Noon keeps the time well away
    // from midnight, where an hour's shift would change the day.
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    std::filesystem::last_write_time(home() / "client.wq", std::chrono::file_clock::from_sys(when));
    // The day comes before the month: 7 March 2024 gives 07/03/2024.
    EXPECT_EQ(GetFileDate(engine(), "CLIENT.WQ"), "07/03/2024");
}

TEST_F(FileHelpersTest, MissingFileHasTheBaseDate) { EXPECT_EQ(GetFileDate(engine(), "nothing.wq"), "01/01/1800"); }

TEST_F(FileHelpersTest, FileErrorTextsByCode) {
    struct Case {
        int code;
        const char* text;
    };
    // Codes 52 and 64 share one text. 75 and 999 show the general form, which puts "ERROR n
    // occurred" on a line before the description.
    const Case cases[] = {
        {52, "That filename is illegal"},
        {64, "That filename is illegal"},
        {53, "The file does not exist"},
        {54, "Cannot open file for that type of access"},
        {55, "This file is already open"},
        {57, "Internal disk error"},
        {61, "Disk is full"},
        {68, "That device appears unavailable"},
        {70, "Permission Denied\r\nDisk is write protected"},
        {71, "Insert a disk in the drive and close the door"},
        {76, "The path doesn't exist"},
        {75, "ERROR 75 occurred\r\nPath/File access error"},
        {999, "ERROR 999 occurred\r\nApplication-defined or object-defined error"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileErrorText(c.code), c.text) << c.code;
}

TEST_F(FileHelpersTest, FileErrorAsksOkOrCancelAndGivesThePressedButton) {
    // Any pointer other than 1 would do here; the last check shows that the box sets it back to 1.
    engine().SetMousePointer(11);
    ui().queueReply(ButtonCancel);
    EXPECT_EQ(ShowFileError(engine(), 70), ButtonCancel);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "File Error");
    EXPECT_EQ(ui().shown[0].prompt, "Permission Denied\r\nDisk is write protected");
    // 49 is 1 for the OK and Cancel buttons plus 48 for the warning icon.
    EXPECT_EQ(ui().shown[0].buttons, 49);
    EXPECT_EQ(ui().mousePointer, 1);
}

TEST_F(FileHelpersTest, SilencedFileErrorGivesOkNotAnEarlierButton) {
    engine().messages().MessageResult = ButtonCancel;  // left by an earlier box
    engine().messages().MessagesSilenced = true;
    EXPECT_EQ(ShowFileError(engine(), 53), ButtonOk);
    EXPECT_TRUE(ui().shown.empty());
}

TEST(FileHelpers, FolderOfPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The path is cut after its last separator only if it holds a dot, and the dot may stand in a
    // folder name: \\server\share\a.b\c loses its c, while C:\DATA comes back whole.
    const Case cases[] = {
        {"C:\\DATA\\CLIENT.WQ", "C:\\DATA\\"},
        {"C:/DATA/CLIENT.WQ", "C:\\DATA\\"},
        {"C:\\DATA", "C:\\DATA"},  // no dot: already a folder
        {"C:\\DATA\\", "C:\\DATA\\"},
        {"CLIENT.WQ", "CLIENT.WQ"},  // a dot but no separator
        {"\\\\server\\share\\a.b\\c", "\\\\server\\share\\a.b\\"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
}

TEST_F(FileHelpersTest, MarkerFileHoldsOneByteAndReplacesWhatWasThere) {
    writeFile("testing", "old content\r\n");
    WriteMarkerFile(engine(), "testing");
    std::string content;
    // The old content was longer than one byte, so an exact match also shows that nothing of it is
    // left behind the marker.
    ASSERT_TRUE(ReadWholeFile(home() / "testing", content));
    EXPECT_EQ(content, "H");
    EXPECT_TRUE(MarkerFileExists(engine(), "TESTING"));
    // Writing a marker serves waiting window events at least once.
    EXPECT_GE(ui().eventServings, 1);
}

// Neither the folder is made nor a box shown; a caller learns of the failure only by asking
// MarkerFileExists.
TEST_F(FileHelpersTest, MarkerFileInAMissingFolderIsSkippedQuietly) {
    WriteMarkerFile(engine(), "no such folder\\marker");
    EXPECT_FALSE(std::filesystem::exists(home() / "no such folder"));
    EXPECT_FALSE(MarkerFileExists(engine(), "no such folder\\marker"));
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(FileHelpersTest, FolderIsNoMarkerFile) {
    // A bare test for existence would accept this folder as the marker.
    std::filesystem::create_directories(home() / "testing");
    EXPECT_FALSE(MarkerFileExists(engine(), "testing"));
}

}  // namespace
}  // namespace torvaline
