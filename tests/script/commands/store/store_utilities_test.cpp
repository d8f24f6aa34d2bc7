// The store utility commands: the people list split into temporaries, the printable lines
// of APPLY TEXT, the short list's sort, the user's branch and the console line.
#include "script/commands/store/store_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/session.h"
#include "picklists/pick_lists.h"
#include "script/command_test_support.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

// The tests use CommandTest as it stands: each statement goes through run() as script text, and
// its effect is read back from the store, the session, the pick lists or the boxes shown.
class StoreUtilitiesTest : public CommandTest {};

// Each \xAC closes one entry and the bar splits it into two parts, so two closed entries fill
// TMPSTLVA to TMPSTLVD, trimmed and without the ">*" prefix. "Cy|no end" has no closing \xAC and
// is not taken, which is why TMPSTLVE keeps its old text.
TEST_F(StoreUtilitiesTest, HbPeopleFillsOnlyTheEntriesPresent) {
    store("TMPSTLVE", "kept");
    store("PEOPLE",
          ">* Ann |Wife\xAC"
          "Bob| Son \xAC"
          "Cy|no end");
    run("SET HBPEOPLE PEOPLE");
    EXPECT_EQ(stored("TMPSTLVA") + "|" + stored("TMPSTLVB") + "|" + stored("TMPSTLVC") + "|" + stored("TMPSTLVD"),
              "Ann|Wife|Bob|Son");
    EXPECT_EQ(stored("TMPSTLVE"), "kept");
}

TEST_F(StoreUtilitiesTest, ApplyTextTakesOneLineAtATime) {
    // Each run moves one line from SRC to LINE and leaves the remainder in SRC under its own ">*",
    // so a script can repeat the statement until SRC holds only the prefix.
    store("SRC", ">*one two&& three four");
    run("APPLY TEXT LINE,Arial,10,99999,SRC");
    EXPECT_EQ(stored("LINE"), ">*one two") << "a forced break whatever the width";
    EXPECT_EQ(stored("SRC"), ">*three four");
    run("APPLY TEXT LINE,Arial,10,99999,SRC");
    EXPECT_EQ(stored("LINE"), ">*three four");
    EXPECT_EQ(stored("SRC"), ">*");
    store("SRC", ">*alpha beta gamma");
    // At width 1 even "alpha" is too wide, yet it is taken whole; each call therefore uses up at
    // least one word and a loop over SRC comes to an end.
    run("APPLY TEXT LINE,Arial,10,1,SRC");
    EXPECT_EQ(stored("LINE"), ">*alpha") << "the word crossing the width stays on the line";
    EXPECT_EQ(stored("SRC"), ">*beta gamma");
    store("-Note1", ">*x");
    // A forced break in front of the text gives no empty line: the call goes on to "lead text".
    // The target beginning with "-" is read back as a session value.
    store("SRC", ">*&& lead text");
    run("APPLY TEXT -Note1,Arial,10,99999,SRC");
    EXPECT_EQ(sessionValue("-Note1"), "lead text");
}

TEST_F(StoreUtilitiesTest, ApplyTextWithTooFewPartsFailsAndChangesNothing) {
    store("SRC", ">*text");
    // Only four of the five parts are given here; the unknown font further down fails in the same
    // way, and both leave SRC untouched.
    run("APPLY TEXT LINE,Arial,10,SRC");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(stored("SRC"), ">*text");
    run("APPLY TEXT LINE,No Such Font At All,10,500,SRC");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(stored("SRC"), ">*text");
}

TEST_F(StoreUtilitiesTest, ShortlistSortGlobalAndServerDisplay) {
    // The column is kept one higher than the script gives it, 2 becoming 3. A statement without an
    // order puts the order back to 0 instead of keeping the 1 set before.
    run("SET SHORTLIST SORT 2,1");
    EXPECT_EQ(engine().pickLists().ShortlistSortColumn, 3);
    EXPECT_EQ(engine().pickLists().ShortlistSortOrder, 1);
    run("SET SHORTLIST SORT 2");
    EXPECT_EQ(engine().pickLists().ShortlistSortOrder, 0);
    store("BRANCH", ">*Leeds");
    // The value goes into the session with its ">*" prefix; a name other than UserBranch leaves
    // that field alone.
    run("SET GLOBAL UserBranch,BRANCH");
    EXPECT_EQ(engine().session().UserBranch, ">*Leeds");
    run("SET GLOBAL Other,BRANCH");
    EXPECT_EQ(engine().session().UserBranch, ">*Leeds");

    std::string shown;
    // The callback captures the local string by reference, so it has to be cleared before the test
    // returns.
    engine().service().ShowOnConsole = [&](const std::string& text) { shown = text; };
    run("SERVER DISPLAY Working");
    EXPECT_EQ(shown, "") << "the desktop shows nothing";
    engine().service().SetWebServiceRunning(true);
    run("SERVER DISPLAY Working");
    EXPECT_EQ(shown, "Working");
    engine().service().SetWebServiceRunning(false);
    engine().service().ShowOnConsole = nullptr;
    EXPECT_EQ(GetControlMessageQuery(), "?WCI=CTLMSG&WCE=Read&");
}

TEST_F(StoreUtilitiesTest, PopTableWithoutACommaShowsItsError) {
    // The box repeats the argument that could not be split, on a line below the message.
    run("POP TABLE GRID.105");
    EXPECT_EQ(boxes(), "Error: Error in POP TABLE definition\r\nGRID.105\n");
}

}  // namespace
}  // namespace torvaline::testing
