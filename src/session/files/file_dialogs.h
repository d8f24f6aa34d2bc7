// The system's Open and Save As dialogs for questionnaire files: their filter lists one
// entry per product of the product table, showing first-client files ("*.wq1"); the Save As
// dialog shows the current client's ("*.wq2" while the second client of a mirror pair is
// open), so that a name typed without its extension is saved as that client's file.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The filter ("Will |*.wq1|...", the client digit `person`) and the 1-based entry of the
// current product (0: none).
struct QuestionnaireFileFilter {
    std::string filter;
    int index = 0;
};
QuestionnaireFileFilter MakeQuestionnaireFileFilter(Engine& engine, int person = 1);

// The Open dialog: the chosen folder becomes DataPath and the name CurrentFileName and
// PendingAction; "Cancel" when cancelled.
void ShowOpenFileDialog(Engine& engine);
// The Save As dialog (shown for a save under a new name or a never-saved file), then the
// save. PendingAction "Cancel" when cancelled.
void ShowSaveAsDialog(Engine& engine);

// Splits a chosen path at its last "\" or "/": the folder with its separator, the name.
void SplitChosenPath(const std::string& path, std::string& folder, std::string& name);

}  // namespace torvaline
