// Item preparation, in order: "*x" runs, the spell and address-action items, then per
// item the mask group, the share field, the list catalogue, the section cut, trimming and
// line breaks, answer references and the "," rule; then the count of items, "£" and "KM ".
#include "questionnaire/presentation/answers/answer_items.h"

#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_formatting.h"
#include "questionnaire/presentation/answers/answer_references.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/list_catalogue.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose 0 is shown as "Nil".
constexpr CodeList nilValueEditions = "f9";
// Editions whose "address of" overlays have the OLADD action.
constexpr CodeList addressActionEditions = "e5";

// A bracketed group counts as a mask when all its characters are in this set; "(if known)" fails
// at its first letter and stays part of the caption.
constexpr std::string_view MaskCharacters = ":,.UL?#-+/ DMYC";
// These are the codes as they stand after RewriteMask, so "A", "a" and "9" appear here instead of
// "U", "L" and "#".
constexpr std::string_view Placeholders = "DMYAa?9C";
// This byte replaces "$" in a looked-up answer. resolveItemReferences searches again from the
// start after each replacement, so a real "$" in an answer would be taken for another reference
// and could keep the loop running.
constexpr char DollarSign = '\xA7';

bool engineMode(const Engine& engine) { return engine.session().ServiceLaunchMode == EngineHostLaunchMode; }

// One item with at least 21 stars in a row is enough. The run must already be expanded, which is
// why PrepareItems calls ExpandStarRuns before the spell item is considered.
bool longField(const QuestionDefinition& d) {
    constexpr std::string_view LongFieldRun = "*********************";  // 21 stars
    static_assert(LongFieldRun.size() == 21);
    for (int k = 1; k <= d.ItemCount; ++k)
        if (InStr(d.AnswerChoices[k], LongFieldRun) > 0) return true;
    return false;
}

// Items count from 1. When the definition is full the new item is dropped silently; otherwise it
// gets the letter "N".
void appendItem(QuestionDefinition& d, const std::string& text) {
    if (d.ItemCount >= MaxItems) return;
    ++d.ItemCount;
    d.AnswerChoices[d.ItemCount] = text;
    d.ChoiceList[d.ItemCount] = "N";
}

// Needs a long field. Will and power of attorney products offer the spell item unless the question
// or a caption holds an address word; other products need the word "SPELL" in the question text.
void addSpellItem(Engine& engine) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    if (!longField(d)) return;
    const Session& session = engine.session();
    bool wanted = false;
    if (IsWillProduct(session) || IsPowerOfAttorneyProduct(session)) {
        wanted = HasAddressWordInQuestion(d.OverlayText) == 0;
        for (int k = 1; k <= d.ItemCount && wanted; ++k) wanted = HasAddressWordInItem(d.AnswerChoices[k]) == 0;
    } else if (const int at = InStr(d.OverlayText, "SPELL"); at > 0) {
        // The five-letter marker is cut out, along with a line break left at the front, before the
        // lock and engine tests, so it does not show even when no spell item follows.
        d.OverlayText = Left(d.OverlayText, at - 1) + Mid(d.OverlayText, at + 5);
        if (d.OverlayText.starts_with("\r\n")) d.OverlayText.erase(0, 2);
        wanted = true;
    }
    if (!wanted || engineMode(engine) || p.QuestionLocked != 0) return;
    // The option is set before the command test, so it is on even when the "spell" command is
    // disabled and no item is added.
    p.Options.SpellButton = -1;
    if (IsCommandEnabled(engine, "spell")) appendItem(d, "LIST13SPELL");
}

