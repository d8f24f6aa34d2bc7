/*
 * Saves and loads whole interview files and checks that answers, document, route and housekeeping
 * values survive, and that a damaged file or a failed save does no harm to what was there. Most
 * tests go through the reserved names SAVE and LOAD, then look at the script flags, the load flag,
 * the message boxes and the bytes on disk. The engine is shared by all steps of a test, so state
 * is wiped or overwritten before a load to prove that a value came from the file. The later tests
 * start from an open will interview and compare it before and after each damaged load.
 */
#include "store/files/interview_file.h"
#include "app/help_topics.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/layout/document_layout.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/files/value_blocks.h"
#include "store/interview_fixture.h"
#include "store/store_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

// Whole files are compared by their first difference: their bytes are too many to print.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // When one text is the beginning of the other, the loop stops at the shorter length, and that
    // length is reported as the place of the difference.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto around = [at](const std::string& text) {
        // Shows 60 characters starting 20 before the difference, or from the beginning when it
        // lies nearer: a difference at byte 100 is shown from byte 80, one at byte 5 from byte 0.
        const std::size_t from = at < 20 ? 0 : at - 20;
        return ::testing::PrintToString(text.substr(from, 60));
    };
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at << ": " << around(actual) << " where "
                                         << around(expected) << " was expected";
}

// Drives the file code as a script would, through AccessStore, with "zz" as the starting edition.
// Tests that enlarge the store for edition a3 call routeAllBut again afterwards, so that the
// answers are on the route for the new setup too.
class InterviewFileTest : public testing::StoreTest {
protected:
    // A file read back has not been walked yet: its answers are read whatever the route.
    std::string look(std::string name, std::string option = "ANY") {
        return StoreTest::look(std::move(name), std::move(option));
    }
    void SetUp() override {
        useFixture("interview");
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        engine().session().CurrentFileName = "Smith.wq1";
        routeAllBut({});  // the interview as walked: every answer on the route
    }

    // Builds a fixture source into the file of the same name without ".src".
    std::string place(const std::string& fileName) {
        // The built bytes are returned as well as written, so a test can compare the disk with
        // them or damage a copy without reading the file again.
        std::string content = testing::BuildInterviewFixture(home() / (fileName + ".src"));
        writeFile(fileName, content);
        return content;
    }
    std::string contentOf(const std::string& fileName) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(home() / fileName, content)) << fileName;
        return content;
    }
    // The path is taken by value because AccessStore works on variables it may change; the
    // caller's text stays as it was.
    void save(std::string path) {
        std::string name = "SAVE";
        std::string option;
        store().AccessStore(name, path, option);
    }
    void load(std::string path) {
        std::string name = "LOAD";
        std::string option;
        store().AccessStore(name, path, option);
    }
    // Both flags are compared, since a save sets them as a pair: success 1 with failed 0, or the
    // reverse.
    bool saved() { return engine().scripts().ScriptSuccessFlag == 1 && engine().scripts().ScriptFailedFlag == 0; }
    StoreCells& cells() { return store().cells(); }
    InterviewFiles& files() { return engine().interviewFiles(); }
    std::vector<std::string> boxTitles() {
        std::vector<std::string> titles;
        for (const MessageBoxRequest& box : ui().shown) titles.push_back(box.title);
        return titles;
    }
};

TEST_F(InterviewFileTest, FixtureFilesLoadedAndSavedWithNothingChangedComeBackByteForByte) {
    // The three files are loaded one after another into the same engine, so anything left over
    // from the file before would show up as a difference in the saved bytes.
    for (const std::string name : {"smith.wq1", "smith.wq2", "jones_hd4.wq1"}) {
        SCOPED_TRACE(name);
        const std::string original = place(name);
        load(name);
        ASSERT_EQ(files().LoadFailedFlag, 0);
        save(name);
        EXPECT_TRUE(saved());
        EXPECT_TRUE(SameBytes(contentOf(name), original));
    }
}

// The save says whether it saved; the reserved name "SAVE" passes that to the scripts'
// FAILED and SUCCESS.
TEST_F(InterviewFileTest, SaveSaysWhetherItSavedAndTheScriptsSeeTheSame) {
    struct Case {
        const char* path;
        bool saved;
    };
    for (const Case& c : {Case{"smith.wq1", true}, Case{"no such folder\\smith.wq1", false}, Case{"", false}}) {
        SCOPED_TRACE(std::string("path '") + c.path + "'");
        std::string path = c.path;
        // The direct call and the reserved name are tried on the same path, so the returned value
        // and the script flags are checked against each other.
        EXPECT_EQ(SaveInterviewFile(engine(), path), c.saved);
        save(c.path);
        EXPECT_EQ(saved(), c.saved);
        EXPECT_EQ(engine().scripts().ScriptFailedFlag, c.saved ? 0 : 1);
    }
}

TEST_F(InterviewFileTest, LoadGivesBackEveryNameAndValueOfTheFile) {
    place("smith.wq1");
    load("smith.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(files().HeaderWord, "HD5");
    EXPECT_EQ(engine().fileDetails().FileDetails, "Version=5\r\nClient=John Smith\r\n");
    EXPECT_EQ(cells().StoreSize(), 1000);
    // A cell is ten characters, an 8-character code and two instance bytes. The length is passed
    // because the text holds a NUL, and the CR in it must not be taken for a line end. Slots 5 and
    // 6 have the same code and differ only in the order of these two bytes.
    EXPECT_EQ(cells().Cell(5), std::string("_CH100  \0\r", 10));
    EXPECT_EQ(cells().Cell(6), std::string("_CH100  \r\0", 10));
    EXPECT_EQ(cells().Value(3), ">*My house, with its contents");
    // The literal breaks after \xA3 because the digits of "500" would otherwise be read as part of
    // the hex escape.
    EXPECT_EQ(cells().Value(4),
              ">*Zo\xEB's caf\xE9, \xA3"
              "500 \xE0 la carte");
    EXPECT_EQ(cells().Value(7), ">*1 High Street&&Little Wittering");
    EXPECT_EQ(cells().Value(8), "   >*indented");
    EXPECT_EQ(look("ANSIN12"), ">*John Smith");
    EXPECT_EQ(engine().session().RouteEnd, 12);
    EXPECT_EQ(engine().document().tables().ParagraphCount, 3);
    EXPECT_EQ(engine().layout().LastPageLine(), 2);
    EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 1);
    EXPECT_EQ(engine().page().PackedNotes, "Call the client on Monday\xA7");
    EXPECT_TRUE(files().DocumentClearPending);
    EXPECT_EQ(engine().scripts().ScriptName, "OPNQ");  // the last script asked for
}

