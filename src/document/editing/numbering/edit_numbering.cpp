// The candidates are the numbers that may validly follow the previous numbered row: a
// deeper first number, the next number at each level in use, and the next top number. The
// change handler works out, from the rows after the current one, whether the chosen number
// already has a sibling (Q) and whether the rows after it need renumbering (U).
#include "document/editing/numbering/edit_numbering.h"

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

using Levels = std::array<int, 4>;

constexpr std::string_view appearsAs = "The selected item will appear in the document as ";
constexpr std::string_view renumberAdvice =
    "The selected paragraph number will require subsequent paragraphs to be renumbered. Do you wish to "
    "Auto-renumber these paragraphs?";
constexpr std::string_view noImpact =
    "The currently selected paragraph number does not impact on the remaining sequence.";

// Characters 4 to 7 of the code in column 4 are the four levels, one character each. The three
// characters before them are not levels, and `Accept` keeps them.
Levels levelsOfRow(Engine& engine, int row) {
    const std::string& code = engine.document().tables().Row(row)[4];
    return {CodeCharAt(code, 4), CodeCharAt(code, 5), CodeCharAt(code, 6), CodeCharAt(code, 7)};
}

// A level has to fit in one character, so a candidate that counts on from 255 to 256 is left out
// of the list.
bool fits(const Levels& l) {
    for (const int n : l)
        if (n > 255) return false;
    return true;
}

std::string levelText(const Levels& l) { return LevelChars({l[0], l[1], l[2], l[3], 0}); }

// The candidates after the previous numbered row's levels, in the list's order.
std::vector<Levels> candidates(const Levels& p) {
    std::vector<Levels> list;
    const bool p1 = p[0] != 0, p2 = p[1] != 0, p3 = p[2] != 0, p4 = p[3] != 0;
    if (!p1) list.push_back({p[0] + 1, 0, 0, 0});
    if (p1 && p2 && p3 && p4) list.push_back({p[0], p[1], p[2], p[3] + 1});
    if (p1 && p2 && p3 && !p4) list.push_back({p[0], p[1], p[2], 1});
    if (p1 && p2 && p3) {
        list.push_back({p[0], p[1], p[2] + 1, 0});
        list.push_back({p[0], p[1], p[2] + 1, 1});
    }
    if (p1 && p2 && !p3) {
        list.push_back({p[0], p[1], 1, 0});
        list.push_back({p[0], p[1], 1, 1});
    }
    if (p1 && p2) {
        list.push_back({p[0], p[1] + 1, 0, 0});
        list.push_back({p[0], p[1] + 1, 1, 0});
    }
    if (p1 && !p2) {
        list.push_back({p[0], 1, 0, 0});
        list.push_back({p[0], 1, 1, 0});
    }
    if (!p1 && !p2) {
        list.push_back({1, 1, 0, 0});
        list.push_back({1, 1, 1, 0});
    }
    if (p[0] > 0) {
        list.push_back({p[0] + 1, 0, 0, 0});
        list.push_back({p[0] + 1, 1, 0, 0});
    }
    return list;
}

}  // namespace

void EditNumbering::Load() {
    autoYes = true;
    closed = accepted = false;
    CreateValidNumberList();
}

void EditNumbering::CreateValidNumberList() {
    entries = {};
    choices.clear();
    const int row = engine_.editing().CurrentRow;
    // With no numbered row above, the levels stay zero and the list starts from 1.
    previous_ = {};
    for (int above = row - 1; above >= 0; --above) {
        if (IsNumberedRow(engine_, above, false)) {
            previous_ = levelsOfRow(engine_, above);
            break;
        }
    }
    currentNumber = NumberText(engine_, row, 1, {});
    for (const Levels& candidate : candidates(previous_)) {
        if (!fits(candidate) || choices.size() >= entries.size()) continue;
        const std::string levels = levelText(candidate);
        const std::string text = NumberText(engine_, 0, 0, levels);
        // The text and its levels are kept together because `change` gets back from a chosen text
        // to its level characters by searching these entries.
        entries[choices.size()] = text + ":" + levels;
        choices.push_back(text);
    }
    selected = -1;
    // Each pass really selects the entry, so `change` runs and rewrites `ChosenLevels` and the
    // texts every time. Stopping at the match leaves that entry selected; without a match the last
    // one stays, and an empty list leaves -1.
    for (int index = 0; index < static_cast<int>(choices.size()); ++index) {
        SelectChoice(index);
        if (choices[static_cast<std::size_t>(index)] == currentNumber) break;
    }
}

void EditNumbering::SelectChoice(int index) {
    // `change` indexes `choices` with `selected` unchecked, so an index outside the list must stop
    // here, with the earlier selection untouched.
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    selected = index;
    change();
}

// Rows after the current one (to the paragraph count) whose levels begin with one of the
// patterns (shown rows only when `numberedOnly`).
int EditNumbering::countAfterMatching(const std::vector<std::vector<int>>& patterns, bool numberedOnly) const {
    const int row = engine_.editing().CurrentRow;
    const int last = engine_.document().tables().ParagraphCount;
    int found = 0;
    for (int after = row + 1; after <= last; ++after) {
        if (numberedOnly && !IsNumberedRow(engine_, after, false)) continue;
        const Levels l = levelsOfRow(engine_, after);
        for (const std::vector<int>& pattern : patterns) {
            bool same = true;
            for (std::size_t k = 0; k < pattern.size(); ++k) same = same && l[k] == pattern[k];
            if (same) {
                ++found;
                break;
            }
        }
    }
    return found;
}

