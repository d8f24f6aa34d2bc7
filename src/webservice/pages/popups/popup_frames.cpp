// The pop-up's heading, list and option frames written for each kind, with their scripts,
// styles and buttons, in the browser's form.
#include "webservice/pages/popups/popup_frames.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/address/address_finders.h"
#include "picklists/item_actions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_caches.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose help paragraphs are navy.
constexpr CodeList navyParagraphEditions = "g6";
// Editions whose Goto hint is not set as a paragraph.
constexpr CodeList plainHintEditions = "g1";
// Editions whose overview section lines take the heading class.
constexpr CodeList classedHeadingEditions = "e8";
constexpr const char* FrameScriptOpen = "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>";

const ServiceProfile& profile(Engine& engine) { return engine.service().Settings.Current(); }
std::string text(Engine& engine, ProfileKey key) { return profile(engine).Text(key); }
const PageRequest& request(Engine& engine) { return Pages(engine).Request; }
std::string pageProduct(Engine& engine) { return request(engine).PageProductCode; }
bool nsBrowser(Engine& engine) { return engine.service().BrowserKind == "NS"; }
// The product code picks the stylesheet: "qy" gives UVRA_Product_Script_QY.css.
std::string styleLink(Engine& engine) {
    return "<LINK rel='stylesheet' href='UVRA_Product_Script_" + UCase(pageProduct(engine)) + ".css' type='text/css'>";
}
std::string cellStyle(Engine& engine) {
    return "<STYLE>TD{font:" + text(engine, ProfileKey::QFontSize) + " " + text(engine, ProfileKey::QFontName) +
           ";color:#000000;backgroundColor=#ffffff};</STYLE>";
}
// A pop-up code starts with a three-digit question number, and the item number follows where one
// is needed: "0122" is question 12, item 2.
int questionOfCode(const std::string& code) { return static_cast<int>(Val(Left(code, 3))); }
// A closing "C" selects the charity panel, whatever kind of pop-up was asked for.
bool charityCode(const std::string& code) { return code.ends_with("C"); }

// Blanks written "&nbsp;" after padding to `width`.
std::string paddedOption(const std::string& shown, std::size_t width) {
    // A longer text is not cut. The blanks become "&nbsp;" because a browser would otherwise run
    // several of them together and the padding would be lost.
    std::string padded = shown;
    if (padded.size() < width) padded += std::string(width - padded.size(), ' ');
    return Replace(padded, " ", "&nbsp;");
}

const std::string SoHandler = "'return SO()'";

// The single-element selection function (one entry: C is the element itself).
std::string singleSo() {
    return "C.style.backgroundColor='#ffffff';if (C.innerText==event.srcElement.innerText) {Current = C.innerText;} "
           "C.style.color='#000000'; "
           "event.srcElement.style.backgroundColor='#0000A0';event.srcElement.style.color='#ffffff';}";
}

// Writes the selection script of the list rows. FocusOn takes a row index from the bullet link and
// SO works from the element clicked; both leave the row's text in Current, which the option
// frame's OK button reads. ListItems is the last index, so 3 rows give 2.
std::string listFunctions(int count) {
    std::string s = "var ListItems = " + Str(count - 1) + ",Current='Cancel';\r\n";
    s += "function FocusOn(FItem){\r\n";
    // With one row the browser gives C as the element itself and not as a collection, so C[i]
    // works only from two rows on.
    s += count > 1 ? "for (var i=0;i<=ListItems;i++){C[i].style.color='#000000';C[i].style.backgroundColor='#ffffff';"
                     "if (i==FItem) {Current = C[i].innerText; C[i].style.color='#ffffff'; "
                     "C[i].style.backgroundColor='#0000A0';}}\r\n"
                   : "C.style.color='#ffffff'; C.style.backgroundColor='#0000A0'; Current = C.innerText;\r\n";
    s += "}\r\n";
    s += "function SO() {";
    s += count > 1 ? "for (var i=0;i<=ListItems;i++){C[i].style.backgroundColor='#ffffff';if (C[i].innerText==event."
                     "srcElement.innerText) {Current = C[i].innerText;} C[i].style.color='#000000';} event.srcElement."
                     "style.backgroundColor='#0000A0';event.srcElement.style.color='#ffffff';}"
                   : singleSo();
    return s + "\r\n";
}

