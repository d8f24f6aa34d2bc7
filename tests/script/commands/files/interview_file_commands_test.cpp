// Naming interview files, walking the file list's folder and reading another file's
// details, on the sample edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sample_will.h"
#include "database/database_access.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"
#include "script/commands/files/file_commands.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// The head of an interview file: header word, details and a names block.
std::string FileWithDetails(const std::string& details) {
    // The encoded length marks where the details stop and the run of spaces begins: "1st
    // Name=Anne\r\n" is 15 characters, so 15 is what gets encoded. The result of EncodeNumber3 is
    // dereferenced unchecked, so the details passed in must have a length it can encode.
    return "HD5" + *EncodeNumber3(static_cast<std::int32_t>(details.size())) + details + std::string(10000, ' ');
}

// The helpers all work on the one engine of the test, so whatever a statement leaves behind (file
// name, flags, list position) is what the next statement starts from.
class ScriptInterviewFileCommandsTest : public testing::SampleEditionTest {
protected:
    // Joins the message boxes shown so far into one text, a line for each. Nothing is cleared
    // here, so a later check also sees the boxes of earlier statements.
    std::string boxes() {
        std::string text;
        for (const auto& box : ui().shown) text += box.title + ": " + box.prompt + "\n";
        return text;
    }
    void statement(const std::string& line) { testing::RunStatement(engine(), line); }
    // A reference, not a copy: tests assign through it to set the name that the next statement
    // finds.
    std::string& fileName() { return engine().session().CurrentFileName; }
    std::string psn2() { return engine().scripts().CommandValues.DirPsn2Text; }
};

TEST_F(ScriptInterviewFileCommandsTest, NewNamesTakeTheProductAndThePerson) {
    // Person 2 gives the ending .wq2, both with a given name and with the default one. RESET
    // FILENAME then yields .wq1, though the test itself never sets the person back.
    engine().sessions().CurrentPerson = 2;
    statement("NEW DOCUMENT Smith");
    EXPECT_EQ(fileName(), "Smith.wq2");
    statement("NEW DOCUMENT");
    EXPECT_EQ(fileName(), "Unnamed.wq2");
    statement("RESET FILENAME");
    EXPECT_EQ(fileName(), "Unnamed.wq1");
}

TEST_F(ScriptInterviewFileCommandsTest, DirPsn2ReadsTheSecondClientsNameOrSaysClient2) {
    writeFile("files/couple.wq1", FileWithDetails("FileType=Will\r\n1st Name=Mary Smith\r\n"));
    // Spaces alone carry no HD5 header and no details, so there is no name to read and the fixed
    // text takes its place. The same text answers for the missing file below.
    writeFile("files/old.wq1", std::string(12000, ' '));
    statement("DIRPSN2 files\\couple.wq1");
    EXPECT_EQ(psn2(), "Mary Smith");
    statement("DIRPSN2 files\\old.wq1");
    EXPECT_EQ(psn2(), "Client 2");
    statement("DIRPSN2 files\\missing.wq1");
    EXPECT_EQ(psn2(), "Client 2");
}

