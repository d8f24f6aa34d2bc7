/*
 * Checks three substitutions on paragraph text. ExpandInsertMarkers either cuts footnotes out of a
 * text or returns the one a key asks for, SubstituteReference fetches a precedent's text by label
 * and applies its conditional swaps, and TabAfterListLabel puts a tab after a list label. Only the
 * second needs a built knowledge base with its index loaded.
 */
#include "document/assembly/paragraphs/reference_substitution.h"

#include "document/assembly/assembly_services.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

using ReferenceSubstitutionTest = EngineTest;

TEST_F(ReferenceSubstitutionTest, FootnotesCutOrGatheredByKey) {
    struct Case {
        std::string text, key, expected;
    };
    const std::string two = "Gift[FOOTNOTE:AB:C:first note] to Jane[FOOTNOTE:XY:Z:second note] now";
    // The key joins the two parts of the marker, so "XYZ" finds "XY:Z", and a blank key removes
    // the footnotes. The bracket that closes an inner INSERT must not end the footnote, and a
    // marker without its closing bracket stays as it is.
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
    for (const Case& c : cases)
        EXPECT_EQ(ExpandInsertMarkers(engine(), c.text, c.key), c.expected) << c.text << " / '" << c.key << "'";
}

using DrawnFormReferenceTest = KbProductTest;

// A drawn form's "/" text item: the precedent's text with its own condition block applied.
TEST_F(DrawnFormReferenceTest, APrecedentTextWithItsConditionsApplied) {
    build("zzDATA.wqB", {{"zz.prc",
                          "precedent FRM1\n    number  0 ^\n    text    \"Signed by [the client] on [the day]\"\n"
                          "    when    * ANSIN11 = B\n    swap    \"the client\" \"the testatrix\"\n"}});
    LocatePrecedent(engine(), "INIT", 0, 0);
    // ANSIN11 has no answer yet, so the condition fails and the wording stands; storing B below
    // makes the swap apply.
    EXPECT_EQ(SubstituteReference(engine(), "FRM1"), "Signed by [the client] on [the day]");
    storeAnswer("ANSIN11", "B");
    EXPECT_EQ(SubstituteReference(engine(), "FRM1"), "Signed by the testatrix on [the day]");
    EXPECT_EQ(SubstituteReference(engine(), "NOSUCH"), "") << "a label the index does not hold";
}

TEST_F(ReferenceSubstitutionTest, TabAfterTheFirstParenthesis) {
    // Only the first ")" counts. The blank that followed it is kept, hence two blanks after the
    // tab; without a ")" the tab goes in front of the text.
    EXPECT_EQ(TabAfterListLabel("a) first (b) item"), "a) TAB(1650)  first (b) item");
    EXPECT_EQ(TabAfterListLabel("no label"), " TAB(1650) no label");
}

}  // namespace
}  // namespace torvaline::testing
