/*
 * Checks the development status line and the rule that can hold back the save mark. Both depend on
 * a question having been built: the build writes the caption in testing mode, and it turns the
 * SAVEWHENIDED keyword into the option that IsSaveMarkSuppressed reads.
 */
#include "questionnaire/presentation/development_status.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "presentation_fixture.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

const char* const Questions = R"(
question IN2
    variable CLIENT
    text    "SAVEWHENIDED Client name?"
    item    * "*x20" END
)";

class DevelopmentStatus : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
    }
    // Returned by reference, so a test can plant a text here and see whether a build overwrites
    // it.
    std::string& caption() { return engine().commands().status.InfoText; }
};

TEST_F(DevelopmentStatus, TheStatusLineShowsOnlyInTestingMode) {
    caption() = "untouched";
    buildDrawn(1);
    EXPECT_EQ(caption(), "untouched");
    engine().session().TestingMode = true;
    buildDrawn(1);
    EXPECT_TRUE(caption().starts_with(" Development Mode: Question (1)= IN2     Store = CLIENT")) << caption();
}

// With the option set, the mark is held back while SaveAsRequired is 0 and let through when it is
// 1. Company b5 holds it back even then. Once the option is 0 nothing is held back, b5 included.
TEST_F(DevelopmentStatus, SaveWhenIdentifiedHoldsTheSaveMarkOfNamedFiles) {
    buildNoDraw(1);
    EXPECT_EQ(presentation().Options.SaveWhenIdentified, 1);
    engine().scripts().Settings.SaveAsRequired = 0;
    EXPECT_EQ(IsSaveMarkSuppressed(engine()), 1);
    engine().scripts().Settings.SaveAsRequired = 1;
    EXPECT_EQ(IsSaveMarkSuppressed(engine()), 0);
    session().CompanyCode = "b5";
    EXPECT_EQ(IsSaveMarkSuppressed(engine()), 1);
    presentation().Options.SaveWhenIdentified = 0;
    EXPECT_EQ(IsSaveMarkSuppressed(engine()), 0);
}

// Runs on the state SetUp leaves, before anything enables the command. Asking about it must also
// put nothing in front of the user.
TEST_F(DevelopmentStatus, NoSpellCommandUnlessTheMainWindowEnablesIt) {
    EXPECT_FALSE(IsCommandEnabled(engine(), "spell"));
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace
}  // namespace torvaline::testing
