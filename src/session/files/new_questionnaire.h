// The edges of an interview: a new empty questionnaire, the "save changes?" question every
// command asks before it would lose the open interview, closing the questionnaire view,
// unloading the windows at the end, and the files waiting in the inbox at start-up.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// 0 asks to save, clears everything and opens the empty questionnaire; 1 does not open
// it; 2 keeps the session table (the store's names beginning "-"). PendingAction
// "ClearData" clears without asking and without opening.
void NewQuestionnaire(Engine& engine, int mode);
// "OK" (saved, or nothing to save), "No" (changes given up) or "Cancel". A save that
// wrote nothing answers "Cancel": an unsaved interview is never discarded.
std::string ConfirmSaveChanges(Engine& engine, int mode);
void CloseQuestionnaireView(Engine& engine);

// The windows unloaded before the program ends, in order.
extern const std::array<std::string_view, 37> UnloadOrder;
void UnloadAllForms(Engine& engine);
// Offers the files of the "inbox" folder under the working folder (once, at start-up).
void OfferInboxFiles(Engine& engine);
// Hides item `index` of the form-page menu ("MnuPage" and the index).
void RemoveFormPageMenuItem(Engine& engine, int index);

}  // namespace torvaline
