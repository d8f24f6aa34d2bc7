/*
 * Checks how paragraph numbers become the text printed beside a clause, and how the numbering
 * closes up when a row is taken out. The edition and product codes in the session decide which
 * rules apply, so most tests set them before the call. Numbers are kept in the row table as
 * strings of small bytes, one per level, and the functions read them through CurrentRow. Results
 * come back partly as text and partly in layout fields such as PrinterX and IndentPrinter, which
 * carry over from one call to the next.
 */
#include "document/layout/number_texts.h"

#include <gtest/gtest.h>

#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"

namespace torvaline {
namespace {

class NumberTextsTest : public testing::LayoutTest {};

TEST_F(NumberTextsTest, TheFixKeepsOneDotAndDropsAHiddenMainNumber) {
    struct Case {
        std::string edition, text, result;
    };
    // The same "99.2" loses its main number in edition a2 but stays whole in zz, and "99" alone
    // leaves nothing. A dot at the end goes, yet a text that is just a dot is kept.
    for (const Case& c : {Case{"zz", "3..1", "3.1"}, Case{"a2", "99.2", "2"}, Case{"a2", "99", ""},
                          Case{"zz", "99.2", "99.2"}, Case{"d5", "4.", "4"}, Case{"d5", ".", "."}}) {
        engine().session().CompanyCode = c.edition;
        std::string text = c.text;
        EXPECT_EQ(NumberTextFix(layout(), text), c.result) << c.edition << " " << c.text;
        EXPECT_EQ(layout().LastNumberText, c.result);
    }
}

TEST_F(NumberTextsTest, NumberTextsAndTheRegisterGoByEditionAndProduct) {
    struct Case {
        std::string edition, product;
        bool numberTexts, registerLayout;
    };
    // Edition and product must both fit: b3 takes number texts with te but not with wq. The last
    // case shows that the edition is compared as a whole, since "a2a1" contains two known codes
    // and matches neither.
    for (const Case& c : {Case{"a2", "wq", true, false}, Case{"a1", "pa", true, false}, Case{"b3", "te", true, false},
                          Case{"b3", "wq", false, false}, Case{"a3", "ep", false, true}, Case{"a3", "pa", false, false},
                          Case{"e2", "ep", false, false}, Case{"a2a1", "wq", false, false}}) {
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        EXPECT_EQ(UsesNumberTexts(engine().session()), c.numberTexts) << c.edition << " " << c.product;
        EXPECT_EQ(IsRegisterLayout(engine().session()), c.registerLayout) << c.edition << " " << c.product;
    }
}

TEST_F(NumberTextsTest, SubClauseLabelsFollowTheNumberingStyle) {
    struct Case {
        int style, level;
        std::string letter, label;
    };
    // The letter gives the place in the list, so "c" becomes iii, c or 3 by style. A style or
    // level without a rule still gives the brackets, with nothing between them.
    for (const Case& c :
         {Case{1, 3, "c", "(iii)"}, Case{2, 3, "c", "(c)"}, Case{4, 3, "c", "(3)"}, Case{0, 3, "c", "()"},
          Case{3, 2, "b", "(b)"}, Case{1, 1, "b", "(2)"}, Case{1, 6, "b", "()"}, Case{6, 2, "a", "()"}}) {
        engine().systemOptions().NumberingStyle = c.style;
        EXPECT_EQ(SubClauseLabel(layout(), c.level, c.letter), c.label) << c.style << " " << c.level;
    }
}

TEST_F(NumberTextsTest, WordNumbersArePaddedCellsAndTheLastClauseSaysFinally) {
    // Each word fills a cell of ten characters, so 21 takes two cells and 40 takes "FORTY" with 5
    // blanks plus a blank cell of 10.
    EXPECT_EQ(NumberWordCells(12), "TWELVE    ");
    EXPECT_EQ(NumberWordCells(21), "TWENTY    ONE       ");
    EXPECT_EQ(NumberWordCells(40), "FORTY" + std::string(15, ' ')) << "with the empty units cell";
    EXPECT_EQ(NumberWordCells(0), "");

    engine().session().CompanyCode = "c8";
    setTexts({"first", "twelfth", "its sub-clause", "the last clause", "its sub-clause", "signed"});
    DocumentTables& tables = engine().document().tables();
    // The length is given because the codes hold zero bytes, at which a plain literal would end.
    // The first byte is the clause and the second the sub-clause: 0c 01 00 is 12.1.
    tables.Row(1)[4] = std::string("\x01\x00\x00", 3);
    tables.Row(2)[4] = std::string("\x0c\x00\x00", 3);
    tables.Row(3)[4] = std::string("\x0c\x01\x00", 3);
    tables.Row(4)[4] = std::string("\x0d\x00\x00", 3);
    tables.Row(5)[4] = std::string("\x0d\x01\x00", 3);
    // The signature row follows clause 13, so row 4 starts the last clause even though its
    // sub-clause in row 5 comes after it.
    tables.Row(6)[6] = "S";
    layout().CurrentPageLine = 7;
    layout().CurrentRow = 2;
    std::string text = "12.";
    WordParagraphNumber(layout(), text, "12.", 0);
    EXPECT_EQ(text, "TWELVE    ");
    EXPECT_EQ(layout().PrinterX, 800) << "the same number text as the row's";
    EXPECT_EQ(layout().ExtraLeftOffset, 0);
    layout().CurrentRow = 4;
    // Now the text differs from the "12." passed beside it, which moves the number from 800 to
    // 1200.
    text = "13.";
    WordParagraphNumber(layout(), text, "12.", 0);
    EXPECT_EQ(text, "FINALLY");
    EXPECT_EQ(layout().PrinterX, 1200);
    const auto runs = runsOf(7);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].words, "FINALLY");
    EXPECT_EQ(runs[1].bold, 0);
}

