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

    void Close() { closed = true; }
    void closeBox() override { Close(); }

    std::string caption;
    // The configured columns (1 to 8; an entry without a caption shows no column).
    std::vector<HistoryColumn> columns;
    // One row per record's first-column value: its text and the texts of columns 2 to 8.
    std::vector<std::vector<std::string>> rows;
    bool closed = false;

private:
    void readColumns();
    void fillHistoryList();
    Engine& engine_;
};

// "History of: ", the first names up to their first blank, and the surname.
std::string HistoryCaption(const std::string& firstNames, const std::string& surname);

}  // namespace torvaline
