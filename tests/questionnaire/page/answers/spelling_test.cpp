// The spelling check with hunspell's British dictionary on the sample will: the rules that
// choose the questions, the dialog's choices and the walk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "platform/clock.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/answers/spelling.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

// Each row gives a question's items, its text and whether the whole questionnaire is being walked,
// with the expected verdict. The rows are chosen in contrasts: a lone answer mask is checked, but
// a second item such as Email or Road turns the check off in a whole walk, and the word SPELL in
// an item or in the text turns it on again.
TEST(SpellRulesTest, WhichQuestionsAreChecked) {
    struct Case {
        std::vector<std::string> items;
        std::string text;
        // With whole false the wording no longer counts: the same "*x40" under "Full names of the
        // client?" goes from unchecked to checked, while SPELL without a mask stays unchecked.
        bool whole, checked;
    };
    const Case cases[] = {
        {{"*x60"}, "Any further funeral wishes?", true, true},
        {{"*****"}, "Wishes?", false, true},
        {{"Burial", "Cremation"}, "Funeral wishes?", true, false},
        {{"*x40"}, "Full names of the client?", true, false},
        {{"*x40"}, "Full names of the client?", false, true},  // from a start question: the mask decides
        {{"*x40", "Email"}, "Contact?", true, false},
        {{"SPELL this"}, "Wishes?", true, true},
        {{"*x40", "Road"}, "Wishes?", true, false},
        {{"Road", "SPELL"}, "Wishes?", true, true},
        {{"SPELL LIST00MONEY"}, "Wishes?", true, false},
        {{"*x40"}, "Please insert the amount", true, false},
        {{"Burial"}, "Address SPELL", true, true},
        {{"SPELL"}, "Town", false, false},
    };
    // The failure message reads the first item, so a row needs at least one.
    for (const Case& c : cases)
        EXPECT_EQ(IsSpellCheckedQuestion(c.items, c.text, c.whole), c.checked) << c.text << " " << c.items.front();
}

class SampleSpellingTest : public testing::FlowTest {
protected:
    // The answers are stored before rebuild(), so the labels searched for FU71 come from a list
    // built with them. A failed assertion here keeps the test body from running.
    void SetUp() override {
        FlowTest::SetUp();
        useFixture("kb:zz");
        testing::UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        answer("ANSIN12", ">*John Smith");
        answer("ANSIN70", "A");
        answer("FUNERAL", ">*I wish to be cremted");
        rebuild();
        funeral = questionOf("FU71");
        ASSERT_GT(funeral, 0);
    }
    // Question numbers count from 1, so the first label gives 1 and 0 is free to mean that the
    // question is not asked.
    int questionOf(const std::string& label) {
        const std::vector<std::string> asked = labels();
        const auto at = std::find(asked.begin(), asked.end(), label);
        return at == asked.end() ? 0 : static_cast<int>(at - asked.begin()) + 1;
    }
    // Read at the question, whose location the name's cell carries.
    std::string funeralAnswer() {
        // This moves the current question and leaves it moved for whatever runs after the call.
        engine().session().CurrentQuestion = funeral;
        return engine().store().Look("FUNERAL");
    }
    std::vector<std::string> offered;
    // The handler runs later, once for each dialog opened, so it holds its own copy of the choice.
    // The words pile up in offered in the order they are met.
    void answerPopups(SpellPopup::Choice choice) {
        ui().onWindow("spellpop", [this, choice](ModalWindow& window) {
            auto& popup = dynamic_cast<SpellPopup&>(window);
            offered.push_back(popup.Misspell);
            if (choice == SpellPopup::Choice::Replace)
                popup.Replace();
            else if (choice == SpellPopup::Choice::Cancel)
                popup.Cancel();
            else
                popup.Ignore();
        });
    }
    int funeral = 0;
};

