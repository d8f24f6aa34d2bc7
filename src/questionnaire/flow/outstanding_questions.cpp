// The outstanding counts updated, the flagged questions counted for the arrow buttons, and
// the mandatory-questions message.
#include "questionnaire/flow/outstanding_questions.h"

#include <cstdint>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr int EngineControlHostMode = 2;

}  // namespace

void OutstandingQuestions::UpdateOutstandingQuestions() {
    const bool hostMode2 = engine_.session().ServiceLaunchMode == EngineControlHostMode;
    if (!hostMode2 && (engine_.flow().SectionStartQuestion != 0 || !engine_.sessions().QuestionnaireOpen)) return;

    if (hostMode2 || RelationshipCheckMode) {
        countFlaggedQuestions();
        if (hostMode2) return;
    } else {
        AnswerStore& store = engine_.store();
        Total = static_cast<int>(Val(store.Look("OSQUEST", "ANY")));
        Before = static_cast<int>(Val(store.Look("OSQUEST2", "ANY")));
    }
    engine_.page().EnableModeMoves(Before > 0, Total - Before > 0);
}

void OutstandingQuestions::countFlaggedQuestions() {
    Session& session = engine_.session();
    const int pageTop = engine_.page().FirstShownQuestion;
    const int saved = session.CurrentQuestion;
    RelationshipCheckList.clear();
    Total = 0;
    Before = 0;
    for (int question = 1; question <= session.FirstQuestion; ++question) {
        session.CurrentQuestion = question;
        const std::string label = AccessQuestionTable(engine_, 1, {});
        const auto location = static_cast<std::int32_t>(Val(engine_.questionLocations().LocateQuestion(label, 1)));
        if (engine_.questionDefaults().GetDefaultRelationship(location, 0) != "Y") continue;
        RelationshipCheckList += Format(question, "000");
        ++Total;
        if (question <= pageTop) ++Before;
    }
    session.CurrentQuestion = saved;
}

void OutstandingQuestions::ShowMandatoryQuestionsMessage() {
    const std::string n = engine_.store().Look("OSQUEST", "ANY");
    std::string text;
    if (n == "0") {
        text = "You have no mandatory questions outstanding.";
    } else if (n == "1") {
        text =
            "You have 1 mandatory question outstanding!\r\nUse the red arrows at either end of the "
            "questionnaire scroll bar to locate on this.";
    } else {
        text = "You have " + n +
               " mandatory questions outstanding!\r\nUse the red arrows at either end of the "
               "questionnaire scroll bar to locate on these.";
    }
    engine_.messages().ShowMessage("Remaining Mandatory Questions", text, 48);
}

}  // namespace torvaline
