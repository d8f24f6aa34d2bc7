/*
 * Covers the tables of answers taken from related interview files: looking answers up, loading the
 * files, choosing which files to load, and turning a couple's common file round for the second
 * person. Files are built from readable sources, loaded into the first table or its Second table,
 * and then read back by name. A lookup tries the first table before the second and leaves its
 * outcome in PreviousResponseFlag, so the flag must be read before the next lookup. Loading must
 * leave the open interview's own header word and instance step as they were.
 */
#include "store/answers/previous_responses.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "foundation/system/main_commands.h"

#include "engine/session.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "store/files/interview_file.h"
#include "store/mirror_fixture.h"

namespace torvaline {
namespace {

// The helpers read and fill the tables of the engine's one previous-response store, so the loads
// and lookups within a test build on each other.
class PreviousResponseStoreTest : public testing::MirrorTest {
protected:
    // The name is taken by value because GetPreviousResponse may shorten the string it is handed.
    // The test of that shortening calls the function directly.
    std::string lookup(std::string name, const std::string& current = {}, std::int16_t flag = 0) {
        return GetPreviousResponse(engine(), name, current, flag);
    }
    std::int16_t lastFlag() { return previous().PreviousResponseFlag; }
    // A related file of `cells` cells from a readable source (see interview_fixture.h).
    void placeSource(const std::string& fileName, const std::string& source) {
        writeFile(fileName, testing::BuildInterviewFixtureText(source, fileName));
    }
    // Title and prompt are joined so that one comparison checks the number of boxes, their order
    // and their wording.
    std::vector<std::string> boxPrompts() {
        std::vector<std::string> prompts;
        for (const MessageBoxRequest& box : ui().shown) prompts.push_back(box.title + ": " + box.prompt);
        return prompts;
    }
};

TEST_F(PreviousResponseStoreTest, ALookupFindsCellStartsInTheFirstTableThenTheSecond) {
    // A cell is ten characters, an eight-character code and a two-character instance, and cell n
    // goes with Values[n]. "ANSIN12" also occurs at the second character of cell 1, so a plain
    // text search would stop there and return Values[1].
    previous().Names = "XANSIN12  " + instanced("_G103", 2) + "ANSIN12 " + EncodeNumber2(7);
    previous().Values[1] = ">*inside another cell";
    previous().Values[2] = ">*second gift";
    previous().Values[3] = ">*Alan";
    previous().Second.Names = instanced("_G103", 3);
    previous().Second.Values[1] = ">*third gift";

    // A plain name matches its code whatever the instance; a "_" name its whole cell.
    std::string name = "ANSIN12xyz";
    EXPECT_EQ(GetPreviousResponse(engine(), name, ">*now", 0), ">*now");
    EXPECT_EQ(name, "ANSIN12x");  // cut to its code, which no cell has
    EXPECT_EQ(lookup("ANSIN12"), ">*Alan");
    EXPECT_EQ(lastFlag(), 0);
    EXPECT_EQ(lookup(instanced("_G103", 2)), ">*second gift");
    EXPECT_EQ(lookup(instanced("_G103", 3)), ">*third gift");
    // Instance 4 is in neither table. The caller's current answer comes back, and the flag -1
    // tells this apart from an answer that was found.
    EXPECT_EQ(lookup(instanced("_G103", 4), ">*current"), ">*current");
    EXPECT_EQ(lastFlag(), -1);
    EXPECT_EQ(lookup("NSIN12", ">*current"), ">*current");  // only at cell starts
}

TEST_F(PreviousResponseStoreTest, AdoptionStatesFollowTheFlagAndAChangedAnswerIsOfferedAgain) {
    loadFirstClient();
    // The last argument records the user's decision: 1 marks the earlier answer as adopted, and 2,
    // further down, marks it as declined. Passing 0 only asks for the state.
    EXPECT_EQ(lookup("GNAMES", ">*Mary", 1), ">*Alan");
    EXPECT_EQ(lastFlag(), 1);
    EXPECT_EQ(lookup("GNAMES", ">*Alan"), ">*Alan");
    EXPECT_EQ(lastFlag(), 1);  // adopted and unchanged
    // The current answer no longer equals the adopted ">*Alan", so the state falls from 1 back to
    // 0 and the earlier answer can be offered again.
    EXPECT_EQ(lookup("GNAMES", ">*Alan Peter"), ">*Alan");
    EXPECT_EQ(lastFlag(), 0);  // changed on the page since
    lookup("GNAMES", ">*Mary", 2);
    EXPECT_EQ(lookup("GNAMES", ">*Mary"), ">*Alan");
    EXPECT_EQ(lastFlag(), 2);  // a declined answer stays declined
}

TEST_F(PreviousResponseStoreTest, ARelatedFileLeavesTheOpenInterviewsHeaderWordAndInstanceStep) {
    ASSERT_EQ(engine().interviewFiles().HeaderWord, "HD4");
    // The step is set to 20 because the related file uses 10. Were the file's step to leak into
    // the session, the check below would see it.
    engine().session().InstanceStep = 20;
    loadFirstClient();  // an "HD5" file whose groups are 10 apart
    EXPECT_EQ(engine().interviewFiles().HeaderWord, "HD4");
    EXPECT_EQ(engine().session().InstanceStep, 20);
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    EXPECT_EQ(earlier("_AQ1", 10010), "D");
    // The names text keeps its full size of 1000 cells of ten characters, however few of them are
    // in use.
    EXPECT_EQ(previous().Names.size(), 10'000u);
}

// Edition a5 works out the step from the header word: a group of 15 items fits step 20
// ("HD5") but not step 10 ("HD2"), which is told. Each file is judged by its own word.
TEST_F(PreviousResponseStoreTest, TheReconciliationIsHandedTheRelatedFilesOwnHeaderWord) {
    engine().session().CompanyCode = "a5";
    // Fifteen cells of one group, with instances from 4800 to 4800 + 20 x 14 = 5080.
    std::string groupCells;
    for (int item = 0; item < 15; ++item)
        groupCells +=
            "cell " + std::to_string(item + 1) + " pad 8 \"_G103\" n2 " + std::to_string(4800 + 20 * item) + "\n";
    for (const std::string word : {"HD5", "HD2"}) {
        SCOPED_TRACE(word);
        ui().shown.clear();
        // The open interview gets the opposite word, so judging the file by the wrong word would
        // swap the two expected box counts.
        engine().interviewFiles().HeaderWord = word == "HD5" ? "HD2" : "HD5";
        placeSource("related.wq1", "header \"" + word + "\"\ndetails \"\"\n" + groupCells);
        std::string error;
        ASSERT_TRUE(LoadPreviousResponseFile(engine(), "related.wq1", previous(), error));
        EXPECT_EQ(ui().shown.size(), word == "HD5" ? 0u : 1u);
        EXPECT_EQ(engine().interviewFiles().HeaderWord, word == "HD5" ? "HD2" : "HD5");
    }
}

TEST_F(PreviousResponseStoreTest, HeaderlessAndLongDetailFilesLoadTheSameWay) {
    // This source has neither a header nor a details line. The character \x15 inside the stored
    // value is read back as a comma.
    const std::string cells = "cell 1 pad 8 \"GNAMES\" \"  \"\nvalue 1 \">*Alan\x15 Peter\"\n";
    placeSource("bare.wq1", cells);
    std::string error;
    ASSERT_TRUE(LoadPreviousResponseFile(engine(), "bare.wq1", previous(), error));
    EXPECT_EQ(earlier("GNAMES"), ">*Alan, Peter");

    // A details length above 10,000 is read from its last two characters.
    std::string file = testing::BuildInterviewFixtureText(cells, "long.wq1");
    // The length 65536 + 4 is above 10,000, and its last two characters hold 4, the length of
    // "D=1;". Taken whole, the number would put the start of the names far beyond the end of the
    // file.
    file.insert(0, "HD5" + *EncodeNumber3(65536 + 4) + "D=1;");
    writeFile("long.wq1", file);
    ASSERT_TRUE(LoadPreviousResponseFile(engine(), "long.wq1", previous().Second, error));
    EXPECT_EQ(valueIn(previous().Second, "GNAMES"), ">*Alan, Peter");
}

TEST_F(PreviousResponseStoreTest, AFileTooShortForItsNamesIsNotLoaded) {
    loadFirstClient();
    // Only 500 characters follow the empty details, while a names text takes 10,000.
    writeFile("short.wq1", "HD5" + *EncodeNumber3(0) + std::string(500, 'x'));
    std::string error;
    EXPECT_FALSE(LoadPreviousResponseFile(engine(), "short.wq1", previous(), error));
    EXPECT_FALSE(LoadPreviousResponseFile(engine(), "missing.wq1", previous(), error));
    EXPECT_EQ(error, "File not found");
    // Neither failed load touched the table, so the answers of the file loaded first can still be
    // read.
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
}

TEST_F(PreviousResponseStoreTest, ValueExchangesNeedBothNames) {
    loadFirstClient();
    // With one name absent nothing is moved. Otherwise GNAMES would lose its value to a cell that
    // does not exist.
    SwapPreviousResponseValues(engine(), "GNAMES", "NOTHERE");
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    SwapPreviousResponseValues(engine(), "GNAMES", "SURNAME");
    EXPECT_EQ(earlier("GNAMES"), ">*Jones");
    EXPECT_EQ(earlier("SURNAME"), ">*Alan");
}

// Edition a9 names the client's related files by folder and id; the other product's file
// is loaded first, this product's own second.
TEST_F(PreviousResponseStoreTest, ThePairedFilesLoadTheOtherProductFirst) {
    Session& session = engine().session();
    session.ProductCode = "pa";
    session.CurrentFileName = "jones.pa1";
    // The id, the folder and the extension make up the path: "files\\", "jones" and ".WQ1". The 1
    // agrees with the open file, jones.pa1.
    write("-WQID", "jones");
    write("-PAID", "jones");
    write("-WQPATH", "files\\");
    write("-PAPATH", "files\\");
    writeFile("files/jones.WQ1", testing::BuildInterviewFixture(home() / "jones.wq1.src"));
    placeSource("files/jones.PA1", "cell 1 pad 8 \"ANSPA1\" \"  \"\nvalue 1 \">*attorney\"\n");
    OpenInterviewFilePaths(engine());
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    EXPECT_EQ(valueIn(previous().Second, "ANSPA1"), ">*attorney");

    // The will interview: the power of attorney first, its own will second.
    session.ProductCode = "wq";
    OpenInterviewFilePaths(engine());
    EXPECT_EQ(earlier("ANSPA1"), ">*attorney");
    EXPECT_EQ(valueIn(previous().Second, "GNAMES"), ">*Alan");
}

TEST_F(PreviousResponseStoreTest, WithoutASecondIdTheSecondTableStaysEmpty) {
    // One cell left from an earlier load. With no -PAID written there is no second file, and the
    // stale name has to go as well, or lookups would still find it.
    previous().Second.Names = "OLD       ";
    write("-WQID", "jones");
    write("-WQPATH", "files\\");
    writeFile("files/jones.WQ2", testing::BuildInterviewFixture(home() / "jones.wq1.src"));
    engine().session().ProductCode = "pa";
    OpenInterviewFilePaths(engine());
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    EXPECT_EQ(previous().Second.Names, "");
}

// Elsewhere the path values hold whole paths, for both files.
TEST_F(PreviousResponseStoreTest, OtherEditionsTakeThePathValuesAsWholePaths) {
    engine().session().CompanyCode = "c2";
    engine().session().ProductCode = "pa";
    write("-WQID", "jones");
    // In this edition the value is used as it stands, without the id or an extension added. The
    // second file loads although no -PAID is written.
    write("-WQPATH", "files\\will.wq1");
    write("-PAPATH", "files\\attorney.pa1");
    writeFile("files/will.wq1", testing::BuildInterviewFixture(home() / "jones.wq1.src"));
    placeSource("files/attorney.pa1", "cell 1 pad 8 \"ANSPA1\" \"  \"\nvalue 1 \">*attorney\"\n");
    OpenInterviewFilePaths(engine());
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    EXPECT_EQ(valueIn(previous().Second, "ANSPA1"), ">*attorney");
}

TEST_F(PreviousResponseStoreTest, ABackOfficeFileIsFetchedIntoTheTemporaryFolder) {
    engine().commands().startup.TempFileMode = 2;
    engine().commands().startup.StartDirectory = "program";
    engine().session().ProductCode = "pa";
    write("-WQID", "jones");
    // The folder is on a server, so the file is read from temp under StartDirectory instead, by
    // its id and extension: program/temp/jones.WQ2.
    write("-WQPATH", "\\\\server\\wills\\");
    writeFile("program/temp/jones.WQ2", testing::BuildInterviewFixture(home() / "jones.wq1.src"));
    OpenInterviewFilePaths(engine());
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    // No back office is configured here: the download is tried, says so, and the file already
    // in the temporary folder is read.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown[0].prompt, "An error establishng a connection to TOBRU has been encountered");
}

// Starts with a common file already chosen, so a test only has to set the answers that steer the
// load or choose another file.
class CommonFileTest : public PreviousResponseStoreTest {
protected:
    void SetUp() override {
        PreviousResponseStoreTest::SetUp();
        writeFile("files/jones.wq1", testing::BuildInterviewFixture(home() / "jones.wq1.src"));
        choose("files\\", "jones.wq1");
    }
    // LoadCommonFile takes its file from the database record: in the first record column, row 2
    // holds the folder and row 3 the file name.
    void choose(const std::string& folder, const std::string& file) {
        RecordArray& records = engine().database().records;
        (void)records.actionData.set(1, FirstRecordColumn, "Jones");
        (void)records.actionData.set(2, FirstRecordColumn, folder);
        (void)records.actionData.set(3, FirstRecordColumn, file);
    }
};

TEST_F(CommonFileTest, TheCommonFileIsLoadedAsItIsForTheFirstPerson) {
    // The file has no value in slot 900. The old text must be gone after the load, which shows
    // that the values are replaced as a whole and not merged.
    previous().Values[900] = ">*left over";
    LoadCommonFile(engine());
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(earlier("ANSIN11"), "A");
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");
    EXPECT_EQ(previous().Values[900], "");
}

TEST_F(CommonFileTest, ForTheSecondPersonTheAnswersAreTurnedRound) {
    // Both "2nd" here and the plain "2" in the next test stand for the second person.
    write("-SELDOCP", "2nd");
    write("ANSIN24A", ">*yes");
    LoadCommonFile(engine());
    EXPECT_EQ(earlier("ANSIN11"), "B");  // an opposite-sex couple
    EXPECT_EQ(earlier("GNAMES"), ">*Beth");
    EXPECT_EQ(earlier("SURNAME"), ">*Jones-Smith");
    EXPECT_EQ(earlier("SURNAME2"), ">*Jones");
    // Cell 10 starts at character (10 - 1) x 10 + 1 = 91, and its code fills eight characters.
    // Trim removes the padding blank after ANSIN24.
    EXPECT_EQ(Trim(Mid(previous().Names, 91, 8)), "ANSIN24");
    // Product "wq" leaves ANSIN14 alone.
    EXPECT_EQ(earlier("ANSIN14"), ">*fourteen");
}

TEST_F(CommonFileTest, TheSecondPersonsVariantsAreExchangedByTheOpenInterviewsAnswers) {
    engine().session().ProductCode = "pa";
    write("-SELDOCP", "2");
    write("SSEX", "B");
    write("ANSIN27W", ">*yes");
    // The open interview answers GNAMES3 but the file has no such cell. An exchange needs both
    // names, so GNAMES keeps its value below.
    write("GNAMES3", ">*Carl");
    LoadCommonFile(engine());
    EXPECT_EQ(earlier("ANSIN11"), "A");      // a same-sex couple keeps it
    EXPECT_EQ(earlier("GNAMES"), ">*Alan");  // no GNAMES3 in the file: nothing to exchange
    // The open interview's ANSIN11 is "B": ANSIN14 exchanges its value with IN27A.
    EXPECT_EQ(earlier("ANSIN14"), ">*twenty-seven A");
    EXPECT_EQ(earlier("IN27A"), ">*fourteen");
    EXPECT_EQ(earlier("ANSIN15A"), ">*twenty-seven X");
    EXPECT_EQ(earlier("ANSIN27X"), ">*fifteen A");
}

TEST_F(CommonFileTest, AnUnnamedCommonFileIsNotLoaded) {
    choose("files\\", "Unnamed.wq1");
    LoadCommonFile(engine());
    EXPECT_TRUE(ui().shown.empty());
    // The load stops silently for this name: no box is shown and the table is still empty.
    EXPECT_EQ(previous().Names, "");
}

TEST_F(CommonFileTest, AnEmptyOrMissingCommonFileIsReportedInABoxOfItsOwn) {
    writeFile("files/empty.wq1", "");
    choose("files\\", "empty.wq1");
    engine().messages().MessagesSilenced = true;  // these boxes are shown all the same
    LoadCommonFile(engine());
    choose("files\\", "gone.wq1");
    LoadCommonFile(engine());
    // The comparison is exact, including the line break and the blank or missing blank after the
    // colon, so rewording either message means changing it here too.
    const std::vector<std::string> expected = {
        "Error Reading Common Information: Unable to load common file: files\\empty.wq1\r\n"
        " A file exists but is of zero length.",
        "Error Reading Common Information: Unable to load common file:files\\gone.wq1\r\nError:File not found"};
    EXPECT_EQ(boxPrompts(), expected);
    EXPECT_EQ(previous().Names, "");
}

}  // namespace
}  // namespace torvaline