// The lines are matched by their name attributes, which every browser reads.
std::string overviewFunctions(int count) {
    // The count must be the number of lines that overviewContent writes, because ListItems bounds
    // the loop over C and C2. Unlike the plain list, Current takes the text of the C2 cell, which
    // begins with the question number, and not the line's wording.
    std::string s = "var ListItems = " + Str(count - 1) + ",Current='Cancel';\r\n";
    s += "function SO() {";
    // Each pass resets the colours before the clicked line is highlighted; headings of class
    // "hdng" go back to navy and other lines to black.
    if (count >= 2)
        s += "for (var i=0;i<=ListItems;i++){C[i].style.backgroundColor='#ffffff';if "
             "(C[i].getAttribute('name')==event.srcElement.getAttribute('name')) "
             "{Current = C2[i].innerText;} if (C[i].className!='hdng') {C[i].style.color='#000000';} else "
             "{C[i].style.color='#000080';}} event.srcElement.style.backgroundColor='#0000A0';event.srcElement.style."
             "color='#ffffff';}";
    else
        s += "C.style.backgroundColor='#ffffff';Current = C2.innerText; "
             "event.srcElement.style.backgroundColor='#0000A0';"
             "event.srcElement.style.color='#ffffff';}";
    return s + "\r\n";
}

std::string bulletImage(Engine& engine) {
    return "<IMG border=0 SRC='img/uvra_bullet_" + text(engine, ProfileKey::Suffix) + ".jpg'>";
}

// Writes the rows that listFunctions acts on. The plain form is a SELECT named choices1, which the
// NS branch of the option frame reads; the other form is a table whose text cells all have the id
// C.
std::string listContent(Engine& engine, bool plain) {
    const AnswerCaches& caches = engine.answerCaches();
    const int count = caches.GetListArrayCount();
    if (plain) {
        std::string s =
            "<FORM id=Lists name=Lists><STYLE>BODY, TD, SELECT {font-family:Courier;font-size=12}</STYLE><TT>"
            "<SELECT id=choices1 name=choices1 size= 10 style='WIDTH:300'>";
        for (int n = 1; n <= count; ++n) {
            const std::string item = caches.GetListArrayLine(n);
            if (item.empty()) continue;
            // The value attribute has no quotes, so a blank would end it; blanks are therefore
            // sent as "%20".
            s += "<OPTION value=" + Replace(EscapeHtml(item), " ", "%20") + "> " + paddedOption(EscapeHtml(item), 46) +
                 "</OPTION>";
        }
        return s + "</SELECT></TT></FORM>";
    }
    std::string s = "<TABLE border=0 cellPadding=0 cellSpacing=0 width='100%'>";
    // No rows means no C elements, and BuildListFrame writes no selection functions for this case
    // either.
    if (count == 0)
        return s + "<TR><TD valign=top style='width:20'>" + bulletImage(engine) +
               "</TD><TD><P><FONT color=red><STRONG>There are no items available at this time.</STRONG></FONT></P></TD>"
               "<TR></TABLE>";
    // List lines count from 1 and the C collection from 0, so line n calls FocusOn(n - 1). Empty
    // lines get a row as well, which keeps the rows equal to the count given to listFunctions.
    for (int n = 1; n <= count; ++n)
        s += "<TR width=100% ><TD valign=top style='width:20'><A href=# onclick='FocusOn(" + std::to_string(n - 1) +
             ");return false'>" + bulletImage(engine) + "</A></TD><TD style='cursor:hand' id=C onclick=" + SoHandler +
             " onfocus=" + SoHandler + ">" + EscapeHtml(caches.GetListArrayLine(n)) + "</TD></TR>";
    return s + "</TABLE>";
}

std::string threeDigits(int n) { return Format(n, "000"); }

