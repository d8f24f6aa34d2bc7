/*
 * Gives rows a numbering code and a previous code, lays the document out and reads the labels and
 * text positions back from the page lines. Rows are found again by the marker run the layout
 * writes for each, after which bold runs are taken as labels and the first plain run as the start
 * of the text. The numbering style, the edition and control words in the text decide how a code is
 * shown. Some tests skip the full layout and call one label routine directly, setting the current
 * line themselves.
 */
#include "document/layout/paragraph_labels.h"

#include <gtest/gtest.h>

#include "document/layout/layout_fixture.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"

namespace torvaline {
namespace {

// Rows must exist before number() can write to them, and both must be done before LayoutDocument()
// reads them; the lookups below work only on a finished layout.
class ParagraphLabelsTest : public testing::LayoutTest {
protected:
    // A row's numbering code and the previous code it follows, level numbers as numbers.
    void number(int row, std::initializer_list<int> code, std::initializer_list<int> previous) {
        // Each level becomes one raw byte, not a digit: level 10 is the single byte 10. Zeros are
        // stored too, so the strings contain NULs and have to be handled by length.
        std::string c, p;
        for (const int n : code) c += static_cast<char>(n);
        for (const int n : previous) p += static_cast<char>(n);
        engine().document().tables().Row(row)[4] = c;
        engine().document().tables().Row(row)[3] = p;
    }
    // The line that holds the row's paragraph marker.
    int lineOf(int row) {
        // Page lines count from 1, which leaves 0 free to mean that the row has no marker.
        for (int n = 1; n <= buffer().Size(); ++n)
            for (const PageRun& run : runsOf(n))
                if (run.words == ParagraphMarkerWords(row)) return n;
        return 0;
    }
    std::vector<PageRun> boldRuns(int row) {
        std::vector<PageRun> out;
        // Labels are told from text by bold alone, so a bold word in the text itself would be
        // counted as a label.
        for (const PageRun& run : wordRuns(lineOf(row)))
            if (run.bold == 1) out.push_back(run);
        return out;
    }
    PageRun firstWord(int row) {
        for (const PageRun& run : wordRuns(lineOf(row)))
            if (run.bold == 0) return run;
        // A row without plain words gives an empty run, so the caller's comparison fails on its
        // values with nothing indexed out of range.
        return {};
    }
    int eightZeros() { return printerWidth("00000000"); }
};

TEST_F(ParagraphLabelsTest, ANewMainNumberShowsItsMainPartAtTheMargin) {
    engine().systemOptions().NumberingStyle = 1;
    setTexts({"the first clause of the will", "the second clause of the will"});
    number(1, {1, 3, 0, 0}, {0, 0, 0});
    // The previous code repeats the first three levels of row 1, whose own code is 1.3. The step
    // to 2 changes the main number, and that is what makes the label "2.".
    number(2, {2, 0, 0, 0}, {1, 3, 0});
    layout().LayoutDocument();
    ASSERT_EQ(boldRuns(2).size(), 1u);
    EXPECT_EQ(boldRuns(2)[0].words, "2.");
    EXPECT_EQ(boldRuns(2)[0].printerX, layout().LeftMargin);
    EXPECT_EQ(boldRuns(1)[0].words, "1.") << "the main part of 1.03 only";
    // The text starts at 1500 beyond the row's extra offset of eight zeros.
    EXPECT_EQ(firstWord(2).printerX, layout().LeftMargin + eightZeros() + 1500);
    EXPECT_EQ(RowNumberTextOf(layout(), 2), "2.");
}

// Style 3 writes the main number as a word between brackets, its leading zeros taken off.
TEST_F(ParagraphLabelsTest, StyleThreeShowsTheMainNumberAsAWordInBrackets) {
    engine().systemOptions().NumberingStyle = 3;
    setTexts({"the first clause of the will", "the tenth clause of the will"});
    number(1, {1, 0, 0, 0}, {0, 0, 0});
    number(2, {10, 0, 0, 0}, {1, 0, 0});
    layout().LayoutDocument();
    // The two blanks after the bracket are part of the number text.
    EXPECT_EQ(RowNumberTextOf(layout(), 1), "(ONE)  ");
    EXPECT_EQ(RowNumberTextOf(layout(), 2), "(TEN)  ");
}

TEST_F(ParagraphLabelsTest, ContinuedNumbersShowTheirLastPartAndAPlusRowContinuesTheThirdLevel) {
    engine().systemOptions().NumberingStyle = 4;
    setTexts({"the third clause of the will", "a first sub-clause here", "+ continues the sub-clause",
              "a second sub-clause here"});
    number(1, {3, 0, 0}, {0, 0, 0});
    number(2, {3, 1, 0}, {3, 0, 0});
    number(3, {3, 2, 0}, {3, 1, 0});
    number(4, {3, 3, 0}, {3, 2, 0});
    layout().LayoutDocument();
    struct Case {
        int row;
        std::string label;
        std::string before;  // the part left out, whose width places the label
    };
    // Row 3 is stored as 3.2, but its plus makes it the first item under 3.1, so it shows "1". Row
    // 4, stored as 3.3, then shows "2", because the plus row used up no second-level number. Each
    // label is moved right by the width of the part left out, "3.1." for row 3.
    for (const Case& c : {Case{1, "3.", ""}, Case{2, "1", "3."}, Case{3, "1", "3.1."}, Case{4, "2", "3."}}) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(boldRuns(c.row).size(), 1u);
        EXPECT_EQ(boldRuns(c.row)[0].words, c.label);
        EXPECT_EQ(boldRuns(c.row)[0].printerX, layout().LeftMargin + printerWidth(c.before, true));
    }
    EXPECT_EQ(firstWord(3).words, "continues") << "the plus is gone";
    // A label without its main part starts the text at 4000.
    EXPECT_EQ(firstWord(2).printerX, layout().LeftMargin + eightZeros() + 4000);
}

TEST_F(ParagraphLabelsTest, TheAllNumbersStyleShowsSubClausesWholeAtTheMarginWithTheirTextAtTheClauseIndent) {
    // The sample will's residue: a clause, a sub-clause, a "+" row under it and a second
    // sub-clause, each label whole at the margin, every text at the clause's own indent.
    engine().systemOptions().NumberingStyle = 6;
    setTexts({"the residue of the estate", "a first sub-clause here", "+ continues the sub-clause",
              "a second sub-clause here"});
    number(1, {6, 0, 0}, {0, 0, 0});
    number(2, {6, 1, 0}, {6, 0, 0});
    number(3, {6, 2, 0}, {6, 1, 0});
    number(4, {6, 3, 0}, {6, 2, 0});
    layout().LayoutDocument();
    // One start serves all four rows. Under style 4 a label without its main part puts the text at
    // 4000, while here sub-clauses stay at the 1500 of the clause.
    const int textStart = layout().LeftMargin + eightZeros() + 1500;
    // The stored codes run on to 6.3, yet the last label is "6.2": the plus row became 6.1.1, and
    // the row after it moves back by one.
    for (const auto& [row, label] : {std::pair{1, "6."}, {2, "6.1"}, {3, "6.1.1"}, {4, "6.2"}}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(boldRuns(row).size(), 1u);
        EXPECT_EQ(boldRuns(row)[0].words, label);
        EXPECT_EQ(boldRuns(row)[0].printerX, layout().LeftMargin);
        EXPECT_EQ(firstWord(row).printerX, textStart);
        EXPECT_LT(layout().LeftMargin + printerWidth(label, true), textStart) << "the label stands clear of the text";
        EXPECT_EQ(RowNumberTextOf(layout(), row), label);
    }
    EXPECT_EQ(firstWord(3).words, "continues");
}

TEST_F(ParagraphLabelsTest, TheAllNumbersStyleNumbersATickedLetterLabelByItsLetter) {
    engine().systemOptions().NumberingStyle = 6;
    setTexts({"````(c) a lettered gift", "````(x a gift without its bracket"});
    number(1, {6, 0, 0}, {0, 0, 0});
    number(2, {7, 0, 0}, {6, 0, 0});
    layout().LayoutDocument();
    const auto labels = boldRuns(1);
    // Row 1 has two labels, its own number and the one made from its letter: c is the third
    // letter, so 6 and 3 give "6.3".
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].words, "6.");
    EXPECT_EQ(labels[1].words, "6.3") << "the third sub-number, for the letter c";
    EXPECT_EQ(firstWord(1).words, "a");
    // The bracket after x is never closed, so row 2 keeps just its own number.
    ASSERT_EQ(boldRuns(2).size(), 1u) << "no letter label: the ticks stay text";
}

