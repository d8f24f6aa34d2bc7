/*
 * Checks how members are found in and read from a knowledge base data file, and how single lines
 * are read. The tests build a data file, open a member by name and read its bytes from the offset
 * and length that the open leaves in the shared KbFile. Others follow what is kept between reads,
 * namely the directory, lines and whole members, and what makes it be read again: a changed file,
 * a reload or a new request. The last group runs ReadKbLine on a plain file without an engine.
 */
#include "foundation/kb/kb_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using testing::BuildKbDataFile;
using testing::TempFolder;
using testing::UseProduct;

class KbFileTest : public testing::EngineTest {
protected:
    // The base SetUp runs first, since home() and engine() are used right after it. UseProduct
    // makes a3 and wq current, which is why a member named without an extension is looked for in
    // a3DATA.wqB.
    void SetUp() override {
        EngineTest::SetUp();
        data_ = home() / "data";
        UseProduct(engine(), "a3", "wq");
    }
    void build(const std::string& fileName, const std::vector<testing::KbSource>& sources) {
        BuildKbDataFile(data_, fileName, sources);
    }
    KbFile& kb() { return engine().kbFile(); }
    // The member's bytes read the way callers read them: from KbRecordOffset, KbRecordLength.
    std::string memberBytes() {
        kb().DataFile().seek(kb().KbRecordOffset);
        return kb().DataFile().read(kb().KbRecordLength);
    }
    std::filesystem::path data_;
};

// The two letters after the dot choose the data file, so .wqq and .wqs both lead to a3DATA.wqB,
// and the last letter makes no difference. OpenKbSection rewrites its argument to the directory's
// name, padded to 8 characters, as "A3LISTS " shows. Text sources are stored with CR LF line ends,
// while .bin sources keep their bytes.
TEST_F(KbFileTest, MemberNamesMatchWithoutCaseAndTheKindLetterIsNotUsed) {
    build("a3DATA.wqB", {{"A3INDEX2.bin", "0123456789ABCD"}, {"a3lists.txt", "X\n"}});
    std::string name = "a3index2.wqq";
    ASSERT_EQ(kb().OpenKbSection(name), 1);
    EXPECT_EQ(name, "a3index2");
    EXPECT_TRUE(kb().DataFile().isOpen());
    EXPECT_EQ(kb().KbRecordLength, 14);
    EXPECT_EQ(memberBytes(), "0123456789ABCD");

    for (std::string other : {"a3lists.wqs", "a3lists.wqq", "A3LISTS.WQs", "a3lists"}) {
        ASSERT_EQ(kb().OpenKbSection(other), 1) << other;
        EXPECT_EQ(UCase(other), "A3LISTS ");
        EXPECT_EQ(memberBytes(), "X\r\n");
    }
    // A name longer than 8 characters is cut.
    std::string longName = "a3index2extra.wqq";
    EXPECT_EQ(kb().OpenKbSection(longName), 1);
    EXPECT_EQ(longName, "a3index2");
    EXPECT_EQ(kb().MakeKbFileName("index2", "q"), "a3index2.wqq");
}

// A successful open comes first so that offset, length and the open file hold something; a failed
// search must reset all three, or a caller would read the previous member. The names cover a
// missing member, a data file that was not built and a name without an extension.
TEST_F(KbFileTest, MissingFileOrMemberGivesZeroQuietly) {
    build("a3DATA.wqB", {{"a3lists.txt", "X\n"}});
    std::string found = "a3lists.wqs";
    ASSERT_EQ(kb().OpenKbSection(found), 1);
    for (const std::string missing : {"a3index9.wqq", "a3lists.cqs", "nothing"}) {
        // A copy, because the open may rewrite the name and ReadKbMember below needs the one asked
        // for.
        std::string name = missing;
        EXPECT_EQ(kb().OpenKbSection(name), 0) << name;
        EXPECT_EQ(kb().KbRecordOffset, 0) << name;
        EXPECT_EQ(kb().KbRecordLength, 0) << name;
        EXPECT_FALSE(kb().DataFile().isOpen()) << name;
        EXPECT_FALSE(kb().ReadKbMember(missing)) << name;
    }
    EXPECT_TRUE(ui().shown.empty());
}