// Writes the overview lines with the question number as what is sent back. It relies on
// FormatOverviewAnswer having just rebuilt the list, as BuildListFrame does before calling it.
std::string overviewContent(Engine& engine, bool plain) {
    const OverviewLineList& list = OverviewListOf(engine);
    std::string s;
    if (plain) {
        s = "<SCRIPT>var VAR1=99;</SCRIPT><FORM id=Lists name=Lists><STYLE>BODY, TD, SELECT {font-family:Courier;"
            "font-size=12}</STYLE><TT><SELECT id=choices1 name=choices1 size= 11 style='WIDTH:300'>";
        for (int k = 0; k < list.OverviewLineCount; ++k) {
            const std::string& line = list.OverviewLines[static_cast<std::size_t>(k)];
            if (line.empty()) continue;
            // The option's value is the three-digit question number, and Mid from 2 drops the "+"
            // or "[" marker from the text shown.
            s += "<OPTION value=" + threeDigits(list.OverviewLineQuestions[static_cast<std::size_t>(k)]) + "> " +
                 paddedOption(EscapeHtml(Mid(line, 2)), 58) + "</OPTION>";
        }
        return s + "</SELECT></TT></FORM>";
    }
    const bool classed = CodeIsOneOf(engine.session().CompanyCode, classedHeadingEditions);
    int number = 0;
    for (int k = 0; k < list.OverviewLineCount; ++k) {
        const std::string& line = list.OverviewLines[static_cast<std::size_t>(k)];
        if (line.empty()) continue;
        // Counted after the empty lines are skipped, so the names run C1, C2, C3 without a gap and
        // no two lines share a name, even when their wording is the same.
        ++number;
        const std::string d = threeDigits(list.OverviewLineQuestions[static_cast<std::size_t>(k)]);
        const std::string shown = EscapeHtml(Mid(line, 2));
        const std::string handlers = " onclick=" + SoHandler + " onfocus=" + SoHandler + ">";
        s += "<TABLE border=0 cellPadding=0 cellSpacing=0 width='100%'>";
        if (line.starts_with("+")) {
            // The question number is written in white so that it does not show on the white page,
            // yet SO can still read it from the C2 cell.
            s += "<TR width=100%><TD id=C2 width=15 ><FONT color=#ffffff>" + d + "</FONT></TD><TD " +
                 (classed ? " class=hdng " : "") + "width=* id=C name=C" + std::to_string(number) + handlers + shown +
                 "</TD></TR>";
        } else {
            // An unfinished line gets the exclamation picture in place of the dash. As the dash is
            // part of the C2 cell, question 12 is read back as "012-" on an ordinary line and as
            // "012" on an unfinished one; the first three characters are the number in both.
            const bool outstanding = InStr(line, "***Out") > 0 || InStr(line, "----- Selection") > 0;
            s += "<TR width=100% ><TD id=C2 valign=top width=35><FONT color=#ffffff>" + d +
                 (outstanding ? "</FONT><IMG SRC='img/uvra_exclamation.jpg'></TD>" : "</FONT>-</TD>") +
                 "<TD width=* id=C name=C" + std::to_string(number) + handlers + shown + "</TD></TR>";
        }
        s += "</TABLE>";
    }
    return s;
}

// Skips the same empty lines as overviewContent, so that the script's loop bound agrees with the
// cells on the page.
int nonEmptyOverviewLines(Engine& engine) {
    const OverviewLineList& list = OverviewListOf(engine);
    return static_cast<int>(std::count_if(list.OverviewLines.begin(), list.OverviewLines.end(),
                                          [](const std::string& line) { return !line.empty(); }));
}

// The overview lines lose each "~" with the three characters after it.
void dropTildeCodes(Engine& engine) {
    // This changes the shared list itself, which the next FormatOverviewAnswer rebuilds. In
    // "a~b12c" the tilde is at 2, so Left keeps "a", Mid starts at 6 and the line becomes "ac".
    for (std::string& line : OverviewListOf(engine).OverviewLines)
        for (int at = InStr(line, "~"); at > 0; at = InStr(line, "~")) line = Left(line, at - 1) + Mid(line, at + 4);
}

