// What the paragraph labels, their number texts and the clause references keep between the
// rows of one layout run.
#pragma once

#include <array>
#include <string>

namespace torvaline {

constexpr int RowNumberTextSlots = 400;

struct LabelState {
    // Numbering carried from row to row: the "+" rows seen since the last new main number,
    // the inline sub-labels placed in the paragraph, the third-level carry of a "+" row.
    int ContinuationCount = 0;
    int SubLabelCount = 0;
    int LevelThreeCarry = 0;
    // The row began with "^" (it numbers one lower at level 2); the row before set IFSSP.
    bool RowCaret = false;
    bool AfterIfssp = false;
    // The signing section has started in this run: no level-4 labels after it.
    bool SigningStarted = false;
    std::string PreviousLevelFour;
    std::string PreviousShownLabel;
    // The last two number texts laid out (LASTNO and the lettered sub-number read them),
    // and the one of the row being laid out.
    std::string RecordedNumberText, PreviousNumberText;
    std::string CurrentNumberText;
    // The letter a ticked label of the all-numbers style asks for.
    int LetterNumber = 0;
    // Word-processor output: the row's text follows a number label (a deeper left indent),
    // and a line break asks for an indent before the next word.
    bool NumberedIndent = false;
    bool IndentPending = false;

    // The reference display (-1 until read once in the run).
    int ReferenceDisplay = -1;

    // A fresh run: everything above cleared.
    void Reset() { *this = LabelState{}; }
};

// The number text of each numbered row, by document-table row.
using RowNumberTextList = std::array<std::string, RowNumberTextSlots>;

}  // namespace torvaline
