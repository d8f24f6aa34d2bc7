/*
 * Tests CRegistry, which works on one open key at a time, on top of a Registry kept in an ini file
 * in a temporary folder. OpenKey selects the key that reading, writing, listing and deleting then
 * use, and CloseKey lets it go. These calls return an optional error, so an empty result means
 * success and ASSERT_FALSE is the check for a call that worked. Some tests go to the Registry
 * directly, to prepare data or to confirm what the class really changed.
 */
#include "session/registry/registry_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using testing::TempFolder;

class RegistryClassTest : public ::testing::Test {
protected:
    // The order of these members matters: the registry needs the folder's path and the key needs
    // the registry. Members are built from top to bottom and destroyed in reverse, so the folder
    // outlives both users.
    TempFolder temp_;
    Registry registry_{temp_.path() / "registry.ini"};
    CRegistry key_{registry_};
};

void ExpectError(const std::optional<RegistryClassError>& failure, const std::string& source,
                 const std::string& description) {
    // The ASSERT leaves only this helper, which keeps the two lines below from reading an empty
    // optional. The calling test carries on.
    ASSERT_TRUE(failure) << "expected " << description;
    EXPECT_EQ(failure->source, source);
    EXPECT_EQ(failure->description, description);
}

TEST_F(RegistryClassTest, SlashedPathOpensTheBackslashedKey) {
    ASSERT_TRUE(registry_.createKey("HKEY_LOCAL_MACHINE", R"(Software\Test)"));
    // The third argument asks for a missing key to be created and the fourth for read-only access.
    // Slashes become backslashes and a leading one is dropped, so both spellings lead to the same
    // key.
    ASSERT_FALSE(key_.OpenKey(HKeyLocalMachine, "/Software/Test", false, false));
    EXPECT_EQ(key_.CurrentKey(), R"(Software\Test)");
    // The earlier key is still open here, and opening again needs no CloseKey in between.
    ASSERT_FALSE(key_.OpenKey(HKeyLocalMachine, R"(\Software\Test)", false, true));
    EXPECT_EQ(key_.CurrentKey(), R"(Software\Test)");
    key_.CloseKey();
    EXPECT_EQ(key_.CurrentKey(), "");
}

TEST_F(RegistryClassTest, OpeningAMissingKeyFailsOrCreatesItAsAsked) {
    ExpectError(key_.OpenKey(HKeyCurrentUser, "Missing", false, false), "CRegistry:OpenKey",
                "Failed to open key Missing.");
    ExpectError(key_.OpenKey(HKeyCurrentUser, "Missing", true, true), "CRegistry:OpenKey",
                "Failed to create key Missing. Key was opened with Read-Only access.");
    EXPECT_FALSE(registry_.keyExists("HKEY_CURRENT_USER", "Missing")) << "a read-only create makes nothing";
    EXPECT_EQ(key_.CurrentKey(), "") << "a failed open leaves the instance closed";
    ExpectError(key_.OpenKey(0x80000005u, "Any", true, false), "CRegistry:OpenKey", "Failed to create key Any.");

    // One call creates the whole path, including the parents that do not exist yet.
    ASSERT_FALSE(key_.OpenKey(HKeyCurrentUser, R"(Software\Made\Here)", true, false));
    EXPECT_TRUE(registry_.keyExists("HKEY_CURRENT_USER", R"(Software\Made\Here)"));
}

TEST_F(RegistryClassTest, ValuesAreWrittenReadAndDeleted) {
    ASSERT_FALSE(key_.OpenKey(HKeyCurrentUser, "Software/Torvaline", true, false));
    ASSERT_FALSE(key_.WriteValue("Name", "Jane Smith"));
    std::string value;
    // Value names are matched without regard to case: it was written as "Name".
    ASSERT_FALSE(key_.ReadValue("name", value));
    EXPECT_EQ(value, "Jane Smith") << "the whole text comes back";
    // 300 characters do not fit the 255-byte buffer, and the read then succeeds with an empty text
    // instead of a shortened one. The 255 characters below are the longest that still come back.
    ASSERT_FALSE(key_.WriteValue("Long", std::string(300, 'x')));
    ASSERT_FALSE(key_.ReadValue("Long", value));
    EXPECT_EQ(value, "") << "data past the 255-byte buffer reads empty";
    ASSERT_FALSE(key_.WriteValue("Full", std::string(255, 'y')));
    ASSERT_FALSE(key_.ReadValue("Full", value));
    EXPECT_EQ(value.size(), 255u);
    ASSERT_FALSE(key_.ReadValue("Absent", value));
    EXPECT_EQ(value, "") << "a missing value is empty, not an error";
    // A number is stored through the Registry itself, and ReadValue hands it back as decimal text.
    ASSERT_TRUE(registry_.write("HKEY_CURRENT_USER", R"(Software\Torvaline)", "Count", std::int32_t{42}));
    ASSERT_FALSE(key_.ReadValue("Count", value));
    EXPECT_EQ(value, "42");

    ASSERT_FALSE(key_.DeleteValue("Name"));
    ASSERT_FALSE(key_.ReadValue("Name", value));
    EXPECT_EQ(value, "");
    // Deleting an absent value is an error, unlike reading one.
    ExpectError(key_.DeleteValue("Name"), "CRegistry:DeleteValue", "Failed to delete value Name from Registry.");
}

