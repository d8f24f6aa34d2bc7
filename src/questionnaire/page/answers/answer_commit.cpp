// The commit resolves the pending edit to an entry of the answer-area list (a picked value
// lands in the question's first text box; an emptied box falls back to the question's last
// choice area), works out the stored value from the store name's index mark, the box's
// text and its pattern, writes it when it differs from the value before the edit, writes
// the question's status letter, redraws its choice areas, checks entered shares, and for
// choices re-evaluates the question list and positions the page.
#include "document/assembly/wording/spouse_wording.h"
#include "foundation/system/main_commands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/messages.h"
#include "foundation/text/amount_layout.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/answers/answer_values.h"
#include "questionnaire/presentation/development_status.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/store/answer_forms.h"
#include "session/dialogs/view_commands.h"
#include "session/users/client_references.h"
#include "store/answers/gift_records.h"
#include "store/answers/standard_answers.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose answer AIN1H chooses the language.
constexpr CodeList languageAnswerEditions = "a2";

// An answer-area entry: kind 1, area code 2, question 3-4 (EncodeNumber2), ordinal 5.
constexpr std::size_t EntryWidth = 5;
// Offsets count from 0, one less than the positions given above.
constexpr std::size_t KindAt = 0, CodeAt = 1, QuestionAt = 2, OrdinalAt = 4;

constexpr Colour ShareErrorColour = Rgb(0, 0, 255);
constexpr int ExclamationIcon = 48;
constexpr int ArrowPointer = 1;

// The editions that keep gift records beside the gifts' answer.
constexpr CodeList giftRecordEditions = "d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6 d9 d5 a3";

// ifA and ifB are the wording swaps to run when the stored answer's letter is A or B.
struct PartnerSwap {
    std::string_view name;
    std::string_view ifA, ifB;
};
constexpr std::array<PartnerSwap, 4> partnerSwaps = {{
    {"ANSIN24F", "HUSBANDS-PARTNERS", "PARTNERS-HUSBANDS"},
    {"ANSIN24X", "HUSBANDS-PARTNERS", "PARTNERS-HUSBANDS"},
    {"ANSIN24G", "WIFES-PARTNERS", "PARTNERS-WIFES"},
    {"ANSIN24Y", "WIFES-PARTNERS", "PARTNERS-WIFES"},
}};

// A decoded copy of one list entry. Its offset is valid only as long as the list it came from is
// not changed.
struct AreaEntry {
    std::size_t at = 0;  // offset of the entry in the list
    char kind = 0;
    int code = 0;
    int question = 0;
    int ordinal = 0;
};

// The caller must make sure that five bytes follow `at`. Code and ordinal are read as unsigned
// bytes, so values above 127 do not turn negative.
AreaEntry entryAt(const std::string& list, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(list[at + k]); };
    return {at, list[at + KindAt], byte(CodeAt), DecodeNumber2(std::string_view(list).substr(at + QuestionAt, 2)),
            byte(OrdinalAt)};
}

// A short tail is ignored: a list of 12 bytes yields the entries at 0 and 5.
std::vector<AreaEntry> entriesOf(const std::string& list) {
    std::vector<AreaEntry> entries;
    for (std::size_t at = 0; at + EntryWidth <= list.size(); at += EntryWidth) entries.push_back(entryAt(list, at));
    return entries;
}

// The key is the entry's first two bytes, kind and area code. The first match wins, and a key of
// any other length matches nothing.
std::optional<AreaEntry> findEntry(const std::string& list, const std::string& key) {
    for (const AreaEntry& entry : entriesOf(list))
        if (list.compare(entry.at, 2, key) == 0) return entry;
    return std::nullopt;
}

// Changes the second character only, and leaves names that begin with * or # alone.
std::string upperSecond(std::string name) {
    if (name.size() > 1 && name[0] != '*' && name[0] != '#' && name[1] >= 'a' && name[1] <= 'z')
        name[1] = static_cast<char>(name[1] - 'a' + 'A');
    return name;
}

// Ten area codes belong to each strip, so code 37 lies on strip 3.
int stripOf(int areaCode) { return areaCode / 10; }

