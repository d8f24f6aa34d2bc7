// The Help menu's files. Each edition's help is a help file in the new-file folder; on this
// system a help file's pages stand in a folder of the file's base name beside it, one HTML
// page per help context ("zztorv/4000.html" for "zztorv.chm"), shown in the program's own
// help window. A help file without such a folder is handed to the desktop's viewer.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The help file of the edition, as a stored path in NewDataPath: the fixed files of
// f8/h2/g3/h5, f9 and f2; else the edition's "<edition>torv.chm", its "<edition>torv.hlp",
// or the common help file, the first that exists.
std::string ChooseHelpFile(Engine& engine);

// Shows the help file at `context` (0: its contents page "index.html", else the entry
// page 4000). False, with nothing shown, when neither the page nor the file exists.
[[nodiscard]] bool OpenHelpFile(Engine& engine, const std::string& storedPath, int context);
// OpenHelpFile, with "Help File Error" naming the file when nothing could be shown.
void ShowHelp(Engine& engine, const std::string& storedPath, int context);

// The file names a help sheet, help page or picture may have: a plain name (no folder,
// no drive) of a file that exists in NewDataPath; "" for any other.
std::string DataFileInNewDataPath(Engine& engine, const std::string& name);

}  // namespace torvaline
