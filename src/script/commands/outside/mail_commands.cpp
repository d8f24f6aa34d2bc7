// The slots of the outgoing message live in `OutgoingMail` (outside_state.h); the subject and
// body are the inline settings EmailSubject and EmailBody. A send copies the filled slots in
// slot order into one `MailMessage`, checks every attachment against the allowed folders and
// hands it to the engine's mail system; the slots stay as they are, so the same message can
// go out twice.
#include "script/commands/outside/mail_commands.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_link.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/mail/mail.h"
#include "platform/processes.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

constexpr int CriticalOk = 16;
// Editions whose attachments given by a bare name are taken from the new-questionnaire folder.
constexpr CodeList BareAttachmentEditions = "c5 b7";
// Editions whose attachment paths keep their blanks.
constexpr CodeList BlankKeepingEditions = "b9 c8 a9 c5";

struct SlotKind {
    std::vector<std::string> OutgoingMail::*slots;
    std::size_t count;
    const char* limitText;  // the message when every slot is taken
    const char* errorText;  // the line naming the command
};

constexpr SlotKind Recipients{&OutgoingMail::MailRecipients, OutgoingMail::RecipientSlots,
                              "Unable to define more than 5 recipients", "Error in ADD_EMAIL_RECIPIENTS"};
constexpr SlotKind CcRecipients{&OutgoingMail::MailCcRecipients, OutgoingMail::CcSlots,
                                "Unable to define more than 10 CC recipients", "Error in ADD_EMAIL_CCRECIPIENTS"};
constexpr SlotKind Attachments{&OutgoingMail::MailAttachments, OutgoingMail::AttachmentSlots,
                               "Unable to define more than 5 attachments", "Error in ADD_EMAIL_ATTACHMENT"};

void addToFirstFreeSlot(ScriptContext& context, const SlotKind& kind, const std::string& value) {
    OutgoingMail& mail = OutsideStateOf(context.engine).Mail;
    const std::string title = "Script Error: " + context.run.id;
    if (!mail.SlotsMade) {
        context.engine.messages().ShowMessage(title, kind.errorText, CriticalOk);
        return;
    }
    std::vector<std::string>& slots = mail.*kind.slots;
    for (std::string& slot : slots)
        if (slot.empty()) {
            slot = value;
            return;
        }
    context.engine.messages().ShowMessage(title, std::string(kind.limitText) + "\r\n" + kind.errorText, CriticalOk);
}

std::vector<std::string> filled(const std::vector<std::string>& slots) {
    std::vector<std::string> values;
    for (const std::string& slot : slots)
        if (!slot.empty()) values.push_back(slot);
    return values;
}

bool isAbsoluteStoredPath(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.rfind("\\\\", 0) == 0;
}

// The prepared message as the mail system takes it; "" in `fault` unless an attachment lies
// outside the export, PDF and data folders.
MailMessage preparedMessage(Engine& engine, std::string& fault) {
    const OutgoingMail& prepared = OutsideStateOf(engine).Mail;
    const Session& session = engine.session();
    MailMessage message;
    message.to = filled(prepared.MailRecipients);
    message.cc = filled(prepared.MailCcRecipients);
    message.subject = engine.scripts().Settings.EmailSubject;
    message.body = engine.scripts().Settings.EmailBody;
    for (const std::string& attachment : filled(prepared.MailAttachments)) {
        if (!LiesInsideFolders(engine, attachment,
                               {engine.scripts().PdfFiles.ExportFolder, session.PdfDirectory, session.OutputFolder,
                                session.NewDataPath, session.SourcePath, session.ExplorerPath, session.DatabasePath})) {
            fault = "The attachment '" + attachment + "' is not in the export, PDF or data folders";
            return message;
        }
        message.attachments.push_back(engine.paths().toHost(attachment));
    }
    return message;
}

// With no recipient the message goes to the desktop's mail composer for the user to finish.
bool openInComposer(Engine& engine, const MailMessage& message) {
    StartRequest request{"xdg-email", {}, {}, {}};
    if (!message.subject.empty()) request.arguments.insert(request.arguments.end(), {"--subject", message.subject});
    if (!message.body.empty()) request.arguments.insert(request.arguments.end(), {"--body", message.body});
    for (const auto& file : message.attachments)
        request.arguments.insert(request.arguments.end(), {"--attach", file.string()});
    for (const std::string& address : message.cc) request.arguments.insert(request.arguments.end(), {"--cc", address});
    return engine.processes().start(request).has_value();
}

// The local web server's root ("http://localhost") from a page address on it.
std::string serverRootOf(const std::string& pageAddress) {
    const std::size_t scheme = pageAddress.find("://");
    if (scheme == std::string::npos) return {};
    return pageAddress.substr(0, pageAddress.find('/', scheme + 3));
}

// A step of the Notes send, announced while the "tellme" marker is there.
void traceStep(Engine& engine, const std::string& step) {
    if (engine.database().settings.TraceMode) engine.messages().ShowMessage("", step, 0);
}

}  // namespace

