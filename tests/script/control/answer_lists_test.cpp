// ADD ENTRY and DELETE ENTRY on the answer at the top of the page, INCREMENT STORE,
// INCREMENT BILL NUMBER under its lock (two processes at once) and BACK2FRONT.
#include "script/control/answer_lists.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "foundation/config/ini_file.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// The "<0,0>" belongs to the key as it stands in the company file; without it the setting would
// not be found.
constexpr const char* billKey = "<0,0>Bill Numbering Starts At";

class AnswerListsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());
    }
    // The answer LIST stands at the top of the page. The list is asked again each time: the
    // full rebuild after a change empties the rows past the sample route's end.
    void putListOnTop(const std::string& value) {
        AskEverySlot(engine());
        // Write hands back the slot as a three-character code. Decoded, it becomes the top
        // question, which is the answer that ADD ENTRY and DELETE ENTRY change.
        const std::string slot = engine().store().Write(cell("LIST"), value);
        engine().sessions().TopQuestion = DecodeNumber3(slot);
    }
    std::string list() { return answerOf("LIST"); }
    std::filesystem::path companyFile() { return home() / "zzcomp.ini"; }
    // Opens the file anew on each call, so it shows what a command has just written and not an
    // earlier reading.
    std::string billSetting() { return IniFile(companyFile()).read("System Parameters", billKey); }
};

TEST_F(AnswerListsTest, EntriesAreAddedAsLines) {
    struct Case {
        const char* before;
        const char* entry;
        const char* after;
    };
    // The row of dots between question marks counts as an empty answer and is replaced. A value
    // that already ends with a line break gets no second one.
    for (const Case& c : std::vector<Case>{
             {">*", "first", ">*first"},  // an empty answer: no leading line break
             {">*?........?", "first", ">*first"},
             {">*old text", "new", ">*old text\r\nnew"},
             {">*ab", "new", ">*ab\r\nnew"},  // two characters like any other text
             {">*a\r\n", "new", ">*a\r\nnew"},
             {">Aone", "two", ">Aone\r\ntwo"},  // the status prefix stays
         }) {
        putListOnTop(c.before);
        run(std::string("ADD ENTRY ") + c.entry);
        EXPECT_EQ(list(), c.after) << c.before;
    }
}

TEST_F(AnswerListsTest, DeletingAnEntryTakesOnlyItsLine) {
    struct Case {
        const char* before;
        const char* entry;
        const char* after;
    };
    // The entry goes together with one line break, the one after or the one before it, so no blank
    // line is left behind. Removing the only entry leaves just the prefix.
    for (const Case& c : std::vector<Case>{
             {">*one\r\ntwo\r\nthree", "two", ">*one\r\nthree"},
             {">*one\r\ntwo\r\nthree", "three", ">*one\r\ntwo"},
             {">*one\r\ntwo\r\none", "one", ">*one\r\ntwo"},  // the last occurrence
             {">*ab", "ab", ">*"},
             {">*x\r\n", "x", ">*"},
             {">*one\r\ntwo", "four", ">*one\r\ntwo"},  // not there: unchanged
         }) {
        putListOnTop(c.before);
        run(std::string("DELETE ENTRY ") + c.entry);
        EXPECT_EQ(list(), c.after) << c.entry;
    }
}

TEST_F(AnswerListsTest, IncrementStoreAddsItsStep) {
    struct Case {
        const char* before;
        const char* statement;
        const char* after;
    };
    // A missing step counts as 1 and text that is no number as 0, so "abc" with step 2 becomes
    // "2". The prefix stays, also before a negative result. With 2.6 the result is rounded: 7
    // gives 10, where cutting the step to 2 would give 9.
    for (const Case& c : std::vector<Case>{
             {">*7", "INCREMENT STORE TMPSTCNT,5", ">*12"},
             {"7", "INCREMENT STORE TMPSTCNT", "8"},
             {"abc", "INCREMENT STORE TMPSTCNT,2", "2"},
             {">A3", "INCREMENT STORE TMPSTCNT,-4", ">A-1"},
             {">*7", "INCREMENT STORE TMPSTCNT,2.6", ">*10"},
         }) {
        store("TMPSTCNT", c.before);
        run(c.statement);
        EXPECT_EQ(stored("TMPSTCNT"), c.after) << c.statement;
    }
}

TEST_F(AnswerListsTest, TheBillNumberIsTakenAndTheNextOneKept) {
    EXPECT_TRUE(IniFile(companyFile()).write("System Parameters", billKey, "00041"));
    // The invoice gets the number found in the file, 00041, and the file is moved on to 00042 with
    // its leading zeros kept.
    run("INCREMENT BILL NUMBER");
    EXPECT_EQ(stored("BLINVNO"), ">*00041") << boxes();
    EXPECT_EQ(billSetting(), "00042");
    // The direct call works in the same way: it hands out 00042 and leaves 00043, so calling it
    // merely to look would use up a number.
    EXPECT_EQ(GetBillNumberStart(engine()).value_or("none"), "00042");
    EXPECT_EQ(billSetting(), "00043");
}

