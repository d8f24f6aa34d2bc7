// Each neighbour word's statement handed to its owner's operation: defaults, the common file,
// the mirror switch, the beneficiary array, previous responses, the page moved to a question.
#include "script/commands/outside/neighbour_commands.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/control/interview_editions.h"
#include "session/files/session_state.h"
#include "store/answers/previous_responses.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"
#include "store/computed/computed_names.h"
#include "store/computed/store_routines.h"
#include "store/parties/party_swap.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

StoreRoutines& routinesOf(ScriptContext& context) { return context.engine.store().computedNames().routines(); }

// The questions of the last walk whose label is `label`, in table order.
std::vector<int> questionsLabelled(Engine& engine, const std::string& label) {
    std::vector<int> found;
    const std::string& entries = engine.flow().QuestionEntries;
    for (int k = 1; k <= engine.session().QuestionCount; ++k)
        if (Trim(EntryLabel(entries, k)) == label) found.push_back(k);
    return found;
}

void moveDesktopPage(Engine& engine, const std::string& target) {
    PageModel& page = engine.page();
    const int maximum = page.VScroll1.Max;
    auto moveTo = [&](int question) {
        page.FirstShownQuestion = question;
        page.VScroll1.Value = question;
    };
    if (Left(target, 3) == "REF") {
        const std::vector<int> found = questionsLabelled(engine, Trim(Mid(target, 4)));
        if (!found.empty()) moveTo(found.back());
        return;
    }
    if (InStr(target, "-") > 0) {
        const int n = static_cast<int>(Val(Mid(target, 2)));
        if (n <= maximum) moveTo(maximum - n);
        return;
    }
    const int n = static_cast<int>(Val(target));
    if (n <= maximum) moveTo(n);
}

void moveServicePage(Engine& engine, const std::string& target) {
    ServiceSession& service = engine.service();
    if (Left(target, 3) == "REF") {
        const std::vector<int> found = questionsLabelled(engine, Trim(Mid(target, 4)));
        if (!found.empty()) service.WebItemCount = static_cast<std::int16_t>(found.front());
        return;
    }
    const int n = static_cast<int>(Val(target));
    if (n > engine.session().QuestionCount) return;
    service.WebItemCount = static_cast<std::int16_t>(n > 0 ? n : service.WebItemCount + n);
}

}  // namespace

void SetDefault(ScriptContext& context, const std::string& argument) { SetDefaultAnswer(context.engine, argument); }

void LoadCommon(ScriptContext& context, const std::string& /*argument*/) { LoadCommonFile(context.engine); }

void DoSpecialMirrorPopulate(ScriptContext& context, const std::string& /*argument*/) {
    SwapPartyAnswers(context.engine);
}

void MirrorWillSwitch(ScriptContext& context, const std::string& /*argument*/) {
    routinesOf(context).ResetTemporaryStores();
}

void ClearBenArray(ScriptContext& context, const std::string& argument) {
    routinesOf(context).ClearStoreList(argument);
}

void SetBenArray(ScriptContext& context, const std::string& argument) {
    // A text with a part missing, or an index outside the list, stores nothing.
    (void)routinesOf(context).SetStoreListItem(argument);
}

void BeginPreviousResponseMode(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, NoPreviousResponseEditions) &&
        CodeIsOneOf(session.ProductCode, AttorneyProducts))
        return;
    OpenInterviewFilePaths(engine);
    engine.commands().SetCommandEnabled("previousResponses", true);
}

void GotoQuestion(ScriptContext& context, const std::string& target) {
    Engine& engine = context.engine;
    if (engine.service().WebServiceRunning()) {
        moveServicePage(engine, target);
        return;
    }
    if (engine.sessions().QuestionnaireOpen && !engine.messages().EngineHostMode) moveDesktopPage(engine, target);
}

}  // namespace torvaline
