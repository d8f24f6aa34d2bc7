// The folder picker's model (drives, folders, the value it edits) and the product path
// window's model, which writes every folder to [Default Paths].
#include "session/dialogs/path_dialogs.h"

#include <filesystem>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Editions whose path dialog shows the sub path, "None" when unset.
constexpr CodeList subPathEditions = "a5";

// ProductPathWindow::ok passes this code to ShowFileError when one of the checked folders cannot
// be read.
constexpr int pathNotFound = 76;

// One row of picker texts, matched by exact text against PathKind. A kind without a row keeps the
// default caption and label given in the class.
struct KindTexts {
    const char* kind;
    const char* caption;
    const char* label;
};

constexpr KindTexts kindTexts[] = {
    {"charity", "Charity Database", "Select source drive and directory"},
    {"database", "Database File", "Select source drive and directory"},
    {"proddatabase", "Database File", "Select source drive and directory"},
    {"source", "File Source", "Select source drive and directory"},
    {"prodsource", "File Source", "Select source drive and directory"},
    {"destination", "File Destination", "Select destination drive and directory"},
    {"datapath", "Data Source", "Select Data drive and directory source"},
};

// The separator added follows the path's first character: "/srv/forms" becomes "/srv/forms/" and
// "D:\Forms" becomes "D:\Forms\". An empty folder stays empty, so an unset path does not turn into
// a root, and front() and back() are never called on an empty string.
std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return folder;
    const char last = folder.back();
    if (last == '\\' || last == '/') return folder;
    return folder + (folder.front() == '/' ? "/" : "\\");
}

// Takes off one trailing separator at most: "D:\Forms\" becomes "D:\Forms". A text of one
// character is returned as it is, which keeps the root "/" from becoming empty.
std::string withoutSeparator(const std::string& folder) {
    if (folder.size() <= 1) return folder;
    const char last = folder.back();
    if (last != '\\' && last != '/') return folder;
    // A drive's root keeps its single separator.
    if (folder.size() == 3 && folder[1] == ':') return folder;
    return folder.substr(0, folder.size() - 1);
}

// extension() includes the dot, so a size of 4 means three characters after it, and index 3 is the
// last of them. "smith.pa1" counts, "smith.pa3" and "smith.p1" do not.
bool isQuestionnaireFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension.size() == 4 && (extension[3] == '1' || extension[3] == '2');
}

IniFile productIni(Engine& engine) { return IniFile(engine.paths().toHost(engine.company().ProductIniPath)); }

bool readable(Engine& engine, const std::string& folder) { return IsFolderMissing(engine, folder) == 0; }

}  // namespace

// Compares the first two characters of each row with the product code and returns the first match.
// The search starts at 1, which leaves 0 free to mean no match; ProductPathWindow::ok tests for
// that before it stores the product's own paths.
int CurrentProductRow(Engine& engine) {
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row)
        if (Left(engine.catalogue().ProductRows[static_cast<std::size_t>(row)], 2) == engine.session().ProductCode)
            return row;
    return 0;
}

// PathKind must be set before this runs, because the texts, the visible parts and the starting
// folder all depend on it.
DrivePathWindow::DrivePathWindow(Engine& engine) : engine_(engine) {
    Session& session = engine.session();
    // Read before the next line clears it: PendingAction brings the opener in and later carries
    // the outcome out.
    fromExplorer_ = session.PendingAction == "explorer";
    session.PendingAction.clear();
    const std::string& kind = engine.sessions().PathKind;
    for (const KindTexts& texts : kindTexts) {
        if (kind != texts.kind) continue;
        caption = texts.caption;
        label = texts.label;
    }
    if (kind == "datapath" || kind == "destination") setAsDefaultVisible = false;
    if (fromExplorer_) setAsDefaultVisible = false;
    if (kind == "datapath") documentsCountVisible = false;
    // Drive C is listed even when its folder does not exist, so the box is never empty. Other
    // letters need a mapped directory; the error_code form makes an absent one give false instead
    // of throwing.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::error_code error;
        if (letter == 'C' || std::filesystem::is_directory(engine.paths().driveFolder(letter), error))
            drives.push_back(letter);
    }
    const std::string start = value();
    // A stored "d:\docs" selects D. A value without a drive letter, such as "/home/docs" or an
    // empty one, selects the path mapper's current drive.
    drive = start.size() >= 2 && start[1] == ':' ? UCaseChar(start[0]) : engine.paths().currentDrive();
    rememberedDrive_ = drive;
    // An unset value starts at "." as the path mapper resolves it. Going through changeFolder also
    // fills the document count for the first display.
    changeFolder(engine.paths().toHost(start.empty() ? std::string(1, '.') : start).string());
}

