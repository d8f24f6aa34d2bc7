/*
 * Runs calculation markers inside document texts and compares the finished text.
 * EvaluateCalculation replaces each marker with its figure and, on a STORE clause, keeps the
 * result under a name that GetCalcStoreValue reads back later. Numbered table entries take a
 * second route: LoadCalculationTable has to read them first, then EvaluateMathExpression expands
 * an entry, fills in the answers and calculates. Store and table belong to the engine, so the
 * order of calls within a test matters.
 */
#include "document/assembly/paragraphs/calculations.h"

#include <functional>

#include "app/session_reset.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "platform/ui.h"
#include "store/files/interview_file.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

using CalculationsTest = KbProductTest;

TEST_F(CalculationsTest, WholeTexts) {
    // Operators work strictly from left to right: 2 + 3 * 4 is (2 + 3) * 4 = 20. A missing operand
    // counts as zero, so 5 * - 3 is 5 * 0 - 3 = -3. CAL0 cuts 3.5 down to 3, and CALF gives what
    // is left of 100. The signs ' and # pick the smaller and the larger figure. A zero or false
    // result reads "Nil", but CALI writes 0. Nested markers are worked out from the inside: 2 * 3
    // = 6, then 1 + 6 = 7.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CALC( 2 + 3 * 4 )", "20"},
        {"CAL2( 10 / 4 )", "2.50"},
        {"CAL2( 1 / 2 )", ".50"},
        {"CAL2( 5 )", "5"},
        {"CAL0( 7 / 2 )", "3"},
        {"CALC( 5 - 5 )", "Nil"},
        {"CALI( 5 - 5 )", "0"},
        {"CALC( 5 / 0 )", "##Error##"},
        {"CALC( 5 + - 3 )", "2"},
        {"CALC( 5 * - 3 )", "-3"},
        {"CALC(5 + 3 )", "3"},
        {"CALF( 33 1/3 )", "66 2/3%"},
        {"CALF( 25 )", "75%"},
        {"CALF( 33.5 )", "66.5"},
        {"CALC( 12/05/50 AGE 01/06/90 )", "40"},
        {"CALC( 12/05/50 AGE 12/05/90 )", "40"},  // the birthday itself counts
        {"CALC( 11/05/50 AGE 12/05/90 )", "40"},
        {"CALC( 13/05/50 AGE 12/05/90 )", "39"},
        {"CALC( 01/01/60 MOS 01/06/60 )", "7"},
        {"CALC( 3 > 2 )", "1"},
        {"CALC( 3 ' 2 )", "2"},
        {"CALC( 3 # 2 )", "3"},
        {"CALC( abc = abc )", "1"},
        {"CALC( abc <> abc )", "Nil"},
        {"CALC( 02/01/2000 - 01/01/2000 )", "1"},
        {"Total CALC( 1 + CALC( 2 * 3 ) ) pounds", "Total 7 pounds"},
        {"CALC( ?........? )", "Nil"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(EvaluateCalculation(engine(), text, 0), expected) << text;
}

// The age, days and months operators were handed day numbers for "DD/MM/YYYY" dates, as
// the arithmetic takes them, and so gave nonsense for every long date.
TEST_F(CalculationsTest, AgeDaysAndMonthsReadLongDatesAsDates) {
    // DAYS counts from the date to today and asks whether that is more than the figure, so the
    // clock must stand still. From 15/06/2006 to 15/06/2024 are 18 * 365 + 5 leap days = 6575
    // days, more than 6574; a day later the count is exactly 6574 and the answer is Nil.
    clock().set({2024, 6, 15, 9, 0, 0, 0});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CALC( 10/06/2024 DAYS 5 )", "Nil"},  // five days: not more than five
        {"CALC( 09/06/2024 DAYS 5 )", "1"},
        {"CALC( 10/06/2024 DAYS 4 )", "1"},
        {"CALC( 15/06/2024 DAYS 0 )", "Nil"},
        {"CALC( 15/06/2006 DAYS 6574 )", "1"},  // eighteen years and their leap days
        {"CALC( 16/06/2006 DAYS 6574 )", "Nil"},
        {"CALC( 12/05/1950 AGE 01/06/1990 )", "40"},
        {"CALC( 13/05/1950 AGE 12/05/1990 )", "39"},
        {"CALC( 12/05/1950 AGE 01/06/1990 ) years", "40 years"},
        {"CALC( 01/01/1960 MOS 01/06/1960 )", "7"},
        {"CALC( 01/01/1960 MOS 01/06/1961 )", "-5"},  // as "01/01/60 MOS 01/06/61"
        {"CALC( 01/01/60 MOS 01/06/61 )", "-5"},
        {"CALC( 10/06/2024 - 09/06/2024 )", "1"},  // the arithmetic still counts days
        {"CALC( 10/06/2024 > 09/06/2024 )", "1"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(EvaluateCalculation(engine(), text, 0), expected) << text;
}

TEST_F(CalculationsTest, BadInputEndsWithoutHanging) {
    for (const char* text : {"CALC( 1 + 2", "CALC( {1 + 2 )", "CALC( ab/cd/efgh AGE ab/cd/efgh )", "CALC( + + + )",
                             "CALC( ) CAL2( ", "CALF( 1/0 )", "CALC( \"a b = \"a b\" )", "CALC( 1 DAYS", "CAL0("}) {
        const std::string result = EvaluateCalculation(engine(), text, 1);
        // The figures do not matter here: the call has to return, and no CALC marker may be left
        // in the text.
        EXPECT_EQ(result.find("CALC("), std::string::npos) << text << " -> " << result;
    }
    EXPECT_EQ(EvaluateCalculation(engine(), "CALC( 1 + 2", 0), "3") << "a marker without \")\" runs to the end";
}

TEST_F(CalculationsTest, TypedAnswersAreNeverCalculationLanguage) {
    // AnswerStart and AnswerEnd fence off what a user typed. The fenced text comes back unchanged,
    // marks included, and its STORE clause is not carried out.
    const std::string answer = std::string(1, AnswerStart) + "CALC( 9 * 9 ) STORE caX" + AnswerEnd;
    EXPECT_EQ(EvaluateCalculation(engine(), "Note: " + answer, 0), "Note: " + answer);
    std::string name = "caX";
    EXPECT_EQ(GetCalcStoreValue(engine(), name), "");
    const std::string figure = std::string(1, AnswerStart) + "500" + AnswerEnd;
    // As an operand a fenced answer still counts as a figure: 500 + 250.
    EXPECT_EQ(EvaluateCalculation(engine(), "CALC( " + figure + " + 250 )", 0), "750");
}

TEST_F(CalculationsTest, StoreKeepsTheWholeTextAndUnderscoreNamesSumAFamily) {
    // Instances are numbered in steps of 10 from 0, so 20 / 10 + 1 = 3 and the name cagift_ is
    // stored as cagift03.
    engine().document().calculations().InstanceQuestionNumber = 20;  // the third item at step 10
    EXPECT_EQ(EvaluateCalculation(engine(), "The gift is CALC( 100 + 50 STORE cagift_ ) pounds", 0),
              "The gift is 150 pounds");
    std::string third = "cagift03";
    EXPECT_EQ(GetCalcStoreValue(engine(), third), "The gift is 150 pounds");
    SetCalcStoreValue(engine(), "cagift01", "25");
    // A name ending in an underscore asks for the sum of its numbered members. The call also
    // strips the underscore from the variable passed in, which is why family is set again before
    // the second sum: 25 + 100 + 0 = 125.
    std::string family = "cagift_";
    EXPECT_EQ(GetCalcStoreValue(engine(), family), "25") << "the sentence reads as 0";
    EXPECT_EQ(family, "cagift");
    SetCalcStoreValue(engine(), "cagift02", "100");
    family = "cagift_";
    EXPECT_EQ(GetCalcStoreValue(engine(), family), "125");
}

TEST_F(CalculationsTest, TheFiveHundredAndFirstNameIsNotKept) {
    // Fills the store to its last place. After that an existing name can still change its value,
    // while a new one brings up a box and is dropped.
    for (int k = 1; k <= Calculations::StoreSize; ++k) SetCalcStoreValue(engine(), "ca" + std::to_string(k), "1");
    EXPECT_TRUE(ui().shown.empty());
    SetCalcStoreValue(engine(), "ca1", "2");
    EXPECT_TRUE(ui().shown.empty()) << "an existing name is overwritten";
    SetCalcStoreValue(engine(), "caExtra", "1");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Store Limit Error");
    std::string name = "caExtra";
    EXPECT_EQ(GetCalcStoreValue(engine(), name), "");
    ClearCalcStore(engine());
    name = "ca1";
    EXPECT_EQ(GetCalcStoreValue(engine(), name), "");
}

TEST_F(CalculationsTest, NoFigurePassesToTheNextInterviewOrProduct) {
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a new interview", [&] { ResetQuestionnaireSession(engine()); }},
        {"a load",
         [&] {
             std::string path = "Unnamed.wq1";
             LoadInterviewFile(engine(), path);
         }},
        {"a product change",
         [&] {
             engine().session().ProductCode = "wx";
             engine().kbTables().InitProductTables();
         }},
    };
    for (const auto& [what, step] : steps) {
        // Stored anew for each step, since the step before has emptied the store; the check on 42
        // shows that the calculation itself ran.
        EXPECT_EQ(EvaluateCalculation(engine(), "CALC( 40 + 2 STORE cafee )", 0), "42");
        step();
        std::string name = "cafee";
        EXPECT_EQ(GetCalcStoreValue(engine(), name), "") << what;
    }
}

TEST_F(CalculationsTest, SharesAsFractions) {
    // A whole part of zero is left out, as in 1/2%, and a negative share gives an empty text.
    const std::vector<std::pair<double, std::string>> cases = {
        {75, "75%"}, {66.0 + 2.0 / 3, "66 2/3%"}, {0.5, "1/2%"}, {12.25, "12 1/4%"}, {-0.5, ""}};
    for (const auto& [share, expected] : cases) EXPECT_EQ(FormatSharePercent(share), expected) << share;
}

TEST_F(CalculationsTest, TableEntriesExpandNestedEntriesBeforeReadingAnswers) {
    // Entry 1 needs two passes: $MATH002 becomes $GIFT, and only then can the answers be filled
    // in, giving 250 + 1000 = 1250. With the answers read first, the $GIFT brought in by the
    // nested entry would stay unread.
    build("zzDATA.wqB", {{"zzcalc.txt",
                          "1 : CALC( $MATH002 + $ESTATE )\n2 : $GIFT \n3 : CALC( $GIFT + $UNSET )\n"
                          "4\nno number\n9999 : CALC( 1 + 1 )\n12345 : too far\n5 : $MATH005\n"}});
    LoadCalculationTable(engine());
    storeAnswer("ESTATE", ">*1,000");
    storeAnswer("GIFT", ">*250");
    EXPECT_EQ(EvaluateMathExpression(engine(), "001"), "1250") << "commas go before the figure is read";
    EXPECT_EQ(EvaluateMathExpression(engine(), "003"), "250") << "an unanswered operand is dropped";
    EXPECT_EQ(EvaluateMathExpression(engine(), "009"), "");
    EXPECT_EQ(CalculationTableText(engine(), 4), "") << "a line without a blank has no text";
    EXPECT_EQ(CalculationTableText(engine(), 9999), "CALC( 1 + 1 )");
    EXPECT_EQ(EvaluateMathExpression(engine(), "005").find("$MATH"), std::string::npos)
        << "an entry naming itself ends";
    // Entry 1 uses entry 2, so expanding this answer would lead back to where it began.
    storeAnswer("GIFT", ">*$MATH001");
    EXPECT_EQ(EvaluateMathExpression(engine(), "002"), "$MATH001") << "an answer is not expanded";
}

// A table without entries above 600 reads empty there, from its first number past 600 to
// the last and beyond.
TEST_F(CalculationsTest, EntriesPastTheFirstSixHundredReadEmptyWhenTheTableHasNone) {
    build("zzDATA.wqB", {{"zzcalc.txt", "1 : first\n600 : six hundred\n"}});
    LoadCalculationTable(engine());
    // The last entry of the first range still reads, so the empty texts below do not come from a
    // failed load.
    EXPECT_EQ(CalculationTableText(engine(), 600), "six hundred");
    for (const int number : {601, 700, 9999, 10000}) EXPECT_EQ(CalculationTableText(engine(), number), "") << number;
}

}  // namespace
}  // namespace torvaline::testing