// The charity panel of the List frame.
std::string charityPanel(Engine& engine) {
    const std::string back = pageProduct(engine) == "qy" ? "#8C8ECE" : text(engine, ProfileKey::QBackColour);
    const std::string colour = text(engine, ProfileKey::QTextColour);
    std::string s =
        "<HTML><HEAD></HEAD><STYLE>P {color=" + colour + "; Font:10pt Tahoma };SELECT {Font:8pt Tahoma};</STYLE>";
    s += FrameScriptOpen;
    // Splits the chosen option at its "|" signs into name, address and number. The three fields
    // are emptied first, so a part the option lacks stays blank.
    s += "function Lister_onclick() {Panel1.CharName.value='';Panel1.CharAddress.value='';Panel1.CharNum.value='';"
         "var t=Panel1.Lister.options[Panel1.Lister.selectedIndex].innerText;var p=t.indexOf('|');"
         "if (p<0) {Panel1.CharName.value=t;return;} Panel1.CharName.value=t.substring(0,p);t=t.substring(p+1);"
         "p=t.indexOf('|');if (p<0) {Panel1.CharAddress.value=t;return;} Panel1.CharAddress.value=t.substring(0,p);"
         "Panel1.CharNum.value=t.substring(p+1);}\r\n";
    // Choices, Options and the start and end pieces are not defined in this page's own script.
    // They have to come from the charity script loaded in the body, which is why the lists are
    // filled on load and not earlier.
    s += "function window_onload() {Panel1.CharName.value='';Panel1.CharAddress.value='';Panel1.CharNum.value='';"
         "Panel1.Cats.selectedIndex=0;ListC.innerHTML=ListStart + Choices[1] + ListEnd;OptC.innerHTML=OptStart+Options+"
         "OptEnd;}\r\n";
    // selectedIndex counts from 0 and Choices is used from 1, so the first category shows
    // Choices[1]. The fields are emptied because the charity chosen before no longer belongs to
    // the list shown.
    s += "function Cats_onclick() {ListC.innerHTML=ListStart + Choices[Panel1.Cats.selectedIndex+1] + ListEnd;"
         "Panel1.CharName.value='';Panel1.CharAddress.value='';Panel1.CharNum.value='';}\r\n";
    s += "function Cats_onkeyup() {return Cats_onclick();}\r\n</SCRIPT>";
    s += "<BODY bgcolor=" + back + " onload='return window_onload()'>";
    s += "<SCRIPT TYPE='Text/JavaScript' src='UVRA_Charity_Script_" + UCase(pageProduct(engine)) + ".js'></SCRIPT>";
    // Both SELECT elements here are placeholders: window_onload replaces the contents of OptC and
    // ListC with the real lists.
    s += "<FORM id=Panel1 Name=Panel1><TABLE border=0 cellPadding=0 cellSpacing=0><TR><TD "
         "width=220><P>Category:</P></TD>"
         "<TD><P>Charity:</P></TD></TR><TR><TD><A id=OptC name=OptC><SELECT id=Cats name=Cats size=10  "
         "style='WIDTH= 220px' LANGUAGE=javascript onclick='return Cats_onclick()' onkeyup='return Cats_onkeyup()'>"
         "</SELECT></A></TD><TD><A id=ListC name=ListC><SELECT size=10 id=Lister name=Lister style='WIDTH=350px' "
         "LANGUAGE=javascript onclick='return Lister_onclick()'><OPTION>No Options</OPTION></SELECT></A></TD></TR>"
         "</TABLE>";
    s += "<TABLE border=0 cellPadding=0 cellSpacing=0 width=570><TR><TD bgcolor=" + colour +
         " height=1></TD></TR></TABLE>";
    // The option frame's OK_onclick reads these three fields by name through parent.List.Panel1,
    // so a renamed field must be changed there too.
    s += "<TABLE border=0 cellPadding=0 cellSpacing=0><TR><TD><P>Name:</P></TD><TD><INPUT id=CharName name=CharName "
         "style='WIDTH:470px'></TD></TR><TR><TD><P>Address:</P></TD><TD><TEXTAREA id=CharAddress name=CharAddress "
         "style='HEIGHT:48px;WIDTH:470px'></TEXTAREA></TD></TR><TR><TD><P>Charity Number:</P></TD><TD><INPUT "
         "id=CharNum name=CharNum style='WIDTH:190px'></TD></TR></TABLE></FORM></BODY></HTML>";
    return s;
}

// Builds a picture link that changes its image on hover, press and release. The images come from
// variables of the opener named after the button with C, H or O added, such as GotoH, so the
// opener's page must define them.
std::string imageButton(Engine& engine, const std::string& name, const std::string& click, const std::string& id = {}) {
    // The id defaults to the button's name with "But" added, as in "GotoBut". A caller passes its
    // own id to use one button's pictures under another element name.
    const std::string idName = id.empty() ? name + "But" : id;
    // The click code sits inside a single-quoted attribute, so it must not contain a single quote.
    // The closing "return false" keeps the link from following its "#" address.
    return "<A href=# onclick='" + idName + ".src=parent.opener." + name + "C.src;" + click +
           ";return false' "
           "onmouseover='" +
           idName + ".src=parent.opener." + name + "H.src' onmouseout='" + idName + ".src=parent.opener." + name +
           "O.src' onmousedown='" + idName + ".src=parent.opener." + name + "C.src'><IMG border=0 id=" + idName +
           " name=" + idName + " SRC='img/UVRA_" + name + "_O_" + text(engine, ProfileKey::Suffix) + ".jpg'></A>";
}

}  // namespace

