// The setter words: tables of flag, text and number words by name with where each value
// lives, and the handful of words that change the store, the session or the save state.
#include "script/interpreter/inline_setters.h"

#include "foundation/config/editions.h"
#include "picklists/address/address_finders.h"

#include "script/control/web_settings.h"

#include <array>
#include <fstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "script/commands/outside/mail_commands.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions besides councils whose scripts may enable Save As.
constexpr CodeList saveAsCommandEditions = "a5";

// The setters share this one settings object of the interpreter, so what a word sets is there for
// later statements until another word changes it.
InlineSettings& settingsOf(ScriptContext& context) { return context.scripts.Settings; }

// Flags set to a fixed value by their word alone.
struct FlagWord {
    // Must be spelled exactly as in the command table, since rowOf compares the two words whole.
    std::string_view word;
    bool InlineSettings::*flag;
    bool value;
};
// Each word stores its own value, so the two SHORTLIST words switch the same flag on and off,
// while the others have no opposite word in this table.
constexpr std::array<FlagWord, 6> flagWords = {{
    {"SHOW SINGLE SHORTLIST", &InlineSettings::SingleShortlist, true},
    {"NOSHOW SINGLE SHORTLIST", &InlineSettings::SingleShortlist, false},
    {"NET LOG OFF", &InlineSettings::NetLogOff, true},
    {"SENDTOCURRENT", &InlineSettings::SendToCurrent, true},
    {"SET MOVEFORWARD", &InlineSettings::MoveForward, true},
    {"SET TORVPDF OFF", &InlineSettings::ProgressShown, false},
}};

// Flags set when the argument (trimmed for some words) in upper case is "TRUE".
struct TrueFlagWord {
    std::string_view word;
    bool InlineSettings::*flag;
    bool trimmed;
};
// None of these rows trims its argument, so "TRUE" followed by a blank sets the flag to false.
constexpr std::array<TrueFlagWord, 4> trueFlagWords = {{
    {"LOG TIIS = ", &InlineSettings::LogToFile, false},
    {"SET PASSHTML = ", &InlineSettings::PassHtml, false},
    {"SET PASSSCROLL = ", &InlineSettings::PassScroll, false},
    {"SET WINDOW = ", &InlineSettings::WebWindowMode, false},
}};

// Texts set to the argument, as given or trimmed.
using TextTarget = std::string& (*)(ScriptContext&);
// The target is a function returning a reference because some texts live in the session and others
// in the interpreter's settings, which a single member pointer could not cover. The reference is
// written at once and not kept.
struct TextWord {
    std::string_view word;
    TextTarget target;
    bool trimmed;
};
constexpr std::array<TextWord, 10> textWords = {{
    {"SET WINDOW SIZE = ", [](ScriptContext& c) -> std::string& { return settingsOf(c).WebWindowSize; }, false},
    {"SET OVL ", [](ScriptContext& c) -> std::string& { return settingsOf(c).OverlayName; }, false},
    {"SET PRODID", [](ScriptContext& c) -> std::string& { return settingsOf(c).PresentationStyle; }, true},
    {"DISPLAY FORM ", [](ScriptContext& c) -> std::string& { return settingsOf(c).DisplayFormName; }, true},
    {"SET EMAIL SUBJECT ", [](ScriptContext& c) -> std::string& { return settingsOf(c).EmailSubject; }, false},
    {"SET CURRENT FILENAME ", [](ScriptContext& c) -> std::string& { return c.engine.session().CurrentFileName; },
     false},
    {"SET SOURCE PATH ", [](ScriptContext& c) -> std::string& { return c.engine.session().SourcePath; }, true},
    {"NAVIGATION ACCESS1 = ", [](ScriptContext& c) -> std::string& { return settingsOf(c).NavigationAccess[0]; },
     false},
    {"NAVIGATION ACCESS2 = ", [](ScriptContext& c) -> std::string& { return settingsOf(c).NavigationAccess[1]; },
     false},
    {"NAVIGATION ACCESS3 = ", [](ScriptContext& c) -> std::string& { return settingsOf(c).NavigationAccess[2]; },
     false},
}};

// 16-bit numbers set to the argument's number value.
struct NumberWord {
    // A row fills either the member pointer or the function. SetNumberWord calls the function
    // whenever the pointer is null, so a row with neither would call through null.
    std::string_view word;
    std::int16_t InlineSettings::*setting;  // or, when null:
    int& (*other)(ScriptContext&);
};
constexpr std::array<NumberWord, 4> numberWords = {{
    {"SET QUESTIONNAIRE TEXT COLOUR ", &InlineSettings::QuestionnaireTextColour, nullptr},
    {"SET XMLCOUNT ", &InlineSettings::XmlCounter, nullptr},
    {"PAGE NUMBER OFFSET ", nullptr, [](ScriptContext& c) -> int& { return c.engine.printing().PageNumberOffset; }},
    {"PAGE NUMBER TOTAL ", nullptr, [](ScriptContext& c) -> int& { return c.engine.printing().PageNumberTotal; }},
}};