TEST_F(NumberTextsTest, ASubLevelLabelStandsAtItsOwnIndent) {
    setTexts({"one"});
    layout().CurrentPageLine = 3;
    std::string text = "iii";
    WordParagraphNumber(layout(), text, "4.1", 0);
    ASSERT_EQ(runsOf(3).size(), 1u);
    EXPECT_EQ(runsOf(3)[0].words, "(iii)");
    EXPECT_EQ(runsOf(3)[0].printerX, 3600);
    EXPECT_EQ(layout().IndentPrinter, 1600);
    // The second label goes on the same page line as another run, at 3200 instead of 3600, and
    // IndentPrinter keeps the 1600 of the first call.
    text = "b";
    WordParagraphNumber(layout(), text, "4.1", 1);
    EXPECT_EQ(runsOf(3)[1].printerX, 3200);
    EXPECT_EQ(layout().IndentPrinter, 1600) << "the indent kept";
}

TEST_F(NumberTextsTest, RemovingTheLastSubParagraphLeftUnderAClauseUnnumbersIt) {
    setTexts({"clause three", "its first sub-paragraph", "its second sub-paragraph", "clause four"});
    DocumentTables& tables = engine().document().tables();
    tables.Row(1)[4] = std::string("\x03\x00\x00", 3);
    tables.Row(2)[4] = std::string("\x03\x01\x00", 3);
    tables.Row(3)[4] = std::string("\x03\x02\x00", 3);
    tables.Row(4)[4] = std::string("\x04\x00\x00", 3);
    // Row 2 is clause 3.1. Taking it out leaves 3.2 as the clause's one sub-paragraph, so that
    // code drops to 3.0 while clause 4 keeps its number.
    layout().CurrentRow = 2;
    RemoveRowFromNumbering(layout());
    EXPECT_EQ(tables.Row(2)[4], std::string(4, '\0'));
    EXPECT_EQ(tables.Row(3)[4], std::string("\x03\x00\x00", 3)) << "the lone remaining sub-paragraph is not numbered";
    EXPECT_EQ(tables.Row(4)[4], std::string("\x04\x00\x00", 3));
    // Cell 3 of a row repeats cell 4 of the row above, so it has to follow when that code changes.
    EXPECT_EQ(tables.Row(4)[3], std::string("\x03\x00\x00", 3)) << "the next row's copy of the code before it";
}

TEST_F(NumberTextsTest, RemovingOneOfThreeSubParagraphsMovesTheOthersUp) {
    setTexts({"clause", "first", "second", "third"});
    DocumentTables& tables = engine().document().tables();
    // Rows 1 to 4 become 2.0, 2.1, 2.2 and 2.3; once row 2 is out, the last two close up to 2.1
    // and 2.2.
    for (int i = 1; i <= 4; ++i) tables.Row(i)[4] = std::string{'\x02', static_cast<char>(i - 1), '\0'};
    layout().CurrentRow = 2;
    RemoveRowFromNumbering(layout());
    EXPECT_EQ(tables.Row(3)[4], std::string("\x02\x01\x00", 3));
    EXPECT_EQ(tables.Row(4)[4], std::string("\x02\x02\x00", 3));
}

TEST_F(NumberTextsTest, AllNumbersLettersAndTheEpListIndents) {
    // Counting the four backticks, "(c)" has its closing bracket seventh, but the extra x pushes
    // it to eighth, so the text is left as it is.
    EXPECT_EQ(AllNumbersLetterLabel(layout(), "````x(c) text"), "````x(c) text") << "no \")\" seventh";
    EXPECT_EQ(AllNumbersLetterLabel(layout(), "plain text"), "plain text");
    EXPECT_EQ(AllNumbersLetterLabel(layout(), "````(c)  the text"), "(c)  the text");
    // The letter's place in the alphabet is noted as well: c is 3.
    EXPECT_EQ(layout().Labels.LetterNumber, 3);

    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    ListIndentRule(layout(), "1) the first item", 0);
    EXPECT_EQ(layout().IndentPrinter, 400);
    // With -1 as the last argument PrinterX is set too, to 400, half the indent of 800.
    ListIndentRule(layout(), "b) a lettered item", -1);
    EXPECT_EQ(layout().IndentPrinter, 800);
    EXPECT_EQ(layout().PrinterX, 400);
    ListIndentRule(layout(), "* a bullet", 0);
    EXPECT_EQ(layout().IndentPrinter, 1200);
    EXPECT_TRUE(layout().ListBulletFlag);
    engine().session().ProductCode = "pa";
    ListIndentRule(layout(), "\xBE item", 0);
    EXPECT_EQ(layout().IndentPrinter, 1200) << "nothing for \"pa\"";
}

}  // namespace
}  // namespace torvaline