// A directory entry whose member reaches past the end of the file (a file cut short) is
// refused as a missing member, with a message naming the data file and the member.
TEST_F(KbFileTest, MemberReachingPastTheEndOfItsFileIsRefusedAndSaid) {
    build("a3DATA.wqB", {{"a3lists.txt", "first\nsecond\n"}, {"a3index2.bin", "0123456789"}});
    std::string whole;
    ASSERT_TRUE(ReadWholeFile(data_ / "a3DATA.wqB", whole));
    // The directory stands at the front of the file, so the search is kept to the first 1000
    // bytes; upper case makes it independent of how the name was stored.
    const std::size_t entry = UCase(whole.substr(0, 1000)).find("A3INDEX2");
    ASSERT_NE(entry, std::string::npos);
    // The member's length takes three bytes, starting 15 after the name. They are kept so that the
    // entry can be restored; filled with FF they give a length far beyond this small file.
    const std::string length = whole.substr(entry + 15, 3);
    whole.replace(entry + 15, 3, "\xFF\xFF\xFF");  // a damaged directory entry
    writeFile("data/a3DATA.wqB", whole);
    std::string name = "a3index2.wqq";
    EXPECT_EQ(kb().OpenKbSection(name), 0);
    whole.replace(entry + 15, 3, length);
    writeFile("data/a3DATA.wqB", whole);
    ASSERT_EQ(kb().OpenKbSection(name), 1);
    // The file cut short inside the member.
    const std::int64_t end = kb().KbRecordOffset + kb().KbRecordLength;
    // One byte short of the member's end is the smallest cut that must be refused. It falls inside
    // a3index2 because that member was built last.
    writeFile("data/a3DATA.wqB", whole.substr(0, static_cast<std::size_t>(end) - 1));

    for (std::string member : {"a3index2.wqq", "a3index2"}) {
        // Emptied on each pass, so that the count of one shows a message for every refused open
        // and not just for the first.
        ui().shown.clear();
        EXPECT_EQ(kb().OpenKbSection(member), 0);
        EXPECT_EQ(kb().KbRecordOffset, 0);
        EXPECT_EQ(kb().KbRecordLength, 0);
        EXPECT_FALSE(kb().DataFile().isOpen());
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, "Knowledge Base Error");
        EXPECT_NE(ui().shown[0].prompt.find("data\\a3DATA.wqB"), std::string::npos) << ui().shown[0].prompt;
        EXPECT_NE(ui().shown[0].prompt.find("'a3index2'"), std::string::npos) << ui().shown[0].prompt;
    }
    EXPECT_EQ(kb().ReadKbMember("a3index2.wqq"), std::nullopt);
    // Beside a damaged entry a whole member still reads, and its readers stop at its end.
    whole.replace(entry + 15, 3, "\xFF\xFF\xFF");
    writeFile("data/a3DATA.wqB", whole);
    ui().shown.clear();
    EXPECT_EQ(kb().ReadKbMember("a3lists.wqs"), "first\r\nsecond\r\n");
    EXPECT_EQ(kb().ReadKbMemberLines("a3lists.wqs"), (std::vector<std::string>{"first", "second"}));
    std::string lists = "a3lists.wqs";
    ASSERT_EQ(kb().OpenKbSection(lists), 1);
    kb().DataFile().seek(kb().KbRecordOffset);
    // Asks for far more than the member has and gets its 15 bytes: the open file ends reading at
    // the member's end, whatever length the caller passes.
    EXPECT_EQ(kb().DataFile().read(1000), "first\r\nsecond\r\n");
    EXPECT_TRUE(ui().shown.empty());
}