TEST_F(ScriptInterviewFileCommandsTest, LoadNextFileWalksTheFolderThenFails) {
    writeFile("files/list/a.wq1", FileWithDetails("1st Name=Anne\r\n"));
    writeFile("files/list/b.wq1", FileWithDetails("1st Name=Bill\r\n"));
    statement("SET FILEPATH C:\\files\\list");
    statement("SET FILEPATTERN *.wq1");
    // The files are expected in name order, a.wq1 before b.wq1, with each statement moving the
    // list one file on.
    for (const char* name : {"Anne", "Bill"}) {
        statement("LOAD NEXTFILE LIVEDATA");
        EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
        EXPECT_EQ(engine().fileDetails().GetNextFileDetail("1st Name"), name);
    }
    // Both files are used up, so the third step has nothing to open and sets the failed flag.
    statement("LOAD NEXTFILE LIVEDATA");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

// A list a script pointed elsewhere is set to both halves of a mirror pair, in the empty
// folder, its walk started again.
TEST_F(ScriptInterviewFileCommandsTest, TheMirrorFileListTakesBothHalvesOfAPair) {
    writeFile("files/list/a.wq1", FileWithDetails("1st Name=Anne\r\n"));
    // Folder and pattern are first set to values other than those expected below, so the checks
    // pass only if ListMirrorFiles itself replaces them. A position of -1 lies before the first
    // file.
    statement("SET FILEPATH C:\\files\\list");
    statement("SET FILEPATTERN *.lp1");
    statement("LOAD NEXTFILE LIVEDATA");
    ListMirrorFiles(engine());
    const FileListModel& list = engine().scripts().FileList;
    EXPECT_EQ(list.Folder, "");
    EXPECT_EQ(list.Pattern, "*.wq1;*.wq2");
    EXPECT_EQ(list.Position, -1);
}

TEST_F(ScriptInterviewFileCommandsTest, LoadNextFileOpensASavedInterview) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    // Writing a placeholder makes the folder exist before the interview is saved into it.
    writeFile("files/walk/.keep", "");
    std::string path = "C:\\files\\walk\\smith.wq1";
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    ASSERT_TRUE(std::filesystem::exists(home() / "files" / "walk" / "smith.wq1")) << path << " " << boxes();
    // The live answer changes only after the save, so a load that left the store untouched would
    // be caught by the last check.
    engine().store().Write("ANSIN12", ">*Somebody Else");
    statement("SET FILEPATH C:\\files\\walk");
    statement("SET FILEPATTERN *.wq1");
    statement("LOAD NEXTFILE");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    EXPECT_EQ(fileName(), "smith.wq1");
    // The store is the file's: the answer given after the save is gone.
    EXPECT_EQ(engine().interviewFiles().LoadFailedFlag, 0);
    EXPECT_NE(engine().store().Look("ANSIN12"), ">*Somebody Else");
}

TEST_F(ScriptInterviewFileCommandsTest, SaveFileNamesAnUnnamedInterviewAndSavesIt) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    // The name is set by hand to the unnamed form, because that is the case in which saving has to
    // make up a name first.
    fileName() = "Unnamed.wq1";
    statement("SAVE FILE");
    // Compares the first eight characters, dot included, in lower case, so "Unnamed.wq1" in
    // whatever casing counts as still unnamed.
    ASSERT_NE(LCase(Left(fileName(), 8)), "unnamed.") << boxes();
    EXPECT_TRUE(fileName().ends_with(".wq1")) << fileName();
    EXPECT_EQ(fileName(), LCase(fileName())) << "names are made in lower case";
    // The interview itself is in the file, not the reservation's line.
    std::filesystem::path saved;
    // The folder the file was saved in is not known here, so the whole home folder is searched for
    // the new name. A path still empty afterwards means that nothing was written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home()))
        if (entry.path().filename() == fileName()) saved = entry.path();
    ASSERT_FALSE(saved.empty()) << fileName() << " " << boxes();
    std::ifstream in(saved, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 gives 0 only when the line begins with the phrase, so any other result
    // means the reserving line is no longer at the head of the file.
    EXPECT_NE(first.rfind("New file in use", 0), 0u);
    // A named interview keeps its name.
    const std::string named = fileName();
    statement("SAVE FILE");
    EXPECT_EQ(fileName(), named);
}

namespace {

// A saved interview of the sample will under `path` (a stored path below C:\files).
void SaveSampleInterview(Engine& engine, std::string path) {
    // A failed save is recorded but does not stop the calling test, which goes on to its own
    // checks.
    DraftWill(engine, SampleWillAnswers(engine));
    EXPECT_TRUE(SaveInterviewFile(engine, path));
}

// Puts the value in the given field row of the first record, which is where LOAD INFO and LOAD
// FILE look for a file path.
void SetRecordField(Engine& engine, int row, const std::string& value) {
    (void)engine.database().records.actionData.set(row, FirstRecordColumn, value);
}

}  // namespace