// Finds the row by the word of the command row being run, not by the statement text. A word that
// is in the command table but not in the table searched gives null, and the setters then do
// nothing.
template <typename Table>
const typename Table::value_type* rowOf(const Table& table, const ScriptContext& context) {
    for (const auto& row : table)
        if (row.word == context.row.word) return &row;
    return nullptr;
}

// The statement from a 1-based position, for words whose argument the table does not place.
std::string statementFrom(const ScriptContext& context, int position) { return Mid(context.statement, position); }

// Editions that mark a save as not required once the file's status holds "C".
constexpr CodeList completedFileEditions = "a2 a1";
constexpr CodeList addressFinderEditions = "e5 m7";
// Compared exactly with the argument, in upper case and without trimming.
constexpr std::array<std::string_view, 3> copierTrays = {"LETTERHEAD", "PLAIN", "CONTINUATION"};

// Both ends belong to the range.
struct PostcodeRange {
    int from;
    int to;
    std::string_view state;
};
// The ranges do not overlap, so their order has no effect on the result. Numbers between them,
// such as 2899 or 300 to 799, have no state.
constexpr std::array<PostcodeRange, 18> postcodeRanges = {{
    {1000, 1999, "NSW"},
    {2000, 2599, "NSW"},
    {2619, 2898, "NSW"},
    {2921, 2999, "NSW"},
    {200, 299, "ACT"},
    {2600, 2618, "ACT"},
    {2900, 2920, "ACT"},
    {3000, 3999, "VIC"},
    {8000, 8999, "VIC"},
    {4000, 4999, "QLD"},
    {9000, 9999, "QLD"},
    {5000, 5799, "SA"},
    {5800, 5999, "SA"},
    {6000, 6797, "WA"},
    {6800, 6999, "WA"},
    {7000, 7799, "TAS"},
    {7800, 7999, "TAS"},
    {800, 999, "NT"},
}};

