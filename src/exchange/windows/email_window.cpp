// The Email window's model: the message built and sent through the e-mail commands by edition,
// and the attachment cleaned up after.
#include "exchange/windows/email_window.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose text messages keep the email window's caption.
constexpr CodeList emailCaptionSmsEditions = "a3";
// The edition that sends through Outlook and notes a will emailed.
constexpr CodeList outlookEditions = "a4";
// The edition that sends through Notes.
constexpr CodeList notesEditions = "b3";

}  // namespace

void EmailWindow::Load(bool sms, const std::string& attachmentPath, bool keepAttachment) {
    EmailAttachmentPath = attachmentPath;
    keepAttachment_ = keepAttachment;
    if (sms && !CodeIsOneOf(engine_.session().CompanyCode, emailCaptionSmsEditions)) {
        Caption = "SMS Text";
        To = engine_.crossReference().AccessCrossReference(3, "SMS ISP");
        Attachment = "N/A";
        CC = "N/A";
        CcEnabled = false;
        SubjectLabel = "Cell Number:";
    }
    if (!EmailAttachmentPath.empty()) Attachment = EmailAttachmentPath;
}

// One e-mail command, run as a script statement would run it.
void EmailWindow::run(const std::string& statement) {
    const CommandRow* row = FindCommand(statement);
    if (!row) return;
    ScriptRun scriptRun;
    ScriptContext context{engine_, engine_.scripts(), scriptRun, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
}

void EmailWindow::SendButtonClick() {
    Messages& messages = engine_.messages();
    const auto refuse = [&](const std::string& text) { messages.ShowMessage("Email Error", text, 0); };
    if (To.empty()) return refuse("You must complete the To: box");
    if (Subject.empty()) return refuse("You must complete the Subject: box");
    if (Body.empty()) return refuse("You must complete the Message: box");
    ScriptInterpreter& scripts = engine_.scripts();
    run("NEW EMAIL");
    run("ADD EMAIL RECIPIENT " + To);
    if (CC != "N/A" && !CC.empty()) run("ADD EMAIL CC RECIPIENT " + CC);
    scripts.Settings.EmailSubject = Subject;
    scripts.Settings.EmailBody = Body;
    if (Attachment != "N/A" && !Attachment.empty()) run("ADD EMAIL ATTACHMENT " + EmailAttachmentPath);
    const std::string& edition = engine_.session().CompanyCode;
    scripts.ClearSuccess();
    run(CodeIsOneOf(edition, outlookEditions) ? "SEND OUTLOOK EMAIL"
        : CodeIsOneOf(edition, notesEditions) ? "SEND NOTES EMAIL"
                                              : "SEND EMAIL");
    if (scripts.ScriptSuccessFlag == 1) {
        if (CodeIsOneOf(edition, outlookEditions) &&
            (InStr(EmailAttachmentPath, "_wq1.pdf") > 0 || InStr(EmailAttachmentPath, "wq2.pdf") > 0)) {
            engine_.store().Write("TMPSTDES", ">*Will emailed - " + To);
            scripts.RunScript("WRHIS3", "NO MESSAGE");
        }
        messages.ShowMessage("Email Sent", "Your email has been sent successfully", 0);
    } else {
        messages.ShowMessage("Email Error",
                             "There has been an error sending your email.\r\nThe email has not been sent", 0);
    }
    Closed = true;
    cleanUpAfterAttachment();
}

// The print run's PDF goes after any send (it is printed again from the interview); a file
// the user exported is kept.
void EmailWindow::cleanUpAfterAttachment() {
    if (keepAttachment_ || EmailAttachmentPath.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(engine_.paths().toHost(EmailAttachmentPath), ignored);
}

void ShowEmailWindow(Engine& engine, bool sms, const std::string& attachmentPath, bool keepAttachment) {
    EmailWindow window(engine);
    window.Load(sms, attachmentPath, keepAttachment);
    engine.ui().showModalWindow("Email", window);
}

}  // namespace torvaline
