#include "document/editing/libraries/document_history.h"

#include "app/main_commands.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/config/company_config.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/text/text.h"

namespace torvaline {

std::string HistoryCaption(const std::string& firstNames, const std::string& surname) {
    const std::size_t blank = firstNames.find(' ', 1);
    const std::string first = blank == std::string::npos ? firstNames : firstNames.substr(0, blank + 1);
    return "History of: " + first + " " + surname;
}

DocumentHistoryWindow::DocumentHistoryWindow(Engine& engine, const std::string& firstNames, const std::string& surname)
    : engine_(engine) {
    engine_.database().action.HistoryWindowOpen = true;
    engine_.SetMousePointer(11);
    engine_.commands().SetCommandEnabled("toolbar", 0);
    readColumns();
    caption = HistoryCaption(firstNames, surname);
    fillHistoryList();
    engine_.SetMousePointer(1);
}

DocumentHistoryWindow::~DocumentHistoryWindow() {
    engine_.commands().SetCommandEnabled("toolbar", 1);
    engine_.database().action.HistoryWindowOpen = false;
}

void DocumentHistoryWindow::readColumns() {
    const std::string prefix = engine_.catalogue().GetProductKeyPrefix();
    for (int n = 1; n <= ColumnCount; ++n) {
        const std::string value = engine_.company().ReadProductIni("History Dialog", "Column" + std::to_string(n) + prefix);
        HistoryColumn column;
        if (!value.empty()) {
            const std::size_t first = value.find('|');
            const std::size_t second = first == std::string::npos ? std::string::npos : value.find('|', first + 1);
            const std::string name = value.substr(0, first);
            if (!name.empty()) column.caption = name + " ";
            if (first != std::string::npos) column.fields = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            if (second != std::string::npos) column.sample = value.substr(second + 1);
        }
        columns.push_back(column);
    }
}

void DocumentHistoryWindow::fillHistoryList() {
    const DatabaseAccess& database = engine_.database();
    const ActionData& data = database.records.actionData;
    for (int record = 1; record <= database.action.DbRowLimit + 1; ++record) {
        std::vector<std::string> texts(ColumnCount + 1);
        for (int field = 1; field <= ColumnCount; ++field) {
            const std::string& value = data.cell(field, FirstRecordColumn - 1 + record);
            if (value.empty()) continue;
            const std::string& name = data.cell(field, FieldNameAt);
            if (name.empty()) break;
            int column = 0;
            for (int k = 1; k <= ColumnCount && column == 0; ++k)
                if (!columns[static_cast<std::size_t>(k - 1)].fields.empty() &&
                    InStr(columns[static_cast<std::size_t>(k - 1)].fields, name) > 0)
                    column = k;
            if (column == 0) continue;
            std::string& text = texts[static_cast<std::size_t>(column)];
            text += " " + Trim(value);
            if (column == 1) {
                rows.push_back(std::vector<std::string>(ColumnCount));
                rows.back()[0] = text;
            } else if (!rows.empty()) {
                // Each value stays in its own column, also when an earlier one was empty.
                rows.back()[static_cast<std::size_t>(column - 1)] = text;
            }
        }
    }
}

}  // namespace torvaline
