// The file commands over the path checks of pdf_files.cpp: copy, move and delete (wildcards
// matched), folders made, lines and INI values written, and the file list steered.
#include "script/commands/files/file_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/files/pdf_files.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/computed/program_names.h"

namespace torvaline {

namespace {

// The edition whose copies keep the blanks of their names (as the first group's do).
constexpr CodeList blanksKeptCopyEditions = "a3";
// The edition that copies its INI files from the remote path.
constexpr CodeList iniSyncEditions = "a3";

// Editions whose two dotted file names, not comma-separated, are both under the current folder.
constexpr CodeList pairedPathEditions = "b2 a7";
// Editions whose KILL keeps the blanks in its pattern.
constexpr CodeList blanksKeptEditions = "b9 c8";
// Editions that say nothing when a folder cannot be made.
constexpr CodeList quietFolderEditions = "a8 a6 a7";

constexpr int exclamationOk = 48;

// Drops inner blanks as well as those at the ends, so "my will.wq1" becomes "mywill.wq1" and names
// a different file; where only the ends matter the commands use Trim.
std::string WithoutBlanks(const std::string& text) { return Replace(text, " ", ""); }

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The files a stored path names: the file itself, or the files of its folder whose names
// match its last part (without regard to case). Only paths inside the configured folders.
std::vector<std::filesystem::path> MatchingFiles(Engine& engine, const std::string& path) {
    // An empty result is how callers learn that nothing matched, whether the file is missing, the
    // path lies outside the configured folders, or the name is that of a folder.
    std::vector<std::filesystem::path> found;
    // Without a backslash the position is 0, so the whole path is the name and the folder part is
    // empty.
    const int slash = InStrRev(path, "\\");
    const std::string name = Mid(path, slash + 1);
    // Wildcards count in the last part only; one in an earlier part is left in the folder's path
    // as an ordinary character.
    if (!HasWildcard(name)) {
        const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
        std::error_code error;
        if (file && std::filesystem::is_regular_file(*file, error)) found.push_back(*file);
        return found;
    }
    const std::optional<std::filesystem::path> folder = ConfinedHostPath(engine, Left(path, slash));
    if (!folder) return found;
    return FilesMatching(*folder, name);
}

// Both names are still stored paths with backslashes; each caller turns them into host paths
// through the confinement check before it touches a file.
struct CopyNames {
    std::string source, target;
};

// The source and target of COPY FILE and MOVE FILE.
CopyNames FormCopyNames(Engine& engine, const std::string& argument, bool move) {
    // Takes "name,folder,target" or "name,target", where the second form reads from the current
    // folder. A folder or target with a dot in it is taken as a complete file name; otherwise the
    // name is added to it. "will.wq1,C:\a,D:\b" gives the source "C:\a\will.wq1" and the target
    // "D:\b\will.wq1" before UnderCurrentFolder is applied.
    const int first = InStr(argument, ",");
    const std::string a = first > 0 ? Left(argument, first - 1) : argument;
    const std::string b = first > 0 ? Mid(argument, first + 1) : std::string();
    const int second = InStr(b, ",");
    const std::string& edition = engine.session().CompanyCode;
    // In these editions two dotted names are a plain pair, and neither has the other's name added.
    // A second comma, or a part without a dot, sends the argument to the general form below.
    if (CodeIsOneOf(edition, pairedPathEditions) && second == 0 && InStr(a, ".") > 0 && InStr(b, ".") > 0)
        return {UnderCurrentFolder(engine, Trim(a)),
                UnderCurrentFolder(engine, move ? WithoutBlanks(Trim(b)) : Trim(b))};
    const std::string name = Trim(a);
    std::string folder = second > 0 ? Trim(Left(b, second - 1)) : CurrentFolderPath(engine);
    std::string target = second > 0 ? Mid(b, second + 1) : b;
    // Only a move strips the source folder's inner blanks; a copy looks in the folder as it was
    // written.
    if (move && second > 0) folder = WithoutBlanks(folder);
    if (Right(folder, 1) != "\\" && InStr(folder, ".") == 0) folder += "\\";
    // The target loses its blanks for copies and moves alike, but before the name is added, so the
    // blanks inside a name such as "my will.wq1" survive in a target folder.
    target = WithoutBlanks(target);
    if (InStr(target, ".") == 0 && Right(target, 1) != "\\") target += "\\";
    CopyNames names;
    names.source = UnderCurrentFolder(engine, InStr(folder, ".") > 0 ? folder : folder + name);
    names.target = UnderCurrentFolder(engine, InStr(target, ".") > 0 ? target : target + name);
    return names;
}

}  // namespace

// The marker holds question marks, which MatchingFiles would take as wildcards. Replaced first,
// "Will?........?.wq1" becomes the single name "Will__.wq1", so a delete with an unanswered part
// does not reach other files by pattern.
std::string CleanUnansweredMarkers(std::string name) { return Replace(name, "?........?", "__"); }

// Deletes all the files the path matches and reports nothing: no match and a failed removal look
// the same to the caller.
void CmdKillFile(Engine& engine, const std::string& path) {
    std::error_code error;
    for (const std::filesystem::path& file : MatchingFiles(engine, WithoutBlanks(CleanUnansweredMarkers(path))))
        std::filesystem::remove(file, error);
}

// Deletes by pattern in the folder the file list shows, so what goes depends on an earlier
// SetFilePath or whatever else set that folder.
void CmdKill(Engine& engine, const std::string& pattern) {
    std::string cleaned = CleanUnansweredMarkers(pattern);
    if (!CodeIsOneOf(engine.session().CompanyCode, blanksKeptEditions)) cleaned = WithoutBlanks(cleaned);
    std::string folder = engine.scripts().FileList.Folder;
    // Without a folder in the file list nothing is deleted, not even for a pattern that carries
    // its own drive.
    if (folder.empty()) return;
    if (Right(folder, 1) != "\\") folder += "\\";
    // An empty pattern stands for the whole folder, so an argument that comes out blank deletes
    // all the files there.
    if (cleaned.empty()) cleaned = "*.*";
    // A drive in the second and third characters marks a full path: "C:\x\*.bak" is used as it is,
    // while "*.bak" is looked for in the list's folder.
    const std::string path = Mid(cleaned, 2, 2) == ":\\" ? cleaned : folder + cleaned;
    std::error_code error;
    // For the list's folder "*.*" is widened to "*", as a literal dot in the pattern would pass
    // over names that have none. A full path to another folder keeps its pattern.
    for (const std::filesystem::path& file : MatchingFiles(engine, path == folder + "*.*" ? folder + "*" : path))
        std::filesystem::remove(file, error);
}

// Each level is made before the one below it, because MakeFolderQuiet makes a single folder and
// needs its parent. "C:\a\b" is tried as "C:", then "C:\a", then "C:\a\b"; a backslash in first
// place is skipped, since nothing stands before it.
void MakeFolderPath(Engine& engine, const std::string& path) {
    for (int at = InStr(path, "\\"); at > 0; at = InStr(path, "\\", at + 1))
        if (at > 1) MakeFolderQuiet(engine, Left(path, at - 1));
    MakeFolderQuiet(engine, path);
}

// A folder that exists already, a path outside the configured folders and a failed creation all
// pass without notice; MoveFile finds out when it writes the target.
void MakeFolderQuiet(Engine& engine, const std::string& path) {
    if (const std::optional<std::filesystem::path> folder = ConfinedHostPath(engine, path)) {
        std::error_code error;
        std::filesystem::create_directory(*folder, error);
    }
}

void CopyFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const CopyNames names = FormCopyNames(engine, CleanSubstitutedParts(context, argument), false);
    // The source is read before the target is touched; the target is replaced whole.
    const std::vector<std::filesystem::path> sources = MatchingFiles(engine, names.source);
    const std::optional<std::filesystem::path> target = ConfinedHostPath(engine, names.target);
    // With a wildcard source only the first match is copied.
    const std::optional<std::string> bytes = sources.empty() ? std::nullopt : ReadWholeFile(sources.front());
    if (!bytes || !target || (!bytes->empty() && !ReplaceFileWhole(*target, *bytes))) {
        context.Fail();
        engine.messages().ShowMessage("Error", "Unable to copy file ", exclamationOk);
        return;
    }
    // An empty source is not written as an empty file: the write above is skipped, the target is
    // handed to CmdKillFile to be deleted, and the command succeeds.
    if (bytes->empty()) CmdKillFile(engine, names.target);
    context.Succeed();
}

