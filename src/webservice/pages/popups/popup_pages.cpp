// BuildPopupPage: the pop-up's page written by kind (locator, pick list, help, charity list,
// percentage selector), in the frameset form or the plain one.
#include "webservice/pages/popups/popup_pages.h"

#include <algorithm>
#include <vector>

#include "database/database_access.h"
#include "database/records/action_data.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/item_actions.h"
#include "script/commands/store/store_utilities.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/pages/popups/popup_frames.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/web_page_editions.h"

namespace torvaline {

namespace {

constexpr const char* CrLf = "\r\n";

// Positions are 1-based and 0 means not found, in which case the text comes back unchanged. With
// "aXYb" and "XY", at is 2, Left keeps "a" and Mid resumes at 4 with "b". The inserted text is not
// searched again.
std::string replaceFirst(const std::string& text, const std::string& find, const std::string& with) {
    const int at = InStr(text, find);
    return at == 0 ? text : Left(text, at - 1) + with + Mid(text, at + static_cast<int>(find.size()));
}

const ServiceProfile& profile(Engine& engine) { return engine.service().Settings.Current(); }
std::string text(Engine& engine, ProfileKey key) { return profile(engine).Text(key); }
const PageRequest& request(Engine& engine) { return Pages(engine).Request; }
std::string suffix(Engine& engine) { return text(engine, ProfileKey::Suffix); }

// The trailing "C" of the code outranks the kind, so a charity list asked for as a pick list still
// gets its own title. The HEAD element is left open for the scripts that the callers add next.
std::string titleLine(const std::string& kind, const std::string& code) {
    if (code.ends_with("C")) return "<TITLE>Charity List</TITLE><HEAD>";
    if (kind == "OverView") return "<TITLE>Overview Locator</TITLE><HEAD>";
    if (kind == "Help") return "<TITLE>Help</TITLE><HEAD>";
    return "<TITLE>Pick List</TITLE><HEAD>";
}

// The function setmyfocus sets its own timer again, so once starttopmost has been called the
// window gives the focus back to its active element about every 200 ms. Writing the script alone
// starts nothing.
std::string focusScript() {
    return std::string("<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>") + CrLf + "var ThisElem = self;" + CrLf +
           "function starttopmost() {" + CrLf + "setTimeout('setmyfocus()',200);}" + CrLf +
           "function setmyfocus() {if (document.activeElement != '') {document.activeElement.focus()};" + CrLf +
           "setTimeout('setmyfocus()',200);}" + CrLf + "</SCRIPT>" + CrLf;
}

// Each document opened this way needs a matching document.close(), which the caller writes after
// the frame's text.
std::string frameOpen(const std::string& frame) { return "   " + frame + ".document.open(\"text/html\");" + CrLf; }

// The frameset page that writes its three frames when it loads (the usual case).
std::string scriptFormPage(Engine& engine, const std::string& kind, const std::string& title, const std::string& code) {
    Session& session = engine.session();
    const bool charity = code.ends_with("C");
    const bool tall = CodeIsOneOf(session.CompanyCode, storedFrameEditions);
    std::string page = "<HTML>" + titleLine(kind, code) + CrLf + focusScript();
    page += std::string("<SCRIPT>") + CrLf + "function window_onload() {" + CrLf;
    // The frames exist only once the frameset is there (a browser may run the load call early).
    page += std::string(" if (!window.List || !window.List.document) return;") + CrLf;
    page += frameOpen("Heading") + "   Heading.document.clear();" + CrLf;
    page += FrameWriteStatement("Heading", BuildDialogHeading(engine, title));
    page += std::string("   Heading.document.close();") + CrLf + frameOpen("List");
    // Cleared first because the test after BuildListFrame reads it: a "Percent" request left from
    // an earlier action would otherwise replace an ordinary list with the selector.
    session.PendingAction.clear();
    const std::string list = BuildListFrame(engine, kind, code, false);
    // The frameset text gathered so far is dropped, because the selector is a complete page of its
    // own. Mid from 8 skips the seven letters of "Percent", so "Percent 40" passes "40" as the
    // maximum.
    if (session.PendingAction.starts_with("Percent"))
        return BuildPercentageSelector(engine, Trim(Mid(session.PendingAction, 8)), code);
    page += list + "   List.document.close();" + CrLf + frameOpen("Options");
    page += BuildOptionsFrame(engine, kind, code, false);
    // The load function is hooked twice, here and by the FRAMESET's onload. A browser that runs
    // this script block while still parsing reaches it before the frames exist. The test at the
    // top of window_onload then returns, and the FRAMESET's own call does the writing.
    page += std::string("   Options.document.close();") + CrLf + " return starttopmost();" + CrLf + "}" + CrLf +
            "</SCRIPT>" + CrLf + "</HEAD>" + CrLf + "<SCRIPT LANGUAGE=javascript FOR=window EVENT=onload>" + CrLf +
            "<!--" + CrLf + " window_onload();" + CrLf + "//-->" + CrLf + "</SCRIPT>" + CrLf;
    // The rows are heading, list and buttons: "98,*,35" for the editions with the taller heading
    // and "30,*,35" otherwise. The frame names that follow must stay Heading, List and Options,
    // since the load function addresses them by name.
    page += std::string("<FRAMESET FRAMEBORDER=0 BORDER=0 Rows=") + (tall ? "98" : "30") +
            ",*,35 onload='window_onload()'>" + CrLf;
    page += std::string("<FRAME ID=Heading Name=Heading FRAMEBORDER=0 BORDER=0 scrolling=no noresize>") + CrLf +
            "</FRAME>" + CrLf;
    page += std::string("<FRAME ID=List Name=List FRAMEBORDER=0 BORDER=0 scrolling=") + (charity ? "no" : "auto") +
            " noresize>" + CrLf + "</FRAME>" + CrLf;
    page += std::string("<FRAME ID=Options Name=Options FRAMEBORDER=0 BORDER=0 scrolling=no noresize>") + CrLf +
            "</FRAME>" + CrLf + "</FRAMESET>" + CrLf + "</HTML>" + CrLf;
    return page;
}

// The pictures for the pressed, hover and normal states come from the opener, which must hold
// image objects such as OKC, OKH and OKO for the name "OK". The click text sits inside a
// single-quoted attribute, so it must not contain a single quote. The closing "return false" keeps
// the browser from following the "#" link.
std::string buttonImage(Engine& engine, const std::string& name, const std::string& click) {
    return "<A href=# onclick='" + name + "But.src=opener." + name + "C.src;" + click + ";return false' onmouseover='" +
           name + "But.src=opener." + name + "H.src' onmouseout='" + name + "But.src=opener." + name +
           "O.src'><IMG border=0 id=" + name + "But name=" + name + "But SRC='img/UVRA_" + name + "_O_" +
           suffix(engine) + ".jpg'></A>";
}

// The overview locator for browser kind "NS".
std::string nsOverviewPage(Engine& engine) {
    FormatOverviewAnswer(engine);
    const OverviewLineList& list = OverviewListOf(engine);
    std::string page = std::string("<HTML><TITLE>Overview Locator</TITLE><HEAD>") + CrLf +
                       "<LINK rel='stylesheet' href='UVRA_Product_Script_WQ.css' type='text/css'>" + CrLf + "<SCRIPT>" +
                       CrLf + "function setmyfocus() {self.focus();setTimeout('setmyfocus()',200);}" + CrLf +
                       "var Current='Cancel';" + CrLf + "var ClosingDown;" + CrLf + "var Blnk='Cancel';UVRAFunc = '" +
                       EscapeScriptString(request(engine).ClientEndId) + "LU';" + CrLf +
                       "function Cancel_onclick() {return window.close();}" + CrLf;
    // The chosen option's value goes between the "|" of the "OG" request and the "RS=" part. It is
    // a three-digit question number, so it is sent without the percent-encoding that free text
    // needs. The fixed parts are escaped because they stand inside single-quoted script strings.
    page +=
        "function OK_onclick() {var IndexPos;IndexPos = document.OverViewForm.QuestLines.selectedIndex;opener.document."
        "location.replace('" +
        EscapeScriptString(text(engine, ProfileKey::ASPURL) + GetControlMessageQuery() + request(engine).QueueToken +
                           UCase(engine.session().ProductCode) + "OG" + request(engine).ClientEndId + "|") +
        "'+ document.OverViewForm.QuestLines[IndexPos].value + 'RS=" +
        EscapeScriptString(request(engine).PageProductCode) + "');return window.close(); }" + CrLf +
        "</SCRIPT></HEAD>" + CrLf;
    page += std::string("<BODY><Form id=OverViewForm name=OverViewForm><P><STRONG>View/Select Question:</STRONG></P>") +
            CrLf + "<SELECT style='width:495px' width=495px size=15 id=QuestLines name=QuestLines>" + CrLf;
    // Lines and question numbers are parallel arrays read with the same index, so a blank line is
    // skipped rather than removed from the list.
    for (int k = 0; k < list.OverviewLineCount; ++k) {
        const std::string& line = list.OverviewLines[static_cast<std::size_t>(k)];
        if (line.empty()) continue;
        // A line containing "***Out" is flagged with "! ". The first character is a marker, not
        // text: "+" gives the deeper indent, and Mid from 2 drops it. "+Q5 Income" is shown as the
        // deeper indent followed by "Q5 Income".
        std::string shown = InStr(line, "***Out") > 0 ? "! " : "";
        shown += line.starts_with("+") ? "&nbsp; &nbsp;" : "&nbsp;";
        // The cut to 65 characters comes before the escaping, so it cannot split an entity. The
        // spaces are replaced after it, because EscapeHtml would otherwise turn the ampersand of
        // each "&nbsp;" into text.
        shown += Replace(EscapeHtml(Left(Mid(line, 2), 65)), " ", "&nbsp;");
        page += "  <OPTION value=" + Format(list.OverviewLineQuestions[static_cast<std::size_t>(k)], "000") + ">" +
                shown + "</OPTION>" + CrLf;
    }
    // This entry is written whatever the list holds, so the selection box is never empty. Its
    // value 000 has the same three-digit form as the question numbers.
    page += std::string("  <OPTION value=000>No Data</OPTION>") + CrLf + "</SELECT>" + CrLf;
    page += "<TABLE border=0 width=495><TR><TD><P>Select an entry then click 'Goto'</P></TD><TD align=right>" +
            buttonImage(engine, "Goto", "OK_onclick()") + buttonImage(engine, "Cancel", "Cancel_onclick()") +
            "</TD></TR></TABLE></Form></BODY></HTML>" + CrLf;
    return page;
}

// Characters 1 to 3 of the code are the question and the rest is the item: "01202" asks for item 2
// of question 12. PopupHelpText moves CurrentQuestion to that question, and it is not put back
// here.
std::string nsHelpPage(Engine& engine, const std::string& code) {
    const std::string help =
        PopupHelpText(engine, static_cast<int>(Val(Left(code, 3))), static_cast<int>(Val(Mid(code, 4))));
    return std::string("<HTML>") + CrLf + "<TITLE>Help:</TITLE><HEAD>" + CrLf + "</HEAD>" + CrLf +
           "<BODY><form id=ffhelp>" + MarkupToHtml(engine, Replace(help, "\"", "'")) +
           "<BR><TABLE border=0 cellPadding=0 cellSpacing=0 width=100%>"
           "<TR><TD bgcolor=red height=1></TD></TR></TABLE><TABLE><TR><TD>" +
           "<A href=# onclick='window.close();return false'><IMG border=0 SRC='img/UVRA_OK_O_" + suffix(engine) +
           ".jpg'></A></TD></TR></TABLE></form></BODY></HTML>" + CrLf;
}

constexpr const char* ProductStyleSheetStem = "UVRA_Product_Script_";

// Fills the stored list template by replacing its placeholders, so the texts searched for here
// must match the template exactly. The entries come from the list array that RunPopupListAction
// loads, which therefore has to run before the loop over the lines.
std::string nsListPage(Engine& engine, const std::string& code) {
    Session& session = engine.session();
    std::string page = ReadServiceTemplate(engine, "UVRA_NormalList.htm");
    AnswerCaches& caches = engine.answerCaches();
    session.PendingAction.clear();
    if (RunPopupListAction(engine, code)) return "This list type to be added for NetScape Version";
    std::string options;
    for (int n = 1; n <= caches.GetListArrayCount(); ++n)
        options += "<OPTION>" + EscapeHtml(caches.GetListArrayLine(n)) + "</OPTION>" + CrLf;
    // With no entries the list shows a single notice and the cell with the OK button is cut out,
    // so the notice cannot be sent back as an answer. The 5 is the length of the closing TD tag.
    if (options.empty()) {
        options = "<OPTION>No Items Available</OPTION>";
        if (const int ok = InStr(page, "<TD id=OKButton"); ok > 0)
            if (const int end = InStr(page, "</TD>", ok); end > 0) page = Left(page, ok - 1) + Mid(page, end + 5);
    }
    page = replaceFirst(page, "<OPTION></OPTION>", options);
    page = replaceFirst(page, "URLADDRESS", "\"" + EscapeScriptString(ReturnRequestPrefix(engine, "OD", code)) + "\"");
    page = Replace(page, "[ListTitle]", "Pick List");
    page = Replace(page, "[LS]", "12");
    // The style sheet is the one the service wrote, whose name carries the product code in
    // upper case; "[PR]" elsewhere (the request's "RS=") keeps the code as the pages send it.
    const std::string& product = request(engine).PageProductCode;
    page = Replace(page, ProductStyleSheetStem + std::string("[PR]"), ProductStyleSheetStem + UCase(product));
    // Has to follow the style sheet replacement: run first, it would use up the "[PR]" in the
    // style sheet's name and leave the code there as sent instead of in upper case.
    page = Replace(page, "[PR]", product);
    return Replace(page, "[PC]", suffix(engine));
}

// Editions e1 and b1 with browser kind "NS": the frames are kept in the store and fetched
// with the requests "H1" to "H3".
std::string storedFramesPage(Engine& engine, const std::string& kind, const std::string& title,
                             const std::string& code) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    std::string page = "<HTML>" + titleLine(kind, code) + CrLf + focusScript() + "<SCRIPT>" + CrLf +
                       "function window_onload() {" + CrLf + "return starttopmost();" + CrLf + "}" + CrLf +
                       "</SCRIPT>" + CrLf;
    std::string heading = ReadServiceTemplate(engine, session.CompanyCode + "_DialogHeading2.htm");
    // The 14 is the length of "[HeadingTitle]", so the text resumes right after the placeholder. A
    // template without the placeholder is kept as it is.
    if (const int at = InStr(heading, "[HeadingTitle]"); at > 0)
        heading = Left(heading, at - 1) + title + Mid(heading, at + 14);
    store.Write("TMPSTZZ1", Replace(heading, CrLf, ""));
    // Cleared before the list is built, so that the "Percent" test below sees just what this call
    // asked for. In that case the second slot is written empty, which also replaces any list
    // stored there by an earlier pop-up.
    session.PendingAction.clear();
    const std::string list = BuildListFrame(engine, kind, code, true);
    store.Write("TMPSTZZ2", session.PendingAction.starts_with("Percent") ? std::string() : list);
    store.Write("TMPSTZZ3", Replace(BuildOptionsFrame(engine, kind, code, true), CrLf, ""));
    // Builds the quoted request for one stored frame: the base address, the product code in upper
    // case, "H" with the frame's number, then the client's id. The heading is number 1, the list 2
    // and the options 3.
    auto address = [&](int n) {
        return "'" + BaseRequestAddress(engine) + UCase(request(engine).PageProductCode) + "H" + std::to_string(n) +
               request(engine).ClientEndId + "'";
    };
    // Help shrinks the options row to one pixel and lets the text scroll. The other kinds keep 35
    // pixels for the buttons and a list frame without scroll bars.
    const bool help = kind == "Help";
    page += std::string("<FRAMESET FRAMEBORDER=0 BORDER=0 Rows=90,*,") + (help ? "1" : "35") + ">" + CrLf;
    page += "<FRAME ID=Heading Name=Heading src=" + address(1) + " FRAMEBORDER=0 BORDER=0 scrolling=no noresize>" +
            CrLf + "</FRAME>" + CrLf;
    page += "<FRAME ID=List Name=List src=" + address(2) +
            " FRAMEBORDER=0 BORDER=0 scrolling=" + (help ? "auto" : "no") + " noresize>" + CrLf + "</FRAME>" + CrLf;
    page += "<FRAME ID=Options Name=Options src=" + address(3) + " FRAMEBORDER=0 BORDER=0 scrolling=no noresize>" +
            CrLf + "</FRAME>" + CrLf + "</FRAMESET>" + CrLf + "</HTML>" + CrLf;
    return page;
}

// Removes from `marker` up to and including the next `end`, with `before` characters ahead.
void removeFrom(std::string& page, const std::string& marker, const std::string& end, int before) {
    // The marker must match in case, while the end tag is matched in either case. If one of them
    // is missing the page stays as it is. The cut stops at the first end tag after the marker, so
    // a nested element of the same kind would end it too early. With "ab[x]c", marker "[x", end
    // "]" and before 1, the result is "ac".
    const int at = InStr(page, marker);
    if (at == 0) return;
    const int stop = InStr(LCase(page), LCase(end), at);
    if (stop == 0) return;
    const int from = std::max(1, at - before);
    page = Left(page, from - 1) + Mid(page, stop + static_cast<int>(end.size()));
}

// The byte 0x8D is turned into an apostrophe before the escaping, so the apostrophe is escaped
// like one that was typed.
std::string charityText(const std::string& value) { return EscapeHtml(Replace(value, std::string(1, '\x8D'), "'")); }

// Fills the four placeholders of slot k. The closing bracket is part of each, so slot 1 does not
// touch slot 10. The name is shortened before it is escaped, and only when longer than the limit:
// at 40, a name of 40 characters stays whole, and one of 41 shows 40 and the suffix.
void fillCharity(std::string& page, int k, const std::string& name, const std::string& address,
                 const std::string& number, std::size_t shortLength, const std::string& more) {
    const std::string n = std::to_string(k);
    const std::string shortName = name.size() > shortLength ? Left(name, static_cast<int>(shortLength)) + more : name;
    page = Replace(page, "[Charity " + n + "]", charityText(shortName));
    page = Replace(page, "[Charity Name " + n + "]", charityText(name));
    page = Replace(page, "[Charity Address " + n + "]", charityText(address));
    page = Replace(page, "[Charity Number " + n + "]", charityText(number));
}

// A leading ">" takes the character after it away too: ">xABC" gives "ABC", while "ABC" is
// returned unchanged.
std::string withoutPrefix(const std::string& value) { return value.starts_with(">") ? Mid(value, 3) : value; }

}  // namespace

