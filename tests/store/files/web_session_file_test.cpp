#include "store/files/web_session_file.h"
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/system/file_replace.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"
#include "store/store_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

class WebSessionFileTest : public testing::StoreTest {
protected:
    // A file read back has not been walked yet: its answers are read whatever the route.
    std::string look(std::string name, std::string option = "ANY") {
        return StoreTest::look(std::move(name), std::move(option));
    }
    void SetUp() override {
        StoreTest::SetUp();
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        engine().service().SetWebServiceRunning(true);
    }
    void TearDown() override { engine().service().SetWebServiceRunning(false); }

    StoreCells& cells() { return store().cells(); }
    SessionValues& sessionValues() { return store().sessionValues(); }
    fs::path fileOf(const std::string& key) { return home() / "temp" / ("BFILEwq" + key + ".tmp"); }
    std::string table(int mode) { return AccessQuestionTable(engine(), mode, {}); }

    // A user's whole state, different in every part from an empty one.
    void fillState() {
        write("ANSIN12", ">*Smith, John");
        write("ANSIN13", ">*two\r\nlines");
        write("ANSIN14", std::string(">*\xFF in the middle and \x16 too\xFF"));
        write("ANSIN15", ">*a comma stored as \x15");
        engine().fileDetails().FileDetails = "Client=John Smith\r\n";
        engine().flow().OverviewList[1] = "00001+Client details";
        engine().flow().OverviewList[50] = "00050Last";
        write("-PERSON1", "John");
        write("KSTORE07", "numbered");
        AccessQuestionTable(engine(), 97, std::string("table\0text\xFF", 11));
        AccessQuestionTable(engine(), 95, "side entries");
        Session& session = engine().session();
        session.RouteEnd = 44;
        session.CurrentFileName = "Smith.wq1";
        session.FirstQuestion = 12;
        session.QuestionCount = 40;
        engine().sessions().ClientReference = "SMI001";
        engine().session().StatusString = "Ab1";
        engine().document().tables().ParagraphCount = 9;
        engine().page().UpdateRequired = -1;
        engine().scripts().Settings.SaveAsRequired = 1;
        engine().page().NoteList[0] = "G01           a note";
        engine().layout().LastPageLine() = 4020;
        engine().flow().SectionStartQuestion = 10;
        engine().scripts().ScriptName = "PAGE02";
        engine().scripts().ScriptResumePosition = 70'000;
        ServiceSession& service = engine().service();
        service.WebSessionFlag = 1;
        service.WebItemCount = 3;
        service.PageQuestionNumber = 15;
        service.PageLastQuestion = 5;
        service.AlternatingPage = 2;
        service.ScreenWidthPixels = 1024;
        service.ScreenHeightPixels = 768;
        service.BrowserKind = "FF";
        service.SlotActivityTimes[3] = 36'000;
        service.SessionTexts = {"t1", "t2", "t3", "t4", "t5"};
    }

    // Many answers of every kind of text, many session values and a full overview.
    void fillLargeState() {
        fillState();
        for (int answer = 1; answer <= 600; ++answer) {
            std::string value = ">*answer " + std::to_string(answer);
            if (answer % 7 == 0) value += ", with a comma";
            if (answer % 11 == 0) value += "\r\nand a line";
            if (answer % 13 == 0) value += std::string(" \xFF\x16\x15 ") + std::string(40, 'x');
            write("MANY" + std::to_string(answer), value);
        }
        for (int row = 1; row <= 300; ++row) write("-ROW" + std::to_string(row), "value " + std::to_string(row));
        for (int entry = 1; entry <= 50; ++entry)
            engine().flow().OverviewList[static_cast<std::size_t>(entry)] = "000" + std::to_string(entry) + "Entry";
    }

