/*
 * Builds questions from script text and checks the item texts, masks and letters the build leaves
 * in the definition, then how a stored answer is formatted for its field. Product code, stored
 * answers and enabled commands all feed the build, so each test sets them before building and
 * builds again after changing one. Items are read back by position, counting from 1. The
 * stored-answer tests go one step further: raw value into the cell, build, format, then read the
 * cell again to see whether formatting rewrote it.
 */
#include "questionnaire/presentation/answers/answer_items.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

// The Q delimiter is needed because several items contain a closing bracket followed by a quote,
// which would end a plain raw string. Tests address these items by position, so a new item belongs
// at the end or the numbers below shift.
const char* const Questions = R"Q(
question IN2
    variable PHONE
    text    "Details?"
    item    * "Phone *x10 (##-####)" END
    item    * "Date *x10 (DD/MM/YY)" END
    item    * "Note *x5 (see below)" END
    item    * "Share *x6 percent" END
    item    * "Part *x3 %" END
    item    * "Amount *x8 (###.##)" END
    item    * "Name $SURNAME" END
    item    A "List of NAMES" END
    item    N "HELP 12 Read this" END
    item    A "BLANK" END
)Q";

class AnswerItems : public PresentationTest {
protected:
    // SURNAME has to be stored before the build, because the build puts the answer into item 7. A
    // second call with another product loads and builds the same questions afresh, which lets one
    // test compare two products.
    void use(const std::string& product) {
        useProductQuestions(Questions, product);
        answerAsked(instanced("SURNAME", 0), ">*Smith");
        buildNoDraw(questionNumber("IN2"));
    }
    const std::string& item(int k) { return definition().AnswerChoices[static_cast<std::size_t>(k)]; }
    const std::string& mask(int k) { return definition().ItemMasks[static_cast<std::size_t>(k)]; }
};

// A bracketed group counts as a mask when it is made of mask characters: (##-####) becomes 99-9999
// and leaves the text, while a date mask is also kept in the text after two blanks. Ordinary words
// such as (see below) stay in the text and leave the mask empty. In each case *x10 expands to ten
// stars.
TEST_F(AnswerItems, MasksFromMaskGroups) {
    use("tq");
    EXPECT_EQ(mask(1), "99-9999");
    EXPECT_EQ(item(1), "Phone **********");
    EXPECT_EQ(mask(2), "DD/MM/YY");
    EXPECT_EQ(item(2), "Date **********  (DD/MM/YY)");
    EXPECT_EQ(mask(3), "");
    EXPECT_EQ(item(3), "Note ***** (see below)");
    EXPECT_EQ(mask(6), "999.99");
}

// The word percent and the sign % are both turned into the list wording under wq. Under tq the
// word stays as written and the mask stays empty.
TEST_F(AnswerItems, SharesOnlyInWillProducts) {
    use("tq");
    EXPECT_EQ(item(4), "Share ****** percent");
    EXPECT_EQ(mask(4), "");
    use("wq");
    EXPECT_EQ(item(4), "Share ****** % (Use % List)");
    EXPECT_EQ(mask(4), "%");
    EXPECT_EQ(item(5), "Part *** % (Use % List)");
}

TEST_F(AnswerItems, ReferencesListsHelpAndBlankItems) {
    use("tq");
    EXPECT_EQ(item(7), "Name Smith");
    EXPECT_EQ(item(8), "LIST02SPECIAL1");
    EXPECT_EQ(item(9), "LIST09SPECIAL6");
    // The number after HELP is taken out of the item text and kept under the item's own position,
    // here 12 under item 9.
    EXPECT_EQ(presentation().HelpItemNumbers[9], 12);
    EXPECT_EQ(ItemKindOf(engine(), 1), AnswerItemKind::LabelledField);
    EXPECT_EQ(ItemKindOf(engine(), 8), AnswerItemKind::ListButton);
    EXPECT_EQ(ItemKindOf(engine(), 9), AnswerItemKind::HelpButton);
}

