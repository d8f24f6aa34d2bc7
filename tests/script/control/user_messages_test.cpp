// MESSAGE USER and its log, MESSAGE CONFIRM's boxes and flags, TIMED EVENT's slots and the
// runner of the timed events on a set clock.
#include "script/control/user_messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class UserMessagesTest : public CommandTest {
protected:
    // Needs at least one recorded box, since back() on an empty list is undefined; call it only
    // after a statement that shows one.
    const MessageBoxRequest& lastBox() { return ui().shown.back(); }
    // Gives both flags a known start, so outcome() tells whether a statement touched them: after
    // setFlags(5, 5) the text "FAILED=5 SUCCESS=5" means that neither was written.
    void setFlags(std::int16_t failed, std::int16_t success) {
        scripts().ScriptFailedFlag = failed;
        scripts().ScriptSuccessFlag = success;
    }
};

TEST_F(UserMessagesTest, MessageUserShowsAndLogsInTestingMode) {
    // The date and time fields all differ, so a swapped pair would show in the log line: 3 and 4
    // come out as 03-04 ahead of the year, and 5, 6, 7 as 05:06:07, each padded to two digits.
    clock().set({2026, 3, 4, 5, 6, 7, 0});
    run("MESSAGE USER Saving the will");
    // The blank after USER stays in the status text, while the log line below has none between the
    // time and "Saved".
    EXPECT_EQ(engine().commands().status.InfoText, " Saving the will");
    // This has to be checked before TestingMode is switched on, because the next message creates
    // the file.
    EXPECT_FALSE(std::filesystem::exists(home() / "UserMsg.log"));
    engine().session().TestingMode = true;
    run("MESSAGE USER Saved");
    // Binary mode keeps the \r\n as it was written; a text stream on Windows would turn it into \n
    // and the comparison would fail.
    std::ifstream log(home() / "UserMsg.log", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "\"03-04-202605:06:07Saved\"\r\n");
}

TEST_F(UserMessagesTest, MessagesBringTheMainWindowForwardAndConfirmationsRepaintBothViews) {
    int shown = 0;
    // The hook captures a local by reference, so it is valid only while this test body runs.
    engine().commands().showMainWindow = [&] { ++shown; };
    run("MESSAGE USER Working");
    EXPECT_EQ(shown, 1);
    struct Case {
        bool questionnaire, document;
    };
    // All four combinations of open views are tried, so a repaint that depended on the other view
    // being open would show.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        engine().sessions().QuestionnaireOpen = c.questionnaire;
        engine().sessions().DocumentOpen = c.document;
        // Both counters go on rising through the loop, so each case takes its own starting values
        // and compares only the difference.
        const int page = engine().page().Repaints;
        const int document = engine().documentView().Refreshes;
        run("MESSAGE CONFIRM Done,OK");
        EXPECT_EQ(engine().page().Repaints - page, c.questionnaire ? 1 : 0);
        EXPECT_EQ(engine().documentView().Refreshes - document, c.document ? 1 : 0);
    }
}

TEST_F(UserMessagesTest, ConfirmationsSetTheFlagsByTheAnswer) {
    struct Case {
        const char* statement;
        int reply;
        const char* title;
        const char* text;
        int buttons;
        const char* outcome;
    };
    // Reply 6 sets FAILED and reply 7 sets SUCCESS, while the OK row leaves both flags at 5. The
    // type is what follows the last comma: "A,OK,YESNO" is a YESNO box with the text "A,OK", and
    // the comma in "Proceed, then print?" stays in the text. "&&" becomes a line break.
    for (const Case& c : std::vector<Case>{
             {"MESSAGE CONFIRM Proceed, then print?,YESNO", 6, "Confirm", "Proceed, then print?", 36, "FAILED"},
             {"MESSAGE CONFIRM Proceed, then print?,YESNO", 7, "Confirm", "Proceed, then print?", 36, "SUCCESS"},
             {"MESSAGE CONFIRM Line one&&Line two,OK", 1, "Confirm", "Line one\r\nLine two", 48, "FAILED=5 SUCCESS=5"},
             {"MESSAGE CONFIRM A,OK,YESNO", 6, "Confirm", "A,OK", 36, "FAILED"},
         }) {
        // Set again for each case, because the case before may have changed the flags and the OK
        // row needs to find 5 and 5.
        setFlags(5, 5);
        ui().queueReply(c.reply);
        run(c.statement);
        EXPECT_EQ(lastBox().title, c.title) << c.statement;
        EXPECT_EQ(lastBox().prompt, c.text) << c.statement;
        EXPECT_EQ(lastBox().buttons, c.buttons) << c.statement;
        EXPECT_EQ(outcome(), c.outcome) << c.statement;
    }
}