    // The record the layout gives for the state in memory, composed field by field.
    std::string expectedRecord() {
        const auto field = [](std::string_view text) {
            std::string out;
            for (const char c : text) {
                if (c == '\x16')
                    out += "\x16\x16";
                else if (c == '\xFF')
                    out +=
                        "\x16"
                        "F";
                else
                    out += c;
            }
            return out + '\xFF';
        };
        const std::string& details = engine().fileDetails().FileDetails;
        std::string record = "HD4";
        record += static_cast<char>(details.size() >> 16 & 0xFF);
        record += static_cast<char>(details.size() >> 8 & 0xFF);
        record += static_cast<char>(details.size() & 0xFF);
        record += details;
        std::string names = cells().StoreNames();
        names.resize(10'000, '\0');
        record += names;
        for (int slot = 1; slot <= 1000; ++slot) {
            std::string value = field(cells().Value(slot));
            std::replace(value.begin(), value.end(), ',', '\x15');
            record += value;
        }
        for (int entry = 1; entry <= 50; ++entry)
            record += field(engine().flow().OverviewList[static_cast<std::size_t>(entry)]);
        const auto& rows = sessionValues().SessionTable();
        if (engine().session().CompanyCode == "a3") {
            record += field(sessionValues().DirectoryBuffer());
            for (int row = 100; row <= 5899; ++row)
                record += field(sessionValues().PackedValues()[static_cast<std::size_t>(row)]);
        } else {
            for (int row = 100; row <= 5899; ++row) record += field(rows[static_cast<std::size_t>(row)].name);
            for (int row = 100; row <= 5899; ++row) record += field(rows[static_cast<std::size_t>(row)].value);
        }
        return record + table(98);
    }
    std::string fileText(const std::string& key) {
        std::string text;
        EXPECT_TRUE(ReadWholeFile(fileOf(key), text));
        return text;
    }
    ino_t inodeOf(const std::string& key) {
        struct stat status {};
        ::stat(fileOf(key).c_str(), &status);
        return status.st_ino;
    }
};

// Every part of the state that the record holds, changed between two writes of the same
// session, reaches the file; a change to nothing the record holds leaves the file.
TEST_F(WebSessionFileTest, EveryChangeOfTheStateReachesTheFileByteForByte) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"an answer", [this] { write("MANY12", ">*changed, again"); }},
        {"a new name", [this] { write("NEWCODE1", ">*new"); }},
        {"a session value", [this] { write("-PERSON1", "Mary"); }},
        {"a new session name", [this] { write("-NEWROW", "new row"); }},
        {"a numbered slot, which the file does not hold", [this] { write("KSTORE07", "other"); }},
        {"a row written as it stands", [this] { sessionValues().SetRowValue(101, "direct"); }},
        {"the table changed in place", [this] { sessionValues().EditSessionTable()[5800].name = "-LATE"; }},
        {"the packed index changed in place", [this] { sessionValues().EditPackedValues()[200] = "packed in place"; }},
        {"an overview entry", [this] { engine().flow().OverviewList[7] = "00007Seven"; }},
        {"an overview entry with the terminator",
         [this] {
             engine().flow().OverviewList[8] =
                 "a\xFF"
                 "b";
         }},
        {"the file details", [this] { engine().fileDetails().FileDetails = "Client=Mary Jones\r\n"; }},
        {"the question table", [this] { AccessQuestionTable(engine(), 97, table(98) + "more"); }},
        {"the question table's companion", [this] { AccessQuestionTable(engine(), 95, "other side"); }},
        {"the page's first question", [this] { engine().service().WebItemCount = 7; }},
        {"the page's last question", [this] { engine().service().PageLastQuestion = 9; }},
        {"the question table's length", [this] { engine().session().QuestionCount = 41; }},
        {"a note", [this] { engine().page().NoteList[1] = "G02           another note"; }},
        {"the slot's activity time", [this] { engine().service().SlotActivityTimes[3] = 40'000; }},
        {"a session text", [this] { engine().service().SessionTexts[2] = "changed"; }},
        {"a session value changed and changed back",
         [this] {
             write("-ROW7", "for a moment");
             write("-ROW7", "value 7");
         }},
        {"a session value emptied", [this] { write("-ROW300", ""); }},
        {"a value changed and changed back",
         [this] {
             write("MANY20", ">*for a moment");
             write("MANY20", ">*answer 20");
         }},
    };
    for (const char* edition : {"zz", "a3"}) {
        SCOPED_TRACE(edition);
        engine().session().CompanyCode = edition;
        sessionValues().ClearAll();
        fillLargeState();
        ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
        ASSERT_EQ(fileText("U123"), expectedRecord());
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            const std::string before = fileText("U123");
            const ino_t file = inodeOf("U123");
            change.make();
            ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
            const std::string after = fileText("U123");
            EXPECT_EQ(after, expectedRecord());
            EXPECT_EQ(inodeOf("U123") == file, after == before) << "a new file exactly when the record changed";
        }
    }
}

