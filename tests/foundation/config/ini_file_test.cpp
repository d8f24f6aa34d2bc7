/*
 * Checks reading and changing ini files, using real files in a temporary folder. The IniFile tests
 * write exact bytes, then compare looked-up values or, after a change, the whole file, so damage
 * to untouched lines shows as well. IniFile then serves as the measure for KeptIniFile, which must
 * give the same values and must notice when a file it has already read is changed, replaced or
 * removed. The last test asks through the engine's Messages, which must find the file under a name
 * in another case.
 */
#include "foundation/config/ini_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

class IniFileTest : public ::testing::Test {
protected:
    // Writes in binary mode so that line ends reach the file as given, and replaces what an
    // earlier call wrote. The stream closes when the function returns, after the IniFile has been
    // constructed, so the bytes are sure to be there for reads through the returned object, not
    // for its constructor.
    IniFile withContent(std::string_view content) {
        std::ofstream out(file(), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return IniFile(file());
    }
    fs::path file() const { return temp_.path() / "zzprod.ini"; }
    // An unreadable file gives an empty string, which fails a comparison with expected text.
    std::string content() const {
        std::string bytes;
        if (!ReadWholeFile(file(), bytes)) return {};
        return bytes;
    }

private:
    TempFolder temp_;
};

TEST_F(IniFileTest, ReadsWithTheWindowsRules) {
    const IniFile ini = withContent(
        "; settings\r\n"
        "Loose=before any section\r\n"
        "[Company]\r\n"
        "Company Name=Zed Wills\r\n"
        "  Spaced Key  =  padded value  \r\n"
        "Tabbed\t=\tvalue\t\r\n"
        "Quoted=\"  in quotes  \"\r\n"
        "Single='single'\r\n"
        "Half=\"half\r\n"
        "Mixed=\"mixed'\r\n"
        "Twice=\"\"twice\"\"\r\n"
        "Inline=value ; not a comment\r\n"
        "Empty=\r\n"
        "NoEquals\r\n"
        "Dup=first\r\n"
        "DUP=second\r\n"
        ";Hidden=comment\r\n"
        "[ Default Paths ]\r\n"
        "Data Path=data\\\r\n"
        "[company]\r\n"
        "Company Name=second section\r\n"
        "Other=only in the second section\r\n");
    struct Case {
        std::string section, key, value;
        bool found;
    };
    // Quotes come off once and only as a matching pair: ""twice"" reads as "twice" in one pair,
    // while a lone or mixed quote stays. Of two equal keys the first counts, and a second section
    // of the same name is not searched, so Other is not found. NoEquals is found with an empty
    // value, which only the found flag tells apart from a missing key.
    const Case cases[] = {
        {"Company", "Company Name", "Zed Wills", true},
        {"COMPANY", "company name", "Zed Wills", true},
        {"Company", "Spaced Key", "padded value", true},
        {"Company", "Tabbed", "value", true},
        {"Company", "Quoted", "  in quotes  ", true},
        {"Company", "Single", "single", true},
        {"Company", "Half", "\"half", true},
        {"Company", "Mixed", "\"mixed'", true},
        {"Company", "Twice", "\"twice\"", true},
        {"Company", "Inline", "value ; not a comment", true},
        {"Company", "Empty", "", true},
        {"Company", "NoEquals", "", true},
        {"Company", "dup", "first", true},
        {"Company", "Hidden", "", false},
        {"Company", ";Hidden", "", false},
        {"Company", "Other", "", false},
        {"Company", "Loose", "", false},
        {"Default Paths", "Data Path", "data\\", true},
        {"Company", "Missing", "", false},
        {"Missing", "Company Name", "", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a read that leaves the flag unset fails.
        bool found = !c.found;
        EXPECT_EQ(ini.read(c.section, c.key, &found), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(found, c.found) << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, LongValueReadsAsItsFirst1023Characters) {
    std::string value(2000, 'v');
    // The letters cycle, so a piece taken from the wrong place shows up as well as a wrong length.
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
    const IniFile ini = withContent("[Company]\r\nLong=" + value + "\r\nQuoted=\"" + value + "\"\r\n");
    EXPECT_EQ(ini.read("Company", "Long"), value.substr(0, 1023));
    // The quotes must come off before the value is cut. Cut first, the text would keep its opening
    // quote, with no partner left, and only 1022 letters.
    EXPECT_EQ(ini.read("Company", "Quoted"), value.substr(0, 1023));
}

TEST_F(IniFileTest, LineFeedAloneAndALastLineWithoutEndAreRead) {
    const IniFile ini = withContent("[A]\nx=1\n[B]\ny=2");
    EXPECT_EQ(ini.read("A", "x"), "1");
    EXPECT_EQ(ini.read("B", "y"), "2");
}

TEST_F(IniFileTest, MissingFileReadsEmpty) {
    const IniFile ini(file());
    // Starts true so that the read has to clear it.
    bool found = true;
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read("Company", "Company Name", &found), "");
    EXPECT_FALSE(found);
    EXPECT_TRUE(ini.keys("Company").empty());
    EXPECT_TRUE(ini.sections().empty());
}

TEST_F(IniFileTest, ListsKeysAndSectionsOnceInFileOrder) {
    const IniFile ini = withContent(
        "[Products]\r\nProduct1=wq\r\n; note\r\nproduct1=again\r\n\r\nProduct2=sq\r\n"
        "[Forms]\r\n[PRODUCTS]\r\nProduct3=late\r\n");
    // product1 repeats Product1 in another case and is listed once, as first written. Product3
    // stands in a later section of the same name and is left out, just as a read would not find
    // it.
    EXPECT_EQ(ini.keys("products"), (std::vector<std::string>{"Product1", "Product2"}));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Products", "Forms"}));
    EXPECT_TRUE(ini.keys("Forms").empty());
}

TEST_F(IniFileTest, WriteReplacesTheKeyLineAndKeepsEveryOtherByteForByte) {
    IniFile ini = withContent(
        "; top comment\r\n[Company]\r\n  company name = Old Name  \r\nOther=\"x\"\r\n\r\n; next\n[Paths]\r\nP=1");
    // The line keeps the key as the file spells it and loses the blanks around key and value. The
    // lone LF after "; next" and the open last line must stay as they are.
    ASSERT_TRUE(ini.write("COMPANY", "Company Name", "New Name"));
    EXPECT_EQ(content(),
              "; top comment\r\n[Company]\r\ncompany name=New Name\r\nOther=\"x\"\r\n\r\n; next\n[Paths]\r\nP=1");
    EXPECT_EQ(ini.read("Company", "Company Name"), "New Name");
}

TEST_F(IniFileTest, WriteAddsAKeyAfterTheLastKeyOfItsSection) {
    IniFile ini = withContent("[Company]\r\nA=1\r\n; about paths\r\n\r\n[Paths]\r\nP=1");
    // The new line goes straight after A=1, ahead of the comment and the blank line that lead into
    // the next section.
    ASSERT_TRUE(ini.write("company", "B", "2"));
    // P=1 has no line end, so one is added before the new key; without it the two would become one
    // line.
    ASSERT_TRUE(ini.write("Paths", "Q", "3"));
    EXPECT_EQ(content(), "[Company]\r\nA=1\r\nB=2\r\n; about paths\r\n\r\n[Paths]\r\nP=1\r\nQ=3\r\n");
}

TEST_F(IniFileTest, WriteMakesTheSectionAndTheFile) {
    IniFile ini(file());
    ASSERT_TRUE(ini.write("Company", "Company Name", "Zed"));
    EXPECT_EQ(content(), "[Company]\r\nCompany Name=Zed\r\n");
    // A section added to existing text is set off by a blank line; the one that began the file
    // above had none.
    ASSERT_TRUE(ini.write("Paths", "Data Path", "data\\"));
    EXPECT_EQ(content(), "[Company]\r\nCompany Name=Zed\r\n\r\n[Paths]\r\nData Path=data\\\r\n");
    EXPECT_TRUE(ini.exists());
}

// A last line ending in a lone CR is a line still open: it is ended before the new line.
TEST_F(IniFileTest, WriteEndsALastLineThatEndsInALoneCarriageReturn) {
    struct Case {
        std::string_view before;
        std::string_view section;
        std::string_view after;
    };
    // The lone CR is completed to CR LF, not followed by a full line end, so no blank line slips
    // in between k=v and new=1. In the file holding just a CR, that CR becomes the blank line
    // before the new section.
    const Case cases[] = {
        {"[S]\r\nk=v\r", "S", "[S]\r\nk=v\r\nnew=1\r\n"},
        {"[S]\r\nk=v\r", "T", "[S]\r\nk=v\r\n\r\n[T]\r\nnew=1\r\n"},
        {"[S]\r", "S", "[S]\r\nnew=1\r\n"},
        {"\r", "S", "\r\n[S]\r\nnew=1\r\n"},
        {"[S]\r\nk=v", "S", "[S]\r\nk=v\r\nnew=1\r\n"},
    };
    for (const Case& c : cases) {
        // PrintToString shows CR and LF as escapes, so the cases can be told apart in a failure
        // message.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.before)) + " section " + std::string(c.section));
        IniFile ini = withContent(c.before);
        ASSERT_TRUE(ini.write(std::string(c.section), "new", "1"));
        EXPECT_EQ(content(), c.after);
        EXPECT_EQ(ini.read(std::string(c.section), "new"), "1");
        // The other cases have no k to read back.
        if (c.before.starts_with("[S]\r\nk")) {
            EXPECT_EQ(ini.read("S", "k"), "v");
        }
    }
}

TEST_F(IniFileTest, WriteGoesToTheFirstSectionOfTheName) {
    IniFile ini = withContent("[A]\r\nx=1\r\n[a]\r\ny=2\r\n");
    // y already exists in the second section, but reads look only in the first. Changing y=2 there
    // would leave the new value out of reach.
    ASSERT_TRUE(ini.write("A", "y", "3"));
    EXPECT_EQ(content(), "[A]\r\nx=1\r\ny=3\r\n[a]\r\ny=2\r\n");
    EXPECT_EQ(ini.read("a", "y"), "3");
}

TEST_F(IniFileTest, WriteRefusesTextThatWouldReadBackAsOtherLines) {
    const std::string before = "[A]\r\nx=1\r\n";
    IniFile ini = withContent(before);
    // Each refused text would change meaning when read back: a line break starts a new section,
    // "]" ends the section name early, "x=y" with value 1 reads as key x with value y=1, ";x"
    // becomes a comment, and a blank key trims to nothing.
    EXPECT_FALSE(ini.write("A", "x", "1\r\n[Injected]"));
    EXPECT_FALSE(ini.write("A]", "x", "1"));
    EXPECT_FALSE(ini.write("A", "x=y", "1"));
    EXPECT_FALSE(ini.write("A", ";x", "1"));
    EXPECT_FALSE(ini.write("A", " ", "1"));
    // A refused write must leave the file as it was.
    EXPECT_EQ(content(), before);
}

TEST_F(IniFileTest, RemoveKeyTakesOnlyItsLineOut) {
    IniFile ini = withContent("[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3");
    ASSERT_TRUE(ini.removeKey("a", "X"));
    EXPECT_EQ(content(), "[A]\r\ny=2\r\n[B]\r\nx=3");
    // A key or section that is not there counts as success, since the wanted state already holds,
    // and the file keeps its bytes.
    EXPECT_TRUE(ini.removeKey("A", "missing"));
    EXPECT_TRUE(ini.removeKey("Missing", "x"));
    EXPECT_EQ(content(), "[A]\r\ny=2\r\n[B]\r\nx=3");
}

TEST_F(IniFileTest, RemoveKeyOnAMissingFileMakesNoFile) {
    IniFile ini(file());
    EXPECT_TRUE(ini.removeKey("A", "x"));
    EXPECT_FALSE(ini.exists());
}

// The texts the readers are compared on, each with the names looked up in it.
const std::string keptContents[] = {
    "Loose=before any section\r\n[Company]\r\nCompany Name=Zed Wills\r\n  Spaced Key  =  padded  \r\n"
    "Tabbed\t=\tvalue\t\r\nQuoted=\"  in quotes  \"\r\nHalf=\"half\r\nEmpty=\r\nNoEquals\r\nDup=first\r\n"
    "DUP=second\r\n;Hidden=comment\r\n=nameless\r\n[ Default Paths ]\r\nData Path=data\\\r\n"
    "[company]\r\nCompany Name=second section\r\nOther=only in the second section\r\n[No Close\r\nx=1\r\n",
    "[A]\nx=1\n[B]\ny=2",
    "[Company]\r\nLong=" + std::string(2000, 'l') + "\r\nQuoted='" + std::string(1500, 'q') + "'\r\n",
    "",
    "no sections at all\r\n",
};
// Each pair is looked up in each text, so many lookups miss and the misses are compared too. The
// empty key meets the "=nameless" line, the empty section meets a key before any header, and "No
// Close" meets a header without its bracket.
const std::pair<const char*, const char*> keptNames[] = {
    {"Company", "Company Name"},
    {"COMPANY", "company name"},
    {"Company", "Spaced Key"},
    {"Company", "Tabbed"},
    {"Company", "Quoted"},
    {"Company", "Half"},
    {"Company", "Empty"},
    {"Company", "NoEquals"},
    {"Company", "dup"},
    {"Company", "Hidden"},
    {"Company", ";Hidden"},
    {"Company", ""},
    {"Company", "Other"},
    {"Company", "Loose"},
    {"", "Loose"},
    {"Default Paths", "Data Path"},
    {"No Close", "x"},
    {"A", "x"},
    {"b", "Y"},
    {"Company", "Long"},
    {"Missing", "x"},
};

TEST_F(IniFileTest, KeptFileReadsEveryValueAsTheFileDoes) {
    for (const std::string& text : keptContents) {
        const IniFile ini = withContent(text);
        // The texts all pass through the same path, so a new object is made for each one and
        // nothing held from the text before can answer.
        KeptIniFile kept;
        // The second pass repeats the lookups on the same object, so an answer must not depend on
        // what was read before.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [section, key] : keptNames)
                EXPECT_EQ(kept.read(file(), section, key), ini.read(section, key))
                    << section << "/" << key << " in " << text.substr(0, 40);
    }
}

// Each kept file is read once it has stood still, then changed: the next read gives what
// the file now says, whatever the change kept of the file's size and place.
TEST(KeptIniFile, AChangeToAFileThatHadStoodStillIsSeen) {
    TempFolder temp;
    struct Case {
        const char* change;
        // Run between two reads of the same file. The file's old content gives 1, so a stale
        // answer differs from each expected value.
        std::function<void(const fs::path&)> apply;
        std::string value;  // of [A] x afterwards
    };
    // The returned function holds its own copy of the text, because the parameter is gone by the
    // time the change is applied.
    const auto rewrite = [](std::string text) {
        return [text](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; };
    };
    // Going from x=1 to x=2, 3 or 4 keeps the byte count, so comparing sizes alone would miss
    // those changes. A file that is gone, or has become a folder, reads as empty.
    const Case cases[] = {
        {"rewritten in place, the same size", rewrite("[A]\r\nx=2\r\n"), "2"},
        {"written through IniFile, the same size",
         [](const fs::path& file) { ASSERT_TRUE(IniFile(file).write("A", "x", "3")); }, "3"},
        {"replaced by a longer file", rewrite("[A]\r\nx=longer\r\n"), "longer"},
        {"renamed over by another file",
         [](const fs::path& file) {
             // The temporary stream closes at the end of this statement, so the new file is
             // complete before it is renamed over the old one.
             std::ofstream(file.string() + ".new", std::ios::binary) << "[A]\r\nx=4\r\n";
             fs::rename(file.string() + ".new", file);
         },
         "4"},
        {"removed", [](const fs::path& file) { fs::remove(file); }, ""},
        {"replaced by a folder",
         [](const fs::path& file) {
             // The name has to be free first, as a folder cannot be made where a file stands.
             fs::remove(file);
             fs::create_directory(file);
         },
         ""},
    };
    // One object and one file per case, so a single wait ages the files together and no case
    // disturbs another.
    std::vector<KeptIniFile> kept(std::size(cases));
    const auto fileOf = [&](std::size_t n) { return temp.path() / ("case" + std::to_string(n) + ".ini"); };
    for (std::size_t n = 0; n < std::size(cases); ++n) std::ofstream(fileOf(n), std::ios::binary) << "[A]\r\nx=1\r\n";
    // Files changed within the last second are read every time; these are to be kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        // This read gives the object something to keep; without it the read after the change could
        // not return a stale value.
        ASSERT_EQ(kept[n].read(fileOf(n), "A", "x"), "1");
        cases[n].apply(fileOf(n));
        EXPECT_EQ(kept[n].read(fileOf(n), "A", "x"), cases[n].value) << cases[n].change;
        // Asked again in another case, to show that the new value holds after the first read that
        // saw the change.
        EXPECT_EQ(kept[n].read(fileOf(n), "a", "X"), cases[n].value) << cases[n].change;
    }
}

TEST(KeptIniFile, AnotherFileIsReadForItself) {
    TempFolder temp;
    std::ofstream(temp.path() / "one.ini", std::ios::binary) << "[A]\r\nx=one\r\n";
    std::ofstream(temp.path() / "two.ini", std::ios::binary) << "[A]\r\nx=two\r\n";
    KeptIniFile kept;
    EXPECT_EQ(kept.read(temp.path() / "one.ini", "A", "x"), "one");
    EXPECT_EQ(kept.read(temp.path() / "two.ini", "A", "x"), "two");
    EXPECT_EQ(kept.read(temp.path() / "missing.ini", "A", "x"), "");
    // Going back to the first file, after another one and a missing one, must give its own value
    // again.
    EXPECT_EQ(kept.read(temp.path() / "one.ini", "A", "x"), "one");
}

class IniThroughEngine : public testing::EngineTest {};

TEST_F(IniThroughEngine, ReadIniValueFindsTheFileWhateverItsCaseOnDisk) {
    // Both the file name and the names inside it are in capitals, while the lookups use another
    // case. The long value shows that the 1023 character limit holds on this way in too.
    writeFile("ZZPROD.INI", "[COMPANY]\r\nCOMPANY NAME=Zed Wills\r\nLong=" + std::string(2000, 'x') + "\r\n");
    Messages& messages = engine().messages();
    EXPECT_EQ(messages.ReadIniValue("Company", "Company Name", "zzprod.ini"), "Zed Wills");
    EXPECT_EQ(messages.ReadIniValue("Company", "Long", "zzprod.ini"), std::string(1023, 'x'));
    EXPECT_EQ(messages.ReadIniValue("Company", "Company Name", "missing.ini"), "");
    // Checked last, so it also covers the lookup in the missing file, which gives an empty value
    // and leaves the result at 0.
    EXPECT_EQ(messages.MessageResult, 0);
}

}  // namespace
}  // namespace torvaline
