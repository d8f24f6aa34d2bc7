// The environment commands, each a short call: the connection check, a shell command, the
// access level and language, the password rule, and the resets of the view and answers ahead.
#include "script/control/environment_commands.h"

#include <algorithm>
#include <filesystem>

#include "app/commands/language_commands.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/event_log.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/network.h"
#include "platform/processes.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/session_state.h"

namespace torvaline {

void CheckInternet(ScriptContext& context, const std::string&) {
    if (context.engine.network().InternetConnected())
        context.Succeed();
    else
        context.Fail();
}

void ShellCommand(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    std::vector<std::string> words = SplitCommandLine(argument);
    if (words.empty()) return;
    StartRequest request;
    request.program = words.front();
    request.arguments.assign(words.begin() + 1, words.end());
    std::string why;
    if (!engine.processes().start(request, &why))
        AppendToLog(engine, "SHELL could not start " + request.program + ": " + why);
}

void SetAccess(ScriptContext& context, const std::string& argument) {
    const double level = Val(argument);
    if (level <= 0 || level >= 10) return;
    const auto whole = CInt(level);
    if (whole && *whole >= 1 && *whole <= 9) context.engine.session().AccessLevel = std::to_string(*whole);
}

void SetLanguage(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    MainCommands& commands = engine.commands();
    commands.SuppressUiEvents = true;
    const int language = LookStore(engine, argument, "ANY") == "B" ? 2 : 1;
    const std::string pressed = language == 2 ? "P_Language2" : "P_Language1";
    const std::string other = language == 2 ? "P_Language1" : "P_Language2";
    if (!commands.ribbon(pressed).pressed) {
        commands.SetRibbonPressed(pressed, true);
        commands.SetRibbonPressed(other, false);
        // The press raises the button's click, which leaves the language alone while window
        // events are held.
        LanguageButtonClick(engine, language, true);
    }
    commands.SuppressUiEvents = false;
}

bool PasswordRuleKept(const std::string& text) {
    const bool lower = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool digit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return lower && digit;
}

void ValidatePassword(ScriptContext& context, const std::string& argument) {
    if (!PasswordRuleKept(argument)) context.Fail();
}

void TestLive(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string value = context.engine.fileDetails().GetLiveDataFileDetail(Left(argument, comma - 1));
    const std::string text = Trim(Mid(argument, comma + 1));
    if (value.find(text) != std::string::npos)
        context.Succeed();
    else
        context.Fail();
}

void CloseDocumentViewWord(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    if (engine.sessions().DocumentOpen) CloseDocumentView(engine);
    engine.documentView().StopScrollSync();
}

void ResetOptionsForward(ScriptContext& context, const std::string&) {
    (void)LookStore(context.engine, "ResetForward");
}

void DeleteLabelDataFile(Engine& engine) {
    std::error_code ignored;
    std::filesystem::remove(engine.paths().toHost("LabelDta.tmp"), ignored);
}

}  // namespace torvaline
