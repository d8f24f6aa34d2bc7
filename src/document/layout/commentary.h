// The client commentary written into the will's paragraphs after the marker word, and the
// wording that goes with it: the commentary mode in force, the row text for that mode, the
// rows it hides, reference numbers shortened in commentary, the spouse and pronoun keywords
// and the view's refresh after the user changed the mode.
#pragma once

#include <string>

namespace torvaline {

class DocumentLayout;
class Engine;

// What the layout keeps of the commentary: the marker word and the mode the menu asked for.
struct CommentaryState {
    std::string Marker = "COMMENTARY";
    int Mode = 0;  // 0 off, 1 embedded, 2 commentary only
};

// 0 off, 1 embedded, 2 commentary only: the print pass when one runs, else 2 while the
// "Only" item is ticked (and the edition allows it), else 0. The mode is kept as well.
int GetCommentaryMode(Engine& engine);
// The row text for the mode in force: without its commentary, with it in the second person,
// or the commentary alone; paragraph and page references turned into "FP"/"PP" codes.
std::string PrepareRowText(DocumentLayout& layout, std::string text, int row);
// Commentary only, and the row's text is empty or ".".
[[nodiscard]] bool IsHiddenCommentaryRow(DocumentLayout& layout, const std::string& text);
// With commentary shown, a reference number is cut before its first "." ("4.2" -> "4"); one
// that begins with "." loses that "." (".8" -> "8").
std::string TrimReferenceNumber(DocumentLayout& layout, std::string& numberText);
// YOURSPOUSE, SPOUSE, HE/SHE, HIS/HER, HIM/HER, NILRATESUM and CLAUSENO by their answers.
std::string ReplaceSpouseKeywords(Engine& engine, const std::string& text);
// After a change of mode: the view's border and line settings, the TESTAD script, a new
// layout and a redrawn view; nothing unless the document view is open.
void RefreshDocumentView(Engine& engine);

}  // namespace torvaline
