// The key handlers of the answer boxes: the mask's digit, letter and separator sets, the
// caret's slot in the mask, date parts, inline fields, hidden values, and refusals.
#include "questionnaire/page/answers/answer_keys.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "app/form1.h"
#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/answer_forms.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose "d8" and "dn" products have key-format classes.
constexpr CodeList keyFormatEditions = "b1";
constexpr CodeList keyFormatProducts = "d8 dn";
// Editions whose answers refuse "&".
constexpr CodeList noAmpersandEditions = "a9";
// Editions whose empty number is replaced by the first key.
constexpr CodeList clearedNumberEditions = "j1";
// Editions whose empty decimal number is replaced by the first key.
constexpr CodeList clearedDecimalEditions = "e8";

constexpr int Backspace = keys::Backspace;
// This code lies above the character range. AnswerKeyPress turns it into a blank that overtypes
// the one character two places to the right of the caret, so it must be translated before anything
// casts the key to a char.
constexpr int OpenFieldKey = 400;
constexpr int VKey = 86;
// Mask characters the caret steps over while typing. ApplyMaskKey moves past them before it places
// a key, and Backspace steps back over one of them.
constexpr std::string_view CaretLiterals = " /-.+:";
// inlineField writes this in place of a field, and AnswerKeyUp looks for exactly this text to
// select it as one piece, so both must use the same constant.
constexpr std::string_view NoneOfTheAbove = "!........!";

// The editions that let "(", ")", "+" and "/" through; the product "d8" does too.
constexpr CodeList FreePunctuationEditions = "b5 a8 c4 b4 c5 b7 b3 d6 e3 d7 h9 a2 a1 a4 e9 b1";
// Editions in which a password box refuses a character that its value already holds twice.
constexpr CodeList RepeatLimitEditions = "h9 b5 c9 a2 a1 b6";
// Editions that show a "[CHOOSE:" field in the selection dialog even when two or three options
// would fit the option buttons.
constexpr CodeList ChoiceListEditions = "a3 d7 d6 e3";

// The editions that keep "none of the above" as its placeholder, which the caret steps over.
constexpr CodeList NoneOfTheAboveEditions = "d6 e3";
// The editions whose "*" password boxes keep their value by question.
constexpr CodeList StarredPasswordEditions = "a4 b3";
// The editions whose masks take "." as no decimal point.
constexpr CodeList NoDecimalEditions = "j1 e8";
// The editions that let "/" through in a form product (as the first group does).
constexpr CodeList FormSlashEditions = "a6 a3";
// Products that take any punctuation in every edition.
constexpr CodeList freePunctuationProducts = "d8";

// The digit set: the first row that fits the edition, product and company type.
struct DigitSetRule {
    std::string_view editions;  // empty: any edition
    std::string_view product;
    std::string_view companyType;
    std::string_view digits;
};
// The order matters, because MaskDigitSet stops at the first row that fits. Edition "j1" with
// product "e8" and type "council" gets the second row, which has the point; with the fourth row
// above it, the point would be lost. The last row has no conditions and must stay last.
constexpr std::array<DigitSetRule, 5> DigitSetRules = {{
    {FirstGroupOwnEditions.text(), "", "", " 0123456789,"},
    {"j1 e8", "e8", "council", "- 0123456789."},
    {"a4", "fr", "", "- 0123456789"},
    {"", "e8", "council", "- 0123456789"},
    {"", "", "", " 0123456789"},
}};

constexpr std::string_view PlainLetters = " @ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_()'/&";
constexpr std::string_view GroupLetters = "0123456789 @ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-'/";
constexpr std::string_view NameLettersA5 = "0123456789 @ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-'";
constexpr std::string_view NameLettersA2 = " 0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_()'/&,";
// Used for slots that are no known mask letter, and for a caret beyond the end of the mask, where
// slotAt gives '\0'.
constexpr std::string_view GeneralSet = " @1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/+-()";

// The letter set by slot and edition: the first row that fits.
struct LetterSetRule {
    char slot;                  // 0: any letter slot
    std::string_view editions;  // "first": the first-group editions
    std::string_view letters;
};
// The 'N' rows stand before the group rows, so that an 'N' slot in "a5", "a2" or "a4" gets its own
// set first. Other letter slots of these editions fall through to the rows with slot 0.
constexpr std::array<LetterSetRule, 5> LetterSetRules = {{
    {'N', "a5", NameLettersA5},
    {'N', "a2 a4", NameLettersA2},
    {0, "first", GroupLetters},
    {0, "a6 a3", GroupLetters},
    {0, "", PlainLetters},
}};

// Key-format classes: the codes listed and the characters allowed.
enum class CharClass { None, Digits, LettersDigits, All };
struct KeyFormatRule {
    std::string_view names;  // the class names, separated by "|"
    std::string_view codes;
    CharClass characters;
};
// The codes stand between blanks so that a whole number can be searched for. A class missing from
// this table is not restricted, whereas "lock" is listed with no codes and no characters and so
// refuses what is typed.
constexpr std::array<KeyFormatRule, 9> KeyFormatRules = {{
    {"Email", " 8 46 64 95 44 9 37 39 36 35 8 192 190 50 45 ", CharClass::LettersDigits},
    {"NumD", " 8 9 111 191 37 39 36 35 8 13 46 ", CharClass::Digits},
    {"MF", " 8 46 9 8 70 77 ", CharClass::None},
    {"Num", " 8 9 37 39 36 35 8 13 46 ", CharClass::Digits},
    {"NumP", " 8 190 9 37 39 36 35 8 13 46 ", CharClass::Digits},
    {"NumS", " 8 9 32 37 39 36 35 8 13 46 ", CharClass::Digits},
    {"Alfa|ALFA", " 8 9 32 37 39 36 35 8 13 46 45 ", CharClass::LettersDigits},
    {"Val2", " 8 9 190 37 39 36 35 8 13 46 ", CharClass::Digits},
    {"lock", "", CharClass::None},
}};
// The arrow, Home and End codes of the lists are keys, not the characters of those codes.
constexpr std::array<int, 4> NavigationCodes = {35, 36, 37, 39};

