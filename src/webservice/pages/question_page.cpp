// The page is assembled top to bottom: head and script globals, the question table (which
// runs the body builder per strip), the late replacements in the head (window_onload call,
// outstanding counts, navigation frame update, TableSet), the head's script block, the body
// tag, includes and form, then the body layout whose placeholders take the question table,
// section image and heading and navigation column.
#include "webservice/pages/question_page.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "script/commands/store/store_utilities.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/page_stepping.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/table_widths.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/page_layout.h"
#include "webservice/pages/popups/section_menus.h"
#include "webservice/pages/question_body.h"
#include "webservice/pages/web_page_editions.h"

namespace torvaline {

namespace {

// Ends each piece that append() writes, and is also the tail that BuildQuestionPage has cut behind
// the question scripts marker.
constexpr const char* CrLf = "\r\n";
// Put before the script and stylesheet names in shell mode. File names are joined straight on, so
// the closing backslash has to stay.
constexpr const char* ShellFolder = "c:\\vktzelb\\muqdata\\";

// Editions whose question table has no Previous and Next captions.
constexpr CodeList noNavigationCaptionEditions = "g8";
// Editions whose pages always scroll back to the browser's position.
constexpr CodeList alwaysScrollEditions = "c1 c7";
// Editions whose frame set can show a heading frame.
constexpr CodeList headingFrameEditions = "b1";
// Editions whose page body has a wider left margin.
constexpr CodeList wideMarginEditions = "g8";
// Editions whose Previous row is taller.
constexpr CodeList tallPreviousRowEditions = "g8";
// Editions whose question table opens with a red rule.
constexpr CodeList redRuleEditions = "e1";
// Editions (and products of an edition) whose question table has a section heading.
constexpr CodeList willReferenceHeadingEditions = "b1";
// This list is not enough by itself: BuildQuestionTable also wants the profile's entry to begin
// with "CH", in either case, before it writes the heading.
constexpr CodeList titleHeadingEditions = "d8";
// An edition's page product without captions on the Previous and Next rows.
constexpr CodeList captionlessEditions = "d8";
// Compared with the request's product code, and just when the edition is in captionlessEditions.
// Both must match for the captions to go.
constexpr CodeList captionlessProducts = "ch";
// Editions whose pages carry the about box while "Show References" is on.
constexpr CodeList aboutBoxEditions = "a5";

// The line break is added after the text, so a marker appended on its own is followed by CrLf,
// which stays in the buffer when the marker alone is replaced.
void append(std::string& buffer, const std::string& text) {
    buffer += text;
    buffer += CrLf;
}

const ServiceProfile& profile(Engine& engine) { return engine.service().Settings.Current(); }
bool nsBrowser(Engine& engine) { return engine.service().BrowserKind == "NS"; }

// Cuts the first `placeholder` (with `tail` behind it when present) and puts `text` there,
// and `more` behind it: the buffers go into the page as they are, never joined first.
void replacePlaceholder(std::string& buffer, std::string_view placeholder, std::string_view text,
                        std::string_view tail = {}, std::string_view more = {}) {
    const std::size_t at = buffer.find(placeholder);
    // A marker that was not written is no error: the buffer stays as it was. mainScriptBlock
    // relies on this when it leaves [NavSet] out.
    if (at == std::string::npos) return;
    std::size_t length = placeholder.size();
    // The marker was found, so at + length is at most the buffer's size and compare cannot throw.
    // At the very end of the buffer it just finds the tail unequal.
    if (!tail.empty() && buffer.compare(at + length, tail.size(), tail) == 0) length += tail.size();
    buffer.replace(at, length, text);
    // `more` goes in right behind `text`. With the marker at 100 and a text of 20 characters, it
    // starts at 120. Neither is searched again here, so markers inside them stay unless a later
    // call looks for them.
    buffer.insert(at + text.size(), more);
}

// Every `find` in the buffer made `with`, as Replace makes them, in the buffer itself: the
// page is neither copied nor its room given up.
void replaceEvery(std::string& buffer, std::string_view find, std::string_view with) {
    // An empty search text matches at every position, so the loop below would not end.
    if (find.empty()) return;
    // The search goes on behind the text just put in, so a replacement that contains the search
    // text is not replaced again.
    for (std::size_t at = buffer.find(find); at != std::string::npos; at = buffer.find(find, at + with.size()))
        buffer.replace(at, find.size(), with);
}

// Writes the first script block of the head before the question table exists. What depends on the
// table is left as markers: the outstanding counts, the on-load call, the navigation update and
// the three starred script markers. BuildQuestionPage fills them later, so a marker renamed here
// must be renamed there as well.
void mainScriptBlock(Engine& engine, bool navUp) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    const PageRequest& request = pages.Request;
    const Session& session = engine.session();
    const std::string& q = pages.Quote;
    AppendPage(engine, "<SCRIPT LANGUAGE=javascript>");
    AppendPage(engine, "<!--");
    AppendPage(engine, "var CLIENTENDID=" + q + EscapeScriptString(request.ClientEndId) + q + ";");
    // The two count markers are written under the same flag that makes BuildQuestionPage call
    // outstandingCounts. If the two tests came apart, the raw marker would stay in the script as
    // an array of an unknown name. Without the flag both counts are a plain 0.
    if (p.Flag(ProfileKey::OSButtons)) {
        AppendPage(engine, "var PQC = [PreviousOSCount];");
        AppendPage(engine, "var NQC = [NextOSCount];");
    } else {
        AppendPage(engine, "var PQC = 0;");
        AppendPage(engine, "var NQC = 0;");
    }
    AppendPage(engine, "var RequesterService=" + q + "RS=" + request.PageProductCode + q + ";");
    AppendPage(engine, navUp ? "var navup = '1';" : "var navup = '0';");
    // The heading frame needs both an edition from the list and a setting that reads exactly
    // "True".
    const bool headingUp = CodeIsOneOf(session.CompanyCode, headingFrameEditions) && p.Text(ProfileKey::HF) == "True";
    AppendPage(engine, headingUp ? "var headingup = '1';" : "var headingup = '0';");
    AppendPage(engine, "var GOPATH=" + q + BaseRequestAddress(engine) + UCase(request.PageProductCode) + q + ";");
    AppendPage(engine, "*NAVIGATION SCRIPTS*");
    AppendPage(engine, "*QUESTION SCRIPTS*");
    AppendPage(engine, "*COLUMN CALC SCRIPTS*");
    AppendPage(engine, "function window_onload() {");
    // The request's own on-load script runs first, then the page's on-load call, the scrolling and
    // last the navigation update.
    AppendPage(engine, request.PendingOnLoadScript);
    AppendPage(engine, "UVRAOnLoadExecute$");
    const bool ofb = engine.presentation().Options.OfbSet != 0;
    // Listed editions scroll even to position 0. The others scroll just when the request brought a
    // position above 0 and OfbSet is on.
    if (CodeIsOneOf(session.CompanyCode, alwaysScrollEditions) || (request.ScrollPosition > 0 && ofb))
        AppendPage(engine, "window.scrollTo(0," + std::to_string(request.ScrollPosition) + ");");
    // Has to be the last statement of window_onload, because the text that replaces it ends in a
    // return.
    if (navUp) AppendPage(engine, "[NavSet]");
    AppendPage(engine, "}");
    AppendPage(engine, "//-->");
    AppendPage(engine, "</SCRIPT>");
}

// Tells the script whether unanswered questions stand before or after the page. It needs
// WebItemCount and PageLastQuestion as BuildQuestionTable left them. With 10 questions and a page
// showing 4 to 6, unanswered questions 2, 5 and 9 give before = 1 and after = 1; question 5 is on
// the page and counts for neither.
void outstandingCounts(Engine& engine) {
    Session& session = engine.session();
    const ServiceSession& service = engine.service();
    // IsUnansweredQuestion moves the session's current question, so it is kept here and put back
    // after the loop.
    const int kept = session.CurrentQuestion;
    int before = 0;
    int after = 0;
    for (int n = 1; n <= session.QuestionCount; ++n) {
        if (!IsUnansweredQuestion(engine, n)) continue;
        if (n < service.WebItemCount) ++before;
        if (n > service.PageLastQuestion) ++after;
    }
    session.CurrentQuestion = kept;
    std::string& page = Pages(engine).PageHtml;
    // The script tests PQC and NQC for being equal to 1, so the number of questions is cut down to
    // "1" or "0".
    replaceEvery(page, "[PreviousOSCount]", before > 0 ? "1" : "0");
    replaceEvery(page, "[NextOSCount]", after > 0 ? "1" : "0");
}

// Makes the script that takes the place of [NavSet]: the tree script for GETOVL3, the call that
// hands the navigation state to the Nav frame, and the switching of the outstanding buttons. For
// GETOVL3, BuildNavigationTreeScript has to run before this.
std::string navigationUpdate(Engine& engine) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    std::string text;
    if (p.Text(ProfileKey::MenuType) == "GETOVL3") text += pages.NavTreeScript;
    // BuildQuestionPage calls this once before the table too. This second call comes after
    // BuildQuestionTable may have moved WebItemCount, and the state is read on the next line.
    BuildNavigationState(engine);
    text += "parent.Nav.UpdateNav('" + pages.NavState + "');";
    // These lines read the PQC and NQC that mainScriptBlock declared, reached through the Main
    // frame, and pick the enabled or disabled look of each button.
    if (p.Flag(ProfileKey::OSButtons)) {
        text += "if ( parent.Main.PQC==1 ) {parent.PrevOS.showPOSe()} else {parent.PrevOS.showPOSd()};\r\n";
        text += "if ( parent.Main.NQC==1 ) {parent.NextOS.showNOSe()} else {parent.NextOS.showNOSd()};\r\n";
    }
    // Nothing placed behind this return in window_onload would run.
    return text + "return killshift();";
}