TEST_F(AnswerItems, ABlankItemIsDroppedAndTheItemsAfterItKeepTheirLetters) {
    const std::string questions = R"Q(
question IN2
    variable COLOUR
    text    "Which colour?"
    item    A "Red" END
    item    B "BLANK" END
    item    C "Green" END
    item    D "BLANK" END
)Q";
    useProductQuestions(questions, "tq");
    buildNoDraw(questionNumber("IN2"));
    EXPECT_EQ(definition().ItemCount, 3) << "only the first BLANK goes";
    EXPECT_EQ(item(2), "Green");
    // Green moves from slot 3 to slot 2 but still carries C, so a letter has to be read from
    // ChoiceList and can't be worked out from the position.
    EXPECT_EQ(definition().ChoiceList[2], "C");
    EXPECT_EQ(item(3), "BLANK");
    EXPECT_EQ(definition().ChoiceList[3], "D");
}

// The spell item comes only while the main window's "spell" command is enabled.
TEST_F(AnswerItems, ASpellItemOnlyWhileTheMainWindowsSpellCommandIsOn) {
    const std::string questions = R"Q(
question IN2
    text    "Tell us about your wishes"
    item    * "*x40" END
)Q";
    useProductQuestions(questions, "wq");
    buildNoDraw(1);
    EXPECT_EQ(definition().ItemCount, 1);
    // The option already reads -1 while the command is off, so the item count is what shows
    // whether the spell item was added.
    EXPECT_EQ(presentation().Options.SpellButton, -1);
    // The command's state takes effect at build time, hence the second build. The extra item is
    // then appended after the question's own item, as number 2.
    engine().commands().SetCommandEnabled("spell", 1);
    buildNoDraw(1);
    ASSERT_EQ(definition().ItemCount, 2);
    EXPECT_EQ(item(2), "LIST13SPELL");
}

// U becomes A, L becomes a and # becomes 9, with other characters of a mask kept; text holding no
// mask characters gives an empty mask. The template has the mask's length, with a blank for each 9
// and the separators left in place.
TEST(AnswerItemMasks, RewriteAndTemplate) {
    EXPECT_EQ(RewriteMask("UULL##"), "AAaa99");
    EXPECT_EQ(RewriteMask("#.#"), "9.9");
    EXPECT_EQ(RewriteMask("word"), "");
    EXPECT_EQ(MaskTemplate("99/99/9999"), "  /  /    ");
}

const char* const Decimals = R"Q(
question IN2
    variable AMOUNT
    text    "Amount?"
    item    * "*x6 (###.##)" Q2
    goto    Q2
question Q2
    variable SMALL
    text    "Small?"
    item    * "*x4 (#.##)" END
)Q";

class StoredAnswers : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Decimals);
    }
    // AccessQuestionTable is given no question number, so CurrentQuestion must be set first to
    // reach the right cell. POS reads the cell without changing it.
    std::string stored(int question) {
        session().CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine(), 2, "");
        std::string op = "POS";
        std::string none;
        return engine().store().AccessStore(slot, op, none);
    }
    // Writes the raw value with PLACE, builds, then formats. The store gets a copy, so the
    // formatter still receives the caller's text, and CurrentQuestion is set again so that
    // formatting runs for this question whatever the build left there.
    std::string show(int question, const std::string& value) {
        session().CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine(), 2, "");
        std::string op = "PLACE";
        std::string v = value;
        engine().store().AccessStore(slot, op, v);
        buildNoDraw(question);
        session().CurrentQuestion = question;
        bool red = false;
        return StoredAnswerForField(engine(), 1, 10, FieldPlacement::Bare, value, red);
    }
};

// With ###.## the answer 12.5 becomes 12.50 padded to six characters, and that form is written
// back. 12345 has too many digits before the point and 1.239 too many after it for #.##, so both
// are shown and kept as typed rather than losing a digit.
TEST_F(StoredAnswers, DecimalAlignmentWritesBackOnlyWhenEveryDigitSurvives) {
    EXPECT_EQ(show(1, ">*12.5"), " 12.50");
    EXPECT_EQ(stored(1), ">* 12.50");
    EXPECT_EQ(show(1, ">*12345"), "12345");
    EXPECT_EQ(stored(1), ">*12345");
    EXPECT_EQ(show(2, ">*1.239"), "1.239");
    EXPECT_EQ(stored(2), ">*1.239");
}

TEST_F(StoredAnswers, NoAnswerAndOpenAnswers) {
    EXPECT_EQ(show(1, "?"), "");
    // Starts false so that the true checked below can only come from the open answer.
    bool red = false;
    session().CurrentQuestion = 1;
    StoredAnswerForField(engine(), 1, 10, FieldPlacement::Bare, ">*?........?", red);
    EXPECT_TRUE(red);
}

}  // namespace
}  // namespace torvaline::testing