TEST_F(InterviewFileTest, SaveThenLoadGivesBackEveryNameAndValueByteForByte) {
    // The 128 byte values from 0x80 up are put into one answer, so a reader or writer that treats
    // any of them as a separator or converts them is caught.
    std::string everyHighByte;
    for (int c = 128; c <= 255; ++c) everyHighByte += static_cast<char>(c);
    write("ANSIN12", ">*Smith, John, Esq.");
    write("ANSIN13", ">*" + everyHighByte);
    // The CR and the LF are each turned into one "&" on the way through the file, so CR LF comes
    // back as "&&" and a lone CR or LF as a single "&".
    write("ANSIN14", "line one\r\nline two\rthree\nfour");
    cells().SetCell(20, std::string("_G103   \0\0", 10));
    cells().SetValue(20, ">*instance 0 with NULs");
    cells().SetCell(21, std::string("_G103   \r\n", 10));
    cells().SetValue(21, ">*instance with CR LF");
    const std::string names = cells().StoreNames();
    save("new.wq1");
    ASSERT_TRUE(saved());

    // INIT empties the store, and the check after it proves that; what is found later can only
    // have come from the file.
    look("INIT");
    ASSERT_EQ(look("ANSIN12"), "");
    load("new.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    // Only the first 990 cells of ten characters are compared. The last ten slots belong to the
    // housekeeping values, which the save itself fills in.
    EXPECT_TRUE(SameBytes(cells().StoreNames().substr(0, 9900), names.substr(0, 9900)));
    EXPECT_EQ(look("ANSIN12"), ">*Smith, John, Esq.");
    EXPECT_EQ(look("ANSIN13"), ">*" + everyHighByte);
    // Other readers split values at line ends, so CR and LF come back as "&".
    EXPECT_EQ(look("ANSIN14"), "line one&&line two&three&four");
    EXPECT_EQ(cells().Value(20), ">*instance 0 with NULs");
    EXPECT_EQ(cells().Value(21), ">*instance with CR LF");
}

TEST_F(InterviewFileTest, HousekeepingValuesTravelInTheLastTenSlots) {
    engine().session().RouteEnd = 25;
    engine().sessions().ClientReference = "SMI001";
    engine().session().StatusString = "Ab1";
    engine().document().tables().ParagraphCount = 14;
    engine().page().UpdateRequired = -1;
    engine().scripts().Settings.SaveAsRequired = 0;
    engine().page().NoteList[0] = "G01           a note";
    engine().layout().LastPageLine() = 3;
    ParseHelpTopicList(engine(), "|Gifts||||||||||");
    save("kept.wq1");
    ASSERT_TRUE(saved());
    // The values are written from the top slot downwards. A number that is not negative has a
    // blank where the minus sign would stand, hence " 25" but "-1".
    EXPECT_EQ(cells().Value(1000), " 25");
    EXPECT_EQ(cells().Value(999), "SMI001");
    EXPECT_EQ(cells().Value(998), "Ab1");
    EXPECT_EQ(cells().Value(997), " 14");
    EXPECT_EQ(cells().Value(996), "-1");
    EXPECT_EQ(cells().Value(995), " 0");
    // The hundred 0xC3 bytes are not part of the note: after the load below, the note comes back
    // exactly as it was set.
    EXPECT_EQ(cells().Value(994), "G01           a note" + std::string(100, '\xC3'));
    EXPECT_EQ(cells().Value(992), " 6030");
    EXPECT_EQ(cells().Value(991), "|Gifts||||||||||");
    const std::string file = contentOf("kept.wq1");
    // The paragraph count and the update flag are written twice, in slots 997 and 996 and again as
    // the two closing numbers of the file.
    EXPECT_TRUE(file.ends_with(" 14 -1 ")) << Right(file, 12);

    // Blanked so that the route end, update flag, note and page line checked after the load cannot
    // simply be the old ones still in memory.
    engine().layout().LastPageLine() = 0;
    engine().page().NoteList.fill({});
    engine().session().StatusString.clear();
    engine().page().UpdateRequired = 0;
    engine().session().RouteEnd = 0;
    load("kept.wq1");
    EXPECT_EQ(engine().session().RouteEnd, 25);
    EXPECT_EQ(engine().document().tables().ParagraphCount, 14);
    EXPECT_EQ(engine().page().UpdateRequired, -1);
    // The 0 written to slot 995 does not come back: after a load the flag reads 1.
    EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 1);
    EXPECT_EQ(engine().page().NoteList[0], "G01           a note");
    EXPECT_EQ(engine().layout().LastPageLine(), 3);
    EXPECT_EQ(JoinHelpTopicList(engine()), "|Gifts||||||||||");
}

TEST_F(InterviewFileTest, PageTopSurvivesEverySaveAndLoad) {
    // Three rounds, because the page line is packed into another number when saved; an error of
    // one in packing or unpacking would add up from round to round.
    for (int round = 0; round < 3; ++round) {
        engine().layout().LastPageLine() = 2;
        save("page.wq1");
        engine().layout().LastPageLine() = 0;
        load("page.wq1");
        EXPECT_EQ(engine().layout().LastPageLine(), 2) << "round " << round;
    }
}

TEST_F(InterviewFileTest, RouteEndStartsFromNothingInTheEditionsThatRebuildIt) {
    place("smith.wq1");
    // The fixture file holds a route end of 12, which the same load in edition zz gives back. In
    // b3 it is dropped.
    engine().session().CompanyCode = "b3";
    load("smith.wq1");
    EXPECT_EQ(engine().session().RouteEnd, 0);
}