// A session parked in memory while another is served, and taken back, is written as its
// state stands: what it changed after it came back, and nothing of the other session.
TEST_F(WebSessionFileTest, ASessionTakenBackFromMemoryWritesItsChangesAndNothingOfTheOther) {
    fillLargeState();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "ALPHA1", 1));
    ASSERT_FALSE(SwitchWebSession(engine(), "ALPHA1", 1, "BETA2", 2, true));
    write("ANSIN12", ">*Beta's answer");
    write("-PERSON1", "Beta");
    write("-BETAONLY", "only Beta's");
    engine().flow().OverviewList[3] = "00003Beta";
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "BETA2", 2));
    const std::string beta = expectedRecord();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(SwitchWebSession(engine(), "BETA2", 2, "ALPHA1", 1, true));
        EXPECT_EQ(look("-BETAONLY"), "");
        ASSERT_TRUE(WriteSessionBinaryFile(engine(), "ALPHA1", 1));
        EXPECT_EQ(fileText("ALPHA1"), expectedRecord()) << "unchanged";
        write("-ROW5", "changed in round " + std::to_string(round));
        ASSERT_TRUE(WriteSessionBinaryFile(engine(), "ALPHA1", 1));
        EXPECT_EQ(fileText("ALPHA1"), expectedRecord());
        const std::string alpha = expectedRecord();
        ASSERT_TRUE(SwitchWebSession(engine(), "ALPHA1", 1, "BETA2", 2, true));
        EXPECT_EQ(expectedRecord(), beta) << "Beta's state as its file holds it";
        EXPECT_EQ(fileText("BETA2"), beta);
        ASSERT_TRUE(WriteSessionBinaryFile(engine(), "BETA2", 2));
        EXPECT_EQ(fileText("BETA2"), beta);
        EXPECT_EQ(fileText("ALPHA1"), alpha);
    }
}

