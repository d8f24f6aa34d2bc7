// The Qt forms of the questionnaire sessions' small windows: the document chooser
// `OpenSelect`, the user logon `Logon`, `ChangePassword` and `Password`. They show the engine's window models and
// forward the user's actions; QtUi runs them by window name.
#pragma once

class QWidget;

namespace torvaline {

class ChangePasswordWindow;
class LogonWindow;
class OpenSelectWindow;
class PasswordWindow;

void RunOpenSelectForm(OpenSelectWindow& window, QWidget* parent);
// The id and password boxes hand every key to the model, which applies the edition's
// masks and rules, and show the text the model keeps.
void RunLogonForm(LogonWindow& window, QWidget* parent);
void RunChangePasswordForm(ChangePasswordWindow& window, QWidget* parent);
void RunPasswordForm(PasswordWindow& window, QWidget* parent);

// Registers the forms with QtUi.
void RegisterSessionWindows();

}  // namespace torvaline