// A member's readers never read into the member after it, even where the member's last
// line has no line end.
TEST_F(KbFileTest, MemberLinesStopAtTheMembersEnd) {
    // The second member begins with readable text, so a read running on past "two" would show up
    // as part of the last line.
    build("a3DATA.wqB", {{"a3lists.bin", "one\r\ntwo"}, {"a3index2.bin", "NEXT\r\nMEMBER\r\n"}});
    EXPECT_EQ(kb().ReadKbMemberLines("a3lists.wqs", 1), (std::vector<std::string>{"one", "tw"}));
}

// One directory is held at a time. Two searches in the wq file cost one read, going to cq and back
// costs two more, which makes 3. While PendingAction is "Reloading" each search reads afresh,
// giving 5, and the directory from the last of those still serves once the reload is over.
TEST_F(KbFileTest, TheDirectoryIsReadOncePerDataFileExceptWhileReloading) {
    build("a3DATA.wqB", {{"a3lists.txt", "X\n"}, {"a3CHOICE.txt", "K1:A\n"}});
    build("a3DATA.cqB", {{"a3lists.txt", "Y\n"}});
    const auto search = [&](std::string name) { return kb().OpenKbSection(name); };
    search("a3lists.wqs");
    search("a3CHOICE.wqq");
    EXPECT_EQ(kb().DirectoryReads, 1);
    search("a3lists.cqs");
    search("a3lists.wqs");
    EXPECT_EQ(kb().DirectoryReads, 3);
    EXPECT_EQ(memberBytes(), "X\r\n");

    engine().session().PendingAction = "Reloading";
    search("a3lists.wqs");
    search("a3CHOICE.wqq");
    EXPECT_EQ(kb().DirectoryReads, 5);
    engine().session().PendingAction.clear();
    search("a3lists.wqs");
    EXPECT_EQ(kb().DirectoryReads, 5);
}

TEST_F(KbFileTest, ADataFileBuiltAgainHasItsDirectoryReadAgain) {
    build("a3DATA.wqB", {{"a3lists.txt", "X\n"}});
    std::string name = "a3lists.wqs";
    ASSERT_EQ(kb().OpenKbSection(name), 1);
    // The added first member moves a3lists, so an offset kept from the old directory would no
    // longer point at it.
    build("a3DATA.wqB", {{"a3CHOICE.txt", "K1:A longer first member\n"}, {"a3lists.txt", "Y\n"}});
    // Set again because the first open replaced it with the directory's form of the name.
    name = "a3lists.wqs";
    ASSERT_EQ(kb().OpenKbSection(name), 1);
    EXPECT_EQ(memberBytes(), "Y\r\n");
    EXPECT_EQ(kb().DirectoryReads, 2);
}

// A member's lines are read once and shared while the data file stays as read: a file built
// again, a reload, or a file gone and back gives the lines as they are now, and lines handed
// out before stay whole.
TEST_F(KbFileTest, MemberLinesAreSharedUntilTheDataFileChangesOrTheKnowledgeBaseReloads) {
    using Lines = std::vector<std::string>;
    build("a3DATA.wqB", {{"a3lists.txt", "X\nY\n"}});
    const KbFile::MemberLines first = kb().ReadKbMemberLinesShared("a3lists.wqs");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (Lines{"X", "Y"}));
    // Compares the pointers, not the text: a second request for an unchanged file must hand back
    // the same object.
    EXPECT_EQ(kb().ReadKbMemberLinesShared("a3lists.wqs"), first);
    EXPECT_EQ(kb().ReadKbMemberLines("a3lists.wqs"), (Lines{"X", "Y"}));

    build("a3DATA.wqB", {{"a3CHOICE.txt", "K1:A longer first member\n"}, {"a3lists.txt", "Z\n"}});
    const KbFile::MemberLines rebuilt = kb().ReadKbMemberLinesShared("a3lists.wqs");
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(*rebuilt, (Lines{"Z"}));
    EXPECT_EQ(*first, (Lines{"X", "Y"}));

    engine().session().PendingAction = "Reloading";
    const KbFile::MemberLines reloaded = kb().ReadKbMemberLinesShared("a3lists.wqs");
    engine().session().PendingAction.clear();
    ASSERT_TRUE(reloaded);
    // The text is the same as before, yet the object must be new, which shows that a reload does
    // not rely on the file having changed.
    EXPECT_NE(reloaded, rebuilt);
    EXPECT_EQ(*reloaded, (Lines{"Z"}));

    std::filesystem::remove(data_ / "a3DATA.wqB");
    // A missing file gives a null pointer, so callers must test the result before using it.
    EXPECT_FALSE(kb().ReadKbMemberLinesShared("a3lists.wqs"));
    build("a3DATA.wqB", {{"a3lists.txt", "W\n"}});
    const KbFile::MemberLines back = kb().ReadKbMemberLinesShared("a3lists.wqs");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Lines{"W"}));
}

