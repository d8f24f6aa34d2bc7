#include "foundation/system/windows_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "foundation/config/path_mapper.h"
#include "platform/data/registry.h"
#include "platform/processes.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using testing::EngineTest;
using testing::TempFolder;

constexpr const char* kUser = "HKEY_CURRENT_USER";

// The text is bare: upper-case digits without braces or hyphens, 32 characters for 128 bits.
TEST(MakeGuidText, GivesDifferentTextsOf32HexadecimalDigits) {
    const std::string first = MakeGuidText();
    const std::string second = MakeGuidText();
    EXPECT_NE(first, second);
    for (const std::string& guid : {first, second}) {
        EXPECT_EQ(guid.size(), 32u) << guid;
        EXPECT_EQ(guid.find_first_not_of("0123456789ABCDEF"), std::string::npos) << guid;
    }
}

class WindowsHelpers : public EngineTest {
protected:
    Registry& registry() { return engine().registry(); }
};

TEST_F(WindowsHelpers, RegistryValueIsReadByRootKeyAndName) {
    ASSERT_TRUE(registry().write(kUser, R"(Software\Adobe\Acrobat PDFWriter)", "PDFFileName", std::string("abc")));
    // Stored as a number, yet read back below as the decimal text "42", since GetRegistryValue
    // returns text for either type.
    ASSERT_TRUE(registry().write(kUser, R"(Software\Adobe\Acrobat PDFWriter)", "Copies", std::int32_t{42}));

    const std::string text = GetRegistryValue(engine(), R"(Software\Adobe\Acrobat PDFWriter)", "PDFFileName", kUser);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(text.size(), 3u) << "no trailing character 0";
    EXPECT_EQ(GetRegistryValue(engine(), R"(Software\Adobe\Acrobat PDFWriter)", "Copies", kUser), "42");
}

TEST_F(WindowsHelpers, RegistryValueIsEmptyForAnUnknownRootKeyOrValue) {
    ASSERT_TRUE(registry().write(kUser, "Software", "Name", std::string("x")));
    // Four different failures follow: unknown root, empty root, missing key and missing value. The
    // caller cannot tell them apart, nor from a stored empty text; ReadRegistryValue is the one
    // that reports a reason.
    EXPECT_EQ(GetRegistryValue(engine(), "Software", "Name", "HKEY_CURRENT_CONFIG"), "");
    EXPECT_EQ(GetRegistryValue(engine(), "Software", "Name", ""), "");
    EXPECT_EQ(GetRegistryValue(engine(), "Elsewhere", "Name", kUser), "");
    EXPECT_EQ(GetRegistryValue(engine(), "Software", "Other", kUser), "");
}

