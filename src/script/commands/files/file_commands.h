// Script commands for files, folders and INI values: copy, move, delete and test files,
// make folders, append lines, write INI values and steer the main window's file list.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// The main window's file list as the scripts steer it, and the file commands' results.
struct FileListModel {
    std::string Folder;  // stored form, "" while no folder is set
    std::string Pattern;
    bool SetByScript = false;
    std::string TransferMode;  // "GET" or "PUT" of SET FILE, used once by the next record access
    int Position = -1;         // the file LOAD NEXTFILE took last; -1 before the first
    // Set while the batch export loads files one after another: LOAD FILE then opens the
    // path it is given.
    bool BatchLoadMode = false;
};

// The file list pointed at the two halves of mirror interviews ("*.wq1;*.wq2"), its folder
// empty: nothing supplies one.
void ListMirrorFiles(Engine& engine);

// "?........?" (an unanswered value) turned into "__" wherever it stands.
std::string CleanUnansweredMarkers(std::string name);

// KILL FILE: the file or files of `path` (wildcards allowed) deleted; errors ignored.
void CmdKillFile(Engine& engine, const std::string& path);
// KILL: files of the file list's folder deleted.
void CmdKill(Engine& engine, const std::string& pattern);
// Every folder along `path` made, errors ignored; one folder made, errors ignored.
void MakeFolderPath(Engine& engine, const std::string& path);
void MakeFolderQuiet(Engine& engine, const std::string& path);

void CopyFile(ScriptContext& context, const std::string& argument);
void CopyFile2(ScriptContext& context, const std::string& argument);
void MoveFile(ScriptContext& context, const std::string& argument);
void KillFile(ScriptContext& context, const std::string& argument);
void Kill(ScriptContext& context, const std::string& argument);
void DirTest(ScriptContext& context, const std::string& argument);
void DirDate(ScriptContext& context, const std::string& argument);
void CreateDirectory(ScriptContext& context, const std::string& argument);
void WriteToFile(ScriptContext& context, const std::string& argument);
void WriteToIni(ScriptContext& context, const std::string& argument);
// INI_SYNC: edition a3 copies its default year into the remote company INI file.
void IniSync(ScriptContext& context, const std::string& argument);
void SetFileMode(ScriptContext& context, const std::string& argument);
void SetFilePath(ScriptContext& context, const std::string& argument);
void SetFilePattern(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