// Returns the setting itself, not a copy, so ok and setAsDefault change the session or company by
// assigning to the result. PathKind is read again at each call and must stay the same while the
// window is open. "source" has no test of its own: it and any unlisted kind reach SourcePath at
// the end.
std::string& DrivePathWindow::value() {
    Session& session = engine_.session();
    CompanyConfig& company = engine_.company();
    const std::string& kind = engine_.sessions().PathKind;
    const auto row = static_cast<std::size_t>(CurrentProductRow(engine_));
    if (kind == "charity") return session.CharityPath;
    if (kind == "database") return session.DatabasePath;
    if (kind == "proddatabase") return company.ProductDatabasePaths[row];
    if (kind == "prodsource") return company.ProductSourcePaths[row];
    if (kind == "destination") return session.ExplorerPath;
    if (kind == "datapath") return session.NewDataPath;
    return session.SourcePath;
}

std::string DrivePathWindow::driveFolder(char letter) const { return engine_.paths().driveFolder(letter).string(); }

// Counts only regular files directly in the folder, not those in subfolders. A folder that cannot
// be opened gives no entries, so the count stays 0, but it still becomes the folder shown.
void DrivePathWindow::changeFolder(const std::string& hostFolder) {
    folder = withoutSeparator(hostFolder);
    documentsFound = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "/" : folder, error))
        if (entry.is_regular_file(error) && isQuestionnaireFile(entry.path())) ++documentsFound;
}

void DrivePathWindow::changeDrive(char letter) {
    const std::string target = driveFolder(letter);
    std::error_code error;
    if (!std::filesystem::is_directory(target, error)) {
        if (ShowFileError(engine_, 71) == ButtonCancel) {
            drive = rememberedDrive_;
            return;
        }
    }
    drive = letter;
    // Updated only after the change is accepted, so it holds the letter that Cancel in the file
    // error goes back to.
    rememberedDrive_ = letter;
    const std::string& kind = engine_.sessions().PathKind;
    // For the remaining kinds only the drive letter changes and the folder shown stays as it was.
    if (kind != "database" && kind != "source" && kind != "destination") return;
    const std::string& current = value();
    // Returning to the drive of the stored value shows the stored folder again. With "C:\Docs\"
    // stored, choosing D shows the folder mapped to D, and choosing C after that shows Docs, not
    // the folder mapped to C.
    const char currentDrive =
        current.size() >= 2 && current[1] == ':' ? UCaseChar(current[0]) : engine_.paths().currentDrive();
    changeFolder(currentDrive == letter ? engine_.paths().toHost(current).string() : target);
}

// The setting gets the folder with a trailing separator, while PendingAction gets it as shown,
// without one unless it is a root. The choice is kept in memory here; the INI file is not written.
void DrivePathWindow::ok() {
    const std::string stored = withSeparator(folder);
    value() = stored;
    // A product's destination follows its source folder, the same rule ProductPathWindow::ok
    // applies when it saves.
    if (engine_.sessions().PathKind == "prodsource")
        engine_.company().ProductDestinationPaths[static_cast<std::size_t>(CurrentProductRow(engine_))] = stored;
    engine_.session().PendingAction = folder;
    closed = true;
}

// Stores the folder and also writes it to the INI file, for the kinds "database" and "source";
// with another kind the window just closes. PendingAction is left empty, which callers can tell
// from the folder that ok leaves and from the cancel mark.
void DrivePathWindow::setAsDefault() {
    const std::string& kind = engine_.sessions().PathKind;
    if (kind == "database" || kind == "source") {
        value() = withSeparator(folder);
        (void)productIni(engine_).write("Default Paths", kind == "database" ? "Database Path" : "Source Path", value());
    }
    engine_.session().PendingAction.clear();
    closed = true;
}

// Nothing has to be put back: changing drive or folder alters only the window's own fields, and
// the setting is written by ok and setAsDefault alone.
void DrivePathWindow::cancel() {
    engine_.session().MarkCancelled();
    closed = true;
}

// The kind has to be stored before the window is built, since the constructor already reads it
// through value(). It stays in PathKind after the window closes.
void ShowDrivePathWindow(Engine& engine, const std::string& kind) {
    engine.sessions().PathKind = kind;
    DrivePathWindow window(engine);
    engine.ui().showModalWindow("drivepath", window);
}