// Turns a whole page into one script line that writes it into the named frame. The text goes into
// a double-quoted string, so every character that would end or break that string has to be changed
// on the way.
std::string FrameWriteStatement(const std::string& frame, const std::string& html) {
    // Frame texts use single quotes only. The image paths are lowered here, while their tags
    // still end in ">", since the reply's own pass cannot see into the string.
    const std::string text = Replace(html, "\"", "'");
    // When LowerCaseImagePaths returns nothing, the text is used as it stands.
    const std::string lowered = LowerCaseImagePaths(text).value_or(text);
    std::string out = " " + frame + ".document.write(\"";
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const char c = lowered[i];
        const char next = i + 1 < lowered.size() ? lowered[i + 1] : '\0';
        // Double quotes need no case because they have already become single quotes. A closing tag
        // such as "</B>" goes out with a backslash before the slash, which the script reads back
        // as a plain slash.
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            // "</" and "<!" cannot end or confuse the frameset page's script block.
            case '<': out += next == '/' || next == '!' ? "<\\" : "<"; break;
            default: out += c;
        }
    }
    return out + "\");\r\n";
}

// Builds the part of the return address that comes before the choice. "OG" takes the session's
// product and adds no question number; the other commands take the page's product and the first
// three characters of the code, so "OD" with code "0122" ends in "012|".
std::string ReturnRequestPrefix(Engine& engine, const std::string& command, const std::string& code) {
    const std::string product = command == "OG" ? engine.session().ProductCode : pageProduct(engine);
    return BaseRequestAddress(engine) + UCase(product) + command + request(engine).ClientEndId +
           (command == "OG" ? std::string() : Left(code, 3)) + "|";
}

// Follows straight after the choice, closing the address that ReturnRequestPrefix begins.
std::string ReturnRequestTail(Engine& engine) { return "RS=" + pageProduct(engine); }

// Finds the help text of one item by building the question's strip and reading the help entries it
// leaves behind. CurrentQuestion stays on the question asked for, so a caller that needs the old
// value must keep it.
std::string PopupHelpText(Engine& engine, int question, int item) {
    Session& session = engine.session();
    session.CurrentQuestion = question;
    if (question > session.QuestionCount || question < 1) return "Help not available at this time.";
    BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 1);
    session.CurrentQuestion = question;
    // The strip keeps the help entries of its items; the item itself became a help button.
    const QuestionPresentation& p = engine.presentation();
    // Items count from 1 and the entries from 0, and items after the tenth share the last entry:
    // item 12 reads index 9. An item outside the strip gives an empty help text.
    const std::string entry = item >= 1 && item <= p.Export.ExportItemCount
                                  ? p.HelpItemTexts[1][static_cast<std::size_t>(std::min(item - 1, 9))]
                                  : std::string();
    std::string help;
    // In an entry with a link, the help text is what follows the first blank after "HREF"; without
    // such a blank there is none.
    if (const int href = InStr(entry, "HREF"); href > 0) {
        const int blank = InStr(entry, " ", href + 1);
        help = blank > 0 ? Trim(Mid(entry, blank + 1)) : std::string();
    } else if (const int open = InStr(entry, "<<"); open > 0) {
        // The knowledge base writes a help entry's line breaks as "&&": its first line is
        // the entry's title, the help text the lines after it.
        const std::string lines = Replace(Replace(entry, " && ", "\r\n"), "&&", "\r\n");
        // From "<<Title&&Some help>>" the title line is skipped and "Some help>>" is left, which
        // the cut at ">>" below shortens to "Some help". An entry without a line break gives the
        // text right after "<<".
        const int lineEnd = InStr(lines, "\n", open);
        help = lineEnd > 0 ? Mid(lines, lineEnd + 1) : Mid(lines, open + 2);
    }
    if (help.size() > 2 && help.ends_with(",,")) help.resize(help.size() - 2);
    if (const int close = InStr(help, ">>"); close > 0) help = Left(help, close - 1);
    return help;
}