// Copies one named file to one full target name: no wildcards, and no name added to a folder, so
// the target must include the file name.
void CopyFile2(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string cleaned = CleanSubstitutedParts(context, argument);
    const int comma = InStr(cleaned, ",");
    std::string source = Trim(comma > 0 ? Left(cleaned, comma - 1) : cleaned);
    std::string target = Trim(comma > 0 ? Mid(cleaned, comma + 1) : std::string());
    if (!IsFirstGroupEdition(engine.session()) && !CodeIsOneOf(engine.session().CompanyCode, blanksKeptCopyEditions)) {
        source = WithoutBlanks(source);
        target = WithoutBlanks(target);
    }
    source = UnderCurrentFolder(engine, source);
    target = UnderCurrentFolder(engine, target);
    const std::optional<std::filesystem::path> from = ConfinedHostPath(engine, source);
    const std::optional<std::filesystem::path> to = ConfinedHostPath(engine, target);
    const std::optional<std::string> bytes = from ? ReadWholeFile(*from) : std::nullopt;
    // A refused target path counts as a write failure and a refused source path as a read failure;
    // the message below tells the two apart by whether there are bytes.
    const bool written = bytes && to && ReplaceFileWhole(*to, *bytes);
    if (written) {
        context.Succeed();
        return;
    }
    context.Fail();
    // The script is already marked as failed here; a source with ".pdf" in its path, in either
    // case, only goes without the message.
    if (InStr(UCase(source), ".PDF") > 0) return;
    engine.messages().ShowMessage("Error",
                                  std::string("Unable to copy file\r\n\r\n") +
                                      (bytes ? "The file could not be written" : "The file could not be read") +
                                      "\r\nError " + (bytes ? "Writing file" : "Reading file") +
                                      "\r\ncopying from:" + source + "\r\nto:" + target,
                                  exclamationOk);
}

