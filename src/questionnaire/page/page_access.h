// Who may enter answers on the questionnaire page: the page-input switch (broker users,
// access levels, locked questionnaires), the per-question entry lock, the one write guard
// that every store write of the page passes, the cut/copy/paste commands by the answer
// box's selection, and the write-permission test of the configured folders.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// 1 when the user may only look at interviews: editions d2 and b1, the will product (or
// "rg") and access level 2.
int IsBrokerUser(Engine& engine);
// Whether the page takes input (the `Backing` switch): not for broker users, not below
// access level 2 outside editions a7, b4, a2 and a4, not on a locked questionnaire.
[[nodiscard]] bool PageInputAllowed(Engine& engine);
// Sets `BackingEnabled` from PageInputAllowed.
void SetPageInputSwitch(Engine& engine);
// At the page's set-up in a corporate installation: the user's access shuts the page's
// input off (per-product security: the product's user flag; else below level 2 outside
// editions b4 and a7).
[[nodiscard]] bool CorporateUserShutOut(Engine& engine);
// The page input after the scroll locator ends: on unless edition a4, access level 1 or
// below, or a locked questionnaire.
void RestorePageInputAfterLocator(Engine& engine);

// 1 when answers to `question` may not be entered.
int IsAnswerEntryLocked(Engine& engine, int question);

// Whether the page may write answers into the store now: never while editing is barred or
// the page-input rules shut the user out. The scroll locator's pause does not count, so a
// typed answer is never lost to it.
[[nodiscard]] bool PageWritesAllowed(Engine& engine);

// "cut" and "copy" follow the selection; "paste" is enabled with a selection when the
// clipboard holds text, left as it was otherwise; all three off without a selection.
void UpdateEditCommands(Engine& engine, int hasSelection);
// The stored answer of a question (its entry's cell, read by position); CurrentQuestion is
// put back.
std::string StoredAnswerAt(Engine& engine, int question);

// Writes "test write" into a file in each of the seven configured folders, reporting each in
// a message box; stops at the first failure with its reason. The user id in the file names
// keeps only its letters and digits, so no name leaves its folder.
void TestPermissions(Engine& engine);

}  // namespace torvaline
