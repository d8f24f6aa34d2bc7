/*
 * Presses the button beside a question and checks what the command behind it does: deleting an
 * item from a repeated group, opening help, calculating, or asking for the calendar. Tests that
 * press it prepare a small page with question(), then call run(), which goes through RunItemAction
 * with the list code stored for the button. Results are read from the answer store, the message
 * boxes, or, with ServiceLaunchMode 2, from PendingAction and HostActionResult. The last test
 * calls the copying of the first person's section directly.
 */
#include "picklists/button_commands.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "picklists/item_actions.h"
#include "picklists/pick_lists.h"
#include "platform/processes.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Question 1 (strip 0) asks `code`; question 2 follows it with the location number given;
// box 1 is question 1's button.
class ButtonCommandTest : public testing::KbProductTest {
protected:
    // Writes `code` to the store as an unanswered question and lets both questions share the slot
    // that Write returns. For the deletions, nextLocation decides which instances go, and listCode
    // chooses the command that run() will carry out.
    void question(const std::string& code, int nextLocation, int listCode) {
        const int slot = DecodeNumber3(engine().store().Write(code, "?........?"));
        testing::AskSlots(engine(), {slot, slot});
        // The offset past one EntryWidth puts the location into the entry of question 2, leaving
        // that of question 1 as it was.
        SetMid(engine().flow().QuestionEntries, QuestionFlow::EntryWidth + 12, EncodeNumber2(nextLocation));
        PageModel& page = engine().page();
        // The strip builder does nothing here, so the command can run without a page being laid
        // out.
        page.BuildStrip = [](int, int, int, int, int, int, int, int) {};
        page.Quest(0).Tag = "001AB";
        page.RegisterField('P', 1, 1, 2);
        page.StripButtonTable[1].Number = listCode;
        page.StripButtonTable[1].ListCode = "ACTION";
        engine().session().QuestionCount = 2;
    }
    void run() {
        int box = 1;
        int q = 1;
        RunItemAction(engine(), box, q);
    }
    // Cells of group `code` at the instances given, each holding its instance number.
    void group(const std::string& code, std::initializer_list<int> instances) {
        // Since each cell starts out holding its own instance number, a value found elsewhere
        // later shows which cell it was moved from.
        for (int instance : instances)
            engine().store().Write(Left(code + Space(8), 8) + EncodeNumber2(instance), ">*" + std::to_string(instance));
    }
    std::string at(const std::string& code, int instance) {
        return engine().store().Look(Left(code + Space(8), 8) + EncodeNumber2(instance), "ANY");
    }
};

// Question 2 stands at location 25, so the block from 20 to 29 is deleted and later cells move
// down by ten: 30 goes to 20, 35 to 25 and 399 to 389. Instance 30 ends up empty because there was
// no 40 to move into it. Instances 15 and 400 lie outside the range that moves.
TEST_F(ButtonCommandTest, DeletingAGiftEmptiesItsBlockAndMovesTheLaterOnesDown) {
    group("_G201", {15, 20, 25, 30, 35, 399, 400});
    question("_G201", 25, 15);
    ui().queueReply(ButtonYes);
    run();
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown[0].title, "Delete Item");
    EXPECT_EQ(at("_G201", 15), ">*15");
    EXPECT_EQ(at("_G201", 20), ">*30");
    EXPECT_EQ(at("_G201", 25), ">*35");
    EXPECT_EQ(at("_G201", 389), ">*399");
    EXPECT_EQ(at("_G201", 400), ">*400") << "the next outer block is left alone";
    EXPECT_EQ(at("_G201", 30), "");
}

// Here the step is one and not ten. Instance 5 is deleted, 6 moves to 5 and 9 to 8, while 4 before
// it and 10 after it stay where they are.
TEST_F(ButtonCommandTest, DeletingAShareEntryMovesTheRestOfItsGiftByOne) {
    group("_D786", {4, 5, 6, 9, 10});
    question("_D786", 5, 15);
    ui().queueReply(ButtonYes);
    run();
    EXPECT_EQ(at("_D786", 4), ">*4");
    EXPECT_EQ(at("_D786", 5), ">*6");
    EXPECT_EQ(at("_D786", 8), ">*9");
    EXPECT_EQ(at("_D786", 10), ">*10");
}

