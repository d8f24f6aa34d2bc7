/*
 * Checks the list of the four last used files and the actions that hang on it. AddRecentFile
 * changes the list in the session, and the ini file and the menu items follow it, so the tests
 * look at all three. OpenRecentFile is tested only up to the points where it stops: a missing file
 * and a cancelled save question. The default file name is checked here too.
 */
#include "session/files/recent_files.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

class RecentFilesTest : public testing::SessionTest {
protected:
    std::vector<std::string> places() {
        const auto& held = sessions().RecentFiles;
        // The places are counted from 1, and place 0 is left out of the comparison.
        return {held[1], held[2], held[3], held[4]};
    }
};

TEST_F(RecentFilesTest, PathsMoveUpAndTheFifthDropsOff) {
    for (const char* path : {"C:\\a.wq1", "C:\\b.wq1", "C:\\c.wq1", "C:\\d.wq1"}) AddRecentFile(engine(), path);
    EXPECT_EQ(places(), (std::vector<std::string>{"C:\\d.wq1", "C:\\c.wq1", "C:\\b.wq1", "C:\\a.wq1"}));
    // A path already listed moves to the front instead of appearing twice: d, c, b, a becomes b,
    // d, c, a, and nothing drops off.
    AddRecentFile(engine(), "C:\\b.wq1");
    EXPECT_EQ(places(), (std::vector<std::string>{"C:\\b.wq1", "C:\\d.wq1", "C:\\c.wq1", "C:\\a.wq1"}));
    AddRecentFile(engine(), "C:\\e.wq1");
    EXPECT_EQ(places(), (std::vector<std::string>{"C:\\e.wq1", "C:\\b.wq1", "C:\\d.wq1", "C:\\c.wq1"}));
    AddRecentFile(engine(), "C:\\E.wq1");
    EXPECT_EQ(places()[1], "C:\\e.wq1") << "paths differing in case are two entries";
    EXPECT_EQ(IniFile(RecentFilesIniPath(engine())).read("Last Four By Product", "Last1"), "C:\\E.wq1");
    EXPECT_EQ(commands().MenuCaption("MnuLast4_2"), "C:\\e.wq1");
    EXPECT_TRUE(commands().IsMenuItemVisible("Last4Line"));
}

TEST_F(RecentFilesTest, AnEmptyListHidesTheItemsAndTheLine) {
    // An empty path takes no place in the list, but the call still refreshes the menu.
    AddRecentFile(engine(), "");
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(commands().IsMenuItemVisible("MnuLast4_" + std::to_string(k)));
    EXPECT_FALSE(commands().IsMenuItemVisible("Last4Line"));
}

TEST_F(RecentFilesTest, AMissingRecentFileIsReportedAndNothingCloses) {
    // The flag is set by hand so that the last check can show that the file is looked for before
    // the open questionnaire is closed.
    sessions().QuestionnaireOpen = true;
    OpenRecentFile(engine(), filesFolder() + "gone.wq1");
    const MessageBoxRequest* error = box("File Open Error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->prompt, "Unable to locate the file \r\n'" + filesFolder() + "gone.wq1'");
    EXPECT_TRUE(sessions().QuestionnaireOpen);
}

TEST_F(RecentFilesTest, ARecentFileAsksToSaveTheOpenInterviewFirst) {
    // The file must exist, or the call would end at the missing-file error. Its content does not
    // matter, because Cancel stops the opening first.
    writeFile("files/other.wq1", "x");
    answerClient();
    ui().queueReply(ButtonCancel);
    OpenRecentFile(engine(), filesFolder() + "other.wq1");
    EXPECT_TRUE(shownTitle("Questionnaire/Document has Changes"));
    EXPECT_EQ(look("SURNAME"), ">*Smith") << "Cancel keeps the open interview";
}

TEST_F(RecentFilesTest, TheDefaultNameNeedsANeverSavedFileAndThePrefixOption) {
    session().CurrentFileName = "Unnamed.wq1";
    EXPECT_EQ(GetDefaultFileName(engine()), "");
    engine().systemOptions().FilePrefixStore = "TMPSTFC";
    store().Write("TMPSTFC", ">*AB12");
    // The prefix loses its ">*" mark, is put in lower case and gets an underscore: ">*AB12" gives
    // "ab12_".
    EXPECT_EQ(GetDefaultFileName(engine()), "ab12_");
    session().CurrentFileName = "smith.wq1";
    EXPECT_EQ(GetDefaultFileName(engine()), "");
}

}  // namespace
}  // namespace torvaline
