// The run keeps what it changes of the program (MigrationMode, the data path, the current
// file name and the activity) and puts it back when it ends, so that after a run the user
// is where they were before it. A row is marked exported only when its PDF exists and holds
// something.
#include "exchange/export/export_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/export/pdf_join.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "script/commands/files/document_commands.h"
#include "script/commands/files/file_commands.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The powers of attorney the export names as such.
constexpr CodeList powerOfAttorneyExportProducts = "lp pw";
// The products whose client is named by AFP1, by AFP100's choice of -ANSIN12 or AFP1, and by
// ANSIN12.
constexpr CodeList afpNameProducts = "lw";
constexpr CodeList chosenNameProducts = "ew sj";
constexpr CodeList clientNameProducts = "pa wq wi";

constexpr const char* WindowCaption = "Export to PDF";
// The extensions the folder list shows when the window opens.
constexpr std::array<const char*, 7> listedExtensions = {"wq1", "wq2", "lp1", "pw1", "eg1", "ew1", "ew2"};

// A path without a backslash is taken to be a bare file name and comes back whole.
std::string afterLastBackslash(const std::string& path) {
    const int cut = InStrRev(path, "\\");
    return cut > 0 ? Mid(path, cut + 1) : path;
}

bool isOneBlankOrEmpty(const std::string& text) { return text.empty() || text == " "; }

bool isPowerOfAttorney(const std::string& product) { return CodeIsOneOf(product, powerOfAttorneyExportProducts); }

// The client's name answer that must be given before a file is exported; "" for products
// that have none.
std::string nameAnswerOf(Engine& engine, const std::string& product) {
    AnswerStore& store = engine.store();
    // Reading from the third character drops the two characters in front of the answer itself.
    const auto answer = [&](const char* name) { return Trim(Mid(store.Look(name, "ANY"), 3)); };
    if (CodeIsOneOf(product, afpNameProducts)) return answer("AFP1");
    if (CodeIsOneOf(product, chosenNameProducts)) return answer("AFP100") == "A" ? answer("-ANSIN12") : answer("AFP1");
    if (CodeIsOneOf(product, clientNameProducts)) return answer("ANSIN12");
    return {};
}

// The final error test matters: when file_size fails it returns the largest possible number, which
// would pass the test for more than zero.
bool holdsSomething(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

// Retry and Cancel with the error icon.
constexpr int RetryCancelError = 5 + 16;

// The drive letter a stored path begins with, else the current drive.
char driveOf(const std::string& path, char current) {
    // "c:\data" gives 'C', while a path that begins with "\\" or a folder name gives the current
    // drive.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    return current;
}

}  // namespace

// "C:\data\smith.lp1" becomes "smith_dot_lp1.PDF". Keeping the extension in the name stops
// smith.lp1 and smith.lp2 from sharing one PDF. ExportPDF creates the file and exportRow records
// it through this one function, so the two names agree.
std::string ExportPdfName(const std::string& interviewPath) {
    return Replace(afterLastBackslash(interviewPath), ".", "_dot_") + ".PDF";
}

Export2PDF::Export2PDF(Engine& engine) : engine_(engine), clientXml_(engine) {}

// The parts are joined as they stand, so DatabasePath must end with its own backslash. The result
// is the program's form of the path; it goes through the path mapper before a file is opened.
std::string Export2PDF::databaseFile() const {
    return engine_.session().DatabasePath + engine_.database().settings.DbName + ".mdb";
}

int Export2PDF::filesInFolder(const std::string& folder) const {
    int count = 0;
    std::error_code error;
    // With an error code given, a folder that cannot be read yields no entries instead of
    // throwing, so the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator(engine_.paths().toHost(folder), error)) {
        if (!entry.is_regular_file(error)) continue;
        // The extension arrives with its dot, so reading from the second character turns ".WQ1"
        // into "wq1" for the comparison.
        const std::string extension = LCase(Mid(entry.path().extension().string(), 2));
        for (const char* listed : listedExtensions) count += extension == listed ? 1 : 0;
    }
    return count;
}