// KillCR is the form's onkeypress handler, so this block is written before the form tag. It
// returns false for Enter (key 13) in the listed input types, which keeps the browser from
// submitting the form from a text field. KillBSP does the same for key 8 in a drop-down list.
void keyFilterScript(Engine& engine) {
    for (const char* line : {
             "<SCRIPT>",
             "function KillBSP(e) {",
             "var t=event.srcElement.getAttribute('type',0);",
             "if (t=='select-one' && event.keyCode==8) {return false;}",
             "return true;}",
             "function KillCR(e) {",
             "var t=event.srcElement.getAttribute('type',0);",
             "if (event.keyCode==35) {return false;}",
             "if (event.keyCode==13 && (t=='password' || t=='textarea' || t=='text' || t=='checkbox' || t=='radio' || "
             "t=='select-one')) {return false;}",
             "return true;}",
             "</SCRIPT>",
         })
        AppendPage(engine, line);
}

// Builds TotColHandler, with one assignment per column total whose entry starts with "INCLUDE".
// The list is emptied at the start of BuildQuestionPage and read here near its end, after the
// table is built. Without such entries the function is still written, with an empty body.
std::string columnCalcScripts(Engine& engine) {
    std::string text = "function TotColHandler(){\r\n";
    const PageState& pages = Pages(engine);
    for (int p = 1; p <= PageState::ColumnTotals; ++p) {
        // Slots are counted from 1, so that slot p feeds the field CTOTALp.
        const std::string& entry = pages.ColumnTotalList[static_cast<std::size_t>(p)];
        if (!entry.starts_with("INCLUDE")) continue;
        // Takes what stands between the seven letters of "INCLUDE" and the last three characters.
        // From an entry of 20 characters it takes the 10 at positions 8 to 17.
        const std::string expression = Mid(entry, 8, static_cast<int>(entry.size()) - 10);
        text += "document.MF.CTOTAL" + std::to_string(p) + ".value=" + expression + ";\r\n";
    }
    return text + "}";
}

