// Operations of subsystems that have no room in the engine yet. Each answers as plainly
// as it can (stand_ins.cpp) until its subsystem lands and takes the call over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// Printing: the installed printer font for a name.
std::string ResolvePrinterFont(Engine& engine, const std::string& fontName);

// The script command library: SAVE FILE's save.
void CmdSaveFile(Engine& engine);
// The file explorer, shown modally with PendingAction "Tracker" or "Open".
void ShowExplorerWindow(Engine& engine);
// The system beep.
void SoundBeep(Engine& engine);


// The question presentation's steps that later builds fill in; each does nothing yet.
// Column, box-diagram and grid questions; the grid layout answers "1" when the build goes
// on to the strip's finish.
void LayoutColumnQuestion(Engine& engine, int strip);
void LayoutBoxDiagram(Engine& engine, int strip);
std::string LayoutGridQuestion(Engine& engine, int hasFocus);
// Signatures and the rich-text answer box.
void UpdateSignatureState(Engine& engine);
void RefreshSignatureStrip(Engine& engine, int strip);
// Document assembly: a text's calculation evaluated, its insert markers expanded, and the
// numbered calculation texts that "$MATH" refers to.
std::string EvaluateCalculation(Engine& engine, const std::string& text, int mode);
std::string ExpandInsertMarkers(Engine& engine, const std::string& text, const std::string& name);
std::string GetCalculationText(Engine& engine, int number);
// Document assembly: 1 when the first six characters of `stored` differ from the date answer
// named after "MOD2" in `value`, written as YYMMDD; else 0.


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
// Web pages: rebuild the overview lines of the current interview.
void FormatOverviewAnswer(Engine& engine);
// The questionnaire page's spelling service: the corrected text, or "" when nothing is to
// be stored.
std::string SpellCheckText(Engine& engine, const std::string& text, int flag);
// Pick lists: the charity list of a category, as "<OPTION>name|field|field</OPTION>" entries.
std::string ReadCharityFile(Engine& engine, char category);

// The document view's neighbours: drawn forms on a page picture (the form file, then its two
// passes), the edit-status marker of a paragraph, the edited and historical stamps, a
// stress-chart line (the line's text back, its chart codes drawn) and a margin note.
void DrawFormFile(Engine& engine, const std::string& file, const std::string& sectionKey);
void DrawForm(Engine& engine, int pass);
void DrawEditStatusMarker(Engine& engine, bool red, int kind, int x, int y, int picture, const std::string& text);
void StampEditedMarker(Engine& engine);
void StampHistoricalMarker(Engine& engine);
std::string DrawStressChartLine(Engine& engine, const std::string& text, int row, int pitch, int picture);
void PrintMarginText(Engine& engine, const std::string& text, int y, int picture);
// Printing's edited marker picture on the printed page.
void PrintEditedImage(Engine& engine);

}  // namespace torvaline
