/*
 * Drives the voice commander with phrases given as text and checks the status it leaves, the page
 * moves it causes and the words it speaks. The fixture hands it a headless recognizer and voice,
 * loads the command list, then sets up an open questionnaire of 40 questions with question 10
 * focused. say() sends one phrase through CommandFilter and returns the resulting VStatus. Nothing
 * is reset between the phrases of one test, so their order matters. The last test takes its phrase
 * from audio made by flite and recognised by pocketsphinx.
 */
#include "app/voice/voice_commander.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/session.h"
#include "main_window_fixture.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "platform/devices/pocketsphinx_recognizer.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

class VoiceCommanderTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Both devices are set before the command list is loaded, because loading already
        // activates a vocabulary and speaks; the first test reads both effects back from these two
        // objects.
        voice().setSpeech(&recognizer, &speaker);
        voice().VoiceCommanderOn = true;
        voice().LoadVoiceCommandList();
        engine().sessions().QuestionnaireOpen = true;
        PageModel& page = engine().page();
        page.VScroll1.Max = 40;
        page.FocusedQuestion = 10;
        // The strips are drawn by a builder that only records nothing: the moves are the test.
        page.BuildStrip = [](int, int, int, int, int, int, int, int) {};
        session().QuestionCount = 40;
    }
    VoiceCommander& voice() { return Voice(engine()); }
    std::string say(const std::string& phrase) {
        voice().CommandFilter(phrase);
        return voice().VStatus;
    }
    HeadlessRecognizer recognizer;
    HeadlessVoice speaker;
};

TEST_F(VoiceCommanderTest, LoadingActivatesTheNavigationVocabulary) {
    EXPECT_EQ(recognizer.active, "torvnav");
    EXPECT_EQ(voice().VStatus, "Ready!");
    EXPECT_EQ(voice().VYouCanSay, "Move Up, Move Down, Previous, Next, Show/Hide Questionnaire/Document");
    EXPECT_EQ(speaker.spoken.front(), "Getting Command List. Please wait a moment!");
    EXPECT_NE(recognizer.grammars["torvnav"].find("move (up | down) [<number>]"), std::string::npos);
}

TEST_F(VoiceCommanderTest, NavigationPhrasesAnswerWithTheirStatus) {
    // Only options 1 and 2 have a text, so "three" names an option that is not there, while "one"
    // and "Yes" reach option 1 by its number and by its text.
    engine().presentation().VoiceAnswerTexts[1] = "Yes";
    engine().presentation().VoiceAnswerTexts[2] = "No";
    struct Case {
        const char* phrase;
        const char* status;
    };
    // "Stop" is not valid here because no move is running; the same word answers "Stopped" while
    // one runs.
    const Case cases[] = {
        {"three", "Option three is not available"},
        {"one", "Option Selected"},
        {"Yes", "Option Selected"},
        {"Not Applicable", "Not applicable is not an option"},
        {"Update Document", "No outstanding document update!"},
        {"Update Everything", "Incomplete command"},
        {"Stop", "Command not valid"},
        {"Document Down", "Document not in view"},
        {"Show Questionnaire", "Questionnaire already in view"},
        {"List", "There are no list options for the current question."},
        {"Start Dictation", "Dictation Started"},
        {"Dance", "Command not recognized"},
    };
    for (const Case& c : cases) EXPECT_EQ(say(c.phrase), c.status) << c.phrase;
    // With the questionnaire closed, "five" is answered by the view's status and no longer by the
    // one for a missing option.
    engine().sessions().QuestionnaireOpen = false;
    EXPECT_EQ(say("five"), "Questionnaire not in view");
    EXPECT_EQ(say("Move Down"), "Questionnaire not in view");
}