// The profile's menu type decides which section buffers are filled. It has to run after
// BuildPageLayout and before bodyPlaceholders, as BuildQuestionPage does it. An unknown or empty
// menu type ends in the last branch, with a section image and heading.
void sectionMenu(Engine& engine) {
    const std::string& menu = profile(engine).Text(ProfileKey::MenuType);
    if (menu == "MULTIPLE") {
        BuildSectionButtons(engine);
    } else if (menu == "GETOVL") {
        engine.scripts().RunScript("GETOVL", "NO MESSAGE");
        BuildOverlayMenu(engine);
    } else if (menu == "GETOVL2" || menu == "GETOVL3") {
        // These two types run the script but build no menu here. For GETOVL3 it is the script's
        // second run for the page, after the one ahead of the tree script.
        engine.scripts().RunScript("GETOVL", "NO MESSAGE");
    } else {
        BuildSectionImage(engine);
        BuildSectionHeading(engine);
    }
}

// Moves the finished buffers into the body layout. The buffers are passed as views of the page
// state, so no copy is made; they must not be changed during the call.
void bodyPlaceholders(Engine& engine) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    replacePlaceholder(pages.BodyHtml, "*QUESTION*", pages.QuestionHtml);
    // Without NavRqd just the question table is placed, and the three navigation markers are not
    // looked for.
    if (!p.Flag(ProfileKey::NavRqd)) return;
    // When section images are off, the marker is replaced by nothing instead of being left as text
    // on the page. The heading below works the same way.
    replacePlaceholder(pages.BodyHtml, "*SECTIONIMAGE*",
                       pages.SectionImagesOn ? std::string_view(pages.SectionImageHtml) : std::string_view());
    replacePlaceholder(
        pages.BodyHtml, "*SECTIONHEADING*",
        p.Flag(ProfileKey::SectHeadings) ? std::string_view(pages.SectionHeadingHtml) : std::string_view());
    replacePlaceholder(pages.BodyHtml, "*NAVIGATION*", pages.NavigationHtml);
}

}  // namespace

// Decides the script's navup value, whether [NavSet] is written and whether the navigation state
// is built before the table. GETOVL2 is enough by itself, while GETOVL3 also needs NavRqd.
bool NavigationColumnUp(const ServiceProfile& p) {
    const std::string& menu = p.Text(ProfileKey::MenuType);
    return menu == "GETOVL2" || (menu == "GETOVL3" && p.Flag(ProfileKey::NavRqd));
}

// Looks up the stored answer of the given question and judges it by its text. It leaves the
// session's current question on `question`, so a caller must keep and restore its own, as
// outstandingCounts does.
bool IsUnansweredQuestion(Engine& engine, int question) {
    Session& session = engine.session();
    session.CurrentQuestion = question;
    // The table is read for the session's current question, which is why that was set first.
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = "STORENAME";
    std::string option;
    const std::string name = engine.store().AccessStore(slot, op, option);
    // The store name and column 7 of the question's table row together make the key of the answer.
    const std::string value = engine.store().Look(name + AccessQuestionTable(engine, 7, {}));
    // Unanswered means that the value holds "?." and no "[". So "?.A" counts, while "?.[A", an
    // ordinary answer and an empty value do not.
    return InStr(value, "?.") > 0 && InStr(value, "[") == 0;
}

// The page state belongs to the service session, so the builders called for one page all write
// into the same buffers.
PageState& Pages(Engine& engine) { return engine.service().Pages; }

// Empties the text buffers so that nothing of the last page shows up in the next. The table-set
// script, the on-load call and the column totals are not touched here; BuildQuestionPage and
// BuildQuestionTable reset those.
void ResetPageBuffers(Engine& engine) {
    PageState& pages = Pages(engine);
    pages.Quote = "\"";
    for (std::string* buffer :
         {&pages.PageHtml, &pages.BodyHtml, &pages.QuestionHtml, &pages.QuestionScripts, &pages.SectionImageHtml,
          &pages.SectionHeadingHtml, &pages.NavigationHtml, &pages.NavigationScripts, &pages.HeadScripts})
        buffer->clear();
}

// These appenders differ just in the buffer they write to. Each adds a line break, so a tag or
// script statement that must stay on one line has to be passed in one call.
void AppendPage(Engine& engine, const std::string& text) { append(Pages(engine).PageHtml, text); }
void AppendBody(Engine& engine, const std::string& text) { append(Pages(engine).BodyHtml, text); }
void AppendQuestionHtml(Engine& engine, const std::string& text) { append(Pages(engine).QuestionHtml, text); }
void AppendQuestionScript(Engine& engine, const std::string& text) { append(Pages(engine).QuestionScripts, text); }
void AppendSectionImage(Engine& engine, const std::string& text) { append(Pages(engine).SectionImageHtml, text); }
void AppendSectionHeading(Engine& engine, const std::string& text) { append(Pages(engine).SectionHeadingHtml, text); }
void AppendNavigation(Engine& engine, const std::string& text) { append(Pages(engine).NavigationHtml, text); }
void AppendNavigationScript(Engine& engine, const std::string& text) { append(Pages(engine).NavigationScripts, text); }
void AppendHeadScript(Engine& engine, const std::string& text) { append(Pages(engine).HeadScripts, text); }

// The address for the page's requests, used for HostASP and, with the product code behind it, for
// GOPATH. A request from the DLL gets the plain URL; others get the ASP address with the control
// query and the queue token.
std::string BaseRequestAddress(Engine& engine) {
    const PageRequest& request = Pages(engine).Request;
    const ServiceProfile& p = profile(engine);
    if (request.FromDll) return p.Text(ProfileKey::URL);
    return p.Text(ProfileKey::ASPURL) + GetControlMessageQuery() + request.QueueToken;
}

// Pads with zeros on the left and never cuts: 7 with 2 digits gives "07", and 123 with 2 digits
// stays "123". The minus sign is not counted in the width, so -5 with 3 digits gives "-005".
std::string ZeroPadded(int value, int digits) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in an
    // int.
    const std::string number = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // A negative digit count is taken as 0; cast as it is, it would become a huge width.
    const std::size_t width = static_cast<std::size_t>(std::max(digits, 0));
    std::string text = value < 0 ? "-" : "";
    if (number.size() < width) text.append(width - number.size(), '0');
    return text += number;
}

