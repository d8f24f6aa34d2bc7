// The two password windows: `ChangePassword`, where a logged-on user replaces his password
// under the edition's rules (the change itself is the knowledge-base scripts' USRDUP,
// USRCPW, USRLOG or CHPWD), and `Password` ("Password Required"), which guards one action
// with the administrator's password. Both are models the Qt forms show; tests work them.
//
// The typed texts reach the scripts only as CHA_ID, CHA_PWD and CHA_NEW while the window
// is open, and are emptied when it closes; no message shows them.
#pragma once

#include <string>

#include "platform/ui.h"
#include "session/users/logon.h"

namespace torvaline {

class Engine;

class ChangePasswordWindow final : public ModalWindow {
public:
    explicit ChangePasswordWindow(Engine& engine);
    ~ChangePasswordWindow() override;

    MaskedBox user, password, newPassword, confirm;
    bool okEnabled = false;
    bool closed = false;

    void userKey(char typed);
    // A key in the current password (0), new password (1) or confirmation (2) box.
    void passwordKey(int box, char typed);
    void setPasswordText(int box, const std::string& text);
    void ok();
    void cancel();
    void closeBox() override { cancel(); }

private:
    MaskedBox& box(int which);
    void changed();
    // Shows the refusal, empties the new password and the confirmation.
    void refuse(const std::string& reason, const std::string& secondLine = "Please re-enter a new password.");
    void close();
    Engine& engine_;
    int minimumLength_ = 0;
};

// Shows `ChangePassword` modally; PendingAction is "OK" after a change, else "Cancel".
void ShowChangePasswordWindow(Engine& engine);

class PasswordWindow final : public ModalWindow {
public:
    explicit PasswordWindow(Engine& engine);
    ~PasswordWindow() override;

    std::string text;  // the box, at most `maxLength`
    int maxLength = 8;
    bool boxEnabled = true;
    std::string buttonCaption = "&Cancel";
    bool closed = false;

    void setText(const std::string& typed);
    void button();
    void closeBox() override;

private:
    Engine& engine_;
};

// Shows `Password` modally; PendingAction is "" when the right password unlocked it.
void ShowPasswordWindow(Engine& engine);

}  // namespace torvaline
