/*
 * Checks two text functions without a knowledge base: ExpandInsertMarkers, which cuts footnotes or
 * returns the one a key names, and TabAfterListLabel.
 */
#include "document/assembly/reference_substitution.h"

#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

using ReferenceSubstitutionTest = EngineTest;

TEST_F(ReferenceSubstitutionTest, FootnotesCutOrGatheredByKey) {
    struct Case {
        std::string text, key, expected;
    };
    const std::string two = "Gift[FOOTNOTE:AB:C:first note] to Jane[FOOTNOTE:XY:Z:second note] now";
    // Two blanks as key remove the footnotes; any other key returns the matching footnote's text
    // alone, or nothing if there is none. Outside footnotes "&&" is doubled and the trailing blank
    // dropped.
    const std::vector<Case> cases = {
        {two, "  ", "Gift to Jane now"},
        {two, "XYZ", "second note"},  // nothing of the first is left behind
        {two, "ABC", "first note"},
        {"[FOOTNOTE:AB:C:holds [INSERT~L~F1~p~v] inside]", "ABC", "holds [INSERT~L~F1~p~v] inside"},
        {"[FOOTNOTE:AB:C:holds [INSERT~L~F1~p~v] inside]", "  ", ""},
        {"[FOOTNOTE:AB:::short key]", "AB", "short key"},
        {"plain answer && second line ", "  ", "plain answer && && second line"},
        {"plain answer", "ABC", ""},
        {"[FOOTNOTE:AB:C:never closed", "  ", "[FOOTNOTE:AB:C:never closed"},
    };
    // All cases fail at this one line, so the message names the text and the key.
    for (const Case& c : cases) EXPECT_EQ(ExpandInsertMarkers(engine(), c.text, c.key), c.expected) << c.text << " / '" << c.key << "'";
}

TEST_F(ReferenceSubstitutionTest, TabAfterTheFirstParenthesis) {
    // A later ")" in the text is left alone.
    EXPECT_EQ(TabAfterListLabel("a) first (b) item"), "a) TAB(1650)  first (b) item");
    EXPECT_EQ(TabAfterListLabel("no label"), " TAB(1650) no label");
}

}  // namespace
}  // namespace torvaline::testing