void Export2PDF::Form_Load() {
    Session& session = engine_.session();
    FolderListPath = session.SourcePath;
    // OpeningDrive is kept apart from Drive because DriveChange falls back to it when a drive
    // cannot be reached.
    Drive = OpeningDrive = driveOf(FolderListPath, engine_.paths().currentDrive());
    FileCount = filesInFolder(FolderListPath);
    if (setExportUtilityMode) setExportUtilityMode(true);
    MigrateVisible = false;
    // Shows the number of files in the folder for now; a successful RefreshData replaces it with
    // the number of tracking rows.
    RecordsFound = std::to_string(FileCount);
    OutputFolder = session.SourcePath + ExportedPdfFolder;
    GridVisible = false;
    // Painted while the grid and the export button are hidden, before RefreshData goes through
    // every row.
    if (repaint) repaint();
    RefreshData();
    GridVisible = true;
    MigrateVisible = true;
    UserMsg.clear();
    // The folder must both exist or be made and accept files. Otherwise the window still opens
    // with its list, but exporting is disabled after the message.
    if (MakeFolder(engine_, OutputFolder) && TestFolderWritable(engine_, OutputFolder)) return;
    engine_.messages().ShowMessage(WindowCaption,
                                   "You do not appear to have permissions to write to the folder " + OutputFolder, 0);
    MigrateEnabled = false;
}

void Export2PDF::RefreshData() {
    SelectExportDatabase(engine_);
    (void)DefineTrackingTable(engine_);
    std::string error;
    bool columnMissing = false;
    // Remembered so that ExportClient2XML later reads the same database that the listed rows came
    // from, even if the settings change during the run.
    refreshedDatabase_ = databaseFile();
    if (!tracking.open(engine_.paths().toHost(refreshedDatabase_), TrackingFilter({true, true, true, true, true, true}),
                       error, columnMissing)) {
        engine_.messages().ShowMessage(WindowCaption,
                                       columnMissing
                                           ? "An error occured reading the database. \r Some new columns required for "
                                             "the export are missing."
                                           : "An error occured reading the database",
                                       0);
        return;
    }
    // The same store is handed to every ResolveLongFilePath call below; emptying it keeps results
    // of an earlier refresh out of this one.
    found.clear();
    tracking.beginWrites();
    for (int position = 1; position <= tracking.RecordCount(); ++position) {
        if (isOneBlankOrEmpty(tracking.value(position, TrackClient)))
            (void)tracking.write(position, TrackClient, NoNameText);
        (void)tracking.write(
            position, TrackLongPath,
            ResolveLongFilePath(engine_, found, tracking.value(position, TrackFilePath),
                                tracking.value(position, TrackFileName), tracking.value(position, TrackFileType)));
    }
    tracking.commitWrites();
    // Rows count from 1, so 0 means that there is no current row.
    tracking.current = tracking.RecordCount() > 0 ? 1 : 0;
    refreshedCount_ = tracking.RecordCount();
    RecordsFound = std::to_string(refreshedCount_);
    if (refreshedCount_ > 0) ProgressMax = refreshedCount_;
    // Both bounds at 0 mean that no range is chosen, which ExportButton_Click takes as the whole
    // list.
    RangeStart = 0;
    RangeEnd = 0;
}

void Export2PDF::closeBox() {
    if (setExportUtilityMode) setExportUtilityMode(false);
}

// A Ctrl press on top of a finished range drops that range, so the next clicks can build a new
// one. A press without Ctrl, or with at most one row selected, changes nothing here.
void Export2PDF::GridMouseDown(bool ctrl) {
    if (!ctrl || selected.size() <= 1) return;
    RangeStart = 0;
    RangeEnd = 0;
    selected.clear();
}

// A range is built in two steps. A click on row 3 sets RangeStart to 3 and RangeEnd to 0; a second
// pick of row 7 arrives as {3, 7}, sets RangeEnd to 7 and selects rows 3 to 7. Only the second
// entry is read for the end, so the rows are expected in the order they were picked.
void Export2PDF::GridMouseUp(const std::vector<int>& selectedRows) {
    selected = selectedRows;
    if (selected.empty()) return;
    if (selected.size() == 1) {
        RangeStart = selected.front();
        RangeEnd = 0;
        tracking.current = RangeStart;
        return;
    }
    RangeEnd = selected[1];
    // Picking upwards, row 7 and then row 3, gives the same range as picking downwards.
    if (RangeEnd < RangeStart) std::swap(RangeStart, RangeEnd);
    selected.clear();
    // The bound on RecordCount keeps rows that the list does not have out of the selection.
    for (int position = 1; position <= tracking.RecordCount() && position <= RangeEnd; ++position)
        if (position >= RangeStart) selected.push_back(position);
    tracking.current = RangeEnd;
}

