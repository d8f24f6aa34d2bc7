// The answer controls of an ordinary question: the drop-down options, the yes/no pair, the
// item rows (fields, text areas, drop-down lists, read-only boxes, N/A boxes) and the choice
// radios. Every answer goes into its control escaped, so it always arrives as text.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/item_actions.h"
#include "store/cells/answer_caches.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_body.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/strip_body.h"

namespace torvaline {

namespace {

constexpr const char* CrLf = "\r\n";
// Opens both the table and its first row, so code that starts with this text has to write
// "</TR></TABLE>" itself, as fieldTable and WriteChoiceRadios do at their ends.
constexpr const char* FullWidthRowTable = "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR>";
// The percent sign stands for the colour, which fieldTable puts in. The attribute has no quotes of
// its own here, so the fallback colour brings them along as 'red'.
constexpr const char* OutstandingMark = "<FONT size=4 color=%><b>*</b></FONT>";
// Edition e8 shows these N/A texts in one wider cell beside their box.
constexpr CodeList wideNaEditions = "e8";
// Compared with the whole item text, capitals included, so a text that differs in one letter gets
// the narrow cell.
constexpr const char* wideNaTexts[] = {"No Doctor", "Not known", "To be supplied", "Date not known",
                                       "To be produced later"};

// The form a single-line field takes, by browser kind, edition, drop-down and lock.
enum class FieldForm { InputFirst, InputSecond, Select, SelectWide, ReadOnly };
// What a table row asks of a flag: Any leaves the flag out of the choice, Yes and No require that
// value.
enum class Tri { Any, Yes, No };
struct FieldFormRow {
    bool ns;
    const char* edition;  // "a5" or "k8" only that edition, "*" every edition, "" any but a5
    Tri dropDown;
    Tri locked;
    FieldForm form;
};
// Editions that the rows for other editions ("") leave out: their own rows give every form.
constexpr CodeList ownFieldFormEditions = "a5";
// Searched from the top and the first fitting row wins, so the order matters. A locked k8 field
// without a drop-down, with ns false, fails the "" row above for want of a drop-down and takes
// Select from the k8 row; below the general InputFirst row, the k8 row would never be reached.
// Likewise the "*" row must stay above the other ns rows, or a locked plain field would become an
// input there.
constexpr FieldFormRow fieldForms[] = {
    {false, "a5", Tri::Yes, Tri::Any, FieldForm::Select},    {false, "a5", Tri::No, Tri::Any, FieldForm::InputFirst},
    {false, "", Tri::Yes, Tri::No, FieldForm::Select},       {false, "k8", Tri::Any, Tri::Yes, FieldForm::Select},
    {false, "", Tri::Any, Tri::Any, FieldForm::InputFirst},  {true, "*", Tri::No, Tri::Yes, FieldForm::ReadOnly},
    {true, "a5", Tri::Yes, Tri::Any, FieldForm::SelectWide}, {true, "a5", Tri::No, Tri::Any, FieldForm::InputSecond},
    {true, "", Tri::Yes, Tri::No, FieldForm::SelectWide},    {true, "", Tri::Any, Tri::Any, FieldForm::InputSecond},
};

bool holds(Tri wanted, bool value) { return wanted == Tri::Any || (wanted == Tri::Yes) == value; }

// Picks the form from the table by testing the flags first and the edition last. An empty row
// edition fits editions outside ownFieldFormEditions, which is why k8 also uses the general rows.
FieldForm fieldForm(const std::string& edition, bool ns, bool dropDown, bool locked) {
    for (const FieldFormRow& row : fieldForms) {
        if (row.ns != ns || !holds(row.dropDown, dropDown) || !holds(row.locked, locked)) continue;
        const std::string_view rowEdition = row.edition;
        const bool editionMatches = rowEdition == "*" || rowEdition == edition ||
                                    (rowEdition.empty() && !CodeIsOneOf(edition, ownFieldFormEditions));
        if (editionMatches) return row.form;
    }
    // Reached when no row fits, for instance if an edition were added to ownFieldFormEditions
    // without rows for all its cases; the field then still gets an input.
    return ns ? FieldForm::InputSecond : FieldForm::InputFirst;
}

// An item text split at its star marker: the texts before and after it, the answer length in
// characters, and the width in pixels of the label cell.
struct FieldItem {
    std::string before, after;
    int length = 0;
    int labelWidth = 0;
};

// Splits an item text such as "Name:: *x30 euro" into the label "Name:", length 30 and the after
// text "euro". The text must contain a star, which WriteItemRows checks before it calls
// fieldTable.
FieldItem readField(const std::string& text) {
    FieldItem field;
    const int star = InStr(text, "*");
    field.before = Left(text, star - 1);
    // The marker ends at the first blank after the star, or at the end of the text when there is
    // none. A blank that is the last character leaves the after text empty.
    const int blank = InStr(text, " ", star);
    const std::string marker = blank > 0 ? Mid(text, star, blank - star) : Mid(text, star);
    if (blank > 0 && blank < static_cast<int>(text.size())) field.after = Mid(text, blank + 1);
    // Two notations give the length: "*x30" states the number 30, while a plain row of stars
    // counts itself, so "*****" means 5.
    field.length = marker.starts_with("*x") ? static_cast<int>(Val(Mid(marker, 3))) : static_cast<int>(marker.size());
    std::string& label = field.before;
    if (label.empty()) return field;
    // The number of colons before the closing blank chooses the label width. The longest ending is
    // tested first because ":::: " also ends with "::: " and ":: ". In each case the replacement
    // leaves one colon: "Name::: " becomes "Name:" with width 150.
    if (label.ends_with(":::: ")) {
        field.labelWidth = 200;
        label = Replace(label, "::: ", "");
    } else if (label.ends_with("::: ")) {
        field.labelWidth = 150;
        label = Replace(label, ":: ", "");
    } else if (label.ends_with(":: ")) {
        field.labelWidth = 100;
        label = Replace(label, ": ", "");
    } else {
        // Without a colon code the width follows the text at 6 pixels a character, closing blank
        // included: "Age: " gives 30, and from 17 characters on the cap of 100 holds.
        field.labelWidth = std::min(6 * static_cast<int>(label.size()), 100);
    }
    // Runs after the colon codes are removed, so a label that was only ":: " has become ":" and
    // ends as "_", still with its width of 100.
    if (label.starts_with(':')) label[0] = '_';
    return field;
}

// A noShow row gets the strip's background colour; otherwise the markup is the same as the plain
// opening.
std::string rowOpening(const StripWork& work) {
    return work.noShow ? "<TABLE bgcolor=" + work.back + " border=0 cellPadding=0 cellSpacing=0 width=100%><TR>"
                       : FullWidthRowTable;
}

// The key handler attributes; the format word as the field writes it is left in `format`.
std::string keyAttributes(const StripWork& work, std::string& format, bool textArea) {
    // Without a format word the field gets no key handlers at all, not even the upper-case one.
    if (format.empty()) return {};
    const std::string& q = work.q;
    const std::string upper = " OnChange = " + q + (work.ns ? "return uppercase(this)" : "return uppercase(event)") + q;
    std::string u;
    // The word is changed to "Alfa" here and the caller keeps it in the strip, so a later
    // single-line field must accept "Alfa" as well to get the upper-case handler. A text area
    // accepts "ALFA" alone.
    if (format == "ALFA" || (!textArea && format == "Alfa")) {
        u = upper;
        format = "Alfa";
    } else if (format == "UCAS") {
        u = upper;
        format.clear();
    }
    // The format word stands in single quotes inside an attribute quoted with q, so q must not be
    // the single quote itself.
    return (work.ns ? " onKeyPress=" : " onKeydown=") + q + "return KeyHandler(event,'" + format + "')" + q +
           " onKeyup=" + q + "return KeyUpHandler(event);" + q + u;
}

// Writes the cell of one field. A long field without drop-down options becomes a text area before
// the form table is consulted; anything else takes the form that fieldForm gives for the edition
// and the strip's flags. The row around the cell is opened and closed by fieldTable.
void writeControl(Engine& engine, StripWork& work, const FieldItem& field, int item) {
    const std::string& q = work.q;
    // A field with a store of its own is named after its item, so that its answer is
    // posted and stored apart from the question's.
    const bool own = !work.fieldCells[static_cast<std::size_t>(item)].empty();
    const std::string& nn = work.nn;
    // With nn "05", item 3 with its own store is named Q05I3, and a field that holds the
    // question's own answer is named Q05I.
    const std::string control = "Q" + nn + "I" + (own ? std::to_string(item) : std::string());
    const std::string value = EscapeHtml(own ? work.fieldAnswers[static_cast<std::size_t>(item)] : work.answer);
    const int length = field.length;
    const std::string lengthText = std::to_string(length);
    // Drop-down options keep even a field longer than 80 out of the text area, since its answer
    // has to come from the list.
    if (length > 80 && work.dropDownOptions.empty()) {
        std::string format = work.keyFormat;
        const std::string k = keyAttributes(work, format, true);
        work.keyFormat = format;
        // The lock uses readonly, not disabled: a browser still posts a read-only field's value,
        // but leaves a disabled one out of the post.
        const std::string r =
            work.locked ? " onFocus='this.blur' readonly style='COLOR:#000000;BACKGROUND-COLOR: #E0E0E0' " : "";
        const bool labelled = !field.before.empty() || !field.after.empty();
        AppendQuestionHtml(engine, "<TD width=100 valign=top><TEXTAREA " + r + "maxlength=" + lengthText +
                                       " rows=3 cols=" + (labelled ? "40" : "60") + " id=" + control +
                                       " name=" + control + " " + k + ">" + value + "</TEXTAREA></TD>");
        SetStripState(engine, work, "2");
        return;
    }
    std::string format = work.keyFormat;
    const std::string k = keyAttributes(work, format, false);
    work.keyFormat = format;
    // Ten pixels a character, with a lower cap when a label of more than 4 characters shares the
    // row. Length 40 gives 400 pixels alone, but 270 beside "Name:".
    const int width = std::min(10 * length, field.before.size() > 4 ? 270 : 500);
    const std::string w = std::to_string(width);
    const std::string_view type = work.password ? "password" : "text";
    const std::string_view r =
        work.locked ? "  onFocus='this.blur' readonly style='COLOR:#000000 ;BACKGROUND-COLOR: #E0E0E0' " : "";
    const FieldForm form = fieldForm(engine.session().CompanyCode, work.ns, work.dropDown, work.locked);
    // The control's line is written piece by piece into one text.
    std::string line;
    // Room for the fixed markup and the variable parts, so that a long option list does not make
    // the text grow again and again. The number affects speed, not the result.
    line.reserve(240 + k.size() + 2 * control.size() + value.size() + work.dropDownOptions.size());
    // Shared by the input and select forms, so that the id, the name and the quoted value are the
    // same in all of them.
    const auto names = [&] { AppendParts(line, " id=", control, " name=", control, " value=", q, value, q); };
    switch (form) {
        case FieldForm::InputFirst:
            AppendParts(line, "<TD width=", w, "><INPUT ", k, r, "maxlength=", lengthText, " style=", q, "width:", w,
                        "px", q, " type=", q, type, q);
            names();
            AppendQuestionHtml(engine, line += "></TD>");
            break;
        case FieldForm::InputSecond:
            // The second form also says how long an answer may be, as the first does.
            AppendParts(line, "<TD width=", w, "><INPUT maxlength=", lengthText, " style='width:", w, "'", k,
                        "size=", Str(width / 12.0), " type=", q, type, q);
            names();
            AppendQuestionHtml(engine, line += "></TD>");
            break;
        case FieldForm::Select:
        // The two select forms differ only in the extra width attribute. The options go in as
        // ready HTML, because BuildOptionList has already escaped the entries; escaping them here
        // would show the tags as text. The change handler calls a page function named after the
        // question, such as Q05NAT().
        case FieldForm::SelectWide: {
            const std::string_view tag = form == FieldForm::Select ? "><SELECT " : "><SELECT width=400";
            AppendParts(line, "<TD width=", w, tag, k, "maxlength=", lengthText, " style=", q, "width:", w, "px", q);
            names();
            AppendParts(line, " language=javascript onkeydown='return KillBSP(event);' onchange='Q", nn, "NAT()'>",
                        work.dropDownOptions, "</SELECT></TD>");
            AppendQuestionHtml(engine, line);
            break;
        }
        // Draws the answer as text in a bordered box, with no control that could post it. That is
        // why it reports the state "0 " and returns before the "2" of the real fields. The closing
        // non-breaking space keeps the box from being empty when there is no answer.
        case FieldForm::ReadOnly:
            AppendQuestionHtml(engine, "<TD valign=top width=" + w + ">");
            AppendQuestionHtml(engine,
                               "<TABLE width=99% BORDER=1 CELLSPACING=0 CELLPADDING=0 bordercolor=White><TR "
                               "valign=top><TD valign=top bgcolor=#D0D0D0  height =10 bordercolor=Black>" +
                                   value + "&nbsp;</TD></TABLE>");
            AppendQuestionHtml(engine, "</TD>");
            SetStripState(engine, work, "0 ");
            return;
    }
    SetStripState(engine, work, "2");
}

// Gives the attributes only; the callers write the INPUT tag before them and close it. The handler
// end is joined to the question's name, so "NAS()" with nn "05" calls Q05NAS().
std::string naBox(const StripWork& work, const std::string& handlerEnd) {
    return "type=" + work.q + "checkbox" + work.q + " id=Q" + work.nn + "NA name=Q" + work.nn + "NA onclick=" + work.q +
           "return Q" + work.nn + handlerEnd + work.q;
}

void naAfterField(Engine& engine, StripWork& work, int item) {
    // The N/A item is drawn here ahead of its own turn in WriteItemRows' loop, so it is marked as
    // dealt with.
    work.consumed[static_cast<std::size_t>(item)] = true;
    const std::string& text = work.texts[static_cast<std::size_t>(item)];
    // An empty answer shows as N/A already ticked.
    const std::string t = work.answer.empty() ? "checked" : "";
    const std::string box = naBox(work, "NAS()");
    const bool wide = CodeIsOneOf(engine.session().CompanyCode, wideNaEditions) &&
                      std::ranges::any_of(wideNaTexts, [&](const char* word) { return text == word; });
    if (wide) {
        AppendQuestionHtml(
            engine, std::string("<TD valign=bottom width=100><table border=0 cellpadding=0 cellspacing=0><tr "
                                "valign=top><td><INPUT ") +
                        (work.locked ? "disabled " : "") + t + " " + box + "></td><td><LABEL for=Q" + work.nn + "NA>" +
                        text + "</LABEL></td></tr></table></P></TD>");
    } else {
        // The 50 pixel box and the 50 pixel spare cell together take the same 100 pixels as the
        // wide cell above.
        AppendQuestionHtml(engine, std::string("<TD valign=bottom width=50><P><LABEL><INPUT ") +
                                       (work.locked ? "disabled " : "") + t + " " + box + ">" + text +
                                       "</LABEL></P></TD>");
        AppendQuestionHtml(engine, "<TD width=50>&nbsp;</TD>");
    }
    // Tells fieldTable that the end of the row is filled, so it leaves out its two spare cells.
    work.closed = true;
    SetStripState(engine, work, "3");
}

// The N/A item met in its own turn, not beside a field. Here the tick depends on the answer
// letter, where naAfterField looks at the answer text.
void standaloneNa(Engine& engine, StripWork& work, int item) {
    const std::string t = work.answerLetter.empty() ? "checked" : "";
    AppendQuestionHtml(engine, "<TD align=bottom><P><LABEL><INPUT " + t + " " + naBox(work, "NAS()") + ">" +
                                   work.texts[static_cast<std::size_t>(item)] + "</LABEL></P></TD>");
    work.consumed[static_cast<std::size_t>(item)] = true;
    work.closed = true;
    SetStripState(engine, work, "3");
}

// Writes one field as a table of one row: label, control, outstanding mark with the after text,
// then whatever fills the right end. The N/A box, the waiting tail cells or two spare cells may
// stand there, and the closed flag records that the place is taken.
void fieldTable(Engine& engine, StripWork& work, int item, bool onlyFieldsVisible) {
    // A copy, so that the "my: " prefix does not get into the strip's own texts. The item "*x20"
    // becomes "my: *x20", which gives the label "my: " and a label width of 24.
    std::string text = work.texts[static_cast<std::size_t>(item)];
    if (work.firstPerson) text = "my: " + text;
    work.consumed[static_cast<std::size_t>(item)] = true;
    const FieldItem field = readField(text);
    AppendQuestionHtml(engine, rowOpening(work));
    if (!field.before.empty())
        AppendQuestionHtml(engine, "<TD valign=top width=" + std::to_string(field.labelWidth) + "><P>" +
                                       MarkupToHtml(engine, field.before) + "</P></TD>");
    writeControl(engine, work, field, item);
    std::string mark;
    if (work.outstanding) {
        const std::string& colour = engine.service().Settings.Current().Text(ProfileKey::OSColour);
        mark = Replace(OutstandingMark, "%", colour.empty() ? "'red'" : colour);
    }
    AppendQuestionHtml(engine, "<TD valign=top width=*><P>" + mark + "&nbsp;" + MarkupToHtml(engine, field.after) +
                                   " &nbsp;</P></TD>");
    // The N/A box joins the field only if it comes later in the item list. It sets closed, and
    // WriteItemRows resets that flag just once before its loop, so later fields do not repeat the
    // box.
    if (!work.closed && work.naItem > item && Visible(work, work.naItem)) naAfterField(engine, work, work.naItem);
    // The tail holds ready cells such as the pair from AppendYesNoPair. It waits while a visible
    // item without a star remains, and is emptied after use so that the next field's row does not
    // show it again.
    if (!work.rowTailCells.empty() && onlyFieldsVisible) {
        AppendQuestionHtml(engine, work.rowTailCells);
        work.rowTailCells.clear();
        work.closed = true;
    }
    if (work.actionItem > 0 && Visible(work, work.actionItem))
        AppendQuestionHtml(engine, LateGoButtonCell(engine, work));
    if (!work.closed) {
        AppendQuestionHtml(engine, "<TD width=50>&nbsp;</TD>");
        AppendQuestionHtml(engine, "<TD width=50>&nbsp;</TD>");
    }
    AppendQuestionHtml(engine, "</TR></TABLE>");
}

}  // namespace

// Runs the list action of the question whose number is in the first three characters of the code,
// then turns the entries it left into OPTION lines. The list array is shared by the engine, so it
// is cleared first, or entries of an earlier list would appear in this one.
std::string BuildOptionList(Engine& engine, const std::string& code) {
    AnswerCaches& caches = engine.answerCaches();
    caches.ClearListArray();
    // The list button's action, as for a page built for the browser: it builds the question
    // without drawing and leaves the entries in the list array.
    int boxCode = 10;
    int question = static_cast<int>(Val(Left(code, 3)));
    // A reference to the session's own value, so the assignments below change what the action
    // sees. The old mode is put back straight after the action, before the entries are read.
    int& browserMode = engine.session().BrowserMode;
    const int keptMode = browserMode;
    browserMode = 1;
    RunItemAction(engine, boxCode, question);
    browserMode = keptMode;
    std::string options;
    for (int n = 1; n <= caches.GetListArrayCount(); ++n)
        options += "<OPTION>" + EscapeHtml(caches.GetListArrayLine(n)) + "</OPTION>" + CrLf;
    return options;
}

// Must run before the field is written, since writeControl reads both the options and the dropDown
// flag set here.
void BuildDropDownOptions(Engine& engine, StripWork& work) {
    const std::string code = RequestCode(engine.session().CurrentQuestion, work.dropDownItem);
    work.dropDownOptions += BuildOptionList(engine, code);
    // The entry NOBLANK is an instruction, not a choice: it is taken out and no blank option is
    // added. A list with an entry that is exactly "0" gets no blank either; "01" does not count,
    // because the search includes the "<" that follows. Other lists start with an empty option.
    if (work.dropDownOptions.find("<OPTION>NOBLANK</OPTION>") != std::string::npos)
        work.dropDownOptions = Replace(work.dropDownOptions, "<OPTION>NOBLANK</OPTION>", "");
    else if (work.dropDownOptions.find("<OPTION>0<") == std::string::npos)
        work.dropDownOptions = "<OPTION></OPTION>" + work.dropDownOptions;
    // The answer is escaped just as the entries were, or one containing "&" would not be found. An
    // empty answer finds the blank option when there is one.
    const std::string wanted = "<OPTION>" + EscapeHtml(Replace(work.answer, "$", "\xA7")) + "</OPTION>";
    const std::size_t at = work.dropDownOptions.find(wanted);
    // Eight is the length of "<OPTION>". Only the first equal entry is marked, and an answer
    // missing from the list leaves nothing marked.
    if (at != std::string::npos) work.dropDownOptions.replace(at, 8, "<OPTION selected>");
    work.dropDown = true;
}

// Writes nothing to the page itself: the two radios are kept in the strip's tail cells until
// fieldTable or WriteChoiceRadios puts them at the end of a row.
void AppendYesNoPair(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    // A browser does not post disabled radios, so a locked pair sends no answer, unlike the
    // read-only text fields.
    const std::string d = work.locked ? " onFocus='this.blur' disabled " : "";
    const std::string o = work.ofb ? " onclick='OFBMode=1;'" : "";
    auto radio = [&](int item, const std::string& word) {
        const std::string& letter = work.letters[static_cast<std::size_t>(item)];
        // The test for an empty answer letter keeps both radios clear when nothing was answered,
        // even if an item has no letter.
        const std::string c = !work.answerLetter.empty() && work.answerLetter == letter ? "checked" : "";
        return "<TD valign=top width=50><LABEL><INPUT " + c + " type=" + q + "radio" + q + " " + d + " id=Q" + work.nn +
               " name=Q" + work.nn + " value=" + letter + " " + o + ">" + word + "</LABEL></TD>";
    };
    // The tail carries its own "</TR>", which WriteChoiceRadios relies on when it opens a new row
    // after it.
    work.rowTailCells += radio(1, work.words[StripWork::WordYes]) + radio(2, work.words[StripWork::WordNo]) + "</TR>";
    work.consumed[static_cast<std::size_t>(work.yesItem)] = true;
    work.consumed[static_cast<std::size_t>(work.noItem)] = true;
    work.closed = true;
    SetStripState(engine, work, "1");
}

// Returns the cell for the caller to place. The N/A item must lie within the item count and read
// exactly like the strip's N/A word; otherwise a spare cell of the same 50 pixels keeps the
// columns in line.
std::string NaBesideListCell(Engine& engine, StripWork& work) {
    for (int k = 1; k <= work.itemCount; ++k) {
        if (k != work.naItem || work.texts[static_cast<std::size_t>(k)] != work.words[StripWork::WordNA]) continue;
        const std::string t = work.answer.empty() ? "checked" : "";
        work.consumed[static_cast<std::size_t>(k)] = true;
        SetStripState(engine, work, "3");
        return "<TD valign=bottom width=50><P><LABEL><INPUT " + t + " " + naBox(work, "NAS();") + ">" +
               work.texts[static_cast<std::size_t>(k)] + "</LABEL></P></TD>";
    }
    return "<TD width=50>&nbsp;</TD>";
}

// Goes through the visible items in order: one with a star becomes a field row, the N/A item a
// box, and other texts are passed over here.
void WriteItemRows(Engine& engine, StripWork& work) {
    work.closed = false;
    bool onlyFieldsVisible = true;
    // A separate pass, because the first field row already has to know whether the tail cells may
    // go into it. One visible item without a star, N/A included, is enough to hold them back.
    for (int k = 1; k <= work.itemCount; ++k)
        if (Visible(work, k) && InStr(work.texts[static_cast<std::size_t>(k)], "*") == 0) onlyFieldsVisible = false;
    for (int k = 1; k <= work.itemCount; ++k) {
        if (!Visible(work, k)) continue;
        if (InStr(work.texts[static_cast<std::size_t>(k)], "*") > 0)
            fieldTable(engine, work, k, onlyFieldsVisible);
        else if (k == work.naItem)
            standaloneNa(engine, work, k);
    }
}

void WriteChoiceRadios(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    AppendQuestionHtml(engine, rowOpening(work));
    std::size_t longest = 0;
    for (int k = 1; k <= work.itemCount; ++k) {
        if (!Visible(work, k)) continue;
        // A reference, so the changed spelling stays in the strip and the second loop writes it.
        // The longest length is taken after the change.
        std::string& text = work.texts[static_cast<std::size_t>(k)];
        if (text == work.words[StripWork::Wordna]) text = work.words[StripWork::WordNA];
        if (text == "nvt") text = "NVT";
        longest = std::max(longest, text.size());
    }
    double h = static_cast<double>(longest) / 2;
    // Rounds half the longest length up to a multiple of 4. The quotient moves in steps of 0.125,
    // so adding 0.99 lifts any remainder and leaves exact multiples alone. A longest text of 50
    // gives 25, then 28, hence 2 columns; 30 gives 15, then 16, hence 3.
    h = 4 * std::floor(h / 4 + 0.99);
    int columns = h < 20 ? 3 : h < 30 ? 2 : 1;
    if (work.vAlign) columns = 1;
    // The columns share 560 pixels, but short texts take less: 28 in 2 columns gives 280, while 4
    // in 3 columns gives 80.
    const std::string labelWidth = CStr(std::min(20 * h, 560.0 / columns));
    const std::string d = work.locked ? "  onFocus='this.blur' disabled " : "";
    const std::string o = work.ofb ? " onclick='OFBMode=1;'" : "";
    int written = 0;
    int inRow = 0;
    for (int k = 1; k <= work.itemCount; ++k) {
        if (!Visible(work, k)) continue;
        // The row is changed just before the next radio, not after the last one, so a full final
        // row is not followed by an empty one.
        if (inRow == columns) {
            AppendQuestionHtml(engine,
                               "<TD width=*>&nbsp;</TD><TD width=50>&nbsp;</TD><TD width=50>&nbsp;</TD></TR><TR>");
            inRow = 0;
        }
        const std::string& text = work.texts[static_cast<std::size_t>(k)];
        const std::string& letter = work.letters[static_cast<std::size_t>(k)];
        // A BLANK item is hidden but still takes its place and counts as written, so it can leave
        // a gap in the grid.
        const std::string v = Trim(text) == "BLANK" ? "style='visibility:hidden;'" : "";
        const std::string c = !work.answerLetter.empty() && work.answerLetter == letter ? "checked" : "";
        // The radio stands inside its text's label, so that a click on the text chooses it;
        // the ids repeat, so a label could not name its radio by id.
        AppendQuestionHtml(engine, "<TD valign=top width=15 ></TD><TD align=left width=" + labelWidth + "><LABEL " + v +
                                       "><INPUT " + v + d + c + " type=" + q + "radio" + q + " id=Q" + work.nn +
                                       " name=Q" + work.nn + " value=" + letter + o + ">" + MarkupToHtml(engine, text) +
                                       "</LABEL></TD>");
        ++written;
        ++inRow;
    }
    work.closed = true;
    SetStripState(engine, work, "1");
    // Fills up the last row with two cells for each missing radio, as a radio takes two cells
    // itself: 5 radios in 3 columns leave 2 in the last row, so one pair is added.
    if (written % columns != 0)
        for (int missing = columns - written % columns; missing > 0; --missing)
            AppendQuestionHtml(engine, "<TD width=*>&nbsp;</TD><TD width=*>&nbsp;</TD>");
    AppendQuestionHtml(engine, "<TD width=*>&nbsp;</TD>");
    // Both branches end with a newly opened row, which the closing "</TR></TABLE>" below then
    // ends. The tail gets only "<TR>" added because it already closes its own row.
    AppendQuestionHtml(engine, work.rowTailCells.empty() ? "<TD width=50>&nbsp;</TD><TD width=50>&nbsp;</TD></TR><TR>"
                                                         : work.rowTailCells + "<TR>");
    work.rowTailCells.clear();
    AppendQuestionHtml(engine, "</TR></TABLE>");
}

}  // namespace torvaline
