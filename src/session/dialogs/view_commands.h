// The common end of the main window's commands and the Ctrl keys of the questionnaire page
// and the document view: the question list's rebuild that a command asked for, the page's
// pending moves, and the table of Ctrl-key commands.
#pragma once

namespace torvaline {

class Engine;

// The end of a command: a rebuild request of 2 becomes 1; a request of 1 rebuilds the
// question list; then the page's pending moves or the unfinished rebuild are carried out
// (one pass when `stopAfterOnePass` is 1). A pass that makes no progress ends the loop.
void FinishCommand(Engine& engine, int stopAfterOnePass);

// The command of a Ctrl key (its character code, Ctrl+A = 1): 1 when the key belongs to
// the table (also when its condition stopped the action), so that the caller drops it;
// 0 for any other key.
int HandleControlKey(Engine& engine, int keyCode);

// After a change of language: the open questionnaire's questions are rebuilt in full; in
// edition a2 an open document is marked as needing its update.
void ApplyQuestionnaireLanguage(Engine& engine);

// The questionnaire's style: 1 "Interview" (im1 ticked) or 2 "Back Office" (im2 ticked);
// an open questionnaire is drawn again, rebuilt first in a council installation.
void SetInterviewMode(Engine& engine);
void SetBackOfficeMode(Engine& engine);
// The questionnaire's font between 8.25 and 10 points, the font-size button following; an
// open questionnaire is drawn again.
void ToggleQuestionnaireFontSize(Engine& engine);
// The section overview of the questionnaire (Goto Section, Ctrl+L).
void ShowSectionLocator(Engine& engine);
// The print management activity: the "Current" panel names it, the power panel is
// disabled and the print manager opens beside the main window. Edition e9 takes its
// print-management product code from the product INI file ([Print Management] "Product
// Code", "pm" when unset).
void OpenPrintManagement(Engine& engine);
// The custom paragraph maintenance activity: the panel names it, the product becomes "cp"
// and the custom paragraph window opens (modal).
void OpenCustomParagraphMaintenance(Engine& engine);

}  // namespace torvaline