// Falls back to 640 while no usable width is known, so that pop-ups can still be placed.
// ScreenHeight does the same with 480.
int ScreenWidth(Engine& engine) {
    const int width = engine.service().ScreenWidthPixels;
    return width > 0 ? width : 640;
}
int ScreenHeight(Engine& engine) {
    const int height = engine.service().ScreenHeightPixels;
    return height > 0 ? height : 480;
}

// The feature text for window.open, with the pop-up in the middle of the screen. On 1024 by 768, a
// pop-up of 600 by 400 gets x = 212 and y = 184. `middle` is put in as it stands, so unless it is
// empty it has to end with its own comma.
std::string CentredPopupFeatures(Engine& engine, int width, int height, const std::string& middle) {
    // A pop-up larger than the screen gets a negative position, rounded down: 640 - 801 = -161
    // gives -81, where whole-number division would give -80.
    const auto x = static_cast<long>(std::floor((ScreenWidth(engine) - width) / 2.0));
    const auto y = static_cast<long>(std::floor((ScreenHeight(engine) - height) / 2.0));
    // The position is given twice, as screenX and screenY and as left and top, because browsers
    // differ in which pair they read.
    return "Width=" + std::to_string(width) + ",height=" + std::to_string(height) + "," + middle +
           "screenX=" + std::to_string(x) + ",screenY=" + std::to_string(y) + ",top=" + std::to_string(y) +
           ",left=" + std::to_string(x);
}

// Sets the six store entries TMPSTSC1 to TMPSTSC6 to the same starting value, whatever they held
// before.
void ResetPageTemporaries(Engine& engine) {
    for (int k = 1; k <= 6; ++k) engine.store().Write("TMPSTSC" + std::to_string(k), ">*-");
}

namespace {

// The about box of edition a5 (with "Show References" on): a layer the right mouse button
// brings to the pointer, dragged by its picture, with the maker's site and the on-line
// debugger. It closes the head itself.
void aboutBox(Engine& engine) {
    const std::string& q = Pages(engine).Quote;
    const std::string& site = engine.service().Settings.values.makerWebSite;
    AppendPage(engine, "<SCRIPT LANGUAGE=javascript FOR=document EVENT=onmousedown>");
    AppendPage(engine, "<!--");
    // The layer is 322 wide, so 160 to the left of the pointer puts its middle about under it.
    AppendPage(engine, "if (event.button==2) {Puppy.style.left=event.clientX-160;Puppy.style.top=event.clientY-60;}");
    AppendPage(engine, "//-->");
    AppendPage(engine, "</SCRIPT>");
    AppendPage(engine, "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>");
    AppendPage(engine, "<!--");
    // At -400 a layer 322 wide lies wholly outside the left edge. It also starts there, so it
    // counts as visible yet is not seen until it is fetched.
    AppendPage(engine, "function HidePuppy() {Puppy.style.left=-400;}");
    AppendPage(engine,
               "function DoDragZone() {if (event.button==1) {Puppy.style.left=event.clientX-160;"
               "Puppy.style.top=event.clientY-10;}}");
    AppendPage(engine, "//-->");
    AppendPage(engine, "</SCRIPT>");
    AppendPage(engine, "</HEAD>");
    AppendPage(engine,
               "<DIV id=Puppy name=Puppy STYLE='LEFT:-400px; POSITION: absolute; TOP: 100px; Z-INDEX: "
               "2;visibility:visible;'>");
    AppendPage(engine,
               "<TABLE border=0 cellPadding=0 cellSpacing=0 width=322><TR><TD><IMG "
               "src='img\\abouttorvalinetop.jpg'></TD><TD><A href=# onclick='HidePuppy();return false;'><IMG "
               "border=0 src='img\\abouttorvalineclose.jpg'></A></TD></TR></TABLE>");
    // Moving over the picture drags the layer while the left button is down, except over the
    // GoTorvnet link, which would otherwise slip away under a click.
    AppendPage(engine,
               "<TABLE id=DragZone border=0 cellPadding=0 cellSpacing=0 width=322 "
               "background='img\\abouttorvaline.jpg' onmousemove=" +
                   q + "if (window.event.srcElement.id!='GoTorvnet') DoDragZone();" + q + ">");
    AppendPage(engine, "<TR><TD><IMG src='img\\uvratx.gif'></TD></TR>");
    AppendPage(engine, "<TR><TD><A id=GoTorvnet href=# onclick=" + q + "HidePuppy();window.open('" + site +
                           "','_blank');return false;" + q + "><FONT face=Arial size=12 color=White>" + site +
                           "</FONT></A></TD></TR>");
    AppendPage(engine, "<TR><TD><A id=GoYTB href=# onclick=" + q +
                           "HidePuppy();window.open('UVRA_OnLine_Debugger.htm','YTBUtility','width=640,height=480');"
                           "return false;" +
                           q + "><FONT face=Arial size=12 color=White>YTB Utility</FONT></A></TD></TR>");
    AppendPage(engine, "</TABLE>");
    AppendPage(engine, "</DIV>");
}

}  // namespace