TEST_F(WindowsHelpers, ReadRegistryValueReportsEachOutcome) {
    ASSERT_TRUE(registry().write(kUser, "K", "text", std::string("abc")));
    ASSERT_TRUE(registry().write(kUser, "K", "number", std::int32_t{7}));
    {
        // A value of a form the file cannot hold through write(): added by hand.
        std::ofstream out(registry().file(), std::ios::app | std::ios::binary);
        // The line is appended at the end of the file and so falls under key "K", the last one
        // written. Writing another key in between would turn the expected -1 into "not found".
        out << "binary=b:00FF\n";
    }
    struct Case {
        RegistryKey key;
        std::string name;
        int code;
        RegistryValue value;
    };
    // Preset in the output before each call, so a failing read is shown to leave the caller's
    // variable as it was.
    const RegistryValue untouched = std::string("untouched");
    // The codes separate the outcomes: 0 for a value read, -1 for a form that cannot be converted,
    // ENOENT for a missing key or value and EINVAL for an unknown root.
    const Case cases[] = {
        {{kUser, "K"}, "text", 0, std::string("abc")},   {{kUser, "K"}, "number", 0, std::int32_t{7}},
        {{kUser, "K"}, "binary", -1, untouched},         {{kUser, "K"}, "missing", ENOENT, untouched},
        {{kUser, "Missing"}, "text", ENOENT, untouched}, {{"HKEY_NOWHERE", "K"}, "text", EINVAL, untouched},
    };
    for (const Case& c : cases) {
        RegistryValue value = untouched;
        EXPECT_EQ(ReadRegistryValue(registry(), c.key, c.name, value), c.code) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST_F(WindowsHelpers, WindowDescriptionNamesTheStartedProgram) {
    Processes& processes = engine().processes();
    std::optional<int> id;
    // Eleven programs, so that the last id needs a hexadecimal letter.
    for (int i = 0; i < 11; ++i) {
        id = processes.start({"/bin/true", {}, {}, {}});
        ASSERT_TRUE(id);
    }
    // Three fields parted by tabs: the id in hexadecimal, the program's name without its folder,
    // and the class. The eleventh start has id 11, written "&HB".
    EXPECT_EQ(DescribeWindow(engine(), *id), "&HB\ttrue\t" + std::string(kStartedProgramClass));
    // An id that no started program holds still gives its number, followed by two empty fields.
    EXPECT_EQ(DescribeWindow(engine(), 255), "&HFF\t\t");
}

TEST(FileNameOfPath, TakesTheTextAfterTheLastBackslashAndThenAfterAColon) {
    struct Case {
        std::string path;
        std::string name;
    };
    // The last row shows the order of the two cuts: the last backslash leaves "a:b:c", then the
    // first colon is cut, leaving "b:c". A path ending in a backslash has no file name.
    const Case cases[] = {
        {R"(C:\DIR\PROG.EXE)", "PROG.EXE"},
        {"C:PROG.EXE", "PROG.EXE"},
        {"PROG.EXE", "PROG.EXE"},
        {R"(C:\DIR\)", ""},
        {"", ""},
        {R"(\\server\share\a:b:c)", "b:c"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
}

TEST(GetWindowsFolder, IsTheConfigurationFolderEndingWithOneBackslash) {
    TempFolder temp;
    // None, one or two trailing slashes must all come out as one backslash, because callers append
    // a file name directly.
    for (const std::string suffix : {"config", "config/", "config//"}) {
        EngineOptions options;
        options.home = temp.path();
        options.configFolder = temp.path().string() + "/" + suffix;
        const Engine engine(options);
        EXPECT_EQ(GetWindowsFolder(engine), (temp.path() / "config").string() + "\\") << suffix;
    }
}

TEST_F(WindowsHelpers, FileInTheWindowsFolderMapsIntoTheConfigurationFolder) {
    std::filesystem::create_directories(engine().configFolder());
    std::ofstream(engine().configFolder() / "win.ini") << "[windows]\n";
    // The request is in upper case and the file on disk in lower case, so the mapping has to match
    // names without regard to case.
    EXPECT_EQ(engine().paths().toHost(GetWindowsFolder(engine()) + "WIN.INI"), engine().configFolder() / "win.ini");
}

TEST_F(WindowsHelpers, CloseWindowByTitleEndsOnlyTheMatchingStartedProgram) {
    Processes& processes = engine().processes();
    // The program sleeps for five seconds so that it is still running at both checks; ending it
    // sooner can then be put down to the close call.
    const auto id = processes.start({"sleep", {"5"}, {}, "Queue Monitor"});
    ASSERT_TRUE(id);
    // A title that matches nothing must leave the running program alone.
    CloseWindowByTitle(engine(), "No Such Window");
    EXPECT_TRUE(processes.isRunning(*id));
    CloseWindowByTitle(engine(), "Queue Monitor");
    EXPECT_FALSE(processes.isRunning(*id));
}

TEST(GetFreeResourcesPercent, IsAlwaysFifty) {
    // The kind has no influence, not even an unusual one such as 99.
    for (int kind : {0, 1, 2, 99}) EXPECT_EQ(GetFreeResourcesPercent(kind), 50);
}

}  // namespace
}  // namespace torvaline
