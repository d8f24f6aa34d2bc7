// The small words that wrap a call to the main window or the questionnaire session: the
// session reset, the Activity list, the two views, the save check, the document's update
// mark, the person of the file, the second part of a mirror instrument and the closing of
// another program's window.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

// "CLEAN FILE": the questionnaire session is cleared (ResetQuestionnaireSession).
void CleanFile(ScriptContext& context, const std::string& argument);
// "SET ACTIVITY LIST" / "SET ACTIVITYLIST": the Activity list is loaded again.
void SetActivityList(ScriptContext& context, const std::string& argument);
// "VIEW DOCUMENT" and "VIEW QUESTIONNAIRE": the view opens unless it is open.
void ViewDocument(ScriptContext& context, const std::string& argument);
void ViewQuestionnaire(ScriptContext& context, const std::string& argument);
// "CHECK SAVED": SUCCESS, then the save question; "Cancel" fails and ends the run, "No"
// drops the changes' mark.
void CheckSaved(ScriptContext& context, const std::string& argument);
// "UPDATE REQUIRED": the document needs building again, and the views show it.
void UpdateRequiredWord(ScriptContext& context, const std::string& argument);
// "SET PERSON " n: the person of the file, and the file name's last character.
void SetPersonWord(ScriptContext& context, const std::string& argument);
// "MIRROR PART TWO": the two clients' texts merged (modes 2 and 4), "SAME_SEX" emptied.
void MirrorPartTwo(ScriptContext& context, const std::string& argument);
// "KILL APP " title: the program this one started with that window title is asked to end.
void KillApp(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
