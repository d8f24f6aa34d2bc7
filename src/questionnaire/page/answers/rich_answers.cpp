// A rich answer parsed into runs and fields and written back, the box's regions edited (typed,
// deleted, arrows and markers), the field table filled and the answer stored.
#include "questionnaire/page/answers/rich_answers.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/auto_inserts.h"
#include "questionnaire/page/answers/popup_list.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/development_status.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Holds a rich answer as runs of plain text and bracketed fields, lets the user edit them as one
// text, and stores the result. Parse makes the runs, Cells lays them out as box positions, and the
// key handlers change a run's shown text through insertText and deleteRange. RichWriteBack then
// joins the runs, stores the text if it changed, refreshes the auto-inserts and parses the stored
// answer again. Run and cell indexes are therefore good only until the next edit or write back.
// SuppressUiEvents keeps a write back from starting inside another one or during setup.
constexpr std::string_view RemoveMarker = "**REMOVE THIS TRUST ITEM**";
// Texts that selectPrompt takes for prompts even when no field of the answer has them as its
// prompt.
constexpr std::array<std::string_view, 3> FixedPrompts = {"Trust", "Beneficiary", "Free Type"};

struct KindWord {
    std::string_view word;
    FieldKind kind;
};
// "AUTO-INSERT" before "INSERT" is not needed: each is looked for right after the "[".
constexpr std::array<KindWord, 3> KindWords = {{
    {"INSERT", FieldKind::List},
    {"FREETYPE", FieldKind::FreeType},
    {"AUTO-INSERT", FieldKind::AutoInsert},
}};

bool has(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

int tildesIn(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '~')); }

// The field beginning at `at` ("["): its kind and end (the "]"), or None.
FieldKind fieldAt(const std::string& text, std::size_t at, std::size_t& end) {
    for (const KindWord& k : KindWords) {
        if (text.compare(at + 1, k.word.size(), k.word) != 0) continue;
        const std::size_t close = text.find(']', at);
        const std::size_t nextOpen = text.find('[', at + 1);
        // A field must close before another "[" opens; otherwise the bracket counts as plain text,
        // as in "[INSERT~a[b]". The end is set only when a field is found.
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) return FieldKind::None;
        end = close;
        return k.kind;
    }
    return FieldKind::None;
}

Session& sessionOf(Engine& engine) { return engine.session(); }

bool richEdition(Engine& engine) {
    const Session& session = engine.session();
    // Both the company and the product must be in their lists.
    return CodeIsOneOf(session.CompanyCode, EditorRightEditions) &&
           CodeIsOneOf(session.ProductCode, EditorRightProducts);
}

// The rich answer's store name: its variable, the instance number, and the instance once
// more for an instanced variable.
std::string storeNameOf(Engine& engine, std::string& slot) {
    // The question table is asked without a question number, so RichWriteBack sets the session's
    // current question before calling this.
    slot = AccessQuestionTable(engine, 2, "");
    std::string code = slot;
    std::string op = "STORENAME";
    std::string option;
    std::string name = engine.store().AccessStore(code, op, option);
    const std::string instance = AccessQuestionTable(engine, 7, "");
    name += instance;
    if (IsInstancedVariable(engine.session(), name)) name += instance;
    return name;
}

// Gives an empty string for a file that can't be opened, the same as for an empty one. Binary mode
// keeps the bytes as they are.
std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RichAnswerBox& richBox(Engine& engine) { return engine.page().Entry.Rich; }

// The region the caret stands in: a field's text (run, offset) or a plain run.
struct Region {
    int run = -1;  // -1: no run yet (a plain run to be made)
    int offset = 0;
    int insertAt = 0;  // where a new plain run goes in the list
    bool field = false;
};

