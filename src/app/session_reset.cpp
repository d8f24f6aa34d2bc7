// ResetQuestionnaireSession: each room's part of the open session cleared in turn.
#include "app/session_reset.h"

#include "app/help_topics.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/editing/edit_state.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/page_model.h"
#include "store/answers/gift_records.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

void ResetQuestionnaireSession(Engine& engine) {
    ClearHelpTopicList(engine);
    engine.store().Look("INIT");
    Session& session = engine.session();
    session.FirstQuestion = 0;
    session.CurrentQuestion = 1;
    engine.page().ShowFromQuestion(1);
    engine.fileDetails().SetFileDetail("Version=", "4");
    ClearDocumentTable(engine);
    UnpackNotes(engine, PackNoteTable(NoteTable{}));
    engine.store().gifts().ClearGiftStores();
    // No calculated figure passes from one client's interview to the next.
    ClearCalcStore(engine);
    engine.flow().SetNearCapacityWarned(false);
}

}  // namespace torvaline