std::string PointImagesAtLocalServer(const std::string& body, const std::string& pageAddress) {
    const std::string root = serverRootOf(pageAddress);
    if (root.empty()) return body;
    std::string result;
    std::size_t at = 0;
    for (std::size_t found = body.find("src=", at); found != std::string::npos; found = body.find("src=", at)) {
        const std::size_t open = found + 4;
        const char quote = open < body.size() ? body[open] : '\0';
        const std::size_t close = quote == '"' || quote == '\'' ? body.find(quote, open + 1) : std::string::npos;
        if (close == std::string::npos) break;
        const std::string link = body.substr(open + 1, close - open - 1);
        const std::size_t folder = LCase(link).rfind("/img/");
        const bool outside = LCase(link).rfind("http", 0) == 0 && folder != std::string::npos;
        result += body.substr(at, open + 1 - at) + (outside ? root + "/velto/img/" + link.substr(folder + 5) : link);
        at = close;
    }
    return result + body.substr(at);
}

std::string StripSpacesInLinks(const std::string& text) {
    std::string result = text;
    int link = InStr(result, "href='");
    while (link > 0) {
        const int open = link + 6;
        const int close = InStr(result, "'", open);
        if (close == 0) break;
        result = Left(result, open - 1) + Replace(Mid(result, open, close - open), " ", "") + Mid(result, close);
        link = InStr(result, "href='", link + 1);
    }
    return result;
}

void CmdNewEmail(Engine& engine) {
    OutgoingMail& mail = OutsideStateOf(engine).Mail;
    mail.SlotsMade = true;
    mail.MailRecipients.assign(OutgoingMail::RecipientSlots, {});
    mail.MailCcRecipients.assign(OutgoingMail::CcSlots, {});
    mail.MailAttachments.assign(OutgoingMail::AttachmentSlots, {});
    engine.scripts().Settings.EmailSubject.clear();
    engine.scripts().Settings.EmailBody.clear();
}

void NewEmail(ScriptContext& context, const std::string&) { CmdNewEmail(context.engine); }

void AddEmailRecipient(ScriptContext& context, const std::string& argument) {
    addToFirstFreeSlot(context, Recipients, Trim(Replace(argument, " ", "_")));
}

void AddEmailCcRecipient(ScriptContext& context, const std::string& argument) {
    addToFirstFreeSlot(context, CcRecipients, Trim(Replace(argument, " ", "_")));
}

void AddEmailAttachment(ScriptContext& context, const std::string& argument) {
    const std::string& edition = context.engine.session().CompanyCode;
    std::string path = argument;
    if (CodeIsOneOf(edition, BareAttachmentEditions) && !isAbsoluteStoredPath(path))
        path = context.engine.session().NewDataPath + path;
    path = Left(path, 2) + Replace(Mid(path, 3), ":", "-");
    if (!CodeIsOneOf(edition, BlankKeepingEditions)) path = Replace(path, " ", "");
    addToFirstFreeSlot(context, Attachments, path);
}

void SendEmail(ScriptContext& context, const std::string&) {
    std::string fault;
    const MailMessage message = preparedMessage(context.engine, fault);
    if (fault.empty()) fault = context.engine.mail().send(message);
    if (fault.empty()) return context.Succeed();
    context.engine.messages().ShowMessage("Error Sending Email",
                                          "Error 1 - " + fault + " Occured in Script function SEND_MAIL", CriticalOk);
    context.Fail();
}

void SendOutlookEmail(ScriptContext& context, const std::string&) {
    std::string fault;
    Engine& engine = context.engine;
    MailMessage message = preparedMessage(engine, fault);
    if (InStr(message.body, "<HTML>") > 0) {
        const std::string page =
            engine.company().ReadProductIni("TIIS Settings", "ASPURL" + engine.session().ProductCode);
        if (InStr(page, "local") > 0) message.body = PointImagesAtLocalServer(message.body, page);
    }
    if (!message.body.empty()) message.body = "\r\n\r\n" + message.body + "\r\n\r\n";
    if (!fault.empty()) return context.Fail();
    if (message.to.empty()) return openInComposer(context.engine, message) ? context.Succeed() : context.Fail();
    context.engine.mail().send(message).empty() ? context.Succeed() : context.Fail();
}

void SendNotesEmail(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    for (const char* step :
         {"Creating Notes Session", "Creating Notes Session...done", "Opening Notes mailbox",
          "Opening Notes mailbox...done", "Creating mail document", "Creating mail document...done", "Writing email"})
        traceStep(engine, step);
    std::string fault;
    const MailMessage message = preparedMessage(engine, fault);
    if (!fault.empty()) return context.Fail();
    traceStep(engine, "Writing email...done");
    const std::vector<std::string>& slots = OutsideStateOf(engine).Mail.MailAttachments;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].empty()) continue;
        traceStep(engine, "Adding attachment " + std::to_string(slot + 1));
        traceStep(engine, "Adding attachment " + std::to_string(slot + 1) + "...done");
    }
    traceStep(engine, "Sending the email");
    if (!engine.mail().send(message).empty()) return context.Fail();
    traceStep(engine, "Sending the email...done");
    context.Succeed();
}

}  // namespace torvaline
