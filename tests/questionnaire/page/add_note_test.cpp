// The main menu's "Add Note": the kind asked in the window "Select", the note reserved for
// the focused question or the current document row, and the notes window opened on it.
#include <gmock/gmock.h>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/editing/document_editing.h"
#include "engine/session.h"
#include "page_fixture.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/notes.h"
#include "session/dialogs/check_form.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;

class AddNoteCommandTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        questions(20);
        DrawQuestionStrips(engine(), 1);
        engine().sessions().QuestionnaireOpen = true;
        // The user ticks option `choice` (1 or 2) and presses OK; 0 cancels.
        ui().onWindow("Select", [this](ModalWindow&) {
            CheckForm form(engine());
            (void)form.Load({}, [](const std::string&) { return 200; });
            asked.push_back(form.labelText + "|" + form.optionTexts[0] + "|" + form.optionTexts[1]);
            if (choice == 0) {
                form.CancelButtonClick();
                return;
            }
            form.OptionClick(choice - 1);
            form.OKButtonClick();
        });
    }
    std::string questionKey(int question) {
        const int kept = session().CurrentQuestion;
        session().CurrentQuestion = question;
        const std::string key = AccessQuestionTable(engine(), 1, "") + AccessQuestionTable(engine(), 7, "");
        session().CurrentQuestion = kept;
        return Left(key + Space(10), 10);
    }
    void documentRow(int row, const std::string& key) {
        DocumentTables& tables = engine().document().tables();
        if (static_cast<int>(tables.Document.size()) <= row) tables.Document.resize(static_cast<std::size_t>(row) + 1);
        tables.Row(row)[1] = key;
        engine().editing().CurrentRow = row;
    }
    NoteTable& notes() { return page().NoteList; }
    NotesWindowState& window() { return page().NotesWindow; }

    int choice = 1;
    std::vector<std::string> asked;
};

TEST_F(AddNoteCommandTest, QuestionAndDocumentNotesNumberInTheirOrder) {
    page().FocusedQuestion = 3;
    session().CurrentQuestion = 7;
    AddNote(engine());
    EXPECT_THAT(asked, ElementsAre("Which type of note do you wish to add?|Question|General"));
    EXPECT_EQ(notes()[0], "Q01 " + questionKey(3));
    EXPECT_EQ(session().CurrentQuestion, 7) << "the current question is restored";
    EXPECT_TRUE(ui().toolWindows["wqCnote"]);
    EXPECT_EQ(window().CurrentNote, 0);
    NotesTextChanged(engine(), "first");

    page().FocusedQuestion = 5;
    AddNote(engine());
    NotesTextChanged(engine(), "second");
    engine().sessions().DocumentOpen = true;
    documentRow(4, "WP1CLAUSE9");
    AddNote(engine());
    EXPECT_EQ(asked.back(), "Which type of note do you wish to add?|Document|General");
    EXPECT_EQ(notes()[2], "D01 WP1CLAUS  ");
    EXPECT_THAT(window().List, ElementsAre("Q01", "Q02", "D01"));
    EXPECT_EQ(window().CurrentNote, 2);
}

TEST_F(AddNoteCommandTest, GeneralCancelAndNoPageOpen) {
    choice = 0;
    AddNote(engine());
    EXPECT_TRUE(notes()[0].empty());
    EXPECT_FALSE(page().NotesWindowOpen) << "cancel ends the command";

    choice = 2;
    AddNote(engine());
    EXPECT_EQ(notes()[0].substr(0, 3), "G01");
    EXPECT_TRUE(page().NotesWindowOpen);

    // Nothing open: no question is asked, a general note is made.
    engine().sessions().QuestionnaireOpen = false;
    asked.clear();
    AddNote(engine());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(notes()[0].substr(0, 3), "G01") << "the first note was blank and was dropped at the close";
    EXPECT_TRUE(page().NotesWindowOpen);
}

TEST_F(AddNoteCommandTest, AFullTableReservesNothingAndSelectsTheLastNote) {
    for (int k = 0; k < 100; ++k) notes()[static_cast<std::size_t>(k)] = "G   " + Space(10) + "note";
    AddNote(engine());
    EXPECT_EQ(Mid(notes()[99], 15), "note") << "nothing was reserved over it";
    EXPECT_EQ(window().List.size(), 100u);
    EXPECT_EQ(window().List[99], "G10") << "the number keeps its two characters";
    EXPECT_EQ(window().ListIndex, 99);
}

TEST_F(AddNoteCommandTest, EditionA4OpensTheCommentsWindow) {
    session().CompanyCode = "a4";
    AddNote(engine());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(session().PendingAction, "add general");
    EXPECT_TRUE(ui().toolWindows["wqComments"]);
    EXPECT_FALSE(page().NotesWindowOpen);
}

}  // namespace
}  // namespace torvaline::testing
