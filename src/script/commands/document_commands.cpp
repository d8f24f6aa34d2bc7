/*
 * Passes script commands straight on to the engine: two run a job of the document assembly and
 * ignore their argument, two store a setting in the engine, and none reports success or failure to
 * the script.
 */
#include "script/commands/document_commands.h"

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/report_codes.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

void RebuildDocument(ScriptContext& context, const std::string& /*argument*/) { RedoDocument(context.engine); }

void GetWillsPrinted(ScriptContext& context, const std::string& /*argument*/) { MakeReportNumberCode(context.engine); }

void SetMathUsesSessionCount(ScriptContext& context, const std::string& argument) {
    // The comparison is case-sensitive, so "True" or an empty argument turns the flag off.
    context.engine.document().calculations().MathUsesSessionCount = Trim(argument) == "true";
}

void SetQuestionnaireMode(ScriptContext& context, const std::string& argument) {
    context.engine.presentation().QuestMode = Trim(argument);
}

}  // namespace torvaline
