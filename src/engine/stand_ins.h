// Operations of subsystems that have no room in the engine yet. Each answers as plainly
// as it can (stand_ins.cpp) until its subsystem lands and takes the call over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The "Set Product Path" window, shown modally: true when the user saved new folders,
// false when cancelled.
bool ShowProductPathWindow(Engine& engine);

// Printing: the installed printer font for a name.
std::string ResolvePrinterFont(Engine& engine, const std::string& fontName);

// Page set-up: the lines kept for the signing block.
void SetSigningAreaSize(Engine& engine);

// Questionnaire sessions: rebuild the questions after a language change, read the current
// client's file details, refresh the recent-files menu (an empty path only refreshes).
void ApplyQuestionnaireLanguage(Engine& engine);
void ReadClientFileDetails(Engine& engine);
void AddRecentFile(Engine& engine, const std::string& path);
// The system beep.
void SoundBeep(Engine& engine);


// The questionnaire page: the count span of one page of repeated sets (16000, or 28000 for
// product "ep").
int GetQuestionPageSpan(Engine& engine);
// Question presentation: builds strip `strip` for question `question` (without drawing it
// when `noDraw` is 1).
void BuildQuestionStrip(Engine& engine, int strip, int question, int flag1, int flag2, int flag3, int flag4,
                        int flag5, int noDraw);

// Document assembly (its calculation table is in script/script_neighbours.h; the precedents
// in document/assembly/assembly_services.h): the phrase table and languages, a text's
// section for the document language, and the display variant of a question or list text
// (brace flag 1 keeps a code between braces).
void LoadTranslationTable(Engine& engine);
std::string SelectLanguagePart(Engine& engine, const std::string& text, const std::string& marker);
std::string SelectQuestionTextVariant(Engine& engine, const std::string& text, int braceFlag,
                                      int secondFlag, int thirdFlag);

// Web pages: every "$NAME" of a text replaced by the stored answer of NAME.
std::string SubstituteStoreValues(Engine& engine, const std::string& text, int mode);
// The web service's question groups, loaded with a knowledge-base reload.
void LoadQuestionGroups(Engine& engine);
// The script commands' record-array cache: the values (rows 5 onward) of the field named
// `field` in the slot named `slot`.
std::vector<std::string> ReadCachedRecordField(Engine& engine, const std::string& slot,
                                               const std::string& field);
// The file explorer's status keys, loaded with the knowledge-base tables.
void LoadStatusKeys(Engine& engine);

// What the answer store's group, person, address and overview names ask of subsystems that
// are not built yet.
// Questionnaire page: the instance grid's step and block size, set at start-up.
void SetQuestionPaging(Engine& engine);
// Document assembly: the step-relationship wording, the parties line, a date in words and
// calculations.
std::string DescribePartnerRelation(Engine& engine, const std::string& word);
std::string BuildPartiesLine(Engine& engine, int mode, int person);
std::string FormatDateInWords(Engine& engine, const std::string& date);
std::string EvaluateMathExpression(Engine& engine, const std::string& name);
std::string GetCalcStoreValue(Engine& engine, const std::string& name);
// Questionnaire sessions: the current user's name, a header detail of the client's file,
// and whether the partner file of a mirror pair exists.
std::string GetCurrentUserName(Engine& engine);
std::string GetClientFileDetail(Engine& engine, const std::string& key);
std::string CountPairedFiles(Engine& engine);
// Web pages: rebuild the overview lines of the current interview.
void FormatOverviewAnswer(Engine& engine);

// What the previous-response routines ask of subsystems that are not built yet.
// Database access: field `field` (1-based) of entry `entry` (1-based) of the shared list
// table of the last list shown; "" when there is none.
std::string ListTableField(Engine& engine, int entry, int field);

}  // namespace torvaline
