/*
 * Checks the two directions of answer formatting: stored form to the text shown in a box, and
 * shown text back to the stored form. The outcome depends on the session's edition and product, on
 * the box number and on the mask of the strip that box lies in. Formatting works on its arguments
 * alone, so the tests need a session but no running engine.
 */
#include "script/commands/store/answer_forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/session.h"
#include "support/edition_session.h"

namespace torvaline {
namespace {

Session sessionOf(const char* edition, const char* product = "wq") {
    Session session = testing::EditionSession(edition);
    session.ProductCode = product;
    return session;
}

// Strip 1 holds a number; strips 0 and 2 text.
const std::vector<std::string> stripMasks = {"", "9999999999", "99/99/9999"};

TEST(AnswerForms, LineBreaksAndDollarsSurviveShowingAndStoringBack) {
    const Session session = sessionOf("zz");
    // Blanks around && are dropped when it turns into a line break, and storing back writes it
    // with one blank on each side.
    EXPECT_EQ(FormatAnswerText(session, "12 && High Street", 3), "12\r\nHigh Street");
    EXPECT_EQ(FormatAnswerNumber(session, "12\r\nHigh Street", 3), "12 && High Street");
    // A dollar sign is stored as the byte A7. The literal is split because a hex escape takes in
    // every hex digit that follows, so "\xA7500" would be a single escape.
    EXPECT_EQ(FormatAnswerText(session,
                               "\xA7"
                               "500",
                               -1),
              "$500");
    EXPECT_EQ(FormatAnswerNumber(session, "$500", -1),
              "\xA7"
              "500");
    EXPECT_EQ(FormatAnswerText(session, "a &&b&& c&&d", -1), "a\r\nb\r\nc\r\nd");
}

TEST(AnswerForms, NumericBoxesOfTheGroupingEditionsShowThousandsSeparators) {
    struct Case {
        const char* edition;
        const char* stored;
        int box;
        const char* shown;
    };
    // The strip is the box number divided by ten: box 12 is in strip 1, box 2 in strip 0, and box
    // 95 in strip 9, which has no mask here. Grouping needs a grouping edition, a numeric mask and
    // a numeric value, so 12/05 stays as it is. Decimals are rounded, 1234.56 to 1,235. Box -1
    // stands for no box.
    const Case cases[] = {
        {"a9", "1234567", 12, "1,234,567"},
        {"c2", "1234567", 10, "1,234,567"},
        {"b2", "1234567", 19, "1,234,567"},
        {"a7", "1234567", 15, "1,234,567"},
        {"a9", "1234.56", 12, "1,235"},
        {"a9", "12/05", 12, "12/05"},
        {"a9", "0", 12, "0"},
        {"a9", "1234567", -1, "1234567"},
        {"a9", "1234567", 2, "1234567"},   // strip 0: a text mask
        {"a9", "1234567", 25, "1234567"},  // strip 2: a date mask
        {"a9", "1234567", 95, "1234567"},  // a strip with no recorded mask
        {"e2", "1234567", 12, "1234567"},
        {"zz", "1234567", 12, "1234567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAnswerText(sessionOf(c.edition), c.stored, c.box, stripMasks), c.shown)
            << c.edition << " " << c.stored << " box " << c.box;
}

TEST(AnswerForms, GroupedAmountsAreStoredBackPlain) {
    const Session session = sessionOf("a9");
    // Commas are removed under the same conditions that add them. Without a numeric box they may
    // belong to the text, so the next three checks keep them.
    EXPECT_EQ(FormatAnswerNumber(session, "1,234,567", 12, stripMasks), "1234567");
    EXPECT_EQ(FormatAnswerNumber(session, "1,234,567", -1, stripMasks), "1,234,567");
    EXPECT_EQ(FormatAnswerNumber(session, "1,234,567", 2, stripMasks), "1,234,567");
    EXPECT_EQ(FormatAnswerNumber(sessionOf("zz"), "1,234,567", 12, stripMasks), "1,234,567");
}

TEST(AnswerForms, InlineFieldsOfRichAnswersShowTheirTextBetweenMarkers) {
    const Session session = sessionOf("a3", "ep");
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The text shown is the fifth part between the tildes, or the fourth when the fifth is empty,
    // as with Name. Each kind has its own pair of marker bytes: 95 and 96 for FREETYPE, 93 and 94
    // for AUTO-INSERT, 97 and 98 for INSERT. A missing closing bracket is accepted, and an unknown
    // kind is left untouched.
    const Case cases[] = {
        {"To [FREETYPE~1~2~Name~Smith] now", "To \x95Smith\x96 now"},
        {"To [FREETYPE~1~2~Name~] now", "To \x95Name\x96 now"},
        {"[AUTO-INSERT~a~b~c~Date]",
         "\x93"
         "Date\x94"},
        {"see [INSERT~a~b~Clause~",
         "see \x97"
         "Clause\x98"},
        {"[FREETYPE~~~~A] and [FREETYPE~~~~B]",
         "\x95"
         "A\x96 and \x95"
         "B\x96"},
        {"[INSERT~~~~x][AUTO-INSERT~~~~y]", "\x97x\x98\x93y\x94"},
        {"[OTHER~~~~x]", "[OTHER~~~~x]"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAnswerText(session, c.stored, -1), c.shown) << c.stored;

    // Edition and product must both fit: with either one changed the field stays in its stored
    // form, though && still becomes a line break.
    EXPECT_EQ(FormatAnswerText(sessionOf("a3", "wq"), "[FREETYPE~1~2~Name~Smith]", -1), "[FREETYPE~1~2~Name~Smith]");
    EXPECT_EQ(FormatAnswerText(sessionOf("zz", "ep"), "[FREETYPE~1~2~Name~Smith]&&x", -1),
              "[FREETYPE~1~2~Name~Smith]\r\nx");
}

}  // namespace
}  // namespace torvaline
