// The document history window `DocHistory`, headless: the history records of one client's
// documents that the script GTHIST left in the record array, shown as a table whose columns
// the product INI file's "History Dialog" section names per product.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct HistoryColumn {
    std::string caption;  // with one blank added
    std::string fields;   // the record fields that feed the column
    std::string sample;   // sets the least width
    double width = 0;     // twips on the screen; 0 for no list column
};

class DocumentHistoryWindow final : public ModalWindow {
public:
    static constexpr int ColumnCount = 8;

    // The load: the columns of the current product, the caption from the client's names and
    // the rows from the record array. The main window's toolbar is off while it shows.
    DocumentHistoryWindow(Engine& engine, const std::string& firstNames, const std::string& surname);
    ~DocumentHistoryWindow() override;
    DocumentHistoryWindow(const DocumentHistoryWindow&) = delete;
    DocumentHistoryWindow& operator=(const DocumentHistoryWindow&) = delete;

    // Prints the table: the caption, the column captions and the rows, fitted to the page's
    // width and carried on to further pages when they do not fit on one.
    void Print();
    void Close() { closed = true; }
    // The close box, unless a session end keeps the window.
    void closeBox() override;

    std::string caption;
    // The configured columns (1 to 8; an entry without a caption shows no column).
    std::vector<HistoryColumn> columns;
    // One row per record's first-column value: its text and the texts of columns 2 to 8.
    std::vector<std::vector<std::string>> rows;
    bool closed = false;
    // The list's width: the sum of its columns' widths.
    double listWidth = 0;

private:
    void readColumns();
    void fillHistoryList();
    Engine& engine_;
};

// The window, modally, over the records GTHIST left in the record array.
void ShowDocumentHistoryWindow(Engine& engine, const std::string& firstNames, const std::string& surname);

// "History of: ", the first names up to their first blank, and the surname.
std::string HistoryCaption(const std::string& firstNames, const std::string& surname);

}  // namespace torvaline
