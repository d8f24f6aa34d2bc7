// Folder and file checks, the file layer's error texts with the one message that shows them,
// the folder part of a path, and marker files.
#include "foundation/system/file_helpers.h"

#include <fnmatch.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

struct FileErrorRow {
    int code;
    std::string_view text;
};

// The file layer's error codes and what the user is told about them.
constexpr std::array<FileErrorRow, 11> fileErrorMessages = {{
    {52, "That filename is illegal"},
    {53, "The file does not exist"},
    {54, "Cannot open file for that type of access"},
    {55, "This file is already open"},
    {57, "Internal disk error"},
    {61, "Disk is full"},
    {64, "That filename is illegal"},
    {68, "That device appears unavailable"},
    {70, "Permission Denied\r\nDisk is write protected"},
    {71, "Insert a disk in the drive and close the door"},
    {76, "The path doesn't exist"},
}};

// Descriptions of the other file layer errors, for the general message.
constexpr std::array<FileErrorRow, 7> otherErrorDescriptions = {{
    {58, "File already exists"},
    {59, "Bad record length"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
}};

constexpr int FileErrorButtons = 49;  // OK and Cancel, exclamation icon

template <std::size_t N>
const FileErrorRow* findRow(const std::array<FileErrorRow, N>& rows, int code) {
    for (const FileErrorRow& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

int IsFolderMissing(Engine& engine, const std::string& folder) {
    if (folder.empty()) return 1;
    const std::filesystem::path host = engine.paths().toHost(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(host, error)) return 1;
    // A folder can be made current only when it may be searched.
    return ::access(host.c_str(), X_OK) == 0 ? 0 : 1;
}

std::string GetFileDate(Engine& engine, const std::string& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(engine.paths().toHost(file), error);
    if (error) return "01/01/1800";
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "01/01/1800";
    return Format(local.tm_mday, "00") + "/" + Format(local.tm_mon + 1, "00") + "/" +
           std::to_string(local.tm_year + 1900);
}

std::string FileErrorText(int code) {
    if (const FileErrorRow* row = findRow(fileErrorMessages, code)) return std::string(row->text);
    const FileErrorRow* other = findRow(otherErrorDescriptions, code);
    const std::string description =
        other ? std::string(other->text) : std::string("Application-defined or object-defined error");
    return "ERROR " + std::to_string(code) + " occurred\r\n" + description;
}

int ShowFileError(Engine& engine, int code) {
    engine.SetMousePointer(1);
    Messages& messages = engine.messages();
    messages.MessageResult = ButtonOk;  // a silenced box counts as OK, never as a stale button
    messages.ShowMessage("File Error", FileErrorText(code), FileErrorButtons);
    return messages.MessageResult;
}

std::string GetFolderOfPath(const std::string& path) {
    if (InStr(path, ".") == 0) return path;
    const std::string windows = Replace(path, "/", "\\");
    const int last = InStrRev(windows, "\\");
    if (last == 0) return path;
    return Left(windows, last);
}

void WriteMarkerFile(Engine& engine, const std::string& file) {
    {
        std::ofstream out(engine.paths().toHost(file), std::ios::binary | std::ios::trunc);
        if (out) out.put('H');
    }
    engine.ui().serveEvents();
}

bool MarkerFileExists(Engine& engine, const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(engine.paths().toHost(name), error);
}

std::vector<std::filesystem::path> FilesMatching(const std::filesystem::path& folder, const std::string& pattern) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace torvaline
