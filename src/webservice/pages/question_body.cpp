// A strip's body in order: set-up (border, answer, NO-SHOW, display words, item words),
// the kind of question (HTML file, grid, ordinary), the option words of an ordinary text,
// one pass giving the items their roles, the reference and top lines, the question text row
// with the cells that close it, the item rows and choices, and the end gap.
#include "webservice/pages/question_body.h"
#include "webservice/pages/controls/column_table.h"
#include "webservice/pages/controls/grid_table.h"
#include "webservice/pages/controls/html_file_question.h"

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/strip_body.h"

namespace torvaline {

namespace {

// Editions (and, with "council", the company type) that show the yes/no items in
// sentence case.
constexpr CodeList sentenceCaseYesNoEditions = "e1 d8 g7";
// Editions that write "N/a" as "N/A" (as does the council company type).
constexpr CodeList sentenceCaseNaEditions = "g7";
// Editions whose codicil pages have no top line.
constexpr CodeList noTopLineCodicilEditions = "e1";
constexpr CodeList noTopLineCodicilProducts = "cq";
// Editions whose pick lists are drop-down lists when the profile asks for them; the
// drop-down-only edition also for a locked question.
constexpr CodeList dropDownListEditions = "g8 g1";
constexpr CodeList lockedDropDownEditions = "k8";
// An edition's product whose lists are drop-down lists.
constexpr CodeList dropDownProductEditions = "b1";
constexpr CodeList dropDownProducts = "d8";
// Editions whose item texts lose their leading colons, besides the first group.
constexpr CodeList colonlessItemEditions = "a3";

// Item texts that stand for "no answer" rather than a choice.
constexpr const char* notAnsweredTexts[] = {"To be supplied", "No Doctor", "Not known", "Date not known",
                                            "To be produced later"};

// What the presentation leaves in place of a help item's text.
constexpr const char* HelpItemCode = "LIST09SPECIAL6";

// Leaves both the table and its row open; whoever writes it must close them with "</TR></TABLE>"
// in a later piece.
constexpr const char* FullWidthRowTable = "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR>";

// The first two marks count anywhere in the text, "LIST" just at its start. Texts such as
// "LIST15DELETE" and "DLIST16" pass this test as well, so findRoles deals with them before it
// asks.
bool isListItem(const std::string& text) {
    return InStr(text, "Defined List") > 0 || InStr(text, "DLIST") > 0 || text.starts_with("LIST");
}

// The question's own DropDownOn wins over everything else. Next comes the profile's pick list
// style, which DropDownOff and the special, fraction and delete lists escape. The last rule, for a
// locked question in the drop-down-only edition, looks at neither the profile nor DropDownOff.
bool shownAsDropDown(Engine& engine, const StripWork& work, const std::string& text) {
    const QuestionPresentation& p = engine.presentation();
    const ServiceProfile& profile = engine.service().Settings.Current();
    const std::string& edition = engine.session().CompanyCode;
    if (p.Options.DropDownOn != 0) return true;
    if (profile.Integer(ProfileKey::PickListStyle) == 1 && p.Options.DropDownOff == 0 && InStr(text, "SPECIAL") == 0 &&
        InStr(text, "FRACT") == 0 && InStr(text, "DELETE") == 0) {
        const bool productRule = CodeIsOneOf(edition, dropDownProductEditions) &&
                                 CodeIsOneOf(engine.session().ProductCode, dropDownProducts);
        // Under the profile's style a locked question is enough by itself, whatever the edition.
        if (work.locked || productRule || CodeIsOneOf(edition, dropDownListEditions)) return true;
    }
    return CodeIsOneOf(edition, lockedDropDownEditions) && work.locked;
}

// A choice is stored as its bare letter, which carries no status prefix for the
// presentation to read the letter after: the page reads it from the question's cell, so that
// a choice made comes back chosen.
std::string storedChoiceLetter(Engine& engine) {
    // A copy, so whatever AccessStore does with its argument leaves the presentation's slot code
    // as it was.
    std::string slot = engine.presentation().Export.CurrentSlotCode;
    if (slot.empty()) return {};
    std::string op = "POS";
    std::string option;
    const std::string stored = engine.store().AccessStore(slot, op, option);
    // Just a single capital counts as a choice: "B" is returned, while "b", "AB" or a value with a
    // status prefix gives an empty letter.
    return stored.size() == 1 && stored[0] >= 'A' && stored[0] <= 'Z' ? stored : std::string();
}

// Fills the strip's work record from the presentation, the store and the profile; the later steps
// read it from there. Items count from 1. The texts are copied before the display words are made,
// because the last loop compares one with the other.
void setUp(Engine& engine, StripWork& work, int strip) {
    const QuestionPresentation& p = engine.presentation();
    const BrowserExport& e = p.Export;
    const ServiceSession& service = engine.service();
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    work.strip = strip;
    work.nn = ZeroPadded(strip, 2);
    work.ns = service.BrowserKind == "NS";
    work.back = service.Settings.Current().Text(ProfileKey::QBackColour);
    work.imageBorder = work.ns ? "border=1 style='BORDER-TOP-COLOR:" + work.back + ";BORDER-BOTTOM-COLOR:" + work.back +
                                     ";BORDER-LEFT-COLOR:" + work.back + ";BORDER-RIGHT-COLOR:" + work.back + ";'"
                               : "border=0";
    // A value that starts with "?." holds no real answer, so the box is left empty. The strip
    // counts as outstanding when "?." stands anywhere in the value and no "[" does: "?.X" gives an
    // empty answer and an outstanding strip.
    work.answer = e.CurrentAnswerValue.starts_with("?.") ? std::string() : e.CurrentAnswerValue;
    work.answerLetter = e.CurrentAnswerLetter.empty() ? storedChoiceLetter(engine) : e.CurrentAnswerLetter;
    work.outstanding = InStr(e.CurrentAnswerValue, "?.") > 0 && InStr(e.CurrentAnswerValue, "[") == 0;
    work.locked = p.QuestionLocked != 0;
    work.noShow = p.Options.NoShow != 0;
    work.ofb = p.Options.OfbSet != 0;
    work.password = p.Options.PasswordMode != 0;
    work.vAlign = p.Options.VAlign != 0;
    work.keyFormat = p.AnswerFormatCode;
    work.iconExtension = p.Options.IconExtension;
    work.questionText = e.ExportQuestionText;
    // The cap keeps the loops over the per-item arrays within MaxItems when the presentation
    // exports more.
    work.itemCount = std::min(e.ExportItemCount, StripWork::MaxItems);
    for (int k = 1; k <= work.itemCount; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        work.fieldCells[at] = e.CurrentSlotCode.empty() ? std::string() : FieldStoreCell(engine, k, e.CurrentSlotCode);
        // Cleared before the early exit, so an item without a store cell has an empty answer.
        work.fieldAnswers[at].clear();
        if (work.fieldCells[at].empty()) continue;
        const std::string stored = engine.store().Look(work.fieldCells[at], "ANY");
        // A stored value carries a two-character status prefix that begins with ">", and the
        // answer starts at the third character: ">*London" gives "London". Text without the prefix
        // counts as no answer, and ">*?.X" leaves "?.X", which the next line blanks.
        const std::string answer = stored.starts_with(">") ? Mid(stored, 3) : std::string();
        work.fieldAnswers[at] = answer.starts_with("?.") ? std::string() : answer;
    }
    for (int k = 1; k <= work.itemCount; ++k) {
        std::string text = e.ExportItemTexts[static_cast<std::size_t>(k)];
        // The presentation keeps a help item's own text among the strip's help entries.
        const std::string& help = p.HelpItemTexts[1][static_cast<std::size_t>(std::min(k - 1, 9))];
        // The entry must begin with "HELP " because findRoles knows a help item by that. An item
        // left with the code would pass isListItem, as it starts with "LIST", and be treated as a
        // pick list.
        if (text == HelpItemCode && help.starts_with("HELP ")) text = help;
        work.texts[static_cast<std::size_t>(k)] = text;
        work.letters[static_cast<std::size_t>(k)] = e.ExportItemLetters[static_cast<std::size_t>(k)];
    }
    // The order has to match the Word constants of StripWork, which index work.words; a word moved
    // here would be compared and shown in another's place.
    static constexpr const char* plainWords[] = {"YES", "NO", "Yes", "No", "N/A", "n/a"};
    const bool translate = !CodeIsOneOf(edition, UntranslatedWordEditions);
    for (std::size_t k = 0; k < work.words.size(); ++k)
        work.words[k] = translate ? TranslateQuestionPhrase(engine, plainWords[k]) : plainWords[k];

    const bool council = session.CompanyType == "council";
    for (int k = 1; k <= work.itemCount; ++k) {
        std::string& text = work.texts[static_cast<std::size_t>(k)];
        // The whole text must equal the display word, so a longer text that merely contains it
        // keeps its capitals. The N/a change below works on any part of the text.
        if (council || CodeIsOneOf(edition, sentenceCaseYesNoEditions)) {
            if (text == work.words[StripWork::WordYES]) text = work.words[StripWork::WordYes];
            if (text == work.words[StripWork::WordNO]) text = work.words[StripWork::WordNo];
        }
        if (council || CodeIsOneOf(edition, sentenceCaseNaEditions)) text = Replace(text, "N/a", "N/A");
        if (IsFirstGroupEdition(session) || CodeIsOneOf(edition, colonlessItemEditions))
            while (text.starts_with(':')) text.erase(0, 1);
    }
}

// "SPLITPOWER" and "INCLUDEBUTTON=<...</A>" leave the text.
void takeOptionWords(Engine& engine, StripWork& work) {
    // A reference, so the words taken out are gone from the text that BuildQuestionBodyHtml tests
    // and shows afterwards. A question made up of nothing but option words ends up with an empty
    // text and gets no text row unless it has a list.
    std::string& text = work.questionText;
    if (InStr(text, "SPLITPOWER") > 0) {
        text = Replace(text, "SPLITPOWER", "");
        std::string call = engine.store().Look("-SPCALL");
        // Drops the status prefix, so ">*12" leaves "12".
        if (call.starts_with(">*")) call = Mid(call, 3);
        work.splitPowerCall = call;
    }
    const int include = InStr(text, "INCLUDEBUTTON=<");
    if (include > 0) {
        const int end = InStr(text, "</A>", include);
        // Without a closing "</A>" the text stays as it is and there is no extra button.
        if (end > 0) {
            // The 14 skips "INCLUDEBUTTON=" and lands on the "<"; the length runs through the
            // "</A>". In "AB INCLUDEBUTTON=<A>x</A> C" the word is at 4 and "</A>" at 22, so 8
            // characters from 18 give "<A>x</A>", and the text keeps "AB " and " C".
            work.includeButton = Mid(text, include + 14, end + 4 - include - 14);
            text = Left(text, include - 1) + Mid(text, end + 4);
        }
    }
}

// Exact matches alone count. The first is the display word, translated where the edition
// translates; the others are compared as the fixed English texts.
bool isNotAnsweredText(const StripWork& work, const std::string& text) {
    if (text == work.words[StripWork::WordNA]) return true;
    for (const char* word : notAnsweredTexts)
        if (text == word) return true;
    return false;
}

// Gives each item its part in the strip, then settles the parts that depend on each other. The
// tests run from the narrowest mark to the widest: "DLIST16HTML" also contains "DLIST16" and would
// pass isListItem, so it has to be tried first. When two items claim the same role, the later one
// keeps it.
void findRoles(Engine& engine, StripWork& work) {
    for (int k = 1; k <= work.itemCount; ++k) {
        std::string& text = work.texts[static_cast<std::size_t>(k)];
        const std::string& letter = work.letters[static_cast<std::size_t>(k)];
        const auto index = static_cast<std::size_t>(k);
        // Stands outside the chain below, so an item with a star is noted as a field even if it
        // also takes another role.
        if (InStr(text, "*") > 0) work.fieldItem = k;
        if (text.starts_with("LIST15DELETE") || text.starts_with("LIST19DATE")) {
            work.consumed[index] = true;
        } else if (text.starts_with("DLIST16HTML")) {
            work.htmlHelpItem = k;
        } else if (text.starts_with("HELP ")) {
            work.helpItem = k;
        } else if (InStr(text, "Defined Action") > 0 || InStr(text, "DLIST16") > 0) {
            work.actionItem = k;
        } else if (isListItem(text)) {
            if (shownAsDropDown(engine, work, text)) {
                // A drop-down list stays visible; its options are built now.
                work.dropDownItem = k;
                // The call is handed the work record and no item number, so dropDownItem is set
                // before it.
                BuildDropDownOptions(engine, work);
            } else {
                work.listItem = k;
                // A list shown as a button is marked consumed, as the button goes in the question
                // text row; the drop-down case leaves the mark unset.
                work.consumed[index] = true;
            }
        } else if (letter == "N") {
            // An item with letter "N" makes the strip display-only: BuildQuestionBodyHtml then
            // writes neither item rows nor choices.
            work.consumed[index] = true;
            work.displayItem = k;
        } else if (letter == "-") {
            work.consumed[index] = true;
        } else if (InStr(text, "*") > 0) {
            // A field: its own text box in the item rows, never a not-applicable box, so that
            // every field of an address shows, in the question's order.
        } else if (!isNotAnsweredText(work, text)) {
            // Counted before the yes/no test, so YES and NO together make 2, the count that
            // questionTextRow requires for the yes/no pair.
            ++work.choiceCount;
            if (text == work.words[StripWork::WordYES]) {
                text = work.words[StripWork::WordYes];
                work.yesItem = k;
            } else if (text == work.words[StripWork::WordNO]) {
                text = work.words[StripWork::WordNo];
                work.noItem = k;
            }
        } else {
            work.naItem = k;
        }
    }
    // Next to real choices, a "no answer" item becomes one more choice. YES, NO and N/A count 2
    // and then 3, so they are not shown as a yes/no pair. With no other choice the item keeps its
    // own role.
    if (work.choiceCount > 0 && work.naItem > 0) {
        work.naItem = 0;
        ++work.choiceCount;
    }
    // A yes without a no, or a no without a yes, is not a pair. Both roles and the count are
    // cleared, so no radios are written for the strip.
    if ((work.yesItem > 0) != (work.noItem > 0)) {
        work.yesItem = 0;
        work.noItem = 0;
        work.choiceCount = 0;
    }
    // After the step above, naItem is still set here just when there were no choices, so the
    // lower-case word appears on a "no answer" item that stands without choices or a field.
    if (work.fieldItem == 0 && work.naItem > 0) {
        for (int k = 1; k <= work.itemCount; ++k) {
            std::string& text = work.texts[static_cast<std::size_t>(k)];
            if (text == work.words[StripWork::WordNA]) text = work.words[StripWork::Wordna];
        }
    }
    // Beside a field, "No" means the field does not apply. Take a starred item and "NO": the chain
    // recases it to "No" and counts 1, the pair check resets that to 0, and this loop makes item 2
    // the naItem. It has to run last, or the earlier steps would undo it.
    if (work.fieldItem > 0) {
        for (int k = 1; k <= work.itemCount; ++k) {
            if (work.texts[static_cast<std::size_t>(k)] != work.words[StripWork::WordNo]) continue;
            work.choiceCount = 0;
            work.naItem = k;
        }
    }
}

// Writes the small line with the question's number, store name, count and stored value. The texts
// from the question table and the store are escaped, as they may hold characters that HTML would
// read as markup.
void referenceLine(Engine& engine, const StripWork& work) {
    Session& session = engine.session();
    const ServiceProfile& profile = engine.service().Settings.Current();
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = "STORENAME";
    std::string option;
    const std::string storeName = engine.store().AccessStore(slot, op, option);
    const std::string location = AccessQuestionTable(engine, 7, {});
    // Read from the question table again instead of reusing slot, which was passed to AccessStore
    // as a variable; the second lookup thus starts from the table's own code.
    std::string slotAgain = AccessQuestionTable(engine, 2, {});
    std::string pos = "POS";
    std::string none;
    const std::string value = engine.store().AccessStore(slotAgain, pos, none);
    const std::string text =
        "Reference: " + Str(session.CurrentQuestion) + " : " + EscapeHtml(AccessQuestionTable(engine, 1, {})) + ":" +
        " -- Store: " + EscapeHtml(storeName) + ": Count = " + std::to_string(DecodeNumber2(location)) +
        ": contains '" + EscapeHtml(value) + "'";
    AppendQuestionHtml(engine,
                       "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR><TD style='font-size:9;color:" +
                           profile.Text(ProfileKey::QRefColour) + "' height=1 bgcolor=" + work.back + ">" + text +
                           "</TD></TR></TABLE>");
}

void topLine(Engine& engine) {
    const ServiceProfile& profile = engine.service().Settings.Current();
    AppendQuestionHtml(engine,
                       "<TABLE border=0 cellPadding=0 cellSpacing=0 width=99%><TR><TD height=0 width=100% bgcolor=" +
                           profile.Text(ProfileKey::QTextColour) + "><IMG src='img/UVRATX.gif'></TD></TR></TABLE>");
    AppendQuestionHtml(
        engine, "<TABLE border=0 cellPadding=0 cellSpacing=0 width=99%><TR><TD height=2 width=100%></TD></TR></TABLE>");
}

// A NO-SHOW strip gets this far just when references are shown, and by then work.back is the grey
// set in BuildQuestionBodyHtml, so its rows stand out from those of ordinary questions.
std::string rowOpening(const StripWork& work) {
    return work.noShow ? "<TABLE bgcolor=" + work.back + " border=0 cellPadding=0 cellSpacing=0 width=100%><TR>"
                       : FullWidthRowTable;
}

// Writes the text and at most one control beside it; the chain's order decides when a strip has
// several: list, action, HTML help, help, then the yes/no pair. The pair needs exactly two
// choices. The row is then closed either with spacer cells or with the tail cells held in work.
void questionTextRow(Engine& engine, StripWork& work) {
    AppendQuestionHtml(engine, rowOpening(work));
    AppendQuestionHtml(engine, "<TD width=* valign=top>" + MarkupToHtml(engine, work.questionText) + "</TD>");
    if (work.listItem > 0)
        AppendListButton(engine, work);
    else if (work.actionItem > 0)
        AppendGoButton(engine, work);
    else if (work.htmlHelpItem > 0)
        AppendHtmlHelpButton(engine, work);
    else if (work.helpItem > 0)
        AppendHelpButton(engine, work);
    else if (work.yesItem > 0 && work.noItem > 0 && work.choiceCount == 2)
        AppendYesNoPair(engine, work);
    if (work.rowTailCells.empty()) {
        // The two spacers keep the text clear of the right edge. They are left out when the row
        // was marked closed or there is no text to hold back.
        if (!work.closed && !work.questionText.empty()) {
            AppendQuestionHtml(engine, "<TD width=50>&nbsp;&nbsp;</TD>");
            AppendQuestionHtml(engine, "<TD width=50>&nbsp;&nbsp;</TD>");
        }
        AppendQuestionHtml(engine, "</TR>");
    } else {
        // Finds which kinds of item are still visible, fields with a star or plain ones, because
        // that decides where the tail cells go.
        bool anyVisible = false, starVisible = false, plainVisible = false;
        for (int k = 1; k <= work.itemCount; ++k) {
            if (!Visible(work, k)) continue;
            anyVisible = true;
            (InStr(work.texts[static_cast<std::size_t>(k)], "*") > 0 ? starVisible : plainVisible) = true;
        }
        // The tail cells go in this row when no item row follows to hold them, or when fields and
        // plain items are mixed. A visible field with a visible "Not known" puts them here; two
        // visible fields leave them in work for the steps that follow.
        if (!anyVisible || (starVisible && plainVisible)) {
            AppendQuestionHtml(engine, work.rowTailCells);
            // Cleared once written, so that a later step does not write the same cells again.
            work.rowTailCells.clear();
        } else {
            AppendQuestionHtml(engine, "<TD width=50>&nbsp;&nbsp;</TD><TD width=50>&nbsp;&nbsp;</TD></TR>");
        }
    }
    AppendQuestionHtml(engine, "</TABLE>");
    AppendQuestionHtml(engine,
                       "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR><TD height=2></TD></TR></TABLE>");
}

}  // namespace

// Keeps a strip's state from being overwritten out of turn. "2" replaces just an exact "0", and
// "3" is refused by "0 " with its trailing blank; other states are stored as given. From "0", "2"
// and then "3" are both taken; from "1", "2" is refused and "3" taken. A strip number outside 1 to
// StateSlots is ignored.
void SetStripState(Engine& engine, const StripWork& work, const std::string& state) {
    if (work.strip < 1 || work.strip > PageState::StateSlots) return;
    std::string& entry = Pages(engine).QuestionStates[static_cast<std::size_t>(work.strip)];
    if (state == "2" && entry != "0") return;
    if (state == "3" && entry == "0 ") return;
    entry = state;
}

// Question 7, item 12 gives "007012": three digits each, so the two parts can be split by
// position.
std::string RequestCode(int question, int item) { return ZeroPadded(question, 3) + ZeroPadded(item, 3); }

// Runs the steps in a fixed order on one work record. HTML file, grid and column questions leave
// early and get no roles, reference line, top line or end gap from here.
void BuildQuestionBodyHtml(Engine& engine, int strip) {
    StripWork work;
    setUp(engine, work, strip);
    const bool showReferences = engine.service().Settings.values.showReferences;
    if (work.noShow) {
        if (!showReferences) return;
        // Has to follow setUp, which fills work.back from the profile and would overwrite the
        // grey.
        work.back = "#e0e0e0";
    }
    if (work.questionText.starts_with("HTMLFILE=")) {
        WriteHtmlFileQuestion(engine, work.questionText);
        return;
    }
    if (work.questionText == "TABLE") {
        WriteGridTable(engine);
        return;
    }
    // Tried before takeOptionWords, so a column question sees its text with the option words still
    // in it.
    if (WriteColumnQuestion(engine, work, work.questionText)) return;
    takeOptionWords(engine, work);
    // Must come before the text row and the item rows, which choose their controls and cells by
    // the roles found here.
    findRoles(engine, work);
    if (showReferences) referenceLine(engine, work);
    const QuestionPresentation& p = engine.presentation();
    const Session& session = engine.session();
    const bool codicilPage = CodeIsOneOf(Pages(engine).Request.PageProductCode, noTopLineCodicilProducts);
    // The line is dropped when both the edition and the page's product match; either one alone
    // keeps it.
    if (p.Options.TopLine != 0 && !(CodeIsOneOf(session.CompanyCode, noTopLineCodicilEditions) && codicilPage))
        topLine(engine);
    // A list with no question text still needs the row, because the list button is written inside
    // it.
    if (!work.questionText.empty() || work.listItem > 0) questionTextRow(engine, work);
    if (work.displayItem == 0) {
        WriteItemRows(engine, work);
        if (work.choiceCount > 0) WriteChoiceRadios(engine, work);
    }
    AppendQuestionHtml(engine,
                       "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR><TD height=5></TD></TR></TABLE>");
}

}  // namespace torvaline
