/*
 * Pins down how Registry keeps roots, keys and values as lines of one text file: a bracketed
 * heading for a key, then name=type:data lines beneath it. The fixture gives a test its own folder
 * and helpers that plant and read the raw file, so one side can be driven through Registry while
 * the other is checked as bytes. Some tests replace the file behind a live Registry object, which
 * therefore has to answer from the new content and not from what it saw first.
 */
#include "platform/data/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using testing::TempFolder;

constexpr const char* kUser = "HKEY_CURRENT_USER";

class RegistryTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return temp_.path() / "config" / "registry.ini"; }
    void writeFile(const std::string& content) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream out(file(), std::ios::binary);
        out << content;
    }
    std::string fileContent() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder temp_;
};

TEST_F(RegistryTest, WrittenValuesReadBackFromTheFile) {
    Registry registry(file());
    ASSERT_TRUE(registry.write(kUser, R"(Software\Torvaline)", "Name", std::string("Jane")));
    ASSERT_TRUE(registry.write(kUser, R"(Software\Torvaline)", "Count", std::int32_t{-42}));

    // A second object, so the values must come from the file and not from members of the first.
    const Registry again(file());
    EXPECT_EQ(again.read(kUser, R"(Software\Torvaline)", "Name"), RegistryValue(std::string("Jane")));
    EXPECT_EQ(again.read(kUser, R"(Software\Torvaline)", "Count"), RegistryValue(std::int32_t{-42}));
    EXPECT_EQ(fileContent(), "[HKEY_CURRENT_USER\\Software\\Torvaline]\nName=s:Jane\nCount=d:-42\n");
}

TEST_F(RegistryTest, RootsKeyPathsAndValueNamesAreCaseBlind) {
    Registry registry(file());
    ASSERT_TRUE(registry.write("hkey_local_machine", R"(Software\ODBC)", "Driver", std::string("x")));
    EXPECT_EQ(registry.read("HKEY_LOCAL_MACHINE", R"(SOFTWARE\odbc)", "DRIVER"), RegistryValue(std::string("x")));
    ASSERT_TRUE(registry.write("HKEY_LOCAL_MACHINE", R"(SOFTWARE\odbc)", "driver", std::string("y")));
    // One value line remains although two spellings were written: the heading keeps its first
    // spelling, while the value line takes the latest, driver.
    EXPECT_EQ(fileContent(), "[HKEY_LOCAL_MACHINE\\Software\\ODBC]\ndriver=s:y\n");
}

TEST_F(RegistryTest, UnknownRootReadsNothingAndIsNotWritten) {
    Registry registry(file());
    EXPECT_FALSE(registry.write("HKEY_NOWHERE", "Software", "Name", std::string("x")));
    EXPECT_FALSE(std::filesystem::exists(file()));
    writeFile("[HKEY_NOWHERE\\Software]\nName=s:x\n");
    // A heading for the unknown root is planted in the file, so the refusal comes from the root's
    // name and not from a missing key.
    EXPECT_EQ(registry.lookup("HKEY_NOWHERE", "Software", "Name").status, RegistryStatus::NoSuchRoot);
    EXPECT_FALSE(registry.read("HKEY_NOWHERE", "Software", "Name"));
}

TEST_F(RegistryTest, MissingFileKeyOrValueReadsNothing) {
    Registry registry(file());
    // A file that does not exist acts as an empty registry: the key is missing, which is a
    // different answer from Unreadable.
    EXPECT_EQ(registry.lookup(kUser, "Software", "Name").status, RegistryStatus::NoSuchKey);
    writeFile("[HKEY_CURRENT_USER\\Software]\nOther=s:x\n[HKEY_USERS\\Elsewhere]\nName=s:y\n");
    EXPECT_EQ(registry.lookup(kUser, "Software", "Name").status, RegistryStatus::NoSuchValue);
    // Elsewhere stands under HKEY_USERS only, so the root has to match as well as the path.
    EXPECT_EQ(registry.lookup(kUser, "Elsewhere", "Name").status, RegistryStatus::NoSuchKey);
    EXPECT_EQ(registry.lookup(kUser, R"(Software\Deeper)", "Other").status, RegistryStatus::NoSuchKey);
}