// A view made from a literal leaves out its closing zero, so '\0' is in none of the sets here. The
// end of the mask therefore never counts as a separator.
bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
bool has(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Compares whole names between the bars, so "Num" does not match "NumD", while "ALFA" is found in
// "Alfa|ALFA".
bool nameIn(std::string_view names, std::string_view name) {
    std::size_t at = 0;
    while (at <= names.size()) {
        const std::size_t bar = names.find('|', at);
        const std::string_view one =
            names.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
        if (one == name) return true;
        if (bar == std::string_view::npos) break;
        at = bar + 1;
    }
    return false;
}

// When `high` is below `low`, `low` wins, so a range that has become empty still gives a usable
// position.
int clampTo(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// A month name gets slots of its own: 'O' raises the first letter and 'o' lowers the next two.
// "DD-MMM-YYYY" becomes "DD-Ooo-YYYY", so "j" then "A" are stored as "Ja". It also keeps the later
// search for "MM" from taking a month name for a month number.
std::string maskAtKeyTime(const std::string& mask) { return Replace(mask, "MMM", "Ooo"); }

// Whether the mask edits in overtype mode with fixed positions.
bool hasLiterals(const std::string& mask, bool hasDecimal, bool withColon) {
    // A mask such as "9999" has none of these characters and is not edited by position: its keys
    // are checked and then left to the box. "99/99" is edited by position because of the slash.
    for (char c : mask) {
        if (c == 'D' || c == 'M' || c == ' ' || c == '/' || c == '-' || c == '+') return true;
        if (hasDecimal && c == '.') return true;
        if (withColon && c == ':') return true;
    }
    return false;
}

char slotAt(const std::string& mask, int caret) {
    return caret >= 0 && caret < static_cast<int>(mask.size()) ? mask[static_cast<std::size_t>(caret)] : '\0';
}

// The slot's rule: the key re-cased, and whether it may stand there.
bool fitSlot(const Session& session, char slot, int& key) {
    char c = static_cast<char>(key);
    // The key is re-cased before it is tested, so the set is asked about the character that would
    // be stored. The caller's key changes even when the answer is no, which is why ApplyMaskKey
    // passes a copy.
    if (contains("ANOC", slot) && slot != '\0') c = UCaseChar(c);
    if ((slot == 'a' || slot == 'o')) c = LCaseChar(c);
    // The detour through unsigned char keeps accented letters, codes above 127, positive where
    // char is signed.
    key = static_cast<unsigned char>(c);
    if (slot == '9' || slot == 'D' || slot == 'M' || slot == 'Y') return contains(MaskDigitSet(session), c);
    if (slot == 'A' || slot == 'a' || slot == 'N' || slot == 'O' || slot == 'o')
        return contains(MaskLetterSet(session, slot), c);
    if (slot == 'C' || slot == '?') return true;
    return contains(GeneralSet, c);
}

// The pair at the mask's first occurrence of `part`, from the working text.
std::string partOf(const std::string& mask, const std::string& text, std::string_view part) {
    // The result is as long as `part` even when the text is shorter: for "DD/MM/YYYY" and the text
    // "3", "DD" gives "3 " and "MM" gives two blanks. The pair tests rely on this, since they
    // refuse another length.
    const std::size_t at = mask.find(part);
    if (at == std::string::npos) return {};
    std::string piece = at < text.size() ? text.substr(at, part.size()) : std::string();
    piece.resize(part.size(), ' ');
    return piece;
}

// Expects the mask as maskAtKeyTime gives it. The parts are judged one by one, and each test
// accepts a part that is still half typed, because this runs after single keys.
bool datePartsFit(const std::string& mask, const std::string& text) {
    if (has(mask, "DD") && !IsDayPair(partOf(mask, text, "DD"))) return false;
    if (has(mask, "MM") && !IsMonthPair(partOf(mask, text, "MM"), static_cast<int>(mask.size()))) return false;
    if (has(mask, "Ooo") && !IsMonthName(partOf(mask, text, "Ooo"))) return false;
    return true;
}

// The part before a mask position, blanks dropped, right-aligned in its width.
std::string alignedBefore(const std::string& work, int width, bool cutAtBlank) {
    // With width 6 and `cutAtBlank`, "12    " is cut to "12" and comes back as "    12". A blank
    // in the first place is no cut: " 12   " keeps its digits and gives the same result.
    std::string part = Left(work, width);
    if (cutAtBlank) {
        const int blank = InStr(part, " ");
        if (blank > 1) part = Left(part, blank - 1);
    }
    part = Replace(part, " ", "");
    return Right(Space(width) + part, width);
}

// Made afresh for each event. The references point into the engine's live state, while `mask` is a
// copy and does not follow a later change of StripMask.
struct KeyContext {
    Engine& engine;
    PageModel& page;
    Session& session;
    AnswerBox& box;
    int index;
    std::string mask;
};

void beep(Engine& engine) { SoundBeep(engine); }

// A key of 0 tells the callers that the key is used up, so TypeAnswerKey neither inserts it nor
// passes it on.
void refuse(KeyContext& k, int& key) {
    key = 0;
    beep(k.engine);
}

void rememberCaret(KeyContext& k) {
    k.page.Entry.AnswerCaretStart = k.box.SelStart;
    k.page.Entry.AnswerCaretLength = k.box.SelLength;
    k.page.Entry.CurrentAnswerBox = k.index;
}

// The "!" mask's prefix: the caret may not stand inside it. True when it stood there.
bool keepOutOfPrefix(KeyContext& k) {
    // With the mask "!ABC" the prefix is 3 long, and a selection from 1 to 5 shrinks to 3 to 5. A
    // caret exactly at 3 also counts as inside, since a Backspace there would take the prefix's
    // last character.
    if (!k.mask.starts_with("!")) return false;
    const int prefix = static_cast<int>(k.mask.size()) - 1;
    if (k.box.SelStart > prefix) return false;
    const int end = k.box.SelStart + k.box.SelLength;
    k.box.SelStart = prefix;
    k.box.SelLength = std::max(0, end - prefix);
    return true;
}

std::string formatText(KeyContext& k, const std::string& text) {
    return FormatAnswerText(k.session, text, k.index, k.page.StripMask);
}
// The working form, in which text positions are compared with mask positions. Edits are made on it
// and then go back to the box through formatText.
std::string editForm(KeyContext& k, const std::string& text) {
    return FormatAnswerNumber(k.session, text, static_cast<std::int16_t>(k.index), k.page.StripMask);
}

// Leaves the caret behind the new text with nothing selected. MaxLength is not looked at here;
// TypeAnswerKey tests it before it calls.
void replaceSelection(AnswerBox& box, const std::string& with) {
    const int start = clampTo(box.SelStart, 0, static_cast<int>(box.Text.size()));
    const int length = clampTo(box.SelLength, 0, static_cast<int>(box.Text.size()) - start);
    box.Text = box.Text.substr(0, static_cast<std::size_t>(start)) + with +
               box.Text.substr(static_cast<std::size_t>(start + length));
    box.SelStart = start + static_cast<int>(with.size());
    box.SelLength = 0;
}

// The inline field around the caret: 1-based positions of its "[" and "]", 0 when none.
struct FieldSpan {
    int open = 0, close = 0;
};
FieldSpan fieldAround(const std::string& text, int caret) {
    // The caret is 0-based, so its number is also the 1-based position of the character before it.
    // The search for "[" starts one further on, so a caret touching either bracket from outside
    // still finds the field: in "To [INSERT name] now", carets 3 to 16 do.
    const int at = std::max(caret, 1);
    const int open = InStrRev(text, "[", std::min(at + 1, static_cast<int>(text.size())));
    const int close = InStr(text, "]", at);
    if (open == 0 || close == 0 || close < open) return {};
    const std::string inside = Mid(text, open + 1, close - open - 1);
    // Between two fields the searches meet the "[" of one and the "]" of the other. In "[a] b [c]"
    // with the caret at 5 they span the whole text, and the brackets inside show that the caret is
    // in neither field.
    if (has(inside, "[") || has(inside, "]")) return {};
    return {open, close};
}

// Gives one part more than there are slashes and keeps empty parts: "a//b" gives "a", "" and "b".
// Even an empty text gives one part, so the first element may be read untested.
std::vector<std::string> splitOptions(const std::string& options) {
    std::vector<std::string> parts;
    int from = 1;
    while (true) {
        const int slash = InStr(options, "/", from);
        parts.push_back(Mid(options, from, slash == 0 ? -1 : slash - from));
        if (slash == 0) break;
        from = slash + 1;
    }
    return parts;
}

// The options of a list name from the knowledge base's choice lists (entries 1 to 150).
std::string namedChoiceList(Engine& engine, const std::string& name) {
    // Entry 0 is skipped, and the first line that contains the name with a colon wins. For
    // "COLOUR" the line "COLOUR: red/blue" gives "red/blue". An empty result lets the caller keep
    // its own text.
    const std::vector<std::string>& lines = engine.kbLists().KbChoiceLines;
    for (std::size_t k = 1; k < lines.size() && k <= 150; ++k) {
        const int at = InStr(lines[k], name + ":");
        if (at > 0) return Trim(Mid(lines[k], at + static_cast<int>(name.size()) + 1));
    }
    return {};
}

void replaceField(KeyContext& k, const FieldSpan& field, const std::string& with) {
    k.box.Text = Left(k.box.Text, field.open - 1) + with + Mid(k.box.Text, field.close + 1);
    k.box.SelStart = field.open - 1 + static_cast<int>(with.size());
    k.box.SelLength = 0;
}

// "[INSERT" and "[CHOOSE:" fields; false when the key goes on.
bool inlineField(KeyContext& k, int& key) {
    // A reference to the box's own text: assigning to it changes the answer at once.
    std::string& text = k.box.Text;
    if (!has(text, "[") || !has(text, "]")) return false;
    const FieldSpan field = fieldAround(text, k.box.SelStart);
    if (field.open == 0) return false;
    const std::string inside = Mid(text, field.open + 1, field.close - field.open - 1);
    if (inside.starts_with("INSERT")) {
        // The field is about to leave the box, so its wording moves to the status line. The false
        // below is deliberate: the typed key goes on and lands where the field stood.
        k.engine.commands().status.InfoText = "Current Insertion: " + inside;
        text = Left(text, field.open - 1) + Mid(text, field.close + 1);
        k.box.SelStart = field.open - 1;
        k.box.SelLength = 0;
        return false;
    }
    if (!inside.starts_with("CHOOSE:")) return false;
    std::string options = Trim(Mid(inside, 8));
    // Three or more slashes mean at least four options, more than the option dialog has buttons
    // for. The count is taken before the name lookup because a list name is a text without
    // slashes.
    const int slashes = static_cast<int>(std::count(options.begin(), options.end(), '/'));
    if (CodeIsOneOf(k.session.CompanyCode, ChoiceListEditions) || IsFirstGroupEdition(k.session) || slashes > 2) {
        if (slashes == 0) {
            const std::string named = namedChoiceList(k.engine, options);
            if (!named.empty()) options = named;
        }
        // The literal is split because the "C" of "Choice" is a hex digit: written in one piece,
        // it would be read as part of the \x81 escape.
        std::string action =
            "LtLfa|DChoice List\x81"
            "Choice:";
        // An option already offered is not offered twice.
        for (const std::string& option : splitOptions(options)) {
            // The bars on both sides make this compare whole options, so "red" is still offered
            // after "red wine".
            if (has(action + "|", "|S" + option + "|")) continue;
            action += "|S" + option;
        }
        k.session.PendingAction = action;
        ShowSelectionDialog(k.engine);
        ForceMainWindowRelayout(k.engine);
        // PendingAction carried the list to the dialog, but the choice is read from the page's
        // DialogResult. On "Cancel" the field stays as it was, and the key that opened the dialog
        // is used up either way.
        const std::string chosen = k.page.DialogResult;
        if (chosen != "Cancel") {
            std::string with = Trim(chosen);
            if (EqualsNoCase(with, "none of the above"))
                with = CodeIsOneOf(k.session.CompanyCode, NoneOfTheAboveEditions) ? std::string(NoneOfTheAbove)
                                                                                  : std::string();
            replaceField(k, field, with);
        }
        key = 0;
        return true;
    }
    // A slash beyond the first place guarantees a second part, so parts[1] exists. With just two
    // options the third text is empty, which hides the third button.
    if (InStr(options, "/") > 1) {
        const std::vector<std::string> parts = splitOptions(options);
        const std::string chosen = ShowShortChoiceDialog(k.engine, Trim(parts[0]), Trim(parts[1]),
                                                         parts.size() > 2 ? Trim(parts[2]) : std::string());
        if (chosen != "Cancel") replaceField(k, field, chosen);
        key = 0;
        return true;
    }
    // A "[CHOOSE:" field without a slash ends here in the other editions, and the key is handled
    // like one typed in ordinary text.
    return false;
}

// The password value of the box: the hidden slot of a password box, or the box's own text.
std::string* hiddenValue(KeyContext& k, bool& passwordBox) {
    passwordBox = false;
    const std::string& shown = k.box.PasswordChar;
    if (shown.empty()) return nullptr;
    char slot = 0;
    if (shown == "1" || shown == "2")
        slot = shown[0];
    else if (shown == "*" && CodeIsOneOf(k.session.CompanyCode, StarredPasswordEditions)) {
        // The lookups take no question number, so the focused question is made the current one for
        // their duration and the former one is put back afterwards. An early return between the
        // two would leave the session on the wrong question.
        const int kept = k.session.CurrentQuestion;
        k.session.CurrentQuestion = k.page.FocusedQuestion;
        std::string code = AccessQuestionTable(k.engine, 2, "");
        std::string op = "STORENAME";
        std::string option;
        const std::string name = RTrim(k.engine.store().AccessStore(code, op, option));
        k.session.CurrentQuestion = kept;
        slot = name.empty() ? '*' : name.back();
    }
    if (slot == 0) return nullptr;
    passwordBox = true;
    // The first use of a slot creates an empty value. The pointer stays valid while other slots
    // are added, but not once the map is cleared.
    return &k.page.Entry.HiddenAnswerValues[slot];
}

void cutRange(std::string& text, int start, int length) {
    start = clampTo(start, 0, static_cast<int>(text.size()));
    length = clampTo(length, 0, static_cast<int>(text.size()) - start);
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

KeyContext contextOf(Engine& engine, int index) {
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    // Ten boxes share one mask: box 23 uses StripMask[2]. The index is not tested here, so the
    // handlers call validBox first.
    return {engine, page, engine.session(), box, index, page.StripMask[static_cast<std::size_t>(index / 10)]};
}

bool validBox(int index) { return index >= 0 && index < BoxCodeCount; }

}  // namespace

std::string MaskDigitSet(const Session& session) {
    for (const DigitSetRule& rule : DigitSetRules) {
        if (!rule.editions.empty() && !IsListedCode(rule.editions, session.CompanyCode)) continue;
        if (!rule.product.empty() && session.ProductCode != rule.product) continue;
        if (!rule.companyType.empty() && session.CompanyType != rule.companyType) continue;
        return std::string(rule.digits);
    }
    return " 0123456789";
}

std::string MaskLetterSet(const Session& session, char slot) {
    for (const LetterSetRule& rule : LetterSetRules) {
        if (rule.slot != 0 && rule.slot != slot) continue;
        // "first" is a keyword and not an edition code, so it has to be caught before the list
        // test.
        if (rule.editions == "first" ? !IsFirstGroupEdition(session)
                                     : !rule.editions.empty() && !IsListedCode(rule.editions, session.CompanyCode))
            continue;
        return std::string(rule.letters);
    }
    return std::string(PlainLetters);
}

std::string MaskSeparatorSet(const Session& session, const std::string& mask) {
    // An empty set also switches off two steps elsewhere: ApplyMaskKey no longer moves the caret
    // past separators after a key, and AnswerKeyDown leaves Delete to the box.
    if (CodeIsOneOf(session.CompanyCode, NoDecimalEditions) && has(mask, ".")) return {};
    return " ./-+:";
}

// Accepts what can still become a day: " 7", "3 " and "31" pass, while "4 ", "00" and "32" do not.
bool IsDayPair(const std::string& pair) {
    if (pair.size() != 2) return false;
    if (pair == "  ") return true;
    if (pair[0] == ' ') return isDigit(pair[1]);
    if (pair[1] == ' ') return pair[0] >= '0' && pair[0] <= '3';
    if (!isDigit(pair[0]) || !isDigit(pair[1])) return false;
    const int day = (pair[0] - '0') * 10 + (pair[1] - '0');
    return day >= 1 && day <= 31;
}

bool IsMonthPair(const std::string& pair, int maskLength) {
    if (pair.size() != 2) return false;
    if (pair == "  ") return true;
    if (pair[0] == ' ') return isDigit(pair[1]);
    if (pair[1] == ' ') return pair[0] == '0' || pair[0] == '1';
    if (!isDigit(pair[0]) || !isDigit(pair[1])) return false;
    const int month = (pair[0] - '0') * 10 + (pair[1] - '0');
    // "00" is refused for a mask of 8 characters such as "DD/MM/YY", but passes in the longer
    // "DD/MM/YYYY".
    if (month == 0) return maskLength != 8;
    return month <= 12;
}

bool IsMonthName(const std::string& name) {
    if (name.size() != 3) return false;
    if (name == "   ") return true;
    static constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The typed positions of a name: all three, the first, the first two, the first and
    // the last, the last, or the last two.
    static constexpr std::array<std::string_view, 6> typed = {"xxx", "x  ", "xx ", "x x", "  x", " xx"};
    // The comparison is case-sensitive and relies on fitSlot having re-cased the letters. "J  "
    // fits Jan and "J n" fits Jan or Jun, but a middle letter alone fits no pattern and is
    // refused.
    for (std::size_t m = 0; m < months.size(); m += 3) {
        for (std::string_view pattern : typed) {
            bool fits = true;
            for (std::size_t k = 0; k < 3 && fits; ++k)
                fits = pattern[k] == 'x' ? name[k] == months[m + k] : name[k] == ' ';
            if (fits) return true;
        }
    }
    return false;
}

// As long as the mask: "DD/MM/YYYY" gives "  /  /    ". Emptying a selection with it clears the
// digits and keeps the separators.
std::string MaskSkeleton(const std::string& mask) {
    std::string skeleton;
    for (char c : mask) skeleton += contains(" ./-+:", c) ? c : ' ';
    return skeleton;
}

// Gives -1 when the key may pass and 0 when it is refused. A class without a rule lets the key
// through.
int FormatKeyTest(const std::string& keyClass, int keyAscii) {
    for (const KeyFormatRule& rule : KeyFormatRules) {
        if (!nameIn(rule.names, keyClass)) continue;
        if (keyAscii >= 32) {
            // A typed apostrophe has code 39, which the lists hold as an arrow key. Without this
            // exclusion the class "Num" would accept it; now it goes on to the digit test and is
            // refused.
            if (std::find(NavigationCodes.begin(), NavigationCodes.end(), keyAscii) == NavigationCodes.end() &&
                has(std::string(rule.codes), " " + std::to_string(keyAscii) + " "))
                return -1;
        } else if (has(std::string(rule.codes), " " + std::to_string(keyAscii))) {
            return -1;
        }
        const char c = static_cast<char>(keyAscii);
        switch (rule.characters) {
            case CharClass::Digits: return isDigit(c) ? -1 : 0;
            case CharClass::LettersDigits: return isDigit(c) || isLetter(c) ? -1 : 0;
            case CharClass::All: return -1;
            case CharClass::None: return 0;
        }
        return 0;
    }
    return -1;
}

int uvra_FormatKeyTest(Engine& engine, int keyAscii) {
    return FormatKeyTest(engine.page().Entry.KeyFormatClass, keyAscii);
}

// Works on copies and touches no box. A returned key of 0 means that the text already holds the
// result; a key left over is for the box to carry out itself.
MaskKey ApplyMaskKey(const Session& session, const std::string& rawMask, const std::string& text, int caret, int length,
                     int maxLength, int key, int boxIndex) {
    const std::string mask = maskAtKeyTime(rawMask);
    const std::string separators = MaskSeparatorSet(session, mask);
    const bool hasDecimal = !CodeIsOneOf(session.CompanyCode, NoDecimalEditions);
    const std::span<const std::string> noMasks;
    // Starts as "nothing changed, key goes on", which is what the plain Backspace return below
    // relies on.
    MaskKey out{text, caret, length, key, false};
    std::string work = FormatAnswerNumber(session, text, static_cast<std::int16_t>(boxIndex), noMasks);
    if (maxLength > 0 && static_cast<int>(work.size()) > maxLength) work.resize(static_cast<std::size_t>(maxLength));
    const int size = static_cast<int>(work.size());
    const auto finish = [&](int newCaret) {
        out.text = FormatAnswerText(session, work, boxIndex, noMasks);
        out.caret = newCaret;
        out.key = 0;
    };
    // Gives back the text and selection as they came in, so edits already made to `work` are
    // dropped.
    const auto refuseKey = [&] { out = {text, caret, length, 0, true}; };
    if (key == '.' && hasDecimal && has(mask, ".")) {
        // The point moves the whole part up against the mask's point. With "999999.99" and "12
        // .  ", `point` is 7, the part before it becomes "    12", and the caret lands at 7, just
        // behind the point.
        const int point = InStr(mask, ".");
        const std::string whole = alignedBefore(work, point - 1, true);
        work = whole + Mid(work, point);
        finish(point);
        out.length = 0;
        return out;
    }
    for (char sign : {'-', '+'}) {
        if (key != sign || !has(mask, std::string(1, sign))) continue;
        // A typed sign does the same for the part before it: with "999-99", "7  -  " becomes "  7-
        // " and the caret goes to 4. When the mask has no such sign, the key falls through to the
        // slot test.
        const int at = InStr(mask, std::string(1, sign));
        work = alignedBefore(work, at - 1, false) + Mid(work, at);
        finish(at);
        out.length = 0;
        return out;
    }
    // The colon does not count here, so in "99:99" Backspace is left to the box. For typed
    // characters the test further down does count it.
    const bool literals = hasLiterals(rawMask, hasDecimal, false);
    if (key == Backspace) {
        if (!literals) return out;
        // The place is blanked and not removed, so what follows keeps its position. In "99/99"
        // with "12/34" and the caret at 3, the slash is stepped over, the "2" is blanked to give
        // "1 /34", and the caret ends at 1.
        int c = caret;
        if (c > 0) {
            if (c < size && contains(CaretLiterals, slotAt(mask, c - 1))) --c;
            if (c > 0 && c <= size) {
                work[static_cast<std::size_t>(c - 1)] = ' ';
                --c;
            }
        }
        finish(c);
        return out;
    }
    // The key belongs to the next place that can be typed in: with "99/99" and the caret at 2, it
    // is judged and written at 3. The search stops at the last place of the text.
    int c = caret;
    while (c < size - 1 && contains(CaretLiterals, slotAt(mask, c)) && slotAt(mask, c) != '\0') ++c;
    int typed = key;
    if (!fitSlot(session, slotAt(mask, c), typed)) {
        refuseKey();
        return out;
    }
    // Without fixed positions the box inserts the re-cased key itself, so the text is returned
    // untouched.
    if (!hasLiterals(rawMask, hasDecimal, true)) {
        out.caret = c;
        out.key = typed;
        return out;
    }
    // A key typed over a selection replaces it: the selected places are emptied to the
    // mask's skeleton first, so that what is typed is never judged against the old digits
    // beside it (a day or month half overtyped).
    if (length > 0) {
        const std::string skeleton = MaskSkeleton(mask);
        const int last = std::min(caret + length, size);
        for (int p = std::max(caret, 0); p < last; ++p)
            work[static_cast<std::size_t>(p)] =
                p < static_cast<int>(skeleton.size()) ? skeleton[static_cast<std::size_t>(p)] : ' ';
    }
    if (c < size) {
        work[static_cast<std::size_t>(c)] = static_cast<char>(typed);
        ++c;
    }
    // The test needs the new key beside its neighbour, so it follows the write. In "DD/MM/YYYY" a
    // "5" after "3" makes "35" and is refused; the box keeps its text because only `work` was
    // changed.
    if (!datePartsFit(mask, work)) {
        refuseKey();
        return out;
    }
    while (c < static_cast<int>(mask.size()) && !separators.empty() && contains(separators, slotAt(mask, c))) ++c;
    // The caret now stands behind the separators that follow the typed place: after the second day
    // digit of "DD/MM/YYYY" it is at 3, ready for the month.
    finish(c);
    out.length = 0;
    return out;
}

void AnswerKeyPress(Engine& engine, int index, int& key) {
    // A key of 0 was already used up by an earlier handler. From here on the key either becomes 0
    // or reaches the box as the character to insert, so the order of the tests below decides which
    // rule sees it first.
    if (!validBox(index) || key == 0) return;
    KeyContext k = contextOf(engine, index);
    AnswerBox& box = k.box;
    const std::string& mask = k.mask;
    // Key-format classes of the one edition's products.
    if (CodeIsOneOf(k.session.CompanyCode, keyFormatEditions) &&
        CodeIsOneOf(k.session.ProductCode, keyFormatProducts) && engine.session().BrowserMode != 1 &&
        !k.page.Entry.KeyFormatClass.empty()) {
        if (uvra_FormatKeyTest(engine, key) == 0) return refuse(k, key);
        const std::string& cls = k.page.Entry.KeyFormatClass;
        // The limit keeps OpenFieldKey out: a cast to char would cut 400 down to another code
        // before it is translated below.
        if ((cls == "UCAS" || cls == "ALFA") && key < 256)
            key = static_cast<unsigned char>(UCaseChar(static_cast<char>(key)));
    }
    if (key == OpenFieldKey) {
        box.SelStart += 2;
        box.SelLength = 1;
        key = ' ';
    }
    bool passwordBox = false;
    std::string* hidden = hiddenValue(k, passwordBox);
    if (CodeIsOneOf(k.session.CompanyCode, RepeatLimitEditions) && !box.PasswordChar.empty() && key >= 32) {
        // The real value is counted where there is one, since the box itself shows stars. With
        // "abca" another "a" is refused.
        const std::string& value = hidden != nullptr ? *hidden : box.Text;
        if (std::count(value.begin(), value.end(), static_cast<char>(key)) >= 2) return refuse(k, key);
    }
    // keepOutOfPrefix stands first because it also moves the caret and must run for keys other
    // than Backspace too. rememberCaret follows it, so the position kept is already outside the
    // prefix.
    if (keepOutOfPrefix(k) && key == Backspace) return refuse(k, key);
    rememberCaret(k);
    if (key == keys::Tab) {
        key = 0;
        return;
    }
    if (key == '{' || key == '}') return refuse(k, key);
    if (passwordBox) {
        if (key >= 32 && key != 127) {
            // A full box takes no further star, so the hidden value must not grow either. A text
            // with "?" does not count as full, because the key will replace it.
            const bool full =
                !has(box.Text, "?") && box.MaxLength > 0 && static_cast<int>(box.Text.size()) >= box.MaxLength;
            if (!full) {
                // The hidden value gets the same edit at the same place as the stars in the box,
                // since the caret is used as an index into both. The selection goes first, then
                // the character is inserted, and a star goes on in its stead.
                cutRange(*hidden, box.SelStart, box.SelLength);
                hidden->insert(static_cast<std::size_t>(clampTo(box.SelStart, 0, static_cast<int>(hidden->size()))), 1,
                               static_cast<char>(key));
            }
            key = '*';
        } else if (key == Backspace) {
            if (box.SelLength > 0)
                cutRange(*hidden, box.SelStart, box.SelLength);
            else if (box.SelStart > 0)
                cutRange(*hidden, box.SelStart - 1, 1);
        }
    }
    if (!CodeIsOneOf(k.session.CompanyCode, FreePunctuationEditions) &&
        !CodeIsOneOf(k.session.ProductCode, freePunctuationProducts)) {
        const bool formProduct = engine.documentView().ProductOutputKind == 2;
        if (key == '(' || key == ')') return refuse(k, key);
        // A masked box may have a "+" of its own, so the sign is refused just where there is no
        // mask.
        if (key == '+' && mask.empty()) return refuse(k, key);
        if (key == '/' && !CodeIsOneOf(k.session.CompanyCode, FormSlashEditions) && IsNotFirstGroupEdition(k.session) &&
            formProduct)
            return refuse(k, key);
    }
    if (key == Backspace && box.Text.starts_with("?")) return refuse(k, key);
    // A text that starts with "?" is a placeholder and gives way to the first printable key. An
    // empty box without a mask, or with "%", also passes here so that the colour and the typing
    // state are set.
    if (key > 31 && (box.Text.starts_with("?") || (box.Text.empty() && (mask.empty() || mask == "%")))) {
        box.Text.clear();
        box.SelStart = 0;
        box.SelLength = 0;
        box.ForeColor = ColourBlack;
        k.page.TypingStarted = 1;
    }
    if (key == keys::Enter) {
        key = 0;
        return;
    }
    if (CodeIsOneOf(k.session.CompanyCode, noAmpersandEditions) && key == '&') return refuse(k, key);
    if (mask == "U" && key > 31) key = static_cast<unsigned char>(UCaseChar(static_cast<char>(key)));
    if (mask == "G" && key > 31) {
        const char c = UCaseChar(static_cast<char>(key));
        if (c != 'M' && c != 'F') return refuse(k, key);
        key = c;
    }
    if (mask == "LOCKED") return refuse(k, key);
    // The first key replaces the number: "5" typed before "0.00" gives "5" and not "50.00". The
    // branch returns before the mask is applied to that key.
    if ((CodeIsOneOf(k.session.CompanyCode, clearedNumberEditions) ||
         (CodeIsOneOf(k.session.CompanyCode, clearedDecimalEditions) && has(mask, "."))) &&
        key > 31 && box.SelStart == 0 && box.SelLength == 0 &&
        (box.Text == "0.00" || box.Text.empty() || box.Text.starts_with("?."))) {
        // Events are held back while the text is swapped; AnswerBoxChange is called by hand once
        // the caret stands behind the new character.
        k.page.SuppressUiEvents = true;
        box.Text = std::string(1, static_cast<char>(key));
        k.page.SuppressUiEvents = false;
        box.SelStart = 1;
        key = 0;
        AnswerBoxChange(engine, index);
        return;
    }
    // Comes after the refusals above, so a key they reject neither opens a dialog nor removes an
    // "[INSERT" field.
    if (inlineField(k, key)) return;
    if (mask == "%") {
        const char c = static_cast<char>(key);
        if (!(c == '/' || c == ' ' || c == '.' || isDigit(c) || key == Backspace)) return refuse(k, key);
        k.page.Entry.MaskEditStart = box.SelStart;
        k.page.Entry.MaskEditLength = box.SelLength;
    }
    // These masks have no positions to keep. Their keys have been checked or re-cased above, and
    // the box inserts them itself.
    if (mask.empty() || mask == "%" || mask.starts_with("!") || mask == "U" || mask == "G") return;
    if (key < 32 && key != Backspace) return;
    k.page.Entry.MaskEditStart = box.SelStart;
    k.page.Entry.MaskEditLength = box.SelLength;
    const MaskKey result =
        ApplyMaskKey(k.session, mask, box.Text, box.SelStart, box.SelLength, box.MaxLength, key, index);
    if (result.refused) {
        box.SelStart = k.page.Entry.MaskEditStart;
        box.SelLength = k.page.Entry.MaskEditLength;
        return refuse(k, key);
    }
    box.Text = result.text;
    box.SelStart = result.caret;
    // When a key is left over, the selection must stay, because the box's own insertion replaces
    // it.
    box.SelLength = result.key == 0 ? result.length : box.SelLength;
    key = result.key;
}

void AnswerKeyDown(Engine& engine, int index, int& keyCode, int /*shift*/) {
    if (!validBox(index) || keyCode == 0) return;
    KeyContext k = contextOf(engine, index);
    AnswerBox& box = k.box;
    // The V key counts as typing whatever the shift state, and it returns before the caret is
    // remembered.
    if (keyCode == VKey) {
        k.page.TypingStarted = 1;
        return;
    }
    if (keepOutOfPrefix(k) && keyCode == Backspace) {
        keyCode = 0;
        return;
    }
    rememberCaret(k);
    bool passwordBox = false;
    std::string* hidden = hiddenValue(k, passwordBox);
    if (keyCode == keys::Delete && passwordBox) {
        // The placeholder has no characters in the hidden value, so Delete is stopped before it
        // could cut one there.
        if (box.Text.starts_with("?")) {
            keyCode = 0;
            return;
        }
        if (box.SelLength > 0)
            cutRange(*hidden, box.SelStart, box.SelLength);
        else
            cutRange(*hidden, box.SelStart, 1);
    }
    const std::string mask = maskAtKeyTime(k.mask);
    const std::string separators = MaskSeparatorSet(k.session, mask);
    const bool hasDecimal = !CodeIsOneOf(k.session.CompanyCode, NoDecimalEditions);
    // For these masks Delete is left to the box, which closes up the text.
    const bool plainMask =
        mask.empty() || mask == "%" || mask.starts_with("!") || mask == "U" || mask == "G" || mask == "LOCKED";
    if (keyCode == keys::Delete && !plainMask && hasLiterals(mask, hasDecimal, true) && !separators.empty()) {
        std::string work = editForm(k, box.Text);
        const int size = static_cast<int>(work.size());
        if (box.SelLength == 0) {
            // Delete overtypes with a blank and moves on. With "99/99" and "12/34", a caret at 2
            // steps over the slash, blanks the "3" to give "12/ 4", and goes to 4.
            int c = box.SelStart;
            if (c < size && contains(separators, slotAt(mask, c))) ++c;
            if (c < size) work[static_cast<std::size_t>(c)] = ' ';
            box.Text = formatText(k, work);
            box.SelStart = std::min(c + 1, static_cast<int>(mask.size()));
        } else {
            // At most 20 places are blanked, separators included; the loop below writes those back
            // from the mask so that the positions still match.
            const int last = std::min({box.SelStart + std::min(box.SelLength, 20), size});
            for (int c = std::max(0, box.SelStart); c < last; ++c) work[static_cast<std::size_t>(c)] = ' ';
            for (int c = 0; c < size && c < static_cast<int>(mask.size()); ++c)
                if (contains(separators, mask[static_cast<std::size_t>(c)]))
                    work[static_cast<std::size_t>(c)] = mask[static_cast<std::size_t>(c)];
            box.Text = formatText(k, work);
        }
        // The box must not delete as well: that would pull the following characters out of their
        // mask positions.
        keyCode = 0;
        return;
    }
    if (keyCode == keys::Tab) keyCode = 0;
}

void AnswerKeyUp(Engine& engine, int index, int& keyCode, int /*shift*/) {
    if (!validBox(index)) return;
    KeyContext k = contextOf(engine, index);
    AnswerBox& box = k.box;
    if (keepOutOfPrefix(k) && keyCode == Backspace) keyCode = 0;
    rememberCaret(k);
    if (keyCode == keys::F12) {
        k.page.SuppressUiEvents = true;
        const std::string chosen = ShowSpecialCharacterDialog(engine);
        k.page.SuppressUiEvents = false;
        if (chosen != "Cancel") {
            replaceSelection(box, chosen);
            // Formatting assigns the whole text again, so the caret behind the inserted character
            // is saved and put back.
            const int caret = box.SelStart;
            box.Text = formatText(k, box.Text);
            box.SelStart = caret;
            k.page.FocusedAnswerBox = index;
        }
    }
    if (k.page.Entry.CaretAdvancePending) {
        box.SelStart = std::min(box.SelStart + 1, static_cast<int>(box.Text.size()));
        k.page.Entry.CaretAdvancePending = false;
    }
    if (CodeIsOneOf(k.session.CompanyCode, NoneOfTheAboveEditions)) {
        const char after =
            box.SelStart < static_cast<int>(box.Text.size()) ? box.Text[static_cast<std::size_t>(box.SelStart)] : '\0';
        if (after == '.' || after == '!') {
            // Walks back over dots and exclamation marks to where the placeholder may begin. In "x
            // !........! y" a caret at 5 goes back to 2, and the ten characters are selected so
            // that the next key replaces them together.
            int start = box.SelStart;
            while (start > 0 && contains(".!", box.Text[static_cast<std::size_t>(start - 1)])) --start;
            if (box.Text.compare(static_cast<std::size_t>(start), NoneOfTheAbove.size(), NoneOfTheAbove) == 0) {
                box.SelStart = start;
                box.SelLength = static_cast<int>(NoneOfTheAbove.size());
            }
        }
    }
}

// Plays one key in the order of a real one: key-down, key-press, the box's own edit, change,
// key-up. The handlers expect this order, since key-up works on the text already edited.
void TypeAnswerKey(Engine& engine, int index, int keyCode, int shift, int character) {
    if (!validBox(index)) return;
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    const std::string before = box.Text;
    // Handlers set the code to 0 to use it up, so they get a copy; `keyCode` is needed again for
    // the key-press test and for key-up.
    int code = keyCode;
    int mask = shift;
    if (code != 0) PageKeyDown(engine, code, mask);
    if (code != 0) AnswerKeyDown(engine, index, code, shift);
    if (code == keys::Delete) {
        // The box's own Delete.
        if (box.SelLength > 0)
            cutRange(box.Text, box.SelStart, box.SelLength);
        else
            cutRange(box.Text, box.SelStart, 1);
        box.SelLength = 0;
    }
    // A key-down that was used up yields no character. A `keyCode` of 0 from the start means a
    // character without a key, which still goes through.
    int key = code != 0 || keyCode == 0 ? character : 0;
    if (key != 0) PageKeyPress(engine, key);
    if (key != 0) AnswerKeyPress(engine, index, key);
    if (key == Backspace) {
        if (box.SelLength > 0) {
            cutRange(box.Text, box.SelStart, box.SelLength);
        } else if (box.SelStart > 0) {
            cutRange(box.Text, box.SelStart - 1, 1);
            --box.SelStart;
        }
        box.SelLength = 0;
    } else if (key >= 32 && key < 256) {
        // Counts what remains once the selection is replaced, so a full box still takes a key
        // typed over a selection: 5 characters with 2 selected leave 3, below a MaxLength of 5.
        const int kept = static_cast<int>(box.Text.size()) - std::min(box.SelLength, static_cast<int>(box.Text.size()));
        if (box.MaxLength <= 0 || kept < box.MaxLength) replaceSelection(box, std::string(1, static_cast<char>(key)));
    }
    // The start is clamped first because the length is measured from it. Handlers may have
    // shortened the text since the caret was set.
    box.SelStart = clampTo(box.SelStart, 0, static_cast<int>(box.Text.size()));
    box.SelLength = clampTo(box.SelLength, 0, static_cast<int>(box.Text.size()) - box.SelStart);
    if (box.Text != before && !page.SuppressUiEvents) AnswerBoxChange(engine, index);
    // A new starting point, so that a change made by key-up, such as a character from the F12
    // dialog, is reported separately and an earlier one is not reported again.
    const std::string typed = box.Text;
    int up = keyCode;
    AnswerKeyUp(engine, index, up, shift);
    if (box.Text != typed) AnswerBoxChange(engine, index);
    // The typing state belongs to this key alone. Left set (a table cell's key, a key the box
    // refused or had no room for), the next redraw of a strip would move a later box's caret
    // on by one at its next key: a Shift+End then kept the old answer's first character.
    page.TypingStarted = 0;
    page.Entry.CaretAdvancePending = false;
}

}  // namespace torvaline
