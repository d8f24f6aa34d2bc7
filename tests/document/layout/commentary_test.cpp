/*
 * Checks what happens to a row whose text carries a commentary after its COMMENTARY marker: the
 * note is dropped, shown with the clause, or shown alone. The mode comes from the print pass or a
 * menu item, and the row preparation drops, keeps or rewords text by it, so tests set the mode
 * before they prepare a row. Reference codes and keyword replacement are tested beside it, and the
 * last test follows a change of mode through to the laid-out words.
 */
#include "document/layout/commentary.h"

#include <gtest/gtest.h>

#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"

namespace torvaline {
namespace {

class CommentaryTest : public testing::LayoutTest {
protected:
    void only(bool ticked) { engine().commands().SetMenuTicked("mnuCommentaryOnly", ticked); }
    std::string prepared(const std::string& text, int row = 1) { return PrepareRowText(layout(), text, row); }
};

const std::string clause = "I GIVE my house to my son && COMMENTARY This gives my house to your son";

TEST_F(CommentaryTest, TheModeIsThePrintPassOrTheOnlyItem) {
    struct Case {
        bool ticked;
        int pass;
        int mode;
    };
    // A print pass other than 0 decides by itself, so a ticked item with pass 1 still gives 1; the
    // tick counts only with pass 0. Commentary.Mode leaves the pass out and follows the tick
    // alone.
    for (const Case& c :
         {Case{false, 0, 0}, Case{true, 0, 2}, Case{false, 1, 1}, Case{true, 1, 1}, Case{false, 2, 2}}) {
        only(c.ticked);
        layout().PrintPass = c.pass;
        EXPECT_EQ(GetCommentaryMode(engine()), c.mode) << c.ticked << " pass " << c.pass;
        EXPECT_EQ(layout().Commentary.Mode, c.ticked ? 2 : 0);
    }
}

TEST_F(CommentaryTest, AnEditionMayRefuseTheCommentaryAlone) {
    only(true);
    engine().session().CompanyCode = "c3";
    answers({{"ANSML2", "N"}});
    EXPECT_EQ(GetCommentaryMode(engine()), 0);
    answers({{"ANSML2", "Y"}});
    EXPECT_EQ(GetCommentaryMode(engine()), 2);
}

TEST_F(CommentaryTest, OffDropsTheCommentaryAndTheLineBreakBeforeIt) {
    EXPECT_EQ(prepared(clause), "I GIVE my house to my son");
    EXPECT_EQ(prepared("A clause\r\n\r\n"), "A clause") << "trailing line ends go in every mode";
}

TEST_F(CommentaryTest, OnlyKeepsTheCommentaryAndEmptiesOtherRows) {
    only(true);
    EXPECT_EQ(prepared(clause), "COMMENTARY This gives your house to your son");
    EXPECT_EQ(prepared("A clause without a note"), "");
    EXPECT_TRUE(IsHiddenCommentaryRow(layout(), ""));
    // Blanks and a lone dot count as empty too.
    EXPECT_TRUE(IsHiddenCommentaryRow(layout(), " . "));
    EXPECT_FALSE(IsHiddenCommentaryRow(layout(), "words"));
    only(false);
    EXPECT_FALSE(IsHiddenCommentaryRow(layout(), ""));
}

TEST_F(CommentaryTest, ShownCommentaryTurnsTheWholeTextIntoTheSecondPerson) {
    layout().PrintPass = 1;
    // The words before the marker change as well, not just the note after it.
    EXPECT_EQ(prepared(clause), "I GIVE your house to your son && COMMENTARY This gives your house to your son");
    EXPECT_EQ(prepared("My house to my son COMMENTARY for me"), "My house to my son COMMENTARY for me")
        << "a hit at the first character ends the search";
    // The closing brace of a code ends what stands before it, so My is found as a word, and its
    // capital is kept in Your.
    EXPECT_EQ(prepared("Give {BLD}My{X} house and tell me { COMMENTARY note"),
              "Give {BLD}Your{X} house and tell you { COMMENTARY note");
    EXPECT_EQ(prepared("the mystery of myself COMMENTARY x"), "the mystery of myself COMMENTARY x");
    EXPECT_EQ(prepared("Tell ME now COMMENTARY x"), "Tell ME now COMMENTARY x") << "only the lower-case me";
    EXPECT_EQ(prepared("I give my house"), "I give my house") << "no marker, no change";
}

TEST_F(CommentaryTest, ReferencesBecomeParagraphAndPageCodes) {
    setRows({{"WP1234", "one"}});
    struct Case {
        std::string text, result;
    };
    // PARATHIS takes the name of row 1, the row prepared by default. The new code brings its own
    // blanks, which is why two stand on each side in the first result. The page form needs its
    // closing slash, and 007 loses its leading zeros.
    for (const Case& c :
         {Case{"see /PARATHIS/ here", "see  FPWP1234  here"}, Case{"see /PARAWP77/", "see  FPWP77 "},
          Case{"to /PARAWP9", "to  FPWP9 "}, Case{"\xAAWP5 stays first", "\xAAWP5 stays first"},
          Case{"page \xAAWP5 here", "page PPWP5 here"}, Case{"page /RBTTP:WP8:007/ on", "page PPWP8:7 on"},
          Case{"page /RBTTP:WP8:007", "page /RBTTP:WP8:007"}}) {
        EXPECT_EQ(prepared(c.text), c.result) << c.text;
    }
}

TEST_F(CommentaryTest, ReferenceNumbersAreShortenedOnlyWithCommentaryShown) {
    std::string number = "4.2";
    EXPECT_EQ(TrimReferenceNumber(layout(), number), "4.2");
    layout().PrintPass = 1;
    EXPECT_EQ(TrimReferenceNumber(layout(), number), "4");
    // Cutting at the dot turns 4.2 into 4 but would leave nothing of .5, so here only the dot
    // goes.
    number = ".5";
    EXPECT_EQ(TrimReferenceNumber(layout(), number), "5") << "never cut to nothing";
}

TEST_F(CommentaryTest, SpouseKeywordsAndTheClauseNumberAreReplaced) {
    // The two marks in front of the amount do not reach the text.
    answers({{"ANSY3", ">*325,000"}});
    engine().document().ClauseNumberText = "7";
    EXPECT_EQ(ReplaceSpouseKeywords(engine(), "up to NILRATESUM under clause CLAUSENO"),
              "up to 325,000 under clause 7");
}

TEST_F(CommentaryTest, TheViewIsLaidOutAgainAfterAChangeOfMode) {
    setTexts({clause});
    only(true);
    GetCommentaryMode(engine());
    RefreshDocumentView(engine());
    EXPECT_EQ(engine().systemOptions().DiagonalLineMode, 1);
    std::string words;
    // The runs are joined with blanks so that the two-word search below can match across
    // neighbouring runs.
    for (const int line : textLines())
        for (const PageRun& run : wordRuns(line)) words += run.words + " ";
    EXPECT_EQ(words.find("I GIVE"), std::string::npos) << words;
    EXPECT_NE(words.find("your"), std::string::npos) << words;
}

}  // namespace
}  // namespace torvaline
