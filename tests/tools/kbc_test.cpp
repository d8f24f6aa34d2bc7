#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "kbc/kb_builder.h"
#include "kbc/member_sources.h"
#include "support/engine_fixture.h"

namespace torvaline::kbc {
namespace {

namespace fs = std::filesystem;
using torvaline::testing::TempFolder;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

struct SourceFile {
    std::string name;
    std::string content;
};

void writeSources(const fs::path& folder, const std::vector<SourceFile>& files) {
    fs::create_directories(folder);
    for (const SourceFile& file : files) {
        std::ofstream out(folder / file.name, std::ios::binary);
        out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
    }
}

struct ListedMember {
    std::string name;
    std::string bytes;
};

// The members a data file's directory lists, each with the bytes its offset and length give.
std::vector<ListedMember> listMembers(const std::string& file) {
    std::vector<ListedMember> members;
    if (file.size() < static_cast<std::size_t>(DirectorySize)) {
        ADD_FAILURE() << "shorter than the directory";
        return members;
    }
    for (int n = 0; n < DirectoryEntries; ++n) {
        const std::string entry = file.substr(static_cast<std::size_t>(n * EntrySize), EntrySize);
        if (entry == std::string(EntrySize, '\0')) continue;
        EXPECT_EQ(entry.substr(8, 4), "    ") << n;
        EXPECT_EQ(entry.substr(18, 2), "  ") << n;
        const auto offset = static_cast<std::size_t>(DecodeNumber3(entry.substr(12, 3)));
        const auto length = static_cast<std::size_t>(DecodeNumber3(entry.substr(15, 3)));
        EXPECT_LE(offset + length, file.size()) << n;
        members.push_back({RTrim(entry.substr(0, 8)), file.substr(offset, length)});
    }
    return members;
}

std::vector<std::string> namesOf(const std::vector<ListedMember>& members) {
    std::vector<std::string> names;
    for (const ListedMember& member : members) names.push_back(member.name);
    return names;
}

// Runs the built kbc; its exit status, and its error output in `errors`.
int runKbc(const fs::path& folder, const fs::path& output, std::string& errors) {
    const fs::path log = folder.parent_path() / "kbc.log";
    const std::string command = std::string("'") + TORVALINE_KBC + "' '" + folder.string() + "' '" + output.string() +
                                "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(ReadWholeFile(log, errors));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Kbc, DirectoryEntriesGiveBackEachMembersBytesInNameOrder) {
    TempFolder temp;
    const fs::path folder = temp.path() / "zzDATA.wqB";
    writeSources(folder, {
                             {"zzLists.txt", "ADRSS  1 Addresses\r\n{A}Home><{B}Work><"},
                             {"zzcodes.rec",
                              "n2 13 n2 256 n3 0   # 2- and 3-byte codes\n"
                              "n3 13 n3 70000 \"x\"\n"},
                             {"RAW.bin", bytes({0, 13, 255, 10})},
                         });
    const fs::path output = temp.path() / "out" / "zzDATA.wqB";
    std::string errors;
    ASSERT_EQ(runKbc(folder, output, errors), 0) << errors;

    std::string file;
    ASSERT_TRUE(ReadWholeFile(output, file));
    const std::vector<ListedMember> members = listMembers(file);
    // Compared without case, so "zzcodes" comes before "zzLists"; names keep their spelling.
    ASSERT_EQ(namesOf(members), (std::vector<std::string>{"RAW", "zzcodes", "zzLists"}));
    EXPECT_EQ(members[0].bytes, bytes({0, 13, 255, 10}));
    EXPECT_EQ(members[1].bytes, bytes({0, 13, 1, 0, 0, 0, 0, 0, 0, 13, 1, 17, 112, 'x'}));
    EXPECT_EQ(members[2].bytes, "ADRSS  1 Addresses\r\n{A}Home><{B}Work><\r\n");
    EXPECT_EQ(file.size(), 1000u + 4 + 14 + 40);
    EXPECT_EQ(file.substr(0, 8), "RAW     ");
    EXPECT_EQ(file.substr(12, 3), bytes({0, 3, 232}));  // the first member starts at byte 1000
}

TEST(KbcTextMember, EveryLineEndsCrLfWhateverTheSourceUsed) {
    struct Case {
        std::string source;
        std::string member;
    };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\n\nb\r\n", "a\r\n\r\nb\r\n"},
        {"\n", "\r\n"},
        {"", ""},
        {"\xEF\xBB\xBF"
         "a\n",
         "a\r\n"},  // a byte-order mark is not content
        {"  \"quoted\"  \n", "  \"quoted\"  \r\n"},
        {"\xC2\xA3"
         "5 to Ren\xC3\xA9"
         "e\n",
         "\xA3"
         "5 to Ren\xE9"
         "e\r\n"},  // UTF-8 source, Windows-1252 member
    };
    for (const Case& c : cases) {
        std::string member;
        EXPECT_FALSE(PackTextSource(c.source, "t.txt", member)) << c.source;
        EXPECT_EQ(member, c.member) << c.source;
    }
}

TEST(KbcRecordMember, FieldsPackIntoTheirBytes) {
    struct Case {
        std::string source;
        std::string member;
    };
    const Case cases[] = {
        {"n2 0", bytes({0, 0})},
        {"n2 65535", bytes({255, 255})},
        {"n2 3341", bytes({13, 13})},
        {"n3 16777215", bytes({255, 255, 255})},
        {"n3 65549", bytes({1, 0, 13})},
        {"N3 1", bytes({0, 0, 1})},
        {"pad 8 \"ANSIN11\"", "ANSIN11 "},
        {"pad 2 \"\"", "  "},
        {"pad 3 \"abc\"", "abc"},
        {"\"a\\\"b\\\\c\\r\\n\\t\\x00\\xfF\"", "a\"b\\c\r\n\t" + bytes({0, 255})},
        {"\"#not a comment\" # a comment", "#not a comment"},
        {"hex 000DfF", bytes({0, 13, 255})},
        {"# only a comment", ""},
        {"n2 1\n\n\t n2 2   \r\n", bytes({0, 1, 0, 2})},
        {"\"A\"\"B\" pad 1 \"C\"", "ABC"},
    };
    for (const Case& c : cases) {
        std::string member;
        const auto failure = PackRecordSource(c.source, "r.rec", member);
        EXPECT_FALSE(failure) << c.source << ": " << failure->message();
        EXPECT_EQ(member, c.member) << c.source;
    }
}

std::vector<SourceFile> manyMembers(int count) {
    std::vector<SourceFile> files;
    for (int n = 0; n < count; ++n)
        files.push_back({"m" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt", "x\n"});
    return files;
}

TEST(Kbc, RefusesWhatCannotBePackedNamingFileAndLine) {
    struct Case {
        std::vector<SourceFile> files;
        std::string file;  // named by the message
        int line;          // 0: no line
        std::string says;
    };
    const Case cases[] = {
        {manyMembers(51), "m50.txt", 0, "at most 50"},
        {{{"zzindexes.txt", "x\n"}}, "zzindexes.txt", 0, "9 characters"},
        {{{"zz.a.txt", "x\n"}}, "zz.a.txt", 0, "holds a \".\""},
        {{{"zzlists.txt", "x\n"}, {"ZZLISTS.rec", ""}}, "zzlists.txt", 0, "also made by"},
        {{{"zznotes.md", "x\n"}}, "zznotes.md", 0, "unknown member kind"},
        {{{"zztext.txt", "a\nb\rc\n"}}, "zztext.txt", 2, "CR inside a line"},
        {{{"zzindex2.rec", "n3 0\n# fine so far\nn2 65536\n"}}, "zzindex2.rec", 3, "n2: 65536 is out of range"},
        {{{"zzindex2.rec", "n3 16777216"}}, "zzindex2.rec", 1, "out of range (0 to 16777215)"},
        {{{"zzindex2.rec", "n3 99999999999999999999999"}}, "zzindex2.rec", 1, "out of range"},
        {{{"zzindex2.rec", "n3 -1"}}, "zzindex2.rec", 1, "expected a decimal number"},
        {{{"zzindex2.rec", "n2 12x"}}, "zzindex2.rec", 1, "expected a decimal number"},
        {{{"zzindex2.rec", "n2"}}, "zzindex2.rec", 1, "found the end of the line"},
        {{{"zzindex2.rec", "\n\nn4 5"}}, "zzindex2.rec", 3, "unknown field \"n4\""},
        {{{"zzindex2.rec", "ANSIN11"}}, "zzindex2.rec", 1, "unknown field"},
        {{{"zzindex2.rec", "pad 7 \"ANSIN11X\""}}, "zzindex2.rec", 1, "more than its width 7"},
        {{{"zzindex2.rec", "pad 8 ANSIN11"}}, "zzindex2.rec", 1, "expected a quoted text"},
        {{{"zzindex2.rec", "\"abc"}}, "zzindex2.rec", 1, "not closed"},
        {{{"zzindex2.rec", "\"abc\\\""}}, "zzindex2.rec", 1, "not closed"},
        {{{"zzindex2.rec", "\"\\q\""}}, "zzindex2.rec", 1, "unknown escape \\q"},
        {{{"zzindex2.rec", "\"\\x4\""}}, "zzindex2.rec", 1, "two hexadecimal digits"},
        {{{"zzindex2.rec", "hex 0G"}}, "zzindex2.rec", 1, "hexadecimal digits"},
        {{{"zzindex2.rec", "hex 000"}}, "zzindex2.rec", 1, "hexadecimal digits"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path folder = temp.path() / "zzDATA.wqB";
        writeSources(folder, c.files);
        const fs::path output = temp.path() / "zzDATA.wqB.out";
        const auto failure = BuildDataFile(folder, output);
        ASSERT_TRUE(failure) << c.file << ": " << c.says;
        const std::string where = (folder / c.file).string() + (c.line ? ":" + std::to_string(c.line) : "") + ": ";
        EXPECT_EQ(failure->message().substr(0, where.size()), where) << failure->message();
        EXPECT_NE(failure->message().find(c.says), std::string::npos) << failure->message();
        EXPECT_FALSE(fs::exists(output)) << c.says;
    }
}

TEST(Kbc, FiftyMembersFitAndHiddenFilesAreNoMembers) {
    TempFolder temp;
    const fs::path folder = temp.path() / "zzDATA.wqB";
    std::vector<SourceFile> files = manyMembers(50);
    files.push_back({".keep", ""});
    writeSources(folder, files);
    const fs::path output = temp.path() / "zzDATA.wqB.out";
    const auto failure = BuildDataFile(folder, output);
    ASSERT_FALSE(failure) << failure->message();
    std::string file;
    ASSERT_TRUE(ReadWholeFile(output, file));
    const std::vector<ListedMember> members = listMembers(file);
    ASSERT_EQ(members.size(), 50u);
    EXPECT_EQ(members[49].name, "m49");
    EXPECT_EQ(members[49].bytes, "x\r\n");
}

TEST(KbcDirectoryEntry, RefusesOffsetsAndLengthsPast24Bits) {
    std::string entry;
    EXPECT_FALSE(MakeDirectoryEntry("big", 1000, 16777215, "big.bin", entry));
    EXPECT_EQ(entry, "big         " + bytes({0, 3, 232, 255, 255, 255}) + "  ");

    const auto tooLong = MakeDirectoryEntry("big", 1000, 16777216, "big.bin", entry);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->message(), "big.bin: the member is 16777216 bytes long; a member holds at most 16777215");
    const auto tooFar = MakeDirectoryEntry("last", 16777216, 1, "last.txt", entry);
    ASSERT_TRUE(tooFar);
    EXPECT_EQ(tooFar->file, "last.txt");
    EXPECT_NE(tooFar->text.find("16777216"), std::string::npos);
}

TEST(Kbc, RefusalExitsNonZeroAndLeavesNoOutputNotEvenAnOldOne) {
    TempFolder temp;
    const fs::path folder = temp.path() / "zzDATA.wqB";
    writeSources(folder, {{"zzindex2.rec", "n3 0\nn2 70000\n"}});
    const fs::path output = temp.path() / "out" / "zzDATA.wqB";
    writeSources(output.parent_path(), {{"zzDATA.wqB", "an older build"}});
    std::string errors;
    EXPECT_EQ(runKbc(folder, output, errors), 1);
    EXPECT_NE(errors.find((folder / "zzindex2.rec").string() + ":2: n2: 70000 is out of range"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(std::distance(fs::directory_iterator(output.parent_path()), fs::directory_iterator()), 0);
}

TEST(Kbc, MissingSourceFolderIsRefused) {
    TempFolder temp;
    const auto failure = BuildDataFile(temp.path() / "zzDATA.wqB", temp.path() / "out");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, (temp.path() / "zzDATA.wqB").string());
    EXPECT_FALSE(fs::exists(temp.path() / "out"));
}

// The question records of the sample's zzanswer, walked through the offsets of zzindex2:
// each record's length fields end it exactly where the next entry's offset says.
void expectRecordsMatchIndex(const std::string& index, const std::string& answer) {
    ASSERT_EQ(index.size() % 14, 0u);
    ASSERT_GE(index.size(), 28u);
    for (std::size_t entry = 0; entry + 14 < index.size(); entry += 14) {
        std::size_t at = static_cast<std::size_t>(DecodeNumber3(index.substr(entry, 3)));
        const std::size_t next = static_cast<std::size_t>(DecodeNumber3(index.substr(entry + 14, 3)));
        const std::string code = index.substr(entry + 3, 8);
        at += 3 + static_cast<std::size_t>(DecodeNumber3(answer.substr(at, 3)));
        const int items = DecodeNumber3(answer.substr(at, 3));
        at += 3;
        for (int item = 0; item < items; ++item) {
            const auto length = static_cast<std::size_t>(DecodeNumber3(answer.substr(at, 3)));
            EXPECT_NE(answer.substr(at + 3 + length - 8, 8), std::string(8, ' ')) << code << " item " << item;
            at += 3 + length;
        }
        EXPECT_EQ(at, next) << code;
    }
    EXPECT_EQ(static_cast<std::size_t>(DecodeNumber3(index.substr(index.size() - 14, 3))), answer.size());
}

TEST(KbcSample, EditionZzDataFileIsBuiltWithItsMembers) {
    const fs::path dataFile = torvaline::testing::KbDir() / "zz" / "data" / "zzDATA.wqB";
    std::string file;
    ASSERT_TRUE(ReadWholeFile(dataFile, file)) << dataFile;
    const std::vector<ListedMember> members = listMembers(file);
    ASSERT_EQ(namesOf(members), (std::vector<std::string>{
                                    "CORPEXEC", "zzAction", "zzanswer", "zzcalc",   "zzCHOICE", "zzcond",   "zzDOCID2",
                                    "zzDOCID3", "zzDOCIDS", "zzgroup",  "zzindex1", "zzindex2", "zzindex3", "zzindex4",
                                    "zzindex5", "zzlist1",  "zzlist2",  "zzlists",  "zzmerge",  "zzpcond",  "zzpdat",
                                    "zzpidx1",  "zzpidx2",  "zzPRTQST", "zzsect",   "zzsects"}));
    const auto member = [&](const std::string& name) {
        for (const ListedMember& m : members)
            if (m.name == name) return m.bytes;
        return std::string();
    };
    EXPECT_TRUE(member("zzlists").starts_with("TITLES 8 Titles\r\nMr {MR}><"));
    EXPECT_EQ(member("zzindex2").substr(0, 14), bytes({0, 0, 0}) + "ANSIN00    ");
    expectRecordsMatchIndex(member("zzindex2"), member("zzanswer"));
    // One entry per question in each per-question table.
    const std::size_t questions = member("zzindex2").size() / 14 - 1;
    EXPECT_GE(questions, 40u);
    EXPECT_EQ(member("zzindex1").size(), 11 * questions + 3);
    EXPECT_EQ(member("zzindex3").size(), 9 * questions);
    EXPECT_EQ(member("zzindex4").size(), 2 * questions);
    EXPECT_EQ(member("zzindex5").size(), questions);
    EXPECT_EQ(member("zzPRTQST").size(), 7 * questions);

    for (const char* ini : {"zzprod.ini", "zzcomp.ini"}) {
        std::string text;
        ASSERT_TRUE(ReadWholeFile(torvaline::testing::KbDir() / "zz" / ini, text)) << ini;
        std::size_t lineEnds = 0;
        std::size_t crOrLf = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            lineEnds += text.compare(i, 2, "\r\n") == 0;
            crOrLf += text[i] == '\r' || text[i] == '\n';
        }
        EXPECT_EQ(crOrLf, 2 * lineEnds) << ini << ": a CR or LF not in a CR LF pair";
        EXPECT_TRUE(text.ends_with("\r\n")) << ini;
    }
}

}  // namespace
}  // namespace torvaline::kbc
