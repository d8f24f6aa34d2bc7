// The Email window: one message with an attachment (the PDF the print run made, or the file
// the Export window saved), or a text message through the e-mail-to-SMS gateway. The message
// is built and sent with the script e-mail commands (NEW EMAIL, ADD EMAIL RECIPIENT, ADD
// EMAIL CC RECIPIENT, ADD EMAIL ATTACHMENT and the edition's send command), so scripts and
// this window share one mail system.
#pragma once

#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class EmailWindow final : public ModalWindow {
public:
    explicit EmailWindow(Engine& engine) : engine_(engine) {}

    // `attachmentPath`: the stored path of the file to attach ("" none). `keepAttachment`:
    // the file is the user's own (an export) and is never deleted here.
    void Load(bool sms, const std::string& attachmentPath, bool keepAttachment);
    void SendButtonClick();
    void CancelButtonClick() { Closed = true; }
    void closeBox() override { CancelButtonClick(); }

    std::string Caption = "Email";
    std::string SubjectLabel = "Subject:";
    std::string To, CC, Subject, Body, Attachment;
    bool CcEnabled = true;
    bool Closed = false;
    std::string EmailAttachmentPath;

private:
    void run(const std::string& statement);
    void cleanUpAfterAttachment();
    Engine& engine_;
    bool keepAttachment_ = false;
};

// Shows the Email window modally.
void ShowEmailWindow(Engine& engine, bool sms, const std::string& attachmentPath, bool keepAttachment = false);

}  // namespace torvaline
