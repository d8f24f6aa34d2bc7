/*
 * Checks how option keywords are taken out of a question's text and turned into fields of the
 * presentation's options. ParseQuestionOptions handles a whole text and returns its format code,
 * while TakeOptionKeyword looks for one keyword and reports whether it was found. Both edit the
 * text in place. The options live on between calls, so some checks depend on what an earlier parse
 * in the same test left behind.
 */
#include "questionnaire/presentation/answers/option_keywords.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "questionnaire/presentation/presentation_fixture.h"

namespace torvaline::testing {
namespace {

class OptionKeywords : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
        UseProduct(engine(), "zz", "tq");
    }
    QuestionOptions& options() { return presentation().Options; }
    // The text is taken by value, edited by the parser and returned. The format code is put aside
    // so that a test can check both results.
    std::string parse(std::string text) {
        formatCode = ParseQuestionOptions(engine(), text, 2);
        return text;
    }
    std::string formatCode;
};

TEST_F(OptionKeywords, ValuesEndAtABlankOrTheEnd) {
    EXPECT_EQ(parse("Words TABLEPOWER=a,b more"), "Words  more");
    EXPECT_EQ(options().TablePowerSet, -1);
    EXPECT_EQ(options().TablePowerFirst, "a");
    EXPECT_EQ(options().TablePowerSecond, "b");
    EXPECT_EQ(parse("Words TABLEPOWER=nocomma"), "Words ");
    // Without a comma the flag goes back to 0, but the first value still holds the a from the
    // parse before. Code that reads the values has to look at the flag first.
    EXPECT_EQ(options().TablePowerSet, 0);
    EXPECT_EQ(options().TablePowerFirst, "a");
    EXPECT_EQ(parse("UVRAFormat=UCAS Name please"), "Name please");
    EXPECT_EQ(formatCode, "UCAS");
}

// A marker followed by a blank cuts itself and all the text after it. Q2x is part of a longer
// word, and a Q2 that ends the text has nothing behind it, so both stay.
TEST_F(OptionKeywords, LanguageMarkersCutOnlyBeforeABlankOrReturn) {
    EXPECT_EQ(parse("English Q2 Welsh"), "English ");
    EXPECT_EQ(parse("Part Q2x stays"), "Part Q2x stays");
    EXPECT_EQ(parse("Ends in Q2"), "Ends in Q2");
}

TEST_F(OptionKeywords, EveryOccurrenceOrTheFirst) {
    EXPECT_EQ(parse("DECIMALONLY a DECIMALONLY b"), " a  b");
    EXPECT_EQ(options().DecimalOnly, -1);
    // NO-SHOW takes the blanks on both sides with it, so the words close up, whereas DECIMALONLY
    // leaves its blanks.
    EXPECT_EQ(parse("one NO-SHOW two"), "onetwo");
    EXPECT_EQ(options().NoShow, -1);
    std::string text = "TOP LINE words TOP LINE";
    EXPECT_EQ(TakeOptionKeyword(engine(), text, "TOP LINE", ""), 1);
    EXPECT_EQ(text, "words TOP LINE");
    EXPECT_EQ(TakeOptionKeyword(engine(), text, "VALIGN", ""), 0);
}

// The text holds no keyword at all: under a9 the variable name PRICE is enough to give 1.
TEST_F(OptionKeywords, EditionA9ImpliesNoSaveForPrQuestions) {
    session().CompanyCode = "a9";
    std::string text = "Words";
    EXPECT_EQ(TakeOptionKeyword(engine(), text, "NOSAVERQD", "PRICE"), 1);
    EXPECT_EQ(TakeOptionKeyword(engine(), text, "NOSAVERQD", "OTHER"), 0);
}

TEST_F(OptionKeywords, SignaturesAndIconExtensions) {
    parse("COLLECTSIGNATURE Sign here");
    EXPECT_EQ(options().SignatureStrip, 3);
    parse("Another question");
    EXPECT_EQ(options().SignatureCollecting, 0);
    std::string text = "Go IconExtention=_red now";
    // VALIGN is not in the text, yet the icon extension is taken and cut. The keyword is matched
    // in the spelling used here.
    TakeOptionKeyword(engine(), text, "VALIGN", "");
    EXPECT_EQ(options().IconExtension, "_red");
    EXPECT_EQ(text, "Go  now");
}

}  // namespace
}  // namespace torvaline::testing