// One object serves one commit. resolveArea fills key_, entry_ and slot_, and run then sets name_;
// the later steps read these members, so they cannot run before them.
class Commit {
public:
    Commit(Engine& engine, std::string mode) : engine_(engine), page_(engine.page()), mode_(std::move(mode)) {}
    void run();

private:
    void markChange();
    bool resolveArea();
    std::string storeName();
    std::string indexMark();
    std::string typedText(int boxCode);
    std::string newValue(const std::string& mark);
    void blankMask(std::string& value);
    void writeStatus();
    bool shareRejected();
    void followUp();
    void refreshFileIdCaption();

    Engine& engine_;
    PageModel& page_;
    std::string mode_;
    std::string key_;
    AreaEntry entry_{};
    std::string slot_;
    std::string name_;
};

// Runs before the entry is resolved and the values are compared, so an edit that ends with the
// same value still marks the document and the save command, subject to the two options. A
// CalculationState other than 1 is left as it is.
void Commit::markChange() {
    QuestionPresentation& p = engine_.presentation();
    if (p.Options.NoDocUpdate == 0) {
        page_.UpdateRequired = 1;
        engine_.documentView().ShowUpdateRequired();
    }
    if (p.Options.NoSaveRequired == 0 && IsSaveMarkSuppressed(engine_) == 0)
        engine_.commands().SetCommandEnabled("save", true);
    if (page_.CalculationState == 1) page_.CalculationState = 2;
}

// Passes a copy of slot_, so the member still holds the table's text when run later uses it for
// the write.
std::string Commit::storeName() {
    std::string slot = slot_;
    std::string op = "STORENAME";
    std::string option;
    return engine_.store().AccessStore(slot, op, option);
}

// Finds the entry the edit belongs to; false (nothing written) when the list has none.
bool Commit::resolveArea() {
    Session& session = engine_.session();
    key_ = page_.PendingAnswerEdit;
    // Each pass looks up key_ again. A picked value moves to the question's first text entry; if
    // that box is empty, key_ becomes the last choice entry and the next pass finds it as kind C
    // and returns.
    for (int pass = 0; pass < 3; ++pass) {
        const std::optional<AreaEntry> found = findEntry(page_.AnswerBoxRegister, key_);
        if (!found) {
            page_.PendingAnswerEdit.clear();
            return false;
        }
        entry_ = *found;
        // The question is made current before the table is asked, as that call passes no question
        // number.
        page_.SectionQuestion = entry_.question;
        session.CurrentQuestion = entry_.question;
        slot_ = AccessQuestionTable(engine_, 2, "");
        std::string name = storeName();
        if (name == "AND92A  " && CodeIsOneOf(session.CompanyCode, giftRecordEditions))
            engine_.store().gifts().UpdateGiftRecords();
        name = upperSecond(name);
        // This answer is not written here: the flow is walked again, the standard answers are
        // merged with UI events suppressed, and false makes run stop.
        if (name == "ANSIN1K ") {
            page_.PendingAnswerEdit.clear();
            engine_.flow().WalkFromTop();
            page_.SuppressUiEvents = true;
            MergeStandardAnswers(engine_);
            page_.SuppressUiEvents = false;
            return false;
        }
        // The picked value is put into the text box first, because newValue later reads a typed
        // answer from the box and not from DialogResult.
        if (entry_.kind == 'P') {
            for (const AreaEntry& other : entriesOf(page_.AnswerBoxRegister)) {
                if (other.question != entry_.question || other.kind != 'T') continue;
                AnswerBox& box = page_.Qtxt(other.code);
                const std::string& mask = page_.StripMask[static_cast<std::size_t>(stripOf(other.code))];
                const std::string& picked = page_.DialogResult;
                if (box.Text != picked) {
                    page_.SuppressUiEvents = true;
                    const std::string shown = FormatAnswerText(session, picked, other.code, page_.StripMask);
                    // A mask that starts with '!' carries a fixed prefix. With "!AB" and the value
                    // "xyz" the box shows "ABxyz"; typedText takes the prefix off again.
                    box.Text = mask.starts_with('!') ? Mid(mask, 2) + shown : shown;
                    box.ForeColor = ColourBlack;
                    page_.SuppressUiEvents = false;
                }
                entry_ = other;
                key_ = page_.AnswerBoxRegister.substr(other.at, 2);
                break;
            }
            // A question with no text area keeps the picked entry itself.
            if (entry_.kind != 'T') return true;
        }
        if (entry_.kind != 'T') return true;
        if (!typedText(entry_.code).empty()) return true;
        std::optional<AreaEntry> lastChoice;
        for (const AreaEntry& other : entriesOf(page_.AnswerBoxRegister))
            if (other.question == entry_.question && other.kind == 'C') lastChoice = other;
        // Without a choice area to fall back on, the emptied box stays the target of the commit.
        if (!lastChoice) return true;
        key_ = page_.AnswerBoxRegister.substr(lastChoice->at, 2);
    }
    return true;
}

