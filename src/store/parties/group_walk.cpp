// The question walk: the current question moved and put back, what the table says of each
// question, and the slot tests built on it.
#include "store/parties/group_walk.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"

namespace torvaline {

// The start is copied here once, so later moves never change what start() gives.
QuestionWalk::QuestionWalk(Engine& engine)
    : engine_(engine), session_(engine.session()), start_(engine.session().CurrentQuestion) {}

// A value returned from inside a walk is worked out before this runs, so the read still sees the
// moved question. Nested walks unwind in reverse order.
QuestionWalk::~QuestionWalk() { session_.CurrentQuestion = start_; }

void QuestionWalk::moveTo(int question) { session_.CurrentQuestion = question; }

std::string QuestionWalk::variableOf(int question) {
    moveTo(question);
    // Column 1 is asked without a slot code and so answers for the current question, which is why
    // the move comes first.
    return AccessQuestionTable(engine_, 1, {});
}

std::string QuestionWalk::slotCodeOf(int question) {
    moveTo(question);
    return AccessQuestionTable(engine_, 2, {});
}

std::string QuestionWalk::cellOf(int question) {
    const int slot = DecodeNumber3(slotCodeOf(question));
    const StoreCells& cells = engine_.store().cells();
    // The range is tested before IsFree, so a code that decodes outside the store never reaches
    // it.
    if (slot < 1 || slot > cells.StoreSize() || cells.IsFree(slot)) return {};
    return cells.Cell(slot);
}

int QuestionWalk::locationOf(int question) {
    moveTo(question);
    return DecodeNumber2(AccessQuestionTable(engine_, 7, {}));
}

bool SlotOnRoute(Engine& engine, const std::string& slotCode) {
    const std::string onRoute = AccessQuestionTable(engine, 6, slotCode);
    return !onRoute.empty() && onRoute != "0";
}

int QuestionOfSlot(Engine& engine, const std::string& slotCode) {
    return DecodeNumber2(AccessQuestionTable(engine, 10, slotCode));
}

// A slot that cannot be encoded gives three zero characters, which keeps the code at its fixed
// width.
std::string SlotCode(int slot) { return EncodeNumber3(slot).value_or(std::string(3, '\0')); }

}  // namespace torvaline