// Builds the page in pages.PageHtml and returns a copy of it. pages.Request must be filled before
// the call. The head goes out first with its markers, BuildQuestionTable then settles what they
// stand for, and the body is joined on last. The steps depend on each other's buffers, so their
// order matters.
std::string BuildQuestionPage(Engine& engine) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    const PageRequest& request = pages.Request;
    const bool shell = request.ShellMode;
    const std::string product = UCase(request.PageProductCode);
    // Must come before the first append, since it also sets the quote character that the script
    // lines use.
    ResetPageBuffers(engine);
    // Cleared before the table is built and tested after it, so the value counts that was set
    // while building this page.
    pages.ServiceObjectFlag = false;
    pages.ColumnTotalList.fill({});

    AppendPage(engine, "<HTML>");
    AppendPage(engine, "<HEAD>");
    AppendPage(engine,
               std::string("<SCRIPT src='") + (shell ? ShellFolder : "") + "UVRA_Main_ScriptV1_38.js'></SCRIPT>");
    AppendPage(engine, "<META NAME=\"UVRA Inter-View\" Content=\"Documents Inter-View\">");
    AppendPage(engine, "<TITLE></TITLE>");
    if (CodeIsOneOf(engine.session().CompanyCode, aboutBoxEditions) &&
        engine.service().Settings.values.showReferences && !nsBrowser(engine))
        aboutBox(engine);
    const bool navUp = NavigationColumnUp(p);
    mainScriptBlock(engine, navUp);
    // Starts the expression that TableSet returns. It ends in a plus sign so that further terms
    // can be joined on; the last character is taken off again after the table is built.
    pages.TableSetScript = "function TableSet() {return 'TableData='+";
    if (navUp) BuildNavigationState(engine);
    BuildQuestionTable(engine);

    // Has to stand between the table, which clears the on-load call at its start, and the
    // replacement below. It takes the place of whatever call was gathered, and is not added to it.
    if (CodeIsOneOf(engine.session().CompanyCode, ServiceObjectEditions) && pages.ServiceObjectFlag)
        pages.OnLoadCall = "InitialiseServiceObject();";
    // An empty on-load call simply leaves a blank line in window_onload.
    replaceEvery(pages.PageHtml, "UVRAOnLoadExecute$", pages.OnLoadCall);
    if (p.Flag(ProfileKey::OSButtons)) outstandingCounts(engine);
    // Has to come before navigationUpdate, which puts the tree script at the front of its text.
    if (p.Text(ProfileKey::MenuType) == "GETOVL3") {
        engine.scripts().RunScript("GETOVL", "NO MESSAGE");
        BuildNavigationTreeScript(engine);
    }
    // The text is a temporary that lives until the call returns, so passing it on as a view is
    // sound. Without a navigation column the marker was never written and nothing changes.
    replacePlaceholder(pages.PageHtml, "[NavSet]", navUp ? navigationUpdate(engine) : "");
    if (pages.QuestionHtml.find("PriceZoneReturnValue") != std::string::npos)
        pages.TableSetScript += "+PriceZoneReturnValue()+";
    // Takes off the closing plus sign. If no term was added, "return 'TableData='+" becomes
    // "return 'TableData='", and the next line closes the function.
    pages.TableSetScript.pop_back();
    pages.TableSetScript += ";}\r\n";

    // Must follow BuildQuestionTable, because it writes the page's first question and the question
    // states into the script.
    BuildPageScriptBlock(engine);
    AppendPage(engine, pages.HeadScripts);
    AppendPage(engine, "</HEAD>");
    const std::string& edition = engine.session().CompanyCode;
    const std::string left = CodeIsOneOf(edition, wideMarginEditions) ? "15" : "0";
    // In shell mode the body does not scroll and its left margin is 0, whatever the edition.
    AppendPage(engine, std::string(shell ? "<BODY scroll=no id=MainBody" : "<BODY id=MainBody") +
                           " name=MainBody marginwidth='1' marginheight='1' rightmargin=0 bottommargin=0 leftmargin=" +
                           (shell ? "0" : left) + " topmargin=0 bgcolor=" + p.Text(ProfileKey::QBackColour) +
                           " LANGUAGE=javascript onload='return window_onload()'>");
    AppendPage(engine, shell ? std::string("<SCRIPT src='") + ShellFolder + "MUQ_Script.js'></SCRIPT>"
                             : "<SCRIPT src='UVRA_Product_Script_" + product + ".js'></SCRIPT>");
    keyFilterScript(engine);
    AppendPage(engine,
               shell ? std::string("<LINK rel='stylesheet' href='") + ShellFolder + "MUQ_Script.css' type='text/css'>"
                     : "<LINK rel='stylesheet' href='UVRA_Product_Script_" + product + ".css' type='text/css'>");
    AppendPage(engine, "<FORM id=MF Name=MF onkeypress='return KillCR(event);'>");
    // The layout puts the body markers in place. The two calls after it fill the section and
    // navigation buffers, which bodyPlaceholders then moves in.
    BuildPageLayout(engine);
    sectionMenu(engine);
    BuildNavigationColumn(engine);

    // Left until here so that scripts added by the section menu and the navigation column are
    // included. The body is not yet in PageHtml, so question text that looks like a marker is not
    // searched.
    replacePlaceholder(pages.PageHtml, "*NAVIGATION SCRIPTS*", pages.NavigationScripts);
    replacePlaceholder(pages.PageHtml, "*COLUMN CALC SCRIPTS*", columnCalcScripts(engine));
    // Both parts bring their own closing line break, so the marker's is cut with it. The TableSet
    // function then stands directly behind the question scripts.
    replacePlaceholder(pages.PageHtml, "*QUESTION SCRIPTS*", pages.QuestionScripts, CrLf, pages.TableSetScript);
    bodyPlaceholders(engine);
    // The markers in the body must be filled before this line, as the body is copied into the page
    // here.
    AppendPage(engine, pages.BodyHtml);
    AppendPage(engine, "</FORM>");
    AppendPage(engine, "</BODY>");
    AppendPage(engine, "</HTML>");
    return pages.PageHtml;
}