// Returns the script named by an item's "DLIST16" entry when that script finds addresses, and an
// empty string in every other case, which RunPopupListAction takes to mean that the ordinary item
// action applies.
std::string AddressFinderScript(Engine& engine, int question, int item) {
    Session& session = engine.session();
    if (question < 1 || question > session.QuestionCount || item < 1) return {};
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = question;
    BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 2);
    // Put back before any of the returns below, so the caller's current question survives each of
    // them. The exported items stay readable in the presentation.
    session.CurrentQuestion = kept;
    const BrowserExport& e = engine.presentation().Export;
    // ExportItemTexts is indexed by the item number itself, so the last usable index is its size
    // less one.
    if (item > std::min(e.ExportItemCount, static_cast<int>(e.ExportItemTexts.size()) - 1)) return {};
    const std::string& text = e.ExportItemTexts[static_cast<std::size_t>(item)];
    if (!text.starts_with("DLIST16")) return {};
    const int blank = InStr(text, " ");
    // The script name runs from character 8 to the next blank. In "DLIST16AB x" the blank is at
    // 10, so the 2 characters "AB" are taken.
    const std::string script = blank > 0 ? Mid(text, 8, blank - 8) : Mid(text, 8);
    return ScriptFindsAddress(engine, script) ? script : std::string();
}

// Fills the shared list array for a list pop-up. It returns true when the pending action starts
// with "Percent", and BuildListFrame then writes no list at all.
bool RunPopupListAction(Engine& engine, const std::string& code) {
    Session& session = engine.session();
    // Emptied first so that the rows of an earlier pop-up cannot appear when nothing new is added,
    // for example when the question number is above QuestionCount.
    engine.answerCaches().ClearListArray();
    const int question = questionOfCode(code);
    if (question <= session.QuestionCount) {
        const int kept = session.CurrentQuestion;
        // An address finder's Go: the list shows the premises at the question's postcode.
        if (const std::string script = AddressFinderScript(engine, question, static_cast<int>(Val(Mid(code, 4))));
            !script.empty()) {
            // The list pop-up shows the premises found, none included.
            (void)ListAddressesForBrowser(engine, script, question);
            session.CurrentQuestion = kept;
            // The premises are already in place, so the ordinary item action is skipped and the
            // caller goes on to write the list.
            return false;
        }
        int box = 10;
        int asked = question;
        RunItemAction(engine, box, asked);
        session.CurrentQuestion = kept;
    }
    return session.PendingAction.starts_with("Percent");
}

std::string BuildDialogHeading(Engine& engine, const std::string& title) {
    const std::string& edition = engine.session().CompanyCode;
    // These editions take the heading from their own template file, with the title put in place of
    // the 15 characters "[DialogHeading]". Other editions get the page built below from the
    // profile's colours and font.
    if (CodeIsOneOf(edition, storedFrameEditions)) {
        std::string page = ReadServiceTemplate(engine, edition + "_DialogHeading.htm");
        if (const int at = InStr(page, "[DialogHeading]"); at > 0)
            page = Left(page, at - 1) + title + Mid(page, at + 15);
        // The line breaks are taken out, so the page comes back as a single line.
        return Replace(page, "\r\n", "");
    }
    const std::string colour = text(engine, ProfileKey::QTextColour);
    return "<HTML>" + styleLink(engine) +
           "<HEAD></HEAD><BODY valign=bottom bgcolor=" + text(engine, ProfileKey::QBackColour) +
           " bottommargin=0 topmargin=5 leftmargin=0><TABLE valign=bottom border=0 cellPadding=0 cellSpacing=0 "
           "WIDTH=100%>"
           "<TR valign=bottom><TD valign=bottom><TABLE border=0 cellPadding=0 cellSpacing=0 WIDTH=100%><TR><TD><FONT "
           "face=" +
           text(engine, ProfileKey::QFontName) + " size=2><STRONG style='COLOR:" + colour + "'>&nbsp;" +
           EscapeHtml(title) +
           "</STRONG></FONT></TD></TR></TABLE><TABLE border=0 cellPadding=0 cellSpacing=0 height=8><TR><TD>"
           "<IMG src=img/uvratx.gif></TD></TR></TABLE><TABLE border=0 cellPadding=0 cellSpacing=0 WIDTH=100%><TR><TD "
           "bgcolor=" +
           colour + " height=1></TD></TR></TABLE></TD></TR></TABLE></BODY></HTML>";
}

