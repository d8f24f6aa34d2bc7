// The frame of an application-form import: what refuses a form, the bulk load around the
// sections and the closing rebuild and note.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "exchange/import/forms/application_form_fixture.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Pairs two helpers: one leaves an answer and the unsaved flag behind, the other checks that both
// outlived a refused or cancelled import.
class ApplicationFormFrameTest : public ApplicationFormTest {
protected:
    // An answer of the open interview that a refused form must leave.
    void openInterview() {
        engine().store().Write("ANSIN12", ">*Kept Client");
        engine().commands().UnsavedChanges = true;
    }
    void expectOpenInterviewKept() {
        EXPECT_EQ(cell("ANSIN12"), ">*Kept Client");
        EXPECT_TRUE(engine().commands().UnsavedChanges);
    }
};

// Covers three refusals: a file that does not exist, a path that ends at the folder, and a file
// that is not XML. Each must show exactly one box and touch neither the answer nor the unsaved
// flag.
TEST_F(ApplicationFormFrameTest, AFormThatCannotBeReadLeavesTheOpenInterview) {
    openInterview();
    const std::string missing = (home() / "forms" / "none.xml").string();
    ImportApplicationFormXml(engine(), missing, true);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Missing XML File");
    EXPECT_EQ(ui().shown[0].prompt, "Unable to locate '" + missing) << "the program does not end";
    expectOpenInterviewKept();

    // Puts a readable form into the folder, so the folder path below is refused although there is
    // a form in it that could be imported.
    writeForm({{"DataForm1/FirstNameA", "Ann"}});
    const std::pair<std::string, std::string> refused[] = {
        {(home() / "forms").string() + "/", "No application form was selected in '"},
        {"forms\\notes.xml", "' is not an XML application form and was not imported"}};
    writeFile("forms/notes.xml", "just some words, no elements");
    for (const auto& [path, text] : refused) {
        // Boxes pile up in the list, so it is emptied before each case; otherwise the count of one
        // would fail on the second.
        ui().shown.clear();
        ImportApplicationFormXml(engine(), path, true);
        ASSERT_EQ(ui().shown.size(), 1u) << path;
        EXPECT_EQ(ui().shown[0].title, "Load XML File");
        EXPECT_THAT(ui().shown[0].prompt, HasSubstr(text));
        expectOpenInterviewKept();
    }
}

TEST_F(ApplicationFormFrameTest, CancellingTheSaveQuestionImportsNothingOverTheOpenInterview) {
    openInterview();
    engine().commands().SetCommandEnabled("save", true);
    // The reply has to be waiting before the import starts, since the save question is asked and
    // answered inside that call.
    ui().queueReply(ButtonCancel);
    import({{ "DataForm1/FirstNameA", "Ann" }});
    ASSERT_EQ(ui().shown.size(), 1u) << "the save question was asked";
    expectOpenInterviewKept();
}

TEST_F(ApplicationFormFrameTest, TheImportRebuildsOnceAtTheEndAndShowsItsNotesLast) {
    // Set to 1 beforehand so that giving the flag back can be told from merely clearing it: an
    // import that ended by setting 0 would fail below.
    engine().printing().SetPrintingActive(1);
    import({{"DataForm1/FirstNameA", "Ann"}, { "DataForm1/TitleA", "Dr" }});
    // The full name is first, middle and last name joined by blanks. With the last two empty,
    // "Ann" keeps both blanks at its end.
    EXPECT_EQ(cell("ANSIN12"), ">*Ann  ");
    EXPECT_FALSE(engine().scripts().ScriptsSuppressed);
    EXPECT_FALSE(engine().flow().RebuildSuppressed);
    EXPECT_EQ(engine().printing().PrintingActive(), 1) << "the print run's flag is given back";
    EXPECT_FALSE(engine().commands().UnsavedChanges) << "the form remains: the interview is unchanged";
    EXPECT_EQ(engine().session().CurrentQuestion, 1);
    EXPECT_GT(engine().session().QuestionCount, 0);
    EXPECT_TRUE(engine().scripts().Settings.StartupDone);
    ASSERT_FALSE(ui().shown.empty());
    // Other boxes may come before the note, so only the last one is compared. "Dr" is outside the
    // four known titles and counts as Other, which is why the note speaks of an assumed male.
    const MessageBoxRequest& last = ui().shown.back();
    EXPECT_EQ(last.title, "Please Note");
    EXPECT_EQ(last.buttons, 64);
    EXPECT_EQ(last.prompt,
              "As the clients title was Other the system has assumed a male\r\n\r\n"
              "Please check/modify in the questionnaire before proceeding");
}

TEST_F(ApplicationFormFrameTest, AStoreThatFillsStopsTheImportWithTheReadError) {
    // A store of a few cells: the will form's answers cannot all be written.
    engine().store().SetStoreSize(30);
    import({{"DataForm1/FirstNameA", "Ann"}, { "DataForm1/TitleA", "Dr" }});
    const MessageBoxRequest* error = box("CRM XML Read Error");
    ASSERT_NE(error, nullptr) << ui().shown.size();
    EXPECT_THAT(error->prompt, HasSubstr("the answer store is full"));
    EXPECT_EQ(error->buttons, 48);
    EXPECT_EQ(box("Please Note"), nullptr) << "no closing note after an error";
    // Both suppressions must also end on the error path; left on, they would outlast the import
    // and hold back later scripts and rebuilds.
    EXPECT_FALSE(engine().scripts().ScriptsSuppressed);
    EXPECT_FALSE(engine().flow().RebuildSuppressed);
    // Nothing is rolled back: the name fitted before the store ran full, and it remains after the
    // error.
    EXPECT_EQ(cell("ANSIN12"), ">*Ann  ") << "what was written stays";
}

TEST_F(ApplicationFormFrameTest, OtherProductsWriteNothing) {
    // The product code decides what an import does with a form. For "cq" it ends silently, with no
    // answer written and no box, not even a refusal.
    engine().session().ProductCode = "cq";
    import({{ "DataForm1/FirstNameA", "Ann" }});
    EXPECT_FALSE(written("ANSIN12"));
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace
}  // namespace torvaline::testing
