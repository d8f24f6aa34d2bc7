// The script commands of the document assembly, each run through its row.
#include "script/commands/document_commands.h"

#include <gtest/gtest.h>

#include "document/assembly/document_assembly.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

// Adds nothing to the shared command fixture; it only gives these tests a suite name of their own.
class DocumentCommandTest : public CommandTest {};

TEST_F(DocumentCommandTest, OptionsOfCalculationsAndQuestionTexts) {
    // The option is switched both ways, so a value that was there from the start cannot pass for
    // the command's work.
    run("MATHUSESSCOUNT=true");
    EXPECT_TRUE(engine().document().calculations().MathUsesSessionCount);
    run("MATHUSESSCOUNT=false");
    EXPECT_FALSE(engine().document().calculations().MathUsesSessionCount);
    // The blanks around the equals sign do not become part of the mode.
    run("QUESTIONNAIRE MODE = Q3");
    EXPECT_EQ(engine().presentation().QuestMode, "Q3");
}

TEST_F(DocumentCommandTest, WillsPrintedDoesNothingOutsideEditionC7) {
    engine().session().CompanyCode = "zz";
    run("GET WILLS PRINTED");
    EXPECT_EQ(engine().document().reportCodes().ReportNumber, "");
}

}  // namespace
}  // namespace torvaline::testing