TEST_F(WebSessionFileTest, RoundTripKeepsTheStoreTheSessionRowsAndTheQuestionTable) {
    fillState();
    const std::string names = cells().StoreNames();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
    ASSERT_FALSE(ReadSessionBinaryFile(engine(), "OTHER7", 4));  // another user, never saved
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U123", 3));

    EXPECT_EQ(cells().StoreNames(), names);
    EXPECT_EQ(look("ANSIN12"), ">*Smith, John");
    EXPECT_EQ(look("ANSIN13"), ">*two\r\nlines");  // line breaks survive in this file
    EXPECT_EQ(look("ANSIN14"), std::string(">*\xFF in the middle and \x16 too\xFF"));
    EXPECT_EQ(look("ANSIN15"), ">*a comma stored as ,");
    EXPECT_EQ(engine().fileDetails().FileDetails, "Client=John Smith\r\n");
    EXPECT_EQ(engine().flow().OverviewList[1], "00001+Client details");
    EXPECT_EQ(engine().flow().OverviewList[50], "00050Last");
    EXPECT_EQ(look("-PERSON1"), ">*John");
    EXPECT_EQ(table(98), std::string("table\0text\xFF", 11));
    EXPECT_EQ(table(96), "side entries");

    const Session& session = engine().session();
    EXPECT_EQ(session.RouteEnd, 44);
    EXPECT_EQ(session.CurrentFileName, "Smith.wq1");
    EXPECT_EQ(session.FirstQuestion, 12);
    EXPECT_EQ(session.QuestionCount, 40) << "the table's length is the session's, not the last user's";
    EXPECT_EQ(engine().sessions().ClientReference, "SMI001");
    EXPECT_EQ(engine().session().StatusString, "Ab1");
    EXPECT_EQ(engine().document().tables().ParagraphCount, 9);
    EXPECT_EQ(engine().page().UpdateRequired, -1);
    EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 1);
    EXPECT_EQ(engine().page().NoteList[0], "G01           a note");
    EXPECT_EQ(engine().page().PackedNotes, "G01           a note" + std::string(100, '\xC3'));
    EXPECT_EQ(engine().layout().LastPageLine(), 4020);
    EXPECT_EQ(engine().flow().SectionStartQuestion, 10);
    EXPECT_EQ(engine().scripts().ScriptName, "PAGE02");
    EXPECT_EQ(engine().scripts().ScriptResumePosition, 70'000);
    const ServiceSession& service = engine().service();
    EXPECT_EQ(service.WebSessionFlag, 1);
    EXPECT_EQ(service.WebItemCount, 3);
    EXPECT_EQ(service.PageQuestionNumber, 15);
    EXPECT_EQ(service.PageLastQuestion, 5);
    EXPECT_EQ(service.AlternatingPage, 2);
    EXPECT_EQ(service.ScreenWidthPixels, 1024);
    EXPECT_EQ(service.ScreenHeightPixels, 768);
    EXPECT_EQ(service.BrowserKind, "FF");
    EXPECT_EQ(service.SlotActivityTimes.at(3), 36'000);
    EXPECT_EQ(service.SessionTexts, (std::array<std::string, 5>{"t1", "t2", "t3", "t4", "t5"}));
}

TEST_F(WebSessionFileTest, SwitchingSessionsGivesEachItsOwnStateAndReadsAFileAnotherProcessReplaced) {
    write("ANSIN12", ">*Smith, John");
    write("-PERSON1", "John");
    write("KSTORE07", "numbered");
    engine().fileDetails().FileDetails = "Client=John Smith\r\n";
    engine().flow().OverviewList[2] = "00002Smith";
    EXPECT_FALSE(SwitchWebSession(engine(), "SMITH1", 1, "JONES2", 2)) << "never saved";
    EXPECT_EQ(look("ANSIN12"), "");
    EXPECT_EQ(look("-PERSON1"), "");
    EXPECT_EQ(engine().flow().OverviewList[2], "");
    write("ANSIN12", ">*Jones, Mary");
    write("-PERSON1", "Mary");
    write("ANSIN15", ">*a comma stored as \x15");
    ASSERT_TRUE(SwitchWebSession(engine(), "JONES2", 2, "SMITH1", 1));
    EXPECT_EQ(look("ANSIN12"), ">*Smith, John");
    EXPECT_EQ(look("-PERSON1"), ">*John");
    EXPECT_EQ(look("KSTORE07"), "") << "numbered slots never pass from one user to the next";
    EXPECT_EQ(engine().fileDetails().FileDetails, "Client=John Smith\r\n");
    EXPECT_EQ(engine().flow().OverviewList[2], "00002Smith");
    // Meanwhile another process replaces the file of the session left.
    ASSERT_TRUE(SwitchWebSession(engine(), "SMITH1", 1, "JONES2", 2));
    EXPECT_EQ(look("ANSIN12"), ">*Jones, Mary");
    EXPECT_EQ(look("ANSIN15"), ">*a comma stored as ,") << "as the file gives it back";
    fs::copy_file(fileOf("JONES2"), fileOf("SMITH1"), fs::copy_options::overwrite_existing);
    ASSERT_TRUE(SwitchWebSession(engine(), "JONES2", 2, "SMITH1", 1));
    EXPECT_EQ(look("ANSIN12"), ">*Jones, Mary") << "the replaced file, not the state kept";
}

// A folder in the file's place makes every write of it fail: the state left is kept in memory
// and comes back from there, whichever way the session was left, and its file is written once
// it can be.
TEST_F(WebSessionFileTest, AStateWhoseFileCannotBeWrittenComesBackFromMemory) {
    const std::pair<const char*, std::function<void()>> leavings[] = {
        {"for another session", [&] { EXPECT_FALSE(SwitchWebSession(engine(), "SMITH1", 1, "JONES2", 2)); }},
        {"for a new session", [&] { EXPECT_FALSE(LeaveWebSession(engine(), "SMITH1", 1, 2)); }},
    };
    for (const auto& [how, leave] : leavings) {
        SCOPED_TRACE(how);
        write("ANSIN12", ">*Smith, John");
        engine().flow().OverviewList[2] = "00002Smith";
        fs::create_directories(fileOf("SMITH1"));
        leave();
        EXPECT_EQ(look("ANSIN12"), "") << "an empty interview for the session gone to";
        EXPECT_EQ(engine().flow().OverviewList[2], "");
        write("ANSIN12", ">*Jones, Mary");
        ASSERT_TRUE(SwitchWebSession(engine(), "JONES2", 2, "SMITH1", 1));
        EXPECT_EQ(look("ANSIN12"), ">*Smith, John");
        EXPECT_EQ(engine().flow().OverviewList[2], "00002Smith");
        fs::remove(fileOf("SMITH1"));
        ASSERT_TRUE(SwitchWebSession(engine(), "SMITH1", 1, "JONES2", 2));
        EXPECT_EQ(look("ANSIN12"), ">*Jones, Mary");
        ASSERT_TRUE(ReadSessionBinaryFile(engine(), "SMITH1", 1)) << "written once it could be";
        EXPECT_EQ(look("ANSIN12"), ">*Smith, John");
        ForgetWebSession(engine(), "SMITH1");
        ForgetWebSession(engine(), "JONES2");
        fs::remove(fileOf("SMITH1"));
        fs::remove(fileOf("JONES2"));
    }
}

TEST_F(WebSessionFileTest, AStateWrittenAgainUnchangedLeavesItsFileAndMarksItWritten) {
    fillState();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
    const auto first = fs::last_write_time(fileOf("U123"));
    const auto inode = [&] {
        struct stat status {};
        ::stat(fileOf("U123").c_str(), &status);
        return status.st_ino;
    };
    const auto before = inode();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
    EXPECT_EQ(inode(), before) << "the same file, not a new one";
    EXPECT_GE(fs::last_write_time(fileOf("U123")), first);
    write("ANSIN12", ">*changed");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
    EXPECT_NE(inode(), before);
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U123", 3));
    EXPECT_EQ(look("ANSIN12"), ">*changed");
}

// The file is replaced through a second file kept beside it, which takes the record before;
// a file without one (as an older program or a copy leaves it) reads and is replaced alike.
TEST_F(WebSessionFileTest, TheFileIsReplacedThroughASecondFileAndALoneFileReadsTheSame) {
    fillState();
    fs::remove_all(home() / "temp");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U7", 3)) << "the folder is made when it is missing";
    const std::string first = expectedRecord();
    write("ANSIN12", ">*Jones, Mary");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U7", 3));
    const std::string second = expectedRecord();
    const fs::path spare = SpareFileOf(fileOf("U7"));
    EXPECT_EQ(fileText("U7"), second);
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(spare, kept));
    EXPECT_EQ(kept, first);
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(fileOf("U7")).permissions(), ownerOnly);
    EXPECT_EQ(fs::status(spare).permissions(), ownerOnly);

    fs::remove(spare);
    write("ANSIN12", ">*the user served before");
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U7", 3));
    EXPECT_EQ(look("ANSIN12"), ">*Jones, Mary");
    write("ANSIN12", ">*Brown, Ann");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U7", 3));
    EXPECT_EQ(fileText("U7"), expectedRecord());
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U7", 3));
    EXPECT_EQ(look("ANSIN12"), ">*Brown, Ann");
    for (const auto& entry : fs::directory_iterator(home() / "temp"))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp.spare") && entry.path() != spare) << entry.path();
}

