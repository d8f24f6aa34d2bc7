// The sample will's answer fields on the browser page: names and street lines as long as real
// ones, wishes, letters and gift descriptions as text areas, so that no answer is cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "questionnaire/flow/question_list.h"
#include "store/cells/answer_store.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class SampleFieldLengthsTest : public WebPageTest {};

TEST_F(SampleFieldLengthsTest, NamesAndStreetsTakeSixtyCharactersAndWishesAreTextAreas) {
    struct Case {
        const char* label;
        const char* control;
    };
    const Case cases[] = {
        {"CL12", "<INPUT maxlength=60 "},     {"CL13", "<INPUT maxlength=60 "},
        {"CL14", "<INPUT maxlength=60 "},     {"CL16", "<INPUT maxlength=60 "},
        {"MS22", "<INPUT maxlength=60 "},     {"CH31", "<INPUT maxlength=60 "},

        {"EX41", "<INPUT maxlength=60 "},     {"EX43", "<INPUT maxlength=60 "},
        {"EX44", "<INPUT maxlength=60 "},     {"GF91", "<INPUT maxlength=60 "},
        {"RE61", "<INPUT maxlength=60 "},     {"SG81", "<INPUT maxlength=60 "},
        {"SG82", "<INPUT maxlength=60 "},     {"GF94", "<TEXTAREA maxlength=200 "},
        {"FU71", "<TEXTAREA maxlength=500 "}, {"WP91", "<TEXTAREA maxlength=900 "},
    };
    // Married, with children, gifts and named beneficiaries of the residue: every one of
    // these questions is asked.
    for (const auto& [name, letter] : {std::pair{"ANSIN24", "B"}, {"ANSIN30", "B"}, {"GIFTS", "B"}, {"ANSIN60", "C"}})
        answer(name, letter);
    RebuildQuestionList(engine(), "FULL");
    for (const Case& c : cases) EXPECT_THAT(stripOf(c.label), HasSubstr(c.control)) << c.label;
}

}  // namespace
}  // namespace torvaline::testing