namespace {

// Opens a table that the caller has to close. NS browsers get a fixed width of 590 and the width
// attribute is ignored; for others it is written as given, and may be empty.
std::string tableOpening(Engine& engine, const std::string& widthAttribute) {
    const std::string& back = profile(engine).Text(ProfileKey::QBackColour);
    if (nsBrowser(engine))
        return "<TABLE width=590 border=0 cellPadding=0 cellSpacing=0 bgColor=" + back + " width=\"100%\">";
    return "<TABLE " + widthAttribute + " border=0 cellPadding=0 cellSpacing=0 bgColor=" + back + " width=\"100%\">";
}

std::string answerText(Engine& engine, const std::string& name) {
    std::string value = engine.store().Look(name, "ANY");
    // Drops the first two characters of a value that starts with ">", so ">*5" is shown as "5".
    // Other values are shown as they are.
    if (value.starts_with(">")) value = Mid(value, 3);
    return value;
}

// The heading of the question table: the will's reference and registration and the section
// title, or the section title as a page heading.
void sectionHeading(Engine& engine, const std::string& widthAttribute) {
    const std::string& title = Pages(engine).CurrentSectionTitle;
    AppendQuestionHtml(engine, tableOpening(engine, widthAttribute));
    if (CodeIsOneOf(engine.session().CompanyCode, willReferenceHeadingEditions)) {
        AppendQuestionHtml(engine, "<TR><TD height=1 bgcolor=#A00000><IMG src=img/uvratx.gif></TD></TR>");
        AppendQuestionHtml(engine, "<TR><TD height=2><IMG src=IMG/uvratx.gif></TD></TR>");
        const std::string reference = answerText(engine, "WILLRF");
        const std::string registration = answerText(engine, "WILLRG");
        // The reference rows need a reference and a registration other than 0. If WILLRG holds
        // ">*0", answerText makes it "0" and just the section title is written. An empty
        // registration still shows the reference, without the second row.
        if (!reference.empty() && registration != ">*0" && registration != "0") {
            AppendQuestionHtml(engine, "<TABLE border=0 cellpadding=0 cellspacing=0 width = 100%><TR><BR></TR>");
            AppendQuestionHtml(engine, "<TR valign=top><TD style='width:220'><B>&nbsp;&nbsp;" + title +
                                           "</B></TD><TD style='width:110'><B>-Will Reference:</B></TD><TD "
                                           "style='width:*'><B>" +
                                           EscapeHtml(reference) + "</B></TD></TR>");
            if (!registration.empty())
                AppendQuestionHtml(engine,
                                   "<TR valign=top><TD style='width:220'></TD><TD style='width:130'><B>-Will "
                                   "Registration:</B></TD><TD style='width:*'><B>" +
                                       EscapeHtml(registration) + "</B></TD></TR>");
            AppendQuestionHtml(engine, "</TABLE>");
        }
        AppendQuestionHtml(engine, "<TR><TD><B>&nbsp;" + title + "</B></TD></TR>");
    } else {
        AppendQuestionHtml(engine, "<STYLE>");
        AppendQuestionHtml(engine, " H1 {color : #431B61;font-size : 2.0em;font-weight : normal; margin : 0 0 0 0;}");
        AppendQuestionHtml(engine, "</STYLE>");
        AppendQuestionHtml(engine, "<TR><TD><img height=12 src=img\\uvratx.gif></TD></TR>");
        AppendQuestionHtml(engine, "<TR><TD><h1>&nbsp;" + title + "</h1></TD></TR>");
    }
    AppendQuestionHtml(engine, "</TABLE> ");
}

// One strip per question of the page. In shell mode at most 12; otherwise while the next
// question stands at the first one's page position and its code still matches a group,
// and never past the end of the questions table.
int writeStrips(Engine& engine, int first) {
    Session& session = engine.session();
    PageState& pages = Pages(engine);
    const QuestionPresentation& presentation = engine.presentation();
    int strips = 0;
    // Builds one strip and, where it has one, its body. BuildQuestionStrip has to come first,
    // since the heading test, the body and the grid test all read what it left in the
    // presentation.
    auto writeOne = [&](int question) {
        BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 1);
        // Counted before the heading test, so a strip without a body still takes a number and
        // still counts for the page's last question.
        ++strips;
        // A first export item with the letter "-" marks a strip that gets no body. The count is
        // tested first, so item 1 is not read when there are no items.
        const bool heading =
            presentation.Export.ExportItemCount >= 1 && presentation.Export.ExportItemLetters[1] == "-";
        if (!heading) BuildQuestionBodyHtml(engine, strips);
        // Overwritten by each strip, so in the end it tells about the last one. BuildQuestionTable
        // reads it to choose the table's closing rows.
        pages.LastStripWasGrid = presentation.Export.ExportQuestionText == "TABLE";
    };
    if (pages.Request.ShellMode) {
        // Goes by the session's current question, which the caller has set to the page's first.
        // With 8 questions and a start at 1, strips 1 to 7 are written.
        while (strips < 12 && session.CurrentQuestion < session.QuestionCount) {
            writeOne(session.CurrentQuestion);
            ++session.CurrentQuestion;
        }
        return strips;
    }
    // Read while the current question is still the first one; each later question is compared with
    // this position.
    const std::string firstLocation = AccessQuestionTable(engine, 7, {});
    // The result is not used, because the first question is shown in any case. The call comes
    // right after the groups were reset and before the later codes are tried.
    MatchQuestionGroups(engine, Trim(AccessQuestionTable(engine, 1, {})));
    for (int question = first; question <= session.QuestionCount; ++question) {
        session.CurrentQuestion = question;
        // The first question skips both tests. For the others the code is matched just when the
        // position is the same, and the first failure ends the page.
        if (question > first) {
            const bool samePosition =
                CompareQuestionPositions(engine, firstLocation, AccessQuestionTable(engine, 7, {}));
            if (!samePosition || !MatchQuestionGroups(engine, Trim(AccessQuestionTable(engine, 1, {})))) break;
        }
        writeOne(question);
        session.CurrentQuestion = question;
    }
    return strips;
}

