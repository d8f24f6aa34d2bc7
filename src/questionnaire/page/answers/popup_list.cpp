// The pop-up list's model: the list code's entries filled with their ticks, placed at the
// field or the caret, and the ticked entries joined as prose into the field.
#include "questionnaire/page/answers/popup_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/font_metrics.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/rich_answers.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "store/parties/beneficiary_lists.h"

namespace torvaline {

namespace {

// Lets the user tick entries for a list field of the rich answer and writes the ticked ones back
// into that field. A click on an arrow reaches OpenPopupList; F1 first looks for an arrow from the
// caret on. The field's list code fills the entries, its stored value ticks them, and the list is
// then sized and placed in that order, because placing needs the width. The state lives in the
// page's Entry.Popup, and FieldRun and the PopupField values describe the field from opening until
// returnSelected, which ends in RichWriteBack.
constexpr std::string_view NoItems = "No items in list";
// RemoveTrustItem in the rich answers searches for this exact text in its own copy of the
// constant, so the two must stay the same.
constexpr std::string_view RemoveMarker = "**REMOVE THIS TRUST ITEM**";
constexpr double LineHeight = 195, ListTop = 210;
constexpr int MaxValueParts = 100;

struct FixedList {
    std::string_view code;
    std::vector<std::string_view> entries;
};

const std::array<FixedList, 4>& fixedLists() {
    static const std::array<FixedList, 4> lists = {{
        {"PL2",
         {"testamentary discretionary trust", "life interest trust", "protected trust", "education fund",
          "testamentary charitable trust", RemoveMarker}},
        {"PL3",
         {"attainment of 21 years of age", "attainment of 25 years of age", "attainment of 30 years of age",
          "completion of a tertiary qualification"}},
        {"PL5", {"lump sum", "reversionary pension", "allocated pension"}},
        {"CH1", {"appointor", "guardian"}},
    }};
    // Built once on the first call; the entries are views of string literals, so they stay valid
    // for the whole run.
    return lists;
}

constexpr std::array<std::string_view, 7> PersonWords = {
    "your spouse",         "your children",     "your grandchildren",  "your residual beneficiaries",
    "specified charities", "your family trust", "your private company"};
constexpr std::array<std::string_view, 5> GroupCells = {"_D335", "_D339", "_D344", "_D349", "_D9TH"};

PopupList& popup(Engine& engine) { return engine.page().Entry.Popup; }
RichAnswerBox& richBox(Engine& engine) { return engine.page().Entry.Rich; }

void add(PopupList& list, std::string text) { list.DropList.push_back({std::move(text), false}); }

// Uses the TextWidth hook if one is set, then the font's real metrics, and without a font face a
// flat 90 twips a character, so "lump sum" counts as 720.
double entryWidth(Engine& engine, const std::string& text) {
    PopupList& list = popup(engine);
    if (list.TextWidth) return list.TextWidth(text);
    if (const FontFace* face = engine.fonts().Face("MS Sans Serif", false, false))
        return FontMetrics::TextWidth(*face, 8.25, text);
    return 90.0 * static_cast<double>(text.size());
}

// Thousands with "," between groups.
std::string grouped(int value) {
    std::string digits = std::to_string(value);
    // Works from the right so that earlier insertions don't move later positions: 1000000 becomes
    // "1000,000" and then "1,000,000". Stopping at 0 keeps a comma from the front of 100000.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Puts the list under the text line that was clicked: y = 400 is in row 2, so HostTop is the box's
// top + 3 * 195 - 15. Width must already be set by ShowPopupList, since it decides whether the
// list would pass the box's right edge and has to open to the left.
void placePopupList(Engine& engine) {
    PopupList& list = popup(engine);
    const RichAnswerBox& box = richBox(engine);
    const double x = box.Left + list.PopupAnchorX;
    const double scroll = 0;
    const double row = std::floor((list.PopupAnchorY + scroll) / LineHeight);
    list.HostTop = std::round(box.Top + (row + 1) * LineHeight - scroll - 15);
    list.OpensLeft = x + list.Width > box.Left + box.Width;
    list.HostLeft = list.OpensLeft ? x - list.Width + 160 : x;
    list.Visible = true;
}

// Opens the list for the k-th list field of the box.
void openField(Engine& engine, int k, int run) {
    PopupList& list = popup(engine);
    RichAnswerBox& box = richBox(engine);
    // The field is read from the stored answer, not from the box's runs, so it is found by
    // counting "[INSERT" in the text.
    list.RichAnswerText = StoredAnswerAt(engine, box.Question);
    const std::string& text = list.RichAnswerText;
    std::vector<std::size_t> found;
    for (std::size_t at = text.find("[INSERT"); at != std::string::npos; at = text.find("[INSERT", at + 1))
        found.push_back(at);
    if (found.empty()) return;
    // k counts from 1 and is at least 1, because the caller has counted the clicked arrow itself;
    // a k beyond the last field found falls back to the last one.
    const std::size_t at = found[static_cast<std::size_t>(std::min<int>(k, static_cast<int>(found.size())) - 1)];
    const std::size_t close = text.find(']', at);
    const std::string field = text.substr(at, close == std::string::npos ? std::string::npos : close - at);
    const std::string inside = field.substr(1);
    const std::string prompt = GetTildeField(inside, 4);
    if (!prompt.empty()) list.PopupFieldPrompt = prompt;
    std::size_t fourth = std::string::npos;
    // Finds the fourth tilde. All that follows it is the value, further tildes included, and with
    // fewer than four the value is empty.
    for (int n = 0, from = 0; n < 4; ++n) {
        fourth = inside.find('~', static_cast<std::size_t>(from));
        if (fourth == std::string::npos) break;
        from = static_cast<int>(fourth) + 1;
    }
    list.PopupFieldValue = fourth == std::string::npos ? std::string() : inside.substr(fourth + 1);
    const std::string code = GetTildeField(inside, 2);
    // An unknown code is reported, but opening goes on: the list is empty then, and ShowPopupList
    // gives it the placeholder entry.
    if (!FillDropList(engine, code)) engine.messages().ShowMessage("Note", "Unexpected list type:" + code, 0);
    ShowPopupList(engine, "");
    // The field's text in the box: from just after its start marker up to the arrow.
    const std::vector<RichCell> cells = box.Cells();
    int start = 0, end = 0;
    // Turns the run into box positions: with the start marker at cell 10 and the end marker at 19,
    // the text starts at 11 and is 8 long.
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        const RichCell& cell = cells[static_cast<std::size_t>(c)];
        if (cell.run != run) continue;
        if (cell.kind == RichCellKind::StartMarker) start = c + 1;
        if (cell.kind == RichCellKind::EndMarker) end = c;
    }
    list.PopupFieldStart = start;
    list.PopupFieldLength = end - start;
    list.FieldRun = run;
    placePopupList(engine);
}

}  // namespace

std::string JoinAsProse(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Two entries give "a and b", three give "a, b and c"; a single entry gets no separator.
        if (k > 0) joined += k + 1 == parts.size() ? " and " : ", ";
        joined += parts[k];
    }
    return joined;
}