// Moves by reading the source, writing the target and then deleting the source, which also works
// between drives. With a wildcard only the first match is moved.
void MoveFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Messages& messages = engine.messages();
    const CopyNames names = FormCopyNames(engine, CleanSubstitutedParts(context, argument), true);
    const std::vector<std::filesystem::path> sources = MatchingFiles(engine, names.source);
    const std::optional<std::filesystem::path> target = ConfinedHostPath(engine, names.target);
    if (sources.empty()) {
        context.Fail();
        messages.ShowMessage("Error", "Unable to move file", exclamationOk);
        return;
    }
    const std::optional<std::string> bytes = ReadWholeFile(sources.front());
    std::error_code error;
    // An empty source is simply deleted and the move succeeds; no target is written and an
    // existing one is left alone. This comes before the header test, which an empty file would not
    // pass.
    if (bytes && bytes->empty()) {
        std::filesystem::remove(sources.front(), error);
        context.Succeed();
        return;
    }
    // Only interview files (their header begins "HD") are moved; anything else stays.
    if (bytes && target && Left(*bytes, 2) != "HD") {
        context.Fail();
        messages.ShowMessage("",
                             "File move failed to move\r\n" + names.source + " to " + names.target +
                                 "\r\nFile not found in target location",
                             0);
        return;
    }
    // The target's folders are made only after the header test, so a refused file leaves no new
    // folders behind.
    MakeFolderPath(engine, Left(names.target, InStrRev(names.target, "\\") - 1));
    // An unreadable source or a refused target path also ends here, as the header test above lets
    // both through.
    if (!bytes || !target || !ReplaceFileWhole(*target, *bytes)) {
        context.Fail();
        messages.ShowMessage("Error", "Unable to move file", exclamationOk);
        return;
    }
    // The source goes last, so a failed write above leaves it where it was.
    std::filesystem::remove(sources.front(), error);
    context.Succeed();
}

