// Script commands of the document assembly.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

// REBUILD DOCUMENT: the document brought up to date with the answers (RedoDocument).
void RebuildDocument(ScriptContext& context, const std::string& argument);
// GET WILLS PRINTED: the report number and its code (MakeReportNumberCode).
void GetWillsPrinted(ScriptContext& context, const std::string& argument);
// MATHUSESSCOUNT=: "true" makes calculation-table references read the record counter.
void SetMathUsesSessionCount(ScriptContext& context, const std::string& argument);
// QUESTIONNAIRE MODE = : the section marker ("Q3") that picks question text variants.
void SetQuestionnaireMode(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
