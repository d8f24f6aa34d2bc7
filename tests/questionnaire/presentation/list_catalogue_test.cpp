/*
 * Checks how the caption of a list is turned into a code, for built-in captions and for lists
 * defined in the product's own data. The lookup also has a side effect, locking the question,
 * which the last test observes through the presentation's state.
 */
#include "questionnaire/presentation/list_catalogue.h"

#include <gtest/gtest.h>

#include "foundation/config/company_config.h"
#include "presentation_fixture.h"

namespace torvaline::testing {
namespace {

const char* const Questions = R"(
question IN2
    text    "First"
    item    * "" END
)";

const char* const Lists = R"(list KIDLIST 5 Children list
    Ann
    Bob
)";

class ListCatalogue : public PresentationTest {
protected:
    // The base set-up must run before the product is built. The extra member brings KIDLIST, whose
    // header line holds the name, the kind 5 and the title.
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions, "wq", {{"zzlists.lst", Lists}});
    }
};

struct CaptionCase {
    const char* caption;
    const char* code;
};

TEST_F(ListCatalogue, EveryBuiltInCaptionHasItsCode) {
    // A built-in code is LIST, two digits and a name padded with blanks to 8, 14 characters in
    // all. The digit in a caption is not the one in the code: VALUES2 gives VALUE1. Matching
    // depends on case, so the lower-case caption comes back merely trimmed.
    const CaptionCase cases[] = {
        {"List of MONEY", "LIST00MONEY   "},           {"List of VALUES1", "LIST00VALUE   "},
        {"List of VALUES2", "LIST00VALUE1  "},         {"List of KIN", "LIST01KIN     "},
        {"List of RELATIONSHIPS", "LIST01RELATE  "},   {"List of PERSONS1", "LIST02SPECIAL "},
        {"List of PERSONS2", "LIST02SPECIAL2"},        {"List of NAMES", "LIST02SPECIAL1"},
        {"List of ADDRESSES", "LIST03SPECIAL3"},       {"List of FRACTIONS", "LIST04FRACT   "},
        {"List of OFFICERS", "LIST05SPECIAL4"},        {"List of ADVISORS", "LIST05SPECIAL5"},
        {"List of CREDIT CARDS", "LIST06CREDIT  "},    {"INFORMATION", "LIST09SPECIAL6"},
        {"List of CHARITIES", "LIST10SPECIAL6"},       {"  list of kin", "list of kin"},
        {"Defined Calculation of tax", "DLIST14CALC"}, {"Defined Action OLADD here", "DLIST11OLADD here"},
        {"Defined Action PICKUP", "DLIST16PICKUP"},    {"Defined List of MAPS", "DLIST17MAPS"},
    };
    for (const CaptionCase& c : cases) EXPECT_EQ(ListNameCatalogue(engine(), c.caption), c.code) << c.caption;
}

TEST_F(ListCatalogue, DefinedListsTakeTheirTitleAndKind) {
    const std::string code = ListNameCatalogue(engine(), "Defined List of KIDLIST");
    // The kind follows DLIST, and the 13 characters of the title are padded with 17 blanks to 30.
    // An unknown name gives kind 8 with a message as its title.
    EXPECT_TRUE(code.starts_with("DLIST5Children list" + std::string(17, ' '))) << code;
    const std::string missing = ListNameCatalogue(engine(), "Defined List of NOSUCH");
    EXPECT_TRUE(missing.starts_with("DLIST8No list defined")) << missing;
}

TEST_F(ListCatalogue, FixedListsLockWillQuestionsUnderTheEditionRules) {
    engine().company().EditionRulesActive = true;
    presentation().QuestionLocked = 0;
    // NAMES is looked up first, while the lock is known to be 0, so the later 1 can only come from
    // KIN.
    ListNameCatalogue(engine(), "List of NAMES");
    EXPECT_EQ(presentation().QuestionLocked, 0);
    ListNameCatalogue(engine(), "List of KIN");
    EXPECT_EQ(presentation().QuestionLocked, 1);
}

}  // namespace
}  // namespace torvaline::testing