TEST_F(VoiceCommanderTest, MovesJumpByTheirNumberOrRunUntilStop) {
    PageModel& page = engine().page();
    say("Move Down five");
    EXPECT_EQ(page.FocusedQuestion, 15);
    // The scroll bar counts from 0 and the questions from 1: question 15 stands at value 14.
    EXPECT_EQ(page.VScroll1.Value, 14);
    say("Previous Question");
    EXPECT_EQ(page.FocusedQuestion, 14);
    page.FocusedQuestion = 1;
    say("Previous Question");
    EXPECT_EQ(page.FocusedQuestion, 1) << "question 1 stays";
    // Question 39 is two away from 37, so five ticks are more than the move needs and also show
    // that it does not run past its end.
    page.FocusedQuestion = 37;
    EXPECT_EQ(say("Move Down"), "Moving Down");
    for (int tick = 0; tick < 5; ++tick) {
        session().QuestionCount = 40;  // each redraw walks the fixture's empty question table
        voice().Timer3Timer();
    }
    EXPECT_EQ(page.FocusedQuestion, 39) << "a move stops one before the question count";
    EXPECT_EQ(say("Stop"), "Stopped");
    EXPECT_EQ(voice().VoiceMoveDirection, 0);
}

TEST_F(VoiceCommanderTest, TheListVocabularyPressesOnlyButtonsThatAreThere) {
    SelectDlg dialog(engine());
    engine().pickLists().OpenDialog = &dialog;
    voice().SetVoiceVocabulary("torvlist");
    EXPECT_EQ(recognizer.active, "torvlist");
    dialog.OkShown = false;
    EXPECT_EQ(say("OK"), "OK is not allowed");
    EXPECT_EQ(voice().ActiveVocabulary, "torvlist") << "a refused OK stays in the list";
    EXPECT_EQ(say("Add"), "Add is not allowed");
    say("Cancel");
    EXPECT_EQ(voice().ActiveVocabulary, "torvnav");
    // The dialog is a local object: the shared pointer is cleared before the dialog is destroyed,
    // or the fixture's tear-down would run with a pointer to a dead object.
    engine().pickLists().OpenDialog = nullptr;
}

TEST_F(VoiceCommanderTest, WithInteractUntickedNothingElseIsSpoken) {
    // Loading the command list has already spoken, so silence is judged by an unchanged count and
    // not by an empty list.
    const std::size_t spoken = speaker.spoken.size();
    voice().Interact = false;
    say("Dance");
    EXPECT_EQ(speaker.spoken.size(), spoken);
    voice().Interact = true;
    say("Dance");
    EXPECT_EQ(speaker.spoken.back(), "Command not recognized");
}

TEST_F(VoiceCommanderTest, AFailingVocabularyLeavesNothingToSay) {
    recognizer.failActivating = true;
    voice().SetVoiceVocabulary("torvlist");
    EXPECT_EQ(voice().VStatus, "No Vocab File");
    EXPECT_EQ(voice().VYouCanSay, "Nothing at the moment.");
    recognizer.microphone = false;
    voice().ActiveVocabulary.clear();
    recognizer.failActivating = false;
    voice().LoadVoiceCommandList();
    EXPECT_EQ(voice().VStatus, "Mic is off!");
}

// flite speaks the phrase with its 16 kHz voice; pocketsphinx hears it under the navigation
// grammar, and the page jumps five.
TEST_F(VoiceCommanderTest, ASpokenPhraseIsHeardAndMovesThePage) {
    const std::filesystem::path wav = home() / "phrase.wav";
    const std::string command = "flite -voice kal16 -t 'move down five' -o '" + wav.string() + "' >/dev/null 2>&1";
    // The command's output is discarded, so its exit status and the presence of the file are what
    // tell whether there is a phrase to hear.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(wav)) GTEST_SKIP() << "flite is not installed";
    PocketSphinxRecognizer heard;
    ASSERT_TRUE(heard.loadVocabulary("torvnav", VoiceGrammar("torvnav")));
    ASSERT_TRUE(heard.activate("torvnav"));
    const std::optional<std::string> phrase = heard.recognizeFile(wav.string());
    ASSERT_TRUE(phrase.has_value());
    // The recognised words are brought to the spelling of the command table before CommandFilter
    // gets them; from question 10 the five steps then lead to 15.
    EXPECT_EQ(PhraseInTableSpelling(*phrase), "Move Down five");
    say(PhraseInTableSpelling(*phrase));
    EXPECT_EQ(engine().page().FocusedQuestion, 15);
}

}  // namespace
}  // namespace torvaline
