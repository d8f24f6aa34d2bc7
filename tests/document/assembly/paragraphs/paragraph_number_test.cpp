/*
 * Checks how FormatParagraphNumber turns four level numbers into the text before a paragraph. The
 * result depends on the edition in CompanyCode and on NumberingStyle, so both are set before a
 * call. The levels are passed as variables because the call may change them. It also writes to the
 * document: NumberIndent is checked for style 6, and TranslatedText for edition a3.
 */
#include "document/assembly/paragraphs/paragraph_number.h"

#include <gtest/gtest.h>

#include "document/assembly/document_assembly.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class ParagraphNumberTest : public EngineTest {};

TEST_F(ParagraphNumberTest, LevelsBecomeTheNumberTextOfTheStyle) {
    useFixture("");
    struct Case {
        const char* edition;
        int style;
        int levels[4];
        const char* expected;
        int indent;  // -1: not checked
    };
    // In style 0 the second level has two digits, 2 giving "02", except in a first-group edition,
    // and the third is a small roman numeral; a third level of 21 adds nothing. Style 3 spells
    // level 1 in words and style 6 keeps all levels as digits.
    const Case cases[] = {
        {"a9", 0, {3, 2, 1, 0}, "3.2.i", -1},  // a first-group edition
        {"zz", 0, {3, 2, 1, 0}, "3.02.i", -1},
        {"zz", 0, {0, 0, 0, 0}, "", -1},
        {"zz", 0, {3, 0, 0, 0}, "3.", -1},
        {"zz", 3, {21, 0, 0, 0}, "(TWENTY ONE).", -1},
        {"zz", 3, {4, 0, 0, 0}, "(FOUR).", -1},
        {"zz", 3, {30, 0, 0, 0}, "(THIRTY).", -1},
        {"zz", 3, {42, 0, 0, 0}, "(FORTY TWO).", -1},
        {"zz", 3, {105, 0, 0, 0}, "(ONE HUNDRED AND FIVE).", -1},
        {"zz", 6, {3, 2, 1, 0}, "3.2.1", 2000},
        {"zz", 6, {3, 0, 0, 0}, "3.", 1000},
        {"b4", 6, {3, 2, 1, 0}, "3.2.1", 1350},
        {"b4", 6, {3, 0, 0, 0}, "3.", 1350},
        {"b1", 4, {3, 0, 0, 0}, "3", -1},
        {"zz", 4, {3, 0, 0, 0}, "3.", -1},
        {"zz", 0, {3, 2, 21, 0}, "3.02", -1},
        {"zz", 2, {1, 27, 0, 0}, "1.aa", -1},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        engine().systemOptions().NumberingStyle = c.style;
        // Fresh copies for each case, since the call may write to them.
        int l1 = c.levels[0], l2 = c.levels[1], l3 = c.levels[2], l4 = c.levels[3];
        EXPECT_EQ(FormatParagraphNumber(engine(), l1, l2, l3, l4), c.expected) << c.edition << " style " << c.style;
        if (c.indent >= 0) {
            EXPECT_EQ(engine().document().NumberIndent, c.indent) << c.edition;
        }
        if (c.style == 2) {
            // 27 is one past z, so the text is "aa" and the level comes back as 27 - 26 = 1.
            EXPECT_EQ(l2, 1) << "the letter level comes back reduced";
        }
    }
}

TEST_F(ParagraphNumberTest, EditionA3MovesTheThirdLevelLetterIntoTheText) {
    useFixture("");
    engine().session().CompanyCode = "a3";
    DocumentAssembly& document = engine().document();
    int l1 = 2, l2 = 1, l3 = 3, l4 = 0;
    document.TranslatedText = "(c) the rest";
    // Level 3 is the letter c. It is left out of the number and goes into the text: an opening
    // "(c)" is rewritten, and a text without a label gets "c)" and a tab in front.
    EXPECT_EQ(FormatParagraphNumber(engine(), l1, l2, l3, l4), "2.1.");
    EXPECT_EQ(document.TranslatedText, "xxxc) TAB(600) the rest");
    document.TranslatedText = "plain";
    l1 = 2, l2 = 1, l3 = 3, l4 = 0;
    FormatParagraphNumber(engine(), l1, l2, l3, l4);
    EXPECT_EQ(document.TranslatedText, "c) TAB(600) plain");
    document.TranslatedText = "kept";
    // With level 2 at zero, the third level moves up into its place: the number becomes "2.3", l2
    // returns as 3 and the text is not touched.
    l1 = 2, l2 = 0, l3 = 3, l4 = 0;
    EXPECT_EQ(FormatParagraphNumber(engine(), l1, l2, l3, l4), "2.3");
    EXPECT_EQ(l2, 3);
    EXPECT_EQ(document.TranslatedText, "kept");
}

}  // namespace
}  // namespace torvaline::testing
