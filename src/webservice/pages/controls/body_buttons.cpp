// The buttons of a strip: Help (or Go) for a help item, Help for an HTML-help item, Go for
// an action item (in the text row or late, in the field's table) and List for a pick list.
// Each writes its cell into the row tail and its client function into the page's scripts;
// values from the session go into the functions escaped.
#include <cmath>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/address/address_finders.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/strip_body.h"
#include "webservice/pages/web_page_editions.h"

namespace torvaline {

namespace {

// Editions whose help pop-up may be resized.
constexpr CodeList resizableHelpEditions = "b1";
// Editions that put an extra button before the Go link.
constexpr CodeList includedButtonEditions = "g8";
constexpr const char* SpecialCharityList = "LIST10SPECIAL6";

std::string suffix(Engine& engine) { return engine.service().Settings.Current().Text(ProfileKey::Suffix); }
const std::string& pageProduct(Engine& engine) { return Pages(engine).Request.PageProductCode; }

std::string requestAddress(Engine& engine, const std::string& kind, const std::string& code) {
    return BaseRequestAddress(engine) + UCase(pageProduct(engine)) + kind + ClientReferenceInAddress(engine) + code;
}

std::string buttonName(const StripWork& work, int d) { return "P" + work.nn + std::to_string(d); }

std::string enterKey(const StripWork& work, const std::string& name, const std::string& lead) {
    return lead + "onkeydown=" + work.q + "if (event.which==13) {" + name + "Click();return false;}" + work.q;
}

// The client function of a Go button.
std::string goFunction(Engine& engine, const StripWork& work, const std::string& name) {
    const std::string& text = work.texts[static_cast<std::size_t>(work.actionItem)];
    std::string code;
    if (!text.starts_with("Defined Action")) {
        const int blank = InStr(text, " ");
        code = blank > 0 ? Mid(text, 8, blank - 8) : Mid(text, 8);
    }
    // An address finder's Go opens the list of the premises at the postcode typed, in the
    // list pop-up: nobody would answer the finder's selection dialog in the service.
    if (ScriptFindsAddress(engine, code)) {
        const std::string& q = work.q;
        const std::string list = RequestCode(engine.session().CurrentQuestion, work.actionItem);
        return "function " + name + "Click() {RetVal=" + q + "LI" + list + q + ";window1=window.open(" + q +
               requestAddress(engine, "LI", list) + q + "+ PassBack()," + q + "TorvList" + pageProduct(engine) + q +
               "," + q + CentredPopupFeatures(engine, 400, 300) + q +
               ");if (window1.opener==null){window1.opener=self};return false;}";
    }
    // The page offers the script: its request may run it.
    SessionValues& values = engine.store().sessionValues();
    std::string offered = values.AccessSessionValue("-WEBOFFER", "LOOK");
    offered = offered.starts_with(">*") ? offered.substr(2) : "|";
    if (!values.WriteSessionValue("-WEBOFFER", offered + code + "|")) engine.scripts().ReportFailure();
    return "function " + name + "Click() {RetVal=" + work.q + "PW" + ClientReferenceInAddress(engine) +
           EscapeScriptString(code) + work.q + ";return SendPackage(RetVal);}";
}

std::string goHandlers(const StripWork& work, const std::string& name, const std::string& g) {
    const std::string& q = work.q;
    return " onmouseover=" + q + name + ".src=" + g + "H.src" + q + " onmousedown=" + q + name + ".src=" + g + "C.src" +
           q + " onmouseout=" + q + name + ".src=" + g + "O.src" + q;
}

}  // namespace

std::string ClientReferenceInAddress(Engine& engine) {
    const std::string& reference = engine.sessions().ClientReference;
    return PercentEncode(reference.empty() ? Pages(engine).Request.ClientEndId : reference);
}

void AppendHelpButton(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    const std::string name = buttonName(work, work.actionItem);
    const bool pdf = InStr(work.texts[1], "PDFDOWNLOAD") > 0;
    const std::string label = pdf ? "Go" : "Help";
    const std::string kind = pdf ? "PF" : "HP";
    std::string cell = "<TD valign =bottom width=50><A href=# onclick=" + q + name + "Click();return false;" + q;
    if (work.ns) cell += enterKey(work, name, " ");
    cell += " onmouseover=" + q + name + ".src=" + label + "H.src" + q + "onmousedown=" + q + name + ".src=" + label +
            "C.src" + q + " onmouseout=" + q + name + ".src=" + label + "O.src" + q + "><IMG " + work.imageBorder +
            " id=" + name + " name=" + name + " alt=" + q + label + q + " SRC=" + q + "img/UVRA_" + label + "_O_" +
            suffix(engine) + ".jpg" + q + "></A></TD>";
    work.rowTailCells += "<TD width=50>&nbsp;</TD>" + cell + "</TR>";
    const std::string resizable =
        CodeIsOneOf(engine.session().CompanyCode, resizableHelpEditions) ? "resizable=1," : "resizable=0,";
    std::string features = CentredPopupFeatures(engine, 400, 300, resizable);
    if (work.ns) features += ",scrollbars=yes";
    const std::string code = RequestCode(engine.session().CurrentQuestion, work.helpItem);
    AppendQuestionScript(engine, "function " + name + "Click() {document.MF." + name + ".src=" + label +
                                     "C.src;RetVal=" + q + "HP" + code + q + ";window1=window.open(" + q +
                                     requestAddress(engine, kind, code) + q + "+PassBack()," + q + "TorvHelp" +
                                     pageProduct(engine) + q + "," + q + features + q +
                                     ");if (window1.opener==null){window1.opener=self};}");
    work.consumed[static_cast<std::size_t>(work.helpItem)] = true;
    work.closed = true;
}

void AppendHtmlHelpButton(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    const std::string name = buttonName(work, work.htmlHelpItem);
    std::string cell = "<TD align=right valign =bottom width=50><A href=# ";
    cell += work.ns ? "onclick=" + q + "return " + name + "Click()" + q + "  onkeydown=" + q +
                          "if (event.which==13) {return " + name + "Click()}" + q
                    : "alt='Help' onclick=" + q + "return " + name + "Click()" + q;
    cell += " onmouseover=" + q + name + ".src=HelpH.src" + q + " onmousedown=" + q + name + ".src=HelpC.src" + q +
            " onmouseout=" + q + name + ".src=HelpO.src" + q + "><IMG " + work.imageBorder + " id=" + name +
            " name=" + name + " alt=" + q + "Help" + q + " SRC=" + q + "img/UVRA_Help_O_" + suffix(engine) + ".jpg" +
            q + "></A></TD>";
    work.rowTailCells += "<TD width=50>&nbsp;</TD>" + cell + "</TR>";
    const std::string& text = work.texts[static_cast<std::size_t>(work.htmlHelpItem)];
    const int html = InStr(text, "HTML:");
    const std::string fields = html > 0 ? Mid(text, html + 5) : std::string();
    const int first = InStr(fields, ",");
    const std::string address = first > 0 ? Left(fields, first - 1) : fields;
    const int second = first > 0 ? InStr(fields, ",", first + 1) : 0;
    const int width = static_cast<int>(Val(first > 0 ? Mid(fields, first + 1) : std::string()));
    const int height = static_cast<int>(Val(second > 0 ? Mid(fields, second + 1) : std::string()));
    AppendQuestionScript(engine, "function " + name + "Click() {document.MF." + name + ".src=HelpC.src;RetVal=" + q +
                                     "HELP" + q + ";window1=window.open(" + q + EscapeScriptString(address) + q + "," +
                                     q + "TorvHelp" + pageProduct(engine) + q + "," + q +
                                     CentredPopupFeatures(engine, width + 20, height) + q + ");}");
    work.consumed[static_cast<std::size_t>(work.htmlHelpItem)] = true;
    work.closed = true;
}

void AppendGoButton(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    const std::string name = buttonName(work, work.actionItem);
    const std::string g = "Go" + work.iconExtension;
    const std::string s = work.ns ? std::string() : EscapeHtml(work.splitPowerCall);
    const bool included = CodeIsOneOf(engine.session().CompanyCode, includedButtonEditions);
    std::string link = "<A href=# onclick=" + q + s + name + "Click();return false;" + q;
    if (work.ns) link += enterKey(work, name, " ");
    link += goHandlers(work, name, g);
    link += (work.ns || included ? "><IMG " : "><IMG alt='Go' ") + work.imageBorder + " id=" + name + " name=" + name +
            " SRC=" + q + "img/UVRA_" + g + "_O_" + suffix(engine) + ".jpg" + q + "></A></TD>";
    const std::string cell = included ? "<TD align=right valign=bottom width='80'><P>&nbsp;</P></TD><TD align=right "
                                        "valign=bottom width=100>" +
                                            work.includeButton + link
                                      : "<TD align=left valign=bottom width=50>" + link;
    work.rowTailCells += "<TD width=50><P>&nbsp;</P></TD>" + cell + "</TR>";
    AppendQuestionScript(engine, goFunction(engine, work, name));
    work.consumed[static_cast<std::size_t>(work.actionItem)] = true;
    work.closed = true;
}

std::string LateGoButtonCell(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    const std::string name = buttonName(work, work.actionItem);
    const std::string g = "Go" + work.iconExtension;
    std::string cell =
        "<TD align=left valign =bottom width=50><A href=# onclick=" + q + name + "Click();return false;" + q;
    if (work.ns) cell += enterKey(work, name, "  ");
    cell += goHandlers(work, name, g) + "><IMG " + work.imageBorder + " id=" + name + " name=" + name + " SRC=" + q +
            "img/UVRA_" + g + "_O_" + suffix(engine) + ".jpg" + q + "></A></TD>";
    AppendQuestionScript(engine, goFunction(engine, work, name));
    work.consumed[static_cast<std::size_t>(work.actionItem)] = true;
    work.closed = true;
    return cell;
}

void AppendListButton(Engine& engine, StripWork& work) {
    const std::string& q = work.q;
    const std::string name = buttonName(work, work.actionItem);
    std::string cells = NaBesideListCell(engine, work);
    std::string marker = engine.store().Look("TMPSTLO3");
    if (marker.starts_with(">")) marker = Mid(marker, 3);
    if (marker == "*") {
        cells += "<TD valign =bottom width=50>&nbsp;</TD>";
    } else {
        cells += "<TD valign =bottom width=50><A Href=# onclick=" + q + name + "Click();return false;" + q;
        if (work.ns) cells += enterKey(work, name, " ");
        cells += " onmouseover=" + q + name + ".src=ListH.src" + q + "onmousedown=" + q + name + ".src=ListC.src" + q +
                 " onmouseout=" + q + name + ".src=ListO.src" + q + (work.ns ? "><IMG " : "><IMG alt='List' ") +
                 work.imageBorder + " id=" + name + " name=" + name + " SRC=" + q + "img/UVRA_List_O_" +
                 suffix(engine) + ".jpg" + q + "></A></TD>";
    }
    work.rowTailCells += cells + "</TR>";
    const PageRequest& request = Pages(engine).Request;
    if (work.texts[2] == SpecialCharityList && request.FollowOn &&
        CodeIsOneOf(request.PageProductCode, CharityPageProducts))
        Pages(engine).OnLoadCall = "return P" + work.nn + "0Click();";

    const std::string& text = work.texts[static_cast<std::size_t>(work.listItem)];
    Session& session = engine.session();
    std::string code = RequestCode(session.CurrentQuestion, work.listItem);
    int width = 400;
    int height = work.ns ? 288 : 300;
    if (Mid(text, 7, 5) == "FRACT") {
        width = 300;
        height = 230;
    }
    if (text == SpecialCharityList) {
        width = 600;
        height = 350;
        code += "C";
        if (CodeIsOneOf(request.PageProductCode, CharityPageProducts)) {
            const int kept = session.CurrentQuestion;
            engine.scripts().RunScript("CHARCT", "NO MESSAGE");
            session.CurrentQuestion = kept;
            const int rows = engine.database().records.ListRowCount;
            const int fewer = rows < 2 ? 5 : rows < 4 ? 4 : rows < 6 ? 3 : rows < 8 ? 2 : rows < 10 ? 1 : 0;
            width = 510;
            height = 498 - 19 * fewer;
        }
    }
    AppendQuestionScript(engine, "function " + name + "Click() {document.MF." + name + ".src=ListC.src;RetVal=" + q +
                                     "LI" + code + q + ";window1=window.open(" + q +
                                     requestAddress(engine, "LI", code) + q + "+ PassBack()," + q + "TorvList" +
                                     pageProduct(engine) + q + "," + q + CentredPopupFeatures(engine, width, height) +
                                     q + ");if (window1.opener==null){window1.opener=self};}");
    work.closed = true;
}

}  // namespace torvaline
