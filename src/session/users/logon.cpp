// The logon window in the order a logon runs: the load picks the edition's lengths, mask
// and variant; every change of a box re-decides the buttons; OK makes one attempt (local
// checks, the remote-user write, the character classes, the database account or the
// logon script, then the user-record rules); three failed attempts end the program.
//
// The boxes are mirrored into the store's window values (LOG_ID, LOG_PWD) so that the
// logon script reads them; the window empties them when it closes, and nothing here logs,
// traces or shows a typed password.
#include "session/users/logon.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "script/commands/records/script_records.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The edition that audits each failed logon and may log on to the database ("ODBC Security").
constexpr CodeList auditedLogonEditions = "a2";
// The edition whose logon shows the branch id.
constexpr CodeList branchIdEditions = "a2";
// The edition whose user box starts empty.
constexpr CodeList emptyUserBoxEditions = "a1";
// The edition whose user ids are 7 characters (10 in "iw") and whose passwords are changed by the CHPWD script.
constexpr CodeList numberedUserEditions = "b1";
// The product whose numbered users have ten-character ids and passwords, never checked for
// seven.
constexpr CodeList numberedUserProducts = "iw";
// The edition whose users log on as remote users, by the A_USRL script, unless on a temporary-file machine.
constexpr CodeList remoteUserEditions = "a9";
// The edition whose laptops log on as remote users, at level 1.
constexpr CodeList laptopRemoteUserEditions = "c2";
// The edition that counts a user's idle days from the last logon, suspending after 95.
constexpr CodeList lastLogonAgeEditions = "b3";
// The edition whose terminal ids keep only digits and dots.
constexpr CodeList numericTerminalEditions = "a7";

// Editions whose user ids keep the case they were typed in.
constexpr CodeList caseKeepingEditions = "b3 b5 c9 a2 a1 b6 a4";
// Editions where a password must be 6 long (7 in a4) before OK and Change Password enable.
constexpr CodeList minimumLengthEditions = "b2 a7 b3 b5 c9 a2 a1 b6 a4";
// Editions whose passwords need a lower-case letter and a digit.
constexpr CodeList characterClassEditions = "b2 a7 b3 b5 c9 a2 a1 b6 a4";
// Editions where a character typed a third time into the password is refused.
constexpr CodeList repeatLimitEditions = "b3 b5 c9 a2 a1 b6 a4";
// Editions whose OK applies the user-record rules.
constexpr CodeList validatingEditions = "b2 a7 b3 j2 b5 c9 a2 a1 b6 a4";
// Editions whose Cancel closes the window (in the others it ends the program at once).
constexpr CodeList cancelClosesEditions = "b3 b5 c9 b1 a2 a1 b6 a4";
// Editions whose Change Password runs the logon script and the user-record rules.
constexpr CodeList changeChecksEditions = "b2 a7 b3 j2 b5 c9 a2 a1 b6 a4 e9 c2";
// Editions whose user ids are typed in upper case.
constexpr CodeList upperCaseIdEditions = "a6 a3 a9 e2 a7";
// Editions whose passwords are typed in upper case.
constexpr CodeList upperCasePasswordEditions = "b1 a6 a3";
// Editions whose user-box change takes the id as typed.
constexpr CodeList idAsTypedEditions = "b3 b5 c9 a2 a1 b6 a4 c2 b2 a7";

