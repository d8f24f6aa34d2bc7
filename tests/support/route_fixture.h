// The question table set up as if the interview had been walked, so that the answers a test
// stores are on the route that reads with the empty option go through.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {

// The question table asks the slots given, in order (entry k holds slots[k - 1]), as the
// last walk found them; the current question follows the last, so each is on the route.
inline void AskSlots(Engine& engine, const std::vector<int>& slots) {
    QuestionFlow& flow = engine.flow();
    flow.QuestionCapacity = std::max<int>(static_cast<int>(slots.size()) + 1, flow.QuestionCapacity);
    FillQuestionTable(engine);
    for (std::size_t k = 0; k < slots.size(); ++k)
        SetMid(flow.QuestionEntries, static_cast<int>(k) * QuestionFlow::EntryWidth + 1,
               EncodeNumber3(slots[k]).value_or("") + "QUESTION" + EncodeNumber2(0) + "?");
    Session& session = engine.session();
    session.QuestionCount = static_cast<int>(slots.size());
    session.FirstQuestion = session.QuestionCount;
    session.CurrentQuestion = session.QuestionCount + 1;
}

// Every slot of the store is asked.
inline void AskEverySlot(Engine& engine) {
    std::vector<int> slots(static_cast<std::size_t>(engine.store().cells().StoreSize()));
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k] = static_cast<int>(k) + 1;
    AskSlots(engine, slots);
}

}  // namespace torvaline::testing