// The cell before the caret decides. Just after a start marker the caret is in the field at offset
// 0, and just before the end marker it is still in the field. After an end marker it belongs to
// the plain run that follows, or to one still to be made at that place. With "ab" and a field "x",
// caret 2 is the end of "ab", 3 the start of the field and 5 is behind it.
Region regionAt(const RichAnswerBox& box, int caret) {
    const std::vector<RichCell> cells = box.Cells();
    const int size = static_cast<int>(cells.size());
    caret = std::clamp(caret, 0, size);
    if (caret > 0) {
        const RichCell& before = cells[static_cast<std::size_t>(caret - 1)];
        switch (before.kind) {
            case RichCellKind::StartMarker: return {before.run, 0, 0, true};
            case RichCellKind::FieldText: return {before.run, before.offset + 1, 0, true};
            case RichCellKind::Plain: return {before.run, before.offset + 1, 0, false};
            case RichCellKind::EndMarker: {
                const int next = before.run + 1;
                if (next < static_cast<int>(box.Answer.runs.size()) &&
                    !box.Answer.runs[static_cast<std::size_t>(next)].IsField())
                    return {next, 0, 0, false};
                return {-1, 0, next, false};
            }
        }
    }
    if (!box.Answer.runs.empty() && !box.Answer.runs.front().IsField()) return {0, 0, 0, false};
    return {-1, 0, 0, false};
}

// May insert a run, which moves the indexes of those after it, so cells taken before the call no
// longer fit. The new index is put into the region for the caller's caret search.
RichRun& runFor(RichAnswerBox& box, Region& region) {
    if (region.run < 0) {
        RichRun plain;
        box.Answer.runs.insert(box.Answer.runs.begin() + region.insertAt, plain);
        region.run = region.insertAt;
    }
    return box.Answer.runs[static_cast<std::size_t>(region.run)];
}

// The editable text of a run: the plain text, or the field's value (its prompt counts as
// its text while it shows it).
std::string& editText(RichRun& run) {
    if (run.IsField() && run.shown.empty()) run.shown = run.Prompt();
    return run.shown;
}

// After an edit: a field left with its prompt as its value shows the prompt again.
void settle(RichRun& run) {
    if (run.IsField() && run.shown == run.Prompt()) run.shown.clear();
}

void deleteRange(RichAnswerBox& box, int start, int length) {
    if (length <= 0) return;
    const std::vector<RichCell> cells = box.Cells();
    start = std::clamp(start, 0, static_cast<int>(cells.size()));
    length = std::min(length, static_cast<int>(cells.size()) - start);
    if (length <= 0) return;
    const RichCell first = cells[static_cast<std::size_t>(start)];
    // All or nothing: a marker or a second run anywhere in the range leaves the text and the
    // selection untouched, so a deletion can't tear a field apart.
    for (int k = 0; k < length; ++k) {
        const RichCell& cell = cells[static_cast<std::size_t>(start + k)];
        if (cell.kind == RichCellKind::StartMarker || cell.kind == RichCellKind::EndMarker || cell.run != first.run)
            return;
    }
    RichRun& run = box.Answer.runs[static_cast<std::size_t>(first.run)];
    // Auto-inserted text and fields without a value part, which need four tildes, are left as they
    // are.
    if (run.kind == FieldKind::AutoInsert || (run.IsField() && !run.Editable())) return;
    std::string& text = editText(run);
    text.erase(static_cast<std::size_t>(first.offset), static_cast<std::size_t>(length));
    settle(run);
    // The selection shrinks to a caret where the deleted text began.
    box.SelStart = start;
    box.SelLength = 0;
}

bool insertText(RichAnswerBox& box, const std::string& typed) {
    // Must come before the region is looked up, because the deletion moves the caret and shortens
    // the run.
    if (box.SelLength > 0) deleteRange(box, box.SelStart, box.SelLength);
    Region region = regionAt(box, box.SelStart);
    if (region.field) {
        RichRun& run = box.Answer.runs[static_cast<std::size_t>(region.run)];
        if (run.kind == FieldKind::AutoInsert || !run.Editable()) return false;
        // Has to be read before editText, which fills an empty field with its prompt. Typing "a"
        // over the prompt "Trust" then gives "a" and not "aTrust".
        const bool prompt = run.shown.empty();
        std::string& text = editText(run);
        if (prompt) {
            // The prompt was selected and is replaced.
            text.clear();
            region.offset = 0;
        }
        text.insert(static_cast<std::size_t>(std::min<int>(region.offset, static_cast<int>(text.size()))), typed);
        settle(run);
    } else {
        RichRun& run = runFor(box, region);
        run.shown.insert(static_cast<std::size_t>(std::min<int>(region.offset, static_cast<int>(run.shown.size()))),
                         typed);
    }
    // The caret after the typed text: found again from the model.
    const std::vector<RichCell> cells = box.Cells();
    // Looks for the cell of the last typed character and sets the caret behind it. One character
    // typed at offset 3 is the cell with offset 3 of that run.
    for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
        const RichCell& cell = cells[static_cast<std::size_t>(k)];
        if (cell.run == region.run && (cell.kind == RichCellKind::Plain || cell.kind == RichCellKind::FieldText) &&
            cell.offset == region.offset + static_cast<int>(typed.size()) - 1) {
            box.SelStart = k + 1;
            break;
        }
    }
    box.SelLength = 0;
    return true;
}