// The same deletion as in the first test, where 30 would have moved to 20 had the answer been Yes.
TEST_F(ButtonCommandTest, NoToTheDeletionChangesNothing) {
    group("_G201", {20, 30});
    question("_G201", 25, 15);
    ui().queueReply(ButtonNo);
    run();
    EXPECT_EQ(at("_G201", 20), ">*20");
    EXPECT_EQ(at("_G201", 30), ">*30");
}

TEST_F(ButtonCommandTest, AHelpPdfStartsTheViewerAndOtherHelpOpensTheHelpWindow) {
    // The viewer is replaced by the standard command "true", which starts and ends at once without
    // showing anything.
    engine().pickLists().HelpViewer = "true";
    writeFile("data/zzhelpguide.pdf", "%PDF-1.4\n");
    struct Case {
        const char* text;
        bool viewer;
    };
    // The viewer needs a third comma, a plain file name and a file that exists; if one of these
    // fails, the help window opens instead. "guide" is looked up as data/zzhelpguide.pdf.
    const Case cases[] = {
        {"HELP PDF,guide,viewer,", true},
        {"HELP PDF,guide,viewer", false},      // two commas: the help window
        {"HELP PDF,../guide,viewer,", false},  // not a plain file name
        {"HELP PDF,absent,viewer,", false},    // no such file
        {"HELP 3 Who can receive the residue", false},
    };
    for (const Case& c : cases) {
        ui().windowsShown.clear();
        question("RESIDUE", 0, 9);
        engine().presentation().HelpItemTexts[0][1] = c.text;
        run();
        EXPECT_EQ(engine().session().PendingAction, c.text);
        if (c.viewer) {
            EXPECT_TRUE(ui().windowsShown.empty()) << c.text;
            const auto started = engine().processes().program(1);
            ASSERT_TRUE(started.has_value());
            EXPECT_EQ(started->program, "true");
        } else {
            EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"Level1Help"}) << c.text;
        }
    }
    EXPECT_EQ(HelpPdfPath(engine(), "HELP PDF,guide,viewer,"), (home() / "data" / "zzhelpguide.pdf").string());
}

// With launch mode 2 no window opens. The help text stays in PendingAction, and HostActionResult
// says that a list is ready.
TEST_F(ButtonCommandTest, HelpInTheBrowserShellIsSentAsTheList) {
    engine().session().ServiceLaunchMode = 2;
    question("RESIDUE", 0, 18);
    engine().presentation().HelpItemTexts[0][1] = "HELP 3 Who";
    run();
    EXPECT_EQ(engine().session().PendingAction, "HELP 3 Who");
    EXPECT_EQ(engine().pickLists().HostActionResult, "ListReady");
    EXPECT_TRUE(ui().windowsShown.empty());
}

// Calculating hands back no list, so the result is "SendQs" and not the "ListReady" of the help
// and calendar buttons.
TEST_F(ButtonCommandTest, CalculateMarksTheCalculationsCurrent) {
    engine().session().ServiceLaunchMode = 2;
    question("TOTAL", 0, 14);
    run();
    EXPECT_EQ(engine().page().CalculationState, 1);
    EXPECT_EQ(engine().pickLists().HostActionResult, "SendQs");
}

TEST_F(ButtonCommandTest, TheDateButtonAsksTheBrowserShellForTheCalendar) {
    engine().session().ServiceLaunchMode = 2;
    question("DOB1", 0, 19);
    run();
    EXPECT_EQ(engine().session().PendingAction, "Calendar");
    EXPECT_EQ(engine().pickLists().HostActionResult, "ListReady");
}

TEST_F(ButtonCommandTest, TheCopyOfTheFirstPersonsSectionNeedsAYes) {
    QuestionFlow& flow = engine().flow();
    flow.OverviewList[1] = "    1     Client";
    flow.OverviewList[2] = "    3     Spouse";
    flow.OverviewCount = 3;
    engine().session().CurrentQuestion = 1;
    // The No has to be queued before the call, because the question is asked from within it.
    // Declining is reported as "Cancel" in PendingAction.
    ui().queueReply(ButtonNo);
    CopyFirstPersonSection(engine());
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "2nd Person's Answers");
}

}  // namespace
}  // namespace torvaline