// Writes a page whose script does the work in the browser. Every input path ends in Calculate,
// which keeps PassBack, the text to send, and TooMuch, the flag that blocks OK. A maximum that is
// not a number counts as 0 through Val.
std::string BuildPercentageSelector(Engine& engine, const std::string& maximum, const std::string& code) {
    const std::string back = text(engine, ProfileKey::QBackColour);
    const std::string colour = text(engine, ProfileKey::QTextColour);
    const double max = Val(maximum);
    std::string page = std::string("<HTML><TITLE>Percentage Selector</TITLE><HEAD>") + CrLf +
                       "<SCRIPT language=javascript>" + CrLf + "var PassBack=Max;" + CrLf + "var TooMuch;" + CrLf +
                       "var Result, Max=" + Trim(Str(max)) + ", ImgNum;" + CrLf;
    // Loads 21 pictures, one for each 5 percent from 0 to 100. They are global script variables
    // because Calculate finds them by name through window['PIIMG' + ImgNum].
    for (int k = 0; k <= 20; ++k)
        page += "var PIIMG" + std::to_string(k) + " = new Image(); PIIMG" + std::to_string(k) + ".src='IMG/UVRA" +
                std::to_string(5 * k) + "P.gif';" + CrLf;
    page += std::string(EncodeChoiceFunction) + CrLf;
    // The share's text against the maximum.
    page += std::string(
                "function CheckMax(share) {if (parseFloat(share) > Max) {ResultText.innerText='Selected share is ' + "
                "share + '% which exceeds the remaining maximum for this share.';TooMuch=1;} else "
                "{ResultText.innerText='Selected share is ' + share + '%';TooMuch=0;}}") +
            CrLf;
    // Text that is no number counts as 0. The picture is the nearest step of five: 33 gives
    // floor(36 / 5) = 7, the 35 percent one. Decimals become a fraction by trying n/d up to 100
    // and comparing up to eight digits, smallest n first, so the match is in lowest terms. "12.5"
    // is sent as "12 1/2"; without a match the first two digits are put over 100.
    page +=
        std::string(
            "function Calculate() {var "
            "typed=String(document.getElementById('percent').value).replace(/^\\s+|\\s+$/g,'');"
            "var share=parseFloat(typed);if (isNaN(share)) {share=0;typed='0';} PassBack=typed;CheckMax(typed);"
            "ImgNum = share <= 3 ? 0 : share < 7 ? 1 : share >= 97 ? 20 : Math.floor((share + 3) / 5);"
            "PieChart.src=window['PIIMG' + ImgNum].src;"
            "var dot=typed.indexOf('.');if (dot<0) return;var W=typed.substring(0,dot);var F=typed.substring(dot+1);"
            "if (F=='') return;var found='';"
            "for (var n=1;n<=100 && found=='';n++) {for (var d=1;d<=100;d++) {var s=String(n/d);var p=s.indexOf('.');"
            "if (p>=0 && s.substring(p+1,p+9)==F) {found=n+'/'+d;break;}}}"
            "PassBack = W + ' ' + (found!='' ? found : F.substring(0,2) + '/100');CheckMax(PassBack);}") +
        CrLf;
    // Setting a field's value from script raises no change event, so Fraction_onchange is called
    // directly.
    page += std::string(
                "function FractList_onchange() {var f=FractList.options[FractList.selectedIndex].value.split('/');"
                "over.value=f[0];under.value=f[1];return Fraction_onchange();}") +
            CrLf;
    // The percentage is rounded to two decimals: 1/8 gives 12.5, which Calculate turns into "12
    // 1/2". A missing number or a zero divisor returns early and leaves the previous share
    // standing.
    page += std::string(
                "function Fraction_onchange() {var o=parseFloat(over.value), u=parseFloat(under.value);"
                "if (isNaN(o) || isNaN(u) || u==0) return;percent.value=String(Math.round(o/u*10000)/100);"
                "return Calculate();}") +
            CrLf;
    // OK does nothing while TooMuch is set. Otherwise the opener is sent to the "OD" request, with
    // PassBack encoded because it can contain spaces and a slash. Using location.replace adds no
    // entry to the opener's history.
    page += "function OK_onclick() {if (TooMuch) return false;opener.document.location.replace('" +
            EscapeScriptString(ReturnRequestPrefix(engine, "OD", code)) + "' + EncodeChoice(PassBack) + '" +
            EscapeScriptString(ReturnRequestTail(engine)) + "');window.close();return false;}" + CrLf;
    page += std::string("function Cancel_onclick() {window.close();return false;}") + CrLf;
    page += std::string(
                "function window_onload() {document.getElementById('percent').value=String(Max);return Calculate();}") +
            CrLf + "</SCRIPT>" + CrLf + "</HEAD>" + CrLf;
    page +=
        "<BODY bgcolor=" + back +
        " topmargin=0 rightmargin=0 leftmargin=0 bottommargin=5 LANGUAGE=javascript onload='return window_onload()'>" +
        CrLf;
    page += "<STYLE>P { FONT: 10pt 'Tahoma'; color:" + colour + " }; TD { FONT: 10pt 'Tahoma'; color:" + colour +
            " };</STYLE>" + CrLf;
    page += "<P id=MaxText>The remaining maximum for this share is " + Trim(Str(max)) + "%</P>" + CrLf;
    page += "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100%><TR><TD bgcolor=" + colour +
            " height=1></TD></TR></TABLE>" + CrLf;
    page +=
        std::string("<TABLE border=0><TR><TD><P>Fraction:</P></TD><TD><P>Percentage:</P></TD><TD></TD></TR><TR><TD>") +
        "<SELECT id=FractList name=FractList size=8 style='WIDTH:70px' onchange='return FractList_onchange()'>";
    // Offers each n/d below 1 for divisors 2 to 13, 78 entries in all. Equal values such as 1/2
    // and 2/4 both appear, as nothing is reduced.
    for (int d = 2; d <= 13; ++d)
        for (int n = 1; n < d; ++n) {
            const std::string f = std::to_string(n) + "/" + std::to_string(d);
            page += "<OPTION value=" + f + ">" + f + "</OPTION>";
        }
    page += std::string(
                "</SELECT><BR><INPUT id=over name=over style='WIDTH:45px' onchange='return Fraction_onchange()'> / ") +
            "<INPUT id=under name=under style='WIDTH:45px' onchange='return Fraction_onchange()'></TD>" +
            "<TD valign=top><INPUT id=percent name=percent style='WIDTH:90px' onchange='return Calculate()' "
            "onkeyup='return Calculate()'>%</TD><TD><IMG id=PieChart name=PieChart "
            "src='img/uvraop.gif'></TD></TR></TABLE>" +
            CrLf;
    page += std::string("<P id=ResultText></P>") + CrLf;
    page += "<TABLE border=0><TR><TD>" + buttonImage(engine, "OK", "OK_onclick()") +
            buttonImage(engine, "Cancel", "Cancel_onclick()") + "</TD></TR></TABLE>" + CrLf;
    page += std::string("</BODY>") + CrLf + focusScript() + "</HTML>" + CrLf;
    return page;
}

