// The change of a password runs its checks in a fixed order (same as before, minimum
// length, confirmation, character classes, then the scripts' check of recent use); each
// refusal says why and keeps the current password in its box. The keys of the two new
// boxes refuse a character typed a fourth time and a new password that begins with one of
// the keyboard rows, days or months of the blacklist.
#include "session/users/password_windows.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The edition whose Change Password works in upper case and runs the CHPWD script.
constexpr CodeList upperCaseChangeEditions = "b1";
// The edition whose new passwords need a special character.
constexpr CodeList specialCharacterEditions = "a2";
// The edition whose administrator password is the answer ANSYPWD.
constexpr CodeList answeredPasswordEditions = "e4";

// Editions whose confirmation must be of the minimum length before OK enables.
constexpr CodeList confirmLengthEditions = "b3 b5 c9 a2 a1 b6 a4";
// Editions where the current password refuses a character typed a fourth time.
constexpr CodeList currentRepeatEditions = "b3 b5 c9 a2 a1 b6 a4";
// Editions whose new password refuses a fourth repeat and the blacklisted beginnings.
constexpr CodeList newPasswordKeyEditions = "b2 a7 b3 b5 c9 a2 a1 b6 a4";
// Editions whose new password needs a lower-case letter and a digit.
constexpr CodeList classEditions = "b3 b5 c9 a2 a1 b6 a4 c2 b2 a7";

// Editions whose user ids begin with a lower-case "f".
constexpr CodeList lowerFirstLetterEditions = "a2 a1";
// Beginnings a new password may not have (searched in exact case anywhere in the text).
constexpr std::string_view refusedBeginnings =
    "qwe asd zxc mnb lkj poi 123 987 098 mon tue wed thu fri sat sun jan feb mar apr may jun jul aug sep oct nov dec";

struct MinimumRow {
    CodeList editions;
    int length;
};
constexpr std::array<MinimumRow, 3> minimumRows = {{
    {"e5", 5},
    {"b2 a7 b3 b5 c9 a2 a1 b6", 6},
    {"a4", 7},
}};

struct LengthRow {
    CodeList editions;
    int userMax, passwordMax;
};
constexpr std::array<LengthRow, 4> lengthRows = {{
    {"b1", 7, 8},
    {"a2 c9 b6 b2 a7", 8, 8},
    {"a1", 15, 8},
    {"a4", 8, 50},
}};
// The lengths in every other edition.
constexpr int otherUserMax = 8, otherPasswordMax = 30;

struct MaskRow {
    CodeList editions;
    std::string_view mask;
};
constexpr std::array<MaskRow, 3> maskRows = {{
    {"b1", "UUUU###"},
    {"c9 a1 b6 a4", "L######"},
    {"a2", "L#######"},
}};