// Sets neither success nor failure; a script that needs to know whether the file is gone can ask
// DirTest.
void KillFile(ScriptContext& context, const std::string& argument) {
    CmdKillFile(context.engine, CleanSubstitutedParts(context, argument));
}

void Kill(ScriptContext& context, const std::string& argument) {
    CmdKill(context.engine, CleanSubstitutedParts(context, argument));
}

// Succeeds when at least one regular file matches. A folder's own path fails, even when the folder
// exists; a pattern such as "C:\a\*" asks for files inside it.
void DirTest(ScriptContext& context, const std::string& argument) {
    const std::string path = UnderCurrentFolder(context.engine, Trim(CleanSubstitutedParts(context, argument)));
    if (MatchingFiles(context.engine, path).empty())
        context.Fail();
    else
        context.Succeed();
}

// Leaves the first match's modification time, in local time as day/month/year and a 24-hour clock,
// for the script to read. "Unknown" stands when nothing matches or the time cannot be read, and
// the success state is not set.
void DirDate(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    std::string text = "Unknown";
    const std::vector<std::filesystem::path> files = MatchingFiles(engine, path);
    std::error_code error;
    if (!files.empty()) {
        struct stat status {};
        if (::stat(files.front().c_str(), &status) == 0) {
            const std::time_t seconds = status.st_mtime;
            std::tm local{};
            localtime_r(&seconds, &local);
            char buffer[32];
            std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
            text = buffer;
        }
    }
    engine.scripts().CommandValues.DirDateText = text;
}

// Takes "parent,name" or a name alone: "C:\a,b" makes "C:\a\b". Only the last level is made, so
// unlike MakeFolderPath it fails when the parent is missing.
void CreateDirectory(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string cleaned = CleanSubstitutedParts(context, argument);
    const int comma = InStr(cleaned, ",");
    std::string parent = comma > 0 ? Trim(Left(cleaned, comma - 1)) : std::string();
    const std::string name = Trim(comma > 0 ? Mid(cleaned, comma + 1) : cleaned);
    if (!parent.empty() && Right(parent, 1) != "\\") parent += "\\";
    const std::string path = UnderCurrentFolder(engine, parent + name);
    // An empty name counts as made: the command succeeds and creates nothing.
    bool made = name.empty();
    if (!made) {
        const std::optional<std::filesystem::path> folder = ConfinedHostPath(engine, path);
        std::error_code error;
        // An existing folder is a failure: scripts test for it this way.
        made = folder && std::filesystem::create_directory(*folder, error) && !error;
    }
    if (made) {
        context.Succeed();
        return;
    }
    context.Fail();
    if (!CodeIsOneOf(engine.session().CompanyCode, quietFolderEditions))
        engine.messages().ShowMessage("Error", "Unable to create directory", exclamationOk);
}

// Appends one line to a file, making the file and its folders when they are missing. The text
// after the first comma is the line, later commas included: "log.txt,a, b" adds "a, b".
void WriteToFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string cleaned = CleanUnansweredMarkers(argument);
    const int comma = InStr(cleaned, ",");
    if (comma == 0) {
        engine.messages().ShowMessage("Script Error", "Missing Parameter in script for Write to File", exclamationOk);
        return;
    }
    // The file name's parts taken from answers are made safe; the line is kept as written.
    const std::string safe = CleanUnansweredMarkers(CleanSubstitutedParts(context, argument));
    // The comma is looked for again because cleaning can change the text's length. The lower limit
    // of 1 gives an empty name, not a negative length, if no comma is left.
    const int safeComma = std::max(1, InStr(safe, ","));
    const std::string name = UnderCurrentFolder(engine, WithoutBlanks(Left(safe, safeComma - 1)));
    const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, name);
    // A path outside the configured folders is dropped without a message or a failure.
    if (!host) return;
    std::error_code error;
    if (host->has_parent_path()) std::filesystem::create_directories(host->parent_path(), error);
    // Binary mode keeps the CR LF written below exactly as given on any platform.
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    out << Mid(cleaned, comma + 1) << "\r\n";
}