// Uses the first "(" and the first ")". A missing bracket, an empty pair or a ")" that comes first
// leaves the item alone. "Amount (###.##) ***" gets the mask "999.99" and loses the group from its
// text.
void takeMaskGroup(Engine& engine, int k) {
    QuestionPresentation& p = engine.presentation();
    std::string& text = p.Definition.AnswerChoices[k];
    std::string& mask = p.Definition.ItemMasks[k];
    const int open = InStr(text, "(");
    const int close = InStr(text, ")");
    if (open == 0 || close <= open + 1) return;
    const std::string group = Mid(text, open + 1, close - open - 1);
    const std::string before = Left(text, open - 1);
    const std::string after = Mid(text, close + 1);
    // A "!" group holds text to show in front of the answer and is not checked against the mask
    // characters. In engine mode the group is removed from the caption without being kept as a
    // mask.
    if (group.starts_with("!")) {
        if (!engineMode(engine)) {
            mask = group;
            p.Options.HasPrefixField = -1;
        }
        text = before + "  " + after;
        return;
    }
    mask = RewriteMask(group);
    if (mask.empty()) return;
    text = before + (group == "DD/MM/YY" ? " (DD/MM/YY)" : "  ") + after;
}

// Runs after takeMaskGroup and overrides its mask. All text from the "%" or "percent" onwards is
// replaced by the phrase, while stars before it stay. The "%" mask later makes ConfigureAnswerBox
// disable the box, so the share is not typed there.
void takeShareField(Engine& engine, int k) {
    QuestionDefinition& d = engine.presentation().Definition;
    std::string& text = d.AnswerChoices[k];
    if (!IsWillProduct(engine.session()) || InStr(text, "*") == 0) return;
    if (const int at = InStr(text, "%"); at > 0) {
        d.ItemMasks[k] = "%";
        text = Left(text, at - 1) + TranslatedPhrase(engine, "% (Use % List)");
        return;
    }
    if (const int at = InStrNoCase(text, "percent"); at > 0) {
        d.ItemMasks[k] = "%";
        const bool hosted = engine.session().BrowserMode == 1;
        text = Left(text, at - 1) + TranslatedPhrase(engine, hosted ? "% (Use % ~022BLDList )" : "% (Use % List)");
    }
}

// The first case that applies wins: "DLIST" items pass through whole, a set QuestMode picks a
// question variant, "Q2 List" cuts the rest of the item, and otherwise the section for the
// language and style is taken.
std::string cutItemSection(Engine& engine, const std::string& text) {
    if (InStr(text, "DLIST") > 0) return text;
    if (!engine.presentation().QuestMode.empty()) return SelectQuestionTextVariant(engine, text, 0, 0, 0);
    if (const int at = InStr(text, "Q2 List"); at > 0) return LTrim(Left(text, at - 1));
    return LTrim(SelectTextSection(text, QuestionTextLanguage(engine), engine.presentation().QuestionnaireStyle, true));
}

std::string itemReferenceValue(Engine& engine, const std::string& name) {
    const Session& session = engine.session();
    int instance = PreviousEntryCount(engine, true);
    // Rounds the instance down to a multiple of the step, so 7 with a step of 3 reads instance 6.
    // The test for a step above 0 also prevents a division by zero.
    if (Trim(name) == "_D286" && session.InstanceStep > 0) instance -= instance % session.InstanceStep;
    std::string value = Trim(engine.store().Look(name + EncodeNumber2(instance)));
    // The two status characters go first, because the open-answer test below looks for "?." at the
    // start of the answer itself.
    if (value.starts_with(">")) value = Mid(value, 3);
    if (value.starts_with("?.")) value = DescribeStoreReference(engine, value, name);
    // An inherited answer replaces both the stored value and its description. The "Nil" rule comes
    // after it, so an inherited "0" is covered too.
    if (const std::string inherited = InheritedAnswer(engine, name, instance); !inherited.empty()) value = inherited;
    if (CodeIsOneOf(session.CompanyCode, nilValueEditions) && value == "0") value = " Nil";
    value = Replace(value, "$", std::string(1, DollarSign));
    return TextBoundForBrowser(engine) ? EscapeHtml(value) : value;
}

