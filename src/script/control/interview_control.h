// The commands that steer the interview from a script: a new questionnaire, a full refresh
// of the questions to ask, a switch of the main window's activity, the previous-responses
// panel, and whether a question label is among the questions asked.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// "NEW QUEST" [mode]: NewQuestionnaire(mode), a full rebuild, no strip button held.
void StartNewQuestion(ScriptContext& context, const std::string& argument);
// "REFRESH": StartupDone, then RefreshQuestionnaire.
void RefreshWord(ScriptContext& context, const std::string& argument);
// The full rebuild, the "Current" panel's file identification, question 1; in engine-hosted
// mode the first 18 questions are sent; the web service's item stays within the list.
void RefreshQuestionnaire(Engine& engine);
// "SWITCH ACTIVITY " code or activity name: SwitchActivity, then SUCCESS.
void SwitchActivity(ScriptContext& context, const std::string& argument);
// Switches the main window's activity: the Activity box shows the activity name of a
// two-letter product code (or the text given); the entry of that name, when the list has
// one, is selected, and the list's click makes its product current as a user's choice
// does (none while window events are held, or without a main window).
void SwitchActivity(Engine& engine, const std::string& argument);
// "BEGIN PREVIOUS RESPONSE MODE" and "CLOSE PREVIOUS RESPONSE MODE".
void BeginPreviousResponses(ScriptContext& context, const std::string& argument);
void ClosePreviousResponses(ScriptContext& context, const std::string& argument);
// "CHECK QUESTION REF EXISTS " / "CHECK QUESTION REF EXITS " label: FAILED -1 unless a
// question of the route (1 to FirstQuestion) has that label (trimmed, case kept).
void CheckQuestionRefExists(ScriptContext& context, const std::string& argument);

// The activity name of a two-letter product code in the product table (the row's text
// after the code, before any "(", trimmed), with the code of the row that gave it; the
// argument itself and "" when no row has that code.
struct ActivityChoice {
    std::string name;
    std::string code;
};
ActivityChoice ActivityNameOf(Engine& engine, const std::string& argument);

}  // namespace torvaline
