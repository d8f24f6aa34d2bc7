// GetInterviewFolder: the file's folder, else the explorer's, with the month's sub-folder
// where the edition files by month.
#include "store/files/interview_folder.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "session/files/questionnaire_save.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"

namespace torvaline {

std::string GetInterviewFolder(Engine& engine) {
    const std::string& folder = engine.store().InterviewFolder;
    if (!folder.empty()) return folder;
    const std::string& explorerPath = engine.session().ExplorerPath;
    if (!BypassLocalFileCheck(engine)) return explorerPath;
    const std::string dated = explorerPath + FormatReferenceDate(engine, {});
    // A folder that could not be made was reported; a save into it fails and says so.
    (void)MakeFolder(engine, dated);
    return dated;
}

}  // namespace torvaline