// A reference runs from "$" to the next blank or the end of the text. In "Pay $NAME now" the code
// is "NAME", padded to the eight characters of a store name; a leading "@", "^" or "~" makes it
// nine. The blank after the code is kept.
std::string resolveItemReferences(Engine& engine, std::string text) {
    for (int at = InStr(text, "$"); at > 0; at = InStr(text, "$")) {
        const int blank = InStr(text, " ", at + 1);
        const int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
        const std::string code = Mid(text, at + 1, end - at - 1);
        const bool prefixed = !code.empty() && (code[0] == '@' || code[0] == '^' || code[0] == '~');
        const int width = prefixed ? 9 : 8;
        const std::string value = itemReferenceValue(engine, Left(code + Space(width), width));
        text = Left(text, at - 1) + value + Mid(text, end);
    }
    return text;
}

void takeHelpItem(Engine& engine, int strip, int k) {
    QuestionPresentation& p = engine.presentation();
    std::string& text = p.Definition.AnswerChoices[k];
    if (!text.starts_with("HELP ")) return;
    p.HelpItemNumbers[static_cast<std::size_t>(k)] = static_cast<int>(Val(Mid(text, 6)));
    // The original text is kept for the help button, since the item itself is overwritten below.
    // There are ten places per strip, and items from the tenth on share the last one.
    p.HelpItemTexts[static_cast<std::size_t>(strip)][static_cast<std::size_t>(std::min(k - 1, 9))] = text;
    text = "LIST09SPECIAL6";
}

// Works on one item in a fixed order. Masks are taken before references are resolved, so brackets
// inside an answer are not read as a mask, and help items become list codes before the catalogue
// step sees them.
void prepareItem(Engine& engine, int strip, int k) {
    QuestionDefinition& d = engine.presentation().Definition;
    // The mask steps below write only when they find something, so a mask left from an earlier
    // question would otherwise stay.
    d.ItemMasks[k].clear();
    takeMaskGroup(engine, k);
    takeShareField(engine, k);
    std::string& text = d.AnswerChoices[k];
    takeHelpItem(engine, strip, k);
    text = ListNameCatalogue(engine, text);
    text = cutItemSection(engine, text);
    text = Replace(Trim(text), "&&", "\r\n");
    text = resolveItemReferences(engine, text);
    // Turns the pound sign of the old DOS code page into the Windows one, the byte PrepareItems
    // looks for when it changes pounds to dollars.
    text = Replace(text, "\x9C", "\xA3");
    if (engine.session().BrowserMode != 1) text = Replace(text, ">", ",");
}

bool isListItem(const std::string& text) {
    return text.starts_with("LIST") || text.starts_with("DLIST") || text.starts_with("HELP ");
}

}  // namespace

// The order of the tests matters. "LIST09SPECIAL6" must be seen as help before the general "LIST"
// test, and stars are tested before the letter "N", so a field with that letter is still a field.
AnswerItemKind ItemKindOf(Engine& engine, int item) {
    QuestionPresentation& p = engine.presentation();
    const std::string& letter = p.Definition.ChoiceList[static_cast<std::size_t>(item)];
    const std::string& text = p.Definition.AnswerChoices[static_cast<std::size_t>(item)];
    using W = QuestionPresentation::YesNoWord;
    if (item == 1 && letter == "-") return AnswerItemKind::Heading;
    if (text.starts_with("HELP ") || text == "LIST09SPECIAL6") return AnswerItemKind::HelpButton;
    if (text.starts_with("LIST") || text.starts_with("DLIST")) return AnswerItemKind::ListButton;
    for (W word : {W::WordYES, W::WordNO, W::WordNA, W::Wordna})
        if (text == p.YesNoWords[word]) return AnswerItemKind::YesNoWord;
    if (InStr(text, "*") > 0)
        return text.find_first_not_of('*') == std::string::npos ? AnswerItemKind::BareField
                                                                : AnswerItemKind::LabelledField;
    if (letter == "N") return AnswerItemKind::DisplayLine;
    return AnswerItemKind::Option;
}