// Fills the charity template in three rounds: the leading charities, the categories, then one page
// of the chosen category. Each round runs a script and reads the rows from the same record array,
// so its values must be used or copied before the next script runs.
std::string BuildCharityPage(Engine& engine) {
    AnswerStore& store = engine.store();
    RecordArray& records = engine.database().records;
    std::string page = ReadServiceTemplate(engine, "uvra_charlist.htm");
    const std::string back =
        BaseRequestAddress(engine) + UCase(engine.session().ProductCode) + "CC" + request(engine).ClientEndId + "|";
    // In the record array the rows are fields and the columns are records, with record 1 in
    // FirstRecordColumn. Record numbers here are therefore 1-based.
    auto field = [&](int row, int record) { return records.field(row, FirstRecordColumn + record - 1); };
    auto run = [&](const char* id) {
        // The question is saved and restored around each script, so that building the pop-up does
        // not move the interview's current question.
        const int kept = engine.session().CurrentQuestion;
        engine.scripts().RunScript(id, "NO MESSAGE");
        engine.session().CurrentQuestion = kept;
    };

    run("CHARCT");
    const int count = records.ListRowCount;
    const struct {
        const char* table;
        int below;
    } tables[] = {{"<TABLE id=TOP2and3", 2},
                  {"<TABLE id=TOP4and5", 4},
                  {"<TABLE id=TOP6and7", 6},
                  {"<TABLE id=TOP8and9", 8},
                  {"<TABLE id=TOP10and11", 10}};
    // Drops the two-charity tables for which not even the first place is filled. With 4 charities
    // the tables from 6 on go, and the next loop removes just cell 5 from the table of 4 and 5.
    // Its calls for cells already gone find nothing and change nothing.
    for (const auto& t : tables)
        if (count < t.below) removeFrom(page, t.table, "</table>", 2);
    for (int k : {11, 9, 7, 5, 3})
        if (count < k) removeFrom(page, "<TD id=TOP" + std::to_string(k) + " ", "</TD>", 0);
    const std::string chosen = Trim(withoutPrefix(store.Look("TMPSTCHR", "ANY")));
    int chosenRecord = 0;
    for (int r = 1; r <= count && !chosen.empty(); ++r)
        if (Trim(field(6, r)) == chosen) {
            chosenRecord = r;
            break;
        }
    // The charity already chosen takes slot 1 and the others keep their order after it. With four
    // records and the third chosen, records 1 to 4 go to slots 2, 3, 1 and 4. Without a match the
    // numbering starts at 1 and slot and record agree.
    for (int r = 1, next = chosenRecord > 0 ? 2 : 1; r <= count; ++r) {
        const int k = r == chosenRecord ? 1 : next++;
        fillCharity(page, k, field(2, r), field(3, r), field(4, r), 40, " ...");
    }

    run("CHARTY");
    // Collects the different categories in order of first appearance, at most 20. That order
    // matters: the stored category number is an index into this list.
    std::vector<std::string> categories;
    for (int r = 1; r <= records.ListRowCount && categories.size() < 20; ++r)
        if (std::find(categories.begin(), categories.end(), field(1, r)) == categories.end())
            categories.push_back(field(1, r));
    const std::string category = withoutPrefix(store.Look("TMPSTCHC"));
    // The number starts at the second character of the stored text, so "x03" means category 3.
    // Text without a number there gives 0, which selects nothing.
    const int categoryNumber = static_cast<int>(Val(Mid(category, 2)));
    for (std::size_t i = 1; i <= categories.size(); ++i) {
        const std::string selected = !category.empty() && categoryNumber == static_cast<int>(i) ? " selected" : "";
        // The marker includes the ">" that ends the option's tag, so that " selected" can be put
        // inside the tag rather than in front of the name.
        page = Replace(page, ">[CharityCat" + Format(static_cast<int>(i), "00") + "]",
                       selected + ">" + EscapeHtml(categories[i - 1]));
    }
    // Removes the template's statement that clears the selection, which would undo the option
    // marked above.
    if (!category.empty()) page = Replace(page, "document.CharDlg.Catagory1.selectedIndex=-1;", "");
    for (int i = static_cast<int>(categories.size()) + 1; i <= 20; ++i) {
        const std::string marker = "[CharityCat" + Format(i, "00") + "]";
        // Removes an unused option by fixed widths: 18 characters ahead of the marker, the marker,
        // and 9 after it. A change to the option's layout in the template needs these numbers
        // changed with it.
        if (const int at = InStr(page, marker); at > 0)
            page = Left(page, std::max(0, at - 19)) + Mid(page, at + static_cast<int>(marker.size()) + 9);
    }

    if (!Trim(Mid(store.Look("TMPSTCHC", "ANY"), 3)).empty() && categoryNumber >= 1 &&
        categoryNumber <= static_cast<int>(categories.size())) {
        store.Write("TMPSTCCT", categories[static_cast<std::size_t>(categoryNumber - 1)]);
        run("CHARCE");
        // The stored start record is 1-based, and a missing or zero value means the first page.
        // With start 11 of 25 records, 11 to 20 are shown and both Prev and Next are enabled. With
        // start 21, Next stays off and rows 6 to 10 are removed.
        int first = static_cast<int>(Val(withoutPrefix(store.Look("TMPSTCTP"))));
        if (first == 0) first = 1;
        const int total = records.ListRowCount;
        if (first > 1) page = Replace(page, "var PrevEnabled;", "var PrevEnabled=1;");
        if (first + 9 < total) page = Replace(page, "var NextEnabled;", "var NextEnabled=1;");
        page = Replace(page, "var SearchEnabled;", "var SearchEnabled=1;");
        for (int i = 1; i <= 10; ++i) {
            const int r = first + i - 1;
            if (r <= total)
                fillCharity(page, 99 + i, field(2, r), field(3, r), field(4, r), 75, "...");
            else
                removeFrom(page, "<TR id=DC" + Format(i, "00"), "</TR>", 0);
        }
    } else if (const int at = InStr(page, "<TR id=DC01"); at > 0) {
        // The cut runs from the first result row through the table's end tag, whose 8 characters
        // are skipped, so the replacement has to close the table itself.
        if (const int end = InStr(page, "</TABLE>", at); end > 0)
            page = Left(page, at - 1) + "<TR><TD valign=top>&nbsp;Please select a Charity Category.</TD></TR></TABLE>" +
                   Mid(page, end + 8);
    }
    page = Replace(page, "[SEARCHTEXT]", EscapeHtml(withoutPrefix(store.Look("TMPSTSCR"))));
    // The page's script gets the "CC" request up to its "|" followed directly by the tail. It is
    // escaped because it becomes a single-quoted script string.
    return Replace(page, "returnurl=''", "returnurl='" + EscapeScriptString(back + ReturnRequestTail(engine)) + "'");
}

// Leaves the page in PageHtml. The order of the tests decides: the stored frame set comes before
// the kind is looked at, and the charity page before the general script form. A charity code for a
// product outside CharityPageProducts therefore still gets the three written frames.
void BuildPopupPage(Engine& engine, const std::string& kind, const std::string& title, const std::string& code) {
    const Session& session = engine.session();
    std::string& page = Pages(engine).PageHtml;
    const bool ns = engine.service().BrowserKind == "NS";
    if (ns && CodeIsOneOf(session.CompanyCode, storedFrameEditions))
        page = storedFramesPage(engine, kind, title, code);
    else if (!ns && code.ends_with("C") && CodeIsOneOf(request(engine).PageProductCode, CharityPageProducts))
        page = BuildCharityPage(engine);
    else if (!ns)
        page = scriptFormPage(engine, kind, title, code);
    else if (kind == "OverView")
        page = nsOverviewPage(engine);
    else if (kind == "Help")
        page = nsHelpPage(engine, code);
    else if (kind == "List")
        page = nsListPage(engine, code);
    else
        page = "This list type to be added for NetScape Version";
}

}  // namespace torvaline
