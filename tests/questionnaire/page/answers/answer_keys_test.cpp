// Keys typed into an answer box of the page: masks with fixed positions and their date
// tables, password values, inline choice fields and the key-format classes.
#include "questionnaire/page/answers/answer_keys.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_fixture.h"

namespace torvaline::testing {
namespace {

// Dividing the box number by 10 gives the strip, 20 / 10 = 2, which is how the mask's second copy
// is found.
constexpr int Box = 20;  // strip 2, first box

// Each test types keys through TypeAnswerKey into one focused box, then reads its text, caret and
// beeps. The edition starts as "zz", and tests of edition rules overwrite the session's codes
// before the keys they concern.
class AnswerKeysTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        session().CompanyCode = "zz";
        session().ProductCode = "wq";
        (void)page().LoadAnswerBox(Box);
        box().Visible = true;
        page().FocusedAnswerBox = Box;
    }
    AnswerBox& box() { return page().Qtxt(Box); }
    // A box with its mask, focused as the page gives it the focus.
    void masked(const std::string& mask, const std::string& text = "") {
        box().Mask = mask;
        // The mask is held both on the box and on its strip, so both copies must be set alike.
        page().StripMask[Box / 10] = mask;
        box().Text = text;
        // An empty mask gives a MaxLength of 0, which does not limit the text: the tests with
        // masked("") still type several characters.
        box().MaxLength = static_cast<int>(mask.size());
        box().SelStart = 0;
        box().SelLength = 0;
        // Mask, text and caret are in place before the focus event. Tests that need another caret
        // or a selection must set it after this call, which resets both to 0.
        AnswerBoxGotFocus(engine(), Box);
    }
    // Types each character as its key: letters, digits and the blank with their key codes,
    // other characters as characters only.
    void type(const std::string& keys) {
        for (char c : keys) {
            const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
            // An "a" is sent as key code 65 with character 97. A point is sent with code 0,
            // because 46 as a key code is the Delete key on Windows. The casts keep characters
            // above 127 from turning negative.
            const int code = plain ? static_cast<unsigned char>(UCaseChar(c)) : 0;
            TypeAnswerKey(engine(), Box, code, 0, static_cast<unsigned char>(c));
        }
    }
    // Backspace also arrives as character 8, while other special keys bring no character.
    void press(int keyCode) { TypeAnswerKey(engine(), Box, keyCode, 0, keyCode == keys::Backspace ? 8 : 0); }
    // The count runs on through the test, so table tests compare it with its value before the
    // case.
    int beeps() { return ui().beeps; }
    HeadlessUi& ui() { return *engine().headlessUi(); }
};

// The caret counts from 0, and in these cases a beep marks one refused key.
struct MaskCase {
    const char* name;
    const char* mask;
    const char* keys;
    const char* shown;
    int caret;
    int beeps;
};

TEST_F(AnswerKeysTest, MasksTakeRefuseAndPlaceKeys) {
    // In "35" the 3 is taken and the 5 refused, since no day is 35: one beep, and the caret stays
    // at 1. Typing "31" fills the day and carries the caret over the slash from 1 to 3. "12." in
    // 9999.99 moves the digits up against the point, giving "  12.  " with the caret at 5 behind
    // it.
    const MaskCase cases[] = {
        {"a day of 35 is refused", "DD/MM/YYYY", "35", "3 /  /    ", 1, 1},
        {"31 jumps over the slash", "DD/MM/YYYY", "31", "31/  /    ", 3, 0},
        {"a whole date", "DD/MM/YYYY", "31122020", "31/12/2020", 10, 0},
        {"month 00 in a short mask", "DD/MM/YY", "0100", "01/0 /  ", 4, 1},
        {"month 00 in a long mask", "DD/MM/YYYY", "0100", "01/00/    ", 6, 0},
        {"a month name", "DD MMM YYYY", "01jan", "01 Jan     ", 7, 0},
        {"no month begins with x", "DD MMM YYYY", "01x", "01         ", 3, 1},
        {"the middle letter alone", "DD MMM YYYY", "01 a", "01         ", 4, 1},
        {"money to the point", "9999.99", "12.", "  12.  ", 5, 0},
        {"money with decimals", "9999.99", "12.5", "  12.5 ", 6, 0},
        {"letters refused in digits", "999", "1a", "1", 1, 1},
        {"upper case slot", "AAA", "ab1", "AB", 2, 1},
        {"a gender word", "G", "mx", "M", 1, 1},
        {"a locked box", "LOCKED", "a", "", 0, 1},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = beeps();
        // An empty text is passed, so what is shown afterwards comes from the mask's literals and
        // the typed keys alone.
        masked(c.mask);
        type(c.keys);
        EXPECT_EQ(box().Text, c.shown);
        EXPECT_EQ(box().SelStart, c.caret);
        EXPECT_EQ(beeps() - before, c.beeps);
    }
}

