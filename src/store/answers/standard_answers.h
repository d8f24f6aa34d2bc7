// Standard answers: a firm keeps sets of model answers as interview files in the data
// folder, one per combination of a few key choices of the questionnaire. Once the user has
// made those choices, the matching file's answers are brought into the open interview,
// either loaded as the interview or laid under it as a stencil, which keeps the answers
// given before the question ANSIN1K.
//
// File names: the data folder, the edition's two characters, "df", choices 1 to 4, ".",
// the product code and "1"; editions b1, d2, a2, a1, b6, a4, f5 and a5 use choices 1, 5,
// 4, 3, 6 and 2 and no "df". A choice is one answer letter A to Z; a name is only ever
// built from such letters, the edition and the product code, inside the data folder.
#pragma once

namespace torvaline {

class Engine;

// Asks the user, then merges the standard answers of the choices made; PendingAction is
// "OK" when answers were merged, else "Cancel". Choices that name no file ("Z" or empty
// third choice), that are not single letters, or a file that is missing leave every answer
// as it was, and the user is told.
void MergeStandardAnswers(Engine& engine);

// The stencil tables: mode 1 makes the stencil values anew (entries 1 to 1000, empty); any
// other mode releases them to one empty entry and empties the stencil names.
void ResetStencilStore(Engine& engine, int mode);

}  // namespace torvaline
