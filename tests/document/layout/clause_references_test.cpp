/*
 * Checks how references inside clause text turn into clause numbers: a range between two
 * paragraphs, the current paragraph's own number, and the number text recorded last. Tests that
 * refer to rows fill the document tables first, with names in column 1 and number codes in column
 * 4. The company code in the session decides between digits and words. Some functions rewrite the
 * string they are given, others return their result.
 */
#include "document/layout/clause_references.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"

namespace torvaline {
namespace {

class ClauseReferencesTest : public testing::LayoutTest {
protected:
    // Rows WP0001 ... numbered 1, 2, 3 ... at their main level.
    void numberedRows(int count) {
        std::vector<testing::FixtureRow> rows;
        for (int i = 1; i <= count; ++i) rows.push_back({"WP" + Format(i, "0000"), "clause " + std::to_string(i)});
        setRows(rows);
        // The codes go in after setRows, which supplies the rows. Row 4 gets the bytes 4 and 0:
        // main number 4 and nothing at the next level. One byte holds the number, so keep the
        // count within 127.
        for (int i = 1; i <= count; ++i)
            engine().document().tables().Row(i)[4] = std::string(1, static_cast<char>(i)) + '\0';
    }
    std::string expanded(std::string text) {
        ExpandClauseRanges(layout(), text);
        return text;
    }
};

TEST_F(ClauseReferencesTest, ARangeNamesTheClausesBetweenItsTwoParagraphs) {
    numberedRows(10);
    struct Case {
        std::string text, result;
    };
    // Both ends are left out of the range: 4 and 9 give 4 + 1 to 9 - 1, so 5 to 8. With 4 and 6
    // both limits are 5, and the singular form is used.
    for (const Case& c :
         {Case{"see FRWP0004,WP0006 below", "see clause 5 below"},
          Case{"see FRWP0004,WP0009 below", "see clauses 5 to 8 below"},
          Case{"as in FRWP0002,WP0006.", "as in clauses 3 to 5."}, Case{"FRWP0001,WP0003", "clause 2"}}) {
        EXPECT_EQ(expanded(c.text), c.result) << c.text;
    }
}

TEST_F(ClauseReferencesTest, AReferenceToAMissingParagraphNamesItAndIsLogged) {
    numberedRows(5);
    engine().commands().LogFileOpen = true;
    EXPECT_EQ(expanded("see FRWP0004,WP0099 here"), "see [clause WP0099] here") << "never clauses 5 to -1";
    EXPECT_EQ(expanded("FRWP0077,WP0003 "), "[clause WP0077] ");
    std::ifstream log(engine().paths().toHost("Build Info.Log"), std::ios::binary);
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("WP0099"), std::string::npos);
    EXPECT_NE(lines.str().find("WP0077"), std::string::npos);
}

TEST_F(ClauseReferencesTest, AnInstanceNumberComparesTenKeyCharacters) {
    std::string reference = "WP0004:2";
    // The name is padded to eight characters and ":2" becomes a two-character encoded number,
    // hence 8 + 2 = 10. Without an instance the key stays at eight.
    EXPECT_EQ(ParagraphKeyLength(reference), 10);
    EXPECT_EQ(reference, "WP0004  " + EncodeNumber2(2));
    std::string plain = "WP0004  ";
    EXPECT_EQ(ParagraphKeyLength(plain), 8);
    EXPECT_EQ(plain, "WP0004  ");

    numberedRows(8);
    DocumentTables& tables = engine().document().tables();
    // Two instances of WP0004: the first numbered 4, the second 5.
    tables.Row(5)[1] = "WP0004  " + EncodeNumber2(2);
    tables.Row(4)[1] = "WP0004  " + EncodeNumber2(1);
    // Rows 4 and 5 now share the name WP0004, so only the instance characters tell them apart.
    // Instance 2 is numbered 5, so the range up to 8 runs from 6 to 7; instance 1 is numbered 4
    // and starts it at 5.
    EXPECT_EQ(expanded("FRWP0004:2,WP0008 "), "clauses 6 to 7 ") << "from the second instance";
    EXPECT_EQ(expanded("FRWP0004:1,WP0008 "), "clauses 5 to 7 ");
}

TEST_F(ClauseReferencesTest, NamesMatchWholeOrByTheirUnitedEditionForm) {
    EXPECT_TRUE(MatchParagraphName("WP0004", "WP0004  "));
    EXPECT_FALSE(MatchParagraphName("WP0004", "WP0005  "));
    EXPECT_TRUE(MatchParagraphName("12UE", "WP12"));
}

TEST_F(ClauseReferencesTest, WordNumberingEditionsCountTheRangeBeforeWritingItInWords) {
    numberedRows(10);
    engine().session().CompanyCode = "d3";
    EXPECT_EQ(expanded("FRWP0004,WP0009 "), "clauses FIVE to EIGHT ");
    EXPECT_EQ(ClauseNumberWords(layout(), "21."), "TWENTY ONE");
    EXPECT_EQ(ClauseNumberWords(layout(), "44."), "FORTY FOUR");
    engine().session().CompanyCode = "zz";
    EXPECT_EQ(ClauseNumberWords(layout(), "21."), "21.");
}

// A tens number was joined to its absent units word by a blank: "see clause TWENTY . next".
TEST_F(ClauseReferencesTest, ATensNumberInWordsHasNoBlankAfterIt) {
    numberedRows(45);
    for (const char* edition : {"d3", "c8", "b7"}) {
        engine().session().CompanyCode = edition;
        for (const auto& [number, words] : std::vector<std::pair<std::string, std::string>>{
                 {"20.", "TWENTY"}, {"40.", "FORTY"}, {"90.", "NINETY"}, {"21.", "TWENTY ONE"}, {"19.", "NINETEEN"}})
            EXPECT_EQ(ClauseNumberWords(layout(), number), words) << edition << " " << number;
        // Only 20 lies between 19 and 21. The dot belongs to the sentence and stays, while the
        // word form brings none of its own.
        EXPECT_EQ(expanded("see FRWP0019,WP0021. next"), "see clause TWENTY. next") << edition;
        EXPECT_EQ(expanded("see FRWP0019,WP0021 next"), "see clause TWENTY next") << edition;
        EXPECT_EQ(expanded("FRWP0029,WP0041 "), "clauses THIRTY to FORTY ") << edition;
    }
}

TEST_F(ClauseReferencesTest, ThisParagraphsNumberStandsForThpn) {
    numberedRows(12);
    // The length is passed because the code ends in a zero byte, at which a plain literal would be
    // cut. From 7, 2, 0 the main number 7 is written.
    engine().document().tables().Row(12)[4] = std::string("\x07\x02\x00", 3);
    EXPECT_EQ(InsertThisParagraphNumber(layout(), "under THPNX of the will", 12), "under .7 of the will");
    EXPECT_EQ(InsertThisParagraphNumber(layout(), "at the end THPNX", 12), "at the end .7");
    engine().document().tables().Row(12)[4] = std::string("\x07\x02\x00\x09", 4);
    EXPECT_EQ(InsertThisParagraphNumber(layout(), "THPNX", 12), ".9") << "a four-level code gives its fourth level";
}

TEST_F(ClauseReferencesTest, TheLastNumberTextStandsForRbtcpAndALetterGivesABoldSubNumber) {
    setTexts({"one"});
    layout().LastNumberText = "4.";
    std::string text = "BLD/RBTCP/.rest of it";
    ExpandRbtcpCode(layout(), text);
    // The number text ends in a dot and the code is followed by one, yet a single dot comes out.
    EXPECT_EQ(text, "BLD4.rest of it");
    text = "/RBTCP/ more";
    ExpandRbtcpCode(layout(), text);
    EXPECT_EQ(text, "4. more");

    RecordNumberText(layout(), "5.");
    layout().CurrentPageLine = 12;
    // The letter c is the third, so the number recorded last, "5.", gives "5.3". It becomes a run
    // of its own on CurrentPageLine, and the bracket and the tab code leave the text.
    text = "[c] TAB(300)the third item";
    ExpandRbtcpCode(layout(), text);
    EXPECT_EQ(text, "the third item");
    const auto runs = runsOf(12);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].words, "5.3");
    EXPECT_EQ(runs[0].bold, 1);
    EXPECT_EQ(runs[0].printerX, layout().LeftMargin);
}

TEST_F(ClauseReferencesTest, LastnoGivesTheNumberBeforeTheLastOne) {
    RecordNumberText(layout(), "3.");
    RecordNumberText(layout(), "4.");
    EXPECT_EQ(PreviousNumberTextRun(layout()), " 3.");
}

}  // namespace
}  // namespace torvaline
