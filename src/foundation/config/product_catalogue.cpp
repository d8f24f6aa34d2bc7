// [Products] read into the 20-row table with the rows the user's level allows, [Forms] into
// the form list, and the key prefix of a product.
#include "foundation/config/product_catalogue.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The edition whose user maintenance ("um") belongs to its level-6 users.
constexpr CodeList levelSixMaintenanceEditions = "a2";
// The edition whose level-1 users get the will and the "g1" product.
constexpr CodeList levelOneWillEditions = "a4";
// The edition whose level-6 users see the "bm" row at their own level, as level 8 does.
constexpr CodeList levelSixBmEditions = "a1";

// Editions whose users of level 2 count as level 6 when rows are chosen.
constexpr CodeList levelTwoAsSixEditions = "a2 a1 b6 a4";
// Editions that offer the archive, the register and the will product to every user.
constexpr CodeList everyUserRowEditions = "b1 d2 a2 a1 b6 a4";
constexpr CodeList everyUserRowCodes = "ar rg";
// The edition that lists every row whatever the levels.
constexpr CodeList everyRowEditions = "e8";

// Editions whose key prefix falls back to the will product (besides the first group);
// the others fall back to the first row's code.
constexpr CodeList willPrefixEditions = "b5 a8 c4 b4 c5 b7 a3 c9 a1 a4";
// Editions whose key prefix is always the will product's, "sw" counting as "wq".
constexpr CodeList willOnlyPrefixEditions = "b1 d2";

// An average character of the main window's font, for want of a measure.
constexpr int averageCharWidth = 90;

int levelOf(const std::string& level) { return static_cast<int>(Val(level)); }

}  // namespace

ProductCatalogue::ProductCatalogue(Engine& engine) : engine_(engine) {}

std::string ProductCatalogue::read(const std::string& section, const std::string& key) {
    return engine_.company().ReadProductIni(section, key);
}

std::string ProductCatalogue::RowCode(const std::string& row) { return Left(row, 2); }

// Whether the user may use a row; may give the row the user's own access level.
bool ProductCatalogue::rowAllowed(std::string& code, std::string& level) {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const int user = levelOf(session.AccessLevel);
    const std::string willCode = GetDefaultProductCode(session);

    // The user maintenance of a2 belongs to its level-6 users; the level-1 users of a4 get
    // the will and the g1 product.
    if (CodeIsOneOf(edition, levelSixMaintenanceEditions) && user == 6 && code == "um") {
        level = "6";
        return true;
    }
    if (CodeIsOneOf(edition, levelOneWillEditions) && user == 1 && (code == willCode || code == "g1")) return true;

    const int effective = CodeIsOneOf(edition, levelTwoAsSixEditions) && user == 2 ? 6 : user;
    if (code == "bm" && (user == 8 || (CodeIsOneOf(edition, levelSixBmEditions) && user == 6))) level = CStr(user);

    if (effective >= levelOf(level)) return true;
    if (CodeIsOneOf(edition, everyRowEditions)) return true;
    if (CodeIsOneOf(edition, everyUserRowEditions) && (CodeIsOneOf(code, everyUserRowCodes) || code == willCode))
        return true;
    return code == "cm" && engine_.company().EditionRulesActive;
}

void ProductCatalogue::LoadProductTable() {
    for (int n = 1; n <= RowCount; ++n) {
        ProductRows[n].clear();
        ProductTitles[n].clear();
        ProductAccessLevels[n].clear();
        ProductFilePossible[n].clear();
    }
    const bool perProductSecurity = engine_.systemOptions().PerProductSecurity;
    for (int n = 1; n <= RowCount; ++n) {
        const std::string number = std::to_string(n);
        const std::string row = read("Products", "Product" + number) + " (" + read("Products", "Type" + number) + ")";
        if (row == " ()") break;
        std::string code = LCase(RowCode(row));
        std::string level = read("Products", "Access Level" + number);
        if (!perProductSecurity && !rowAllowed(code, level)) continue;

        ProductRows[n] = code + Mid(row, 3);
        ProductTitles[n] = read("Products", "Product Title" + number);
        ProductAccessLevels[n] = level;
        ProductFilePossible[n] = read("Products", "File Possible" + number);
        ProductPrintEnabled[n] = read("Products", "Print Enabled" + number);
    }
    for (int n = 1; n <= RowCount; ++n) {
        const int width = measureRowWidth ? measureRowWidth(ProductRows[n])
                                          : static_cast<int>(ProductRows[n].size()) * averageCharWidth;
        if (width > ProductListWidth) ProductListWidth = width;
    }
}

void ProductCatalogue::LoadFormList() {
    for (std::string& form : FormList) form.clear();
    for (int n = 1; n <= FormCount; ++n) {
        FormList[n] = read("Forms", "Form" + std::to_string(n));
        if (FormList[n].empty()) break;
    }
}

std::string ProductCatalogue::GetProductKeyPrefix() {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    std::string prefix = Left(session.ProductCode, 2);
    if (read("File Explorer", "Column1" + UCase(prefix)).empty()) {
        prefix = CodeIsOneOf(edition, willPrefixEditions) || IsFirstGroupEdition(session)
                     ? GetDefaultProductCode(session)
                     : Left(read("Products", "Product1"), 2);
    }
    if (CodeIsOneOf(edition, willOnlyPrefixEditions)) {
        prefix = GetDefaultProductCode(session);
        if (prefix == "sw") prefix = "wq";
    }
    return LCase(prefix);
}

}  // namespace torvaline