void Export2PDF::FolderChange(const std::string& folder) {
    FolderListPath = folder;
    FileCount = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine_.paths().toHost(folder), error)) {
        const std::string extension = entry.path().extension().string();
        // The length of 4 includes the dot, so any three-character extension ending in 1 or 2
        // counts, such as ".lp1" or ".ab2". This is wider than the fixed list used by
        // filesInFolder.
        FileCount +=
            entry.is_regular_file(error) && extension.size() == 4 && (extension[3] == '1' || extension[3] == '2');
    }
    RecordsFound = std::to_string(FileCount);
}

std::vector<char> Export2PDF::Drives() const {
    std::vector<char> drives;
    std::error_code error;
    // C and the current drive are listed even when their folders are absent, so the drive on
    // display is among the choices.
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        if (drive == 'C' || drive == Drive || std::filesystem::is_directory(engine_.paths().driveFolder(drive), error))
            drives.push_back(drive);
    return drives;
}

void Export2PDF::DriveChange(char drive) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    Messages& messages = engine_.messages();
    std::error_code error;
    // Asks again until the drive's folder is there or the user gives up, so a medium can be
    // inserted between tries. Any answer but Retry returns Drive to the opening drive.
    while (!std::filesystem::is_directory(engine_.paths().driveFolder(drive), error)) {
        messages.ShowMessage(WindowCaption,
                             std::string(1, static_cast<char>(std::tolower(drive))) + ": is not accessible",
                             RetryCancelError);
        if (messages.MessageResult != ButtonRetry) {
            Drive = OpeningDrive;
            return;
        }
    }
    Drive = drive;
    FolderChange(std::string(1, drive) + ":\\");
}

std::vector<std::string> Export2PDF::SubFolders() const {
    std::vector<std::string> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine_.paths().toHost(FolderListPath), error))
        if (entry.is_directory(error)) folders.push_back(entry.path().filename().string());
    // Directory iteration promises no order. The sort compares character codes, so in ASCII
    // capitals come before small letters.
    std::sort(folders.begin(), folders.end());
    return folders;
}

void Export2PDF::ExportButton_Click() {
    // Without a range the whole list is exported, and only after a question; a chosen range starts
    // at once.
    if (RangeStart == 0 && RangeEnd == 0) {
        engine_.messages().ShowMessage(
            "Export",
            "You are about to export " + std::to_string(refreshedCount_) + " files\r\nDo you want to continue?", 4);
        if (engine_.messages().MessageResult == ButtonNo) return;
        selected.clear();
        for (int position = 1; position <= tracking.RecordCount(); ++position) selected.push_back(position);
    }
    // Rows 3 to 7 make 5 steps; a single row, whose RangeEnd is 0, makes 1.
    if (RangeStart > 0) ProgressMax = RangeEnd > 0 ? RangeEnd - RangeStart + 1 : 1;

    Session& session = engine_.session();
    // A reference, so the assignments below switch the interpreter's own flag for as long as the
    // rows are exported.
    bool& migrationMode = engine_.scripts().ScriptAbort;
    const bool wasMigrating = migrationMode;
    const std::string dataPath = session.SourcePath;
    const std::string fileName = session.CurrentFileName;
    const std::string product = session.ProductCode;
    migrationMode = true;
    // Counts only rows whose PDF was made. The first success therefore passes 1 to
    // ExportClient2XML and starts a new document there, however many rows failed before it.
    int clientCount = 0;
    // The loop walks its own copy, so a change to the selection during the run cannot disturb it.
    const std::vector<int> rows = selected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Such a row is passed over without an outcome, and the progress value jumps past it.
        if (rows[i] < 1 || rows[i] > tracking.RecordCount()) continue;
        tracking.current = rows[i];
        ProgressValue = static_cast<int>(i) + 1;
        if (repaint) repaint();
        exportRow(rows[i], clientCount);
    }
    migrationMode = wasMigrating;
    session.SourcePath = dataPath;
    session.CurrentFileName = fileName;
    // The rows may have switched to other products; switching back is skipped when the last one
    // already matches.
    if (session.ProductCode != product) SwitchActivity(engine_, product);
    engine_.messages().ShowMessage(WindowCaption, "Export now complete...", 0);
}

