/*
 * Checks how a question's record text becomes the text shown, and which options its keywords set
 * on the way. Most cases go through prepared(), which writes the text into a one-question product,
 * builds that question without drawing and reads the exported text; the options then describe that
 * latest build, so they are checked before the next call. The spouse wording is tested by calling
 * ApplySpouseWording directly, with the edition and the stored answer set first.
 */
#include "questionnaire/presentation/question_text.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "presentation_fixture.h"

namespace torvaline::testing {
namespace {

class QuestionText : public PresentationTest {
protected:
    // The display text of a question whose record text is `text`.
    std::string prepared(const std::string& text, const std::string& product = "tq") {
        std::string escaped;
        for (char c : text) {
            // A quote or backslash gets a backslash in front and is then added itself at the end
            // of the loop, since a bare quote would end the quoted text of the record early.
            if (c == '"' || c == '\\') escaped += '\\';
            if (c == '\r') {
                escaped += "\\r";
                continue;
            }
            if (c == '\n') {
                escaped += "\\n";
                continue;
            }
            // The cast matters where char is signed: a byte such as 0x9C would be negative and
            // fail the comparison. It is written as \x9C, high digit first.
            if (static_cast<unsigned char>(c) >= 0x80) {
                static const char* digits = "0123456789ABCDEF";
                escaped += "\\x";
                escaped += digits[(static_cast<unsigned char>(c) >> 4) & 15];
                escaped += digits[static_cast<unsigned char>(c) & 15];
                continue;
            }
            escaped += c;
        }
        useProductQuestions("question IN2\n    text \"" + escaped + "\"\n    item A \"Yes\" END\n", product);
        buildNoDraw(1);
        return exported().ExportQuestionText;
    }
};

struct TextCase {
    const char* text;
    const char* shown;
};

TEST_F(QuestionText, MarkUpCharactersShowInTheirDisplayForm) {
    // The last case splits its literals because a C++ hex escape takes all hex digits that follow,
    // so the 5 would join \x9C.
    const TextCase cases[] = {
        {"First`other", "First \r\n_ other"},
        {"It`s fine", "It`s fine"},
        {"Lines&&&&&&", "Lines"},
        {"\xBF then \xB5", ", then \xBF"},
        {"A > B", "A , B"},
        {"Too   many  blanks", "Too many blanks"},
        {"Ready ?", "Ready?"},
        {"Don 't", "Don't"},
        {"KM my house", "house"},
        {"KILLQUOTES Say \"hi\"", "Say hi"},
        {"Cost \x9C"
         "5",
         "Cost \xA3"
         "5"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(prepared(c.text), c.shown) << c.text;
}

TEST_F(QuestionText, OptionKeywordsSetTheirFlags) {
    EXPECT_EQ(prepared("FILLSOLID NO END GAP VALIGN Words"), "Words");
    EXPECT_EQ(presentation().Options.FillSolid, 1);
    EXPECT_EQ(presentation().Options.NoEndGap, 1);
    EXPECT_EQ(presentation().Options.VAlign, 1);
    EXPECT_EQ(presentation().Options.LoseLine, 0);
    EXPECT_EQ(prepared("OH=\"Other title\" The words"), "The words");
    EXPECT_EQ(presentation().Options.HeadingOverride, "Other title");
}

TEST_F(QuestionText, APasswordMarkerHidesTheInput) {
    EXPECT_EQ(prepared("PASSWORD* Enter the code"), "Enter the code");
    EXPECT_EQ(presentation().Options.PasswordChar, "*");
    EXPECT_EQ(presentation().Options.PasswordMode, -1);
    EXPECT_FALSE(page().Qtxt(10).Visible);
}

struct SpouseCase {
    const char* edition;
    const char* wife;  // ANSIN24G
    const char* text;
    const char* shown;
};

TEST_F(QuestionText, SpouseWordingReplacesOnlyThePhrase) {
    const SpouseCase cases[] = {
        {"zz", "B", "Is your wife's name known?", "Is your intended wife's name known?"},
        {"zz", "B", "Ask your wife, then", "Ask your intended wife, then"},
        {"zz", "B", "Ask your wife", "Ask your intended wife"},
        {"zz", "C", "Ask your wife now", "Ask your partner now"},
        {"zz", "A", "Ask your wife now", "Ask your wife now"},
        {"a3", "A", "Ask your wife now", "Ask your partner now"},
        {"a3", "B", "Ask your wife now", "Ask now"},
    };
    // The product's own text is a dummy, as the wording under test is passed in directly.
    useProductQuestions("question IN2\n    text \"x\"\n    item A \"Yes\" END\n", "wq");
    for (const SpouseCase& c : cases) {
        session().CompanyCode = c.edition;
        answerAsked(instanced("ANSIN24G", 0), c.wife);
        // One past the last question, so the answer just stored counts as given before the current
        // question and can be read.
        session().CurrentQuestion = session().QuestionCount + 1;
        // Taking the phrase out can leave two blanks together, so the loop below folds them before
        // the comparison.
        std::string text = ApplySpouseWording(engine(), c.text);
        while (text.find("  ") != std::string::npos) text.replace(text.find("  "), 2, " ");
        EXPECT_EQ(text, c.shown) << c.edition << " " << c.wife << " " << c.text;
    }
}

}  // namespace
}  // namespace torvaline::testing