// Writes the pop-up's main frame. The content has to be prepared before the page is put together,
// because the selection functions in its head need the number of rows. Call this before
// BuildOptionsFrame, which looks at the list array filled here.
std::string BuildListFrame(Engine& engine, const std::string& kind, const std::string& code, bool plain) {
    std::string page;
    if (charityCode(code)) {
        page = charityPanel(engine);
    } else {
        const bool help = kind == "Help";
        const bool overview = kind == "OverView";
        std::string helpText;
        if (help) {
            helpText = PopupHelpText(engine, questionOfCode(code), static_cast<int>(Val(Mid(code, 4))));
        } else if (overview) {
            // The list is rebuilt before the tilde codes are dropped, since the rebuild replaces
            // every line.
            FormatOverviewAnswer(engine);
            dropTildeCodes(engine);
        } else if (RunPopupListAction(engine, code)) {
            // An empty result tells the caller that there is no list frame to write.
            return {};
        }
        page = "<HTML>";
        // The plain form goes without the stylesheet, except for help, whose text still uses it.
        if (!plain || help) page += styleLink(engine);
        page += "<HEAD></HEAD>";
        if (!plain) page += cellStyle(engine);
        page += FrameScriptOpen;
        if (overview) {
            // The count is taken after dropTildeCodes, from the same lines that overviewContent
            // writes further down.
            page += overviewFunctions(nonEmptyOverviewLines(engine));
        } else if (!help && engine.answerCaches().GetListArrayCount() > 0) {
            page += listFunctions(engine.answerCaches().GetListArrayCount());
        }
        page += "</SCRIPT>";
        if (!plain)
            page +=
                "<BODY LANGUAGE=javascript marginwidth='1' marginheight='1' topmargin=5 leftmargin=5 rightmargin=5 "
                "bottommargin=5>";
        else if (help)
            page += "<BODY LANGUAGE=javascript topmargin=4 leftmargin=5 rightmargin=5 bottommargin=4>";
        else
            page +=
                "<BODY LANGUAGE=javascript marginwidth='1' marginheight='1' topmargin=0 leftmargin=0 rightmargin=0 "
                "bottommargin=0>";
        // Double quotes become single ones before the conversion, in keeping with the frame texts,
        // which use single quotes only.
        if (help)
            page += MarkupToHtml(engine, Replace(helpText, "\"", "'"));
        else if (overview)
            page += overviewContent(engine, plain);
        else
            page += listContent(engine, plain);
        page += "</BODY></HTML>";
    }
    engine.SetMousePointer(1);
    // The plain form is the page itself; otherwise the page is wrapped in the statement that
    // writes it into the frame named List.
    return plain ? page : FrameWriteStatement("List", page);
}

