// Script commands that name interview files, walk the files of the main window's file
// list and read details of other interview files without opening them.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// The value of the detail `name` in an interview file ("" when it has none); nothing for
// a missing file or one without a header.
std::string ReadInterviewFileDetail(Engine& engine, const std::string& path, const std::string& name, bool& readable);

// The edits section of another interview file loaded into the current document (with the
// page top and paragraph count its values give, by edition); nothing for a missing, unnamed
// or unreadable file.
void LoadInterviewFileEdits(Engine& engine, const std::string& path);

void LoadFile(ScriptContext& context, const std::string& argument);
void LoadInfo(ScriptContext& context, const std::string& argument);
void LoadSource(ScriptContext& context, const std::string& argument);
void LoadEpLiveData(ScriptContext& context, const std::string& argument);
void NewDocument(ScriptContext& context, const std::string& argument);
// Names an unnamed interview (reserving the name) and saves it; false when the save wrote
// nothing under the name it reserved.
[[nodiscard]] bool CmdSaveFile(Engine& engine);
void SaveFile(ScriptContext& context, const std::string& argument);
void ResetFilename(ScriptContext& context, const std::string& argument);
void LoadNextFile(ScriptContext& context, const std::string& argument);
void DirPsn2(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