LogonBoxes& windowValues(Engine& engine) { return engine.sessions().Logon; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void scrub(std::string& text) {
    text.assign(text.size(), '\0');
    text.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ChangePassword.

ChangePasswordWindow::ChangePasswordWindow(Engine& engine) : engine_(engine) {
    const std::string& code = engine.session().CompanyCode;
    engine.session().MarkCancelled();
    user.maxLength = otherUserMax;
    password.maxLength = newPassword.maxLength = confirm.maxLength = otherPasswordMax;
    for (const LengthRow& row : lengthRows)
        if (CodeIsOneOf(code, row.editions)) {
            user.maxLength = row.userMax;
            password.maxLength = newPassword.maxLength = confirm.maxLength = row.passwordMax;
            break;
        }
    for (const MaskRow& row : maskRows)
        if (CodeIsOneOf(code, row.editions)) user.mask = row.mask;
    if (CodeIsOneOf(code, lowerFirstLetterEditions)) user.onlyLowerLetter = 'f';
    for (const MinimumRow& row : minimumRows)
        if (CodeIsOneOf(code, row.editions)) minimumLength_ = row.length;
    user.text = CodeIsOneOf(code, upperCaseChangeEditions) ? UCase(engine.session().UserId) : engine.session().UserId;
    user.caret = static_cast<int>(user.text.size());
    changed();
}

ChangePasswordWindow::~ChangePasswordWindow() { close(); }

MaskedBox& ChangePasswordWindow::box(int which) {
    switch (which) {
        case 0: return password;
        case 1: return newPassword;
        default: return confirm;
    }
}

void ChangePasswordWindow::changed() {
    LogonBoxes& values = windowValues(engine_);
    values.ChangeUser = user.text;
    values.ChangePassword = password.text;
    values.ChangeNewPassword = newPassword.text;
    const bool all = !user.text.empty() && !password.text.empty() && !newPassword.text.empty() && !confirm.text.empty();
    const int needed = CodeIsOneOf(engine_.session().CompanyCode, confirmLengthEditions)
                           ? (CodeIsOneOf(engine_.session().CompanyCode, SevenCharacterPasswordEditions) ? 7 : 6)
                           : 0;
    okEnabled = all && static_cast<int>(confirm.text.size()) >= needed;
}

void ChangePasswordWindow::userKey(char typed) {
    if (!user.key(typed)) {
        SoundBeep(engine_);
        return;
    }
    changed();
}

void ChangePasswordWindow::passwordKey(int which, char typed) {
    const std::string& code = engine_.session().CompanyCode;
    MaskedBox& target = box(which);
    if (CodeIsOneOf(code, upperCaseChangeEditions)) typed = upper(typed);
    const bool repeatLimited =
        which == 0 ? CodeIsOneOf(code, currentRepeatEditions) : which == 1 && CodeIsOneOf(code, newPasswordKeyEditions);
    if (typed != 8 && repeatLimited && std::count(target.text.begin(), target.text.end(), typed) >= 3) {
        SoundBeep(engine_);
        return;
    }
    if (typed != 8 && which == 1 && CodeIsOneOf(code, newPasswordKeyEditions) && newPassword.text.size() >= 4 &&
        refusedBeginnings.find(Left(newPassword.text, 3)) != std::string_view::npos) {
        engine_.messages().ShowMessage("Password Error",
                                       "You are entering a combination of letters which are unacceptable.\r\n"
                                       "Please enter a whole new word.",
                                       48);
        scrub(newPassword.text);
        newPassword.caret = 0;
        changed();
        return;
    }
    if (!target.key(typed)) {
        SoundBeep(engine_);
        return;
    }
    changed();
}

void ChangePasswordWindow::setPasswordText(int which, const std::string& text) {
    MaskedBox& target = box(which);
    target.text = Left(text, target.maxLength);
    target.caret = static_cast<int>(target.text.size());
    changed();
}

void ChangePasswordWindow::refuse(const std::string& reason, const std::string& secondLine) {
    engine_.messages().ShowMessage("Password Error", reason + "\r\n" + secondLine, 48);
    scrub(newPassword.text);
    scrub(confirm.text);
    newPassword.caret = confirm.caret = 0;
    changed();
}

void ChangePasswordWindow::ok() {
    if (!okEnabled || closed) return;
    const std::string& code = engine_.session().CompanyCode;
    const std::string& current = password.text;
    const std::string& wanted = newPassword.text;
    const int minimum = minimumLength_;
    if (wanted == current) return refuse("The New Password and original Password are the same.");
    if (static_cast<int>(wanted.size()) < minimum && static_cast<int>(confirm.text.size()) < minimum)
        return refuse("Password MUST consist of at least" + Str(minimum) + " characters", "Re-enter a valid password");
    if (confirm.text != wanted) return refuse("The New Password and Confirmation do not match.");
    if (CodeIsOneOf(code, classEditions)) {
        bool lower = false, digit = false, special = false;
        for (const unsigned char c : wanted) {
            lower = lower || (c >= 'a' && c <= 'z');
            digit = digit || isDigit(c);
            special = special || (!isLetter(c) && !isDigit(c));
        }
        if (!lower || !digit) return refuse("The password must contain a mix of alpha and numeric characters.");
        if (CodeIsOneOf(code, specialCharacterEditions) && !special)
            return refuse(
                "The password must contain a mix of alpha, numeric characters and at least one special "
                "character.");
    }
    ScriptInterpreter& scripts = engine_.scripts();
    if (CodeIsOneOf(code, upperCaseChangeEditions)) {
        scripts.RunScript("CHPWD", {});
    } else {
        scripts.RunScript("USRDUP", {});
        if (Mid(engine_.store().Look("USRDUP", "ANY"), 3) == "YES")
            return refuse("The New Password has been used recently before.");
        scripts.RunScript("USRCPW", {});
        engine_.sessions().LogonStatusCode = "C";
        engine_.sessions().LogonStatusText = "Changed password";
        scripts.RunScript("USRLOG", "NO MESSAGE");
        engine_.sessions().LogonStatusText.clear();
    }
    engine_.session().PendingAction = "OK";
    close();
}

void ChangePasswordWindow::cancel() {
    engine_.session().MarkCancelled();
    close();
}

void ChangePasswordWindow::close() {
    closed = true;
    scrub(password.text);
    scrub(newPassword.text);
    scrub(confirm.text);
    LogonBoxes& values = windowValues(engine_);
    values.ChangeUser.clear();
    scrub(values.ChangePassword);
    scrub(values.ChangeNewPassword);
}

void ShowChangePasswordWindow(Engine& engine) {
    ChangePasswordWindow window(engine);
    engine.ui().showModalWindow("ChangePassword", window);
    if (!window.closed) window.closeBox();
}

// ---------------------------------------------------------------------------------------
// Password.

namespace {

// Whether `typed` is the password the window expects, both lower-cased: the administrator's
// setting, or in edition e4 the answer ANSYPWD. Nothing unlocks the window while none is set.
bool isExpectedPassword(Engine& engine, const std::string& typed) {
    if (!CodeIsOneOf(engine.session().CompanyCode, answeredPasswordEditions))
        return engine.systemOptions().AcceptsAdminPasswordInAnyCase(typed);
    std::string expected = Mid(engine.store().Look("ANSYPWD ", "ANY"), 3);
    const bool right = !expected.empty() && LCase(typed) == LCase(expected);
    scrub(expected);
    return right;
}

std::size_t expectedLength(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, answeredPasswordEditions))
        return engine.systemOptions().AdminPasswordLength();
    return Mid(engine.store().Look("ANSYPWD ", "ANY"), 3).size();
}

}  // namespace

PasswordWindow::PasswordWindow(Engine& engine) : engine_(engine) {
    // The box takes the whole configured password, however long.
    maxLength = std::max(8, static_cast<int>(expectedLength(engine)));
    engine.session().MarkCancelled();
}

PasswordWindow::~PasswordWindow() { scrub(text); }

void PasswordWindow::setText(const std::string& typed) {
    if (!boxEnabled) return;
    text = Left(typed, maxLength);
    if (!isExpectedPassword(engine_, text)) return;
    buttonCaption = "&OK";
    boxEnabled = false;
}

void PasswordWindow::button() {
    engine_.session().PendingAction = buttonCaption == "&OK" ? std::string{} : std::string("Cancel");
    closed = true;
    scrub(text);
}

void PasswordWindow::closeBox() {
    engine_.session().MarkCancelled();
    closed = true;
    scrub(text);
}

void ShowPasswordWindow(Engine& engine) {
    PasswordWindow window(engine);
    engine.ui().showModalWindow("Password", window);
    if (!window.closed) window.closeBox();
}

}  // namespace torvaline
