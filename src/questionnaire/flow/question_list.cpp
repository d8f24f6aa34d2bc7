// The rebuilds run as the walk's windows (full, partial, every question prepared), the
// route's end noted, the pending scroll position applied and an answer box focused.
#include "questionnaire/flow/question_list.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

constexpr int HourglassPointer = 11;
constexpr int ArrowPointer = 1;

// A walk that has reached the route's end leaves its last question in FirstQuestion: the
// route ends there, for the document's group walks and the save.
void noteRouteEnd(Engine& engine) {
    if (engine.flow().SectionStartQuestion == 0) engine.session().RouteEnd = engine.session().FirstQuestion;
}

}  // namespace

void RebuildQuestionList(Engine& engine, const std::string& mode) {
    QuestionFlow& flow = engine.flow();
    Session& session = engine.session();
    if (flow.RebuildSuppressed) return;
    if (engine.commands().BuildInfoListShown) engine.commands().BuildInfoText.clear();
    const bool full = mode == "FULL";
    if (!full && engine.session().BrowserMode == 0 && !engine.sessions().QuestionnaireOpen) return;

    engine.SetMousePointer(HourglassPointer);
    if (engine.session().BrowserMode != 0) {
        const int webItem = engine.service().WebItemCount;
        flow.SectionStartQuestion = webItem - 3 > 0 ? webItem - 3 : 1;
    } else
        flow.SectionStartQuestion = session.CurrentQuestion == 0 ? 1 : session.CurrentQuestion;

    if (full) {
        ClearOverviewList(engine);
        flow.SectionStartQuestion = 1;
        engine.page().PendingAnswerEdit.clear();
        for (;;) {
            engine.SetMousePointer(HourglassPointer);
            AccessQuestionTable(engine, 0, "");
            engine.SetMousePointer(ArrowPointer);
            if (flow.SectionStartQuestion == 0) break;
            // Each window starts two questions back, so the questions at its seam are
            // walked again with the answers of the window before.
            if (flow.SectionStartQuestion > 2) flow.SectionStartQuestion -= 2;
        }
        // The whole route has been walked: its last question is the route's end. The row
        // where the walk ended was never written by it and can still hold a question of a
        // longer interview walked before (another file opened): it is emptied with the rest.
        session.RouteEnd = session.FirstQuestion;
        std::string& entries = flow.QuestionEntries;
        const auto past = static_cast<std::size_t>(std::max(session.FirstQuestion, 0)) * QuestionFlow::EntryWidth;
        if (past < entries.size()) std::fill(entries.begin() + static_cast<std::ptrdiff_t>(past), entries.end(), '\0');
    } else {
        AccessQuestionTable(engine, 0, "");
        noteRouteEnd(engine);
    }
    PageModel& page = engine.page();
    page.PendingAnswerEdit.clear();

    if (engine.sessions().QuestionnaireOpen) {
        // A questionnaire now shorter than the page's top question scrolls back to show
        // its last questions.
        if (session.FirstQuestion < page.FirstShownQuestion) {
            session.CurrentQuestion = session.FirstQuestion - 2;
            if (session.FirstQuestion > 1) {
                page.VScroll1.Value = session.FirstQuestion - 2;
                page.FirstShownQuestion = session.FirstQuestion - 2;
            }
        }
        RedrawChangedStrips(engine);
        session.CurrentQuestion = session.FirstQuestion;
    }
    engine.SetMousePointer(ArrowPointer);
}

void RebuildAllQuestions(Engine& engine) {
    QuestionFlow& flow = engine.flow();
    Session& session = engine.session();
    flow.BuildingAllQuestions = true;
    engine.scripts().SetConditionScriptsOff(true);
    RebuildQuestionList(engine, "FULL");
    engine.scripts().SetConditionScriptsOff(false);
    for (int k = 1; k <= session.QuestionCount; ++k) {
        session.CurrentQuestion = k;
        BuildQuestionStrip(engine, 0, k, 1, 0, 0, 0, 0, 1);
    }
    flow.BuildingAllQuestions = false;
}

void ApplyPendingQuestionPosition(Engine& engine) {
    QuestionFlow& flow = engine.flow();
    Session& session = engine.session();
    if (!engine.page().PendingAnswerEdit.empty()) return;
    if (flow.PendingQuestionPosition != 0) {
        if (flow.PendingQuestionPosition != session.CurrentQuestion) {
            session.CurrentQuestion = flow.PendingQuestionPosition;
            DrawQuestionStrips(engine, 0);
        }
        flow.PendingQuestionPosition = 0;
        return;
    }
    if (flow.SectionStartQuestion != 0) ContinueQuestionRebuild(engine);
}

void ContinueQuestionRebuild(Engine& engine) {
    AccessQuestionTable(engine, 0, "");
    noteRouteEnd(engine);
}

void ClearOverviewList(Engine& engine) {
    QuestionFlow& flow = engine.flow();
    for (std::string& entry : flow.OverviewList) entry.clear();
    flow.OverviewCount = 1;
}

void FocusAnswerBox(Engine& engine, std::int16_t box) {
    if (!FocusQtxt(engine, box)) FocusDeadAreaButton(engine);
}

}  // namespace torvaline
