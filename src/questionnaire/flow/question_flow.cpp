// SetQuestionCapacity: the table's size by edition.
#include "questionnaire/flow/question_flow.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"

namespace torvaline {

namespace {

// Editions whose questionnaires may ask a thousand questions; the others hold 600.
constexpr CodeList LargeTableEditions = "b4 a2 b2 a7 a9 a8 b9 c8 e2 a3 d1 d3 b7 c3 b8 d4 c6 d9 d5 e6 e4 a4 a1 a5";

}  // namespace

QuestionFlow::QuestionFlow(Engine& engine) : engine_(engine) {}

void QuestionFlow::SetQuestionCapacity() {
    const Session& session = engine_.session();
    QuestionCapacity =
        CodeIsOneOf(session.CompanyCode, LargeTableEditions) || session.CompanyType == "council" ? 1000 : 600;
}

}  // namespace torvaline