TEST_F(AnswerListsTest, ACompanyFileLockedElsewhereGivesNoNumber) {
    EXPECT_TRUE(IniFile(companyFile()).write("System Parameters", billKey, "00041"));
    std::filesystem::path lockPath = companyFile();
    // += adds to the file name itself, giving a lock file beside the company file; / would have
    // made it a path below that file.
    lockPath += ".billlock";
    const int held = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the opened file, not to the process, so holding it here blocks the
    // command's own opening of the same file although both run in one process.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    store("BLINVNO", ">*old");
    run("INCREMENT BILL NUMBER");
    ::close(held);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    // Without the lock no number may be given out: the old invoice number stays and the setting
    // does not move.
    EXPECT_EQ(stored("BLINVNO"), ">*old");
    EXPECT_EQ(billSetting(), "00041");
}

TEST_F(AnswerListsTest, TwoProcessesNeverTakeOneBillNumber) {
    EXPECT_TRUE(IniFile(companyFile()).write("System Parameters", billKey, "00100"));
    // The whole file is kept as it was, to show at the end that 60 rewrites changed only the one
    // setting.
    const std::string before = [&] {
        std::string text;
        EXPECT_TRUE(ReadWholeFile(companyFile(), text));
        return text;
    }();
    constexpr int Takes = 30;
    // The pipe is made before the fork so that both processes have it; it is the way the child's
    // numbers get back, as the two no longer share memory.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child takes its numbers on its own copy of the engine and reports them.
        ::close(pipeEnds[0]);
        for (int n = 0; n < Takes; ++n) {
            const std::string number = GetBillNumberStart(engine()).value_or("xxxxx");
            (void)!::write(pipeEnds[1], number.data(), number.size());
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::set<std::string> numbers;
    // The parent takes its numbers while the child may be taking its own, which is what puts the
    // lock to the test. The child's report is only 30 * 5 = 150 bytes, so it fits into the pipe
    // and need not wait to be read.
    for (int n = 0; n < Takes; ++n) numbers.insert(GetBillNumberStart(engine()).value_or("none"));
    std::string reported;
    char buffer[256];
    // read() returns 0 only when no write end is left open. That is why the parent closed its own
    // end before this loop; otherwise it would wait for ever.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // Waiting for the child removes its process entry, and its numbers are complete by now because
    // the pipe has come to its end.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(reported.size(), static_cast<std::size_t>(Takes * 5));
    for (std::size_t at = 0; at < reported.size(); at += 5) numbers.insert(reported.substr(at, 5));
    // A number taken twice would fall together in the set, so 60 different entries show that none
    // was. 100 + 60 also gives the final setting, 00160.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(2 * Takes)) << "every number once";
    EXPECT_EQ(numbers.count("none") + numbers.count("xxxxx"), 0u);
    EXPECT_EQ(billSetting(), "00160");
    std::string after;
    EXPECT_TRUE(ReadWholeFile(companyFile(), after));
    // Putting the old number back must give the first text byte for byte, which shows that neither
    // process lost or rearranged a line while rewriting.
    EXPECT_EQ(Replace(after, "<0,0>Bill Numbering Starts At=00160", "<0,0>Bill Numbering Starts At=00100"), before)
        << "every other line kept";
}

// Row 1 holds the same name under another field and must stay as it is. Row 2 has two values, then
// a gap, then a third that lies beyond the point where the command stops.
TEST_F(AnswerListsTest, Back2FrontTurnsTheFieldsNames) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FieldNameAt, "OTHER");
    (void)records.actionData.set(1, FirstRecordColumn, "Ann Mary Lee");
    (void)records.actionData.set(2, FieldNameAt, "NAME");
    (void)records.actionData.set(2, FirstRecordColumn, "Ann Mary Lee");
    (void)records.actionData.set(2, FirstRecordColumn + 1, "John Smith");
    (void)records.actionData.set(2, FirstRecordColumn + 3, "Not Reached");
    run("BACK2FRONT NAME");
    EXPECT_EQ(records.field(2, FirstRecordColumn), FormatSurnameFirst("Ann Mary Lee"));
    // Guards the comparison above: if FormatSurnameFirst returned its input unchanged, that line
    // would pass although nothing had been turned.
    EXPECT_NE(records.field(2, FirstRecordColumn), "Ann Mary Lee");
    EXPECT_EQ(records.field(2, FirstRecordColumn + 1), FormatSurnameFirst("John Smith"));
    EXPECT_EQ(records.field(2, FirstRecordColumn + 3), "Not Reached") << "the values end at the first empty one";
    EXPECT_EQ(records.field(1, FirstRecordColumn), "Ann Mary Lee");
}

}  // namespace
}  // namespace torvaline::testing