void Export2PDF::exportRow(int position, int& clientCount) {
    const std::string folder = tracking.value(position, TrackLongPath);
    const std::string fileType = tracking.value(position, TrackFileType);
    const std::string path = folder + tracking.value(position, TrackFileName) + "." + fileType;
    // ExportPDF builds its temporary folder from SourcePath, so this must be set before that call.
    // The folder text has to end in a backslash, since the path above is joined without one.
    engine_.session().SourcePath = folder;
    // The file type is product and person together: "lp1" gives the product "lp".
    ExportProductCode = Left(fileType, 2);
    std::error_code error;
    // The tracking row may hold the not-found text in place of a folder, and a file seen at the
    // last refresh may since have gone, so both are tested.
    if (EqualsNoCase(folder, FileNotFoundText) ||
        !std::filesystem::is_regular_file(engine_.paths().toHost(path), error)) {
        (void)tracking.write(position, TrackPdfError, FileNotFoundText);
        return;
    }
    if (!ExportPDF(path)) {
        (void)tracking.write(position, TrackPdfError, PdfNotMadeText);
        return;
    }
    (void)tracking.write(position, TrackPdfFile, OutputFolder + ExportPdfName(path));
    (void)tracking.write(position, TrackPdfError, " ");
    // By now the PDF's success is on record. A client that fails in the XML step gets its error in
    // a separate column and keeps its PDF marks.
    ++clientCount;
    clientXml_.ExportClient2XML(tracking, clientCount, refreshedDatabase_, OutputFolder);
}

bool Export2PDF::ExportPDF(const std::string& path) {
    Session& session = engine_.session();
    SwitchActivity(engine_, ExportProductCode);
    session.CurrentFileName = afterLastBackslash(path);
    std::string name = "LOAD", op = path, option;
    engine_.store().AccessStore(name, op, option);
    session.PendingAction = "read and finish";
    OpenQuestionnaire(engine_);
    if (repaint) repaint();
    // An interview whose client name is unanswered is not printed; exportRow then records it as a
    // PDF not made.
    if (nameAnswerOf(engine_, ExportProductCode) == UnansweredMarker) return false;
    const std::string pdfPath = OutputFolder + ExportPdfName(path);
    const std::filesystem::path pdfFile = engine_.paths().toHostForWriting(pdfPath);
    std::error_code error;
    // The old PDF goes first, so that the check at the end can only find a file made by this call.
    // A failed removal is not reported, as usually there is nothing to remove.
    std::filesystem::remove(pdfFile, error);
    if (!isPowerOfAttorney(ExportProductCode)) {
        PrintProductDocumentsToPdf(engine_, pdfPath);
        return holdsSomething(pdfFile);
    }
    const std::string temp = session.SourcePath + "temp\\";
    if (!MakeFolder(engine_, temp)) return false;
    // These names are the same for every row. Clearing them keeps a step that writes nothing from
    // being taken as done on the strength of the previous row's file.
    for (const char* file : {"LPAquest.pdf", "LPAform.pdf", "LPAappended.pdf"}) CmdKillFile(engine_, temp + file);
    PrintProductDocumentsToPdf(engine_, temp + "LPAquest.pdf");
    const std::filesystem::path quest = engine_.paths().toHost(temp + "LPAquest.pdf");
    if (!holdsSomething(quest)) return false;
    PdfForms& forms = engine_.printing().pdfForms();
    // The product and the hidden state are set before the form is loaded; loading, scripts and
    // overlay then follow in that order, each working on the same forms object.
    forms.PdfFormProduct = ExportProductCode;
    forms.WindowVisible = false;
    forms.Load_PDF_Form();
    forms.RunPdfFormScripts();
    if (!forms.OverlayPDFForm()) return false;
    const std::filesystem::path form = engine_.paths().toHostForWriting(temp + "LPAform.pdf");
    const std::filesystem::path joined = engine_.paths().toHostForWriting(temp + "LPAappended.pdf");
    std::string why;
    // The join runs only after the form has been written, because it reads that file as its second
    // part.
    if (!forms.WriteFilledForm(form, why) || !JoinPdfFiles(quest, form, joined, why)) return false;
    // The output folder receives the PDF only when the joined file is complete, so a failure in an
    // earlier step leaves no half-made export there.
    std::filesystem::copy_file(joined, pdfFile, std::filesystem::copy_options::overwrite_existing, error);
    return !error && holdsSomething(pdfFile);
}

void ShowExport2PDF(Engine& engine, const std::function<void(bool)>& setExportUtilityMode) {
    Export2PDF window(engine);
    // Has to be set before Form_Load, which already calls it to switch the mode on; closeBox
    // switches it off again.
    window.setExportUtilityMode = setExportUtilityMode;
    window.Form_Load();
    engine.ui().showModalWindow("Export2PDF", window);
}

}  // namespace torvaline