// Mid counts from 1, so the mask's length is just the position after its prefix: with "!AB" and
// "ABxyz" it reads from position 3 and gives "xyz".
std::string Commit::typedText(int boxCode) {
    const std::string& text = page_.Qtxt(boxCode).Text;
    const std::string& mask = page_.StripMask[static_cast<std::size_t>(stripOf(boxCode))];
    return mask.starts_with('!') ? Mid(text, static_cast<int>(mask.size())) : text;
}

// Looks up the question's own store name first and, if the index has nothing for it, a generic
// name made of a marker and the tail of the store name. The result decides in newValue whether the
// answer is stored as a bare letter or in the ">" form.
std::string Commit::indexMark() {
    QuestionIndex& index = engine_.questionIndex();
    const std::string upper = upperSecond(storeName());
    std::string mark = index.GetAnswerIndexEntry(0, 5, upper);
    const std::string name = storeName();
    if (!mark.empty()) return mark;
    const std::string variable = AccessQuestionTable(engine_, 1, "");
    if (variable == "DADD3   ") return "*";
    const std::string marker = variable.starts_with('#') ? "#" : "*";
    // The tail starts at the first lower-case letter from position 3 on. For "ANDx5   " that is
    // position 4, and the generic name is "*x5" padded with blanks to eight characters. 9 means
    // that no such letter was found.
    int first = 9;
    for (int k = 3; k <= 8; ++k) {
        const std::string c = Mid(name, k, 1);
        if (!c.empty() && c[0] >= 'a' && c[0] <= 'z') {
            first = k;
            break;
        }
    }
    const std::string generic = Left(Left(marker + Trim(Mid(name, first)) + Space(6), 8), 8);
    return index.GetAnswerIndexEntry(0, 5, generic);
}

// The result has one of three forms. Without the "*" mark it is the bare letter from the strip's
// tag; with it, a choice gives ">" and that letter, and a typed box gives ">", a letter made from
// the ordinal, and the text. Ordinal 2 with "150" gives ">B150", which is why other code reads the
// text from position 3.
std::string Commit::newValue(const std::string& mark) {
    const std::string tag = page_.Quest(std::clamp(page_.ClickedStrip, 0, StripCount - 1)).Tag;
    // The letters for the ordinals start at the tag's fourth character, which belongs to ordinal
    // 1.
    const std::string letter = Mid(tag, entry_.ordinal + 3, 1);
    if (mark != "*") return letter;
    if (key_[0] != 'T') return ">" + letter;
    const Session& session = engine_.session();
    const int strip = stripOf(entry_.code);
    std::string text =
        FormatAnswerNumber(session, typedText(entry_.code), static_cast<std::int16_t>(entry_.code), page_.StripMask);
    // The pattern is applied to the already formatted number, so the two steps must stay in this
    // order.
    text = FormatAmountByPattern(session, text, page_.StripMask[static_cast<std::size_t>(strip)]).text;
    if (text == "FEDT1") text.clear();
    return ">" + std::string(1, static_cast<char>(64 + entry_.ordinal)) + text;
}

// A masked box that holds only the mask's literal characters counts as emptied.
void Commit::blankMask(std::string& value) {
    const std::string& mask = page_.StripMask[static_cast<std::size_t>(stripOf(entry_.code))];
    if (mask.empty()) return;
    // Placeholder characters become blanks and the literals stay: "DD/MM/YYYY" becomes "  /  /
    // ". If the value's text equals that, nothing was typed.
    std::string skeleton = mask;
    for (char& c : skeleton)
        if (std::string_view("UL?#DMYC9").find(c) != std::string_view::npos) c = ' ';
    if (Mid(value, 3) == skeleton) {
        const std::string& second = engine_.presentation().Definition.AnswerChoices[2];
        value = UCase(second) == "N/A" ? std::string(">B") : Left(value, 2) + "?........?";
        // No real answer should equal this text, so the comparison in run sees a difference and
        // the emptied answer is written over the old one.
        page_.AnswerBeforeEdit = "NOTTHESAME!";
    }
    if (skeleton.find(',') != std::string::npos) value = AlignAmountText(value, mask).text;
}