// One unknown character rejects the whole group, so no partial mask is returned. "UL##" becomes
// "Aa99".
std::string RewriteMask(const std::string& group) {
    if (group.empty()) return {};
    std::string mask;
    for (char c : group) {
        if (MaskCharacters.find(c) == std::string_view::npos) return {};
        mask += c == 'U' ? 'A' : c == 'L' ? 'a' : c == '#' ? '9' : c;
    }
    return mask;
}

// "DD/MM/YY" gives two blanks, "/", two blanks, "/" and two blanks, so the template is as long as
// the mask.
std::string MaskTemplate(const std::string& mask) {
    std::string shown;
    for (char c : mask) shown += Placeholders.find(c) != std::string_view::npos ? ' ' : c;
    return shown;
}

// Added items go in before the loop so that they are prepared like the others. Blank items can be
// removed only after it, because section cuts and empty answers may leave an item with no text.
void PrepareItems(Engine& engine, int strip) {
    QuestionDefinition& d = engine.presentation().Definition;
    const Session& session = engine.session();
    ExpandStarRuns(engine);
    const bool addressAction =
        CodeIsOneOf(session.CompanyCode, addressActionEditions) && InStrNoCase(d.OverlayText, "address of") > 0;
    if (addressAction) appendItem(d, "Defined Action OLADD");
    addSpellItem(engine);
    for (int k = 1; k <= d.ItemCount; ++k) prepareItem(engine, strip, k);
    while (d.ItemCount > 0 && d.AnswerChoices[d.ItemCount].empty()) --d.ItemCount;
    RemoveBlankItems(engine);
    const bool dollars = CodeIsOneOf(session.CompanyCode, DollarEditions) || IsFirstGroupEdition(session);
    for (int k = 1; k <= d.ItemCount; ++k) {
        // This waits until all references are resolved; a "$" put in earlier would be read as the
        // start of a store name.
        if (dollars) d.AnswerChoices[k] = Replace(d.AnswerChoices[k], "\xA3", "$");
        d.AnswerChoices[k] = RemoveKmMy(d.AnswerChoices[k], true);
    }
}

// A stored value is ">", a status character and then the answer; a value without the ">" shows
// nothing. Showing a field can also write to the store, when a decimal answer is realigned.
std::string StoredAnswerForField(Engine& engine, int item, int boxCode, FieldPlacement placement,
                                 const std::string& stored, bool& red) {
    QuestionPresentation& p = engine.presentation();
    const std::string& mask = p.Definition.ItemMasks[static_cast<std::size_t>(item)];
    red = Mid(stored, 3, 1) == "?";
    const Session& session = engine.session();
    const auto& masks = engine.page().StripMask;
    if (!stored.starts_with(">")) return {};
    const std::string answer = Mid(stored, 3);
    const bool usable = !answer.empty() && !answer.starts_with("?");
    // The template is reached only when it was asked for, the item has a mask and the answer is
    // empty or open. Every other case shows the answer.
    if (p.Build.showMaskTemplate != 1 || usable || mask.empty()) {
        const bool noOpen = InStr(stored, "?") == 0;
        bool aligned = noOpen && InStr(mask, ".") > 0;
        // A bare field whose mask holds "M" or "D" is not aligned, so a date mask with points such
        // as "DD.MM.YY" is not treated as a decimal number.
        if (placement == FieldPlacement::Bare) aligned = aligned && InStr(mask, "M") == 0 && InStr(mask, "D") == 0;
        if (aligned) {
            const std::string fitted = FormatNumberToMask(answer, mask);
            // Only a fit that keeps every digit is written back; anything else shows as stored.
            if (fitted != "FORMAT.ERROR" && Val(Trim(fitted)) == Val(answer) && fitted != answer) {
                // With mask "9999.99", "12.5" is stored again as "  12.50" behind its two status
                // characters. "12.345" would become 12.34, so it fails the test above and is left
                // as it is.
                std::string slot = AccessQuestionTable(engine, 2, "");
                std::string op = "PLACE";
                std::string value = Left(stored, 2) + fitted;
                engine.store().AccessStore(slot, op, value);
                return FormatAnswerText(session, fitted, boxCode, masks);
            }
            if (fitted != "FORMAT.ERROR" && Val(Trim(fitted)) == Val(answer))
                return FormatAnswerText(session, fitted, boxCode, masks);
        }
        const std::string shown = FormatAnswerText(session, answer, boxCode, masks);
        // The text after the "!" is put in front for display and is not stored: mask "!No " with
        // answer "12" shows "No 12".
        return mask.starts_with("!") ? Mid(mask, 2) + shown : shown;
    }
    static constexpr std::string_view beside = "MD ./-+:";
    static constexpr std::string_view under = " ./-+:";
    // "M" and "D" bring up the template beside a label or in a bare field, but not under a label.
    // A mask of plain letters such as "AAAA" has no trigger and shows nothing.
    const std::string_view triggers = placement == FieldPlacement::UnderLabel ? under : beside;
    if (mask.starts_with("!")) return Mid(mask, 2);
    if (mask.find_first_of(triggers) == std::string::npos) return {};
    return MaskTemplate(mask);
}

