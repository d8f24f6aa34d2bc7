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
// The question presentation's steps that later builds fill in; each does nothing yet.
// Strip layout: measuring the items, drawing the text and placing the fields.
void MeasureStripItems(Engine& engine, int strip);
void LayoutStripFields(Engine& engine, int strip);
// Column, box-diagram and grid questions; the grid layout answers "1" when the build goes
// on to the strip's finish.
void LayoutColumnQuestion(Engine& engine, int strip);
void LayoutBoxDiagram(Engine& engine, int strip);
std::string LayoutGridQuestion(Engine& engine, int hasFocus);
// Section heading and end-of-questionnaire strips; the colour digits of the section of the
// current question ("" when none).
void DrawSectionHeading(Engine& engine, int strip, int red, int green, int blue, const std::string& title,
                        int level, int fill);
void DrawQuestionnaireEnd(Engine& engine, int strip, int red, int green, int blue);
std::string GetSectionColourCode(Engine& engine);
// Signatures and the rich-text answer box.
void UpdateSignatureState(Engine& engine);
void RefreshSignatureStrip(Engine& engine, int strip);
void SetupRichAnswerBox(Engine& engine, int strip, int question);
// The questionnaire page: the current strip drawn with focus stop n selected, and whether
// answers of a question may not be typed.
void DrawCurrentQuestionStrip(Engine& engine, int focusStop);
bool IsAnswerEntryLocked(Engine& engine, int question);
// Document assembly: a text's calculation evaluated, its insert markers expanded, and the
// numbered calculation texts that "$MATH" refers to.
std::string EvaluateCalculation(Engine& engine, const std::string& text, int mode);
std::string ExpandInsertMarkers(Engine& engine, const std::string& text, const std::string& name);
std::string GetCalculationText(Engine& engine, int number);
// Document assembly: 1 when the first six characters of `stored` differ from the date answer
// named after "MOD2" in `value`, written as YYMMDD; else 0.

// Document assembly (its calculation table is in script/script_neighbours.h; the precedents
// in document/assembly/assembly_services.h): the phrase table and languages, a text's
// section for the document language, and the display variant of a question or list text
// (brace flag 1 keeps a code between braces).
void LoadTranslationTable(Engine& engine);
std::string SelectLanguagePart(Engine& engine, const std::string& text, const std::string& marker);
std::string SelectQuestionTextVariant(Engine& engine, const std::string& text, int braceFlag,
                                      int secondFlag, int thirdFlag);

// Web pages: the page with its image paths in lower case.
std::string LowerCaseImagePaths(Engine& engine, const std::string& page);
// Web pages: every "$NAME" of a text replaced by the stored answer of NAME.
std::string SubstituteStoreValues(Engine& engine, const std::string& text, int mode);
// The script commands' record-array cache: the values (rows 5 onward) of the field named
// `field` in the slot named `slot`.
std::vector<std::string> ReadCachedRecordField(Engine& engine, const std::string& slot,
                                               const std::string& field);
// The file explorer's status keys, loaded with the knowledge-base tables.
void LoadStatusKeys(Engine& engine);
// The file explorer's status key `key` (1 to 20) as status searches read it: its stage
// description, its kind letter ("T", "P" or "") and its key letter.
struct StatusKeyRow {
    std::string description, kind, code;
};
StatusKeyRow GetStatusKeyRow(Engine& engine, int key);
// Start-up: the number of the current document.
std::int32_t GetDocumentNumber(Engine& engine);
// The questionnaire page: the position of its questions-to-ask table it shows.
int GetPageQuestionPosition(Engine& engine);
// The web service's question table: the next instance number of its questions (0 when it
// has none).
int NextWebQuestionInstance(Engine& engine);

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
// Web pages: the current profile's product script and style files in the web root.
void WriteProductScripts(Engine& engine);

}  // namespace torvaline
