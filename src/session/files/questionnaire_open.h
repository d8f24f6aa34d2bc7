// Opening an interview: File Open (the Open dialog, or the file explorer in corporate
// installations with generated names), showing the questionnaire view, and the loader that
// fills the store by the open mode in PendingAction ("read data", "read and finish", "read
// silent", "swap data ...", "Wakeup", "Read System Questionnaire"; anything else shows the
// page again without loading). Around the load: the mirror pair's header file, the offer
// to regenerate from the partner's newer file, and the header merge.
#pragma once

#include <string>

namespace torvaline {

class Engine;

void OpenQuestionnaireFile(Engine& engine);
void OpenQuestionnaire(Engine& engine);
// Mode 0 (even) loads and shows the questionnaire page; mode 1 (odd) the document view,
// loading first only when nothing was loaded since the last reset.
void LoadQuestionnaireSession(Engine& engine, int mode);

// The steps after a file was chosen (DataPath and CurrentFileName set): the client and the
// product from the extension, the views closed, the load in `openMode`, the captions.
void OpenChosenQuestionnaire(Engine& engine, const std::string& openMode);

// Whether PendingAction is one of the open modes that load a file.
bool IsOpenMode(const std::string& action);

}  // namespace torvaline
