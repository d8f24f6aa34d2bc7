// The hidden-browser and web-form commands over `HiddenBrowser` (page 0 the scripts' browser,
// page 1 the shell's second browser), made on first use from [Hidden Browser] of the company's
// product INI file: "Program" (default "chromium") and "Wait Seconds" (default 30), which
// bounds every wait for a page. Addresses are loaded through the browser's interface; a
// script's address is never written into a page. POP UP prepares the next question page's
// pop-up window; LAUNCH BROWSER opens an http(s) address, or a file of the program's folders,
// in the desktop's own browser.
#pragma once

#include <memory>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
class HiddenBrowser;

// The engine's hidden browser, started when first asked for; null (with a "Script Error"
// shown by the caller) when it cannot start.
std::shared_ptr<HiddenBrowser> HiddenBrowserOf(Engine& engine, std::string& fault);

// POP UP's statement for the next page (also called by the request dispatcher); nothing when
// the argument lacks its three commas or the web service is not running.
void CmdPopUp(Engine& engine, const std::string& argument);

void HtmlNavigate(ScriptContext& context, const std::string& argument);
void SetHtml(ScriptContext& context, const std::string& argument);
void SubmitCurrent(ScriptContext& context, const std::string& argument);
void DoHtmlTransaction(ScriptContext& context, const std::string& argument);  // both forms, by row value
void GetUrlResponse(ScriptContext& context, const std::string& argument);
void PassUrlData(ScriptContext& context, const std::string& argument);
void RestartIserver(ScriptContext& context, const std::string& argument);
void LaunchBrowser(ScriptContext& context, const std::string& argument);
void PopUp(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
