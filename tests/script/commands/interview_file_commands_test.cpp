// Naming interview files, walking the file list's folder and reading another file's
// details, on the sample edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sample_will.h"
#include "engine/engine.h"
#include "foundation/config/file_details.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "store/computed/computed_names.h"
#include "store/computed/resolver_neighbours.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// The head of an interview file: header word, details and a names block.
std::string FileWithDetails(const std::string& details) {
    // The encoded number counts the details alone, not the header word or the padding: for "1st
    // Name=Anne\r\n" it stands for 15. The dereference needs a length that EncodeNumber3 can
    // encode, so details given here must stay short.
    return "HD5" + *EncodeNumber3(static_cast<std::int32_t>(details.size())) + details + std::string(10000, ' ');
}

class ScriptInterviewFileCommandsTest : public testing::SampleEditionTest {
protected:
    // Flattens the message boxes shown so far into one text, so that a failed assertion can print
    // what the program complained about.
    std::string boxes() {
        std::string text;
        for (const auto& box : ui().shown) text += box.title + ": " + box.prompt + "\n";
        return text;
    }
    void statement(const std::string& line) { testing::RunStatement(engine(), line); }
    // Hands out the session's own string by reference, so a test can also assign through it, as
    // the SAVE FILE test does to start from an unnamed interview.
    std::string& fileName() { return engine().session().CurrentFileName; }
    std::string psn2() { return engine().store().computedNames().neighbours().commands.DirPsn2Text; }
};

TEST_F(ScriptInterviewFileCommandsTest, NewNamesTakeTheProductAndThePerson) {
    engine().sessions().CurrentPerson = 2;
    statement("NEW DOCUMENT Smith");
    EXPECT_EQ(fileName(), "Smith.wq2");
    statement("NEW DOCUMENT");
    EXPECT_EQ(fileName(), "Unnamed.wq2");
    // The last digit goes back to 1 here, although the test itself set person 2 and never set it
    // back.
    statement("RESET FILENAME");
    EXPECT_EQ(fileName(), "Unnamed.wq1");
}

TEST_F(ScriptInterviewFileCommandsTest, DirPsn2ReadsTheSecondClientsNameOrSaysClient2) {
    writeFile("files/couple.wq1", FileWithDetails("FileType=Will\r\n1st Name=Mary Smith\r\n"));
    // Long enough to be read as a file but without the header word, so no details can be found in
    // it; it must end in the same "Client 2" as a file that does not exist.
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
    for (const char* name : {"Anne", "Bill"}) {
        // Each statement runs on its own, so the place in the folder has to be kept in the engine
        // between them: the first pass must give a.wq1 (Anne), the second b.wq1 (Bill).
        statement("LOAD NEXTFILE LIVEDATA");
        EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
        EXPECT_EQ(engine().fileDetails().GetNextFileDetail("1st Name"), name);
    }
    // Both files are used up, so the third call has to set the failed flag rather than start the
    // folder again.
    statement("LOAD NEXTFILE LIVEDATA");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

TEST_F(ScriptInterviewFileCommandsTest, LoadNextFileOpensASavedInterview) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    // Writing this file makes the folder that the save needs; its name does not match *.wq1, so
    // the walk passes over it.
    writeFile("files/walk/.keep", "");
    std::string path = "C:\\files\\walk\\smith.wq1";
    SaveInterviewFile(engine(), path);
    ASSERT_TRUE(std::filesystem::exists(home() / "files" / "walk" / "smith.wq1")) << path << " " << boxes();
    // Changed only after the save, so the store and the file now differ and a load that left the
    // store alone would show up below.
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
    // The comparison further down takes eight characters, "unnamed." with its dot, so it fails if
    // SAVE FILE keeps this name under any extension.
    fileName() = "Unnamed.wq1";
    statement("SAVE FILE");
    ASSERT_NE(LCase(Left(fileName(), 8)), "unnamed.") << boxes();
    EXPECT_TRUE(fileName().ends_with(".wq1")) << fileName();
    EXPECT_EQ(fileName(), LCase(fileName())) << "names are made in lower case";
    // The interview itself is in the file, not the reservation's line.
    std::filesystem::path saved;
    // The test does not fix the folder the command saves in, so it searches the whole home folder
    // for the new name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home()))
        if (entry.path().filename() == fileName()) saved = entry.path();
    ASSERT_FALSE(saved.empty()) << fileName() << " " << boxes();
    std::ifstream in(saved, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 gives 0 only when the line begins with that text, so any other result
    // means the reservation's line was replaced.
    EXPECT_NE(first.rfind("New file in use", 0), 0u);
    // A named interview keeps its name.
    const std::string named = fileName();
    statement("SAVE FILE");
    EXPECT_EQ(fileName(), named);
}

}  // namespace
}  // namespace torvaline