TEST_F(RegistryClassTest, EveryMemberButCloseNeedsAnOpenKey) {
    // The old content shows that a failed read empties the caller's variable and does not leave it
    // as it was.
    std::string value = "stale";
    ExpectError(key_.ReadValue("A", value), "CRegistry:ReadValue", "No key is currently open.");
    EXPECT_EQ(value, "");
    ExpectError(key_.WriteValue("A", "b"), "CRegistry:WriteValue", "No key is currently open.");
    ExpectError(key_.DeleteValue("A"), "CRegistry:DeleteValue", "No key is currently open.");
    std::vector<std::string> sections{"stale"};
    ExpectError(key_.EnumerateSections(sections), "CRegistry:ReadValue", "No key is currently open.");
    EXPECT_TRUE(sections.empty());
    // The statistics return a value together with an error. The error names RefreshKeyInfo, the
    // shared step that fetches the key's information.
    ExpectError(key_.NumOfValues().error, "CRegistry:RefreshKeyInfo", "Failed to retrieve key information.");
    EXPECT_FALSE(key_.LastWriteTime()) << "the empty date";
    key_.CloseKey();  // closing nothing is no error
}

TEST_F(RegistryClassTest, ReadOnlyKeyRefusesChanges) {
    // The value is planted through the Registry, since the key under test is opened read-only and
    // cannot write it.
    ASSERT_TRUE(registry_.write("HKEY_CURRENT_USER", "K", "v", std::string("kept")));
    ASSERT_FALSE(key_.OpenKey(HKeyCurrentUser, "K", false, true));
    ExpectError(key_.WriteValue("v", "changed"), "CRegistry:WriteValue",
                "Failed to write new value to v from Registry.");
    ExpectError(key_.DeleteValue("v"), "CRegistry:DeleteValue", "Failed to delete value v from Registry.");
    std::string value;
    ASSERT_FALSE(key_.ReadValue("v", value));
    EXPECT_EQ(value, "kept");
}

TEST_F(RegistryClassTest, SubKeysAreListedAndOnlyAKeyWithoutThemIsDeleted) {
    for (const char* name : {"Three", "one", "Two"})
        ASSERT_TRUE(registry_.createKey("HKEY_CURRENT_USER", std::string(R"(Software\Test\)") + name));
    ASSERT_FALSE(key_.OpenKey(HKeyCurrentUser, R"(Software\Test)", false, false));
    std::vector<std::string> sections;
    ASSERT_FALSE(key_.EnumerateSections(sections));
    // The names are sorted without regard to case. A plain byte comparison would put "one" last,
    // because capitals come before small letters.
    EXPECT_EQ(sections, (std::vector<std::string>{"one", "Three", "Two"}));
    EXPECT_EQ(key_.NumOfSubKeys().value, 3);
    EXPECT_EQ(key_.MaxSubkeyNameLength().value, 5);

    // The key still has three subkeys, so the delete is refused. It has been closed by then all
    // the same, and a caller must open a key again before going on.
    ExpectError(key_.DeleteKey(), "CRegistry:DeleteKey", R"(Failed to delete key Software\Test.)");
    EXPECT_EQ(key_.CurrentKey(), "") << "the key is closed before the delete";
    ASSERT_FALSE(key_.OpenKey(HKeyCurrentUser, R"(Software\Test\Two)", false, false));
    ASSERT_FALSE(key_.EnumerateSections(sections));
    // The vector still held the three names from the first listing, so it has to be emptied and
    // not just added to.
    EXPECT_TRUE(sections.empty());
    ASSERT_FALSE(key_.DeleteKey());
    EXPECT_FALSE(registry_.keyExists("HKEY_CURRENT_USER", R"(Software\Test\Two)"));
}

TEST_F(RegistryClassTest, StatisticsAreReadAfreshAndTheWriteTimeIsLocal) {
    ASSERT_FALSE(key_.OpenKey(HKeyUsers, "Stats", true, false));
    EXPECT_EQ(key_.NumOfValues().value, 0);
    ASSERT_FALSE(key_.WriteValue("Colour", "Blue"));
    ASSERT_FALSE(key_.WriteValue("A", "longest value"));
    // The key has stayed open since the count was 0, so the figures cannot have been stored at
    // opening. "Colour" gives the longest name, 6, and "longest value" the longest data, 13.
    EXPECT_EQ(key_.NumOfValues().value, 2);
    EXPECT_EQ(key_.MaxValueNameLength().value, 6);
    EXPECT_EQ(key_.MaxValueLength().value, 13);
    EXPECT_EQ(key_.KeyClass().value, "");
    EXPECT_EQ(key_.MaxClassNameLength().value, 0);
    EXPECT_EQ(key_.SecurityDescriptor().value, 0);

    const auto written = key_.LastWriteTime();
    ASSERT_TRUE(written);
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = written->year - 1900;
    local.tm_mon = written->month - 1;
    local.tm_mday = written->day;
    local.tm_hour = written->hour;
    local.tm_min = written->minute;
    local.tm_sec = written->second;
    // A negative value lets mktime work out itself whether summer time applies. A fixed 0 could
    // shift the result by an hour.
    local.tm_isdst = -1;
    // The two minutes allow for a slow run, yet are far less than the offset that a time given in
    // UTC would show in most zones.
    EXPECT_NEAR(static_cast<double>(std::mktime(&local)), static_cast<double>(std::time(nullptr)), 120.0)
        << "the write time is the local time of the write";
}

}  // namespace
}  // namespace torvaline
