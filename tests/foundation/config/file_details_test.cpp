/*
 * Checks the lists of name=value lines held by FileDetailLists: how an entry is added, replaced
 * and read back. SetFileDetail takes the name with its equals sign, while the lookups take it
 * without. The tests compare the public list text as well as the looked-up values, because line
 * order, line ends and stored blanks must hold too. The lookups do not share one matching rule, so
 * the same text can give different values through different lists.
 */
#include "foundation/config/file_details.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(FileDetails, SettingOnAnEmptyListMakesOneLine) {
    FileDetailLists lists;
    // A new list holds the marker NODATA; the first entry must replace it, not follow it.
    lists.SetFileDetail("FileType=", "Encrypted");
    EXPECT_EQ(lists.FileDetails, "FileType=Encrypted\r\n");
    EXPECT_EQ(lists.GetFileDetail("FileType"), "Encrypted");
}

TEST(FileDetails, SettingAnExistingNameReplacesOnlyItsValue) {
    FileDetailLists lists;
    lists.FileDetails = "FileType=Plain\r\nVersion=3\r\nEngrossed=No\r\n";
    // The new value is longer than the old one, so the text behind it moves and the Engrossed line
    // must come through whole.
    lists.SetFileDetail("Version=", "12");
    EXPECT_EQ(lists.FileDetails, "FileType=Plain\r\nVersion=12\r\nEngrossed=No\r\n");
    lists.SetFileDetail("Last Date=", "01/02/2024");
    EXPECT_EQ(lists.FileDetails, "FileType=Plain\r\nVersion=12\r\nEngrossed=No\r\nLast Date=01/02/2024\r\n");
}

TEST(FileDetails, TrailingBlanksAreStoredAndReadBackWithout) {
    FileDetailLists lists;
    // Blanks after the equals sign of the name are dropped, while those at the end of the value
    // are stored and come off only on reading.
    lists.SetFileDetail("ClientsName=  ", "Ann Smith   ");
    EXPECT_EQ(lists.FileDetails, "ClientsName=Ann Smith   \r\n");
    EXPECT_EQ(lists.GetFileDetail("ClientsName"), "Ann Smith");
}

TEST(FileDetails, ANameInsideALongerNameIsNeverMatchedOrRewritten) {
    FileDetailLists lists;
    lists.FileDetails = "CLIENTID=C123\r\n";
    EXPECT_EQ(lists.GetFileDetail("ID"), "");
    // "ID=" also ends "CLIENTID=", so a plain search would overwrite C123 instead of adding a
    // line.
    lists.SetFileDetail("ID=", "77");
    EXPECT_EQ(lists.FileDetails, "CLIENTID=C123\r\nID=77\r\n");
    EXPECT_EQ(lists.GetFileDetail("ID"), "77");
    EXPECT_EQ(lists.GetFileDetail("CLIENTID"), "C123");
    lists.SetFileDetail("ID=", "78");
    EXPECT_EQ(lists.FileDetails, "CLIENTID=C123\r\nID=78\r\n");
}

TEST(FileDetails, TheNextFileLookupTakesTheFirstOccurrenceAnywhere) {
    FileDetailLists lists;
    lists.NextFileDetails = "CLIENTID=C123\r\nID=77\r\n";
    // Here the match inside CLIENTID= counts, because it comes first. The live data lookup below
    // finds the whole name in the same text and gives 77.
    EXPECT_EQ(lists.GetNextFileDetail("ID"), "C123");
    lists.LiveDataFileDetails = "CLIENTID=C123\r\nID=77\r\n";
    EXPECT_EQ(lists.GetLiveDataFileDetail("ID"), "77");
}

TEST(FileDetails, ValueLineBreaksNeverAddLines) {
    struct Case {
        const char* value;
        const char* stored;
    };
    // A CR LF pair is one break and becomes one " && "; a lone LF or CR becomes one as well. The
    // text "FileType=Forged" therefore stays inside the address line and never starts an entry.
    const Case cases[] = {
        {"1 High St\r\nTown", "1 High St && Town"},
        {"x\r\nFileType=Forged", "x && FileType=Forged"},
        {"a\nb\rc", "a && b && c"},
    };
    for (const Case& c : cases) {
        FileDetailLists lists;
        lists.FileDetails = "FileType=Plain\r\n";
        lists.SetFileDetail("1st Address=", c.value);
        EXPECT_EQ(lists.FileDetails, std::string("FileType=Plain\r\n1st Address=") + c.stored + "\r\n") << c.value;
        EXPECT_EQ(lists.GetFileDetail("FileType"), "Plain");
    }
}

TEST(FileDetails, EveryLookupInAnEmptyListIsEmpty) {
    const FileDetailLists lists;
    EXPECT_EQ(lists.FileDetails, "NODATA");
    // The marker of an empty list is not an entry, so asking for it by name finds nothing.
    EXPECT_EQ(lists.GetFileDetail("NODATA"), "");
    EXPECT_EQ(lists.GetNextFileDetail("FileType"), "");
    EXPECT_EQ(lists.GetLiveDataFileDetail("FileType"), "");
}

TEST(FileDetails, ALastLineWithoutItsLineEndIsReadAndKeptApart) {
    FileDetailLists lists;
    lists.FileDetails = "FileType=Plain\r\nVersion=3";
    EXPECT_EQ(lists.GetFileDetail("Version"), "3");
    // The open last line must be ended first, or the two entries would run together as
    // "Version=3Engrossed=Yes".
    lists.SetFileDetail("Engrossed=", "Yes");
    EXPECT_EQ(lists.FileDetails, "FileType=Plain\r\nVersion=3\r\nEngrossed=Yes\r\n");
    lists.SetFileDetail("Version=", "4");
    EXPECT_EQ(lists.GetFileDetail("Version"), "4");
}

}  // namespace
}  // namespace torvaline
