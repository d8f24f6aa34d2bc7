// Small helpers wherever the program touches files and folders: whether a folder can be
// entered, a file's date, the one message for file errors, the folder part of a path and
// the one-byte marker files. Paths are stored (Windows-style) paths.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// 0 when the folder exists and can be entered, 1 when not. The current folder is never
// changed.
int IsFolderMissing(Engine& engine, const std::string& folder);

// The date of the file's last write as dd/mm/yyyy; "01/01/1800" when it cannot be read.
std::string GetFileDate(Engine& engine, const std::string& file);

// The message for a file error by its code, shown titled "File Error" with OK and Cancel;
// gives the button pressed (1 OK, 2 Cancel).
int ShowFileError(Engine& engine, int code);
// The text ShowFileError shows for a code.
std::string FileErrorText(int code);

// The folder part of a path, up to and including its last backslash ("/" counts as one
// and is written as one). A path without "." is taken to be a folder and comes back as
// given, and so does one with no separator at all.
std::string GetFolderOfPath(const std::string& path);

// Writes the one-byte marker "H" (no line end). A failure is ignored: a marker is a hint.
void WriteMarkerFile(Engine& engine, const std::string& file);

// Whether a marker file (such as "testing") is present in the working folder.
[[nodiscard]] bool MarkerFileExists(Engine& engine, const std::string& name);

// The files of a host folder whose names match a "*" and "?" pattern, without regard to
// case, in the folder's order; none when the folder cannot be read.
std::vector<std::filesystem::path> FilesMatching(const std::filesystem::path& folder, const std::string& pattern);

}  // namespace torvaline
