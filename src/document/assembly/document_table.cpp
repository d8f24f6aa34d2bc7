// The row limit by edition and product, and the document and build tables reset.
#include "document/assembly/document_table.h"

#include <string_view>

#include "engine/session.h"
#include "foundation/config/editions.h"

namespace torvaline {

int DocumentRowLimitFor(const Session& session) {
    struct Limit {
        std::string_view editions;
        int rows;
    };
    // In this order, a later line winning.
    constexpr Limit limits[] = {
        {"e5", 130},       {"j3", 200},       {"a1", 150},       {"e4", 290},    {"b4 d1 a8", 200},
        {"c8 d3 b7", 200}, {"c1 c7 b9", 200}, {"d4 b3 b8", 200}, {"e2 a3", 400}, {FirstGroupOwnEditions.text(), 100},
    };
    int rows = 100;
    const std::string& edition = session.CompanyCode;
    for (const Limit& limit : limits)
        for (std::size_t at = 0; at + 2 <= limit.editions.size(); at += 3)
            if (edition.size() == 2 && limit.editions.substr(at, 2) == edition) rows = limit.rows;
    if (session.CompanyType == "council") rows = 200;
    return rows;
}

void DocumentTables::Reset(int rowLimit) {
    DocumentRowLimit = rowLimit;
    // A few rows more than the limit: the merge may insert past it before it cuts.
    const auto size = static_cast<std::size_t>(rowLimit) + 2;
    if (Document.size() < size) Document.resize(size);
    if (Build.size() < size) Build.resize(size);
}

void DocumentTables::ClearDocument() {
    for (std::size_t row = 1; row < Document.size(); ++row)
        for (std::size_t column = 1; column < 10; ++column) Document[row][column].clear();
}

}  // namespace torvaline