TEST_F(ParagraphLabelsTest, UnnumberedRowsHaveNoLabelAndANarrowRowKeepsItsLimit) {
    setTexts({"a heading without a number", "a narrow row of text"});
    number(1, {0, 0, 0}, {0, 0, 0});
    number(2, {4, 0, 0}, {0, 0, 0});
    // Row 2 does have the number 4; the type in this column is what suppresses it.
    engine().document().tables().Row(2)[6] = "F";
    layout().LayoutDocument();
    EXPECT_TRUE(boldRuns(1).empty());
    EXPECT_TRUE(boldRuns(2).empty()) << "type F is never numbered";
    // The text stands at the bare margin, without the eight zeros and the 1500 that a numbered row
    // adds.
    EXPECT_EQ(firstWord(2).printerX, layout().LeftMargin);
}

TEST_F(ParagraphLabelsTest, AnIfsspRowPutsTheNextRowsNumberInFrontOfItsText) {
    engine().systemOptions().NumberingStyle = 4;
    setTexts({"IFSSP the clause before", "the next row"});
    number(1, {5, 0, 0}, {0, 0, 0});
    number(2, {5, 1, 2}, {5, 0, 0});
    layout().LayoutDocument();
    // The number 5.1.2 does not appear as a bold label. Its last level is put before the text as
    // "(2)", in plain type, and so becomes the row's first word.
    EXPECT_TRUE(boldRuns(2).empty());
    EXPECT_EQ(firstWord(2).words, "(2)");
}