TEST_F(ScriptInterviewFileCommandsTest, LoadInfoReadsTheRecordsFileIntoTheInfoStore) {
    writeFile("files/info/.keep", "");
    SaveSampleInterview(engine(), "C:\\files\\info\\smith.wq2");
    const std::string saved = engine().store().Look("ANSIN12", "ANY");
    ASSERT_FALSE(saved.empty());
    const std::string name = fileName();
    // The record names a .wq1 file while only the .wq2 one was saved: the argument of LOAD INFO
    // replaces the extension, so smith.wq1 is opened as smith.wq2.
    SetRecordField(engine(), 2, "C:\\files\\info\\smith.wq1");
    statement("LOAD INFO wq2");
    const InfoStoreData& info = engine().scripts().InfoStore;
    const int entry = FindInfoStoreEntry(info, "ANSIN12");
    // Entries are numbered from 1, so the value sits at index entry - 1, and the check must stop
    // the test before a 0 is turned into an index.
    ASSERT_GT(entry, 0);
    EXPECT_EQ(info.Values[static_cast<std::size_t>(entry - 1)], saved);
    // The file is read beside the open interview, whose name must stay as it was.
    EXPECT_EQ(fileName(), name);

    // A record field without "." names no file; a missing file is reported.
    engine().scripts().InfoStore.Clear();
    SetRecordField(engine(), 2, "C:\\files\\info\\smith");
    statement("LOAD INFO wq2");
    EXPECT_TRUE(engine().scripts().InfoStore.Names.empty());
    EXPECT_TRUE(ui().shown.empty()) << boxes();
    SetRecordField(engine(), 2, "C:\\files\\info\\jones.wq1");
    statement("LOAD INFO wq2");
    EXPECT_TRUE(engine().scripts().InfoStore.Names.empty());
    EXPECT_NE(boxes().find("File Error in : Unable to locate Will file!"), std::string::npos) << boxes();
}

TEST_F(ScriptInterviewFileCommandsTest, LoadSourceReadsEveryValueOfALargeStore) {
    // The size is raised first, since the slots written below reach 1210.
    engine().store().SetStoreSize(2000);
    DraftWill(engine(), SampleWillAnswers(engine()));
    // Answers in cells beyond the first thousand.
    StoreCells& cells = engine().store().cells();
    for (int slot = 1200; slot <= 1210; ++slot) cells.SetValue(slot, ">*far " + std::to_string(slot));
    writeFile("files/source/.keep", "");
    std::string path = "C:\\files\\source\\big.wq1";
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    // The store as the file holds it.
    LoadInterviewFile(engine(), path);
    // The expected values are collected after this reload, so the comparison is with what the file
    // gives back rather than with what was in memory before the save.
    ASSERT_EQ(engine().interviewFiles().LoadFailedFlag, 0);
    std::vector<std::string> saved;
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) saved.push_back(cells.Value(slot));
    // Overwriting every live cell makes a match below proof that the values came from the file. It
    // also marks the missing-file case, where the source must hold "changed".
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) cells.SetValue(slot, "changed");
    statement("LOAD SOURCE C:\\files\\source\\big.wq1");
    const SourceStore& source = engine().scripts().Source;
    // One element more than the 2000 cells, because the source is indexed by slot number from 1.
    // The vector of saved values starts at 0, so slot 1200 is compared with saved[1199].
    ASSERT_EQ(source.Values.size(), 2001u);
    for (int slot = 1; slot <= 2000; ++slot)
        ASSERT_EQ(source.Values[static_cast<std::size_t>(slot)], saved[static_cast<std::size_t>(slot - 1)]) << slot;
    // A missing file leaves the copy of the live answers.
    statement("LOAD SOURCE C:\\files\\source\\none.wq1");
    EXPECT_EQ(engine().scripts().Source.Values[1], "changed");
}

