/*
 * Fills a session with an answer, help topics and question positions, resets it, and checks that
 * each is back at its starting value and that new file details exist.
 */
#include "app/session_reset.h"

#include <gtest/gtest.h>

#include "app/help_topics.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class SessionResetTest : public testing::EngineTest {};

TEST_F(SessionResetTest, ClearsAnswersHelpTopicsAndPositions) {
    useFixture("kb:zz");
    engine().store().Write("SURNAME", ">*Smith");
    ParseHelpTopicList(engine(), "|Wills|Gifts|");
    engine().session().FirstQuestion = 40;
    engine().session().CurrentQuestion = 12;
    engine().page().FirstShownQuestion = 9;
    ResetQuestionnaireSession(engine());
    // Look can return an answer with its status in front, as in ">*Smith". Without removing that,
    // the comparison would pass even if the answer had survived.
    EXPECT_NE(WithoutStatusPrefix(engine().store().Look("SURNAME")), "Smith");
    // An empty topic list still joins to eleven bars, as empty places keep their separators.
    EXPECT_EQ(JoinHelpTopicList(engine()), "|||||||||||");
    // The first question goes back to 0, while the current and the first shown question go back to
    // 1.
    EXPECT_EQ(engine().session().FirstQuestion, 0);
    EXPECT_EQ(engine().session().CurrentQuestion, 1);
    EXPECT_EQ(engine().page().FirstShownQuestion, 1);
    EXPECT_NE(engine().fileDetails().FileDetails.find("Version=4"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