// The old date selected and typed over: each key was judged against the old digits left
// beside it, so "1" over the month "03" made "13" and was refused, and the date came out
// shifted.
TEST_F(AnswerKeysTest, KeysTypedOverASelectionReplaceIt) {
    // In the first case the caret has already jumped over each slash when the slash is typed, so
    // both are refused and give the 2 beeps while the date still comes out right. In the fourth,
    // the 3 blanks the selected day and month but leaves the slash between them and the unselected
    // year. A refused key must not clear the selected text.
    const struct {
        const char* name;
        const char* old;
        int start;
        int length;
        const char* keys;
        const char* shown;
        int caret;
        int beeps;
    } cases[] = {
        {"a whole date with its slashes", "12/03/1960", 0, 10, "02/10/1961", "02/10/1961", 10, 2},
        {"a whole date without", "02/01/9610", 0, 10, "31121999", "31/12/1999", 10, 0},
        {"the month alone", "12/03/1960", 3, 2, "10", "12/10/1960", 6, 0},
        {"the day and month", "12/03/1960", 0, 5, "3", "3 /  /1960", 1, 0},
        {"a refused key keeps the old date", "12/03/1960", 0, 10, "x", "12/03/1960", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = beeps();
        masked("DD/MM/YYYY", c.old);
        // Set after masked(), whose reset would otherwise drop the selection.
        box().SelStart = c.start;
        box().SelLength = c.length;
        type(c.keys);
        EXPECT_EQ(box().Text, c.shown);
        EXPECT_EQ(box().SelStart, c.caret);
        EXPECT_EQ(beeps() - before, c.beeps);
    }
}

TEST_F(AnswerKeysTest, BackspaceAfterASlashBlanksTheDigitBeforeIt) {
    masked("DD/MM/YYYY");
    type("31");
    // The caret is at 3, behind the slash. Backspace passes over the literal, blanks the 1 at
    // index 1 and leaves the caret there.
    press(keys::Backspace);
    EXPECT_EQ(box().Text, "3 /  /    ");
    EXPECT_EQ(box().SelStart, 1);
}

TEST_F(AnswerKeysTest, DeleteBlanksTwentyCharactersOfASelectionAtMost) {
    // The mask has 31 positions, 3 for "99/" and 28 digits, so a selection longer than 20 fits
    // into one run of digits.
    const std::string mask = "99/" + std::string(28, '9');
    masked(mask, "12/" + std::string(28, '5'));
    box().SelStart = 3;
    box().SelLength = 25;
    press(keys::Delete);
    // Of the 25 selected digits the first 20 are blanked, and 28 - 20 = 8 fives remain. The
    // selection itself keeps its length.
    EXPECT_EQ(box().Text, "12/" + std::string(20, ' ') + std::string(8, '5'));
    EXPECT_EQ(box().SelStart, 3);
    EXPECT_EQ(box().SelLength, 25);
}

TEST_F(AnswerKeysTest, DeleteOverALiteralBlanksTheNextPosition) {
    masked("DD/MM/YYYY", "31/12/2020");
    // The caret is in front of the slash at index 2. Delete leaves the literal, blanks the month's
    // first digit at index 3 and moves on to 4.
    box().SelStart = 2;
    press(keys::Delete);
    EXPECT_EQ(box().Text, "31/ 2/2020");
    EXPECT_EQ(box().SelStart, 4);
}

TEST_F(AnswerKeysTest, TheFirstKeyReplacesTheUnansweredMark) {
    masked("", "?........?");
    // The caret is put in the middle of the mark to show that the key replaces the whole of it
    // rather than being inserted.
    box().SelStart = 4;
    type("J");
    EXPECT_EQ(box().Text, "J");
    EXPECT_EQ(box().ForeColor, ColourBlack);
}

TEST_F(AnswerKeysTest, BracesAndMostEditionsParenthesesAreRefused) {
    masked("");
    type("a{b}(c)");
    EXPECT_EQ(box().Text, "abc");
    // The two braces and the two parentheses are refused, one beep each. The text is not reset
    // between the editions below, so each check builds on "abc".
    EXPECT_EQ(beeps(), 4);
    session().CompanyCode = "a9";
    type("&");
    EXPECT_EQ(box().Text, "abc");
    session().CompanyCode = "b5";
    type("(");
    EXPECT_EQ(box().Text, "abc(");
}

TEST_F(AnswerKeysTest, APasswordBoxKeepsItsValueHiddenAndLimitsRepeats) {
    session().CompanyCode = "h9";
    masked("");
    // The password character is also the index under which the typed value is kept in
    // HiddenAnswerValues.
    box().PasswordChar = "1";
    // The third 5 in a row is refused, so two stars stand for "55". Stars and hidden value must
    // keep the same length, which the Backspace checks again.
    type("555");
    EXPECT_EQ(box().Text, "**");
    EXPECT_EQ(page().Entry.HiddenAnswerValues['1'], "55");
    EXPECT_EQ(beeps(), 1);
    press(keys::Backspace);
    EXPECT_EQ(box().Text, "*");
    EXPECT_EQ(page().Entry.HiddenAnswerValues['1'], "5");
}

TEST_F(AnswerKeysTest, AFixedPrefixCannotBeTypedIntoOrDeleted) {
    // The leading "!" marks the rest of the mask as a fixed prefix and is not shown itself. "Ref:
    // " takes indexes 0 to 4, so a key typed at caret 2 goes to the end of the text.
    masked("!Ref: ", "Ref: ");
    box().SelStart = 2;
    type("A");
    EXPECT_EQ(box().Text, "Ref: A");
    // Caret 5 is directly behind the prefix, where Backspace would take the prefix's last blank.
    box().SelStart = 5;
    press(keys::Backspace);
    EXPECT_EQ(box().Text, "Ref: A");
}

TEST_F(AnswerKeysTest, KeyFormatClassesAllowTheirKeys) {
    struct Case {
        const char* cls;
        char key;
        // Allowed is -1 and refused is 0, so callers must not compare the result with 1.
        int allowed;
    };
    // Backspace is a key like the others here: "Num" has to allow it or a digit could not be taken
    // back, and "lock" refuses even that.
    const Case cases[] = {
        {"Num", 'a', 0},    {"Num", '5', -1},   {"Num", '.', -1},  {"Num", '%', 0},   {"Num", '$', 0},
        {"Num", '\'', 0},   {"Num", '#', 0},    {"Num", '\b', -1}, {"lock", '5', 0},  {"lock", '\b', 0},
        {"Email", '@', -1}, {"Email", 'x', -1}, {"Email", '!', 0}, {"Alfa", ' ', -1}, {"MF", 'F', -1},
        {"MF", 'x', 0},     {"UCAS", 'x', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.key);
        EXPECT_EQ(FormatKeyTest(c.cls, static_cast<unsigned char>(c.key)), c.allowed);
    }
}

TEST_F(AnswerKeysTest, TheKeyFormatClassDecidesInItsEdition) {
    session().CompanyCode = "b1";
    session().ProductCode = "d8";
    page().Entry.KeyFormatClass = "ALFA";
    // With an empty mask the class alone decides: it turns the letters into capitals and refuses
    // the percent sign.
    masked("");
    type("ab%");
    EXPECT_EQ(box().Text, "AB");
}

// The session is changed step by step and not reset, so the "a5" checks still run with product
// "e8" and the type "council". A check moved to another place may meet other settings.
TEST_F(AnswerKeysTest, CharacterSetsFollowTheEdition) {
    EXPECT_EQ(MaskDigitSet(session()), " 0123456789");
    session().CompanyCode = "a9";
    EXPECT_EQ(MaskDigitSet(session()), " 0123456789,");
    session().CompanyCode = "a4";
    session().ProductCode = "fr";
    EXPECT_EQ(MaskDigitSet(session()), "- 0123456789");
    session().CompanyCode = "e8";
    session().ProductCode = "e8";
    session().CompanyType = "council";
    EXPECT_EQ(MaskDigitSet(session()), "- 0123456789.");
    // The council edition has the point among its digits, and its set of separators is empty.
    EXPECT_EQ(MaskSeparatorSet(session(), "999.99"), "");
    session().CompanyCode = "a5";
    EXPECT_THAT(MaskLetterSet(session(), 'N'), ::testing::Not(::testing::HasSubstr("/")));
    EXPECT_THAT(MaskLetterSet(session(), 'A'), ::testing::HasSubstr("/"));
}

TEST_F(AnswerKeysTest, DatePartTables) {
    // The tables also judge half-typed parts, with a blank for a missing digit. "3 " can still
    // become 30 or 31, but no day begins with 4.
    for (const char* day : {"  ", " 7", "3 ", "01", "31"}) EXPECT_TRUE(IsDayPair(day)) << day;
    for (const char* day : {"4 ", "32", "00"}) EXPECT_FALSE(IsDayPair(day)) << day;
    // The number is the length of the mask: month "00" is refused in DD/MM/YY (8) and taken in
    // DD/MM/YYYY (10). The mask cases "0100" show the same difference at the keyboard.
    EXPECT_FALSE(IsMonthPair("00", 8));
    EXPECT_TRUE(IsMonthPair("00", 10));
    EXPECT_FALSE(IsMonthPair("13", 10));
    EXPECT_FALSE(IsMonthPair("2 ", 10));
    // A blank stands for a letter not typed yet, so "J n" passes for Jan or Jun. A middle letter
    // alone, " a ", is refused although Jan has one. The table knows capitalised names only, while
    // the mask test types "jan" and gets "Jan".
    for (const char* name : {"Jan", "J  ", "Ja ", "J n", "  n", " an", "   "}) EXPECT_TRUE(IsMonthName(name)) << name;
    for (const char* name : {" a ", "Jxn", "jan"}) EXPECT_FALSE(IsMonthName(name)) << name;
}

// The choice fields of a typed answer.
class ChoiceFieldTest : public AnswerKeysTest {
protected:
    void choose(const std::string& text) {
        masked("", text);
        // Puts the caret inside the field, 3 characters after its bracket. A text without
        // "[CHOOSE" makes find give npos, which becomes -1 here and the caret 2, so such a test
        // sets its own caret.
        box().SelStart = static_cast<int>(text.find("[CHOOSE")) + 3;
    }
    // Answers the list dialog by picking the item of that text; gives the request it was
    // loaded with once it has run.
    const std::string& pickInList(const std::string& text) {
        // The text is captured by value because the handler runs after this function has returned.
        ui().onWindow("SelectDlg", [this, text](ModalWindow& window) {
            auto& dialog = static_cast<SelectDlg&>(window);
            request_ = engine().session().PendingAction;
            for (std::size_t i = 0; i < dialog.Items.size(); ++i)
                if (dialog.Items[i].text == text) dialog.clickItem(static_cast<int>(i) + 1);
            dialog.ok();
        });
        return request_;
    }
    std::string request_;
};

TEST_F(ChoiceFieldTest, TwoOptionsOpenTheShortChoiceDialog) {
    std::array<std::string, 3> offered;
    ui().onWindow("wqshortchoice", [&](ModalWindow& window) {
        auto& dialog = dynamic_cast<ShortChoiceDialog&>(window);
        offered = dialog.ChoiceOptionTexts;
        dialog.Selected = 2;
        dialog.Ok();
    });
    // The blanks around the options are not part of them: the dialog is offered "buried", not "
    // buried ".
    choose("I wish to be [CHOOSE: buried / cremated ] please");
    type("x");
    EXPECT_EQ(offered, (std::array<std::string, 3>{"buried", "cremated", ""}));
    EXPECT_EQ(box().Text, "I wish to be cremated please");
    EXPECT_EQ(box().SelStart, 21);
}

TEST_F(ChoiceFieldTest, CancelChangesNothingAndEatsTheKey) {
    ui().onWindow("wqshortchoice", [](ModalWindow& window) { window.closeBox(); });
    choose("be [CHOOSE:buried/cremated]");
    const std::string before = box().Text;
    type("x");
    EXPECT_EQ(box().Text, before);
}

TEST_F(ChoiceFieldTest, FourOptionsOpenTheListDialog) {
    const std::string& request = pickInList("c");
    choose("[CHOOSE:a/b/c/d]!");
    type("x");
    EXPECT_EQ(box().Text, "c!");
    // The literal is split after \x81 because the C of "Choice" is a hex digit and would be read
    // as part of the escape. In the request each option follows "|S".
    EXPECT_EQ(request,
              "LtLfa|DChoice List\x81"
              "Choice:|Sa|Sb|Sc|Sd");
}

TEST_F(ChoiceFieldTest, OneOptionTypesTheKey) {
    choose("[CHOOSE:only]");
    // With one option there is nothing to choose, so no window opens and the x goes in front of
    // the bracket.
    box().SelStart = 0;
    type("x");
    EXPECT_EQ(box().Text, "x[CHOOSE:only]");
    EXPECT_TRUE(ui().windowsShown.empty());
}

TEST_F(ChoiceFieldTest, ListEditionsReadANamedListAndNoneOfTheAbove) {
    session().CompanyCode = "d6";
    // The field names a list instead of giving options, and they are taken from the line that
    // begins with that name.
    engine().kbLists().KbChoiceLines = {"", "COLOURS:red/green/None of the above"};
    const std::string& request = pickInList("None of the above");
    choose("[CHOOSE:COLOURS]");
    type("x");
    // "None of the above" is not written as text: the answer becomes the mark "!........!".
    EXPECT_EQ(box().Text, "!........!");
    EXPECT_EQ(request,
              "LtLfa|DChoice List\x81"
              "Choice:|Sred|Sgreen|SNone of the above");
}

TEST_F(ChoiceFieldTest, AnInsertFieldIsRemovedAndTheKeyTypedInItsPlace) {
    choose("a [INSERT name] b");
    // The caret is inside the brackets. The whole field goes, and the Z takes its place between
    // the two blanks.
    box().SelStart = 4;
    type("Z");
    EXPECT_EQ(box().Text, "a Z b");
    EXPECT_EQ(engine().commands().status.InfoText, "Current Insertion: INSERT name");
}

TEST_F(AnswerKeysTest, AnUnclosedBracketIsPlainText) {
    masked("", "a [CHOOSE:x/y");
    box().SelStart = 5;
    type("q");
    // Without a closing bracket there is no field, so the key is inserted at caret 5 and no dialog
    // opens.
    EXPECT_EQ(box().Text, "a [CHqOOSE:x/y");
}

TEST_F(AnswerKeysTest, F12InsertsTheChosenSpecialCharacter) {
    ui().onWindow("SPCHR", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<SpecialCharacterDialog&>(window);
        // One step right from the starting 0xC0 gives 0xC1, which goes in at the caret between "o"
        // and "e".
        dialog.KeyUp(keys::Right);
        dialog.Ok();
    });
    masked("", "Zoe");
    box().SelStart = 2;
    TypeAnswerKey(engine(), Box, keys::F12, 0, 0);
    EXPECT_EQ(box().Text,
              "Zo\xC1"
              "e");
    EXPECT_EQ(box().SelStart, 3);
}

}  // namespace
}  // namespace torvaline::testing
