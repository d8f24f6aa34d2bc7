// The comments window of edition a4: the ten items loaded from the store, added, amended and
// deleted in the window, written back with their change records only when saved, and the
// save's script run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "questionnaire/page/aids/comments.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class CommentsWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        testing::BuildKbDataFile(home() / "data", "a4DATA.wqB",
                                 {{"a4Action.scr", "SCRIPT COMUPD\n    POP STORE TMPSTLOG,$TMPSTLOG COMUPD\n"}});
        testing::UseProduct(engine(), "a4", "wq");
        engine().sessions().CorporateMode = true;  // scripts run in corporate installations
        clock().set({2026, 12, 28, 9, 0, 0, 0});
        store().Write("-COMND02", ">*01/12/2026");
        store().Write("-COMNT02", ">*Client to bring the deeds");
        store().Write("-COMST02", ">*");
    }
    AnswerStore& store() { return engine().store(); }
    CommentsWindowState& window() { return engine().page().CommentsWindow; }
    std::string saved(const std::string& name) { return Mid(store().Look(name, "ANY"), 3); }
    int scriptRuns() {
        const std::string log = store().Look("TMPSTLOG", "ANY");
        int runs = 0;
        for (std::size_t at = log.find("COMUPD"); at != std::string::npos; at = log.find("COMUPD", at + 1)) ++runs;
        return runs;
    }
};

TEST_F(CommentsWindowTest, TenItemsAreListedAndAnUnchangedCloseWritesNothing) {
    ShowCommentsWindow(engine());
    EXPECT_TRUE(ui().toolWindows["wqComments"]);
    EXPECT_EQ(window().Entries[0], "01 ");
    EXPECT_EQ(window().Entries[1], "02 01/12/2026");
    EXPECT_EQ(window().Entries[9], "10 ");
    CommentsListClick(engine(), 0);
    EXPECT_EQ(window().Text, "*** No comment recorded for item 01 ***\r\n\r\nYou can add a note here if you wish.");
    EXPECT_TRUE(window().AddEnabled);
    EXPECT_FALSE(window().TextEnabled);
    CommentsListClick(engine(), 1);
    EXPECT_EQ(window().Text, "Client to bring the deeds");
    EXPECT_TRUE(window().DeleteEnabled);
    EXPECT_EQ(window().UpdateCaption, "&Close");
    CommentsQueryUnload(engine());
    EXPECT_FALSE(ui().toolWindows["wqComments"]);
    EXPECT_EQ(scriptRuns(), 0);
    EXPECT_TRUE(ui().shown.empty()) << "nothing pending: no question";
    EXPECT_EQ(store().Look("-COMND01", "ANY"), "");
}

TEST_F(CommentsWindowTest, AddedAmendedAndDeletedItemsAreSavedWithTheirRecords) {
    ShowCommentsWindow(engine());
    CommentsListClick(engine(), 0);
    CommentsAddClick(engine());
    EXPECT_EQ(window().Text, "Type your new note here");
    EXPECT_TRUE(window().SelectWholeText);
    EXPECT_EQ(window().UpdateCaption, "&Update");
    CommentsTextChanged(engine(), "Call the executor\r\nbefore signing");

    CommentsListClick(engine(), 1);
    ui().queueReply(ButtonNo);
    CommentsDeleteClick(engine());
    EXPECT_EQ(window().Texts[1], "Client to bring the deeds") << "No keeps the item";
    EXPECT_EQ(ui().shown.back().prompt, "Ready to delete comment:02\r\nContinue?");
    ui().queueReply(ButtonYes);
    CommentsDeleteClick(engine());
    EXPECT_EQ(window().Entries[1], "02 ");

    CommentsUpdateClick(engine());
    EXPECT_FALSE(ui().toolWindows["wqComments"]);
    EXPECT_EQ(scriptRuns(), 1);
    EXPECT_EQ(saved("-COMND01"), "28/12/2026");
    EXPECT_EQ(saved("-COMNT01"), "Call the executor\r\nbefore signing");
    EXPECT_EQ(saved("-COMST01"), "Comments (01) added") << "an amended new item stays added";
    EXPECT_EQ(saved("-COMND02"), "");
    EXPECT_EQ(saved("-COMNT02"), "");
    EXPECT_EQ(saved("-COMST02"), "Comments (02) deleted");
    EXPECT_EQ(saved("-COMST03"), "");
}

TEST_F(CommentsWindowTest, ClosingWithChangesOffersToSaveThem) {
    for (const int answer : {ButtonNo, ButtonYes}) {
        ShowCommentsWindow(engine());
        CommentsListClick(engine(), 1);
        CommentsTextChanged(engine(), answer == ButtonYes ? "Deeds received" : "Deeds lost");
        EXPECT_TRUE(window().CancelEnabled);
        ui().queueReply(answer);
        CommentsQueryUnload(engine());
        EXPECT_EQ(ui().shown.back().title, "Save Comments");
        EXPECT_FALSE(ui().toolWindows["wqComments"]);
        EXPECT_EQ(window().UpdateCaption, "&Close");
    }
    EXPECT_EQ(scriptRuns(), 1);
    EXPECT_EQ(saved("-COMNT02"), "Deeds received");
    EXPECT_EQ(saved("-COMST02"), "Comments (02) amended");
    EXPECT_EQ(saved("-COMND02"), "28/12/2026");
}

TEST_F(CommentsWindowTest, AddNoteOpensTheCommentsInEditionA4) {
    AddNote(engine());
    EXPECT_TRUE(ui().toolWindows["wqComments"]);
    EXPECT_EQ(window().Entries[1], "02 01/12/2026");
}

}  // namespace
}  // namespace torvaline