TEST_F(WebSessionFileTest, NumbersAreWrittenWithTheBlankOfThePlainFormButTheActivityTime) {
    fillState();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U123", 3));
    struct Case {
        int slot;
        const char* text;
    };
    const Case cases[] = {
        {1000, " 44"},   {997, " 9"},  {996, "-1"},  {995, " 1"},     {994, " 1"},  {991, " 4020"},
        {990, " 70000"}, {988, " 3"},  {987, " 15"}, {986, " 5, 40"}, {985, " 12"}, {984, " 1024"},
        {983, " 768"},   {981, " 10"}, {979, " 2"},  {978, "36000"},
    };
    for (const Case& c : cases) EXPECT_EQ(cells().Value(c.slot), c.text) << c.slot;
}

TEST_F(WebSessionFileTest, FileHasTheLayoutOtherServiceInstancesRead) {
    engine().fileDetails().FileDetails = "NODATA";
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U1", 1));
    std::string file;
    ASSERT_TRUE(ReadWholeFile(fileOf("U1"), file));
    EXPECT_EQ(file.substr(0, 3), "HD4");
    EXPECT_EQ(file.substr(3, 3), std::string("\0\0\x06", 3));
    EXPECT_EQ(file.substr(6, 6), "NODATA");
    EXPECT_EQ(file.substr(12, 10), std::string(10, '\0'));
    // 1000 values, 50 overview entries, 5800 session names and 5800 values, then the table
    // (whose slot codes may hold the byte too: it runs to the end of the file).
    const std::size_t table = AccessQuestionTable(engine(), 98, "").size();
    EXPECT_EQ(std::count(file.begin(), file.end() - static_cast<std::ptrdiff_t>(table), '\xFF'),
              1000 + 50 + 5800 + 5800);
    EXPECT_EQ(fs::status(fileOf("U1")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(WebSessionFileTest, EmptyOrRefusedKeyWritesNothing) {
    for (const char* key : {"", "..\\x", "a b", "U1/../U2", "Z\xE9"}) {
        EXPECT_FALSE(WriteSessionBinaryFile(engine(), key, 1)) << key;
    }
    EXPECT_FALSE(fs::exists(home() / "temp"));
}

TEST_F(WebSessionFileTest, KeyWithoutAFileStartsFromAnEmptyInterviewAndCreatesNoFile) {
    fillState();
    EXPECT_FALSE(ReadSessionBinaryFile(engine(), "NEWUSER", 2));
    EXPECT_FALSE(fs::exists(fileOf("NEWUSER")));
    EXPECT_EQ(look("ANSIN12"), "");
    EXPECT_EQ(cells().Value(1), "");
    EXPECT_EQ(engine().fileDetails().FileDetails, "NODATA");
    EXPECT_EQ(engine().flow().OverviewList[1], "");
    EXPECT_EQ(look("-PERSON1"), "");
    EXPECT_EQ(look("KSTORE07"), "");
    EXPECT_EQ(table(98), "");
    EXPECT_EQ(engine().session().RouteEnd, 0);
    EXPECT_EQ(engine().sessions().ClientReference, "");
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(engine().service().SessionTexts[0], "");
    EXPECT_EQ(engine().service().ScreenWidthPixels, 640);
    EXPECT_EQ(engine().service().ScreenHeightPixels, 480);
    EXPECT_EQ(engine().service().BrowserKind, "IE");
}

TEST_F(WebSessionFileTest, NumberedSlotsNeverPassFromOneUserToTheNext) {
    write("KSTORE07", "first user's");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "FIRST", 1));
    write("KSTORE07", "second user's");
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "SECOND", 2));
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "FIRST", 1));
    EXPECT_EQ(look("KSTORE07"), "");
}

