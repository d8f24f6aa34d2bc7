// Opening an interview: File Open (the Open dialog, or the file explorer in corporate
// installations with generated names), showing the questionnaire view, and the loader that
// fills the store by the open mode in PendingAction ("read data", "read and finish", "read
// silent", "swap data ...", "Wakeup", "Read System Questionnaire"; anything else shows the
// page again without loading). Around the load: the mirror pair's header file, the offer
// to regenerate from the partner's newer file, and the header merge.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The case system's parameter file, as the launch names it.
inline constexpr std::string_view CaseSystemParameterFile = "c:\\kesp\\kesp.par";

void OpenQuestionnaireFile(Engine& engine);
void OpenQuestionnaire(Engine& engine);
// Mode 0 (even) loads and shows the questionnaire page; mode 1 (odd) the document view,
// loading first only when nothing was loaded since the last reset.
void LoadQuestionnaireSession(Engine& engine, int mode);

// The steps after a file was chosen (DataPath and CurrentFileName set): the client and the
// product from the extension, the views closed, the load in `openMode`, the captions.
void OpenChosenQuestionnaire(Engine& engine, const std::string& openMode);

// After a new questionnaire of the product the user chose: a product whose knowledge base
// asks no question opens no empty page. The user is told, the page is closed and the
// document of the earlier interview is cleared out of the view. True when it had none.
bool ReportProductWithoutQuestions(Engine& engine);

// Whether PendingAction is one of the open modes that load a file.
[[nodiscard]] bool IsOpenMode(const std::string& action);

// Edition e6's answers from the case system: the parameter file taken into the store
// through the product's cross-reference, then the system cross-reference and the company
// settings read back, so that the settings in force are the company's again.
void TakeCaseSystemParameters(Engine& engine);

}  // namespace torvaline
