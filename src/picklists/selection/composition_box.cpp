// The composition box of the selection dialog: each Add joins the picked entry onto the
// text collected so far (" and ", one per line, or blanks). In field mode the text shows in
// the rich box with its "[CHOOSE:" and "[INSERT" fields coloured; the current field is the
// next one from the search position, and its wordings fill the replacement list, from which
// Insert puts one in the field's place and makes the following field current.
#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"

namespace torvaline {

namespace {

// Stands between a hidden key and the wording to show; add() keeps what follows it.
constexpr char HiddenKeyMark = '\xA0';
constexpr std::string_view Placeholder = "!........!";
constexpr int WarningIcon = 48;
constexpr std::size_t ChoiceLinesSearched = 150;
// Editions without the replacement list under the rich box.
constexpr CodeList NoReplacementEditions = "d7";
// Editions that write the placeholder for "None of the above".
constexpr CodeList PlaceholderEditions = "d6 e3";
// Editions whose typed "[CHOOSE:" fields may name a choice list, and those that select a
// placeholder on a key or a mouse release.
constexpr CodeList NamedChoiceEditions = "d7 d6 e3";
constexpr CodeList PlaceholderMouseEditions = "d6 e3 a9";

// Cuts at each "/" and trims the parts. Empty parts are kept, so "a/ b/" gives "a", "b" and "",
// and an empty text gives one empty part.
std::vector<std::string> splitWordings(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find('/', from);
        parts.push_back(Trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Counts without overlap, going on behind each match. The text looked for must not be empty, or
// the search would never move forward.
int countOf(const std::string& text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

}  // namespace

// The wordings of the choice list named `name`: the first of the first 150 choice lines that
// holds the name and ":" gives them.
std::string SelectDlg::choiceOptions(const std::string& name) const {
    const std::vector<std::string>& lines = engine_.kbLists().KbChoiceLines;
    // The count starts at 1, so entry 0 is never searched.
    for (std::size_t n = 1; n < lines.size() && n <= ChoiceLinesSearched; ++n) {
        const int at = InStr(lines[n], name + ":");
        if (at == 0) continue;
        // The wordings begin behind the line's first ":": for the name "Size", "Size:Small/Large"
        // gives "Small/Large".
        return Mid(lines[n], InStr(lines[n], ":") + 1);
    }
    return {};
}

// Needs JoinMode and FieldMode from the parsed request, and must run before layOut() adds the
// heights of the two areas it switches on.
void SelectDlg::layOutComposition() {
    CompositionShown = JoinMode != 0;
    ReplacementShown = false;
    if (!CompositionShown) return;
    // An earlier answer becomes the start of the new text, unless it begins with "SELECT".
    if (!GivenAnswer.starts_with("SELECT")) AddText = GivenAnswer;
    if (!FieldMode) return;
    RichText = AddText;
    ReplacementShown = !CodeIsOneOf(engine_.session().CompanyCode, NoReplacementEditions);
    Cpos = 1;
    plain2rtf(Cpos);
}

void SelectDlg::add() {
    // The user may have typed in the rich box, so its text is taken over first; otherwise this Add
    // would drop those edits.
    if (FieldMode) AddText = RichText;
    std::string picked;
    // The flat text wins over the list's selected item when both are shown. SelectedItem counts
    // from 1, with 0 for none.
    if (FlatShown)
        picked = FlatText;
    else if (SelectedItem > 0)
        picked = Items[static_cast<std::size_t>(SelectedItem - 1)].text;
    if (const std::size_t at = picked.find(HiddenKeyMark); at != std::string::npos)
        picked = Trim(picked.substr(at + 1));
    if (JoinMode == 1) {
        if (!AddText.empty()) AddText += " and ";
        AddText += picked;
        // Only the last " and " survives: adding "c" to "a and b" gives "a and b and c", and the
        // first " and " becomes a comma, leaving "a, b and c". The loop also rewrites an " and "
        // inside a picked entry; KeepAnd turns this off.
        if (!KeepAnd)
            while (countOf(AddText, " and ") >= 2) {
                const std::size_t at = AddText.find(" and ");
                AddText.replace(at, 5, ", ");
            }
    }
    // An entry that ends in a comma would otherwise leave two: "a,, b" becomes "a, b".
    AddText = Replace(AddText, ",,", ",");
    if (JoinMode == 2) {
        if (!AddText.empty()) AddText += "\r\n";
        AddText += picked;
    } else if (JoinMode == 3) {
        // The blank goes in front of the first entry too, unlike the separators of the other two
        // modes.
        AddText += " " + picked;
    }
    // The joined text goes back to the rich box and the search restarts at 1, so the first field
    // becomes the current one again.
    if (FieldMode) {
        RichText = AddText;
        Cpos = 1;
        plain2rtf(Cpos);
    }
}

void SelectDlg::clear() {
    AddText.clear();
    RichText.clear();
}

// Rebuilds everything derived from RichText: the coloured spans, the current field, its selection
// and its replacement list. It takes the 1-based search position and moves it on for the next
// call. The resets come first, so a text without fields ends with no current field and an empty
// list.
void SelectDlg::plain2rtf(int& cpos) {
    RtbNextEnabled = false;
    InsertEnabled = false;
    RepList.clear();
    RepSelected = -1;
    Spans.clear();
    FieldStart = -1;
    FieldLength = 0;
    const std::string& text = RichText;
    for (int at = InStr(text, "[CHOOSE:"); at > 0;) {
        const int close = InStr(text, "]", at);
        // No "]" follows this field, so none can follow a later one either.
        if (close == 0) break;
        // InStr counts from 1 and the spans from 0, hence the minus one; the length takes in both
        // brackets.
        Spans.push_back({at - 1, close - at + 1, false});
        at = InStr(text, "[CHOOSE:", close + 1);
    }
    for (int at = InStr(text, "[INSERT"); at > 0;) {
        const int close = InStr(text, "]", at);
        if (close > 0) Spans.push_back({at - 1, close - at + 1, false});
        at = InStr(text, "[INSERT", (close > 0 ? close : at) + 1);
    }
    // InStr gives 0 for "not found", so a plain minimum would take a missing kind of field for the
    // nearest; 0 comes back only when both are missing.
    auto nearest = [&](int from) {
        const int choose = InStr(text, "[CHOOSE:", from);
        const int insert = InStr(text, "[INSERT:", from);
        if (choose == 0) return insert;
        if (insert == 0) return choose;
        return std::min(choose, insert);
    };
    int field = nearest(std::max(1, cpos));
    // Past the last field the search wraps round to the first.
    if (field == 0) field = nearest(1);
    if (field == 0) return;
    RtbNextEnabled = true;
    const int close = InStr(text, "]", field);
    // A field without "]" runs to the end of the text.
    const int end = close > 0 ? close : static_cast<int>(text.size());
    FieldStart = field - 1;
    FieldLength = end - field + 1;
    SelectionStart = FieldStart;
    SelectionLength = FieldLength;
    // Added last, so the current field has two spans: its plain one, if closed, and this marked
    // one.
    Spans.push_back({FieldStart, FieldLength, true});
    // One past the field's "[" is enough to make the next call find the following field. In
    // "[CHOOSE:a/b] or [INSERT:x]" the first call finds 1 and leaves 2, and the next finds 17.
    cpos = field + 1;
    if (Mid(text, field, 8) == "[CHOOSE:") {
        // Cuts out what lies between "[CHOOSE:" and "]". With the field at 1 and "]" at 12 the
        // length is 12 - 1 - 8 = 3, "a/b"; without a "]" the last character belongs to the
        // options, hence the extra 1.
        const std::string options = Trim(Mid(text, field + 8, end - field - 8 + (close > 0 ? 0 : 1)));
        if (const std::string named = choiceOptions(options); !named.empty()) {
            std::vector<std::string> parts = splitWordings(named);
            // A list line that ends in "/" would otherwise offer an empty last wording.
            if (!parts.empty() && parts.back().empty()) parts.pop_back();
            RepList.insert(RepList.end(), parts.begin(), parts.end());
        }
        // Wordings written in the field itself come after those of a named list. A field with
        // neither leaves the list empty.
        if (InStr(options, "/") > 0)
            for (const std::string& part : splitWordings(options)) RepList.push_back(part);
    }
    // With voice commands on, the first wording is selected at once, so Insert works without a
    // click.
    if (engine_.presentation().VoiceCommandsOn && !RepList.empty()) RepSelected = 0;
}

void SelectDlg::InsertSelected() {
    AddText = RichText;
    // Without a selected wording or a current field the text stays as it is.
    if (RepSelected < 0 || RepSelected >= static_cast<int>(RepList.size()) || FieldStart < 0) return;
    std::string replacement = RepList[static_cast<std::size_t>(RepSelected)];
    if (Trim(replacement) == "None of the above")
        replacement = CodeIsOneOf(engine_.session().CompanyCode, PlaceholderEditions) ? std::string(Placeholder) : "";
    // Keeps the text before and behind the field. The minimum stops the tail at the end of the
    // text if that has become shorter since the field was found.
    RichText = RichText.substr(0, static_cast<std::size_t>(FieldStart)) + replacement +
               RichText.substr(std::min(RichText.size(), static_cast<std::size_t>(FieldStart + FieldLength)));
    AddText = RichText;
    // Finds the next field in the changed text and rebuilds the spans, whose offsets moved with
    // the replacement.
    plain2rtf(Cpos);
}

void SelectDlg::insert() {
    if (RepSelected < 0) {
        engine_.messages().ShowMessage("Insert Error", "No item selected", WarningIcon);
        return;
    }
    InsertSelected();
}

// Cpos stands just past the current field's start, so this goes to the following field, or from
// the last back to the first.
void SelectDlg::rtbNext() {
    AddText = RichText;
    plain2rtf(Cpos);
}

// Entries count from 0 here, unlike the items of the main list, which count from 1.
void SelectDlg::clickReplacement(int entry) {
    if (entry < 0 || entry >= static_cast<int>(RepList.size())) return;
    RepSelected = entry;
    InsertEnabled = true;
    engine_.pickLists().VoiceListFocus = "replace";
}

void SelectDlg::doubleClickReplacement(int entry) {
    clickReplacement(entry);
    InsertSelected();
}

// Puts a typed key at the caret, a 0-based offset that moves on by one. Inside a "[CHOOSE:" field
// the field's wordings are offered and the key goes into the field; inside an "[INSERT" field the
// key replaces the whole field.
void SelectDlg::typeKey(int& caret, char key) {
    std::string& text = RichText;
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (text.find('[') != std::string::npos && text.find(']') != std::string::npos) {
        // The field around the caret: a "[" before it with no "]" between, and a "]" after
        // it with no "[" between.
        int start = -1;
        for (int i = caret - 1; i >= 0; --i) {
            if (text[static_cast<std::size_t>(i)] == ']') break;
            if (text[static_cast<std::size_t>(i)] == '[') {
                start = i;
                break;
            }
        }
        int end = -1;
        for (int j = caret; j < static_cast<int>(text.size()); ++j) {
            if (text[static_cast<std::size_t>(j)] == '[') break;
            if (text[static_cast<std::size_t>(j)] == ']') {
                end = j;
                break;
            }
        }
        // Both brackets are needed: a caret outside a field, or in an unclosed one, just takes the
        // key.
        if (start >= 0 && end > start) {
            const std::string field =
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1));
            if (field.starts_with("[CHOOSE:")) {
                std::string options = Mid(field, InStr(field, ":") + 1);
                // Drops the closing "]": "[CHOOSE:a/b]" leaves "a/b".
                options = Left(options, static_cast<int>(options.size()) - 1);
                if (CodeIsOneOf(engine_.session().CompanyCode, NamedChoiceEditions) && InStr(options, "/") == 0)
                    options = choiceOptions(options);
                RepList = splitWordings(options);
                // The list is new, so an old selection would point at another wording.
                RepSelected = -1;
            } else if (field.starts_with("[INSERT")) {
                // Keeps the field's text in view, without its brackets, since the field is erased
                // next.
                engine_.commands().status.InfoText =
                    "Current Insertion: " + Mid(field, 2, static_cast<int>(field.size()) - 2);
                text.erase(static_cast<std::size_t>(start), field.size());
                // The caret may have stood deep in the erased field; its start is where the key
                // belongs now.
                caret = start;
            }
        }
    }
    text.insert(static_cast<std::size_t>(caret), 1, key);
    ++caret;
}

// Selects the whole placeholder when the caret is released on any of its characters, so that
// typing can replace it.
void SelectDlg::releaseInRichBox(int caret, bool mouse) {
    const std::string& edition = engine_.session().CompanyCode;
    if (!CodeIsOneOf(edition, mouse ? PlaceholderMouseEditions : PlaceholderEditions)) return;
    const std::string& text = RichText;
    if (caret < 0 || caret >= static_cast<int>(text.size())) return;
    auto inRun = [&](int i) {
        return text[static_cast<std::size_t>(i)] == '.' || text[static_cast<std::size_t>(i)] == '!';
    };
    if (!inRun(caret)) return;
    // Walks back over dots and exclamation marks to the start of the run; the placeholder must
    // begin exactly there, so one with another "!" or "." in front is not selected.
    int first = caret;
    while (first > 0 && inRun(first - 1)) --first;
    if (text.compare(static_cast<std::size_t>(first), Placeholder.size(), Placeholder) != 0) return;
    SelectionStart = first;
    SelectionLength = static_cast<int>(Placeholder.size());
}

}  // namespace torvaline
