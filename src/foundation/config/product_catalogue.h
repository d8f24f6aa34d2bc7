// The product catalogue: the products an installation offers, read from [Products] of the
// edition's product INI file into a table of 20 rows, keeping only the rows the current
// user may use; the printed forms of [Forms]; and the two-letter prefix of the
// product-specific INI keys.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

namespace torvaline {

class Engine;

class ProductCatalogue {
public:
    static constexpr int RowCount = 20;
    static constexpr int FormCount = 30;

    explicit ProductCatalogue(Engine& engine);

    // Fills rows 1 to 20 from "Product" + n, "Type" + n ... up to the first row whose
    // product and type are both empty. A row the user may not use stays empty, so row n is
    // always the file's row n. Rows past 20 are not read.
    void LoadProductTable();
    // Fills FormList 1 to 30 from [Forms] "Form" + n up to the first empty value.
    void LoadFormList();
    // The two-letter lower-case prefix of product-specific keys ("fileID1" + prefix).
    std::string GetProductKeyPrefix();

    // Rows 1 to 20, as the folder and will-product checks take them.
    std::span<const std::string> Rows() const { return {ProductRows.data() + 1, RowCount}; }

    // The code (first two characters) of a row, "" for an empty row.
    static std::string RowCode(const std::string& row);

    // Entries 1 to 20 (entry 0 unused). A row is the product value, " (", the type value
    // and ")", its first two characters (the product code) in lower case.
    std::array<std::string, RowCount + 1> ProductRows;
    std::array<std::string, RowCount + 1> ProductTitles;
    std::array<std::string, RowCount + 1> ProductAccessLevels;
    std::array<std::string, RowCount + 1> ProductFilePossible;
    std::array<std::string, RowCount + 1> ProductPrintEnabled;
    std::array<std::string, FormCount + 1> FormList;  // entries 1 to 30
    // The widest row in the main window's font (twips), sizing the Activity list; it only
    // grows.
    int ProductListWidth = 0;

    // How wide a row is in the main window's font, in twips. The desktop program sets it;
    // without it a row is taken at an average character width.
    std::function<int(const std::string&)> measureRowWidth;

private:
    std::string read(const std::string& section, const std::string& key);
    [[nodiscard]] bool rowAllowed(std::string& code, std::string& level);

    Engine& engine_;
};

}  // namespace torvaline
