// The "Export to PDF" window's model: the tracking table read into the grid, the row-range
// selection, the output folder, and the "Migrate" run that prints each chosen interview file
// into a PDF and adds its client to ClientData.XML. The Qt form (ui/exchange/export_pdf_window.h)
// shows this and forwards the user's clicks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/export/client_xml.h"
#include "exchange/export/tracking_table.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

inline constexpr const char* ExportedPdfFolder = "Exported PDF Files\\";
inline constexpr const char* PdfNotMadeText = "File cannot be exported";

// The PDF name of an interview file: its name with every "." as "_dot_", then ".PDF".
std::string ExportPdfName(const std::string& interviewPath);

class Export2PDF : public ModalWindow {
public:
    explicit Export2PDF(Engine& engine);

    // The window's opening: the output folder, the refresh, the writable test.
    void Form_Load();
    void RefreshData();
    // Close box and close request: ExportUtilityMode goes off; the caller then ends the program.
    void closeBox() override;

    // The grid: a mouse press (Ctrl held or not) and a release with the rows then selected,
    // in the order they were selected; the model's `selected` is what the grid shows after.
    void GridMouseDown(bool ctrl);
    void GridMouseUp(const std::vector<int>& selectedRows);
    // The folder list pointed at another folder (a stored path): the file count is shown.
    void FolderChange(const std::string& folder);
    // The drive list: the drives there are (drive C and every drive whose folder exists),
    // and another chosen: the folder list moves to its top folder. A drive that cannot be
    // read is asked about (Retry, Cancel); Cancel puts back the drive of the opening.
    std::vector<char> Drives() const;
    void DriveChange(char drive);
    // The folders the folder list shows inside its folder, by name.
    std::vector<std::string> SubFolders() const;

    // "Migrate".
    void ExportButton_Click();
    // Prints one interview file (a stored path) into its PDF; true when the PDF was made.
    [[nodiscard]] bool ExportPDF(const std::string& path);

    // What the window shows.
    TrackingRecordSet tracking;
    std::vector<int> selected;  // record positions, in selection order
    int RangeStart = 0;
    int RangeEnd = 0;
    std::string RecordsFound;
    std::string UserMsg = "Initialising....please wait";
    int ProgressMax = 0;
    int ProgressValue = 0;
    bool GridVisible = false;
    bool MigrateVisible = false;
    bool MigrateEnabled = true;
    std::string OutputFolder;
    std::string FolderListPath;
    char Drive = 'C';         // the drive list's drive
    char OpeningDrive = 'C';  // the drive when the window opened
    int FileCount = 0;
    FoundFiles found;
    // The product code of the file being exported (its extension's first two letters).
    std::string ExportProductCode;

    // Set by the form: repaints the window between files; switches the program's export
    // utility mode (the main window's) on and off.
    std::function<void()> repaint;
    std::function<void(bool)> setExportUtilityMode;

private:
    void exportRow(int position, int& clientCount);
    std::string databaseFile() const;
    int filesInFolder(const std::string& folder) const;

    Engine& engine_;
    ClientXmlExport clientXml_;
    int refreshedCount_ = 0;  // rows of the last refresh, for the run's question
    // The database the refresh read: the interviews the run loads may name another.
    std::string refreshedDatabase_;
};

// Opens the window over its model (Form_Load, then the window until it is closed).
void ShowExport2PDF(Engine& engine, const std::function<void(bool)>& setExportUtilityMode);

}  // namespace torvaline
