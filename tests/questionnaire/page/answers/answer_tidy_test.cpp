// The tidying of an answer's blanks by edition and field name.
#include "questionnaire/page/answers/answer_tidy.h"

#include <gtest/gtest.h>

#include "engine/session.h"

namespace torvaline::testing {
namespace {

TEST(AnswerTidyTest, BlanksAreTidiedByEditionAndField) {
    struct Case {
        const char* edition;
        const char* product;
        const char* field;
        const char* text;
        const char* tidy;
    };
    // Blanks at the end are dropped in each case and those in front are kept. Runs inside the text
    // shrink to one blank unless edition and field say otherwise: "a9" keeps them in ADDB1 and
    // ADDE1 but not in ANSIN12, and "b1" keeps them with product "d8" but not with "wq".
    const Case cases[] = {
        {"zz", "wq", "ADDB1", "12  High  Street  ", "12 High Street"},
        {"a9", "wq", "ADDB1", "12  High  Street  ", "12  High  Street"},
        {"a9", "wq", "ADDE1", "Flat  2", "Flat  2"},
        {"a9", "wq", "ANSIN12", "12  High  Street  ", "12 High Street"},
        {"b1", "d8", "ANSIN12", "a  b ", "a  b"},
        {"b1", "wq", "ANSIN12", "a  b ", "a b"},
        {"zz", "wq", "X", "", ""},
        {"zz", "wq", "X", "    ", ""},
        {"zz", "wq", "X", "  lead  in", "  lead in"},
    };
    for (const Case& c : cases) {
        // A new session per case keeps one edition's codes out of the next.
        Session session;
        session.CompanyCode = c.edition;
        session.ProductCode = c.product;
        EXPECT_EQ(TidyAnswerText(session, c.text, c.field), c.tidy)
            << c.edition << " " << c.field << " '" << c.text << "'";
    }
}

}  // namespace
}  // namespace torvaline::testing