// Characters 9 and 10 of the slot's cell name are its instance, and they are joined to the field's
// own name. A shorter cell name falls back to instance 0.
std::string FieldStoreCell(Engine& engine, int item, std::string slot) {
    const QuestionDefinition& d = engine.presentation().Definition;
    if (item < 1 || item > MaxItems) return {};
    const std::string& name = d.FieldStoreNames[static_cast<std::size_t>(item)];
    if (name.empty()) return {};
    if (slot.empty()) slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAM2";
    std::string option;
    const std::string cell = engine.store().AccessStore(slot, op, option);
    return name + (cell.size() >= 10 ? cell.substr(8, 2) : EncodeNumber2(0));
}

std::string FieldStoreCellOf(Engine& engine, int question, int item) {
    QuestionDefinition& d = engine.presentation().Definition;
    // Reading another question's record overwrites the shared definition, so it is copied here and
    // put back below whether or not the read succeeds.
    const QuestionDefinition kept = d;
    const std::string cell = ReadQuestionRecord(engine, question) ? FieldStoreCell(engine, item) : std::string();
    d = kept;
    return cell;
}

std::string StoredFieldValue(Engine& engine, int item, const std::string& slotValue) {
    const std::string cell = FieldStoreCell(engine, item);
    return cell.empty() ? slotValue : engine.store().Look(cell, "ANY");
}

