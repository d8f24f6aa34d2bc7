// The numbering steps that pack a position into a question location number: the minor
// step (the session's InstanceStep, 10 or 20), the major step (400) and the section span
// (4000, 26000 for a council, 7200 in the first-group editions, 16000 or 28000 for the a3
// products with pages of their own). A location n holds section n / span, group
// (n mod span) / major step and item (n mod major step) / minor step.
#pragma once

#include <cstdint>

namespace torvaline {

class Engine;

// Sets the three steps from the edition code and the company type.
void SetQuestionPaging(Engine& engine);
// 16000, or 28000 when the product is "ep".
std::int32_t GetQuestionPageSpan(Engine& engine);

// The section-span overrides applied after SetQuestionPaging: at start-up and by the
// new-questionnaire command the a3 page products take GetQuestionPageSpan; at each rebuild of
// the question table every other a3 product takes 4000 as well; the first-group editions
// take 7200 last.
enum class SpanOverrides { StartUp, QuestionRebuild };
void ApplySectionSpanOverrides(Engine& engine, SpanOverrides when);

}  // namespace torvaline
