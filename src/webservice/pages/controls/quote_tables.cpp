// POPQUOTE reads the record array: record k lies in column k + 4, field row f of it is
// field f of the record, and NUMREAD says how many records there are. Every block but
// RATINGS is replaced whole; RATINGS writes one product position of the criteria.
#include "webservice/pages/controls/quote_tables.h"

#include <algorithm>
#include <array>

#include "database/database_access.h"
#include "database/records/action_data.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_run.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/ratings_grid.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/template_filling.h"

namespace torvaline {

namespace {

// The eleven cover values of an insurer column, each followed by the column's digit.
constexpr std::array<const char*, 11> CoverValueStems = {"TMPSTMO", "TMPSTCO", "TMPSTBU", "TMPSTAR",
                                                         "TMPSTMC", "TMPSTCA", "TMPSTWC", "TMPSTAC",
                                                         "TMPSTFE", "TMPSTLI", "TMPSTEE"};

// A product position cannot lie beyond the record array's last record.
constexpr int MaxProductPosition = StartPositionColumn - FirstRecordColumn;

// The quote grid's pop-up window.
constexpr int GridPopupWidth = 440, GridPopupHeight = 380;

struct RecordFields {
    const RecordArray& records;
    int count() const { return std::max(0, records.ListRowCount); }
    const std::string& field(int record, int row) const { return records.field(row, record + FirstRecordColumn - 1); }
};

void fillRatings(QuoteTables& tables, const RecordFields& records, int position) {
    if (position < 1 || position > MaxProductPosition) return;
    for (int k = 1; k <= records.count(); ++k) {
        const auto criterion = std::ranges::find(tables.criteria, records.field(k, 1), &QuoteCriterion::key);
        if (criterion == tables.criteria.end()) continue;
        if (static_cast<int>(criterion->ratings.size()) < position)
            criterion->ratings.resize(static_cast<std::size_t>(position));
        criterion->ratings[static_cast<std::size_t>(position - 1)] = records.field(k, 3);
    }
}

}  // namespace

const std::string& QuoteTables::rating(std::size_t criterion, int position) const {
    static const std::string none;
    if (criterion >= criteria.size() || position < 1) return none;
    const std::vector<std::string>& ratings = criteria[criterion].ratings;
    return static_cast<std::size_t>(position) <= ratings.size() ? ratings[static_cast<std::size_t>(position - 1)]
                                                                : none;
}

QuoteTables& CurrentQuoteTables(Engine& engine) {
    ServiceSession& service = engine.service();
    return service.QuoteTables.of(service.Web.SessionId);
}

void ParsePopQuote(Engine& engine, const std::string& text) {
    const int blank = InStr(text, " ");
    const std::string block = Trim(blank > 0 ? Left(text, blank - 1) : text);
    const double number = blank > 0 ? Int(Val(Mid(text, blank + 1))) : 0;
    const RecordFields records{engine.database().records};
    QuoteTables& tables = CurrentQuoteTables(engine);
    const int count = records.count();
    if (block == "CRITERIA") {
        tables.criteria.clear();
        for (int k = 1; k <= count; ++k) tables.criteria.push_back({records.field(k, 1), records.field(k, 2), {}});
    } else if (block == "COVERTYPE") {
        tables.coverTypes.clear();
        for (int k = 1; k <= count; ++k) tables.coverTypes.push_back({records.field(k, 1), records.field(k, 2)});
    } else if (block == "PRODUCTS") {
        tables.products.clear();
        for (int k = 1; k <= count; ++k) tables.products.push_back({records.field(k, 1), records.field(k, 2)});
    } else if (block == "RATINGS") {
        fillRatings(tables, records, number < 1 || number > MaxProductPosition ? 0 : static_cast<int>(number));
    } else if (block == "SCORES") {
        tables.scores.clear();
        for (int k = 1; k <= count; ++k)
            tables.scores.push_back({records.field(k, 1), records.field(k, 2), records.field(k, 3)});
    }
}

void CmdPopQuote(ScriptContext& context, const std::string& argument) { ParsePopQuote(context.engine, argument); }

bool QuoteColumnNotQuoted(Engine& engine, int column) {
    const std::string digit = std::to_string(column);
    bool notQuoted = false;
    for (const char* stem : CoverValueStems) notQuoted |= TemplateValue(engine, stem + digit) == "N/Q";
    return notQuoted;
}

std::string BuildQuoteGrid(Engine& engine, const std::string& templateText) {
    std::string page = templateText;
    const std::string arguments =
        QuotePopupArguments(engine, PercentEncode(engine.service().Web.SessionId), GridPopupWidth, GridPopupHeight);
    // A template lacking a pattern leaves the page as far as it was filled.
    (void)FillRatingsGrid(engine, page, arguments);
    return page;
}

}  // namespace torvaline
