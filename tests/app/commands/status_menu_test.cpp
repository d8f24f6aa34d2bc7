/*
 * The tests click numbered items of the status menu and check how each edition treats the change:
 * carried out, turned into a rewind or refused with a box. The status is a text of 24 key
 * characters and a closing digit, and item n acts on the key with index n - 1. A test sets the
 * edition, the access level and the status first, because the click reads them. The status text
 * shows a rewind, while the description of the last change stays empty when no ordinary change was
 * made.
 */
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

class StatusMenuTest : public testing::MainWindowTest {
protected:
    // Returned by reference, so a test can set the session's status by assigning to it.
    std::string& status() { return engine().session().StatusString; }
    // The description of the status key the last change moved to; "" when none was made.
    const std::string& changedTo() { return engine().status().LastStatusDescription; }
    // The description a change to the key after `keyIndex` leaves.
    std::string keyDescription(int keyIndex) {
        // The description comes from the entry after the key. Item 3 changes key 2, so Keys[3] is
        // read, and the & of its menu text is removed.
        return Replace(engine().status().Keys[static_cast<std::size_t>(keyIndex + 1)].Desc, "&", "");
    }
    const MessageBoxRequest* refusal() { return box("Invalid Status Change"); }
};

TEST_F(StatusMenuTest, A2RewindsItsFirstTwoItemsUpToTheJKey) {
    session().CompanyCode = "a2";
    status() = "ABCDEFGHIJKLMNOPQRSTUVWX1";
    form().StatusItemClick(2);
    EXPECT_EQ(status(), "ABcdefghiJKLMNOPQRSTUVWX1");
    EXPECT_EQ(changedTo(), "") << "no change to key 1";
    EXPECT_EQ(engine().scripts().ScriptName, "REFERF");
    EXPECT_EQ(form().values.LogonStatusText, "") << "the history event is cleared at the end";

    // Set again, because the first click has already lowered part of it.
    status() = "ABCDEFGHIJKLMNOPQRSTUVWX1";
    form().StatusItemClick(1);
    EXPECT_EQ(status(), "AbcdefghiJKLMNOPQRSTUVWX1");
    form().StatusItemClick(3);
    EXPECT_EQ(changedTo(), keyDescription(2));
}

TEST_F(StatusMenuTest, B2sCheckedFinalItemDependsOnTheProduct) {
    struct Case {
        const char* product;
        int item;
        bool refused;
    };
    // The refused item is 6 for wq and 7 for pa. The other number goes through at the same access
    // level, so the level is checked only for the item that means Checked Final.
    const Case cases[] = {{"wq", 6, true}, {"wq", 7, false}, {"pa", 7, true}, {"pa", 6, false}};
    for (const Case& c : cases) {
        ui().shown.clear();
        session().CompanyCode = "b2";
        session().ProductCode = c.product;
        session().AccessLevel = "5";
        form().StatusItemClick(c.item);
        EXPECT_EQ(refusal() != nullptr, c.refused) << c.product << " " << c.item;
    }
    EXPECT_EQ(CheckedFinalItem("wq"), 6);
    EXPECT_EQ(CheckedFinalItem("cq"), 7);
}

TEST_F(StatusMenuTest, B2RefusesTheDraftersOwnCheckedFinal) {
    session().CompanyCode = "b2";
    session().ProductCode = "wq";
    // The highest level used in these tests is refused too, so the refusal comes from the user
    // being the drafter.
    session().AccessLevel = "9";
    session().UserId = "ANN";
    form().commandValues.DraftingUser = "ANN";
    form().StatusItemClick(6);
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(refusal()->prompt, "Unable to move status to Checked Final for documents created by yourself");
    EXPECT_EQ(refusal()->buttons, 48);
    EXPECT_EQ(changedTo(), "") << "no change to key 5";
}

TEST_F(StatusMenuTest, C2KeepsEditedDocumentsFromJuniorCheckers) {
    session().CompanyCode = "c2";
    session().AccessLevel = "5";
    // The third key is in lower case, and with it level 5 is refused while level 6 may make the
    // change.
    status() = "AB" + std::string(22, 'c') + "1";
    form().StatusItemClick(4);
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(changedTo(), "") << "no change to key 3";
    session().AccessLevel = "6";
    // The earlier box is still recorded, so this click is judged by the description and not by the
    // absence of a refusal.
    form().StatusItemClick(4);
    EXPECT_EQ(changedTo(), keyDescription(3));
}

TEST_F(StatusMenuTest, A9CannotRewindPastPrinted) {
    session().CompanyCode = "a9";
    // Only the sixth key is in capitals, which marks the document as printed; item 1 would go back
    // past it.
    status() = "abcdeP" + std::string(18, 'x') + "1";
    form().StatusItemClick(1);
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(refusal()->prompt, "Unable to rewind status once the status 'Printed' has been set");
}

TEST_F(StatusMenuTest, A3ItemOneLowersTheNAndRKeysWithoutTheOutstandingCheck) {
    session().CompanyCode = "a3";
    // N and R are lowered wherever they stand in the first six keys, while A and B keep their
    // capitals.
    status() = "ANRBNR" + std::string(18, 'x') + "1";
    form().StatusItemClick(1);
    EXPECT_EQ(Left(status(), 6), "AnrBnr");
    EXPECT_EQ(commands().status.NumRMQ, "") << "the outstanding check is skipped";
    EXPECT_EQ(changedTo(), keyDescription(0));
    EXPECT_EQ(engine().scripts().ScriptName, "UDSTAT");
}

TEST_F(StatusMenuTest, TheChangeEndsWithTheArrowAndTheMenuRefreshed) {
    // Marked before the click, so that the refresh at the end can be noticed.
    markStatusMenu();
    ASSERT_TRUE(status().empty());
    form().StatusItemClick(3);
    // A count of "0" differs from the empty text left when the check is skipped, as for item 1 in
    // edition a3.
    EXPECT_EQ(commands().status.NumRMQ, "0") << "the outstanding questions are counted first";
    EXPECT_FALSE(status().empty()) << "the change starts from the initial status";
    EXPECT_TRUE(statusMenuRefreshed());
    EXPECT_EQ(ui().mousePointer, 1);
}

}  // namespace
}  // namespace torvaline