void EditNumbering::change() {
    DocumentEditing& editing = engine_.editing();
    const std::string& s = choices[static_cast<std::size_t>(selected)];
    editing.ChosenLevels.clear();
    for (const std::string& entry : entries) {
        if (!entry.empty() && InStr(entry, s + ":") > 0) {
            // The levels start just after the text and its colon: for "2.1" found at position 1
            // that is position 1 + 3 + 1 = 5. `Accept` later writes this shared value into the
            // row.
            editing.ChosenLevels = Mid(entry, InStr(entry, s + ":") + static_cast<int>(s.size()) + 1);
            break;
        }
    }
    const std::string& chosenText = editing.ChosenLevels;
    const Levels c = {CodeCharAt(chosenText, 1), CodeCharAt(chosenText, 2), CodeCharAt(chosenText, 3),
                      CodeCharAt(chosenText, 4)};
    chosen_ = c;

    // The depth of the number and whether it already has a sibling or is not a first child.
    int depth = 0;
    bool sibling = false;
    if (c[3] != 0) {
        depth = 3;
        sibling = c[3] >= 2 || countAfterMatching({{c[0], c[1], c[2], 2}}, false) > 0;
    } else if (c[2] != 0) {
        depth = 2;
        sibling = c[2] >= 2 || countAfterMatching({{c[0], c[1], 2, 0}, {c[0], c[1], 2, 1}}, true) > 0;
    } else if (c[1] != 0) {
        depth = 1;
        sibling = c[1] >= 2 || countAfterMatching({{c[0], 2, 0, 0}, {c[0], 2, 1, 0}}, true) > 0;
    } else {
        sibling = true;
    }

    // Renumbering is advised unless the first numbered row after follows on.
    bool renumber = false;
    const int row = editing.CurrentRow;
    const int last = engine_.document().tables().ParagraphCount;
    for (int after = row + 1; after <= last; ++after) {
        if (!IsNumberedRow(engine_, after, false)) continue;
        const Levels n = levelsOfRow(engine_, after);
        if (c[0] != 0 && n[0] == c[0]) {
            if (c[1] != 0 && n[1] == c[1]) {
                if (c[2] != 0 && n[2] == c[2]) {
                    if (n[3] != c[3]) renumber = n[3] != c[3] + 1;
                } else {
                    renumber = !(n[2] == c[2] + 1 && n[3] < 2);
                }
            } else {
                renumber = !(n[1] == c[1] + 1 && n[2] < 2);
            }
        } else if (n[0] == c[0] + 1) {
            renumber = n[1] >= 2;
        } else {
            renumber = true;
        }
        break;
    }

    if (sibling) {
        appearanceText = std::string(appearsAs) + s + ".";
    } else {
        // How deep the number shows until a second number joins it.
        if (c[3] != 0 && c[3] != 1) {
            depth = 4;
        } else {
            if (c[3] != 0) {
                const int v = countAfterMatching({{c[0], c[1], c[2], 2}}, true) > 0 ? 4 : 3;
                if (v < depth) depth = v;
            }
            if (c[2] != 0 && c[2] != 1) {
                depth = 3;
            } else {
                if (c[2] != 0) {
                    const int v = countAfterMatching({{c[0], c[1], 2}}, true) > 0 ? 3 : 2;
                    if (v < depth) depth = v;
                }
                if (c[2] != 0) {
                    if (c[1] != 1) {
                        depth = 2;
                    } else {
                        const int v = countAfterMatching({{c[0], 2}}, true) > 0 ? 2 : 1;
                        if (v < depth) depth = v;
                    }
                }
            }
        }
        const std::string shown = Left(chosenText, depth);
        const std::string a = NumberText(engine_, 0, 1, PadLevels(shown, 5));
        const std::string b = NumberText(engine_, 0, 1, PadLevels(shown + '\x02', 5));
        appearanceText = std::string(appearsAs) + a + " until another sub-paragraph " + b + " is created.";
    }
    adviceText = renumber ? std::string(renumberAdvice) : std::string(noImpact);
    // The Yes/No choice shows only when renumbering is advised; `Accept` tests this flag too, so a
    // Yes left over while hidden has no effect.
    autoSettingVisible = renumber;
}

void EditNumbering::Accept() {
    DocumentEditing& editing = engine_.editing();
    std::string& code = engine_.document().tables().Row(editing.CurrentRow)[4];
    // The old first level has to be read before the next statement overwrites the code.
    editing.ApplyFromLevel1 = CodeCharAt(code, FirstLevelAt);
    code = PadLevels(code, 3) + editing.ChosenLevels + '\0';
    // The renumbering runs after the row has its new code and before the layout, so that the
    // layout works from the final numbers.
    if (autoSettingVisible && autoYes) ApplyNumberingCode(engine_);
    engine_.layout().LayoutDocument();
    engine_.commands().SetCommandEnabled("save", true);
    accepted = closed = true;
}

}  // namespace torvaline
