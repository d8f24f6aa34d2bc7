/*
 * Checks how dollar references in a text are replaced by stored answers before the text is shown.
 * Each test stores answers under instanced codes, formats a text through shown and compares the
 * whole result. The form of the replacement depends on the mark before the dollar, on whether the
 * answer is open, on a bracketed count and on whether the text is bound for a browser.
 */
#include "questionnaire/presentation/answers/answer_references.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

const char* const Questions = R"(
question IN2
    text    "First"
    item    * "" END
)";

// Supplies the wording for open answers: after the opening bracket comes the variable's code, then
// the words shown in its place.
const char* const Lists = R"(list NULCVT 0 Open answers
    <SPOUSE your spouse
    <ANSIN12 you
)";

class AnswerReferences : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions, "tq", {{"zzlists.lst", Lists}});
        session().CurrentQuestion = 1;
    }
    // Sets the current question one past the last, so the text is formatted as if it stood after
    // the whole questionnaire.
    std::string shown(std::string text) {
        session().CurrentQuestion = session().QuestionCount + 1;
        return FormatAnswerForDisplay(engine(), text);
    }
    void store(const std::string& code, const std::string& value, int count = 0) {
        answerAsked(instanced(code, count), value);
    }
};

// The sign before the dollar asks for money: 12345 gains its comma, while zero and an empty answer
// both read Nil. For a variable that was never stored the reference goes but the sign stays. In
// these literals the hex escape ends at the dollar because that is not a hex digit.
TEST_F(AnswerReferences, MoneyAfterTheDivisionSign) {
    store("GIFTAMT", ">*12345");
    EXPECT_EQ(shown("A gift of \xF7$GIFTAMT today"), "A gift of 12,345 today");
    store("GIFTAMT", ">*0");
    EXPECT_EQ(shown("\xF7$GIFTAMT"), "Nil");
    EXPECT_EQ(shown("Gift \xF7$GIFTAMT"), "Gift Nil");
    store("GIFTAMT", ">*");
    EXPECT_EQ(shown("Gift \xF7$GIFTAMT"), "Gift Nil");
    EXPECT_EQ(shown("Gift \xF7$NOTHERE"), "Gift \xF7");
}

// Open answers take their words from the NULCVT list, as SPOUSE does. The two direct calls get
// wording that the list does not hold, and OTHER, which is not listed, falls back to four blanks
// in quotes.
TEST_F(AnswerReferences, OpenAnswersAreDescribed) {
    store("ANSIN12", ">*?........?");
    EXPECT_EQ(shown("Will $ANSIN12 agree?"), "Will you agree?");
    EXPECT_EQ(DescribeStoreReference(engine(), "?", "^GNAMES2 "), "your partner");
    EXPECT_EQ(DescribeStoreReference(engine(), "?", "^SURNAM2 "), "your Partner");
    store("SPOUSE", ">*?........?");
    EXPECT_EQ(shown("Ask $SPOUSE now"), "Ask your spouse now");
    store("OTHER", ">*?........?");
    EXPECT_EQ(shown("$OTHER"), "\"    \"");
}

TEST_F(AnswerReferences, ABracketedCountReadsThatMember) {
    store("GNAMES", ">*First child", 1);
    store("GNAMES", ">*Second child", 2);
    EXPECT_EQ(shown("Name: $GNAMES(2)"), "Name: Second child");
}

// The stored answer names its own variable. Turning its dollar into another character keeps the
// inserted text from being taken as a new reference and replaced again.
TEST_F(AnswerReferences, StoredDollarsStartNoReference) {
    store("NOTE", ">*costs $NOTE");
    EXPECT_EQ(shown("See $NOTE"), "See costs \xA7NOTE");
}

// The mark-up is spread over the words, so each word inside the pair gets its own BLD prefix and
// can be handled alone.
TEST_F(AnswerReferences, BoldMarkUpBecomesBldWords) {
    EXPECT_EQ(shown("Say <B>two words</B> here"), "Say BLDtwo BLDwords here");
    EXPECT_EQ(shown("No references here"), "No references here");
}

// The same stored answer is formatted twice, which shows that escaping happens on display and
// leaves the stored text as it was.
TEST_F(AnswerReferences, AnswersBoundForTheBrowserAreEscaped) {
    store("GNAMES", ">*<b>Tom</b> & \"Jo\"");
    engine().session().BrowserMode = 1;
    EXPECT_EQ(shown("Does $GNAMES agree?"), "Does &lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jo&quot; agree?");
    engine().session().BrowserMode = 0;
    EXPECT_EQ(shown("Does $GNAMES agree?"), "Does <b>Tom</b> & \"Jo\" agree?");
}

TEST_F(AnswerReferences, ResolveDollarNameReplacesTheFirstReference) {
    answerAsked("TITLE", ">*Family");
    session().CurrentQuestion = session().QuestionCount + 1;
    std::string text = "The $TITLE section $TITLE";
    EXPECT_EQ(ResolveDollarName(engine(), text), "The Family section $TITLE");
}

}  // namespace
}  // namespace torvaline::testing