// Editions whose logon shows the branch id.
constexpr CodeList branchInfoEditions = "b6 a4";
// Editions whose user ids are at least 6 characters long.
constexpr CodeList sixCharacterIdEditions = "a2 b6 a4";
// Editions whose Change Password keeps the user id as typed.
constexpr CodeList changeIdAsTypedEditions = "b2 a7 b3 b5 c9 a2 a1 b6 a4 e9";
// Editions that never remove a user idle for 180 days.
constexpr CodeList idleUsersKeptEditions = "b3 b2 a7";
// Editions that warn in the last 5 days before the password must change.
constexpr CodeList passwordWarningEditions = "b2 a7";
// Editions that take the system's user name in upper case.
constexpr CodeList upperCaseSystemUserEditions = "a7 a6";
// Editions whose corporate mode runs no TESTDB check at start.
constexpr CodeList corporateUntestedEditions = "b2 a7 b3 b5 a8 c4 b4 c5 b7 c9 f9 d2 b1 h4 a2 a1 b6 a4";
// Editions whose "sq" product runs the TESTDB check at start.
constexpr CodeList sqTestedEditions = "c3 b8 d4";
// Editions that ask for a logon (as does every council).
constexpr CodeList logonEditions = "k1 j2 b3 b5 a8 c4 b4 c5 b7 c9 d2 b1 f5 a2 a1 b6 a4 a6 a3 a9 c2 b2 a7 a5 e9 j3";
// Editions that run TESTDB again, quietly, once a logon is asked for.
constexpr CodeList quietTestEditions = "j2 d2 b1 a2 a1 b6 a4";
// The ids exempt from the one-terminal rule.
constexpr std::array<std::string_view, 2> anyTerminalIds = {"a99999", "f99999"};

// Box lengths by edition: the user id, the password (or second box).
struct BoxLengths {
    int userMax, passwordMax;
    bool changeDisabled;
};
struct LengthRow {
    CodeList editions;
    BoxLengths lengths;
};
constexpr std::array<LengthRow, 5> lengthRows = {{
    {"a2", {8, 8, true}},
    {"c9 b6", {8, 8, true}},
    {"a1", {15, 8, true}},
    {"a4", {8, 50, true}},
    {"b2 a7 c2 a9 b1", {8, 8, false}},  // b1 and a9 are adjusted below
}};
// The lengths in every other edition.
constexpr BoxLengths otherEditionLengths = {8, 30, false};

// The user-id masks by edition.
struct MaskRow {
    CodeList editions;
    std::string_view mask;
    char onlyLowerLetter;
};
constexpr std::array<MaskRow, 3> maskRows = {{
    {"b1", "UUUU###", 0},
    {"b6 a4", "L######", 0},
    {"a2", "L#######", 'f'},
}};

// Password age limits (days) by edition.
struct AgeRow {
    CodeList editions;
    int days;
};
constexpr std::array<AgeRow, 3> passwordAgeRows = {{
    {"a2 c9 b2 a7", 30},
    {"a1 b6 a4", 15},
    {"b3", 90},
}};
// The limit in every other edition.
constexpr int otherEditionAgeLimit = 15;

bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool holdsLowerAndDigit(const std::string& text) {
    bool lower = false, digit = false;
    for (const unsigned char c : text) {
        lower = lower || (c >= 'a' && c <= 'z');
        digit = digit || isDigit(c);
    }
    return lower && digit;
}

// A special character of the database logon: not a digit, and below 96 or above 123 (so
// that upper-case letters count).
bool holdsDatabaseSpecial(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return !isDigit(c) && (c < 96 || c > 123);
    });
}

std::string lookText(Engine& engine, const std::string& name) { return engine.store().Look(name, "ANY"); }
std::string answerValue(Engine& engine, const std::string& name) { return Mid(lookText(engine, name), 3); }

LogonBoxes& windowValues(Engine& engine) { return engine.sessions().Logon; }

void beep(Engine& engine) { SoundBeep(engine); }

// The a2 audit entry written before each failure message of the logon.
void auditFailure(Engine& engine, const std::string& reason) {
    if (!CodeIsOneOf(engine.session().CompanyCode, auditedLogonEditions)) return;
    engine.store().Write("-LogAct", "L");
    engine.store().Write("-LogErr", reason);
    engine.scripts().RunScript("LOGERR", "NO MESSAGE");
}

void writeUserLog(Engine& engine, const std::string& code, const std::string& text, const std::string& mode = {}) {
    engine.sessions().LogonStatusCode = code;
    engine.sessions().LogonStatusText = text;
    engine.scripts().RunScript("USRLOG", mode);
}