// Writes the button row and the script that sends the choice back to the opener. It decides on an
// empty list from the list array, so BuildListFrame has to run first for the same pop-up.
std::string BuildOptionsFrame(Engine& engine, const std::string& kind, const std::string& code, bool plain) {
    const Session& session = engine.session();
    const bool stored = CodeIsOneOf(engine.session().CompanyCode, storedFrameEditions);
    const bool ns = nsBrowser(engine);
    const bool overview = kind == "OverView";
    const bool charity = charityCode(code);
    const std::string colour = text(engine, ProfileKey::QTextColour);
    std::string page = "<HTML>" + styleLink(engine) + "<HEAD></HEAD>";
    page += CodeIsOneOf(session.CompanyCode, navyParagraphEditions)
                ? "<STYLE>P { FONT: 10pt 'Tahoma'; color:#000080 };</STYLE>"
                : "<STYLE>P { FONT: 10pt 'Tahoma'; color:" + colour + " };</STYLE>";
    page += cellStyle(engine);
    page += FrameScriptOpen;
    page += "var Current='Cancel';\r\nvar ClosingDown;\r\nvar Blnk='Cancel';\r\nUVRAFunc = '" +
            EscapeScriptString(request(engine).ClientEndId) + "LU';\r\n";
    // OK_onclick below calls EncodeChoice, so the function must be written into the same script.
    page += std::string(EncodeChoiceFunction) + "\r\n";
    page += "function Cancel_onclick() {parent.window.close();}\r\n";
    // NS browsers take the choice from the choices1 SELECT, which the list frame holds only in its
    // plain form. The two paths differ in how they reach that frame.
    const std::string nsChoice =
        request(engine).FromDll && overview
            ? "parent.List.Lists.choices1.value"
            : "parent.frames[1].document.Lists.choices1[parent.frames[1].document.Lists.choices1.selectedIndex].value";
    // The command and the source of the choice go together: "OG" for the overview, "OC" for a
    // charity and "OD" for a picked item.
    std::string chosen;
    std::string command = "OD";
    if (overview) {
        command = "OG";
        chosen = ns ? nsChoice : "parent.List.Current";
    } else if (charity) {
        command = "OC";
        // Each part goes encoded; the separators stay.
        chosen =
            "EncodeChoice(parent.List.Panel1.CharName.value) + '|' + EncodeChoice(parent.List.Panel1.CharAddress.value)"
            " + '|' + EncodeChoice(parent.List.Panel1.CharNum.value)";
    } else {
        chosen = ns ? nsChoice : "parent.List.Current";
    }
    // A charity choice has been encoded part by part already; encoding it again as a whole would
    // also change the "|" between the parts.
    const std::string sent = charity ? chosen : "EncodeChoice(" + chosen + ")";
    // For question 12 the address ends in "OD", the client's id, "012|", the encoded choice and
    // the "RS=" tail. The opener is sent there first, and then the pop-up closes.
    page += "function OK_onclick() {parent.opener.document.location.replace('" +
            EscapeScriptString(ReturnRequestPrefix(engine, command, code)) + "' + " + sent + " + '" +
            EscapeScriptString(ReturnRequestTail(engine)) + "');parent.close(); }\r\n</SCRIPT>";
    page += "<BODY topmargin=0 leftmargin=0 bgcolor=" + text(engine, ProfileKey::QBackColour) + ">";
    page +=
        "<TABLE border=0 cellPadding=0 cellSpacing=0 WIDTH=100%><TR><TD bgcolor=" + colour +
        " height=1></TD></TR></TABLE><TABLE border=0 cellPadding=0 cellSpacing=0 height=5><TR><TD></TD></TR></TABLE>";
    page += "<TABLE border=0 cellPadding=0 cellSpacing=0 WIDTH=100% ALIGN=right><TR>";
    // Only a list pop-up can count as empty here; the overview, the charity panel and help do not
    // take their content from the list array.
    const bool emptyList = !overview && !charity && kind != "Help" && engine.answerCaches().GetListArrayCount() == 0;
    if (overview) {
        const std::string hint = CodeIsOneOf(session.CompanyCode, plainHintEditions)
                                     ? "Select an entry then click 'Goto'"
                                     : "<P>Select an entry then click 'Goto'</P>";
        page += "<TD>" + hint + "</TD><TD width=160 align=right>";
        // Editions with stored frames get a Goto link without image changes and no Cancel button.
        page += stored
                    ? "<A href=# onclick='OK_onclick();return false'><IMG border=0 SRC='img/UVRA_Goto_O_" +
                          text(engine, ProfileKey::Suffix) + ".jpg'></A>"
                    : imageButton(engine, "Goto", "OK_onclick()") + imageButton(engine, "Cancel", "Cancel_onclick()");
        page += "</TD>";
    } else if (kind == "Help" || emptyList) {
        // There is nothing to send back, so this OK button only closes the window through
        // Cancel_onclick. Editions with stored frames get no button here.
        if (!stored) page += "<TD align=right>" + imageButton(engine, "OK", "Cancel_onclick()", "CANCELBUT") + "</TD>";
    } else if (stored && !charity) {
        page +=
            "<TD align=right><P>Please make a selection and click OK &nbsp;</P></TD><TD align=right>"
            "<A href=# onclick='OK_onclick();return false'><IMG border=0 SRC='img/UVRA_OK_O_" +
            text(engine, ProfileKey::Suffix) + ".jpg'></A></TD>";
    } else {
        // A charity pop-up ends up here for the stored-frame editions too, so it has both buttons
        // in every edition.
        page += "<TD align=right>" + imageButton(engine, "OK", "OK_onclick()") +
                imageButton(engine, "Cancel", "Cancel_onclick()") + "</TD>";
    }
    page += "</TR></TABLE></BODY></HTML>";
    return plain ? page : FrameWriteStatement("Options", page);
}

}  // namespace torvaline
