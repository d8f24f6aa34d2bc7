// The list is rebuilt in five places: every place equal to the new path is emptied, the
// places move down one, the new path takes place 1, and the non-empty places are packed to
// the front; places 1 to 4 are written back.
#include "session/files/recent_files.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "session/files/file_dialogs.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Moves file paths between an ini file, the list in the session state and the menu, and opens a
// listed file again. The ini file is the authority: AddRecentFile reloads the list from it before
// changing anything, then shows the result through refreshMenu, which reads only memory.
// OpenRecentFile runs its checks before it touches the session, and hands the path to
// AddRecentFile after the open. GetDefaultFileName stands apart and only reads the session and the
// answer store.
constexpr const char* recentSection = "Last Four By Product";
constexpr int menuPlaces = 4;

std::string placeKey(int place) { return "Last" + std::to_string(place); }

void refreshMenu(Engine& engine) {
    MainCommands& commands = engine.commands();
    const auto& places = engine.sessions().RecentFiles;
    bool any = false;
    for (int place = 1; place <= menuPlaces; ++place) {
        const std::string& path = places[static_cast<std::size_t>(place)];
        const std::string item = "MnuLast4_" + std::to_string(place);
        commands.SetMenuItemVisible(item, !path.empty());
        commands.SetMenuCaption(item, path);
        // The separator line shows as soon as one place is filled, so an empty list leaves no
        // stray line.
        any = any || !path.empty();
    }
    commands.SetMenuItemVisible("Last4Line", any);
}

}  // namespace

std::filesystem::path RecentFilesIniPath(Engine& engine) { return engine.configFolder() / "last4.ini"; }

// `path` must not refer to an entry of RecentFiles itself, because the entries are overwritten
// while it is still being read.
void AddRecentFile(Engine& engine, const std::string& path) {
    auto& places = engine.sessions().RecentFiles;
    IniFile ini(RecentFilesIniPath(engine));
    for (int place = 1; place <= menuPlaces; ++place)
        places[static_cast<std::size_t>(place)] = ini.read(recentSection, placeKey(place));
    places[5].clear();
    if (!path.empty()) {
        for (std::string& place : places)
            if (place == path) place.clear();
        // Runs from the bottom up so that no entry is overwritten before it is copied. Place 5
        // catches the old fourth entry, which packing brings back when a duplicate left a gap: A,
        // B, C, D with C added becomes C, A, B, empty, D and then C, A, B, D.
        for (int place = 5; place >= 2; --place)
            places[static_cast<std::size_t>(place)] = places[static_cast<std::size_t>(place - 1)];
        places[1] = path;
        std::size_t kept = 1;
        for (std::size_t place = 1; place <= 5; ++place) {
            if (places[place].empty()) continue;
            // Copied before clearing, since `kept` equals `place` until the first gap and the
            // entry then goes back where it was.
            const std::string moved = places[place];
            places[place].clear();
            places[kept++] = moved;
        }
        std::error_code ignored;
        std::filesystem::create_directories(RecentFilesIniPath(engine).parent_path(), ignored);
        // The first failed write ends the loop, while the list in memory and the menu still show
        // the new order.
        for (int place = 1; place <= menuPlaces; ++place)
            if (!ini.write(recentSection, placeKey(place), places[static_cast<std::size_t>(place)])) break;
    }
    places[5].clear();
    refreshMenu(engine);
}

void OpenRecentFile(Engine& engine, const std::string& path) {
    std::error_code error;
    // Only this check uses the mapped host path; the session and the list keep the path as given.
    // A missing file stays in the list.
    if (!std::filesystem::is_regular_file(engine.paths().toHost(path), error)) {
        engine.messages().ShowMessage("File Open Error", "Unable to locate the file \r\n'" + path + "'", 48);
        return;
    }
    // Another file replaces the open interview only once its changes are saved or given up.
    if (ConfirmSaveChanges(engine, 0) == "Cancel") return;
    Session& session = engine.session();
    std::string folder, name;
    SplitChosenPath(path, folder, name);
    if (folder.empty()) folder = engine.paths().homeFolder().string() + "/";
    session.SourcePath = folder;
    session.CurrentFileName = name;
    OpenChosenQuestionnaire(engine, "read data");
    AddRecentFile(engine, path);
    // Comes last, so the freshly opened file starts without the unsaved-changes mark.
    SetSaveEnabled(engine, false);
}

std::string GetDefaultFileName(Engine& engine) {
    const std::string& storeName = engine.systemOptions().FilePrefixStore;
    if (InStr(LCase(engine.session().CurrentFileName), "unnamed.") == 0 || Trim(storeName).empty()) return {};
    const std::string value = engine.store().Look(storeName);
    if (value.empty()) return {};
    // Drops the first two characters of the answer: "AB1234" gives "1234_".
    std::string prefix = Mid(LCase(value + "_"), 3);
    // These editions append a second answer, in its own letter case, so "1234_" with "Xy" gives
    // "1234_Xy_".
    if (CodeIsOneOf(engine.session().CompanyCode, FilePrefixStoreEditions))
        prefix += engine.store().Look("~ANSIN12") + "_";
    return prefix;
}

}  // namespace torvaline
