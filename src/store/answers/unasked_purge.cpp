#include "store/answers/unasked_purge.h"

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "store/cells/store_neighbours.h"

namespace torvaline {

void PurgeUnaskedAnswers(Engine& engine) {
    Session& session = engine.session();
    if (session.CompanyCode == "j7") return;
    StoreCells& cells = engine.store().cells();
    InterviewNeighbours& neighbours = engine.interviewFiles().neighbours;
    const bool powerOfAttorney = IsPowerOfAttorneyActivity(engine);
    const bool keepTemporaries = KeepsTemporariesOnPurge(engine);

    const int rememberedQuestion = session.CurrentQuestion;
    session.CurrentQuestion = session.FirstQuestion;
    neighbours.WholeQuestionnairePass = true;
    const int last = cells.StoreSize() - StoreCells::HousekeepingSlots;
    std::vector<bool> asked(static_cast<std::size_t>(last) + 1, false);
    // The later fields of an asked question keep their answers under store names of their
    // own (the town and postcode of an address); those cells go with the question.
    std::set<std::string> fieldCells;
    AnswerCaches& caches = engine.answerCaches();
    for (int slot = 1; slot <= last; ++slot)
        asked[static_cast<std::size_t>(slot)] =
            Trim(AccessQuestionTable(engine, 6, EncodeNumber3(slot).value_or(std::string{}))) != "0";
    neighbours.WholeQuestionnairePass = false;
    for (int question = 1; question <= session.QuestionCount; ++question) {
        session.CurrentQuestion = question;
        const int slot = DecodeNumber3(AccessQuestionTable(engine, 2, ""));
        if (slot < 1 || slot > last || !asked[static_cast<std::size_t>(slot)]) continue;
        const std::string label = AccessQuestionTable(engine, 1, "");
        const std::string cell = cells.Cell(slot);
        for (int item = 2; item <= AnswerCaches::MaxItems; ++item) {
            const std::string type = caches.GetCachedItemType(label, item);
            const std::string name = caches.GetCachedItemName(label, item);
            if ((type == "*" || type == "#") && !Trim(name).empty() && name != cell.substr(0, 8))
                fieldCells.insert(Left(name + Space(8), 8) + cell.substr(8, 2));
        }
    }
    for (int slot = 1; slot <= last; ++slot) {
        const std::string cell = cells.Cell(slot);
        const std::string code = cell.substr(0, 8);
        if (powerOfAttorney && (code.starts_with("ADD") || code.starts_with("WADD"))) continue;
        if (keepTemporaries && code.starts_with("TMPST")) continue;
        if (asked[static_cast<std::size_t>(slot)] || fieldCells.contains(cell.substr(0, 10))) continue;
        cells.FreeCell(slot);
    }
    session.CurrentQuestion = rememberedQuestion;
}

}  // namespace torvaline
