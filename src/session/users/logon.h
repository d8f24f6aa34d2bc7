// The user's logon: the modal window `Logon` (its edition rules of lengths, masks and
// characters, the attempt limit, the remote-user and database variants), the user-record
// rules of `Logon_Validation`, the terminal id and the Windows user, and the database test
// at start-up that decides whether a logon is needed. The window is a model: the Qt form
// shows it and forwards keys and clicks; tests work it directly.
//
// What is typed into the boxes reaches the scripts only through the store names LOG_ID and
// LOG_PWD while the window is open; the boxes are emptied when it closes.
#pragma once

#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// A text box that takes keys under an id mask ("UUUU###": U a letter made upper case, L a
// lower-case letter, # a digit), position by position: Backspace leaves a blank, an
// accepted character replaces a blank under the caret. Without a mask keys are inserted.
struct MaskedBox {
    std::string text;
    int caret = 0;  // 0-based: the character a key goes in front of
    int maxLength = 30;
    std::string mask;
    char onlyLowerLetter = 0;  // when set, an "L" position takes only this letter
    // Takes a key (8 Backspace); false when it is refused with a beep.
    [[nodiscard]] bool key(char typed);
};

class LogonWindow final : public ModalWindow {
public:
    // Loads for the edition; PendingAction "ODBC Security" makes the database logon.
    // `tempFileMode` is the session's link mode (edition a9 reads it).
    LogonWindow(Engine& engine, int tempFileMode);
    ~LogonWindow() override;

    // What the window shows.
    std::string caption = "User Logon";
    std::string infoText;
    bool infoVisible = false;
    int height = 2330;
    std::string secondLabel = "Password:";
    bool secondBoxMasked = true;  // shown with "*"
    bool okEnabled = false, changeEnabled = false, changeVisible = true;
    bool databaseLogon = false, remoteUser = false;
    MaskedBox user, password;
    int LogonAttempts = 0;
    bool closed = false;

    // The user's actions: a whole new text of a box, a key in a box, the buttons.
    void setUserText(const std::string& text);
    void setPasswordText(const std::string& text);
    void userKey(char typed);
    void passwordKey(char typed);
    void ok();
    void changePassword();
    void cancel();
    void closeBox() override;

private:
    void userChanged();
    void passwordChanged();
    void updateButtons();
    // Ends a failed attempt: empties the password, and ends the program at the limit.
    void failAttempt(bool emptyPassword);
    [[nodiscard]] bool localChecksPass();
    [[nodiscard]] bool characterClassesPass();
    void writeDatabaseAccount();
    void writeRemoteUser();
    void close();
    void mirrorBoxes();

    Engine& engine_;
    int tempFileMode_ = 0;
    bool changeAllowed_ = true;
    bool laptop_ = false;
};

// Shows the logon window modally; PendingAction holds its answer.
void ShowLogonWindow(Engine& engine, int tempFileMode);

// The user-record rules after a logon script: "OK" or "Change Password"; "" after a
// refusal, which has shown its message and asked the program to end.
std::string Logon_Validation(Engine& engine);

// The terminal id of this computer: its host name (edition a7: only its digits and dots).
void GetTerminalId(Engine& engine);
// The user the system runs the program as, or "" after "Trusted Login Error" (the program
// then ends).
std::string GetWindowsLogonUser(Engine& engine);

// Empties the user table and runs TESTDB where the edition wants it; sets LogonRequired
// for the editions that log their users on.
void TestDatabaseAtStart(Engine& engine);

}  // namespace torvaline