ProductPathWindow::ProductPathWindow(Engine& engine) : engine_(engine) {
    Session& session = engine.session();
    // These copies must be taken before the INI values are read below, which may replace
    // SourcePath and DatabasePath. Cancel then restores the folders in use before the window
    // opened, not those from the INI file.
    keptDataPath_ = session.SourcePath;
    keptDatabasePath_ = session.DatabasePath;
    keptNewDataPath_ = session.NewDataPath;
    keptCharityPath_ = session.CharityPath;
    productRow_ = CurrentProductRow(engine);
    const auto row = static_cast<std::size_t>(productRow_);
    productDocumentPath = engine.company().ProductSourcePaths[row];
    productDatabasePath = engine.company().ProductDatabasePaths[row];
    productNote = "Note: The following paths are specific to this " + UCase(session.ProductCode) +
                  " actvity,\r\n           and will override the above settings";
    const IniFile ini = productIni(engine);
    companyIniPath = ini.read("Default Paths", "Company INI Path");
    if (const std::string files = ini.read("Default Paths", "Server Files"); !files.empty()) serverFiles = files;
    if (const std::string database = ini.read("Default Paths", "Server Database"); !database.empty())
        serverDatabase = database;
    const std::string device = ini.read("Default Paths", "Default Device");
    // "Local" and "Server" both switch to the server layout; an empty or different entry means the
    // plain one. The flag picks the pair of keys read next, and ok writes back under the same
    // pair, so the two places must change together.
    serverDevice = device == "Local" || device == "Server";
    const std::string documents = ini.read("Default Paths", serverDevice ? "Local Files" : "Source Path");
    const std::string database = ini.read("Default Paths", serverDevice ? "Local Database" : "Database Path");
    // An empty INI entry leaves the folder the session already has.
    if (!documents.empty()) session.SourcePath = documents;
    if (!database.empty()) session.DatabasePath = database;
    subPath = ini.read("Default Paths", "Sub Path");
    if (CodeIsOneOf(session.CompanyCode, subPathEditions) && subPath.empty()) subPath = "None";
    subPathVisible = CodeIsOneOf(session.CompanyCode, subPathEditions);
    databaseRowVisible = !engine.sessions().TrackerMode;
    charityRowVisible = IsWillProduct(session);
}

// The four typing methods store the text unchecked in the session, where the matching getters read
// it back. Separators and readability are dealt with in ok.
void ProductPathWindow::typeDocumentPath(const std::string& text) { engine_.session().SourcePath = text; }
void ProductPathWindow::typeDatabasePath(const std::string& text) { engine_.session().DatabasePath = text; }
void ProductPathWindow::typeKnowledgeBasePath(const std::string& text) { engine_.session().NewDataPath = text; }
void ProductPathWindow::typeCharityPath(const std::string& text) { engine_.session().CharityPath = text; }
std::string ProductPathWindow::documentPath() const { return engine_.session().SourcePath; }
std::string ProductPathWindow::databasePath() const { return engine_.session().DatabasePath; }
std::string ProductPathWindow::knowledgeBasePath() const { return engine_.session().NewDataPath; }
std::string ProductPathWindow::charityPath() const { return engine_.session().CharityPath; }

// The two product boxes hold copies of the company's paths and have to be refreshed after the
// picker. The other folder boxes read the session directly, so they show the picker's result
// without further work.
void ProductPathWindow::browse(const std::string& kind) {
    ShowDrivePathWindow(engine_, kind);
    const auto row = static_cast<std::size_t>(productRow_);
    if (kind == "prodsource") productDocumentPath = engine_.company().ProductSourcePaths[row];
    if (kind == "proddatabase") productDatabasePath = engine_.company().ProductDatabasePaths[row];
}