void AddAnG(Engine& engine, const std::string& code, int instance) {
    // The store name is the code padded with blanks to 8 characters, followed by the encoded
    // instance.
    const std::string name = Left(code + Space(8), 8) + EncodeNumber2(instance);
    const std::string value = engine.store().Look(name, "ANY");
    // The first two characters of the stored value are not part of the entry, so a value of two or
    // fewer adds nothing.
    if (value.size() >= 3) add(popup(engine), value.substr(2));
}

// Clears the list before looking at the code, so a false result leaves it empty rather than with
// the last field's entries.
bool FillDropList(Engine& engine, const std::string& code) {
    PopupList& list = popup(engine);
    list.DropList.clear();
    list.Current = 0;
    for (const FixedList& fixed : fixedLists()) {
        if (fixed.code != code) continue;
        for (std::string_view entry : fixed.entries) add(list, std::string(entry));
        return true;
    }
    if (code == "PL1") {
        BeneficiaryLists& lists = engine.store().beneficiaries();
        lists.BuildBeneficiaryList();
        for (const std::vector<BeneficiaryLists::Row>* names : {&lists.BeneficiaryList1, &lists.BeneficiaryList2})
            for (std::size_t k = 1; k <= 20 && k < names->size(); ++k)
                if (!(*names)[k][0].empty()) add(list, (*names)[k][0]);
        for (std::string_view word : PersonWords) add(list, std::string(word));
        return true;
    }
    if (code == "PL4") {
        // Looks at instances 10403 and 10404, then 10413 and 10414, up to 10493 and 10494, with
        // five codes at each.
        for (int k = 0; k <= 90; k += 10)
            for (int instance : {10403 + k, 10404 + k})
                for (std::string_view cell : GroupCells) AddAnG(engine, std::string(cell), instance);
        return true;
    }
    if (code == "PTG") {
        // Counts in whole tenths so that no rounding error builds up: 15 gives "1.5", 20 gives
        // "2", and the last entry is "100".
        for (int tenths = 10; tenths <= 1000; ++tenths)
            add(list, tenths % 10 == 0 ? std::to_string(tenths / 10)
                                       : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        return true;
    }
    if (code == "VAL") {
        for (int value = 1000; value <= 1000000; value += 1000) add(list, grouped(value));
        return true;
    }
    return false;
}

// Splits the field's present value back into entries and ticks them, then sizes the list. It
// relies on PopupFieldValue and PopupFieldPrompt set beforehand, and uses up the prompt.
void ShowPopupList(Engine& engine, const std::string& text) {
    PopupList& list = popup(engine);
    list.Top = ListTop;
    list.Left = 0;
    list.Width = 3000;
    double width = 100;
    if (list.DropList.empty()) add(list, std::string(NoItems));
    // A value equal to the prompt means that nothing has been chosen yet, so nothing is ticked for
    // it.
    std::string value = list.PopupFieldValue == list.PopupFieldPrompt ? std::string() : list.PopupFieldValue;
    list.PopupFieldPrompt.clear();
    // Undoes JoinAsProse: "a, b and c" becomes "a, b, c", which a single separator can split.
    value = Replace(value, " and ", ", ");
    int parts = 0;
    int from = 1;
    while (from <= static_cast<int>(value.size()) && parts < MaxValueParts) {
        // The separator includes the blank, so an amount such as "250,000" stays in one piece.
        // Positions count from 1, and 0 means there is no further separator.
        const int comma = InStr(value, ", ", from);
        const std::string part = Trim(Mid(value, from, comma == 0 ? -1 : comma - from));
        if (!part.empty()) {
            ++parts;
            bool matched = false;
            for (PopupEntry& entry : list.DropList) {
                if (entry.text != part) continue;
                entry.ticked = true;
                matched = true;
            }
            // A value that isn't among the entries is added as a ticked one, so accepting the list
            // doesn't drop it from the field.
            if (!matched) list.DropList.push_back({part, true});
        }
        if (comma == 0) break;
        from = comma + 2;
    }
    for (PopupEntry& entry : list.DropList) {
        width = std::max(width, entryWidth(engine, entry.text) + 200);
        if (!text.empty() && entry.text == text) entry.ticked = true;
    }
    width = std::max(width, 650.0);
    list.Width = width;
    const int count = static_cast<int>(list.DropList.size());
    // Three entries give 3 * 195 + 210 = 795. From seven on the height stays at that of six lines,
    // 6 * 195 = 1170 plus 210, and the list becomes 200 wider.
    if (count < 7) {
        list.Height = count * LineHeight + ListTop;
    } else {
        list.Width += 200;
        list.Height = 1170 + ListTop;
    }
}

void OpenPopupList(Engine& engine, int charIndex, double x, double y) {
    RichAnswerBox& box = richBox(engine);
    PopupList& list = popup(engine);
    box.selCheck();
    list.PopupAnchorY = y;
    const std::vector<RichCell> cells = box.Cells();
    if (charIndex < 0 || charIndex >= static_cast<int>(cells.size())) return;
    const RichCell& cell = cells[static_cast<std::size_t>(charIndex)];
    // Only the end marker of a list field opens the list; the markers of other kinds of field are
    // ignored.
    if (cell.kind != RichCellKind::EndMarker ||
        box.Answer.runs[static_cast<std::size_t>(cell.run)].kind != FieldKind::List)
        return;
    list.PopupAnchorX = x + 45;
    int k = 0;
    // Counts the list arrows up to and including this one, which gives openField the field's
    // number from 1.
    for (int c = 0; c <= charIndex; ++c) {
        const RichCell& at = cells[static_cast<std::size_t>(c)];
        if (at.kind == RichCellKind::EndMarker &&
            box.Answer.runs[static_cast<std::size_t>(at.run)].kind == FieldKind::List)
            ++k;
    }
    openField(engine, k, cell.run);
}

void OpenPopupAtCaret(Engine& engine) {
    RichAnswerBox& box = richBox(engine);
    const std::vector<RichCell> cells = box.Cells();
    for (int c = std::max(0, box.SelStart); c < static_cast<int>(cells.size()); ++c) {
        const RichCell& cell = cells[static_cast<std::size_t>(c)];
        if (cell.kind == RichCellKind::EndMarker &&
            box.Answer.runs[static_cast<std::size_t>(cell.run)].kind == FieldKind::List) {
            // The caret has no coordinates here, so the list is placed by the last mouse press in
            // the box.
            OpenPopupList(engine, c, box.MouseDownX, box.MouseDownY);
            return;
        }
    }
}

void returnSelected(Engine& engine) {
    PopupList& list = popup(engine);
    std::vector<std::string> ticked;
    for (const PopupEntry& entry : list.DropList)
        if (entry.ticked) ticked.push_back(entry.text);
    // With nothing ticked the list just closes and the field keeps its value.
    if (ticked.empty()) {
        HidePopupList(engine);
        return;
    }
    const std::string joined = JoinAsProse(ticked);
    // Keeps the placeholder text out of the answer when it is the current entry.
    const bool noItems = list.Current >= 0 && list.Current < static_cast<int>(list.DropList.size()) &&
                         Trim(list.DropList[static_cast<std::size_t>(list.Current)].text) == NoItems;
    RichAnswerBox& box = richBox(engine);
    // FieldRun was taken when the list opened, so it is checked against the runs the box has now
    // before it is used as an index.
    if (!noItems && list.FieldRun >= 0 && list.FieldRun < static_cast<int>(box.Answer.runs.size())) {
        box.SelStart = list.PopupFieldStart;
        box.SelLength = list.PopupFieldLength;
        box.Answer.runs[static_cast<std::size_t>(list.FieldRun)].shown = joined;
        RichWriteBack(engine);
    }
    // RichWriteBack has passed the answer through RemoveTrustItem, so the strips are drawn again.
    // BackingVisible is off during the drawing and ends as true, whatever it was before.
    if (joined.find(RemoveMarker) != std::string::npos) {
        PageModel& page = engine.page();
        page.BackingVisible = false;
        DrawQuestionStrips(engine, 1);
        page.BackingVisible = true;
    }
    HidePopupList(engine);
}

void HidePopupList(Engine& engine) { popup(engine).Visible = false; }

}  // namespace torvaline
