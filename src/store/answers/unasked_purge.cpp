// PurgeUnaskedAnswers: every cell whose question is off the route is freed, with the later
// fields of an asked question kept and the editions that keep all answers left alone.
#include "store/answers/unasked_purge.h"

#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/activity_list.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_searches.h"
#include "store/computed/store_routines.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions that keep the answers of unasked questions.
constexpr CodeList keepsUnaskedEditions = "j7";

}  // namespace

void PurgeUnaskedAnswers(Engine& engine) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, keepsUnaskedEditions)) return;
    StoreCells& cells = engine.store().cells();
    const bool powerOfAttorney = IsPowerOfAttorneyActivity(engine);
    const bool keepTemporaries = KeepsTemporariesOnPurge(engine);

    const int rememberedQuestion = session.CurrentQuestion;
    session.CurrentQuestion = session.FirstQuestion;
    engine.flow().SetWholeQuestionnairePass(true);
    for (int slot = 1; slot <= cells.StoreSize() - StoreCells::HousekeepingSlots; ++slot) {
        const std::string code = cells.Cell(slot).substr(0, 8);
        if (powerOfAttorney && (code.starts_with("ADD") || code.starts_with("WADD"))) continue;
        if (keepTemporaries && code.starts_with("TMPST")) continue;
        if (Trim(AccessQuestionTable(engine, 6, EncodeNumber3(slot).value_or(std::string{}))) != "0") continue;
        // The later fields of an asked question keep their answers in cells of their own
        // (the town and postcode of an address); those go with the question.
        if (const std::string owner = FieldCellOwner(engine, cells.Cell(slot));
            !owner.empty() && Trim(AccessQuestionTable(engine, 6, owner)) != "0")
            continue;
        cells.FreeCell(slot);
    }
    engine.flow().SetWholeQuestionnairePass(false);
    session.CurrentQuestion = rememberedQuestion;
}

}  // namespace torvaline