// Runs whether or not a value was written. The first loop must reach the committed entry with
// StatusOrdinal at its place among the question's entries, since the table call gets no ordinal of
// its own. If it is the third entry, StatusOrdinal is 3 at that moment, and it goes on to the
// question's entry count.
void Commit::writeStatus() {
    page_.StatusOrdinal = 0;
    for (const AreaEntry& other : entriesOf(page_.AnswerBoxRegister)) {
        if (other.question != entry_.question) continue;
        ++page_.StatusOrdinal;
        if (other.at == entry_.at) AccessQuestionTable(engine_, 4, "");
    }
    page_.SuppressUiEvents = true;
    // Each choice area of the question is redrawn, with 1 for the committed entry and 0 for the
    // others, so an earlier choice does not stay marked.
    for (const AreaEntry& other : entriesOf(page_.AnswerBoxRegister))
        if (other.question == entry_.question && other.kind == 'C')
            ShowAnswerValue(engine_, other.code, other.at == entry_.at ? 1 : 0, 0);
    page_.SuppressUiEvents = false;
    page_.PendingAnswerEdit.clear();
}

// Returns true when run must stop before the follow-up. The answer has already been stored by then
// and is not taken back; the user is told and the box is coloured.
bool Commit::shareRejected() {
    if (mode_ != "CheckPtg" || (name_ != "_D286   " && name_ != "_D786   ")) return false;
    const std::string total = engine_.store().Look(name_ == "_D286   " ? "PTGCHK" : "SPTGCHK", "ANY");
    // A total in the ">" form has its number from position 3, behind the mark and the letter.
    const double v = Val(total.starts_with('>') ? Mid(total, 3) : total);
    AnswerBox& box = page_.Qtxt(entry_.code);
    if (v <= 100) {
        box.ForeColor = ColourBlack;
        return false;
    }
    box.ForeColor = ShareErrorColour;
    std::string prompt;
    // 9999 does not count as a real total here but selects the invalid-value message.
    if (v == 9999) {
        prompt = "You have entered an\r\ninvalid % Value\r\nin your entry of " + box.Text + "%";
    } else {
        // Cuts the excess to two decimals. The small addend makes up for binary rounding: 100.07 -
        // 100 times 100 comes out just under 7 and would otherwise be cut to 0.06.
        const double over = std::trunc((v - 100) * 100 + 1e-9) / 100;
        prompt = "You have over allocated by" + Str(over) + "%\r\nin your entry of " + RTrim(box.Text) + "%";
    }
    prompt += "\r\n(Shown in Blue)\r\nPlease review this!";
    engine_.messages().ShowMessage("% Error", prompt, ExclamationIcon);
    page_.ShareRejected = 1;
    page_.PendingAnswerEdit.clear();
    page_.SkipPendingPosition = true;
    return true;
}

// Does nothing when the first two names are both blank. Names are compared without trailing
// blanks, because store names come padded to eight characters.
void Commit::refreshFileIdCaption() {
    const std::array<std::string, 4>& names = engine_.company().FileIdStores;
    if (Trim(names[0]).empty() && Trim(names[1]).empty()) return;
    const std::string committed = RTrim(name_);
    for (const std::string& name : names)
        if (!Trim(name).empty() && RTrim(name) == committed) {
            engine_.commands().SetCurrentFileCaption(" " + ComposeFileIdText(engine_, 0));
            return;
        }
}

