// The interview commands: a new question or a full refresh, the activity switch by entry
// name (with the lists reloaded), the previous-responses panel, and the label check.
#include "script/control/interview_control.h"

#include <algorithm>

#include "app/commands/locator_commands.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/print_list.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/outside/neighbour_commands.h"
#include "script/commands/store/store_cells.h"
#include "script/control/interview_editions.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/users/client_references.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions that show every activity, and print a power of attorney on profile "WP1" by default.
constexpr CodeList allActivitiesEditions = "a3";

// The editions that list only some activities and reload the list on a switch.
constexpr CodeList partialListEditions = "a8 c4 b4 c5 b7";
// Products whose partial activity list keeps New and Open.
constexpr CodeList administrationProducts = "ad";
// The questions an engine-hosted refresh sends.
constexpr int HostedRefreshQuestions = 18;

void reloadActivityAndPrintLists(Engine& engine) {
    ActivityList& activity = engine.activity();
    const bool kept = activity.EventsSuppressed;
    activity.EventsSuppressed = true;
    activity.LoadActivityList();
    engine.printing().list().BuildPrintList();
    activity.EventsSuppressed = kept;
}

// Opens or closes the previous-responses panel: BEGIN sets 0 first (so it opens), CLOSE -1.
void togglePreviousResponses(Engine& engine, int openState) {
    engine.commands().SetPreviousResponsesOpen(openState);
    PreviousResponsesClick(engine);
}

}  // namespace

void StartNewQuestion(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string mode = Trim(argument);
    const auto number = CInt(Val(mode));
    NewQuestionnaire(engine, number ? *number : 0);
    RebuildQuestionList(engine, "FULL");
    engine.page().ReleasePressedButton();
}

void RefreshQuestionnaire(Engine& engine) {
    Session& session = engine.session();
    RebuildQuestionList(engine, "FULL");
    engine.commands().SetCurrentFileCaption(" " + ComposeFileIdText(engine, 0));
    session.CurrentQuestion = 1;
    if (engine.messages().EngineHostMode) {
        EngineMessageBridge& bridge = engine.engineMessages();
        bridge.ClearEngineMessage();
        bridge.message() += engine.messages().HeldEngineMessages;
        engine.messages().HeldEngineMessages.clear();
        SendQuestionRange(engine, 1, HostedRefreshQuestions, 1, 1);
        bridge.SendEngineMessage();
    }
    ServiceSession& service = engine.service();
    if (service.WebServiceRunning() && service.WebItemCount >= session.QuestionCount)
        service.WebItemCount = static_cast<std::int16_t>(session.QuestionCount - 1);
}

void RefreshWord(ScriptContext& context, const std::string&) {
    context.scripts.Settings.StartupDone = true;
    RefreshQuestionnaire(context.engine);
}

ActivityChoice ActivityNameOf(Engine& engine, const std::string& argument) {
    ActivityChoice choice{argument, {}};
    if (argument.size() != 2) return choice;
    const ProductCatalogue& catalogue = engine.catalogue();
    for (std::size_t n = 1; n < catalogue.ProductRows.size(); ++n) {
        const std::string& row = catalogue.ProductRows[n];
        if (row.size() < 2 || !EqualsNoCase(Left(row, 2), choice.name)) continue;
        const int bracket = InStr(row, "(");
        choice.name = Trim(bracket == 0 ? Mid(row, 3) : Mid(row, 3, bracket - 3));
        choice.code = Left(row, 2);
    }
    return choice;
}

namespace {

// The list selects the entry showing `name`; a new selection raises the list's click.
void selectActivityEntry(Engine& engine, const std::string& name) {
    ActivityList& activity = engine.activity();
    const auto found = std::find(activity.entries.begin(), activity.entries.end(), name);
    if (found == activity.entries.end()) return;
    const int index = static_cast<int>(found - activity.entries.begin());
    if (index == activity.ListIndex) return;
    MainCommands& commands = engine.commands();
    if (commands.SuppressUiEvents || activity.EventsSuppressed || !commands.activityClick) {
        activity.ListIndex = index;
        return;
    }
    commands.activityClick(index);
}

}  // namespace

void SwitchActivity(ScriptContext& context, const std::string& argument) {
    SwitchActivity(context.engine, argument);
    context.Succeed();
}

void SwitchActivity(Engine& engine, const std::string& argument) {
    const Session& session = engine.session();
    ActivityList& activity = engine.activity();
    const ActivityChoice choice = ActivityNameOf(engine, argument);
    if (!choice.code.empty()) activity.SwitchActivityProduct = choice.code;
    if (CodeIsOneOf(session.CompanyCode, allActivitiesEditions)) {
        activity.ShowAllActivities = true;
        reloadActivityAndPrintLists(engine);
        activity.ShowAllActivities = false;
    }
    const bool partialList = CodeIsOneOf(session.CompanyCode, partialListEditions);
    if (partialList) reloadActivityAndPrintLists(engine);
    activity.ActivityText = choice.name;
    selectActivityEntry(engine, choice.name);
    if (partialList) {
        const bool administration = CodeIsOneOf(session.ProductCode, administrationProducts);
        MainCommands& commands = engine.commands();
        for (const char* ribbon : {"P_New", "P_Open"}) commands.ribbon(ribbon).enabled = administration;
        for (const char* item : {"MnuNew", "MnuOpen"}) commands.SetMenuItemEnabled(item, administration);
    }
    if (CodeIsOneOf(session.CompanyCode, allActivitiesEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        Trim(engine.layout().PrinterProfile).empty())
        engine.layout().UsePrinterProfile("WP1     ");
}

void BeginPreviousResponses(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    if (CodeIsOneOf(engine.session().CompanyCode, NoPreviousResponseEditions) &&
        CodeIsOneOf(engine.session().ProductCode, AttorneyProducts))
        return;
    BeginPreviousResponseMode(context, argument);
    togglePreviousResponses(engine, 0);
}

void ClosePreviousResponses(ScriptContext& context, const std::string&) {
    context.engine.commands().SetCommandEnabled("previousResponses", false);
    togglePreviousResponses(context.engine, -1);
}

void CheckQuestionRefExists(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    context.scripts.ScriptFailedFlag = -1;
    context.scripts.ScriptSuccessFlag = 0;
    const std::string label = Trim(argument);
    KeptCurrentQuestion kept(engine.session());
    for (int q = 1; q <= engine.session().FirstQuestion; ++q) {
        engine.session().CurrentQuestion = q;
        if (Trim(AccessQuestionTable(engine, 1, "")) != label) continue;
        context.scripts.ScriptFailedFlag = 0;
        context.scripts.ScriptSuccessFlag = -1;
        return;
    }
}

}  // namespace torvaline
