#include "questionnaire/presentation/answers/answer_formatting.h"

#include <gtest/gtest.h>

#include "foundation/config/product_settings.h"
#include "questionnaire/presentation/question_presentation.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

struct MaskCase {
    const char* value;
    const char* mask;
    const char* fitted;
};

class NumberToMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(NumberToMask, FitsTheMasksWidths) {
    EXPECT_EQ(FormatNumberToMask(GetParam().value, GetParam().mask), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(AnswerFormatting, NumberToMask,
                         ::testing::Values(MaskCase{"12.5", "999.99", " 12.50"}, MaskCase{"7", "999.99", "  7.00"},
                                           MaskCase{"1.239", "9.99", "1.23"}, MaskCase{"12345", "999.99", "345.00"},
                                           MaskCase{"1,234", "9,999.99", "1,234"}, MaskCase{"abc", "99.9", " 0.0"}));

TEST(AnswerFormatting, EditionsJ1AndE8TrimTheFit) { EXPECT_EQ(FormatNumberToMask("7", "999.99", "j1"), "7.00"); }

TEST(AnswerFormatting, AddressWords) {
    EXPECT_EQ(HasAddressWordInItem("Your Surname"), 1);
    EXPECT_EQ(HasAddressWordInItem("Amount"), 0);
    EXPECT_EQ(HasAddressWordInQuestion("What is your NAME?"), 0);
    EXPECT_EQ(HasAddressWordInQuestion("Your Name?"), 1);
    EXPECT_EQ(HasAddressWordInQuestion("Policy NUMBER"), 1);
}

class PageNumbers : public EngineTest {};

TEST_F(PageNumbers, FollowTheProductsFormat) {
    useFixture("");
    FormatPageNumber(engine(), 1, 3);
    EXPECT_EQ(engine().presentation().PageNumberText, "");
    FormatPageNumber(engine(), 2, 3);
    EXPECT_EQ(engine().presentation().PageNumberText, "Page 2 of 3");
    engine().productSettings().PageNumberFormat = "Folio ";
    FormatPageNumber(engine(), 4, 9);
    EXPECT_EQ(engine().presentation().PageNumberText, "Folio 4");
}

}  // namespace
}  // namespace torvaline::testing