TEST_F(WebSessionFileTest, UnsetScreenAndBrowserComeBackAsTheDefaults) {
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U1", 1));
    engine().service().ScreenWidthPixels = 800;
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U1", 1));
    EXPECT_EQ(engine().service().ScreenWidthPixels, 640);
    EXPECT_EQ(engine().service().ScreenHeightPixels, 480);
    EXPECT_EQ(engine().service().BrowserKind, "IE");
}

TEST_F(WebSessionFileTest, EmptyActivityTimeLeavesTheSlotsTimeAsItIs) {
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U1", 1));
    std::string file;
    ASSERT_TRUE(ReadWholeFile(fileOf("U1"), file));
    // Slot 978 holds "0"; a file whose slot is empty restores no time.
    const std::size_t values = 3 + 3 + 6 + 10'000;  // "HD4", the length, "NODATA", the names
    std::size_t at = values;
    for (int slot = 1; slot < 978; ++slot) at = file.find('\xFF', at) + 1;
    ASSERT_EQ(file.substr(at, 2), "0\xFF");
    file.erase(at, 1);
    ASSERT_TRUE(ReplaceFileAtomically(fileOf("U1"), file));
    engine().service().SlotActivityTimes[5] = 1234;
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "U1", 5));
    EXPECT_EQ(engine().service().SlotActivityTimes.at(5), 1234);
}