TEST_F(RegistryTest, ValuesInAnotherFormReadAsAnotherType) {
    writeFile(
        "[HKEY_CURRENT_USER\\K]\nbinary=b:0102\nbad=d:12x\nhuge=d:4294967296\nbare=text\n"
        "unsigned=d:4294967295\nupper=S:ok\n");
    const Registry registry(file());
    // Each fails for its own reason: b: is not a form that is returned here, 12x has a trailing
    // letter, 4294967296 is 2^32 and needs a 33rd bit, and bare has no type prefix.
    for (const char* name : {"binary", "bad", "huge", "bare"})
        EXPECT_EQ(registry.lookup(kUser, "K", name).status, RegistryStatus::OtherType) << name;
    // 4294967295 is 2^32 - 1, which still fits 32 bits; taken as a signed number the same bits are
    // -1.
    EXPECT_EQ(registry.read(kUser, "K", "unsigned"), RegistryValue(std::int32_t{-1}));
    EXPECT_EQ(registry.read(kUser, "K", "upper"), RegistryValue(std::string("ok")));
}

TEST_F(RegistryTest, WriteKeepsEveryOtherLine) {
    writeFile(
        "; settings of this user\r\n"
        "[HKEY_CURRENT_USER\\A]\r\n"
        "one=s:1\r\n"
        "odd line\r\n"
        "\r\n"
        "[HKEY_USERS\\B]\r\n"
        "two=d:2\r\n"
        "[HKEY_CURRENT_USER\\a]\r\n"
        "three=s:3\r\n");
    Registry registry(file());
    // Key A has two sections, as headings match without case. A new value joins the first, right
    // after its last value line and before the odd line.
    ASSERT_TRUE(registry.write(kUser, "A", "new", std::string("n")));
    // THREE already stands in the second section, so it is changed there instead of being added to
    // the first.
    ASSERT_TRUE(registry.write(kUser, "A", "THREE", std::string("changed")));
    ASSERT_TRUE(registry.write("HKEY_USERS", "C", "four", std::int32_t{4}));
    // The comment, the blank line and the line without = stay in place, but CRLF endings become LF
    // throughout.
    EXPECT_EQ(fileContent(),
              "; settings of this user\n"
              "[HKEY_CURRENT_USER\\A]\n"
              "one=s:1\n"
              "new=s:n\n"
              "odd line\n"
              "\n"
              "[HKEY_USERS\\B]\n"
              "two=d:2\n"
              "[HKEY_CURRENT_USER\\a]\n"
              "THREE=s:changed\n"
              "[HKEY_USERS\\C]\n"
              "four=d:4\n");
}

TEST_F(RegistryTest, AnyTextSurvivesAWriteAndARead) {
    const std::string name = "[odd=name;%";
    // The length is given because the text holds a NUL, at which a plain literal would end: 8 + 2
    // + 8 + 1 + 3 + 1 + 1 = 24 bytes. The %41 must come back as those three characters, not as a
    // decoded letter.
    const std::string text("line one\r\nline two\0%41 \xE9", 24);
    const std::string keyPath = "Key\nWith break";
    Registry registry(file());
    ASSERT_TRUE(registry.write(kUser, keyPath, name, text));
    ASSERT_TRUE(registry.write(kUser, keyPath, "after", std::string("plain")));
    EXPECT_EQ(registry.read(kUser, keyPath, name), RegistryValue(text));
    EXPECT_EQ(registry.read(kUser, keyPath, "after"), RegistryValue(std::string("plain")));
    const std::string content = fileContent();
    // One heading and two values; a raw line break from the key path or the text would raise the
    // count.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 3) << "one line for each";
}

TEST_F(RegistryTest, WriteMakesTheFolderAndLeavesNothingBeside) {
    Registry registry(file());
    ASSERT_TRUE(registry.write(kUser, "", "AtTheRoot", std::string("r")));
    EXPECT_EQ(registry.read(kUser, "", "AtTheRoot"), RegistryValue(std::string("r")));
    EXPECT_EQ(fileContent(), "[HKEY_CURRENT_USER]\nAtTheRoot=s:r\n");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"registry.ini", "registry.ini.times"})) << "no temporary file is left";
}

TEST_F(RegistryTest, FileThatCannotBeReadIsReportedAndLeftAlone) {
    // A folder where the file should be.
    std::filesystem::create_directories(file());
    Registry registry(file());
    EXPECT_FALSE(registry.write(kUser, "K", "v", std::string("x")));
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    // A path that exists but cannot be read is told apart from a missing file, which gives
    // NoSuchKey.
    EXPECT_EQ(registry.lookup(kUser, "K", "v").status, RegistryStatus::Unreadable);
}