// If the box cannot be loaded, nothing is set and no field is registered. The item must already be
// prepared, since its stars give the length and its mask decides whether the box is enabled.
void ConfigureAnswerBox(Engine& engine, int strip, int boxCode, int item, bool bare) {
    QuestionPresentation& p = engine.presentation();
    PageModel& page = engine.page();
    if (!page.LoadAnswerBox(boxCode)) return;
    AnswerBox& box = page.Qtxt(boxCode);
    const std::string& text = p.Definition.AnswerChoices[static_cast<std::size_t>(item)];
    std::string mask = p.Definition.ItemMasks[static_cast<std::size_t>(item)];
    const int star = InStr(text, "*");
    int run = 0;
    // Counts the first unbroken run of stars: "Name *****" allows five characters. A bare field
    // uses the length of its whole text instead.
    while (star > 0 && star + run <= static_cast<int>(text.size()) &&
           text[static_cast<std::size_t>(star - 1 + run)] == '*')
        ++run;
    box.FontSize = engine.systemOptions().QuestionFontSize;
    box.PasswordChar = p.Options.PasswordChar;
    box.FontItalic = false;
    box.ForeColor = ColourBlack;
    box.MaxLength = bare ? static_cast<int>(text.size()) : run;
    // The length must be set before this, because the name and address mask is one "N" per
    // character. In engine mode a password field then replaces any mask with its length, as in
    // "*12PWD".
    if (IsNameAddressQuestion(engine) == 1) mask = std::string(static_cast<std::size_t>(box.MaxLength), 'N');
    if (engineMode(engine) && box.PasswordChar == "*") mask = "*" + std::to_string(box.MaxLength) + "PWD";
    box.Tag = Right("000" + std::to_string(p.Build.question), 3);
    box.Mask = mask;
    // There is one mask per strip, so with several boxes the last one configured is kept.
    // StoredAnswerForField passes these masks on when it formats an answer.
    page.StripMask[static_cast<std::size_t>(strip)] = mask;
    if (p.Build.isCurrent == 1) page.Entry.KeyFormatClass = p.Options.HeadingOverride;
    const bool locked = p.Options.InputDisabled > 0 || p.QuestionLocked != 0;
    box.BackColor = locked ? LightenStripColour(engine) : ColourWhite;
    // A "%" share field and a question locked for entry are disabled here without changing the
    // back colour, which follows only the two conditions in "locked".
    box.Enabled = mask != "%" && p.QuestionLocked == 0 && !IsAnswerEntryLocked(engine, p.Build.question) &&
                  p.Options.InputDisabled == 0;
    box.TabIndex = p.Build.isCurrent == 1 ? page.FocusStopCount : 0;
    box.Visible = !(bare && (engineMode(engine) || engine.session().BrowserMode == 1));
    page.SingleFieldBox[static_cast<std::size_t>(boxCode)] = IsSingleFieldQuestion(engine);
    page.RegisterField('T', boxCode, p.Build.question, item);
}

// List and help items are not counted. The star flag belongs to the last answer seen, which is
// enough because the result needs exactly one answer.
int IsSingleFieldQuestion(Engine& engine) {
    const QuestionDefinition& d = engine.presentation().Definition;
    int answers = 0;
    bool star = false;
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& text = d.AnswerChoices[k];
        if (isListItem(text) || text.starts_with("Defined List")) continue;
        ++answers;
        star = InStr(text, "*") > 0;
    }
    return answers == 1 && star ? 1 : 0;
}

void ClassifyHostedItems(Engine& engine, int strip) {
    QuestionPresentation& p = engine.presentation();
    const QuestionDefinition& d = p.Definition;
    bool field = false;
    for (int k = 1; k <= d.ItemCount; ++k) field = field || InStr(d.AnswerChoices[k], "*") > 0;
    // Each strip owns ten button codes: strip 2 has 20 to 29. The counter starts one below because
    // it is raised before use, and the maximum keeps codes already given out on this strip.
    p.ButtonCounter = std::max(p.ButtonCounter, strip * 10 - 1);
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& text = d.AnswerChoices[k];
        const std::string& letter = d.ChoiceList[k];
        if (text.starts_with("Defined List") || text.starts_with("Defined Action") || letter == "N" || letter == "-" ||
            letter == "*")
            continue;
        // Beside a field, a no-answer item takes no button and clears TextWithNotKnown. Without a
        // field it gets a button like any other choice.
        if (field && IsNoAnswerText(text) == 1) {
            p.Export.TextWithNotKnown = 0;
            continue;
        }
        // Skips instead of ending the loop, so a later no-answer item is still noticed when the
        // strip's ten codes are used up.
        if (p.ButtonCounter >= strip * 10 + 9) continue;
        StripButton& button = engine.page().StripButtonTable[static_cast<std::size_t>(++p.ButtonCounter)];
        // Reads the fixed layout of a list code: "LIST13SPELL" gives number 13 and code "SPELL".
        button.Number = static_cast<int>(Val(Mid(text, 5, 2)));
        button.ListCode = Mid(text, 7);
    }
}

}  // namespace torvaline