TEST_F(WebSessionFileTest, EditionA3CarriesItsPackedDirectory) {
    engine().session().CompanyCode = "a3";
    sessionValues().BuildDirectoryBuffer();
    write("-PERSON1", "kept");
    sessionValues().EditPackedValues()[100] = "row 100";
    const std::string directory = sessionValues().DirectoryBuffer();
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "A3USER", 1));
    ASSERT_FALSE(ReadSessionBinaryFile(engine(), "OTHER", 2));
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "A3USER", 1));
    EXPECT_EQ(sessionValues().DirectoryBuffer(), directory);
    EXPECT_EQ(sessionValues().PackedValues()[100], "row 100");
}

TEST_F(WebSessionFileTest, NewNamesInTheServiceStopBeforeTheSessionFilesHousekeepingSlots) {
    int last = 0;
    for (int name = 1; name <= 1000; ++name) {
        const std::string slot = write("Q" + std::to_string(name), ">*answer");
        if (slot.empty()) break;
        last = slotOf(slot);
    }
    EXPECT_EQ(last, 972);
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "FULL", 1));
    ASSERT_TRUE(ReadSessionBinaryFile(engine(), "FULL", 1));
    EXPECT_EQ(look("Q972"), ">*answer");
}

TEST_F(WebSessionFileTest, FileCutShortIsAFailureAndStartsTheEmptyState) {
    write("ANSIN12", ">*kept");
    engine().service().BrowserKind = "Firefox";
    ASSERT_TRUE(WriteSessionBinaryFile(engine(), "U1", 1));
    std::string whole;
    ASSERT_TRUE(ReadWholeFile(fileOf("U1"), whole));
    const std::size_t names = 3 + 3 + 6;  // "HD4", the length, "NODATA"
    // Just before the terminator of field `count` after the names.
    auto beforeField = [&](int count) {
        std::size_t at = names + 10'000;
        for (int field = 1; field < count; ++field) at = whole.find('\xFF', at) + 1;
        return whole.find('\xFF', at);
    };
    const int sessionFields = 1000 + 50 + 2 * 5800;
    // Inside the header, the names, the values, the overview and the session table.
    for (const std::size_t cut :
         {std::size_t{4}, names + 5000, beforeField(500), beforeField(1020), beforeField(sessionFields)}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(ReplaceFileAtomically(fileOf("U1"), whole.substr(0, cut)));
        write("ANSIN12", ">*the user served before");
        EXPECT_FALSE(ReadSessionBinaryFile(engine(), "U1", 1));
        EXPECT_EQ(look("ANSIN12"), "");
        EXPECT_EQ(engine().fileDetails().FileDetails, "NODATA");
        EXPECT_EQ(engine().service().BrowserKind, "IE");
    }
    ASSERT_TRUE(ReplaceFileAtomically(fileOf("U1"), whole));
    EXPECT_TRUE(ReadSessionBinaryFile(engine(), "U1", 1));
    EXPECT_EQ(look("ANSIN12"), ">*kept");
    EXPECT_EQ(engine().service().BrowserKind, "Firefox");
}

}  // namespace
}  // namespace torvaline
