// The e-mail commands: NEW EMAIL makes the slots of one outgoing message, the ADD commands
// fill them, and the three send commands hand the message to the engine's mail system
// (`Mail`, SMTP): SEND EMAIL, SEND OUTLOOK EMAIL and SEND NOTES EMAIL differ only in what
// they do with an empty recipient list and how they report a failure. Every send carries
// the copy recipients too. Attachments are taken only from the export, PDF and data folders.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// The text with the blanks removed between every "href='" and the next "'".
std::string StripSpacesInLinks(const std::string& text);

// The HTML body with each image link ("src=" in quotes) into an "/img/" folder of a web site
// pointed at the "/velto/img/" folder of the web server `pageAddress` lies on; a body, or a
// page address without "://", comes back unchanged.
std::string PointImagesAtLocalServer(const std::string& body, const std::string& pageAddress);

// Empties the 5 recipient, 10 copy and 5 attachment slots, the subject and the body (also the
// e-mail window's start of a message).
void CmdNewEmail(Engine& engine);

void NewEmail(ScriptContext& context, const std::string& argument);
void AddEmailRecipient(ScriptContext& context, const std::string& argument);
void AddEmailCcRecipient(ScriptContext& context, const std::string& argument);
void AddEmailAttachment(ScriptContext& context, const std::string& argument);
void SendEmail(ScriptContext& context, const std::string& argument);
void SendOutlookEmail(ScriptContext& context, const std::string& argument);
void SendNotesEmail(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
