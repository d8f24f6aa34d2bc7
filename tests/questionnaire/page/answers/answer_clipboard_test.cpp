// Copy, Cut and Paste on the answer box last used.
#include "questionnaire/page/answers/answer_clipboard.h"

#include <gmock/gmock.h>

#include "platform/devices/clipboard.h"
#include "questionnaire/page/page_fixture.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

constexpr int Box = 40;

class AnswerClipboardTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        engine().sessions().QuestionnaireOpen = true;
        (void)page().LoadAnswerBox(Box);
        box().Visible = true;
        page().FocusedAnswerBox = Box;
        page().Entry.CurrentAnswerBox = Box;
    }
    AnswerBox& box() { return page().Qtxt(Box); }
    // The selection goes into the page's remembered caret and not into the box's own, because
    // Copy, Cut and Paste work from the remembered one. Start counts from 0.
    void boxWith(const std::string& mask, const std::string& text, int start = 0, int length = 0) {
        box().Mask = mask;
        page().StripMask[Box / 10] = mask;
        box().Text = text;
        page().Entry.AnswerCaretStart = start;
        page().Entry.AnswerCaretLength = length;
    }
    Clipboard& clipboard() { return engine().clipboard(); }
    int beeps() { return ui().beeps; }
};

TEST_F(AnswerClipboardTest, CopyOfTheRequiredSymbolSaysInvalidOption) {
    // Known text is put on the clipboard first, to show that a refused copy leaves it alone.
    clipboard().SetText("kept");
    boxWith("", "?........?", 0, 10);
    CopyAnswerText(engine());
    ASSERT_EQ(engine().headlessUi()->shown.size(), 1u);
    EXPECT_EQ(engine().headlessUi()->shown[0].title, "Invalid Option");
    EXPECT_EQ(engine().headlessUi()->shown[0].prompt, "Selected text forms part of Required Data symbol");
    EXPECT_EQ(clipboard().GetText(), "kept");
}

TEST_F(AnswerClipboardTest, CopyAndCutTakeTheRememberedSelection) {
    // Five characters from position 5 are "Smith".
    boxWith("", "John Smith", 5, 5);
    CopyAnswerText(engine());
    EXPECT_EQ(clipboard().GetText(), "Smith");
    EXPECT_EQ(box().Text, "John Smith");
    // Cut uses the same remembered selection, which the copy before it has left in place. The
    // caret ends where the removed text began.
    CutAnswerText(engine());
    EXPECT_EQ(box().Text, "John ");
    EXPECT_EQ(box().SelStart, 5);
}

TEST_F(AnswerClipboardTest, CutOfTheWholeRequiredTextPutsTheMarkBack) {
    // The selection covers the whole text, so the cut leaves a required box empty and the
    // unanswered mark takes its place.
    boxWith("", "abc", 0, 3);
    box().Required = true;
    CutAnswerText(engine());
    EXPECT_EQ(box().Text, "?........?");
}

TEST_F(AnswerClipboardTest, PasteIsCheckedAgainstTheMask) {
    struct Case {
        const char* mask;
        const char* clip;
        bool taken;
    };
    // A date mask refuses letters, a letter mask refuses digits and a number mask refuses brackets
    // and letters. With no mask, a piece of the unanswered mark and an empty clipboard are still
    // refused. Just the clipboard's text is judged: "12/05/1990" is taken although "old" in front
    // of it makes the result longer than the mask.
    const Case cases[] = {
        {"DD/MM/YYYY", "12/05/1990", true},
        {"DD/MM/YYYY", "May", false},
        {"AAAAAAAA", "Smith2", false},
        {"AAAAAAAA", "Smith", true},
        {"999", "[1]", false},
        {"999", "a_", false},
        {"", "anything 1", true},
        {"", "?.", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.clip);
        boxWith(c.mask, "old", 3, 0);
        clipboard().SetText(c.clip);
        PasteIntoAnswer(engine());
        // The caret stands behind "old", so an accepted paste is appended and a refused one leaves
        // the text as it was.
        EXPECT_EQ(box().Text, c.taken ? std::string("old") + c.clip : std::string("old"));
    }
}

TEST_F(AnswerClipboardTest, PasteIntoAnUnansweredBoxReplacesItWhole) {
    // One character in the middle of the mark is selected, yet the mark goes as a whole, so no
    // part of it is left around the pasted text.
    boxWith("", "?........?", 2, 1);
    clipboard().SetText("Jones");
    PasteIntoAnswer(engine());
    EXPECT_EQ(box().Text, "Jones");
}

TEST_F(AnswerClipboardTest, PasteWithoutAnAnswerBoxBeeps) {
    // The current answer box is still set from SetUp. A focused box of -1 alone is enough to stop
    // the paste.
    page().FocusedAnswerBox = -1;
    clipboard().SetText("x");
    const int before = beeps();
    PasteIntoAnswer(engine());
    EXPECT_EQ(beeps(), before + 1);
}

TEST_F(AnswerClipboardTest, ASelectionPastTheTextIsKeptInside) {
    // Start 7 and length 9 lie beyond the two characters, so they are brought back to the end of
    // the text with nothing selected.
    boxWith("", "ab", 7, 9);
    clipboard().SetText("Z");
    PasteIntoAnswer(engine());
    EXPECT_EQ(box().Text, "abZ");
}

}  // namespace
}  // namespace torvaline::testing
