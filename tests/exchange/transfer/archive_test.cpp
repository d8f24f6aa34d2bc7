/*
 * Checks which files a Windows-style path or pattern puts into a zip archive, and what the caller
 * gets back. CreateZipfile returns an empty text when it has worked and a message otherwise, while
 * the engine's ScriptSuccessFlag carries the outcome for scripts.
 */
#include "exchange/transfer/archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

class ZipFileTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        writeFile("out/a.pdf", "first");
        writeFile("out/B.PDF", "second");
        writeFile("out/notes.txt", "third");
        // It matches *.pdf but lies one folder deeper, so it must not turn up in any archive.
        writeFile("out/inner/c.pdf", "not in the folder itself");
    }
    std::int16_t success() { return engine().scripts().ScriptSuccessFlag; }
};

TEST_F(ZipFileTest, AFolderPatternGivesAnArchiveOfTheMatchingFilesByTheirNames) {
    TorvZip zip(engine());
    EXPECT_EQ(zip.CreateZipfile("zips\\pdfs.zip", "out\\*.pdf"), "");
    EXPECT_EQ(success(), 1);
    // ElementsAre checks the order too: capital B sorts before small a by byte value. B.PDF also
    // shows that the pattern ignores case.
    EXPECT_THAT(ArchiveEntryNames(home() / "zips/pdfs.zip"), ElementsAre("B.PDF", "a.pdf"));
    EXPECT_EQ(zip.CreateZipfile("zips\\one.zip", "out\\notes.txt"), "");
    EXPECT_THAT(ArchiveEntryNames(home() / "zips/one.zip"), ElementsAre("notes.txt"));
    EXPECT_EQ(zip.CreateZipfile("zips\\all.zip", "out\\"), "");
    EXPECT_THAT(ArchiveEntryNames(home() / "zips/all.zip"), ElementsAre("B.PDF", "a.pdf", "notes.txt"));
}

TEST_F(ZipFileTest, NothingMatchedGivesNoFilesToAddAndNoArchive) {
    TorvZip zip(engine());
    // The last pattern would delete the folder if a shell ran it. It must count as a name that
    // matches nothing.
    for (const char* files : {"out\\*.doc", "out\\missing.txt", "nowhere\\*.*", "out\\*; rm -rf out"}) {
        EXPECT_EQ(zip.CreateZipfile("zips\\none.zip", files), "No files to add") << files;
        EXPECT_FALSE(std::filesystem::exists(home() / "zips/none.zip")) << files;
    }
    EXPECT_TRUE(std::filesystem::exists(home() / "out/a.pdf"));
}

TEST_F(ZipFileTest, AnArchiveThatCannotBeWrittenGivesTheLibrarysTextAndClearsSuccess) {
    // A plain file takes the name of the folder the archive needs, so the archive cannot be
    // created there.
    writeFile("blocker", "a file where the archive's folder should be");
    TorvZip zip(engine());
    const std::string result = zip.CreateZipfile("blocker\\x.zip", "out\\*.pdf");
    EXPECT_FALSE(result.empty());
    EXPECT_NE(result, "No files to add");
    EXPECT_EQ(success(), 0);
}

}  // namespace
}  // namespace torvaline
