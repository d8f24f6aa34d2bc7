// Each command talks to the page through short scripts evaluated in it; names and values
// reach those scripts as JSON string literals, so no page text or store value can change
// what a script does. A wait that runs out fails the command as its table says.
#include "script/commands/outside/browser_commands.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_link.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "platform/browser/hidden_browser.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/store/pop_store.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

constexpr int ScriptsPage = 0;
constexpr int ShellPage = 1;
constexpr int Tries = 50;
constexpr int DefaultWaitSeconds = 30;
// Installations whose response page is posted through "PassData" and "SendIt".
constexpr CodeList PassDataEditions = "c1 c7 e7 c3 b8 c6 d9 d5";

std::string jsText(const std::string& cp1252) { return nlohmann::json(Cp1252ToUtf8(cp1252)).dump(); }

// The element of that name (or id) in the page, or in its second frame when it has frames.
std::string elementScript(const std::string& name) {
    return "(function(n){var d=(window.frames.length>1&&window.frames[1].document)?window.frames[1].document:document;"
           "return d.getElementsByName(n)[0]||d.getElementById(n);})(" +
           jsText(name) + ")";
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string profileText(Engine& engine, ProfileKey key) { return engine.service().Settings.Current().Text(key); }

HiddenBrowser* browserFor(ScriptContext& context) {
    std::string fault;
    std::shared_ptr<HiddenBrowser> browser = HiddenBrowserOf(context.engine, fault);
    if (!browser) context.ScriptError("The hidden browser could not start: " + fault);
    return browser.get();
}

// The page HTML of the transactions' forms: the hidden inputs of every named field row.
std::string hiddenInputs(Engine& engine) {
    const RecordArray& records = engine.database().records;
    std::string lines;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = records.field(row, FieldNameAt);
        if (name.empty()) continue;
        lines += "<INPUT type='Hidden' id=" + EscapeHtml(name, HtmlEscape::Attribute) +
                 " name=" + EscapeHtml(name, HtmlEscape::Attribute) + " value=\"" +
                 EscapeHtml(records.value(row), HtmlEscape::Attribute) + "\">\r\n";
    }
    return lines;
}

bool documentHolds(HiddenBrowser& browser, int page, const std::string& text) {
    const auto html = browser.evaluate(page, "document.documentElement.outerHTML", nullptr);
    return html && InStr(Utf8ToCp1252(*html), text) > 0;
}

bool isWebAddress(const std::string& address) {
    return InStrNoCase(address, "http://") == 1 || InStrNoCase(address, "https://") == 1;
}

}  // namespace

std::shared_ptr<HiddenBrowser> HiddenBrowserOf(Engine& engine, std::string& fault) {
    std::shared_ptr<HiddenBrowser>& browser = OutsideStateOf(engine).Browser;
    if (browser) return browser;
    ChromiumSettings settings;
    if (const std::string program = OutsideSetting(engine, "Hidden Browser", "Program"); !program.empty())
        settings.program = program;
    const std::string seconds = OutsideSetting(engine, "Hidden Browser", "Wait Seconds");
    settings.waitMillis = static_cast<int>((seconds.empty() ? DefaultWaitSeconds : std::max(1.0, Val(seconds))) * 1000);
    browser = StartChromiumBrowser(settings, fault);
    if (browser) browser->whileWaiting = [&engine] { engine.ui().serveEvents(); };
    return browser;
}

void CmdPopUp(Engine& engine, const std::string& argument) {
    ServiceHost* host = OutsideStateOf(engine).QueueHost;
    const std::vector<std::string> fields = CommaFields(argument);
    if (fields.size() < 4 || !host) return;
    const ServiceSession& service = engine.service();
    const long width = static_cast<long>(Val(fields[1]));
    const long height = static_cast<long>(Val(fields[2]));
    const long screenWidth = service.ScreenWidthPixels > 0 ? service.ScreenWidthPixels : 640;
    const long screenHeight = service.ScreenHeightPixels > 0 ? service.ScreenHeightPixels : 480;
    const long x = (screenWidth - width) / 2;
    const long y = (screenHeight - height) / 2;
    std::string page = Trim(fields[0]);
    if (service.BrowserKind == "NS" && InStr(page, ".") > 0)
        page.insert(static_cast<std::size_t>(InStr(page, ".") - 1), "_NS");
    const std::string address = ServiceBaseAddress(*host) + UCase(engine.session().ProductCode) + "WI" +
                                CurrentSessionId(*host) + page + "RS=" + engine.scripts().Settings.PresentationStyle;
    const std::string upper = UCase(argument);
    host->PendingOnLoadScript = "window1=window.open(\"" + address + "\",\"NoTitle\",\"Width=" + std::to_string(width) +
                                ",height=" + std::to_string(height) + ",screenX=" + std::to_string(x) +
                                ",screenY=" + std::to_string(y) + ",top=" + std::to_string(y) +
                                ",left=" + std::to_string(x) +
                                ",resizable=" + (InStr(upper, "RESIZE") > 0 ? "1" : "0") +
                                ",scrollbars=" + (InStr(upper, "SCROLL") > 0 ? "yes" : "no") + "\");";
}

