// Script commands that reach outside the script's data: the network connection, another
// program, the user's access level and questionnaire language, the password rule, a value
// of the file details, the document view and the answers ahead of the current question.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

void CheckInternet(ScriptContext& context, const std::string& argument);
// "SHELL " command line: the program it names is started with its arguments, without a
// shell and without waiting; a program that cannot start is logged, nothing more.
void ShellCommand(ScriptContext& context, const std::string& argument);
// "SET ACCESS " n: the access level becomes n when 0 < n < 10.
void SetAccess(ScriptContext& context, const std::string& argument);
// "SET LANGUAGE " store: the second language button for a value of exactly "B", else the first.
void SetLanguage(ScriptContext& context, const std::string& argument);
// "VALIDATE PASSWORD " text: FAILED without a lower-case letter or a digit; a pass leaves
// the flags.
void ValidatePassword(ScriptContext& context, const std::string& argument);
// "TESTLIVE " name "," text: SUCCESS when the live file detail holds the text.
void TestLive(ScriptContext& context, const std::string& argument);
void CloseDocumentViewWord(ScriptContext& context, const std::string& argument);
void ResetOptionsForward(ScriptContext& context, const std::string& argument);

// The password rule: a lower-case letter and a digit.
[[nodiscard]] bool PasswordRuleKept(const std::string& text);
// Deletes the label work file "LabelDta.tmp" of the working folder, ignoring every error.
void DeleteLabelDataFile(Engine& engine);

}  // namespace torvaline