// A date the user record holds, read in the machine's order: whole days from it to today.
std::optional<int> daysSince(Engine& engine, const std::string& date) {
    const std::string text = Trim(date);
    if (text.empty()) return std::nullopt;
    const DateTime now = engine.clock().now();
    const std::string today = Format(now.day, "00") + "/" + Format(now.month, "00") + "/" + std::to_string(now.year);
    const DateOrder kept = engine.dates().ShortDateOrder;
    const bool silenced = engine.messages().MessagesSilenced;
    engine.messages().SilenceMessages(true);  // an unreadable date is no date, not a box
    const std::optional<float> then = engine.dates().DaysBetween(text, "01/01/1800");
    engine.dates().ShortDateOrder = DateOrder::DayMonthYear;
    const std::optional<float> current = engine.dates().DaysBetween(today, "01/01/1800");
    engine.dates().ShortDateOrder = kept;
    engine.messages().SilenceMessages(silenced);
    if (!then || !current) return std::nullopt;
    return static_cast<int>(*current - *then);
}

void refuseAndEnd(Engine& engine, const std::string& text) {
    engine.messages().ShowMessage("Logon Failure", text, 48);
    engine.EndProgram();
}

bool scriptExists(Engine& engine, const std::string& id) {
    const std::optional<std::string> member =
        engine.kbFile().ReadKbMember(ScriptSectionName(engine.session().CompanyCode, engine.session().ProductCode));
    return member && FindScriptBody(*member, id).has_value();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The masked box.

bool MaskedBox::key(char typed) {
    const auto c = static_cast<unsigned char>(typed);
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (mask.empty()) {
        if (c == 8) {
            if (caret == 0) return true;
            text.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
            return true;
        }
        if (static_cast<int>(text.size()) >= maxLength) return false;
        text.insert(static_cast<std::size_t>(caret), 1, typed);
        ++caret;
        return true;
    }
    if (c == 8) {
        if (caret == 0) return true;
        text[static_cast<std::size_t>(caret - 1)] = ' ';
        --caret;
        return true;
    }
    char accepted = typed;
    if (caret >= static_cast<int>(mask.size())) {
        if (isLetter(c) || isDigit(c)) return false;
    } else {
        switch (mask[static_cast<std::size_t>(caret)]) {
            case 'L':
                if (onlyLowerLetter != 0 ? typed != onlyLowerLetter : !(c >= 'a' && c <= 'z')) return false;
                break;
            case 'U':
                if (!isLetter(c)) return false;
                accepted = upper(typed);
                break;
            default:
                if (!isDigit(c)) return false;
        }
    }
    if (caret < static_cast<int>(text.size()) && text[static_cast<std::size_t>(caret)] == ' ') {
        text[static_cast<std::size_t>(caret)] = accepted;
    } else {
        if (static_cast<int>(text.size()) >= maxLength) return false;
        text.insert(static_cast<std::size_t>(caret), 1, accepted);
    }
    ++caret;
    return true;
}

// ---------------------------------------------------------------------------------------
// The window.

LogonWindow::LogonWindow(Engine& engine, int tempFileMode) : engine_(engine), tempFileMode_(tempFileMode) {
    Session& session = engine.session();
    const std::string& code = session.CompanyCode;
    databaseLogon = CodeIsOneOf(code, auditedLogonEditions) && session.PendingAction == "ODBC Security";
    laptop_ = InStr(LCase(session.LaunchLine), ",laptop") > 0;

    if (!databaseLogon && CodeIsOneOf(code, branchInfoEditions)) {
        infoVisible = true;
        infoText =
            "Information regarding the contents of a client's Will is strictly confidential.  Officers are "
            "reminded they have signed binding Declarations of Secrecy.";
        height = 2655;
    } else if (!databaseLogon && CodeIsOneOf(code, branchIdEditions)) {
        infoVisible = true;
        infoText = "Branch ID: " + answerValue(engine, "ANSYCBR");
        height = 2730;
    }
    const std::string& id = session.UserId;
    if (!(id.empty() || UCase(id) == "NOUSERID" || CodeIsOneOf(code, emptyUserBoxEditions)))
        user.text = CodeIsOneOf(code, caseKeepingEditions) ? id : UCase(id);
    user.caret = static_cast<int>(user.text.size());

    BoxLengths lengths = otherEditionLengths;
    for (const LengthRow& row : lengthRows)
        if (CodeIsOneOf(code, row.editions)) {
            lengths = row.lengths;
            break;
        }
    user.maxLength = lengths.userMax;
    password.maxLength = lengths.passwordMax;
    changeAllowed_ = !lengths.changeDisabled;
    const bool iw = CodeIsOneOf(session.ProductCode, numberedUserProducts);
    if (CodeIsOneOf(code, numberedUserEditions) && iw) user.maxLength = password.maxLength = 10;
    if (CodeIsOneOf(code, remoteUserEditions) && tempFileMode_ == 1) password.maxLength = 15;
    remoteUser = (CodeIsOneOf(code, remoteUserEditions) && tempFileMode_ != 1) ||
                 (CodeIsOneOf(code, laptopRemoteUserEditions) && laptop_);
    if (databaseLogon) {
        caption = "Oracle Security";
        height = 2330;
        user.maxLength = 9;
        changeVisible = false;
    }
    for (const MaskRow& mask : maskRows)
        if (!databaseLogon && CodeIsOneOf(code, mask.editions) && !(CodeIsOneOf(code, numberedUserEditions) && iw)) {
            user.mask = mask.mask;
            user.onlyLowerLetter = mask.onlyLowerLetter;
        }
    if (remoteUser) {
        password.maxLength = 32;
        secondBoxMasked = false;
        secondLabel = "User Name";
        changeAllowed_ = false;
        IniFile ini(engine.paths().toHost(code + "prod.ini"));
        user.text = ini.read("Remote User", "User ID");
        password.text = ini.read("Remote User", "User Name");
        user.caret = static_cast<int>(user.text.size());
        password.caret = static_cast<int>(password.text.size());
        session.UserId = user.text;
        engine.sessions().UserLetterName = password.text;
    }
    updateButtons();
    mirrorBoxes();
    session.MarkCancelled();
}

LogonWindow::~LogonWindow() { close(); }

void LogonWindow::mirrorBoxes() {
    LogonBoxes& values = windowValues(engine_);
    values.LogonUser = user.text;
    values.LogonPassword = password.text;
}

void LogonWindow::close() {
    if (!closed) {
        closed = true;
        password.text.assign(password.text.size(), '\0');
    }
    password.text.clear();
    LogonBoxes& values = windowValues(engine_);
    values.LogonUser.clear();
    values.LogonPassword.clear();
}

void LogonWindow::updateButtons() {
    const bool both = !user.text.empty() && !password.text.empty();
    const std::string& code = engine_.session().CompanyCode;
    if (CodeIsOneOf(code, minimumLengthEditions)) {
        const std::size_t minimum = CodeIsOneOf(code, SevenCharacterPasswordEditions) ? 7 : 6;
        okEnabled = changeEnabled = both && password.text.size() >= minimum;
    } else {
        okEnabled = both;
        changeEnabled = both && changeAllowed_;
    }
    if (!changeVisible) changeEnabled = false;
}

void LogonWindow::userChanged() {
    mirrorBoxes();
    updateButtons();
    if (user.text.empty() || databaseLogon) return;
    const std::string& code = engine_.session().CompanyCode;
    if (CodeIsOneOf(code, remoteUserEditions)) {
        password.text.clear();
        password.caret = 0;
        mirrorBoxes();
        updateButtons();
        return;
    }
    engine_.session().UserId = CodeIsOneOf(code, idAsTypedEditions) ? user.text : UCase(user.text);
}

void LogonWindow::passwordChanged() {
    mirrorBoxes();
    updateButtons();
}

void LogonWindow::setUserText(const std::string& text) {
    user.text = Left(text, user.maxLength);
    user.caret = static_cast<int>(user.text.size());
    userChanged();
}

void LogonWindow::setPasswordText(const std::string& text) {
    password.text = Left(text, password.maxLength);
    password.caret = static_cast<int>(password.text.size());
    passwordChanged();
}

void LogonWindow::userKey(char typed) {
    const std::string& code = engine_.session().CompanyCode;
    if (!databaseLogon && CodeIsOneOf(code, upperCaseIdEditions)) typed = upper(typed);
    MaskedBox& box = user;
    const std::string keptMask = box.mask;
    if (databaseLogon) box.mask.clear();
    const bool accepted = box.key(typed);
    box.mask = keptMask;
    if (!accepted) {
        beep(engine_);
        return;
    }
    userChanged();
}

void LogonWindow::passwordKey(char typed) {
    const std::string& code = engine_.session().CompanyCode;
    if (CodeIsOneOf(code, upperCasePasswordEditions)) typed = upper(typed);
    if (typed != 8 && CodeIsOneOf(code, repeatLimitEditions) &&
        std::count(password.text.begin(), password.text.end(), typed) >= 2) {
        beep(engine_);
        return;
    }
    if (!password.key(typed)) {
        beep(engine_);
        return;
    }
    passwordChanged();
}

void LogonWindow::failAttempt(bool emptyPassword) {
    if (emptyPassword) setPasswordText({});
    if (databaseLogon || LogonAttempts < 3) return;
    auditFailure(engine_, "Logon failed-3 incorrect attempts");
    engine_.messages().ShowMessage("Login Error",
                                   "You have atttempted to login 3 times with incorrect details\r\n\r\n"
                                   "The system will now shut down",
                                   48);
    engine_.session().MarkCancelled();
    close();
    engine_.EndProgram();
}

bool LogonWindow::localChecksPass() {
    const std::string& code = engine_.session().CompanyCode;
    const std::string id = Trim(user.text);
    if (CodeIsOneOf(code, sixCharacterIdEditions) && id.size() < 6) {
        engine_.messages().ShowMessage("UserID Error", "Check UserID and re-enter Password.", 48);
        return false;
    }
    if (CodeIsOneOf(code, numberedUserEditions) && !CodeIsOneOf(engine_.session().ProductCode, numberedUserProducts) &&
        (id.size() != 7 || password.text.empty())) {
        engine_.messages().ShowMessage("Password Error", "Check UserID and re-enter Password.", 48);
        return false;
    }
    return true;
}

bool LogonWindow::characterClassesPass() {
    if (!CodeIsOneOf(engine_.session().CompanyCode, characterClassEditions)) return true;
    const bool passes = holdsLowerAndDigit(password.text) && (!databaseLogon || holdsDatabaseSpecial(password.text));
    if (passes) return true;
    auditFailure(engine_, "Logon failed-Password not valid");
    const std::string text =
        databaseLogon
            ? "The password must contain a mix of alpha and numeric characters,\r\nand at least one special "
              "character.\r\n\r\nPlease re-enter a new password."
            : "The password must contain a mix of alpha and numeric characters.\r\nPlease re-enter a new password.";
    engine_.messages().ShowMessage("Password Error", text, 48);
    return false;
}

void LogonWindow::writeRemoteUser() {
    const std::string& code = engine_.session().CompanyCode;
    IniFile ini(engine_.paths().toHost(code + "prod.ini"));
    (void)ini.write("Remote User", "User ID", user.text);
    (void)ini.write("Remote User", "User Name", password.text);
    engine_.session().AccessLevel = CodeIsOneOf(code, laptopRemoteUserEditions) ? "1" : "3";
    engine_.session().UserId = user.text;
    engine_.sessions().UserLetterName = password.text;
}

// The database account in the form its reader expects, in a file only its owner may read.
void LogonWindow::writeDatabaseAccount() {
    const Session& session = engine_.session();
    const std::filesystem::path file = engine_.paths().toHost(engine_.session().SourcePath + "Oracle Connection.INI");
    IniFile ini(file);
    (void)ini.write("ODBC Security", "User ID", EncodeStoredText(session, user.text, 0, 0));
    (void)ini.write("ODBC Security", "Password", EncodeStoredText(session, password.text, 0, 0));
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
}

void LogonWindow::ok() {
    if (!okEnabled || closed) return;
    Session& session = engine_.session();
    const std::string& code = engine_.session().CompanyCode;
    session.PendingAction.clear();
    ++LogonAttempts;
    if (!localChecksPass()) {
        failAttempt(true);
        return;
    }
    if (remoteUser) writeRemoteUser();
    if (!characterClassesPass()) {
        failAttempt(true);
        return;
    }
    if (databaseLogon) {
        writeDatabaseAccount();
        session.PendingAction = "ODBC Security";
        close();
        return;
    }
    // The logon passes only on a script's verdict: a knowledge base without the logon
    // script refuses every user.
    const std::string script = CodeIsOneOf(code, remoteUserEditions) ? "A_USRL" : "LOGON";
    if (!scriptExists(engine_, script)) {
        engine_.messages().ShowMessage("Logon Error", "Incorrect login or user revoked", 48);
        session.MarkCancelled();
        failAttempt(true);
        return;
    }
    ScriptInterpreter& scripts = engine_.scripts();
    scripts.ClearFailure();
    scripts.RunScript(script, {});
    if (session.PendingAction == "try again") {
        session.PendingAction.clear();
        failAttempt(true);
        return;
    }
    if (scripts.ScriptFailedFlag != 0) {
        failAttempt(false);
        return;
    }
    if (CodeIsOneOf(code, validatingEditions)) {
        session.PendingAction = Logon_Validation(engine_);
        if (engine_.endRequested()) session.MarkCancelled();
    }
    close();
}

void LogonWindow::changePassword() {
    if (!changeEnabled || closed) return;
    Session& session = engine_.session();
    const std::string& code = engine_.session().CompanyCode;
    session.UserId = CodeIsOneOf(code, changeIdAsTypedEditions) ? user.text : UCase(user.text);
    if (CodeIsOneOf(code, numberedUserEditions)) engine_.database().AtlErrorText = "change password";
    if (CodeIsOneOf(code, changeChecksEditions) || session.CompanyType == "council") {
        if (!scriptExists(engine_, "LOGON")) {
            engine_.messages().ShowMessage("Logon Error", "Incorrect login or user revoked", 48);
            setPasswordText({});
            return;
        }
        ScriptInterpreter& scripts = engine_.scripts();
        scripts.ClearFailure();
        scripts.RunScript("LOGON", {});
        if (scripts.ScriptFailedFlag != 0) {
            setPasswordText({});
            return;
        }
        Logon_Validation(engine_);
        session.PendingAction = engine_.endRequested() ? "Cancel" : "Change Password";
    }
    close();
}

void LogonWindow::cancel() {
    engine_.session().MarkCancelled();
    close();
    if (!CodeIsOneOf(engine_.session().CompanyCode, cancelClosesEditions)) engine_.EndProgram();
}

void LogonWindow::closeBox() {
    engine_.session().MarkCancelled();
    close();
}

void ShowLogonWindow(Engine& engine, int tempFileMode) {
    LogonWindow window(engine, tempFileMode);
    engine.ui().showModalWindow("Logon", window);
    if (!window.closed) window.closeBox();
}

// ---------------------------------------------------------------------------------------
// The user-record rules.

std::string Logon_Validation(Engine& engine) {
    const std::string& code = engine.session().CompanyCode;
    // The store's LOG_ names read the user record without its status prefix.
    const std::string status = Trim(lookText(engine, "LOG_STT"));
    const std::string lastLogon = lookText(engine, "LOG_DLL");
    const std::string lastChange = lookText(engine, "LOG_DPC");
    const std::string terminal = Trim(lookText(engine, "LOG_USE"));
    const std::string& userId = engine.session().UserId;
    const std::string& here = windowValues(engine).TerminalId;
    const std::string lineEnd = "\r\n";
    const std::string terminate = "This program will now terminate.";

    const bool anyTerminal = std::find(anyTerminalIds.begin(), anyTerminalIds.end(), userId) != anyTerminalIds.end();
    if (!terminal.empty() && terminal != here && !anyTerminal) {
        writeUserLog(engine, "L", "Failed logon exists");
        auditFailure(engine, "Logon failed-User in use on " + terminal);
        refuseAndEnd(engine, "It would appear that you are already logged on to terminal " + terminal + "." + lineEnd +
                                 terminate);
        return {};
    }
    // A reference date that cannot be read counts as today.
    const int age = daysSince(engine, CodeIsOneOf(code, lastLogonAgeEditions) ? lastLogon : lastChange).value_or(0);
    if (!CodeIsOneOf(code, idleUsersKeptEditions) && age >= 180) {
        engine.scripts().RunScript("USRDEL", {});
        writeUserLog(engine, "D", "User removed");
        auditFailure(engine, "Logon failed-User Deleted over 6 mths");
        refuseAndEnd(engine,
                     "You have not used this program for over 6 months and have now been removed from the "
                     "system." +
                         lineEnd + terminate);
        return {};
    }
    if (age >= (CodeIsOneOf(code, lastLogonAgeEditions) ? 95 : 90)) {
        engine.scripts().RunScript("USRSPN", {});
        writeUserLog(engine, "S", "User suspended");
        auditFailure(engine, "Logon failed-User Suspended");
        refuseAndEnd(engine, "You have not used this program for over 3 months and have now been suspended." + lineEnd +
                                 "You must contact your system administrator." + lineEnd + terminate);
        return {};
    }
    const std::string administrator = lineEnd + "You must contact your system administrator.";
    if (status == "S") {
        refuseAndEnd(engine, "You are currently suspended." + administrator);
        return {};
    }
    if (status == "R") {
        refuseAndEnd(engine, "You are currently revoked." + administrator);
        return {};
    }
    int limit = otherEditionAgeLimit;
    for (const AgeRow& row : passwordAgeRows)
        if (CodeIsOneOf(code, row.editions)) {
            limit = row.days;
            break;
        }
    if (age >= limit || status == "P") return "Change Password";
    if (CodeIsOneOf(code, passwordWarningEditions) && limit - age <= 5)
        engine.messages().ShowMessage("Information",
                                      "You have" + Str(limit - age) + " days left to change your password", 0);
    return "OK";
}

// ---------------------------------------------------------------------------------------
// The terminal, the system user and the database test.

void GetTerminalId(Engine& engine) {
    std::array<char, 256> name{};
    std::string id;
    if (gethostname(name.data(), name.size() - 1) == 0) id = std::string(name.data());
    const std::string& start = engine.commands().startup.StartDirectory;
    if (engine.session().TestingMode && LCase(start) == "c:\\vktzelb") id = "100036";
    if (CodeIsOneOf(engine.session().CompanyCode, numericTerminalEditions)) {
        std::string kept;
        for (const char c : id)
            if (isDigit(static_cast<unsigned char>(c)) || c == '.') kept += c;
        id = kept;
    }
    windowValues(engine).TerminalId = id;
}

std::string GetWindowsLogonUser(Engine& engine) {
    std::string user;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        user = found->pw_name;
    if (CodeIsOneOf(engine.session().CompanyCode, upperCaseSystemUserEditions)) user = UCase(user);
    if (user.empty()) {
        engine.messages().ShowMessage(
            "Trusted Login Error",
            "Unable to read Windows Registry Key for Windows Login\r\n\r\nSystem will now terminate", 0);
        engine.EndProgram();
        return {};
    }
    engine.session().UserId = user;
    return user;
}

void TestDatabaseAtStart(Engine& engine) {
    QuestionnaireSessions& sessions = engine.sessions();
    for (auto& column : sessions.UserTable) column.fill({});
    const Session& session = engine.session();
    const std::string& code = session.CompanyCode;
    const bool sq = CodeIsOneOf(session.ProductCode, SystemParameterProducts);
    if (!sq && sessions.CorporateMode && !CodeIsOneOf(code, corporateUntestedEditions))
        engine.scripts().RunScript("TESTDB", {});
    if (sq && CodeIsOneOf(code, sqTestedEditions)) engine.scripts().RunScript("TESTDB", {});
    const bool logs = CodeIsOneOf(code, logonEditions) || session.CompanyType == "council";
    if (!logs) return;
    sessions.LogonRequired = true;
    if (CodeIsOneOf(code, quietTestEditions)) engine.scripts().RunScript("TESTDB", "NO MESSAGE");
}

}  // namespace torvaline