// One table row with a caption and a picture button. For the id PgUp2 the picture starts as
// "img/UVRA_PgUp2_O_" plus the profile's suffix, and the mouse events swap in PgUp2H, PgUp2O or
// PgUp2C. `click` is a function name without brackets, and `closing` must finish the row and the
// table.
std::string navigationButtonRow(Engine& engine, const std::string& id, const std::string& click, const std::string& alt,
                                const std::string& caption, const std::string& cellWidth, const std::string& tableWidth,
                                const std::string& border, const std::string& widthAttribute,
                                const std::string& closing) {
    const std::string& q = Pages(engine).Quote;
    const ServiceProfile& p = profile(engine);
    // The "return false" keeps the browser from following the "#" link after the click.
    std::string link = "<A Href=# onmouseover=" + q + id + ".src=" + id + "H.src" + q + " onclick=" + q + click +
                       "();return false" + q;
    // NS browsers get a handler of their own for Enter on the link, which reads event.which.
    if (nsBrowser(engine)) link += " onkeydown=" + q + "if (event.which==13) {" + click + "();return false;}" + q;
    link += " onmouseout=" + q + id + ".src=" + id + "O.src" + q + " onmousedown=" + q + id + ".src=" + id + "C.src" +
            q + "><IMG " + border + " ID=" + id + " Name=" + id + " alt=" + q + alt + q + " src=" + q + "img/UVRA_" +
            id + "_O_" + p.Text(ProfileKey::Suffix) + ".jpg" + q + "></A></TD>";
    // An empty caption leaves the cell with just its space, so the button keeps its place.
    return "<TABLE " + widthAttribute +
           " border=0 cellPadding=0 cellSpacing=0 bgColor=" + p.Text(ProfileKey::QBackColour) + " width=" + q +
           tableWidth + q + "><TR><TD valign=top width=10 ></TD><TD align=right width=" + cellWidth + "><P>" +
           EscapeHtml(caption) + "&nbsp;</P></TD> <TD width=50>" + link + closing;
}

}  // namespace

// Settles which questions the page shows and writes their table. It corrects WebItemCount, has
// writeStrips write the strips and records PageLastQuestion, on which the outstanding counts and
// the Next row depend. The session's current question is the same after the call as before it.
void BuildQuestionTable(Engine& engine) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    Session& session = engine.session();
    ServiceSession& service = engine.service();
    const std::string& edition = session.CompanyCode;
    const bool ns = nsBrowser(engine);
    pages.OnLoadCall.clear();
    std::string previous = p.Text(ProfileKey::TextPrevious).empty() ? "Previous" : p.Text(ProfileKey::TextPrevious);
    std::string next = p.Text(ProfileKey::TextNext).empty() ? "Next" : p.Text(ProfileKey::TextNext);
    // Comes after the defaults, so that captions set in the profile are dropped as well.
    if (CodeIsOneOf(edition, noNavigationCaptionEditions) ||
        (CodeIsOneOf(edition, captionlessEditions) &&
         CodeIsOneOf(pages.Request.PageProductCode, captionlessProducts))) {
        previous.clear();
        next.clear();
    }
    // A width of 350 or less gives no attribute at all; 400 gives "width=400".
    const std::string widthAttribute = p.Integer(ProfileKey::QWidth) > 350 ? "width=" + p.Text(ProfileKey::QWidth) : "";
    // writeStrips matches each code against the groups, so those of the last page must be gone
    // first.
    ResetQuestionGroups(engine);
    // Slots run from 1. BuildPageScriptBlock writes each as a script value, so one that is not set
    // again for this page appears as 0.
    for (std::size_t k = 1; k <= PageState::StateSlots; ++k) pages.QuestionStates[k] = "0";
    pages.LastStripWasGrid = false;

    if (CodeIsOneOf(edition, redRuleEditions)) {
        const std::string& back = p.Text(ProfileKey::QBackColour);
        AppendQuestionHtml(engine, (ns ? "<TABLE width=590 border=0 cellPadding=0 cellSpacing=0 bgColor="
                                       : "<TABLE border=0 cellPadding=0 cellSpacing=0 bgColor=") +
                                       back + " width=\"100%\">");
        AppendQuestionHtml(engine, "<TR bgcolor=#BD0000><TD height=1><IMG src='img/uvratx.gif'></TD></TR></TABLE>");
    }
    const bool titleHeading = CodeIsOneOf(edition, titleHeadingEditions) &&
                              EqualsNoCase(Left(engine.service().Settings.Current().entry, 2), "CH");
    if (CodeIsOneOf(edition, willReferenceHeadingEditions) || titleHeading) sectionHeading(engine, widthAttribute);
    AppendQuestionHtml(engine, tableOpening(engine, widthAttribute));
    AppendQuestionHtml(engine, "<TR><TD height=10></TD></TR>");
    AppendQuestionHtml(engine, "<TR><TD width=10></TD><TD width=*>");
    // The page's notice (Save's word) and the messages the scripts of the request gave,
    // their store references filled in, one line each.
    std::vector<std::string>& messages = engine.messages().PageMessages;
    std::string notice = pages.PageNotice.empty() ? std::string() : EscapeHtml(pages.PageNotice);
    for (const std::string& message : messages) {
        // Store values are filled in before the escaping, so that characters in them such as "<"
        // are shown and not read as markup.
        const std::string shown = EscapeHtml(SubstituteStoreValues(engine, message, 0));
        // Line breaks become tags after the escaping, which would otherwise turn the tags into
        // text. A notice "Saved" and a message "A" and "B" on two lines give "Saved<BR>A<BR>B".
        notice += (notice.empty() ? "" : "<BR>") + Replace(shown, "\r\n", "<BR>");
    }
    // Messages and notice are cleared once taken, so the next page does not show them again.
    messages.clear();
    pages.PageNotice.clear();
    if (!notice.empty()) AppendQuestionHtml(engine, "<P id=PageNotice><B>" + notice + "</B></P>");

    int first = service.WebItemCount;
    // Keeps the page's start inside the questions. With 10 questions a start of 15 becomes 9, and
    // a start of 0 becomes 1 on the next line.
    if (first >= session.QuestionCount - 1 && session.QuestionCount > 1) first = session.QuestionCount - 1;
    if (first < 1) first = 1;
    // The corrected start is stored, since the counts, the script's CQuest and the next request's
    // paging go by it.
    service.WebItemCount = static_cast<std::int16_t>(first);
    const int kept = session.CurrentQuestion;
    // writeStrips reads the first position and code through the current question, so it is set
    // before the call.
    session.CurrentQuestion = first;
    const int strips = writeStrips(engine, first);
    // The last question shown: a start at 4 with 3 strips gives 6.
    service.PageLastQuestion = static_cast<std::int16_t>(first + strips - 1);
    session.CurrentQuestion = kept;

    // Finishes the row and adds a spacer row. A page whose last strip was a grid goes straight to
    // the end of the table.
    if (!pages.LastStripWasGrid) {
        AppendQuestionHtml(engine, "<TD width=10 height=10></TD></TR>");
        AppendQuestionHtml(engine, "<TR><TD height=10></TD></TR>");
    }
    AppendQuestionHtml(engine, "</TABLE>");
    const std::string cellWidth = ns ? "570" : "*";
    const std::string tableWidth = ns ? "590" : "100%";
    const std::string& back = p.Text(ProfileKey::QBackColour);
    const std::string border = ns ? "border=1 style='BORDER-TOP-COLOR:" + back + ";BORDER-BOTTOM-COLOR:" + back +
                                        ";BORDER-LEFT-COLOR:" + back + ";BORDER-RIGHT-COLOR:" + back + ";'"
                                  : "border=0";
    // Applied to what has been written so far. The button rows come later and get their NS widths
    // from the values above.
    if (ns) pages.QuestionHtml = FitTableWidths(pages.QuestionHtml);
    // Shell pages end here, without the Previous and Next rows.
    if (pages.Request.ShellMode) return;
    if (first > 1) {
        const std::string closing = CodeIsOneOf(edition, tallPreviousRowEditions)
                                        ? "<TD valign=top height=30 width=10 ></TD></TR></TABLE>"
                                        : "<TD valign=top width=10 ></TD></TR></TABLE>";
        AppendQuestionHtml(engine, navigationButtonRow(engine, "PgUp2", "PgUpClick", "Previous Question", previous,
                                                       cellWidth, tableWidth, border, widthAttribute, closing));
    }
    AppendQuestionHtml(engine, "<TABLE " + widthAttribute + " border=0 cellPadding=0 cellSpacing=0> ");
    AppendQuestionHtml(engine, "<TR><TD valign=top width=10 height=5><IMG src='img/UVRATX.gif'></TD></TR></TABLE>");
    // The Next row is left out once the page reaches the question before the count: with 10
    // questions it appears when the last one shown is 8, and not when it is 9.
    if (service.PageLastQuestion < session.QuestionCount - 1)
        AppendQuestionHtml(
            engine, navigationButtonRow(engine, "PgDn2", "PgDnClick", "Next Question", next, cellWidth, tableWidth,
                                        border, widthAttribute, "<TD valign=top width=10 ></TD></TR></TABLE>"));
}