bool isMarker(const std::vector<RichCell>& cells, int index) {
    // An index outside the cells is no marker, so callers may ask about the place behind the last
    // cell.
    if (index < 0 || index >= static_cast<int>(cells.size())) return false;
    const RichCellKind kind = cells[static_cast<std::size_t>(index)].kind;
    return kind == RichCellKind::StartMarker || kind == RichCellKind::EndMarker;
}

// A range test, so it depends on the arrow codes lying together from Left to Down.
bool isArrow(int keyCode) { return keyCode >= keys::Left && keyCode <= keys::Down; }

// The caret's field still showing a prompt: its whole text selected, so a key replaces it.
void selectPrompt(Engine& engine, RichAnswerBox& box) {
    const std::vector<RichCell> cells = box.Cells();
    // Widens from the caret to the nearest marker on both sides, which in a field gives the whole
    // of its text. The forward walk stops at 20000 cells.
    int start = std::clamp(box.SelStart, 0, static_cast<int>(cells.size()));
    while (start > 0 && !isMarker(cells, start - 1)) --start;
    int end = start;
    while (end < static_cast<int>(cells.size()) && end - start < 20000 && !isMarker(cells, end)) ++end;
    std::string text;
    for (int k = start; k < end; ++k) {
        const RichCell& cell = cells[static_cast<std::size_t>(k)];
        text +=
            box.Answer.runs[static_cast<std::size_t>(cell.run)].DisplayText()[static_cast<std::size_t>(cell.offset)];
    }
    (void)engine;
    bool prompt = std::find(FixedPrompts.begin(), FixedPrompts.end(), text) != FixedPrompts.end();
    // Row 0 of the table is blank, and index 3 is the fourth part, the prompt. The text is
    // compared with the prompts of all the fields, not just with that of its own.
    for (std::size_t k = 1; k < box.InlineFieldTable.size() && !prompt; ++k) {
        const std::string& entry = box.InlineFieldTable[k][3];
        prompt = !entry.empty() && entry == text;
    }
    if (prompt && !text.empty()) {
        box.SelStart = start;
        // With the prompt selected, the next character replaces it and Delete removes it in one
        // go.
        box.SelLength = end - start;
    }
}

// Row 0 stays blank, so fields count from 1. The rows are grouped by kind, free type first, then
// auto-insert, then list, and follow the answer's order only within a kind.
void fillFieldTable(RichAnswerBox& box) {
    box.InlineFieldTable.assign(1, {});
    for (FieldKind kind : {FieldKind::FreeType, FieldKind::AutoInsert, FieldKind::List}) {
        for (const RichRun& run : box.Answer.runs) {
            if (run.kind != kind) continue;
            std::array<std::string, 5>& row = box.InlineFieldTable.emplace_back();
            for (int part = 1; part <= 5; ++part) row[static_cast<std::size_t>(part - 1)] = run.Part(part);
        }
    }
}

std::string storedRichAnswer(Engine& engine, int question) { return StoredAnswerAt(engine, question); }