TEST_F(SampleSpellingTest, AMisspeltWordIsOfferedWithItsCorrection) {
    std::vector<std::string> suggestions;
    ui().onWindow("spellpop", [&](ModalWindow& window) {
        auto& popup = dynamic_cast<SpellPopup&>(window);
        suggestions = popup.SuggestList;
        EXPECT_EQ(popup.Misspell, "cremted");
        // The dialog gets the text without the leading ">*" of the stored answer, and the
        // corrected answer has it back.
        EXPECT_EQ(popup.Checking, "I wish to be cremted");
        // SuggestClick takes a position counted from 0. The pick comes before Replace, which then
        // writes "cremated".
        popup.SuggestClick(
            static_cast<int>(std::find(suggestions.begin(), suggestions.end(), "cremated") - suggestions.begin()));
        popup.Replace();
    });
    int start = 0;
    RunGlobalSpellCheck(engine(), start);
    EXPECT_THAT(suggestions, ::testing::Contains("cremated"));
    EXPECT_EQ(funeralAnswer(), ">*I wish to be cremated");
    // back() needs at least one box, so an empty list must end the test here.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Global Spell Check");
    EXPECT_EQ(ui().shown.back().prompt, "Complete.");
}

TEST_F(SampleSpellingTest, CancelStopsAtTheQuestionAndChangesNothing) {
    answerPopups(SpellPopup::Choice::Cancel);
    int start = 0;
    RunGlobalSpellCheck(engine(), start);
    EXPECT_EQ(offered, std::vector<std::string>{"cremted"});
    EXPECT_EQ(funeralAnswer(), ">*I wish to be cremted");
    EXPECT_EQ(engine().session().CurrentQuestion, funeral);
    // The scroll bar counts from 0 and questions from 1, hence the difference of one.
    EXPECT_EQ(engine().page().VScroll1.Value, funeral - 1);
    for (const MessageBoxRequest& box : ui().shown) EXPECT_NE(box.prompt, "Complete.");
}

TEST_F(SampleSpellingTest, IgnoreAllAndTheCustomListKeepAWord) {
    answer("FUNERAL", ">*Plant a rowen tree, a rowen by the gate");
    ui().onWindow("spellpop", [this](ModalWindow& window) {
        auto& popup = dynamic_cast<SpellPopup&>(window);
        offered.push_back(popup.Misspell);
        popup.AddTo();
    });
    int start = funeral;
    RunGlobalSpellCheck(engine(), start);
    // The word stands twice in the answer but is offered once: adding it at the first place also
    // settles the second within the same check.
    EXPECT_EQ(offered, std::vector<std::string>{"rowen"});
    // The word added is taken from the custom list next time, in a new check.
    offered.clear();
    RunGlobalSpellCheck(engine(), start);
    // The list was emptied after the first check, so a single entry here would mean that the
    // second one asked about the word again.
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(funeralAnswer(), ">*Plant a rowen tree, a rowen by the gate");
}

TEST_F(SampleSpellingTest, AMissingDictionaryIsReportedAndStopsTheCheck) {
    // A fresh service replaces the page's own before the check starts, so the folder set next is
    // the one searched for the dictionary.
    engine().page().Spelling = std::make_shared<SpellingService>();
    engine().page().Spelling->DictionaryFolder = "/nonexistent";
    int start = 0;
    RunGlobalSpellCheck(engine(), start);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.front().prompt, "The spelling dictionary vktbrit could not be found.");
    EXPECT_EQ(funeralAnswer(), ">*I wish to be cremted");
}

TEST_F(SampleSpellingTest, NothingToCorrectEndsComplete) {
    answer("FUNERAL", ">*Nothing to correct here");
    // Text without a misspelling comes back unchanged.
    EXPECT_EQ(SpellCheckText(engine(), "Nothing to correct here", 0), "Nothing to correct here");
    int start = 0;
    RunGlobalSpellCheck(engine(), start);
    EXPECT_EQ(ui().shown.back().prompt, "Complete.");
    EXPECT_TRUE(offered.empty());
    // The rows are held in a local so that both ends of the search, and the iterator found, belong
    // to one container.
    const auto rows = CommandRows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [](const CommandRow& r) { return r.word == "GLOBAL SPELL"; });
    // The row must exist before its handler is read through the iterator.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->handler, &GlobalSpellCommand);
}

}  // namespace
}  // namespace torvaline