TEST_F(InterviewFileTest, Hd4FileIsReadWithItsThousandCellsAndSavedAgainAsHd4) {
    std::string original = place("jones_hd4.wq1");
    // Edition a3's document has 400 rows: its edits section holds them all.
    const std::size_t edits = original.find("NEWEDITS");
    ASSERT_NE(edits, std::string::npos);
    // An empty row is 30 zero bytes, ten fields with a 3-character length of zero each. The
    // section of 100 rows, 3,000 bytes, is widened to 400 rows, 12,000 bytes; the eight characters
    // skipped are the word "NEWEDITS".
    original.replace(edits + 8, 100 * 30, std::string(400 * 30, '\0'));
    writeFile("jones_hd4.wq1", original);
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    store().SetStoreSize(2000);
    routeAllBut({});
    load("jones_hd4.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(files().HeaderWord, "HD4");
    EXPECT_EQ(cells().StoreSize(), 2000);  // the edition's size comes back, the new cells free
    EXPECT_EQ(look("ANSIN99", "ANY"), ">*the last cell a name may take");
    EXPECT_TRUE(cells().IsFree(1500));

    save("jones_hd4.wq1");
    ASSERT_TRUE(saved());
    const std::string file = contentOf("jones_hd4.wq1");
    ASSERT_EQ(file.substr(0, 3), "HD4");
    // The file details hold the client guides that a3's estate plan records on saving.
    EXPECT_EQ(engine().fileDetails().FileDetails, "CG=\r\n");
    // Six characters come before the details, the header word and the 3-character length. With
    // "CG=\r\n", five characters, the names begin at 11 and the values 10,000 further on.
    const std::size_t names = 6 + engine().fileDetails().FileDetails.size();
    std::size_t position = names + 10'000;
    // The reader is offered 2000 values but must stop after the thousand in the file, with the
    // position left on the edits section. Writing the store's 2000 cells under "HD4" would make
    // every reader of that header look for the edits in the wrong place.
    const std::vector<std::string> values = ReadPlainStoreValues(file, position, 2000);
    ASSERT_EQ(values.size(), 1000u);  // exactly the 1000 cells the header word promises
    EXPECT_EQ(values[0], ">*Peter Jones");
    // The list counts from 0 and the cells from 1, so this is slot 1000, the route end.
    EXPECT_EQ(values[999], " 7");
    EXPECT_EQ(file.compare(position, 8, "NEWEDITS"), 0);
}

TEST_F(InterviewFileTest, OlderHeaderWordBecomesHd5WhenTheStoreHoldsNamesPastItsThousandCells) {
    place("jones_hd4.wq1");
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    store().SetStoreSize(2000);
    routeAllBut({});
    load("jones_hd4.wq1");
    // Slot 1500 lies past the thousand cells an HD4 file has room for. Keeping the old header
    // would lose this answer, so the save has to change the word.
    cells().SetCell(1500, "ANSIN77   ");
    cells().SetValue(1500, ">*kept");
    save("jones_hd4.wq1");
    EXPECT_EQ(contentOf("jones_hd4.wq1").substr(0, 3), "HD5");
    look("INIT");
    load("jones_hd4.wq1");
    EXPECT_EQ(cells().Value(1500), ">*kept");
}

TEST_F(InterviewFileTest, StoreOfTwoThousandCellsReadsAllItsValues) {
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    store().SetStoreSize(2000);
    routeAllBut({});
    // Slot 1200 is in the upper half of the enlarged store, where a reader that stopped after a
    // thousand values would leave it empty.
    cells().SetCell(1200, "ANSIN88   ");
    cells().SetValue(1200, ">*far up the store");
    save("big.wq1");
    ASSERT_TRUE(saved());
    look("INIT");
    load("big.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(cells().Value(1200), ">*far up the store");
}

TEST_F(InterviewFileTest, FileWithoutHeaderWordBeginsWithItsNames) {
    // Details of another client are in place before the load. They must give way to "NODATA", or
    // the next save would write them into this client's file.
    engine().fileDetails().FileDetails = "Client=Someone Else\r\n";
    place("headerless.wq1");
    load("headerless.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(look("ANSIN12"), ">*Old Client");
    EXPECT_EQ(engine().session().RouteEnd, 9);
    // No details of the interview open before pass to this one.
    EXPECT_EQ(engine().fileDetails().FileDetails, "NODATA");
    save("headerless.wq1");
    EXPECT_EQ(contentOf("headerless.wq1").substr(0, 3), "HD5");
}

TEST_F(InterviewFileTest, FileOfTenThousandCharactersOrFewerIsNotRead) {
    const std::string small = place("small.wq1");
    ASSERT_LE(small.size(), 10'000u);
    write("ANSIN12", ">*still here");
    // A thousand names alone take 10,000 characters, so a file no longer than that has no room for
    // values. The flag reports failure, and the open interview is kept.
    load("small.wq1");
    EXPECT_EQ(files().LoadFailedFlag, -1);
    EXPECT_EQ(look("ANSIN12"), ">*still here");
}

TEST_F(InterviewFileTest, UnnamedOrMissingFileStartsANewInterviewWithoutReadingTheDisk) {
    // Here the load flag is -1 as well, yet the open interview is emptied and a new one begins.
    // The flag alone therefore does not tell a refused file from a new interview.
    for (const std::string path : {"C:\\DATA\\UNNAMED.WQ1", "missing.wq1"}) {
        SCOPED_TRACE(path);
        write("ANSIN12", ">*previous client");
        engine().document().tables().Row(1)[1] = "UE12345678 ";  // the previous client's document
        load(path);
        EXPECT_EQ(files().LoadFailedFlag, -1);
        EXPECT_EQ(look("ANSIN12"), "");
        EXPECT_TRUE(engine().document().tables().Empty());
        EXPECT_EQ(engine().session().CurrentQuestion, 1);
    }
    EXPECT_FALSE(fs::exists(home() / "missing.wq1"));
}

TEST_F(InterviewFileTest, MirrorPairFilesEndInOneAndTwoAndKeepTheirOwnClients) {
    place("smith.wq1");
    place("smith.wq2");
    // The second file of the pair is loaded first, then the first. The two names differ only in
    // the last digit, so a mix-up or a leftover from one spouse would show in the client's name.
    load("smith.wq2");
    EXPECT_EQ(look("ANSIN12"), ">*Mary Smith");
    EXPECT_EQ(engine().session().RouteEnd, 4);
    load("smith.wq1");
    EXPECT_EQ(look("ANSIN12"), ">*John Smith");
    EXPECT_EQ(look("ANSIN11"), "A");
    EXPECT_EQ(engine().fileDetails().FileDetails, "Version=5\r\nClient=John Smith\r\n");
}

TEST_F(InterviewFileTest, SaveThatFailsPartWayLeavesThePreviousFileWholeAndSaysSo) {
    const std::string previous = place("smith.wq1");
    load("smith.wq1");
    write("ANSIN12", ">*" + std::string(20'000, 'x'));  // the new file is larger than the old

    // A disk with room for the old file's size only.
    std::signal(SIGXFSZ, SIG_IGN);
    // Writing past the file size limit raises SIGXFSZ, which ends the process unless it is
    // ignored; ignored, the write just fails with an error. Only the soft limit is lowered, so
    // that it can be raised again without special rights.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    limit.rlim_cur = previous.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    save("smith.wq1");
    // Put back before any check, because the limit holds for the whole process and a check that
    // returned early would leave it in force for later tests.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 0);
    EXPECT_TRUE(SameBytes(contentOf("smith.wq1"), previous));
    ASSERT_EQ(boxTitles(), std::vector<std::string>{"Save Error"});
    EXPECT_NE(ui().shown[0].prompt.find("unchanged"), std::string::npos);
    // The new content is written to a temporary file whose name begins with a dot; after a failure
    // it must be gone.
    for (const auto& entry : fs::directory_iterator(home()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary file is left: " << entry.path();
}

TEST_F(InterviewFileTest, SaveIntoAFolderThatDoesNotExistFailsAndSaysSo) {
    save("no such folder\\smith.wq1");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(boxTitles(), std::vector<std::string>{"Save Error"});
}

TEST_F(InterviewFileTest, SaveWithAnEmptyPathOnAnUnnamedFileSetsFailedAndWritesNothing) {
    engine().session().CurrentFileName = "Unnamed.wq1";
    write("FILENAME", "Unnamed");
    // Set to success beforehand, so the check below shows that the refused save really resets it
    // and does not just leave an old value.
    engine().scripts().ScriptSuccessFlag = 1;
    save("");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 0);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(engine().scripts().ScriptName, "");  // no closing script
}

TEST_F(InterviewFileTest, SuccessfulSaveRunsTheClosingScriptAndMarksTheBufferWarningGiven) {
    save("done.wq1");
    EXPECT_TRUE(saved());
    // The closing script runs only after a save that worked; the test before checks that a refused
    // one leaves the script name empty.
    EXPECT_EQ(engine().scripts().ScriptName, "CLSQ");
    EXPECT_TRUE(engine().flow().NearCapacityWarningShown);
}

TEST_F(InterviewFileTest, InfoLengthAboveTenThousandIsReadFromItsLastTwoCharacters) {
    std::string file = place("smith.wq1");
    // The details are 30 characters; a first length byte of 1 makes the length 65,566.
    ASSERT_EQ(DecodeNumber3(file.substr(3, 3)), 30);
    // The length becomes 1 x 65,536 + 30 = 65,566. As this is above 10,000, only the last two
    // characters count and give 30 again, so the file still loads.
    file[3] = '\x01';
    writeFile("smith.wq1", file);
    load("smith.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(look("ANSIN12"), ">*John Smith");
}

TEST_F(InterviewFileTest, DamagedFileLeavesTheOpenInterviewAsItWasAndSaysSo) {
    std::string file = place("smith.wq1");
    // With 6 characters of header and 30 of details the names should run to character 10,036. The
    // cut leaves them 16 short, though the file passes the check on its size.
    file.resize(10'020);  // longer than 10,000 characters, but the names end early
    writeFile("smith.wq1", file);
    write("ANSIN12", ">*open interview");
    load("smith.wq1");
    EXPECT_EQ(files().LoadFailedFlag, -1);
    EXPECT_EQ(look("ANSIN12"), ">*open interview");
    EXPECT_EQ(boxTitles(), std::vector<std::string>{"Load Error"});
}

// A zeroed info length made the info block the first names: the load reported success over
// the open interview with every name some characters late, and a later save wrote that over
// the good file.
TEST_F(InterviewFileTest, AnInfoLengthThatDoesNotFitItsBlockIsDamage) {
    const std::string good = place("smith.wq1");
    ASSERT_EQ(DecodeNumber3(good.substr(3, 3)), 30);
    // The names start at 36: three characters of header word, three of length and 30 of details.
    const std::string names = good.substr(36);
    const std::string emptyList = good.substr(0, 3) + *EncodeNumber3(6) + "NODATA" + names;
    struct Case {
        std::string what;
        std::string file;
        bool loads;
    };
    // Only the three length characters change, so the block itself is whole and disagrees with its
    // length. That is the state a load has to recognise.
    const auto withLength = [](std::string file, int length) {
        file.replace(3, 3, *EncodeNumber3(length));
        return file;
    };
    const std::vector<Case> cases = {
        {"the file as written", good, true},
        {"the empty list as written", emptyList, true},
        {"a zeroed length", withLength(good, 0), false},
        {"a length cut short", withLength(good, 12), false},
        {"the empty list's length zeroed", withLength(emptyList, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes pile up from case to case, so they are cleared before each load; otherwise an
        // earlier error would be counted again.
        ui().shown.clear();
        write("ANSIN12", ">*open interview");
        writeFile("smith.wq1", c.file);
        load("smith.wq1");
        if (c.loads) {
            EXPECT_EQ(files().LoadFailedFlag, 0);
            EXPECT_EQ(look("ANSIN12"), ">*John Smith");
            EXPECT_TRUE(ui().shown.empty());
            continue;
        }
        EXPECT_EQ(files().LoadFailedFlag, -1);
        EXPECT_EQ(look("ANSIN12"), ">*open interview");
        ASSERT_EQ(boxTitles(), std::vector<std::string>{"Load Error"});
        EXPECT_NE(ui().shown[0].prompt.find("smith.wq1"), std::string::npos) << ui().shown[0].prompt;
        // The same damaged bytes are also offered to the other two users of such a file, the
        // status writer and the stencil loader, so that all three entries refuse what the load
        // refuses.
        EXPECT_FALSE(WithFileStatus(engine(), c.file, "X")) << "the status is not written into it";
        ui().shown.clear();
        LoadStencilFile(engine(), "smith.wq1");
        EXPECT_EQ(boxTitles(), std::vector<std::string>{"Load Error"}) << "nor is it a model";
        EXPECT_EQ(look("ANSIN12"), ">*open interview");
    }
}

// An info length off by a whole cell left every name one cell early or late: the load
// reported success over the open interview, the client's name read another answer, and a
// later save wrote that over the good file.
TEST_F(InterviewFileTest, EveryInfoLengthOffByUpToTwentyCellsIsDamage) {
    for (const std::string name : {"smith.wq1", "jones_hd4.wq1"}) {
        const std::string good = place(name);
        const int length = DecodeNumber3(good.substr(3, 3));
        // The offsets go character by character from 20 short to 200 over. Multiples of ten are
        // the hard ones: the names then still line up with the 10-character cells, only one or
        // more slots early or late.
        for (int off = -2 * 10; off <= 20 * 10; ++off) {
            // An offset of 0 is the undamaged file, tried after the loop, and a length below zero
            // cannot be encoded.
            if (off == 0 || length + off < 0) continue;
            SCOPED_TRACE(name + " with its info length " + std::to_string(off) + " characters off");
            std::string damaged = good;
            damaged.replace(3, 3, *EncodeNumber3(length + off));
            writeFile(name, damaged);
            ui().shown.clear();
            write("ANSIN12", ">*open interview");
            load(name);
            // These stop the test at the first failure, because up to 220 offsets are tried for
            // each file and one wrong rule would fail a great many of them.
            ASSERT_EQ(files().LoadFailedFlag, -1);
            ASSERT_EQ(boxTitles(), std::vector<std::string>{"Load Error"});
            ASSERT_EQ(look("ANSIN12"), ">*open interview");
            EXPECT_EQ(contentOf(name), damaged) << "the file is left as it was";
        }
        // The same file with its length as written loads.
        writeFile(name, good);
        ui().shown.clear();
        load(name);
        EXPECT_EQ(files().LoadFailedFlag, 0) << name;
        EXPECT_TRUE(ui().shown.empty()) << name;
    }
}

// The details of an outside header file need not end their last line, nor end lines with
// CR LF; the file saved with them must still load.
TEST_F(InterviewFileTest, DetailsWithoutLineEndsAreSavedAsALineList) {
    struct Case {
        std::string details;
        std::string saved;
    };
    // A lone LF and a lone CR each become CR LF, and a last line without an end gets one.
    // "Client=Ann Lee" is 14 characters in memory and 16 in the file, so the length written has to
    // be that of the changed text.
    const std::vector<Case> cases = {
        {"Client=Ann Lee", "Client=Ann Lee\r\n"},
        {"Client=Ann Lee\nVersion=5\n", "Client=Ann Lee\r\nVersion=5\r\n"},
        {"Client=Ann Lee\rVersion=5", "Client=Ann Lee\r\nVersion=5\r\n"},
        {"Client=Ann Lee\r\n", "Client=Ann Lee\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.details));
        write("ANSIN12", ">*Ann Lee");
        engine().fileDetails().FileDetails = c.details;
        save("lee.wq1");
        ASSERT_TRUE(saved());
        // The answer is overwritten between save and load, so finding "Ann Lee" again proves that
        // the file was read.
        write("ANSIN12", ">*open interview");
        load("lee.wq1");
        ASSERT_EQ(files().LoadFailedFlag, 0) << (ui().shown.empty() ? "" : ui().shown.back().prompt);
        EXPECT_EQ(engine().fileDetails().FileDetails, c.saved);
        EXPECT_EQ(engine().fileDetails().GetFileDetail("Client"), "Ann Lee");
        EXPECT_EQ(look("ANSIN12"), ">*Ann Lee");
    }
}

TEST_F(InterviewFileTest, FileThatCannotBeReadLeavesTheOpenInterviewAsItWas) {
    // A folder with the name of an interview file exists but cannot be read. It must not be taken
    // for a file that is not there, because that would start a new interview over the open one.
    fs::create_directories(home() / "folder.wq1");
    write("ANSIN12", ">*open interview");
    load("folder.wq1");
    EXPECT_EQ(files().LoadFailedFlag, -1);
    EXPECT_EQ(look("ANSIN12"), ">*open interview");
    EXPECT_EQ(boxTitles(), std::vector<std::string>{"Load Error"});
}

TEST_F(InterviewFileTest, LoadedFileGivesTheInterviewItsFolder) {
    const std::string content = testing::BuildInterviewFixture(home() / "smith.wq1.src");
    // The file lies in a subfolder, written with "/" here and asked for with "\\". The interview's
    // folder is kept in the second form, with its closing separator.
    writeFile("clients/smith/Smith.wq1", content);
    load("clients\\smith\\Smith.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(store().InterviewFolder, "clients\\smith\\");
    // Nothing exists under this name, so a new interview begins, and the folder of the one before
    // must not stay with it.
    load("unnamed.wq1");
    EXPECT_EQ(store().InterviewFolder, "");
}

TEST_F(InterviewFileTest, EditionE8ScramblesTheDetailsAndTheValuesAndReadsThemBack) {
    engine().session().CompanyCode = "e8";
    write("ANSIN12", ">*Secret, Client");
    // The signature holds a NUL in the middle, so its length is given; a copy that stopped at the
    // NUL would lose two of the three bytes.
    files().SignatureText = std::string("\xFF\x00\x55", 3);
    save("scrambled.wq1");
    ASSERT_TRUE(saved());
    const std::string file = contentOf("scrambled.wq1");
    // Character 6 is where the details begin, right after the header word and the length, so the
    // mark is the first thing a reader meets there.
    EXPECT_EQ(file.substr(6, 3), "ENC");
    EXPECT_EQ(file.find("Secret"), std::string::npos);
    EXPECT_EQ(engine().fileDetails().GetFileDetail("FileType"), "Encrypted");

    // Store, signature and details are all emptied, so each of the values checked next has to come
    // out of the scrambled file.
    look("INIT");
    files().SignatureText.clear();
    engine().fileDetails().FileDetails = "NODATA";
    load("scrambled.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(look("ANSIN12"), ">*Secret, Client");
    EXPECT_EQ(files().SignatureText, std::string("\xFF\x00\x55", 3));
    // The image is rebuilt from the signature text during the load; it is not enough for the text
    // alone to return.
    EXPECT_EQ(files().SignatureImage.points.size(), 12u);
    EXPECT_EQ(engine().fileDetails().GetFileDetail("FileType"), "Encrypted");

    // A plain file opened next carries no signature: the signed client's stays behind.
    engine().session().CompanyCode = "zz";
    save("plain.wq1");
    // A signature is put in memory after the plain file is saved. The load must remove both the
    // text and the image, or the next client would appear to have signed.
    files().SignatureText = std::string("\x00", 1);
    load("plain.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(files().SignatureText, "");
    EXPECT_TRUE(files().SignatureImage.points.empty());
}

TEST_F(InterviewFileTest, EditionsA5AndA1CarryTheEditHistoryAfterTheTrailer) {
    engine().session().CompanyCode = "a1";
    EditHistory& history = files().History;
    history.RecordHistoricEdit(engine(), 3, 1);
    history.Rows[1][2] = "original, text\r\nwith a break";
    history.Rows[1][7] = "current text";
    engine().document().tables().ParagraphCount = 4;
    save("history.wq1");
    ASSERT_TRUE(saved());
    // The closing numbers are the paragraph count 4 and the update flag 0, and the history follows
    // at once. In these editions the file therefore does not end with its trailer.
    EXPECT_NE(contentOf("history.wq1").find(" 4  0 EDITHISTORY"), std::string::npos);

    // The rows in memory are dropped first, so that the recorded edit can only return from the
    // file.
    history.Clear();
    load("history.wq1");
    ASSERT_EQ(history.EditHistoryCount, 1);
    EXPECT_EQ(history.Rows[1][0], "O");
    EXPECT_EQ(history.Rows[1][2], "original, text\r\nwith a break");
    EXPECT_EQ(history.Rows[1][7], "current text");
    // The clock is not set in this test, so this is the time the fixture starts with. It must be
    // the time of recording, not of loading.
    EXPECT_EQ(history.Rows[1][10], "2026-01-01 09:00");
}

TEST_F(InterviewFileTest, DocumentEditsOfTheFileAreWrittenBackUnchanged) {
    std::string file = place("smith.wq1");
    // A document row with a user edit: ten fields of a 3-character length and the text.
    const std::size_t edits = file.find("NEWEDITS");
    ASSERT_NE(edits, std::string::npos);
    std::string row;
    // The fifth field holds NUL bytes and others are empty, so only the stored lengths can tell
    // where one field ends and the next begins.
    for (const std::string& field : {std::string("1"), std::string("UE12345678 "), std::string("edited text"),
                                     std::string(), std::string("\x01\x00\x00", 3), std::string(), std::string("P"),
                                     std::string("edited text"), std::string("Start"), std::string("End")})
        row += *EncodeNumber3(static_cast<int>(field.size())) + field;
    // The 30 characters replaced are one empty row, ten lengths of zero; the rows after it keep
    // their form and only move back.
    file.replace(edits + 8, 30, row);
    writeFile("smith.wq1", file);
    load("smith.wq1");
    save("smith.wq1");
    EXPECT_TRUE(SameBytes(contentOf("smith.wq1"), file));
}

TEST_F(InterviewFileTest, StencilGivesTheModelsAnswersFromQuestionAnsin1kOnward) {
    // The model: twelve questions in slots 1 to 12, "ANSIN1K" the twelfth.
    std::string model = "header \"HD5\"\ndetails \"Model=1\\r\\n\"\n";
    for (int slot = 1; slot <= 12; ++slot) {
        const std::string code = slot == 12 ? "ANSIN1K" : "ANSQ" + std::to_string(slot);
        model += "cell " + std::to_string(slot) + " pad 8 \"" + code + "\" \"  \"\n";
        model += "value " + std::to_string(slot) + " \">*model " + std::to_string(slot) + "\"\n";
    }
    model += "cell 13 pad 8 \"ANSQ13\" \"  \"\nvalue 13 \">*model 13\"\nemptyedits 100\ntrailer \" 0  0 \"\n";
    writeFile("model.wq1", testing::BuildInterviewFixtureText(model, "model"));
    // The open interview uses the same codes in the same slots as the model, with other values, so
    // each answer shows which side it came from.
    for (int slot = 1; slot <= 13; ++slot) {
        const std::string code = slot == 12 ? "ANSIN1K" : "ANSQ" + std::to_string(slot);
        cells().SetCell(slot, code);
        cells().SetValue(slot, ">*current " + std::to_string(slot));
    }
    // Question k keeps its answer in slot k.
    AccessQuestionTable(engine(), 100, "");
    // An entry is 14 characters wide and its first three hold the slot number. SetMid counts from
    // 1, so question 12 is written at 11 x 14 + 1 = 155.
    for (int k = 1; k <= 13; ++k) SetMid(engine().flow().QuestionEntries, (k - 1) * 14 + 1, *EncodeNumber3(k));
    engine().session().QuestionCount = 13;

    std::string name = "STENCIL ";
    std::string path = "model.wq1";
    std::string option;
    store().AccessStore(name, path, option);

    EXPECT_EQ(engine().session().CurrentQuestion, 12);
    // Answers before question 12 stay those of the open interview; from the question coded
    // "ANSIN1K" on, the model's answers take over, and that question becomes the current one.
    EXPECT_EQ(look("ANSQ1"), ">*current 1");
    EXPECT_EQ(look("ANSQ11"), ">*current 11");
    EXPECT_EQ(look("ANSIN1K"), ">*model 12");
    EXPECT_EQ(look("ANSQ13"), ">*model 13");
    EXPECT_EQ(engine().fileDetails().FileDetails, "Model=1\r\n");
    // The stencil tables are released once the model is laid under the interview.
    EXPECT_EQ(store().StencilNames, "");
    // Released means one empty entry, not a list of length zero.
    EXPECT_EQ(files().StencilValues, std::vector<std::string>(1));
}

// The open interview as far as a damaged load could change it: its file as a save would
// write it now (to another name), and the values beside the store.
struct OpenInterview {
    std::string bytes;
    std::string fileName;
    std::string folder;
    std::int16_t routeEnd = 0;
    std::int16_t paragraphCount = 0;
    std::int16_t pageTop = 0;
    std::string details;
};

// Opens a whole will interview before each test and keeps its bytes in will_, the undamaged
// original from which the damaged copies are cut. The refusal check works by building the open
// interview's file before and after a load and comparing the two, so a change in any stored value
// shows.
class DamagedInterviewTest : public InterviewFileTest {
protected:
    void SetUp() override {
        InterviewFileTest::SetUp();
        // The product's option letters, which the file's edits section ends with.
        engine().editing().OptionLetters = "ED";
        will_ = place("will.wq1");
        load("will.wq1");
        ASSERT_EQ(files().LoadFailedFlag, 0);
        engine().session().CurrentFileName = "will.wq1";
        ui().shown.clear();
    }
    OpenInterview open(const std::string& copyName) {
        OpenInterview state;
        // The plain values are read before the file is built, so nothing the building might touch
        // can get into them.
        state.fileName = engine().session().CurrentFileName;
        state.folder = store().InterviewFolder;
        state.routeEnd = engine().session().RouteEnd;
        state.paragraphCount = engine().document().tables().ParagraphCount;
        state.pageTop = engine().layout().LastPageLine();
        state.details = engine().fileDetails().FileDetails;
        std::string error;
        EXPECT_TRUE(BuildInterviewFile(engine(), InterviewFileForm::PlainCopy, state.bytes, error)) << error;
        writeFile(copyName, state.bytes);
        return state;
    }
    // Loads `damaged` as "damaged.wq1": the load must fail, say so naming the file, and
    // leave the open interview as it was.
    void expectRefused(const std::string& damaged, const OpenInterview& before) {
        // The damaged copy has its own name, so the message can be checked for that name and the
        // good file on disk is not touched.
        writeFile("damaged.wq1", damaged);
        ui().shown.clear();
        load("damaged.wq1");
        EXPECT_EQ(files().LoadFailedFlag, -1);
        ASSERT_EQ(boxTitles(), std::vector<std::string>{"Load Error"});
        EXPECT_NE(ui().shown[0].prompt.find("damaged.wq1"), std::string::npos);
        const OpenInterview after = open("after.wq1");
        EXPECT_TRUE(SameBytes(after.bytes, before.bytes));
        EXPECT_EQ(after.fileName, before.fileName);
        EXPECT_EQ(after.folder, before.folder);
        EXPECT_EQ(after.routeEnd, before.routeEnd);
        EXPECT_EQ(after.paragraphCount, before.paragraphCount);
        EXPECT_EQ(after.pageTop, before.pageTop);
        EXPECT_EQ(after.details, before.details);
    }
    // Where the edits section begins: after the names and the thousand value lines.
    std::size_t editsStart() const { return will_.find("NEWEDITS"); }
    // Searched from the end, because the same six characters might also stand in a value. They are
    // the paragraph count 3 and the update flag 0.
    std::size_t trailerStart() const { return will_.rfind(" 3  0 "); }
    std::string will_;
};

TEST_F(DamagedInterviewTest, TheFixtureIsAWholeWillInterview) {
    EXPECT_GT(will_.size(), 15'000u);
    EXPECT_EQ(engine().session().RouteEnd, 57);
    EXPECT_EQ(engine().document().tables().ParagraphCount, 3);
    EXPECT_EQ(engine().layout().LastPageLine(), 2);
    EXPECT_EQ(look("ANSIN12"), ">*Margaret Anne Ellis");
    ASSERT_NE(editsStart(), std::string::npos);
    // Guards the offsets the damage cases rest on: if the fixture text changed, they would
    // otherwise hit other places without anyone noticing.
    EXPECT_EQ(trailerStart() + 6, will_.size());
}

TEST_F(DamagedInterviewTest, EveryDamagedCopyIsRefusedAndTheOpenInterviewStaysAsItWas) {
    const OpenInterview before = open("before.wq1");
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Cut at every 512 bytes past the 10,000 a file must exceed to be read at all, up to
    // the trailer.
    for (std::size_t cut = 10'240; cut < trailerStart(); cut += 512)
        cases.push_back({"cut at " + std::to_string(cut), will_.substr(0, cut)});
    cases.push_back({"cut just before the edits section", will_.substr(0, editsStart())});
    // One character before the trailer is the last option letter, so the edits section is short by
    // a single byte, the smallest cut that must be refused.
    cases.push_back({"cut just before the trailer", will_.substr(0, trailerStart() - 1)});
    // Overwrites without changing the file's length, so the offsets worked out from the original
    // still hold in the copy.
    auto withBytes = [&](std::size_t at, std::string_view bytes) {
        std::string copy = will_;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const std::size_t firstField = editsStart() + 8;
    cases.push_back({"info length past the end", withBytes(3, std::string("\x00\xFF\xFF", 3))});
    cases.push_back({"info length huge", withBytes(3, "\xFF\xFF\xFF")});
    cases.push_back({"first edits field length huge", withBytes(firstField, "\xFF\xFF\xFF")});
    // What is left of the file after the first length. One more than this runs past the end.
    // Exactly this much stays inside the file, but swallows the other fields and the trailer, so a
    // check against the end of the file is not enough.
    const std::size_t rest = will_.size() - firstField - 3;
    cases.push_back(
        {"first edits field one past the end", withBytes(firstField, *EncodeNumber3(static_cast<int>(rest + 1)))});
    cases.push_back(
        {"first edits field to the end exactly", withBytes(firstField, *EncodeNumber3(static_cast<int>(rest)))});
    const std::size_t letters = trailerStart() - 5;  // the option letters' length, "ED" after it
    ASSERT_EQ(will_.substr(letters + 3, 2), "ED");
    // Only "ED" belongs to the letters. A length of 5 also takes the first three characters of the
    // trailer; a length of 100 goes beyond the eight characters that are left.
    cases.push_back({"option letters running into the trailer", withBytes(letters, *EncodeNumber3(5))});
    cases.push_back({"option letters running past the end", withBytes(letters, *EncodeNumber3(100))});
    // The value is 13 characters long with its mark, so the two characters after it are CR and LF.
    // Without them two values run together and the section holds one line too few.
    cases.push_back({"a value line end lost", withBytes(will_.find(">*David Ellis\r\n") + 13, "xx")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.bytes, before);
    }
}

TEST_F(DamagedInterviewTest, InTheHistoryEditionsTheEditsSectionMayNotRunIntoTheTrailerEither) {
    // The edition is changed with an interview already open, so the table is emptied to get the
    // row count that a1 writes and expects back.
    engine().session().CompanyCode = "a1";
    ClearDocumentTable(engine());  // the empty document of the edition's 150 rows
    files().History.RecordHistoricEdit(engine(), 3, 1);
    save("history.wq1");
    ASSERT_TRUE(saved());
    // Loading the file just saved makes it the open interview, so the state taken next is the one
    // a refused load must leave alone.
    load("history.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    const OpenInterview before = open("before.wq1");
    std::string file = contentOf("history.wq1");
    const std::size_t trailer = file.find(" 3  0 EDITHISTORY");
    ASSERT_NE(trailer, std::string::npos);
    // As the history follows the trailer here, four characters too many still lie well inside the
    // file. The overrun shows only when the section's end is compared with the place of the
    // trailer.
    file.replace(trailer - 3, 3, *EncodeNumber3(4));  // the option letters take " 3  "
    expectRefused(file, before);
}

TEST_F(DamagedInterviewTest, AFileCutOnlyInsideItsTrailerStillLoads) {
    // Runs from a file with no trailer at all to one that lacks only its last character. The
    // paragraph count is also kept in slot 997, so nothing is lost without the closing numbers.
    for (std::size_t cut = trailerStart(); cut < will_.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeFile("cut.wq1", will_.substr(0, cut));
        ui().shown.clear();
        load("cut.wq1");
        EXPECT_EQ(files().LoadFailedFlag, 0);
        EXPECT_TRUE(ui().shown.empty());
        EXPECT_EQ(engine().session().RouteEnd, 57);
        EXPECT_EQ(engine().document().tables().ParagraphCount, 3);
    }
}

TEST_F(DamagedInterviewTest, TenLoadsAndSavesKeepEveryByte) {
    // Ten rounds, each compared with the first file and not with the round before, so a slow drift
    // of a single byte is found as well.
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        save("will.wq1");
        ASSERT_TRUE(saved());
        EXPECT_TRUE(SameBytes(contentOf("will.wq1"), will_));
        load("will.wq1");
        ASSERT_EQ(files().LoadFailedFlag, 0);
    }
}

TEST_F(DamagedInterviewTest, AWillFileKeepsItsClientReferenceAndStatusLettersThroughLoadAndSave) {
    // Opened without the explorer: nothing in the session gives either.
    engine().sessions().ClientReference.clear();
    engine().session().StatusString.clear();
    load("will.wq1");
    ASSERT_EQ(files().LoadFailedFlag, 0);
    EXPECT_EQ(engine().sessions().ClientReference, "ELL0042");
    EXPECT_EQ(engine().session().StatusString, "CW");
    save("will.wq1");
    ASSERT_TRUE(saved());
    EXPECT_TRUE(SameBytes(contentOf("will.wq1"), will_));

    // Values the session gives are the newer ones.
    engine().sessions().ClientReference = "ELL0043";
    engine().session().StatusString = "CWS";
    load("will.wq1");
    save("will.wq1");
    load("will.wq1");
    EXPECT_EQ(cells().Value(999), "ELL0043");
    EXPECT_EQ(cells().Value(998), "CWS");
}

// The steps of the replacement the save is made with, each failed in turn.
ReplaceStep failingStep = ReplaceStep::Open;
// Called before each step of the replacement; 0 lets the step go on and an error number makes it
// fail. The step to fail is kept outside the function, because the check is given nothing but the
// current step.
int failStep(ReplaceStep step) { return step == failingStep ? EIO : 0; }

TEST_F(DamagedInterviewTest, ASaveFailingAtAnyStepLeavesTheOldFileWholeAndSaysSo) {
    write("ANSIN12", ">*Margaret Ellis, changed");
    for (const ReplaceStep step : {ReplaceStep::Open, ReplaceStep::Chmod, ReplaceStep::Write, ReplaceStep::Fsync,
                                   ReplaceStep::Close, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        ui().shown.clear();
        failingStep = step;
        SetReplaceStepCheck(failStep);
        save("will.wq1");
        // The check is removed before anything is asserted. An assertion that ended the test early
        // would otherwise leave it installed, and later saves would fail too.
        SetReplaceStepCheck(nullptr);
        EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
        EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 0);
        ASSERT_EQ(boxTitles(), std::vector<std::string>{"Save Error"});
        // This is the system's text for EIO, so the cause returned by the failing step has to
        // reach the user's message.
        EXPECT_NE(ui().shown[0].prompt.find("Input/output error"), std::string::npos) << ui().shown[0].prompt;
        EXPECT_TRUE(SameBytes(contentOf("will.wq1"), will_));
        for (const auto& entry : fs::directory_iterator(home()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left: " << entry.path();
    }
    // With the check gone the same save works, so no failed attempt left anything behind that
    // blocks the next one.
    save("will.wq1");
    EXPECT_TRUE(saved());
}

TEST_F(DamagedInterviewTest, ASaveIntoAPlaceThatCannotHoldFilesFailsForEveryUser) {
    // A path below an ordinary file cannot be written, not even by root.
    writeFile("plain.txt", "an ordinary file");
    // The folder part of the path names an ordinary file. The message must name it, and the file
    // must keep its content.
    save("plain.txt\\will.wq1");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    ASSERT_EQ(boxTitles(), std::vector<std::string>{"Save Error"});
    EXPECT_NE(ui().shown[0].prompt.find("plain.txt"), std::string::npos);
    EXPECT_EQ(contentOf("plain.txt"), "an ordinary file");
}

TEST_F(DamagedInterviewTest, ASaveRemovesTheTemporaryFilesAKilledSaveLeftBehind) {
    // A leftover is known by its whole pattern: a dot, the interview's file name, a number and
    // ".tmp". The second name has no number and the third belongs to another interview, so both
    // must stay.
    writeFile(".will.wq1.123456.tmp", "half a file");
    writeFile(".will.wq1.tmp", "not a temporary file of this program");
    writeFile(".other.wq1.55.tmp", "another interview's");
    // A save still writing holds a lock on its temporary file.
    writeFile(".will.wq1.777.tmp", "being written");
    // The leading "::" is needed because the fixture has an open() of its own, which would be
    // found first.
    const int busy = ::open((home() / ".will.wq1.777.tmp").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    // A flock lock belongs to the opened file, not to the process. The save opens the file anew
    // and is therefore kept off even though it runs in the same process. The descriptor stays open
    // until the save is over, as closing it ends the lock.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    save("will.wq1");
    ::close(busy);
    ASSERT_TRUE(saved());
    EXPECT_FALSE(fs::exists(home() / ".will.wq1.123456.tmp"));
    EXPECT_TRUE(fs::exists(home() / ".will.wq1.tmp"));
    EXPECT_TRUE(fs::exists(home() / ".other.wq1.55.tmp"));
    EXPECT_TRUE(fs::exists(home() / ".will.wq1.777.tmp"));
}

// Saves killed at random moments: the file is always the whole old one or the whole new
// one, and the next save clears what the killed ones left.
TEST_F(DamagedInterviewTest, SavesKilledAtRandomMomentsLeaveTheWholeOldOrTheWholeNewFile) {
    std::string contents[2];
    // The two versions differ by 3,000 characters, so a mixture of both or a file cut short can
    // equal neither of the recorded contents.
    for (int version = 0; version < 2; ++version) {
        write("ANSIN12",
              ">*version " + std::to_string(version) + std::string(static_cast<std::size_t>(version) * 3000, 'x'));
        save("will.wq1");
        save("will.wq1");
        ASSERT_TRUE(saved());
        contents[version] = contentOf("will.wq1");
    }
    // The seed is fixed, so the waiting times are the same on each run, though the point the child
    // has reached by then still varies.
    std::mt19937 random(20261227);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The child works on its own copy of the engine, so the parent's interview stays as it is
        // while the child changes the answer; the two share only the files on disk.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int save = 0; save < 2000; ++save) {
                const int version = save % 2;
                write("ANSIN12", ">*version " + std::to_string(version) +
                                     std::string(static_cast<std::size_t>(version) * 3000, 'x'));
                // "this->" is needed because the loop counter is also called save and hides the
                // method.
                this->save("will.wq1");
            }
            ::_exit(0);
        }
        // Between 0.2 and 40 milliseconds, so the kill may come before the first save, in the
        // middle of one or between two.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 40'000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the file is read. Its locks end with it,
        // which lets the last save recognise its temporary files as leftovers.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = contentOf("will.wq1");
        EXPECT_TRUE(now == contents[0] || now == contents[1]) << "a file of " << now.size() << " bytes";
    }
    // One ordinary save must both work and remove what up to twelve killed children left in the
    // folder.
    save("will.wq1");
    ASSERT_TRUE(saved());
    for (const auto& entry : fs::directory_iterator(home()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left: " << entry.path();
}

}  // namespace
}  // namespace torvaline