void HtmlNavigate(ScriptContext& context, const std::string& argument) {
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return context.Fail();
    if (!browser->navigate(ScriptsPage, Trim(argument)).empty()) return context.Fail();
    context.engine.commands().status.InfoText = browser->currentUrl(ScriptsPage);
    context.Succeed();
}

void SetHtml(ScriptContext& context, const std::string&) {
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return context.Fail();
    context.Succeed();
    RecordArray& records = context.engine.database().records;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string name = records.field(row, FieldNameAt);
        if (name.empty()) continue;
        context.engine.ui().serveEvents();
        const auto value = browser->evaluate(
            ScriptsPage,
            "(function(e){return e&&e.value!==undefined?String(e.value):null;})(" + elementScript(name) + ")", nullptr);
        if (!value) {
            context.Fail();
            continue;
        }
        (void)records.actionData.set(row, records.CurrentRecord, Utf8ToCp1252(*value));
    }
}

void SubmitCurrent(ScriptContext& context, const std::string&) {
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return;
    std::string fault;
    if (!browser->evaluate(ScriptsPage, "(document.forms[1].submit(),'')", &fault) ||
        !(fault = browser->waitForNavigation(ScriptsPage)).empty())
        context.engine.messages().ShowMessage("Error", "in submit 1 " + fault, 0);
}

void DoHtmlTransaction(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const bool visible = context.row.values[0] == "2";
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return context.Fail();
    context.Succeed();
    std::string target = Trim(argument);
    if (target.starts_with("CURURL"))
        target = Utf8ToCp1252(browser->currentUrl(ScriptsPage)) + target.substr(6);
    else if (target.empty())
        target = profileText(engine, ProfileKey::ScriptURL1);
    std::string page;
    if (visible) {
        page = "<HTML><HEAD></HEAD>\r\n<BODY>\r\n<P><B>Send Message:</B></P>\r\n<form action='" +
               EscapeHtml(target, HtmlEscape::Attribute) + "' method='post'>\r\n" + hiddenInputs(engine) +
               "<INPUT name=submitit id=submitit type='submit' value=' Next '>\r\n</form>\r\n</BODY></HTML>\r\n";
    } else {
        page =
            "<HTML><HEAD></HEAD>\r\n<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>\r\n<!--\r\n"
            "function button1_onFocus() {\r\n    document.forms['DataForm'].submit();\r\n}\r\n//-->\r\n</SCRIPT>\r\n"
            "<BODY>\r\n<P><B>Send Message:</B></P>\r\n<INPUT type='button' value='Send' id=button1 name=button1 "
            "LANGUAGE=javascript onFocus='return button1_onFocus()'>\r\n<form id=DataForm name=DataForm action='" +
            EscapeHtml(target, HtmlEscape::Attribute) + "' method='post'>\r\n" + hiddenInputs(engine) +
            "</form>\r\n</BODY></HTML>\r\n";
    }
    int stage = 3;
    std::string fault = browser->setContent(ScriptsPage, Cp1252ToUtf8(page));
    if (fault.empty()) {
        stage = 7;
        engine.commands().status.InfoText = browser->currentUrl(ScriptsPage);
        const char* post =
            visible ? "(document.getElementById('submitit').click(),'')" : "(document.forms['DataForm'].submit(),'')";
        if (browser->evaluate(ScriptsPage, post, &fault)) fault = browser->waitForNavigation(ScriptsPage);
    }
    if (fault.empty()) return;
    context.Fail();
    if (!visible)
        engine.messages().ShowMessage("HTMLTX Error",
                                      "0 Stage: " + std::to_string(stage) + " " + fault + "\r\nAction Cancelled", 0);
}