// A whole member is shared as its lines are; within one request of the service a data file
// built again meanwhile is read as it was at the request's first look, and the next request
// reads it as built.
TEST_F(KbFileTest, AMemberIsSharedAndOneRequestReadsOneVersionOfItsDataFile) {
    build("a3DATA.wqB", {{"a3lists.txt", "X\n"}});
    const KbFile::MemberBytes first = kb().ReadKbMemberShared("a3lists.wqs");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "X\r\n");
    EXPECT_EQ(kb().ReadKbMemberShared("a3lists.wqs"), first);
    EXPECT_FALSE(kb().ReadKbMemberShared("a3nothing.wqs"));

    // Starts a request, in which the first look at a data file fixes the version used until the
    // next BeginRequest. The file is unchanged so far, so the member read before the request is
    // still shared. The rebuild below goes unseen by both the whole-member and the line reader,
    // which keeps the two consistent within a request.
    kb().BeginRequest();
    EXPECT_EQ(kb().ReadKbMemberShared("a3lists.wqs"), first);
    build("a3DATA.wqB", {{"a3CHOICE.txt", "K1:A longer first member\n"}, {"a3lists.txt", "Y\n"}});
    EXPECT_EQ(kb().ReadKbMemberShared("a3lists.wqs"), first);
    EXPECT_EQ(kb().ReadKbMemberLines("a3lists.wqs"), (std::vector<std::string>{"X"}));

    kb().BeginRequest();
    const KbFile::MemberBytes next = kb().ReadKbMemberShared("a3lists.wqs");
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, "Y\r\n");
    EXPECT_EQ(*first, "X\r\n");
    std::filesystem::remove(data_ / "a3DATA.wqB");
    kb().BeginRequest();
    EXPECT_FALSE(kb().ReadKbMemberShared("a3lists.wqs"));
}

// The redirection goes by edition and product together: b7 reads cq from c5 and its own wq, c8
// reads sq from b9 and its own cq. The prefix of the member name changes with the file, so b7lists
// is looked up as c5lists.
TEST_F(KbFileTest, EditionsB7AndC8ReadTheirPartnersDataFiles) {
    build("c5DATA.cqB", {{"c5lists.txt", "c5 codicil\n"}});
    build("b7DATA.wqB", {{"b7lists.txt", "b7 will\n"}});
    build("b9DATA.sqB", {{"b9xref.txt", "b9 system\n"}});
    struct Case {
        std::string edition;
        std::string member;
        std::string directoryName;
        std::string bytes;
    };
    const Case cases[] = {
        {"b7", "b7lists.cqs", "c5lists ", "c5 codicil\r\n"},
        {"b7", "b7lists.wqs", "b7lists ", "b7 will\r\n"},
        {"c8", "c8xref.sqq", "b9xref  ", "b9 system\r\n"},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        std::string name = c.member;
        ASSERT_EQ(kb().OpenKbSection(name), 1) << c.member;
        EXPECT_EQ(name, c.directoryName);
        EXPECT_EQ(memberBytes(), c.bytes);
    }
    engine().session().CompanyCode = "c8";
    std::string notRedirected = "c8lists.cqs";
    EXPECT_EQ(kb().OpenKbSection(notRedirected), 0);  // c8 reads its own "cq" file, which is missing
}

