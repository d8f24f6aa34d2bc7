// The bulk load begun and ended: scripts and rebuilds held, then one rebuild and the captions.
#include "exchange/import/bulk_load.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/users/client_references.h"

namespace torvaline {

// Brackets a mass write of answers: BeginBulkLoad holds scripts and rebuilds off, EndBulkLoad
// lifts both holds, and FinishBulkLoad calls it before the single rebuild.
void BeginBulkLoad(Engine& engine) {
    engine.commands().ForgetUnsavedChanges();
    engine.scripts().SuppressScripts(true);
    engine.flow().SuppressRebuild(true);
    engine.session().FirstQuestion = 0;
}

void EndBulkLoad(Engine& engine) {
    engine.scripts().SuppressScripts(false);
    engine.flow().SuppressRebuild(false);
}

void FinishBulkLoad(Engine& engine) {
    Printing& printing = engine.printing();
    // The flag's value is kept and put back after the rebuild, so a run that was already active
    // stays marked active.
    const int printingWas = printing.PrintingActive();
    printing.SetPrintingActive(0);
    // The holds must be lifted first, or the rebuild asked for on the next line would still be
    // suppressed.
    EndBulkLoad(engine);
    RefreshQuestionnaire(engine);
    printing.SetPrintingActive(printingWas);
    engine.outstandingQuestions().UpdateOutstandingQuestions();
    engine.commands().SetCurrentFileCaption(" " + ComposeFileIdText(engine, 0));
    engine.commands().SetCommandEnabled("toolbar", 1);
}

}  // namespace torvaline