// The model filled again from the store (the auto-insert refresh may have changed it).
void reload(Engine& engine, RichAnswerBox& box) {
    // The caret and selection are kept by position and cut to the new length, as the text read
    // back may be shorter.
    const int start = box.SelStart, length = box.SelLength;
    box.Answer = RichAnswer::Parse(storedRichAnswer(engine, box.Question));
    fillFieldTable(box);
    box.SelStart = std::clamp(start, 0, box.Length());
    box.SelLength = std::clamp(length, 0, box.Length() - box.SelStart);
}

}  // namespace

// Ordered as MarkerSlot counts: a start and an end for list, free type and auto-insert.
const std::array<const char*, 6> MarkerFileNames = {"a3BlueStart1.rtg", "a3BlueDown1.rtg", "a3GreenStart1.rtg",
                                                    "a3GreenDown1.rtg", "a3RedStart1.rtg", "a3RedDown1.rtg"};

int MarkerSlot(FieldKind kind, bool end) {
    // The end of a list field is 0 + 1 = 1, the start of a free type field is 2, and the end of an
    // auto-insert is 4 + 1 = 5.
    const int base = kind == FieldKind::List ? 0 : kind == FieldKind::FreeType ? 2 : 4;
    return base + (end ? 1 : 0);
}

// Gives the n-th part between tildes, for n from 1 to 6. With "A~B~C" the starts behind the tildes
// are 2 and 4 and the missing ones count as 6, so part 2 is "B", part 3 is "C" and part 4 is
// empty. Text without a tilde has no parts at all, not even a first one.
std::string GetTildeField(const std::string& text, int n) {
    if (n < 1 || n > 6) return {};
    std::array<std::size_t, 7> p{};  // 1-based positions; size + 1 where there is none
    const std::size_t missing = text.size() + 1;
    const std::size_t first = text.find('~');
    p[1] = first == std::string::npos ? 0 : first + 1;
    std::size_t from = p[1];
    for (int k = 2; k <= 6; ++k) {
        const std::size_t next = from == 0 || from >= missing ? std::string::npos : text.find('~', from);
        p[static_cast<std::size_t>(k)] = next == std::string::npos ? missing : next + 1;
        from = p[static_cast<std::size_t>(k)];
    }
    if (n == 1) return p[1] == 0 ? std::string() : text.substr(0, p[1] - 1);
    const std::size_t before = p[static_cast<std::size_t>(n - 1)], at = p[static_cast<std::size_t>(n)];
    // An earlier tilde that is missing means the part doesn't exist.
    if (before == 0 || before >= missing || at <= before) return {};
    return text.substr(before, at - before - 1);
}

std::string RichRun::Inside() const {
    // Plain runs and text too short for two brackets have no inside.
    if (!IsField() || stored.size() < 2) return {};
    return stored.substr(1, stored.size() - 2);
}

// The value stands behind the fourth tilde, so a field with fewer has nothing to edit.
bool RichRun::Editable() const { return IsField() && tildesIn(Inside()) >= 4; }

