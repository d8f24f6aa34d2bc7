// Product INI files for the catalogue, product-settings and Activity list tests: an
// engine of an edition whose "<edition>prod.ini" holds the given product rows and any
// further sections.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

struct ProductRow {
    std::string product;  // "wq Create/Modify Will"
    std::string type;     // "Questionnaire"
    std::string level;    // "Access Level" + n; "" leaves the key out
};

class ProductIniTest : public EngineTest {
protected:
    // Writes "<edition>prod.ini" with [Products] rows 1, 2 ... and `more` (lines separated
    // by "\n", written with CR LF), and makes `edition` and `userLevel` current.
    void useProducts(const std::string& edition, const std::vector<ProductRow>& rows, const std::string& more = {},
                     const std::string& userLevel = "9") {
        std::string text = "[Products]\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            text += "Product" + n + "=" + rows[i].product + "\nType" + n + "=" + rows[i].type + "\n";
            if (!rows[i].level.empty()) text += "Access Level" + n + "=" + rows[i].level + "\n";
        }
        text += more;
        std::string crlf;
        for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        writeFile(edition + "prod.ini", crlf);
        engine().session().CompanyCode = edition;
        engine().session().AccessLevel = userLevel;
    }
};

}  // namespace torvaline::testing
