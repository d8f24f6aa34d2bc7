/*
 * Checks the file dialogs of the session: the filter built from the product catalogue, the choice
 * between first and second client files, and what the session holds after a file is chosen or the
 * dialog is cancelled. The dialogs are simulated, so a path queued beforehand is the user's choice
 * and an empty queue is a cancel.
 */
#include "session/files/file_dialogs.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

class FileDialogsTest : public testing::SessionTest {};

TEST_F(FileDialogsTest, TheFilterListsFirstClientFilesOfEveryProduct) {
    auto& rows = engine().catalogue().ProductRows;
    rows = {};
    // Row 1 is left empty on purpose. A row starts with its two-letter product code, which becomes
    // the pattern *.wq1; the bracketed kind at its end is dropped from the label.
    rows[2] = "wq Create/Modify Will (Document)";
    rows[3] = "pa Power of Attorney (Form)";
    session().ProductCode = "pa";
    const QuestionnaireFileFilter filter = MakeQuestionnaireFileFilter(engine());
    EXPECT_EQ(filter.filter, "Create/Modify Will  |*.wq1|Power of Attorney  |*.pa1|");
    // The index counts the entries written, from 1: pa stands in row 3 but is the second entry.
    EXPECT_EQ(filter.index, 2) << "an empty first row still selects the current product's entry";
}

// The Save As dialog of a mirror pair's second client lists (and so names) the second
// client's files; the Open dialog keeps the first client's.
TEST_F(FileDialogsTest, TheSaveAsDialogOfTheSecondClientListsSecondClientFiles) {
    auto& rows = engine().catalogue().ProductRows;
    rows = {};
    rows[1] = "wq Create/Modify Will (Document)";
    session().ProductCode = "wq";
    sessions().CurrentPerson = 2;
    session().CurrentFileName = "Unnamed.wq2";
    ShowSaveAsDialog(engine());
    ShowOpenFileDialog(engine());
    ASSERT_EQ(ui().fileDialogs.size(), 2u);
    EXPECT_TRUE(ui().fileDialogs[0].save);
    EXPECT_EQ(ui().fileDialogs[0].filter, "Create/Modify Will  |*.wq2|");
    EXPECT_EQ(ui().fileDialogs[1].filter, "Create/Modify Will  |*.wq1|");
}

TEST_F(FileDialogsTest, TheOpenDialogSplitsTheChosenPath) {
    ui().queueFileChoice(filesFolder() + "smith.wq1");
    ShowOpenFileDialog(engine());
    EXPECT_EQ(session().SourcePath, filesFolder());
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_EQ(session().PendingAction, "smith.wq1");
    EXPECT_EQ(commands().GetCurrentFileCaption(), " ");
    EXPECT_EQ(sessions().RecentFiles[1], filesFolder() + "smith.wq1");
    ASSERT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_EQ(ui().fileDialogs[0].flags, 4100);
    EXPECT_FALSE(ui().fileDialogs[0].save);
    // The queue is empty now, so this second dialog is cancelled.
    ShowOpenFileDialog(engine());
    EXPECT_EQ(session().PendingAction, "Cancel");
}

TEST_F(FileDialogsTest, SplittingAPathWithoutAFolder) {
    std::string folder, name;
    SplitChosenPath("C:\\files\\a.wq1", folder, name);
    EXPECT_EQ(folder, "C:\\files\\");
    EXPECT_EQ(name, "a.wq1");
    // folder still holds the first result here, so a bare name has to empty it and not merely
    // leave it alone.
    SplitChosenPath("a.wq1", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "a.wq1");
}

}  // namespace
}  // namespace torvaline