void Commit::followUp() {
    Session& session = engine_.session();
    // The list is rebuilt before the strips are positioned, so the page is laid out on the
    // questions that the new answer leaves in it.
    RebuildQuestionList(engine_, "");
    page_.AnswerEditState = 0;
    refreshFileIdCaption();
    page_.HighlightedQuestion = 0;
    int focused = page_.FocusedQuestion;
    PositionQuestionStrips(engine_, focused, 1, 0);
    const std::string key8 = Left(name_ + Space(8), 8);
    for (const PartnerSwap& swap : partnerSwaps) {
        if (key8 != swap.name) continue;
        // The stored form is ">" and a letter, so the letter is at position 2. Any other letter,
        // or no answer, swaps nothing.
        const std::string letter = Mid(engine_.store().Look(std::string(swap.name)), 2, 1);
        if (letter == "A") SwapPartnerWording(engine_, std::string(swap.ifA));
        if (letter == "B") SwapPartnerWording(engine_, std::string(swap.ifB));
    }
    if (name_ == "AND92A  " && CodeIsOneOf(session.CompanyCode, giftRecordEditions)) {
        engine_.store().gifts().UpdateGiftRecords();
        // The gift records have just changed, so the list rebuilt at the top is rebuilt once more,
        // this time in full.
        RebuildQuestionList(engine_, "FULL");
    }
    if (name_ == "AIN1H   " && CodeIsOneOf(session.CompanyCode, languageAnswerEditions)) {
        // B selects language 2; any other answer, or none, selects 1. OtherLanguage is set before
        // the store call and CurrentLanguage after it, and this order must be kept.
        const int language = Mid(engine_.store().Look("AIN1H", "ANY"), 2, 1) == "B" ? 2 : 1;
        session.OtherLanguage = language;
        std::string name = "CDICHANGE";
        std::string op;
        std::string option;
        engine_.store().AccessStore(name, op, option);
        session.CurrentLanguage = language;
        ApplyQuestionnaireLanguage(engine_);
    }
}

// Resolves the entry, builds the value, compares it with the old one, writes, and then updates the
// page. Each early return after the first leaves PendingAnswerEdit empty, so the same edit is not
// committed twice.
void Commit::run() {
    engine_.SetMousePointer(ArrowPointer);
    if (page_.PendingAnswerEdit.empty()) return;
    page_.AnswerCommitted = 0;
    if (!PageWritesAllowed(engine_)) {
        page_.PendingAnswerEdit.clear();
        return;
    }
    markChange();
    if (!resolveArea()) return;
    // Must follow resolveArea, which makes the question current and fills slot_.
    const std::string mark = indexMark();
    name_ = storeName();
    std::string value = newValue(mark);
    blankMask(value);
    // A date typed only in part is not an answer: the question keeps the one it had.
    if (mark == "*" &&
        IsIncompleteDate(Mid(value, 3), page_.StripMask[static_cast<std::size_t>(stripOf(entry_.code))])) {
        page_.PendingAnswerEdit.clear();
        return;
    }
    // A later field of a question with several keeps its answer under its own store name;
    // the value before the edit is then that name's.
    const std::string fieldCell =
        key_[0] == 'T' ? FieldStoreCellOf(engine_, entry_.question, entry_.ordinal) : std::string();
    // The blank-mask text placed in AnswerBeforeEdit plays no part for a field with its own store
    // name, as its old value is read from the store.
    const std::string before = fieldCell.empty() ? page_.AnswerBeforeEdit : engine_.store().Look(fieldCell, "ANY");
    if (!fieldCell.empty() && value != before) {
        engine_.store().Write(fieldCell, value);
        page_.AnswerCommitted = 1;
        page_.AnswerEditState = 1;
    } else if (fieldCell.empty() && value != page_.AnswerBeforeEdit) {
        std::string slot = slot_;
        std::string op = "PLACE";
        // The call gets copies of slot and value, since value is still needed below for
        // AnswerBeforeEdit.
        std::string written = value;
        engine_.store().AccessStore(slot, op, written);
        page_.AnswerCommitted = 1;
        if (mark != "*") {
            page_.AnswerBeforeEdit = value;
        } else {
            page_.AnswerEditState = 1;
            if (!mode_.empty()) page_.AnswerBeforeEdit = value;
        }
    }
    writeStatus();
    if (shareRejected()) return;
    // An unchanged value, or a typed one under a mode other than "Text", ends here with just the
    // caption refreshed, without the rebuild and repositioning of followUp.
    if (page_.AnswerCommitted == 0 || (mode_ != "Text" && key_[0] != 'C')) {
        refreshFileIdCaption();
        return;
    }
    followUp();
}

}  // namespace