// Fills the head buffer with the script values that the client scripts read, and with the
// document's event handlers. It reads WebItemCount and the question states, so it has to run after
// BuildQuestionTable and before the head buffer goes into the page.
void BuildPageScriptBlock(Engine& engine) {
    PageState& pages = Pages(engine);
    const PageRequest& request = pages.Request;
    const std::string& q = pages.Quote;
    AppendHeadScript(engine, "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>");
    AppendHeadScript(engine, "var RetVal;");
    AppendHeadScript(engine, "var HTMLVal;");
    // Without OfbSet the variable is declared but has no value, so a script that uses it finds it
    // undefined, not missing.
    AppendHeadScript(engine, engine.presentation().Options.OfbSet != 0 ? "var OFBMode=1;" : "var OFBMode;");
    AppendHeadScript(engine, "var LoadMode=1;");
    AppendHeadScript(engine, "var MsgSent;");
    AppendHeadScript(engine, "var CQuest=" + std::to_string(engine.service().WebItemCount) + ";");
    // Which questions the page shows, so that answers posted from it are refused once they
    // have changed (another tab answered on the same page).
    AppendHeadScript(engine, "var CPage=\"" + PageStamp(engine) + "\";");
    for (int k = 0; k < 2; ++k) AppendHeadScript(engine, "var Product = " + q + request.PageProductCode + q + ";");
    AppendHeadScript(engine, "var HostASP = " + q + BaseRequestAddress(engine) + q + ";");
    AppendHeadScript(engine, "var QNum = 0;");
    // Makes a single declaration such as "var QT01=0,QT02=0". The states go in as they are,
    // without quotes, so each must be a valid script value.
    std::string states = "var ";
    for (int n = 1; n <= PageState::StateSlots; ++n) {
        if (n > 1) states += ",";
        states += "QT";
        states += ZeroPadded(n, 2);
        states += '=';
        states += pages.QuestionStates[static_cast<std::size_t>(n)];
    }
    AppendHeadScript(engine, states);
    AppendHeadScript(engine, "</SCRIPT>");
    // The FOR and EVENT form of a script tag belongs to Internet Explorer. NS browsers get the key
    // handler through captureEvents, and no mouse handler.
    if (!nsBrowser(engine)) {
        for (const char* event : {"onmouseup", "onkeyup"}) {
            AppendHeadScript(engine, std::string("<SCRIPT LANGUAGE=javascript FOR=document EVENT=") + event + ">");
            AppendHeadScript(engine, "<!--");
            AppendHeadScript(engine, "UNA();");
            AppendHeadScript(engine, "//-->");
            AppendHeadScript(engine, "</SCRIPT>");
        }
    } else {
        AppendHeadScript(engine, "<SCRIPT>");
        AppendHeadScript(engine, "if (document.captureEvents) {");
        AppendHeadScript(engine, "document.captureEvents(Event.KEYUP);");
        AppendHeadScript(engine, "document.onkeyup=UNA;}");
        AppendHeadScript(engine, "</SCRIPT>");
    }
    // Written for both kinds of browser, outside the choice above.
    AppendHeadScript(engine, "<SCRIPT LANGUAGE=javascript FOR=document EVENT=onclick>");
    AppendHeadScript(engine, "<!--");
    AppendHeadScript(engine, "OFB();");
    AppendHeadScript(engine, "//-->");
    AppendHeadScript(engine, "</SCRIPT>");
}

}  // namespace torvaline
