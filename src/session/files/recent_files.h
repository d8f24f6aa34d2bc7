// The recent-files list of the File menu: four full paths, most recent first, kept in
// "last4.ini" ([Last Four By Product], "Last1" to "Last4") in the user's configuration
// folder, so that it survives whichever folder files are opened from. Also the name
// proposed for a questionnaire that was never saved.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;

std::filesystem::path RecentFilesIniPath(Engine& engine);
// Puts a path at the top of the list (an equal entry, compared exactly, moves up; a fifth
// drops off) and refreshes the menu items; an empty path only reloads and refreshes.
// Errors are silent.
void AddRecentFile(Engine& engine, const std::string& path);
// The click of a recent-file item: asks to save changes first, then opens the file.
void OpenRecentFile(Engine& engine, const std::string& path);
// The prefix proposed for a never-saved file from the "File Prefix Store" answer; "".
std::string GetDefaultFileName(Engine& engine);

}  // namespace torvaline
