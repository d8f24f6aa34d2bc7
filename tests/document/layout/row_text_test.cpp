/*
 * Feeds fixed strings to the free functions that clean up row text and compares the exact results.
 * No fixture is needed, since only the punctuation test depends on an edition and builds its own
 * Session.
 */
#include "document/layout/row_text.h"

#include <gtest/gtest.h>

#include "engine/session.h"

namespace torvaline {
namespace {

TEST(StripMarkupCodes, RemovesCodesBracesAndTheBlankAfterABracket) {
    struct Case {
        const char* text;
        const char* measured;
    };
    // Codes go at the start of a word, even two in a row as in BLDUPRname, but stay after a letter
    // as in xBLD.
    const Case cases[] = {
        {"BLDJohn_Smith ITLword {note}( x", "John Smith word (x"},
        {"xBLD", "xBLD"},
        {"BLDUPRname", "name"},
        {"<<BLDHeading", "<<Heading"},
        {"open {unclosed", "open {unclosed"},
        {"a{one}b{two}c", "abc"},
        {"UDLunder", "under"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripMarkupCodes(c.text), c.measured) << c.text;
}

TEST(TidyPunctuation, DropsSemicolonsOutsideTheEditionsThatKeepThem) {
    struct Case {
        const char* edition;
        const char* text;
        const char* tidy;
    };
    const Case cases[] = {
        {"f7", "one; two", "one two"},
        {"a2", "one; two", "one; two"},
        {"zz", "a , b )c_)", "a, b)c)"},
    };
    for (const Case& c : cases) {
        Session session;
        session.CompanyCode = c.edition;
        // The function edits its argument in place and also returns the result, so it gets a copy
        // and both are checked.
        std::string text = c.text;
        EXPECT_EQ(TidyPunctuation(session, text), c.tidy) << c.edition;
        EXPECT_EQ(text, c.tidy);
    }
}

TEST(RowTextHelpers, BreaksFieldsBracketsAndRanks) {
    std::string field = "a , b\xD3 && c";
    EXPECT_EQ(FixFieldText(field), "a, b) \r\n c");
    EXPECT_FALSE(StartsWithBracketAfterCodes("(a) text"));
    EXPECT_TRUE(StartsWithBracketAfterCodes("{CODE} (a) text"));
    EXPECT_FALSE(StartsWithBracketAfterCodes("{CODE} text (a)"));
    // Position 2, counted from one, is the \xA2 byte; its two letters go with it. The literal is
    // split because A and B would extend the hex escape.
    EXPECT_EQ(RemoveCodeAt("x\xA2"
                           "ABy",
                           2),
              "xy");
    EXPECT_EQ(CharacterRank('A'), 1);
    EXPECT_EQ(CharacterRank('9'), 36);
    EXPECT_EQ(CharacterRank('a'), 0);
    EXPECT_EQ(EightBlanks(), "        ");
}

}  // namespace
}  // namespace torvaline
