// The grid is filled in order: the unused columns' title and price cells go, the two
// pattern rows are taken and lose the unused columns' heading cells and links, the rows are
// written criterion by criterion (a heading row where a new cover group starts), the
// patterns are replaced by those rows, the product names are set, the first "URLADDRESS"
// is filled and last every "$" name. Inside a group the columns whose cover is not quoted
// show "X".
#include "webservice/pages/controls/ratings_grid.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "webservice/pages/controls/quote_tables.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/template_filling.h"

namespace torvaline {

namespace {

constexpr int Columns = 6;
using ColumnFlags = std::array<bool, Columns + 1>;  // entries 1 to 6

constexpr const char* HeadingRow = "<TR ID=CoverHeading";
constexpr const char* CriterionRow = "<TR ID=ProvisionItem";
constexpr const char* RowEnd = "</TR>";

// The cover values that say whether a column quotes the cover of group 1 to 9 (the first
// character of a criterion's key); group 3 is not quoted when either of its two is not.
struct CoverGroup {
    char digit;
    const char* first;
    const char* second;
};
constexpr CoverGroup CoverGroups[] = {
    {'1', "TMPSTMO", nullptr}, {'2', "TMPSTCO", nullptr}, {'3', "TMPSTEE", "TMPSTBU"},
    {'4', "TMPSTAR", nullptr}, {'5', "TMPSTMC", nullptr}, {'6', "TMPSTCA", nullptr},
    {'7', "TMPSTWC", nullptr}, {'8', "TMPSTAC", nullptr}, {'9', "TMPSTFE", nullptr},
};

// Ratings a, b and c in their colours, in any case.
struct RatingColour {
    const char* rating;
    const char* font;
};
constexpr RatingColour RatingColours[] = {
    {"a", "<FONT color=BLUE>"}, {"b", "<FONT color=GREEN>"}, {"c", "<FONT color=RED>"}};

std::string column(int n) { return std::to_string(n); }

bool isNotQuotedOrEmpty(Engine& engine, const std::string& name) {
    const std::string value = TemplateValue(engine, name);
    return value == "N/Q" || value.empty();
}

ColumnFlags groupFlags(Engine& engine, const std::string& key) {
    ColumnFlags flags{};
    const char digit = key.empty() ? '\0' : key[0];
    for (const CoverGroup& group : CoverGroups) {
        if (group.digit != digit) continue;
        for (int n = 1; n <= Columns; ++n)
            flags[static_cast<std::size_t>(n)] =
                isNotQuotedOrEmpty(engine, group.first + column(n)) ||
                (group.second != nullptr && isNotQuotedOrEmpty(engine, group.second + column(n)));
    }
    return flags;
}

std::string ratingCell(const std::string& rating, bool notQuoted) {
    if (notQuoted) return "X";
    if (rating.empty()) return "-";
    const std::string lower = LCase(rating);
    for (const RatingColour& colour : RatingColours)
        if (lower == colour.rating) return colour.font + EscapeHtml(rating) + "</FONT>";
    return EscapeHtml(rating);
}

// The pattern row that begins with `start`, up to and including its "</TR>".
bool patternRow(const std::string& text, const char* start, std::string& row, int& at, int& end) {
    at = InStr(text, start);
    if (at == 0) return false;
    const int close = InStr(text, RowEnd, at);
    if (close == 0) return false;
    end = close + static_cast<int>(std::string(RowEnd).size()) - 1;
    row = Mid(text, at, end - at + 1);
    return true;
}

class GridRows {
public:
    GridRows(Engine& engine, const std::array<std::string, Columns + 1>& ids) : engine_(engine), ids_(ids) {
        const QuoteTables& tables = CurrentQuoteTables(engine);
        for (int n = 1; n <= Columns; ++n)
            for (std::size_t k = 0; k < tables.products.size(); ++k)
                if (tables.products[k].identifier == ids[static_cast<std::size_t>(n)])
                    positions_[static_cast<std::size_t>(n)] = static_cast<int>(k) + 1;
    }