TEST_F(ParagraphLabelsTest, ANumberTextOfTheSecondLevelPlacesItsWordsAndItsBracketedPiece) {
    engine().session().CompanyCode = "a2";
    setTexts({"first", "second"});
    layout().CurrentPageLine = 10;
    std::string text = "the clause";
    LayNumberTextLabel(layout(), 2, ">>Clause (b)", text);
    const auto runs = runsOf(10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Trim(runs[0].words), "Clause");
    EXPECT_EQ(runs[0].printerX, layout().LeftMargin);
    EXPECT_EQ(runs[1].words, "(b)");
    EXPECT_EQ(runs[1].printerX, layout().LeftMargin + 900);
    // The sum is 2600, the same value as the indent below, so wrapped lines can start under the
    // first. Unlike the run positions above, it does not include the left margin.
    EXPECT_EQ(layout().PrinterX, 1700 + 800 + 100) << "the text after the level's x, 800 and the base offset";
    EXPECT_EQ(layout().IndentPrinter, 2600);
}

TEST_F(ParagraphLabelsTest, NumberTextLevelsSetTheLabelsX) {
    engine().session().CompanyCode = "a1";
    setTexts({"first", "second"});
    struct Case {
        std::string label;
        int x;
    };
    // The number of ">" signs is the level, and the tested levels lie on steps of 800: one sign
    // gives 900, three give 2500 and four give 3300. Without a sign the label stands at the
    // margin.
    for (const Case& c : {Case{">1.", 900}, Case{">>>(ii)", 2500}, Case{">>>>(A)", 3300}, Case{"2.", 0}}) {
        SCOPED_TRACE(c.label);
        layout().CurrentPageLine = 20;
        buffer().SetLine(20, "");
        // The routine takes the text by reference and may change it, so each case starts with a
        // new one.
        std::string text = "words";
        LayNumberTextLabel(layout(), 2, c.label, text);
        ASSERT_FALSE(runsOf(20).empty());
        EXPECT_EQ(runsOf(20)[0].printerX, layout().LeftMargin + c.x);
        EXPECT_EQ(layout().PrinterX, c.x + 900);
    }
}

TEST_F(ParagraphLabelsTest, ASigningRowInEditionA6SetsOnlyTheSigningStart) {
    engine().session().CompanyCode = "a6";
    layout().CurrentPageLine = 30;
    // The reserve and the block kind get values other than zero so that an unwanted reset would be
    // noticed.
    layout().FootReserveLines = 4;
    layout().SigningBlockKind = 1;
    NoteSigningRow(layout());
    EXPECT_EQ(layout().SigningStartLine, 30);
    EXPECT_EQ(layout().SigningStartMark, 30);
    EXPECT_EQ(layout().FootReserveLines, 4);
    EXPECT_EQ(layout().SigningBlockKind, 1);
}

TEST_F(ParagraphLabelsTest, EditionsThatPlaceTheirOwnSigningStartTakeTheLineAndDropTheReserve) {
    engine().session().CompanyCode = "d2";
    layout().CurrentPageLine = 30;
    layout().FootReserveLines = 4;
    NoteSigningRow(layout());
    EXPECT_EQ(layout().SigningStartLine, 30);
    // The same 4 lines that edition "a6" keeps are dropped to 0 here.
    EXPECT_EQ(layout().FootReserveLines, 0);
}

