// Each window word a short call into the main window, the session or the open file.
#include "script/control/window_words.h"

#include "app/session_reset.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "session/files/client_switch.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"

namespace torvaline {

void CleanFile(ScriptContext& context, const std::string&) { ResetQuestionnaireSession(context.engine); }

void SetActivityList(ScriptContext& context, const std::string&) { context.engine.activity().LoadActivityList(); }

void ViewDocument(ScriptContext& context, const std::string&) {
    if (!context.engine.sessions().DocumentOpen) OpenDocumentView(context.engine);
}

void ViewQuestionnaire(ScriptContext& context, const std::string&) {
    if (!context.engine.sessions().QuestionnaireOpen) OpenQuestionnaire(context.engine);
}

void CheckSaved(ScriptContext& context, const std::string&) {
    context.Succeed();
    const std::string answer = ConfirmSaveChanges(context.engine, 0);
    if (answer == "Cancel") {
        context.Fail();
        context.EndRun(EndClearOffsets);
        return;
    }
    if (answer != "No") return;
    // "save" off also clears the unsaved-changes mark.
    context.engine.commands().SetCommandEnabled("save", 0);
    context.Succeed();
}

void UpdateRequiredWord(ScriptContext& context, const std::string&) {
    context.engine.page().MarkDocumentOutOfDate();
    context.engine.documentView().ShowUpdateRequired();
}

void SetPersonWord(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Session& session = engine.session();
    const std::string person = Trim(argument);
    engine.sessions().SelectPerson(static_cast<int>(Val(person)));
    if (!session.CurrentFileName.empty() && !person.empty())
        session.CurrentFileName =
            Left(session.CurrentFileName, static_cast<int>(session.CurrentFileName.size()) - 1) + person;
    if (engine.sessions().QuestionnaireChanged)
        engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
}

void MirrorPartTwo(ScriptContext& context, const std::string&) {
    MergeClientTexts(context.engine, 2);
    MergeClientTexts(context.engine, 4);
    WriteStore(context.engine, "SAME_SEX", "");
}

void KillApp(ScriptContext& context, const std::string& argument) { CloseWindowByTitle(context.engine, argument); }

}  // namespace torvaline