TEST_F(UserMessagesTest, SoftMessagesShowOnlyWhenSwitchedOnAndLeaveTheFlags) {
    setFlags(5, 5);
    // Soft messages are still off here, so no box comes up and no reply needs to be queued.
    run("MESSAGE CONFIRM SOFT Check this,YESNO");
    EXPECT_TRUE(ui().shown.empty());
    scripts().SoftMessagesOn = true;
    // The same reply sets FAILED after an ordinary YESNO confirmation; the unchanged flags at the
    // end show that a soft message drops its answer.
    ui().queueReply(6);
    run("MESSAGE CONFIRM SOFT Check this,YESNO");
    // Exactly one box proves that the first run added none, and the assertion protects the
    // lastBox() calls that follow.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "Confirm (SOFT MESSAGE)");
    EXPECT_EQ(lastBox().prompt, "Check this");
    EXPECT_EQ(outcome(), "FAILED=5 SUCCESS=5");
}

TEST_F(UserMessagesTest, AMessageWithoutItsTypeIsAScriptError) {
    setFlags(5, 5);
    // MAYBE is not a known type, so the whole statement is quoted in the error box and no answer
    // reaches the flags.
    run("MESSAGE CONFIRM Proceed?,MAYBE");
    EXPECT_EQ(lastBox().title, "Script Error");
    EXPECT_EQ(lastBox().prompt,
              "No Message Type Defined\r\nScript Line: MESSAGE CONFIRM Proceed?,MAYBE\r\nCheck definition for this "
              "knowledge Base.");
    EXPECT_EQ(outcome(), "FAILED=5 SUCCESS=5");
}