std::string RichRun::Value() const {
    const std::string inside = Inside();
    std::size_t at = std::string::npos;
    // Steps over four tildes and takes the rest, so a value may contain tildes itself, which
    // GetTildeField would cut at.
    for (int k = 0; k < 4; ++k) {
        at = inside.find('~', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    return inside.substr(at + 1);
}

std::string RichRun::DisplayText() const {
    if (!IsField()) return shown;
    // An empty shown text stands for a field without a value, and the prompt takes its place in
    // the box.
    return shown.empty() ? RichShownForm(Prompt()) : shown;
}

std::string RichRun::Write() const {
    // Text that wasn't edited goes back exactly as stored. Rebuilding it would lose blanks: "a &&
    // b" is shown as two lines and would come back as "a&&b".
    if (!IsField()) return RichShownForm(stored) == shown ? stored : RichStoredForm(shown);
    const std::string inside = Inside();
    const std::string value = Value();
    if (!Editable() || RichShownForm(value) == shown) return stored;
    // Keeps the front of the field up to and including the fourth tilde and puts the new value
    // behind it.
    return "[" + inside.substr(0, inside.size() - value.size()) + RichStoredForm(shown) + "]";
}

RichAnswer RichAnswer::Parse(const std::string& stored) {
    RichAnswer answer;
    // The first two characters are held apart from the text and put back by Write; a shorter
    // answer is all prefix.
    answer.prefix = stored.substr(0, std::min<std::size_t>(2, stored.size()));
    const std::string text = stored.size() > 2 ? stored.substr(2) : std::string();
    std::string plain;
    // Gathers the characters between two fields into one run, so two plain runs never stand next
    // to each other after parsing.
    const auto flushPlain = [&] {
        if (plain.empty()) return;
        answer.runs.push_back({FieldKind::None, plain, RichShownForm(plain)});
        plain.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = 0;
        // A "[" that begins no field is added to the plain text like any other character.
        const FieldKind kind = text[at] == '[' ? fieldAt(text, at, end) : FieldKind::None;
        if (kind == FieldKind::None) {
            plain += text[at++];
            continue;
        }
        flushPlain();
        RichRun field{kind, text.substr(at, end - at + 1), {}};
        field.shown = RichShownForm(field.Value());
        answer.runs.push_back(field);
        at = end + 1;
    }
    // Text behind the last field would be lost without this.
    flushPlain();
    return answer;
}

// Straight after Parse this gives the stored text back byte for byte, because runs that weren't
// edited return what they were made from.
std::string RichAnswer::Write() const {
    std::string text;
    for (const RichRun& run : runs) text += run.Write();
    return prefix + text;
}

bool RichAnswer::HasFields() const {
    return std::any_of(runs.begin(), runs.end(), [](const RichRun& run) { return run.IsField(); });
}

std::string RichStoredForm(const std::string& shown) {
    std::string text;
    for (char c : shown) {
        // A line end becomes "&&" and a carriage return is dropped, so "a\r\nb" is stored as
        // "a&&b".
        if (c == '\n')
            text += "&&";
        else if (c == '\r')
            continue;
        else if (c == '$')
            text += '\xA7';
        else
            text += c;
    }
    return text;
}

std::string RichShownForm(const std::string& stored) {
    // The forms with blanks come first. If the bare "&&" were replaced first, the blanks around it
    // would stay at the line ends.
    std::string text = Replace(stored, " && ", "\n");
    text = Replace(text, " &&", "\n");
    text = Replace(text, "&& ", "\n");
    text = Replace(text, "&&", "\n");
    return Replace(text, "\xA7", "$");
}

// Cuts out the whole item around the marker, from the "[subject" before its field up to and
// including the "below]" after it. Positions count from 1 with 0 for not found, and if any of the
// landmarks is missing the text is returned unchanged. One call removes one item.
std::string RemoveTrustItem(const std::string& text) {
    const int marker = InStr(text, RemoveMarker);
    if (marker == 0) return text;
    const int open = InStrRev(text, "[", marker);
    if (open == 0) return text;
    const int subject = InStrRev(text, "[subject", open);
    const int close = InStr(text, "]", marker);
    if (subject == 0 || close == 0) return text;
    const int below = InStr(text, "below]", close);
    if (below == 0) return text;
    // The 6 is the length of "below]", so the text goes on right behind it.
    return Left(text, subject - 1) + Mid(text, below + 6);
}

// The colour also tells the key handlers what kind of field the caret is in, so the three kinds
// must have different colours.
Colour FieldColour(FieldKind kind) {
    switch (kind) {
        case FieldKind::List: return ListBlue;
        case FieldKind::FreeType: return FreeTypeGreen;
        case FieldKind::AutoInsert: return AutoInsertRed;
        case FieldKind::None: break;
    }
    return ColourBlack;
}

// Each marker takes one cell, so "ab" followed by a field "x" makes 2 + 3 = 5 cells, and a cell's
// index is its position in the box. A field without a value has the cells of its prompt.
std::vector<RichCell> RichAnswerBox::Cells() const {
    std::vector<RichCell> cells;
    for (int r = 0; r < static_cast<int>(Answer.runs.size()); ++r) {
        const RichRun& run = Answer.runs[static_cast<std::size_t>(r)];
        const int length = static_cast<int>(run.DisplayText().size());
        if (!run.IsField()) {
            for (int k = 0; k < length; ++k) cells.push_back({RichCellKind::Plain, r, k});
            continue;
        }
        cells.push_back({RichCellKind::StartMarker, r, 0});
        for (int k = 0; k < length; ++k) cells.push_back({RichCellKind::FieldText, r, k});
        cells.push_back({RichCellKind::EndMarker, r, 0});
    }
    return cells;
}

// Puts one character for each cell, markers included, so positions in this text and in Cells
// agree.
std::string RichAnswerBox::Text() const {
    std::string text;
    for (const RichCell& cell : Cells()) {
        const RichRun& run = Answer.runs[static_cast<std::size_t>(cell.run)];
        if (cell.kind == RichCellKind::StartMarker)
            text += '\x01';
        else if (cell.kind == RichCellKind::EndMarker)
            text += '\x02';
        else
            text += run.DisplayText()[static_cast<std::size_t>(cell.offset)];
    }
    return text;
}

Colour RichAnswerBox::ColourAt(int index) const {
    const std::vector<RichCell> cells = Cells();
    if (index < 0 || index >= static_cast<int>(cells.size())) return ColourBlack;
    // A marker has the colour of its field.
    return FieldColour(Answer.runs[static_cast<std::size_t>(cells[static_cast<std::size_t>(index)].run)].kind);
}

Colour RichAnswerBox::SelectionColour() const {
    // Without a selection the caret's region decides, so a caret right behind an end marker is in
    // black text.
    const Region region = regionAt(*this, SelStart);
    const Colour caret =
        region.field ? FieldColour(Answer.runs[static_cast<std::size_t>(region.run)].kind) : ColourBlack;
    if (SelLength <= 0) return caret;
    Colour colour = ColourAt(SelStart);
    for (int k = SelStart + 1; k < SelStart + SelLength; ++k)
        if (ColourAt(k) != colour) return -1;
    return colour;
}

// Cuts a selection down until it holds no marker, so that an edit stays within one stretch of
// text. One without markers is left alone.
void RichAnswerBox::selCheck() {
    const std::vector<RichCell> cells = Cells();
    const int size = static_cast<int>(cells.size());
    const int s = std::clamp(SelStart, 0, size);
    const int length = std::clamp(SelLength, 0, size - s);
    int first = -1, last = -1;
    for (int k = s; k < s + length; ++k) {
        if (!isMarker(cells, k)) continue;
        if (first < 0) first = k;
        last = k;
    }
    if (first < 0) return;
    // With the mouse beyond the start, the part before the first marker stays: cells 3 to 8 with a
    // marker at 6 become 3 to 5. Otherwise the part next to the place of the mouse press stays:
    // pressed at 9, the same selection becomes 7 and 8.
    if (s < MouseCharIndex) {
        SelStart = s;
        SelLength = first - s;
    } else {
        const int anchor = std::clamp(MouseDownCharIndex, s, size);
        int lastBefore = -1;
        for (int k = s; k < anchor; ++k)
            if (isMarker(cells, k)) lastBefore = k;
        SelStart = lastBefore < 0 ? s : lastBefore + 1;
        SelLength = anchor - SelStart;
        (void)last;
    }
}

std::string RichAnswerBox::TooltipFor(Colour colour) {
    if (colour == ColourWhite) return {};
    if (colour == AutoInsertRed) return "Auto inserted text. No user edit possible";
    if (colour == FreeTypeGreen) return "Free type text here.";
    if (colour == ListBlue) return "Mouse Click on down arrow to select from list.";
    return "User editing of this text is possible.";
}

void LoadStripButtonImages(Engine& engine) {
    MarkerFragments& markers = richBox(engine).Markers;
    const std::filesystem::path folder = engine.paths().toHost(engine.session().NewDataPath);
    // A file that can't be read leaves its text empty, and loaded is set all the same.
    for (std::size_t k = 0; k < MarkerFileNames.size(); ++k) markers.text[k] = readWhole(folder / MarkerFileNames[k]);
    markers.loaded = true;
}

bool RichAnswerEdition(Engine& engine) { return richEdition(engine); }

void HideRichAnswerBox(Engine& engine) {
    RichAnswerBox& box = richBox(engine);
    box.Visible = false;
    ++box.Hides;
    // The pop-up list belongs to a field of this box and can't stay open without it.
    HidePopupList(engine);
}

void SetupRichAnswerBox(Engine& engine, int strip, int question) {
    if (!richEdition(engine)) return;
    PageModel& page = engine.page();
    RichAnswerBox& box = richBox(engine);
    // The earlier setting is put back at the end, so a caller that has already suppressed events
    // stays suppressed.
    const bool kept = page.SuppressUiEvents;
    page.SuppressUiEvents = true;
    // A question without the focus is treated as having no fields, which leads to the box being
    // hidden.
    const std::string stored = question == page.FocusedQuestion ? storedRichAnswer(engine, question) : std::string();
    const bool fields = has(stored, "[FREETYPE") || has(stored, "[INSERT") || has(stored, "[AUTO-INSERT");
    if (fields && strip >= 0 && strip < StripCount) {
        box.Question = question;
        box.Strip = strip;
        // The rich box takes the place of the strip's ordinary answer box, 110 to the right, and
        // that one is hidden.
        AnswerBox& under = page.Qtxt(strip * 10);
        box.Left = under.Left + 110;
        box.Top = under.Top;
        box.Width = under.Width;
        box.Height = under.Height;
        box.FontSize = under.FontSize;
        under.Visible = false;
        box.Answer = RichAnswer::Parse(stored);
        fillFieldTable(box);
        // The caret keeps its place as far as the new text allows; the selection is dropped.
        box.SelStart = std::clamp(box.SelStart, 0, box.Length());
        box.SelLength = 0;
        box.Visible = true;
        ++box.Setups;
    } else if (!fields || strip == box.Strip) {
        HideRichAnswerBox(engine);
    }
    page.SuppressUiEvents = kept;
}

bool RichKeyDown(Engine& engine, int keyCode, int shift) {
    PageModel& page = engine.page();
    RichAnswerBox& box = richBox(engine);
    if (keyCode == keys::Enter) {
        // Enter leaves the answer for the next question, and with Shift for the previous one.
        int code = (shift & keys::ShiftMask) != 0 ? keys::PreviousQuestion : keys::NextQuestion;
        int none = 0;
        page.FocusEntryMode = 2;
        PageKeyDown(engine, code, none);
        return true;
    }
    const Colour colour = box.SelectionColour();
    if (keyCode == keys::F1 && colour == ListBlue) {
        OpenPopupAtCaret(engine);
        return true;
    }
    // Auto-inserted text can't be edited, so keys other than the arrows end here with a beep.
    if (colour == AutoInsertRed && !isArrow(keyCode)) {
        SoundBeep(engine);
        return true;
    }
    const std::vector<RichCell> cells = box.Cells();
    // Delete before a marker and Backspace behind one are taken without effect, so a field keeps
    // both its ends.
    if (keyCode == keys::Delete && box.SelLength == 0 && isMarker(cells, box.SelStart)) return true;
    if (keyCode == keys::Backspace && box.SelLength == 0 && box.SelStart > 0 && isMarker(cells, box.SelStart - 1))
        return true;
    // Done at key down so that the prompt is already selected when RichKeyPress inserts the
    // character.
    if ((colour == ListBlue || colour == FreeTypeGreen) && !isArrow(keyCode)) selectPrompt(engine, box);
    if (keyCode == keys::Delete || keyCode == keys::Backspace) {
        // The key is still taken when writing isn't allowed, so the box doesn't change either.
        if (!PageWritesAllowed(engine)) return true;
        if (box.SelLength > 0)
            deleteRange(box, box.SelStart, box.SelLength);
        else if (keyCode == keys::Delete)
            deleteRange(box, box.SelStart, 1);
        else if (box.SelStart > 0)
            deleteRange(box, box.SelStart - 1, 1);
        RichWriteBack(engine);
        return true;
    }
    // Other keys go on to RichKeyPress.
    return false;
}

void RichKeyPress(Engine& engine, int& keyAscii) {
    RichAnswerBox& box = richBox(engine);
    // These characters must not reach the text; Enter and Backspace have been handled in
    // RichKeyDown.
    if (keyAscii == keys::Tab || keyAscii == keys::Enter || keyAscii == keys::Backspace) {
        keyAscii = 0;
        return;
    }
    if (keyAscii < 32 || keyAscii > 255) {
        keyAscii = 0;
        return;
    }
    const char c = static_cast<char>(keyAscii);
    // Cleared on this path too, since the character enters the box through the model and not
    // through the key itself.
    keyAscii = 0;
    // These would break the stored field syntax.
    if (c == '[' || c == ']' || c == '~' || c == '{' || c == '}' || box.SelectionColour() == AutoInsertRed ||
        !PageWritesAllowed(engine)) {
        SoundBeep(engine);
        return;
    }
    // Refused in a field that has no value part.
    if (!insertText(box, std::string(1, c))) {
        SoundBeep(engine);
        return;
    }
    RichWriteBack(engine);
}

void RichSelectionChanged(Engine& engine, int start, int length) {
    RichAnswerBox& box = richBox(engine);
    box.SelStart = std::clamp(start, 0, box.Length());
    box.SelLength = std::clamp(length, 0, box.Length() - box.SelStart);
    // Comes after the clamping, so a selection that runs over a marker is cut at once.
    box.selCheck();
}

void RichMouseDown(Engine& engine, double x, double y, int charIndex) {
    RichAnswerBox& box = richBox(engine);
    // OpenPopupAtCaret uses these coordinates later to place the list when it is opened by key.
    box.MouseDownX = x;
    box.MouseDownY = y;
    box.MouseDownCharIndex = charIndex;
    box.selCheck();
    HidePopupList(engine);
}

void RichMouseMove(Engine& engine, int buttons, double /*x*/, double /*y*/, int charIndex) {
    RichAnswerBox& box = richBox(engine);
    // Cuts the selection while either of the first two buttons is held, using the mouse index of
    // the move before.
    if ((buttons & 3) != 0) box.selCheck();
    box.MouseCharIndex = charIndex;
}

void RichWriteBack(Engine& engine) {
    PageModel& page = engine.page();
    // Stops a second write back from starting while the box is being set up or a first one is at
    // work.
    if (page.SuppressUiEvents) return;
    RichAnswerBox& box = richBox(engine);
    box.selCheck();
    page.SuppressUiEvents = true;
    Session& session = sessionOf(engine);
    const int kept = session.CurrentQuestion;
    // The store name and the auto-insert refresh work with the focused question; the caller's
    // question is put back after both.
    session.CurrentQuestion = page.FocusedQuestion;
    std::string slot;
    const std::string name = storeNameOf(engine, slot);
    std::string text = box.Answer.Write();
    // The two prefix characters are split off so that the removal and the replacement below touch
    // the text alone.
    const std::string prefix = text.substr(0, std::min<std::size_t>(2, text.size()));
    std::string body = RemoveTrustItem(text.size() > 2 ? text.substr(2) : std::string());
    // Runs that weren't edited come back as stored and may still hold a "$", which RichStoredForm
    // would have changed only in edited ones.
    body = Replace(body, "$", "\xA7");
    text = prefix + body;
    const std::string before = engine.store().Look(name, "ANY");
    // An unchanged answer neither enables saving nor marks the document for an update.
    if (text != before && PageWritesAllowed(engine)) {
        QuestionPresentation& p = engine.presentation();
        if (IsSaveMarkSuppressed(engine) == 0 && p.Options.NoSaveRequired == 0)
            engine.commands().SetCommandEnabled("save", 1);
        if (p.Options.NoDocUpdate == 0) {
            page.UpdateRequired = 1;
            engine.documentView().ShowUpdateRequired();
        }
        engine.store().Write(name, text);
    }
    // Must follow the store write, so that the refresh works from the new answer.
    updateAutoInserts(engine);
    session.CurrentQuestion = kept;
    // Reads the model back from the store, which takes in the refreshed auto-inserts and the
    // removal of an item. If the write wasn't allowed, the box returns to the stored answer.
    reload(engine, box);
    page.AnswerEditState = 1;
    page.SuppressUiEvents = false;
}

}  // namespace torvaline
