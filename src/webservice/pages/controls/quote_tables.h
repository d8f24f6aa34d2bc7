// The insurance quote tables that POPQUOTE fills from the record array: the cover criteria,
// the cover types, the insurers' products, the rating of every criterion per product and
// the scores per product and cover type; the six insurer columns' no-quote checks; and the
// quote grid page of the "PC" pop-up. Each web session has tables of its own, kept until
// the session ends, so no client's quotes reach another client's page.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace torvaline {

class Engine;
struct ScriptContext;

struct QuoteCriterion {
    std::string key;  // begins with its cover letter, the digit of its cover group
    std::string text;
    // The rating per product position (entry 0 for position 1); empty where none was given.
    std::vector<std::string> ratings;
};
struct QuoteCoverType {
    std::string letter, text;
};
struct QuoteProduct {
    std::string identifier, name;
};
struct QuoteScore {
    std::string productIdentifier, coverLetter, score;
};

struct QuoteTables {
    std::vector<QuoteCriterion> criteria;
    std::vector<QuoteCoverType> coverTypes;
    std::vector<QuoteProduct> products;
    std::vector<QuoteScore> scores;

    // The rating of criterion `criterion` (from 0) at product position `position` (from
    // 1); empty when none was given.
    const std::string& rating(std::size_t criterion, int position) const;
};

// The quote tables of every web session, by session id; outside the service the id is
// empty and the program has one set.
class QuoteTableSets {
public:
    QuoteTables& of(const std::string& sessionId) { return sets_[sessionId]; }
    // The session ended: its tables go.
    void drop(const std::string& sessionId) { sets_.erase(sessionId); }
    std::size_t count() const { return sets_.size(); }

private:
    std::map<std::string, QuoteTables> sets_;
};

// The quote tables of the web session being served.
QuoteTables& CurrentQuoteTables(Engine& engine);

// POPQUOTE: `text` is the block name ("CRITERIA", "COVERTYPE", "PRODUCTS", "RATINGS",
// "SCORES"), a blank and, for RATINGS, the product position; the block is filled from the
// records of the record array (NUMREAD of them). An unknown block name changes nothing.
void ParsePopQuote(Engine& engine, const std::string& text);
// The interpreter's row "POPQUOTE ".
void CmdPopQuote(ScriptContext& context, const std::string& argument);

// Column `column` (1 to 6) has a cover that its insurer does not quote: one of its eleven
// cover values reads "N/Q".
[[nodiscard]] bool QuoteColumnNotQuoted(Engine& engine, int column);

// The quote grid page of the "PC" pop-up: the ratings-grid `templateText` filled for the
// session's quote tables, returned whole. A template lacking a pattern row or cell comes
// back as far as it was filled.
std::string BuildQuoteGrid(Engine& engine, const std::string& templateText);

}  // namespace torvaline