TEST_F(UserMessagesTest, AnEngineHostedConfirmationEndsTheRunForTheHost) {
    engine().messages().EngineHostMode = true;
    setFlags(5, 5);
    // The handler is called directly instead of through run(), so that the test owns the ScriptRun
    // and can read its ended mark afterwards.
    const CommandRow* row = FindCommand("MESSAGE CONFIRM Go on?,YESNO");
    ASSERT_NE(row, nullptr);
    ScriptRun scriptRun;
    const std::string statement = "MESSAGE CONFIRM Go on?,YESNO";
    ScriptContext context{engine(), scripts(), scriptRun, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
    // In host mode the statement only ends the run; the flags keep their 5 and 5 because no answer
    // has been given yet.
    EXPECT_TRUE(scriptRun.ended);
    EXPECT_EQ(outcome(), "FAILED=5 SUCCESS=5");
}

class TimedEventsTest : public CommandTest {
protected:
    // Writes the table as one line, with "id:seconds" for a used slot and "-" for a free one. Each
    // slot is followed by a blank, which is why the expected texts end in one.
    std::string slots() {
        std::string text;
        for (const TimedEvent& event : scripts().TimedEvents)
            text += (event.scriptId.empty() ? "-" : event.scriptId + ":" + std::to_string(event.intervalSeconds)) + " ";
        return text;
    }
};

TEST_F(TimedEventsTest, AddUpdatesItsSlotAndRemoveMovesTheOthersUp) {
    run("TIMED EVENT ADD,SCR1,10");
    run("TIMED EVENT ADD,SCR2,20");
    run("TIMED EVENT ADD,SCR3,30");
    // Taking SCR2 out of the middle must close the gap: SCR3 moves from the third slot to the
    // second, and the free slots stay together at the end.
    run("TIMED EVENT REMOVE,SCR2");
    EXPECT_EQ(slots(), "SCR1:10 SCR3:30 - - - - - - - - ");
    run("TIMED EVENT ADD,SCR3,5");
    EXPECT_EQ(slots(), "SCR1:10 SCR3:5 - - - - - - - - ") << "the script's own slot is updated, nothing runs twice";
    // The slot is cleared by hand because REMOVE would move SCR3 up and leave no gap in front of
    // it.
    scripts().TimedEvents[0] = TimedEvent{};
    run("TIMED EVENT ADD,SCR3,6");
    EXPECT_EQ(slots(), "- SCR3:6 - - - - - - - - ") << "a free slot before the script's own is not taken";
    // Nine slots are free around SCR3, so S1 takes the first, S2 to S9 take the third to the
    // tenth, and S10 is dropped without a box.
    for (int n = 1; n <= 10; ++n) run("TIMED EVENT ADD,S" + std::to_string(n) + ",1");
    EXPECT_EQ(slots(), "S1:1 SCR3:6 S2:1 S3:1 S4:1 S5:1 S6:1 S7:1 S8:1 S9:1 ") << "a full table takes no more";
    run("TIMED EVENT REMOVE,S1");
    EXPECT_EQ(slots(), "SCR3:6 S2:1 S3:1 S4:1 S5:1 S6:1 S7:1 S8:1 S9:1 - ") << "the last slot becomes free";
    EXPECT_TRUE(ui().shown.empty()) << boxes();
}

TEST_F(TimedEventsTest, MalformedEventsChangeNothing) {
    // One valid event goes in first, so that a faulty statement which cleared or overwrote a slot
    // would be noticed.
    run("TIMED EVENT ADD,SCR1,10");
    const std::string before = slots();
    struct Case {
        const char* statement;
        const char* text;
    };
    // The rows leave out the script and interval, the interval alone, and the script alone, then
    // give an interval that is no number and an action that is unknown. Only the last one adds a
    // second line to the text.
    for (const Case& c : std::vector<Case>{
             {"TIMED EVENT ADD", "Error in Script Line TIMED_EVENT"},
             {"TIMED EVENT ADD,SCR2", "Error in Script Line TIMED_EVENT"},
             {"TIMED EVENT ADD,,10", "Error in Script Line TIMED_EVENT"},
             {"TIMED EVENT ADD,SCR2,soon", "Error in Script Line TIMED_EVENT"},
             {"TIMED EVENT DELETE,SCR1", "Error in Script Line TIMED_EVENT\r\nUnknown action DELETE"},
         }) {
        // Emptied for each case, so that the count of one and shown[0] belong to this statement.
        ui().shown.clear();
        run(c.statement);
        ASSERT_EQ(ui().shown.size(), 1u) << c.statement;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        EXPECT_EQ(ui().shown[0].prompt, c.text) << c.statement;
        EXPECT_EQ(ui().shown[0].buttons, 16);
        EXPECT_EQ(slots(), before) << c.statement;
    }
    run("ON END anything");
    EXPECT_EQ(slots(), before);
}

class TimedEventRunnerTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
    }
    // Moves the clock on to `seconds` after 09:00:00 and looks once.
    void tickAt(int seconds) {
        // Splits the seconds into clock fields: 126 gives 09:02:06 and 400 gives 09:06:40.
        clock().set({2026, 1, 1, 9 + seconds / 3600, seconds / 60 % 60, seconds % 60, 0});
        RunDueTimedEvents(engine());
    }
};

TEST_F(TimedEventRunnerTest, ASixtySecondEventStartsOnceMoreThanSixtyTwoSecondsHavePassed) {
    run("TIMED EVENT ADD,NOSUCH,60");
    // A reference into the table, not a copy, so each later look at lastStart sees what the runner
    // has just written.
    const TimedEvent& event = scripts().TimedEvents[0];
    // The first look gives the event its non-zero lastStart, and the waiting time is counted from
    // there.
    tickAt(0);
    const std::int64_t armed = event.lastStart;
    ASSERT_NE(armed, 0);
    struct Look {
        int at;
        bool starts;
    };
    std::int64_t lastStart = armed;
    // A start needs more than 62 seconds since the last one. At 62 nothing happens and at 63 it
    // starts; counted from 63, second 125 is again only 62 later, and 126 is the next start.
    for (const Look& look :
         std::vector<Look>{{1, false}, {62, false}, {63, true}, {100, false}, {125, false}, {126, true}}) {
        tickAt(look.at);
        EXPECT_EQ(event.lastStart != lastStart, look.starts) << look.at;
        if (look.starts) {
            EXPECT_EQ(event.lastStart, armed + look.at) << look.at;
        }
        lastStart = event.lastStart;
    }
    EXPECT_TRUE(ui().shown.empty()) << "a missing script is run without a message: " << boxes();
    // By second 400 the event is long overdue, 274 seconds after its start at 126, so the run
    // depth alone can be what holds it back.
    scripts().RunDepth = 1;
    tickAt(400);
    EXPECT_EQ(event.lastStart, lastStart) << "no timed script starts inside a running one";
    scripts().RunDepth = 0;
}

}  // namespace
}  // namespace torvaline::testing
