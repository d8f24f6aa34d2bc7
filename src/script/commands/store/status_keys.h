// The file's status keys as the scripts set them: 24 letters, upper case for a key reached,
// followed by the file-count digit.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// The current file's status string.
std::string& StatusStringOf(Engine& engine);
// The initial status string of a new file.
std::string InitialStatusString(Engine& engine);
// The status string started afresh, then every letter of `reached` put in its place with
// its own case (the first position holding it in lower case).
void MarkStatusKeys(Engine& engine, const std::string& reached);

// The key's letter put in the status string in the case given (the string started
// afresh when empty); false when the string has no such key.
[[nodiscard]] bool MarkStatusKey(Engine& engine, char key);
// SET STATUS letter | RESET.
void SetStatusKey(ScriptContext& context, const std::string& argument);
// The SET STATUS statement: SetStatusKey, then a status text with a blank after its first
// character becomes the logon status change.
void SetStatusCommand(ScriptContext& context, const std::string& argument);
// BINARY STATUS: the status of the source file, also into field row 3 of the record.
void BinaryStatus(ScriptContext& context, const std::string& argument);
// UPDATE STATUS: the keys of "TMPSTSTA" marked on a fresh status string.
void UpdateStatus(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