TEST_F(ScriptInterviewFileCommandsTest, LoadEpLiveDataReadsTheCompanionsDetails) {
    // The companion's name is the interview's file name with _EPLAN1.EP1 added, looked for in the
    // ExplorerPath folder.
    writeFile("files/explorer/smith.wq1_EPLAN1.EP1", FileWithDetails("Plan=Estate\r\n"));
    engine().session().ExplorerPath = "C:\\files\\explorer";
    fileName() = "smith.wq1";
    statement("LOAD EPLIVEDATA");
    EXPECT_EQ(engine().fileDetails().GetLiveDataFileDetail("Plan"), "Estate");
    // An unnamed interview has no companion.
    engine().fileDetails().LiveDataFileDetails = "NODATA";
    // A companion for the unnamed interview does exist on disk, so NODATA can survive only if the
    // name itself rules it out.
    writeFile("files/explorer/Unnamed.wq1_EPLAN1.EP1", FileWithDetails("Plan=Other\r\n"));
    fileName() = "Unnamed.wq1";
    statement("LOAD EPLIVEDATA");
    EXPECT_EQ(engine().fileDetails().LiveDataFileDetails, "NODATA");
}

TEST_F(ScriptInterviewFileCommandsTest, LoadInterviewFileEditsTakesTheFilesParagraphCount) {
    writeFile("files/edits/.keep", "");
    DraftWill(engine(), SampleWillAnswers(engine()));
    // 17 goes into the file and 3 stays in memory, so the count alone shows whether the file's
    // edits were taken.
    engine().document().tables().ParagraphCount = 17;
    std::string path = "C:\\files\\edits\\smith.wq1";
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    engine().document().tables().ParagraphCount = 3;
    // Neither path has a file behind it, and the count in memory must still be 3 after both calls.
    LoadInterviewFileEdits(engine(), "C:\\files\\edits\\unnamed.wq1");
    LoadInterviewFileEdits(engine(), "C:\\files\\edits\\missing.wq1");
    EXPECT_EQ(engine().document().tables().ParagraphCount, 3);
    LoadInterviewFileEdits(engine(), path);
    EXPECT_EQ(engine().document().tables().ParagraphCount, 17);
}

TEST_F(ScriptInterviewFileCommandsTest, LoadFileOpensTheRecordsFile) {
    writeFile("files/load/.keep", "");
    SaveSampleInterview(engine(), "C:\\files\\load\\jones.wq2");
    engine().store().Write("ANSIN12", ">*Somebody Else");
    // Edition c4 takes field row 4 and opens the second person's file.
    engine().session().CompanyCode = "c4";
    engine().sessions().CurrentPerson = 2;
    // The saved file is jones.wq2 but the record says .wq1; with person 2 current the extension is
    // switched before opening.
    SetRecordField(engine(), 4, "C:\\files\\load\\jones.wq1");
    statement("LOAD FILE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0) << boxes();
    EXPECT_EQ(fileName(), "jones.wq2");
    EXPECT_EQ(engine().interviewFiles().LoadFailedFlag, 0);
    EXPECT_NE(engine().store().Look("ANSIN12", "ANY"), ">*Somebody Else");
    EXPECT_EQ(engine().sessions().CurrentPerson, 2);

    // Other editions take field row 2: an empty one or a missing file fails, and the
    // interview open stays.
    engine().session().CompanyCode = "zz";
    // A recognisable answer stands for the open interview and must outlive both failed loads.
    engine().store().Write("ANSIN12", ">*Kept");
    SetRecordField(engine(), 2, "");
    statement("LOAD FILE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    SetRecordField(engine(), 2, "C:\\files\\load\\missing.wq1");
    statement("LOAD FILE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_NE(boxes().find("File Error: Unable to locate binary file!"), std::string::npos) << boxes();
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*Kept");

    // In batch load mode the argument names the file.
    engine().scripts().FileList.BatchLoadMode = true;
    // Field row 2 still names the missing file at this point, so the load can succeed only by
    // taking the path from the argument.
    statement("LOAD FILE C:\\files\\load\\jones.wq2");
    EXPECT_EQ(fileName(), "jones.wq2");
    EXPECT_NE(engine().store().Look("ANSIN12", "ANY"), ">*Kept");
}

}  // namespace
}  // namespace torvaline