// Works in a fixed order: complete the separators, check the folders, then store and write. An
// unreadable folder returns false before the company settings or the INI file are touched, and the
// window stays open for a correction.
bool ProductPathWindow::ok() {
    Session& session = engine_.session();
    for (std::string* folder : {&session.SourcePath, &session.NewDataPath, &session.DatabasePath, &session.CharityPath})
        *folder = withSeparator(*folder);
    for (const std::string* folder :
         {&session.SourcePath, &session.NewDataPath, &session.DatabasePath, &session.CharityPath}) {
        if (!readable(engine_, *folder)) {
            ShowFileError(engine_, pathNotFound);
            return false;
        }
    }
    CompanyConfig& company = engine_.company();
    const auto row = static_cast<std::size_t>(productRow_);
    // Row 0 means the current product is not in the table, so there is no entry of its own to
    // store.
    if (productRow_ > 0) {
        company.ProductSourcePaths[row] = productDocumentPath;
        company.ProductDatabasePaths[row] = productDatabasePath;
    }
    IniFile ini = productIni(engine_);
    const auto write = [&ini](const std::string& key, const std::string& text) {
        (void)ini.write("Default Paths", key, text);
    };
    write("Company INI Path", companyIniPath);
    write("Sub Path", subPath);
    if (!serverDevice) {
        write("Source Path", session.SourcePath);
        // The destination follows the document folder. This has to precede the next write, which
        // takes its text from ExplorerPath.
        session.ExplorerPath = session.SourcePath;
        write("Destination Path", session.ExplorerPath);
        write("Data Path", session.NewDataPath);
        write("Database Path", session.DatabasePath);
        write("Charity Path", session.CharityPath);
        if (productRow_ > 0) {
            // The product's keys are the general names with the code joined on without a space:
            // for "pa" the first is "Source Pathpa".
            const std::string& code = session.ProductCode;
            write("Source Path" + code, productDocumentPath);
            company.ProductDestinationPaths[row] = productDocumentPath;
            write("Destination Path" + code, productDocumentPath);
            write("Database Path" + code, productDatabasePath);
        }
    } else {
        // In the server layout the session's document and database folders go under the "Local"
        // keys, where the constructor looks for them. The plain source, destination and database
        // keys, and the product's own, are left as they are.
        write("Server Files", serverFiles);
        write("Server Database", serverDatabase);
        write("Local Files", session.SourcePath);
        write("Local Database", session.DatabasePath);
        write("Data Path", session.NewDataPath);
        write("Charity Path", session.CharityPath);
    }
    // Comes after the new folders are in the session and the INI file, so the product tables are
    // set up with those in place.
    engine_.kbTables().InitProductTables();
    saved = true;
    closed = true;
    return true;
}

void ProductPathWindow::cancel() {
    // Cancel undoes what typing changed: the folders in use are those the window found.
    Session& session = engine_.session();
    // The names are easy to mix up: keptDataPath_ belongs to SourcePath, and keptNewDataPath_ to
    // NewDataPath.
    session.SourcePath = keptDataPath_;
    session.DatabasePath = keptDatabasePath_;
    session.NewDataPath = keptNewDataPath_;
    session.CharityPath = keptCharityPath_;
    closed = true;
}

// Capital and small letters act alike. In each case `flipped` takes the switch's new state, not
// whether it changed, and the message is built from it. A letter without a case returns before any
// message.
void ProductPathWindow::ctrlKey(char letter) {
    QuestionnaireSessions& sessions = engine_.sessions();
    bool flipped = false;
    std::string what;
    switch (UCaseChar(letter)) {
        case 'A':
            flipped = engine_.scripts().ToggleScriptNameTrace();
            what = "Show Script";
            break;
        case 'B':
            flipped = sessions.ShowScriptLineTrace = !sessions.ShowScriptLineTrace;
            what = "Show Script Lines";
            break;
        case 'D':
            flipped = sessions.LogTimes = !sessions.LogTimes;
            what = "Database Timer Log";
            break;
        case 'F':
            flipped = sessions.ShowSnapTrace = !sessions.ShowSnapTrace;
            what = "Show Fields Returned";
            break;
        case 'S': {
            int& trace = engine_.database().settings.ShowSqlTrace;
            // This switch is a number, not a bool: 0 becomes 1, and any other value, say 2,
            // becomes 0.
            trace = trace == 0 ? 1 : 0;
            flipped = trace != 0;
            what = "SQL";
            break;
        }
        case 'T': {
            bool& testing = engine_.session().TestingMode;
            testing = !testing;
            flipped = testing;
            what = "TESTING";
            break;
        }
        default: return;
    }
    engine_.messages().ShowMessage("Note", what + (flipped ? " is ON" : " is OFF"), 0);
}

// `saved` is set only at the end of a successful ok, so Cancel and the close box both give false.
bool ShowProductPathWindow(Engine& engine) {
    ProductPathWindow window(engine);
    engine.ui().showModalWindow("ProductPath", window);
    return window.saved;
}

}  // namespace torvaline