TEST_F(RegistryTest, KeysAreMadeWithTheKeysAboveThemListedAndRemovedWhenEmpty) {
    Registry registry(file());
    ASSERT_TRUE(registry.createKey(kUser, R"(Software\Test\Deep)"));
    EXPECT_TRUE(registry.keyExists(kUser, "software"));
    EXPECT_TRUE(registry.keyExists(kUser, R"(SOFTWARE\test)"));
    ASSERT_TRUE(registry.createKey(kUser, R"(Software\Test\alpha)"));
    ASSERT_TRUE(registry.write(kUser, R"(Software\Test\Charlie\Sub)", "v", std::string("x")));
    // The order ignores case: by byte values the capitals would come first, as Charlie, Deep,
    // alpha.
    EXPECT_EQ(registry.subKeys(kUser, R"(Software\test)"), (std::vector<std::string>{"alpha", "Charlie", "Deep"}))
        << "a key named only by a deeper line still counts";
    EXPECT_TRUE(registry.subKeys(kUser, R"(Software\Test\Deep)").empty());
    EXPECT_EQ(registry.subKeys("HKEY_USERS", ""), std::vector<std::string>{});

    EXPECT_FALSE(registry.eraseKey(kUser, R"(Software\Test)")) << "it has sub-keys";
    EXPECT_FALSE(registry.eraseKey(kUser, R"(Software\Missing)"));
    EXPECT_FALSE(registry.eraseKey(kUser, ""));
    ASSERT_TRUE(registry.eraseKey(kUser, R"(Software\Test\Deep)"));
    EXPECT_FALSE(registry.keyExists(kUser, R"(Software\Test\Deep)"));
    EXPECT_EQ(registry.subKeys(kUser, R"(Software\Test)"), (std::vector<std::string>{"alpha", "Charlie"}));
}

TEST_F(RegistryTest, ValuesAreErasedOneByOne) {
    Registry registry(file());
    ASSERT_TRUE(registry.write(kUser, "K", "one", std::string("1")));
    ASSERT_TRUE(registry.write(kUser, "K", "two", std::int32_t{2}));
    ASSERT_TRUE(registry.eraseValue(kUser, "k", "ONE"));
    EXPECT_FALSE(registry.read(kUser, "K", "one"));
    EXPECT_EQ(registry.read(kUser, "K", "two"), RegistryValue(std::int32_t{2}));
    EXPECT_FALSE(registry.eraseValue(kUser, "K", "one"));
    EXPECT_FALSE(registry.eraseValue(kUser, "Nowhere", "two"));
}

TEST_F(RegistryTest, KeyInformationCountsSubKeysValuesAndTheirLongestNames) {
    writeFile(
        "[HKEY_CURRENT_USER\\K]\r\n"
        "short=s:abc\r\n"
        "a longer name=d:7\r\n"
        "[HKEY_CURRENT_USER\\K\\Sub one]\r\n"
        "[HKEY_CURRENT_USER\\k]\r\n"
        "SHORT=s:repeated names count once\r\n"
        "third=s:abcdefghij\r\n");
    Registry registry(file());
    // The headings K and k are one key, so its values are counted over both sections.
    const auto info = registry.keyInfo(kUser, "K");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->subKeys, 1);
    EXPECT_EQ(info->longestSubKeyName, 7);
    // These are short, a longer name and third; SHORT repeats the first.
    EXPECT_EQ(info->values, 3);
    EXPECT_EQ(info->longestValueName, 13);
    // The ten letters of third. The repeated SHORT holds 25 characters, which would win if the
    // later line counted.
    EXPECT_EQ(info->longestValueData, 10);
    EXPECT_FALSE(info->written) << "a key never written by the program has no time";
    EXPECT_FALSE(registry.keyInfo(kUser, "Missing"));
    EXPECT_FALSE(registry.keyInfo("HKEY_NOWHERE", "K"));

    // Taken before the write: the clock counts whole seconds, so the stored time may equal it, and
    // the check below uses >= for that reason.
    const std::int64_t before = std::time(nullptr);
    ASSERT_TRUE(registry.write(kUser, "K", "third", std::string("new")));
    const auto written = registry.keyInfo(kUser, "k");
    ASSERT_TRUE(written && written->written);
    EXPECT_GE(*written->written, before);
    EXPECT_EQ(fileContent().find(".times"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
