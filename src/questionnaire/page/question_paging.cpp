// The paging steps set by edition, company type and product, and the section span asked.
#include "questionnaire/page/question_paging.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "questionnaire/page/page_model.h"
#include "store/parties/group_names.h"

namespace torvaline {

namespace {

// Editions whose "cm" and "ep" products have pages of their own.
constexpr CodeList ownPagesEditions = "a3";
constexpr CodeList ownPagesProducts = "cm ep";
// Editions that go back to the usual span on a rebuild.
constexpr CodeList usualSpanEditions = "a3";
// Products whose question pages span 28000 twips rather than 16000.
constexpr CodeList widePageSpanProducts = "ep";

constexpr int MajorStep = 400;
constexpr std::int32_t UsualSpan = 4000;
constexpr std::int32_t CouncilSpan = 26000;
constexpr std::int32_t FirstGroupSpan = 7200;
constexpr int TwentyStep = 20;

bool hasPagesOfItsOwn(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, ownPagesEditions) && CodeIsOneOf(session.ProductCode, ownPagesProducts);
}

}  // namespace

void SetQuestionPaging(Engine& engine) {
    Session& session = engine.session();
    PageModel& page = engine.page();
    session.InstanceStep = InstanceStepForEdition(session);
    page.CountTopLevelSize = MajorStep;
    page.BufferLimit = UsualSpan;
    // The twenty-step editions keep their span whatever the company type.
    if (session.InstanceStep != TwentyStep && session.CompanyType == "council") page.BufferLimit = CouncilSpan;
}

std::int32_t GetQuestionPageSpan(Engine& engine) {
    return CodeIsOneOf(engine.session().ProductCode, widePageSpanProducts) ? 28000 : 16000;
}

void ApplySectionSpanOverrides(Engine& engine, SpanOverrides when) {
    const Session& session = engine.session();
    PageModel& page = engine.page();
    if (hasPagesOfItsOwn(session))
        page.BufferLimit = GetQuestionPageSpan(engine);
    else if (when == SpanOverrides::QuestionRebuild && CodeIsOneOf(session.CompanyCode, usualSpanEditions))
        page.BufferLimit = UsualSpan;
    if (IsFirstGroupEdition(session)) page.BufferLimit = FirstGroupSpan;
}

}  // namespace torvaline