// A text holding only digits (after blanks are trimmed).
bool isWholeNumberText(const std::string& text) {
    // Signs, decimal points and blanks inside the text are refused too. Trimming is left to the
    // caller.
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void SetFlagWord(ScriptContext& context, const std::string& /*argument*/) {
    if (const FlagWord* row = rowOf(flagWords, context)) settingsOf(context).*(row->flag) = row->value;
}

void SetTrueFlagWord(ScriptContext& context, const std::string& argument) {
    // "true" in any case sets the flag; every other argument, an empty one included, clears it.
    if (const TrueFlagWord* row = rowOf(trueFlagWords, context))
        settingsOf(context).*(row->flag) = UCase(row->trimmed ? Trim(argument) : argument) == "TRUE";
}

void SetTextWord(ScriptContext& context, const std::string& argument) {
    // An empty argument empties the text; there is no check that one was given.
    if (const TextWord* row = rowOf(textWords, context))
        row->target(context) = row->trimmed ? Trim(argument) : argument;
}

void SetNumberWord(ScriptContext& context, const std::string& argument) {
    const NumberWord* row = rowOf(numberWords, context);
    // A number beyond 16 bits, such as 40000, leaves the old value in place, even for the page
    // numbers, which are held as int. A text that is no number reads as 0 and is stored.
    const auto number = CInt(Val(argument));
    if (!row || !number) return;
    if (row->setting)
        settingsOf(context).*(row->setting) = *number;
    else
        row->other(context) = *number;
}

void ConditionScriptsOff(ScriptContext& context, const std::string&) { context.scripts.ConditionScriptsOff = true; }
void ConditionScriptsOn(ScriptContext& context, const std::string&) { context.scripts.ConditionScriptsOff = false; }

void SetDLock(ScriptContext& context, const std::string&) {
    // Read from the whole statement, not from the argument. The comparison respects case, and
    // anything other than "ON" switches the setting off.
    settingsOf(context).DLockOn = Trim(statementFrom(context, 11)) == "ON";
}

void SetQLock(ScriptContext& context, const std::string&) {
    // One character decides: "0" releases the lock, and anything else, even a statement that ends
    // before position 11, sets it.
    settingsOf(context).QuestionLock = Mid(context.statement, 11, 1) != "0";
}

void SetNewW(ScriptContext& context, const std::string&) {
    // As with the question lock, a missing character counts as on; the position here is 10.
    settingsOf(context).WebSessionFlag = Mid(context.statement, 10, 1) == "0" ? 0 : 1;
}

void SetIded(ScriptContext& context, const std::string&) {
    InlineSettings& settings = settingsOf(context);
    // "0" resets the requirement alone. Menu commands that an earlier statement enabled stay
    // enabled.
    if (Mid(context.statement, 10, 1) == "0") {
        settings.SaveAsRequired = 0;
        return;
    }
    settings.SaveAsRequired = 1;
    const Session& session = context.engine.session();
    // The requirement is recorded for every company, but the two commands are enabled just for the
    // listed edition and for councils.
    if (CodeIsOneOf(session.CompanyCode, saveAsCommandEditions) || session.CompanyType == "council") {
        context.engine.commands().SetCommandEnabled("saveas", true);
        context.engine.commands().SetCommandEnabled("addnotes", true);
    }
}

void SetContent(ScriptContext& context, const std::string& argument) {
    // The blank before each "&" is dropped and one after it stays: "A &B" becomes "A&B", and "A &
    // B" becomes "A& B".
    settingsOf(context).WebContentText = Replace(Trim(argument), " &", "&");
}

void NextWebQuestion(ScriptContext& context, const std::string&) {
    ServiceSession& service = context.engine.service();
    // The count is set to one past the page's last question, whatever it was before.
    service.WebItemCount = static_cast<std::int16_t>(service.PageLastQuestion + 1);
}

void SetIniFilePath(ScriptContext& context, const std::string& argument) {
    // Blanks inside the path go as well as those at its ends, so "My Files" becomes "MyFiles".
    settingsOf(context).IniFilePath = Replace(Trim(argument), " ", "");
}

void SetEmailBody(ScriptContext& context, const std::string& argument) {
    std::string body = argument;
    // "&&" stands for a line break. The form with blanks on both sides is replaced first; were the
    // bare "&&" replaced first, those blanks would be left around the break. "one && two" becomes
    // two lines with no blank at either edge.
    for (const std::string_view joint : {" && ", " &&", "&& ", "&&"}) body = Replace(body, joint, "\r\n");
    while (InStr(body, "  ") > 0) body = Replace(body, "  ", " ");
    // Links are treated last, when line breaks and blanks have their final form.
    settingsOf(context).EmailBody = StripSpacesInLinks(body);
}

void SetSourceDbPath(ScriptContext& context, const std::string&) {
    Session& session = context.engine.session();
    // The path is copied at this moment. A later SET SOURCE PATH does not change DatabasePath
    // until this word runs again.
    session.DatabasePath = session.SourcePath;
}

void SetTargetDbPath(ScriptContext& context, const std::string&) {
    Session& session = context.engine.session();
    session.DatabasePath = session.ExplorerPath;
}

void IncrementXmlCount(ScriptContext& context, const std::string&) {
    std::int16_t& counter = settingsOf(context).XmlCounter;
    // The counter stays at 32767 once it gets there, instead of wrapping to a negative number.
    if (counter < INT16_MAX) ++counter;
}

void ClearException(ScriptContext& context, const std::string&) { settingsOf(context).ExceptionText.clear(); }

void SpoolPrintJob(ScriptContext& context, const std::string&) {
    settingsOf(context).SpoolPrintJob = true;
    // A file name left from an earlier job must not be used for this one.
    settingsOf(context).SpoolFileName.clear();
}

void SaveAllowedWord(ScriptContext& context, const std::string& argument) {
    // In browser mode the web setting takes over completely: neither SaveAllowed nor the save
    // command is changed here.
    if (context.engine.session().BrowserMode != 0) {
        SetWebSetting(context, argument);
        return;
    }
    // Only upper-case "TRUE" counts, unlike the flag words, which accept any case.
    const bool allowed = Trim(argument) == "TRUE";
    settingsOf(context).SaveAllowed = allowed;
    context.engine.commands().SetCommandEnabled("save", allowed);
}

void SaveRequired(ScriptContext& context, const std::string&) {
    // For these editions a "C" anywhere in the status leaves the save command as it is; it is not
    // disabled here.
    if (CodeIsOneOf(context.engine.session().CompanyCode, completedFileEditions) &&
        InStr(context.engine.session().StatusString, "C") > 0)
        return;
    context.engine.commands().SetCommandEnabled("save", true);
}

void SaveNotRequired(ScriptContext& context, const std::string&) {
    context.engine.commands().SetCommandEnabled("save", false);
}

std::string AustralianState(int postcode) {
    // The first range that holds the number gives the state; an empty text means that none does.
    for (const PostcodeRange& range : postcodeRanges)
        if (postcode >= range.from && postcode <= range.to) return std::string(range.state);
    return {};
}

void SetAusState(ScriptContext& context, const std::string& argument) {
    // Cleared before anything is checked, so that each early return leaves no state behind from an
    // earlier postcode.
    WriteStore(context.engine, "-AUSTATE", "");
    const std::string postcode = Trim(argument);
    if (postcode.empty() || postcode == "?........?") return;
    // A postcode that is not a number has no state (rather than stopping the script).
    if (!isWholeNumberText(postcode)) return;
    // The digits may still be too many for 16 bits, and then no state is stored. Leading zeros do
    // no harm: "0800" reads as 800 and gives "NT".
    const auto number = CInt(Val(postcode));
    if (!number) return;
    const std::string state = AustralianState(*number);
    if (!state.empty()) WriteStore(context.engine, "-AUSTATE", state);
}

void MirrorPartOne(ScriptContext& context, const std::string&) { WriteStore(context.engine, "DO_MENTION", ""); }

void DefineVar(ScriptContext& context, const std::string& argument) {
    if (!context.engine.store().sessionValues().DefineStoreName(argument)) context.engine.scripts().ReportFailure();
}

void DebugLine(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    const std::string line = CStr(static_cast<double>(context.engine.database().action.SnapshotRecordCounter)) + "  " +
                             WithoutStatusPrefix(LookStore(engine, "TMPSTXXX", "ANY"));
    // Lines are added at the end of the log. Binary mode keeps the written line ending as it is on
    // each platform. If the file cannot be opened the line is lost and the script goes on.
    std::ofstream log(engine.paths().toHostForWriting("Debug.Log"), std::ios::binary | std::ios::app);
    log << line << "\r\n";
}

void MarkAsDone(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string key = Trim(argument);
    std::string status = Trim(WithoutStatusPrefix(LookStore(engine, "-STATUS", "ANY")));
    // The first place where the key occurs counts. An empty key is turned away here, as InStr
    // would find it at the start of any status that is not empty.
    const int at = key.empty() ? 0 : InStr(status, key);
    if (at == 0) return;
    const DateTime today = engine.clock().now();
    // Positions count from the start of the key, not its end. For a key at 21 the "D" goes to 23
    // and the ten characters of the date begin at 28. A key longer than two characters would have
    // its third overwritten.
    SetMid(status, at + 2, "D");
    SetMid(status, at + 7,
           Format(today.day, "00") + "/" + Format(today.month, "00") + "/" + Format(today.year, "0000"));
    WriteStore(engine, "-STATUS", status);
}

void SetEnabled(ScriptContext& context, const std::string&) {
    const std::string rest = statementFrom(context, 13);
    const int comma = InStr(rest, ",");
    // Without a comma the statement is ignored.
    if (comma == 0) return;
    // The flag is read as a number: "save,1" enables the command, while "save,TRUE" reads as 0 and
    // disables it. The name is passed on untrimmed.
    context.engine.commands().SetCommandEnabled(Left(rest, comma - 1), Val(Mid(rest, comma + 1)) != 0);
}

void SetPanelMessage(ScriptContext& context, const std::string& argument) {
    // "NULL" must match exactly, in upper case and without blanks around it; otherwise it is
    // stored as the message.
    context.engine.session().PendingAction = argument == "NULL" ? std::string{} : argument;
}

void ShowCancelButton(ScriptContext& context, const std::string&) {
    // Set before events are served, so that whatever handles them already finds the button
    // visible.
    context.engine.commands().status.ActionCancelVisible = true;
    context.engine.ui().serveEvents();
}

void SleepSeconds(ScriptContext& context, const std::string& argument) {
    const double seconds = Val(argument);
    // A text that is no number reads as 0 and does not wait at all.
    if (seconds <= 0) return;
    // At most a day: a mistyped number must not hold the program for longer.
    const double millis = std::min(seconds, 86400.0) * 1000;
    // The limit also keeps the conversion in range: a day is 86,400,000 milliseconds, which fits
    // an int, whereas an unlimited number might not.
    context.engine.clock().sleepMillis(static_cast<int>(millis));
}

void GetAddress(ScriptContext& context, const std::string& /*argument*/) {
    // Companies outside the list get the script error below, and no search is started for them.
    if (CodeIsOneOf(context.engine.session().CompanyCode, addressFinderEditions)) {
        FindAddressPostcoding(context.engine);
        return;
    }
    context.ScriptError("Address function NOT set up for this company");
}

void XeroxTray(ScriptContext& context, const std::string& argument) {
    // An unknown tray name is ignored without an error. Past this test the argument is known not
    // to be empty, so splitting off its first letter below is valid.
    if (std::find(copierTrays.begin(), copierTrays.end(), argument) == copierTrays.end()) return;
    // "LETTERHEAD" asks for the media "Letterhead".
    context.engine.printing().SendCopierTrayCommands(argument.substr(0, 1) + LCase(argument.substr(1)));
}

}  // namespace torvaline
