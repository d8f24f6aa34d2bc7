// Saving the open interview: the Save and Save As command, the save with its checks, the
// file details, the choice of name and folder (names generated from the client reference
// in corporate installations, each reserved by a placeholder file), the scripts around it,
// and the small file helpers other rooms use.
//
// PendingAction after a save: "" when it completed, "Cancel" when a check refused or the
// user cancelled, "NO SAVE" when nothing was written.
#pragma once

#include <functional>
#include <string>

namespace torvaline {

class Engine;

// Mode 2 is Save As, any other value Save.
void RunSaveCommand(Engine& engine, int mode);
// Input through PendingAction: "DeviceSave" skips the checks and the question, "Save" the
// question.
void SaveQuestionnaire(Engine& engine);

// The "save" command's state, which is also the unsaved-changes mark.
void SetSaveEnabled(Engine& engine, bool enabled);
[[nodiscard]] bool HasUnsavedChanges(Engine& engine);
// 1, or 2 for a "(Form)" product, or 3 for a "(Questionnaire)" product.
int DocumentViewModeOf(Engine& engine);

// Creates a folder (and the folders above it); an existing folder is no error. A failure is reported and false.
[[nodiscard]] bool MakeFolder(Engine& engine, const std::string& path);
// True when "ExportTest.txt" can be written in the folder and deleted again.
[[nodiscard]] bool TestFolderWritable(Engine& engine, const std::string& folder);
// True in edition a5, and in a3 unless the access level is 3: saves then go to the
// interview folder.
[[nodiscard]] bool BypassLocalFileCheck(Engine& engine);
// Copies a questionnaire file, its status set to "new" ("Akcdpezqx"); false when it cannot
// be read or written.
[[nodiscard]] bool CopyQuestionnaireFile(Engine& engine, const std::string& source, const std::string& target);

// A new file name from the client reference (with the default-name prefix) that is free in
// `folder`: reserved by a placeholder, or only checked to be free. After seven taken names
// in a row the user is told, `onTakenNames` runs and generation goes on; a reference that
// stays taken ends it with "".
std::string GenerateFreeFileName(Engine& engine, const std::string& folder, const std::string& extension, bool reserve,
                                 const std::function<void()>& onTakenNames = {});

// The placeholder that reserves a new name: created only when no file of that name exists.
[[nodiscard]] bool ReserveFileName(Engine& engine, const std::string& path);
// Whether the file holds a real questionnaire: its first field (to the first comma or line
// end) is longer than 30 characters.
[[nodiscard]] bool HoldsQuestionnaire(Engine& engine, const std::string& path);

}  // namespace torvaline
