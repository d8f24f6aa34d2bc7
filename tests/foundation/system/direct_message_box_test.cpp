/*
 * Checks that ShowBoxDirectly reaches the user while messages are silenced, and that with the web
 * service running or in EngineHostMode it shows nothing, gives the default button and logs title
 * and text.
 */
#include "foundation/system/direct_message_box.h"

#include <gtest/gtest.h>

#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

class DirectMessageBoxTest : public testing::EngineTest {};

TEST_F(DirectMessageBoxTest, BoxShowsEvenWhileMessagesAreSilenced) {
    engine().messages().MessagesSilenced = true;
    ui().queueReply(ButtonNo);
    EXPECT_EQ(ShowBoxDirectly(engine(), "Title", "Text", 4), ButtonNo);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Title");
}

TEST_F(DirectMessageBoxTest, WhereNobodyCanAnswerTheBoxIsLoggedAndTakesItsDefaultButton) {
    engine().service().SetWebServiceRunning(true);
    // 4 asks Yes or No and 256 makes the second button the default, so the unattended answer is
    // No.
    EXPECT_EQ(ShowBoxDirectly(engine(), "Question", "Go on?", 4 + 256), ButtonNo);
    // Switched off again, so that the next box is unattended through EngineHostMode alone.
    engine().service().SetWebServiceRunning(false);
    engine().messages().EngineHostMode = true;
    EXPECT_EQ(ShowBoxDirectly(engine(), "Notice", "Done", 0), ButtonOk);
    EXPECT_TRUE(ui().shown.empty());
    std::string log;
    ASSERT_TRUE(ReadWholeFile(home() / "Torvaline.log", log));
    EXPECT_NE(log.find("Question: Go on?"), std::string::npos);
    EXPECT_NE(log.find("Notice: Done"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