TEST_F(ParagraphLabelsTest, NumberingControlsAreTakenFromTheStartOfTheText) {
    struct Case {
        std::string text, rest;
        bool caret;
    };
    for (const Case& c : {Case{"^\\words", "words", true}, Case{"^words", "words", true},
                          Case{"\\words", "words", false}, Case{"^", "", false}, Case{"words^", "words^", false}}) {
        // The controls are cut out of the string passed in, so a copy is used and the expected
        // rest is compared with it.
        std::string text = c.text;
        TakeNumberingControls(layout(), text);
        EXPECT_EQ(text, c.rest) << c.text;
        // All cases share one layout, so the flag must be written on every call: the case without
        // a caret comes right after two that turned it on. A caret at the end of the text does not
        // count.
        EXPECT_EQ(layout().Labels.RowCaret, c.caret) << c.text;
    }
}

TEST_F(ParagraphLabelsTest, HideMainShowsTheLabelWithoutItsMainNumber) {
    engine().systemOptions().NumberingStyle = 4;
    setTexts({"HIDEMAIN the first clause", "a sub-clause of it"});
    number(1, {2, 0, 0}, {0, 0, 0});
    number(2, {2, 3, 0}, {2, 0, 0});
    layout().LayoutDocument();
    EXPECT_TRUE(boldRuns(1).empty()) << "99 and nothing after its dot";
    ASSERT_EQ(boldRuns(2).size(), 1u);
    // The code is 2.3; the hidden main number leaves the "3", and the text moves to 4000 as for
    // any label without its main part.
    EXPECT_EQ(boldRuns(2)[0].words, "3");
    EXPECT_EQ(firstWord(2).printerX, layout().LeftMargin + eightZeros() + 4000);
}

TEST_F(ParagraphLabelsTest, ALevelFourNumberStandsAtTheMarginWhenItChanges) {
    engine().systemOptions().NumberingStyle = 4;
    setTexts({"the first clause of part two", "the second clause of part two"});
    // The fourth byte is level 4. On row 1 it is new and gets a bold run of its own, "2.", in
    // front of the clause's "1."; on row 2 it is joined with the clause number.
    number(1, {1, 0, 0, 2}, {0, 0, 0});
    number(2, {2, 0, 0, 2}, {1, 0, 0});
    layout().LayoutDocument();
    const auto first = boldRuns(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].words, "2.");
    EXPECT_EQ(first[0].printerX, layout().LeftMargin);
    EXPECT_EQ(first[1].words, "1.");
    ASSERT_EQ(boldRuns(2).size(), 1u);
    EXPECT_EQ(boldRuns(2)[0].words, "2.2.") << "an unchanged level 4 leads the label";
}

TEST_F(ParagraphLabelsTest, TheReferenceDisplayAppendsTheRowsNameAndLevels) {
    engine().commands().BuildInfoOn = true;
    setRows({{"WP123456", "the clause"}});
    number(1, {4, 1, 0}, {0, 0, 0});
    layout().LayoutDocument();
    std::string words;
    for (const PageRun& run : wordRuns(lineOf(1))) words += run.words + " ";
    // The reference is attached to the last word without a blank, so it is found within one run.
    // Four levels are printed although the row was given three; the absent one shows as 0.
    EXPECT_NE(words.find("clause-WP123456:0-4.1.0.0"), std::string::npos) << words;
}

TEST_F(ParagraphLabelsTest, StyleSixWritesAListLabelAsTheNextSubNumberAndMovesTheLaterRowsOn) {
    engine().systemOptions().NumberingStyle = 6;
    setTexts({"(a) the first item", "a later sub-clause"});
    number(1, {3, 0, 0}, {0, 0, 0});
    number(2, {3, 1, 0}, {3, 0, 0});
    layout().LayoutDocument();
    const auto labels = boldRuns(1);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].words, "3.");
    EXPECT_EQ(labels[1].words, "3.1");
    EXPECT_EQ(firstWord(1).words, "the");
    // Laying out changes the stored table: the list label took 3.1, so the later row moves from
    // 3.1 to 3.2. The length of 3 keeps the closing NUL, which the literal alone would lose.
    EXPECT_EQ(engine().document().tables().Row(2)[4], std::string("\x03\x02\x00", 3));
}

TEST_F(ParagraphLabelsTest, EditionB2StartsTheSigningSectionThreeLinesUpUnderText) {
    engine().session().CompanyCode = "b2";
    engine().session().ProductCode = "wq";
    std::int32_t x = 1480, v = 1480;
    buffer().WritePageLine(25, 1, x, v, 0, 0, 0, "", "a line of the will long enough to count", 0);
    layout().CurrentPageLine = 30;
    NoteSigningRow(layout());
    EXPECT_EQ(layout().SigningStartLine, 27);
}

}  // namespace
}  // namespace torvaline