void GetUrlResponse(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::vector<std::string> fields = CommaFields(argument, 5);
    if (fields.size() < 5)
        return engine.messages().ShowMessage("Script Error", "GET URL RESPONSE Command Format Error", 0);
    const std::string& stores = fields[4];
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return;
    const std::string pageFile = engine.session().NewDataPath + Trim(fields[0]);
    if (!browser->setContent(ShellPage, Cp1252ToUtf8(readFile(engine.paths().toHost(pageFile)))).empty()) return;
    Clock& clock = engine.clock();
    const auto settle = [&] {
        engine.ui().serveEvents();
        clock.sleepMillis(500);
    };
    if (CodeIsOneOf(engine.session().CompanyCode, PassDataEditions)) {
        (void)browser->evaluate(
            ShellPage, "(" + elementScript("PassData") + ").value=" + jsText(Trim(Replace(fields[2], " ", "_"))),
            nullptr);
        settle();
        (void)browser->evaluate(ShellPage, "((" + elementScript("SendIt") + ").click(),'')", nullptr);
        settle();
        for (int k = 0; k < Tries; ++k) {
            if (documentHolds(*browser, ShellPage, "response")) {
                const auto valueOf = [&](const char* name) {
                    return Utf8ToCp1252(
                        browser->evaluate(ShellPage, "String((" + elementScript(name) + ").value)", nullptr)
                            .value_or(""));
                };
                WriteStore(engine, "-RES1", ">*" + valueOf("response1"));
                WriteStore(engine, "-RES2", ">*" + valueOf("response2"));
                return;
            }
            clock.sleepMillis(1000);
        }
        WriteStore(engine, "-RES1", ">*TOUT");
        WriteStore(engine, "-RES2", ">*");
        return;
    }
    (void)browser->evaluate(ShellPage, "(" + elementScript("tel") + ").value=" + jsText(Trim(fields[2])), nullptr);
    settle();
    (void)browser->evaluate(ShellPage, "((" + elementScript("inputForm") + ").submit(),'')", nullptr);
    settle();
    std::string result = "Failed";
    for (int k = 0; k < Tries; ++k) {
        const auto html = browser->evaluate(ShellPage, "document.documentElement.outerHTML", nullptr);
        const int at = html ? InStr(Utf8ToCp1252(*html), "<SPAN class=tx>") : 0;
        if (at > 1) {
            result = Mid(Utf8ToCp1252(*html), at + 15, 1);
            break;
        }
        clock.sleepMillis(1000);
    }
    (void)PopStore(engine, stores + "," + result);
}

void PassUrlData(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    std::string address = comma > 0 ? Left(argument, comma - 1) : argument;
    const std::string awaited = comma > 0 ? Mid(argument, comma + 1) : std::string();
    for (const char* gone : {"'", "(", ")"}) address = Replace(address, gone, "");
    HiddenBrowser* browser = browserFor(context);
    if (!browser || !browser->navigate(ShellPage, Trim(address)).empty()) return context.Fail();
    Clock& clock = context.engine.clock();
    clock.sleepMillis(500);
    for (int k = 0; k < Tries; ++k) {
        context.Succeed();
        context.engine.ui().serveEvents();
        if (awaited.empty() || documentHolds(*browser, ShellPage, awaited)) return;
        clock.sleepMillis(1000);
        context.Fail();
    }
}

void RestartIserver(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    const std::string code = Trim(comma > 0 ? Left(argument, comma - 1) : argument);
    const std::string server = comma > 0 ? Trim(Mid(argument, comma + 1)) : std::string();
    if (code.size() != 2 ||
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
        engine.messages().ShowMessage("", "Invalid service selected", 0);
        return context.Fail();
    }
    // Only a host name or address with its port: nothing that changes the request's path.
    if (server.size() <= 7 ||
        server.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-:[]") !=
            std::string::npos) {
        engine.messages().ShowMessage("", "Invalid IP address provided", 0);
        return context.Fail();
    }
    HiddenBrowser* browser = browserFor(context);
    if (!browser) return context.Fail();
    // The service stops only for a request that carries its restart key.
    const std::string key = ReadOwnerOnlySecret(engine, engine.service().Settings.values.restartKeyFile);
    const std::string address = "http://" + server + "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_" + code +
                                "|" + code + "DZ" + RestartRequestId + "|Key=" + key + ",,RS=" + code;
    // The service ends without a page to show, so the load's outcome says nothing.
    (void)browser->navigate(ShellPage, address);
    engine.ui().serveEvents();
    engine.clock().sleepMillis(500);
    context.Succeed();
}

void LaunchBrowser(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string target = Trim(argument);
    const Session& session = engine.session();
    std::string opened;
    if (isWebAddress(target)) {
        opened = target;
    } else if (LiesInsideFolders(engine, target,
                                 {session.NewDataPath, session.SourcePath, session.ExplorerPath, session.PdfDirectory,
                                  session.OutputFolder, engine.scripts().PdfFiles.ExportFolder})) {
        opened = engine.paths().toHost(target).string();
    } else {
        return context.ScriptError("LAUNCH BROWSER opens web addresses and the files of the program's folders only");
    }
    if (!engine.processes().start({"xdg-open", {opened}, {}, {}}))
        context.ScriptError("LAUNCH BROWSER: the desktop's browser could not be started");
}

void PopUp(ScriptContext& context, const std::string& argument) { CmdPopUp(context.engine, argument); }

}  // namespace torvaline
