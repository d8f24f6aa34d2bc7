// The list button's commands that show no list: a percentage share, a date from the
// calendar, the deletion of a repeating item, the merge of the standard answers, a spell
// check, help, a knowledge-base script, the calculation rebuild, and the copy of the first
// person's answers of a section for the second person.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ItemAction;

void RunShareAction(const ItemAction& action);
void RunCalendarAction(const ItemAction& action);
void RunDeleteAction(const ItemAction& action);
void RunMergeAction(const ItemAction& action);
void RunSpellCheckAction(const ItemAction& action);
void RunHelpAction(const ItemAction& action);
void RunScriptAction(const ItemAction& action);
void RunCalculateAction(const ItemAction& action);

// `CopyFirstPersonSection`: after the user's Yes, clears the second person's answers of the
// section of CurrentQuestion and rebuilds the list in copy mode; "Cancel" in PendingAction
// otherwise. The text argument is not read.
void CopyFirstPersonSection(Engine& engine, const std::string& unused = {});

// The help text's PDF form "HELP PDF,file,viewer,...": the PDF's host path when the file part
// is a plain name and the file lies in the new-data folder; "" otherwise.
std::string HelpPdfPath(Engine& engine, const std::string& helpText);

}  // namespace torvaline