void WriteToIni(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int first = InStr(argument, ",");
    // Only the first two commas divide the argument, so the value may hold commas: "A,Key,1,2" has
    // them at 2 and 6, which gives the key 6 - 2 - 1 = 3 characters and leaves "1,2" as the value.
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    if (second == 0) return;
    const std::string section = Left(argument, first - 1);
    const std::string key = Mid(argument, first + 1, second - first - 1);
    // Closes the gap that a blank-padded answer leaves before an extension: "will .xmv" is written
    // as "will.xmv". It works on the whole value, so "a . b" becomes "a. b" too.
    const std::string value = Replace(Replace(Mid(argument, second + 1), " .xmv", ".xmv"), " .", ".");
    const std::string& file = context.scripts.Settings.IniFilePath;
    if (file.empty()) return;
    if (const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, UnderCurrentFolder(engine, file)))
        (void)IniFile(*host).write(section, key, value);  // the command reports nothing either way
}

void IniSync(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    if (!CodeIsOneOf(engine.session().CompanyCode, iniSyncEditions)) return;
    CrossReference& settings = engine.crossReference();
    const std::string remote = settings.AccessCrossReference(3, "Remote Path");
    // A remote path without a drive, an empty one included, ends the command silently. In
    // "Z:\data\files" the drive mark is at 2, the search from 4 finds the next backslash at 8, and
    // the folder is "Z:\data".
    const int root = InStr(remote, ":\\");
    if (root == 0) return;
    // The remote share is the drive and the first folder after it.
    const int end = InStr(remote, "\\", root + 2);
    const std::string folder = end > 0 ? Left(remote, end - 1) : remote;
    // A bare "Z:\" keeps its backslash, so a second one is added only when the folder lacks it.
    const std::string file = (Right(folder, 1) == "\\" ? folder : folder + "\\") + "a3comp.ini";
    // Stays empty when the write succeeds. A problem is shown to the user only; the script's
    // success state is not changed.
    std::string problem;
    const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, file);
    if (!host)
        problem = "The remote folder " + folder + " is outside the configured folders";
    else if (!IniFile(*host).write("System Parameters", "<0,0>Default Year",
                                   settings.AccessCrossReference(3, "Default Year")))
        problem = "The file " + file + " could not be written";
    if (!problem.empty())
        engine.messages().ShowMessage(
            "Script Error",
            "An error :\r\n" + problem +
                "\r\noccured then trying to synchronise the A3Comp.INI file with the remote PC",
            exclamationOk);
}

// Clearing the folder also makes CmdKill do nothing until a folder is set again.
void ListMirrorFiles(Engine& engine) {
    FileListModel& list = engine.scripts().FileList;
    list.Folder.clear();
    list.Pattern = "*.wq1;*.wq2";
    list.Position = -1;
}

void SetFileMode(ScriptContext& context, const std::string& argument) {
    context.scripts.FileList.TransferMode = argument;
}

// The folder set here is also the one CmdKill deletes in. A missing folder is refused before the
// list is touched, so the former folder then stays in force for both.
void SetFilePath(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    std::string path = CleanSubstitutedParts(context, argument);
    // The word must match exactly, in capitals and without blanks around it; anything else is
    // taken as a path.
    if (path == "INBOX") path = CurrentFolderPath(engine) + "inbox\\";
    if (IsFolderMissing(engine, path) != 0) {
        engine.messages().ShowMessage("Path Error", "Invalid filepath " + path + "\r\nFilepath NOT set", exclamationOk);
        return;
    }
    FileListModel& list = context.scripts.FileList;
    list.Folder = path;
    list.SetByScript = true;
    list.Position = -1;
}

// The pattern is stored untrimmed and the list's position is left alone, unlike in SetFilePath.
// CmdKill does not look at it: its own argument decides what is deleted.
void SetFilePattern(ScriptContext& context, const std::string& argument) {
    context.scripts.FileList.Pattern = argument;
}

}  // namespace torvaline
