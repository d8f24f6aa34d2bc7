#include "questionnaire/page/question_paging.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "questionnaire/page/page_model.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

struct PagingCase {
    const char* edition;
    const char* companyType;
    const char* product;
    SpanOverrides when;
    int minor;
    int span;
};

class QuestionPagingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
};

TEST_F(QuestionPagingTest, StepsByEditionCompanyTypeAndProduct) {
    const PagingCase cases[] = {
        {"zz", "", "wq", SpanOverrides::StartUp, 10, 4000},
        {"zz", "council", "wq", SpanOverrides::StartUp, 10, 26000},
        {"b4", "council", "wq", SpanOverrides::StartUp, 20, 4000},  // a twenty-step edition keeps its span
        {"a3", "", "ep", SpanOverrides::StartUp, 10, 28000},
        {"a3", "", "cm", SpanOverrides::QuestionRebuild, 10, 16000},
        {"a3", "council", "wq", SpanOverrides::StartUp, 10, 26000},
        {"a3", "council", "wq", SpanOverrides::QuestionRebuild, 10, 4000},
    };
    for (const PagingCase& c : cases) {
        Session& session = engine().session();
        session.CompanyCode = c.edition;
        session.CompanyType = c.companyType;
        session.ProductCode = c.product;
        SetQuestionPaging(engine());
        ApplySectionSpanOverrides(engine(), c.when);
        EXPECT_EQ(session.InstanceStep, c.minor) << c.edition << " " << c.companyType << " " << c.product;
        EXPECT_EQ(engine().page().BufferLimit, c.span) << c.edition << " " << c.companyType << " " << c.product;
        EXPECT_EQ(engine().page().CountTopLevelSize, 400);
    }
}

}  // namespace
}  // namespace torvaline::testing