void SaveCurrentAnswer(Engine& engine, const std::string& mode) {
    Commit commit(engine, mode);
    commit.run();
}

void SaveCurrentAnswer(Engine& engine) { SaveCurrentAnswer(engine, ""); }

bool IsIncompleteDate(const std::string& text, const std::string& mask) {
    const std::size_t dayAt = mask.find("DD");
    const std::size_t monthAt = mask.find("MM");
    const std::size_t yearAt = mask.find("YY");
    // A mask lacking any of the three parts is no date mask, and its text is never called
    // incomplete.
    if (dayAt == std::string::npos || monthAt == std::string::npos || yearAt == std::string::npos) return false;
    // The unanswered mark is no date at all.
    if (text.find('?') != std::string::npos) return false;
    // Only places that the mask marks D, M or Y count, so the separators alone, as in "  /  /
    // ", do not make a date that was begun.
    bool typed = false;
    for (std::size_t at = 0; at < mask.size() && at < text.size(); ++at)
        if (std::string_view("DMY").find(mask[at]) != std::string_view::npos && text[at] != ' ') typed = true;
    if (!typed) return false;
    // The number in the run of `slot` places from `at`; -1 when a place is not a digit (blanks
    // before the first digit allowed where `leadingBlanks`).
    const auto field = [&](std::size_t at, char slot, bool leadingBlanks) {
        std::size_t end = at;
        while (end < mask.size() && mask[end] == slot) ++end;
        // The text ends inside this run of places, so the part is missing.
        if (end > text.size()) return -1;
        // Stops at the run's last place: " 5" gives 5, while two blanks leave a blank to be read
        // as a digit and give -1.
        std::size_t first = at;
        while (leadingBlanks && first + 1 < end && text[first] == ' ') ++first;
        int number = 0;
        for (std::size_t place = first; place < end; ++place) {
            if (text[place] < '0' || text[place] > '9') return -1;
            number = number * 10 + (text[place] - '0');
        }
        return number;
    };
    const int day = field(dayAt, 'D', true);
    const int month = field(monthAt, 'M', true);
    const int year = field(yearAt, 'Y', false);
    if (day < 0 || month < 0 || year < 0) return true;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The calendar has the last word: 29/02/2024 is accepted, whereas 30/02/2024 or a month of 00
    // counts as incomplete.
    return !date.ok();
}

void ReportIncompleteDate(Engine& engine, int nowFocused) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    bool told = false;
    for (int code = 0; code < BoxCodeCount; ++code) {
        const int strip = stripOf(code);
        AnswerBox& box = page.Qtxt(code);
        // The first three characters of the box's tag hold its question number; zero or less means
        // that there is no question to restore.
        const int question = static_cast<int>(Val(Left(box.Tag, 3)));
        if (!box.Visible || question == nowFocused || question <= 0 ||
            page.GridCellTable[static_cast<std::size_t>(strip)].Kind == "Standard Table" ||
            !IsIncompleteDate(box.Text, page.StripMask[static_cast<std::size_t>(strip)]))
            continue;
        // The box shows again the answer that stands.
        const std::string value = StoredAnswerAt(engine, question);
        // The earlier setting is put back afterwards instead of false, so a caller that had
        // already suppressed events keeps them suppressed.
        const bool quiet = page.SuppressUiEvents;
        page.SuppressUiEvents = true;
        // A stored value without the ">" form, or whose text begins with "?", counts as
        // unanswered. The mark shown for it contains "?", so IsIncompleteDate does not report the
        // box again.
        box.Text = value.starts_with('>') && !Mid(value, 3).starts_with('?')
                       ? FormatAnswerText(session, Mid(value, 3), code, page.StripMask)
                       : std::string("?........?");
        page.SuppressUiEvents = quiet;
        told = true;
    }
    // One message is shown after the loop, however many boxes were reset.
    if (!told) return;
    engine.messages().ShowMessage("Date",
                                  "The date typed is not a whole date and was not taken.\r\nPlease type the day, "
                                  "month and year in full (DD/MM/YYYY).",
                                  ExclamationIcon);
}

}  // namespace torvaline