TEST_F(KbFileTest, MembersOf32KilobytesAndMoreLoadWhole) {
    std::string big(40000, 'b');
    // 32767 is the largest signed 16-bit number. A distinct byte at that index and a total of
    // 40000 make a cut or a shift around this limit visible in the comparison.
    big[32767] = 'X';
    build("a3DATA.wqB", {{"a3merge.bin", big}, {"a3index4.bin", "Y N "}});
    EXPECT_EQ(kb().ReadKbMember("a3merge.wqq").value_or(""), big);
    EXPECT_EQ(kb().ReadKbMember("a3index4.wqq").value_or(""), "Y N ");
    // ReadKbMember closes the data file when it is done, whereas OpenKbSection leaves it open for
    // its caller.
    EXPECT_FALSE(kb().DataFile().isOpen());
}

// A file of lines, read with ReadKbLine from its start.
class KbLineReader : public ::testing::Test {
protected:
    // Written in binary so that CR LF reaches the disk unchanged; the temporary stream is closed
    // at the end of its statement, before the file is opened for reading. The position after each
    // line is added to positions, which is not cleared here, so a test that calls this repeatedly
    // has to clear it.
    std::vector<std::string> readLines(const std::string& content, int blockLength, int count) {
        const auto path = temp_.path() / "lines.bin";
        std::ofstream(path, std::ios::binary) << content;
        KbOpenFile file;
        EXPECT_TRUE(file.open(path));
        std::vector<std::string> lines;
        for (int n = 0; n < count; ++n) {
            lines.push_back(ReadKbLine(file, blockLength));
            positions.push_back(file.position());
        }
        return lines;
    }
    TempFolder temp_;
    std::vector<std::int64_t> positions;
};

// The block length must not affect the result: 1 and 7 are shorter than the long lines, 300 is
// longer than any. Six reads of four lines give two empty ones at the end. Positions count the
// line ends: 3+2 is 5, then 100+2 and 250+2 lead to 359.
TEST_F(KbLineReader, LinesOfAnyLengthComeBackWholeAndTheEndGivesAnEmptyLine) {
    const std::string a(3, 'a');
    const std::string b(100, 'b');
    const std::string c(250, 'c');
    const std::string content = a + "\r\n" + b + "\r\n" + c + "\r\n" + "x\r\n";
    for (const int block : {0, 100, 7, 1, 300}) {
        positions.clear();
        const auto lines = readLines(content, block, 6);
        EXPECT_EQ(lines, (std::vector<std::string>{a, b, c, "x", "", ""})) << "block " << block;
        EXPECT_EQ(positions[0], 5) << "block " << block;  // at the first byte of the next line
        EXPECT_EQ(positions[2], 359) << "block " << block;
    }
}

// Three quotes leave one, as a single quote goes from each end. A lone quote gives an empty line,
// not an error. Reading "next" afterwards shows that the removal does not disturb the file
// position.
TEST_F(KbLineReader, OneLeadingAndOneTrailingDoubleQuoteAreRemovedEachOnItsOwn) {
    struct Case {
        std::string line;
        std::string read;
    };
    const Case cases[] = {
        {"\"quoted\"", "quoted"}, {"\"", ""},         {"\"\"", ""},
        {"\"\"\"", "\""},         {"\"lead", "lead"}, {"trail\"", "trail"},
        {"in\"side", "in\"side"}, {"none", "none"},
    };
    for (const Case& c : cases) {
        const auto lines = readLines(c.line + "\r\nnext\r\n", 0, 2);
        EXPECT_EQ(lines[0], c.read) << c.line;
        EXPECT_EQ(lines[1], "next") << c.line;
    }
}

TEST_F(KbLineReader, LinesHoldingNulAndHighBytesAreKept) {
    // The length is given because the NUL would otherwise end the string early. The literal is
    // split because a "c" directly after \x0A would be taken as another hex digit. A line feed
    // without a carriage return does not end the line.
    const std::string line(
        "a\0b\xFF\x0A"
        "c",
        6);
    EXPECT_EQ(readLines(line + "\r\n", 0, 1)[0], line);
}

}  // namespace
}  // namespace torvaline