    std::string write(const std::string& heading, const std::string& criterionRow) {
        const QuoteTables& tables = CurrentQuoteTables(engine_);
        std::string out;
        std::string previousKey;
        ColumnFlags flags{};
        for (std::size_t k = 0; k < tables.criteria.size(); ++k) {
            const QuoteCriterion& criterion = tables.criteria[k];
            const std::string letter = Left(criterion.key, 1);
            if (Val(TemplateValue(engine_, "TMPSTPR" + letter)) < 1) continue;
            if (letter != Left(previousKey, 1)) {
                previousKey = criterion.key;
                out += headingRow(tables, letter, heading);
                flags = groupFlags(engine_, criterion.key);
            }
            out += criterionLine(tables, k, flags, criterionRow);
        }
        return out;
    }

private:
    std::string headingRow(const QuoteTables& tables, const std::string& letter, const std::string& heading) {
        const auto type = std::ranges::find(tables.coverTypes, letter, &QuoteCoverType::letter);
        if (type == tables.coverTypes.end()) return {};
        AnswerStore& store = engine_.store();
        store.Write("TMPSTCTP", ">*" + type->text);
        ResetPageTemporaries(engine_);
        for (const QuoteScore& score : tables.scores)
            for (int n = 1; n <= Columns; ++n)
                if (score.productIdentifier == ids_[static_cast<std::size_t>(n)] && score.coverLetter == letter)
                    store.Write("TMPSTSC" + column(n), ">*" + EscapeHtml(score.score));
        return FillStoreNames(engine_, heading, EmptyStoreValue::Nothing);
    }

    std::string criterionLine(const QuoteTables& tables, std::size_t k, const ColumnFlags& flags, std::string row) {
        const QuoteCriterion& criterion = tables.criteria[k];
        AnswerStore& store = engine_.store();
        store.Write("TMPSTCTP", ">*" + criterion.text);
        for (int n = 1; n <= Columns; ++n) {
            const auto index = static_cast<std::size_t>(n);
            store.Write("TMPSTSC" + column(n), ">*" + ratingCell(tables.rating(k, positions_[index]), flags[index]));
        }
        for (int n = 0; n <= Columns; ++n)
            ReplaceFirst(row, "$CL" + column(n) + " ", column(n) + EscapeHtml(criterion.key));
        return FillStoreNames(engine_, row, EmptyStoreValue::Nothing);
    }

    Engine& engine_;
    const std::array<std::string, Columns + 1>& ids_;
    std::array<int, Columns + 1> positions_{};
};

}  // namespace

bool FillRatingsGrid(Engine& engine, std::string& text, const std::string& popupArguments) {
    std::array<std::string, Columns + 1> ids;
    for (int n = 1; n <= Columns; ++n) ids[static_cast<std::size_t>(n)] = TemplateValue(engine, "TMPSTPI" + column(n));
    const auto unused = [&](int n) { return ids[static_cast<std::size_t>(n)].empty(); };

    for (int n = 1; n <= Columns; ++n) {
        if (!unused(n)) continue;
        if (!CutSpan(text, "<TD ID=RTitle" + column(n), "</TD>")) return false;
        if (!CutSpan(text, "<TD ID=RPrice" + column(n), "</TD>")) return false;
    }
    std::string heading, criterionRow;
    int headingAt = 0, headingEnd = 0, criterionAt = 0, criterionEnd = 0;
    if (!patternRow(text, HeadingRow, heading, headingAt, headingEnd)) return false;
    if (!patternRow(text, CriterionRow, criterionRow, criterionAt, criterionEnd)) return false;
    if (criterionAt < headingEnd) return false;  // the rows replace the span from heading to criterion
    for (int n = 1; n <= Columns; ++n) {
        if (!unused(n)) continue;
        if (!CutSpan(heading, "<TD ID=RHeading" + column(n), "</TD>")) return false;
        if (!CutSpan(criterionRow, "<A ID=CL" + column(n), "</A>")) return false;
    }

    GridRows rows(engine, ids);
    const std::string written = rows.write(heading, criterionRow);
    // The patterns and the character after the criterion row's "</TR>" give way to the rows.
    text = Left(text, headingAt - 1) + written + Mid(text, criterionEnd + 2);

    const QuoteTables& tables = CurrentQuoteTables(engine);
    for (const QuoteProduct& product : tables.products)
        for (int n = 1; n <= Columns; ++n)
            if (!unused(n) && ids[static_cast<std::size_t>(n)] == product.identifier)
                engine.store().Write("TMPSTPN" + column(n), ">*" + product.name);
    ReplaceFirst(text, "URLADDRESS", popupArguments);
    text = FillStoreNames(engine, text, EmptyStoreValue::Blank);
    return true;
}

}  // namespace torvaline
