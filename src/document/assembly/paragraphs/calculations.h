// The calculation language of knowledge-base texts ("CALC( 2 + 3 )"), the named store its
// STORE clauses write, and the numbered calculation table that "$MATH" refers to.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct Calculations {
    // 500 named values, filled from slot 1 upward; the first empty name ends a search.
    static constexpr int StoreSize = 500;
    std::array<std::pair<std::string, std::string>, StoreSize + 1> CalculationStore{};
    // Entries 1 to 600 of the calculation table, and those above 600 at number - 600: the
    // second table is made when the first entry above 600 is read in (until then empty).
    static constexpr int FirstTableSize = 600;
    static constexpr int SecondTableSize = 9999 - FirstTableSize;
    std::vector<std::string> FirstTable = std::vector<std::string>(FirstTableSize + 1);
    std::vector<std::string> SecondTable;
    // The question location whose item numbers a STORE name ending "_" (set by the
    // question list and the locator).
    int InstanceQuestionNumber = 0;
    // "MATHUSESSCOUNT=": "$" references of table entries use the record counter and offset.
    bool MathUsesSessionCount = false;
    // How many times the table has been read.
    int TableLoads = 0;
};

// Every calculation of `text` replaced by its result, the text trimmed. Strip-braces 1 (the
// document build) removes groups in braces inside a calculation first.
std::string EvaluateCalculation(Engine& engine, const std::string& text, int stripBraces);
// Whole years from one date to another, the birthday counted ("AGE ").
std::string AgeBetween(Engine& engine, const std::string& from, const std::string& to);
// "1" when more than `count` days have passed since the date ("DAYS "), else "0".
std::string DaysOlderThan(Engine& engine, const std::string& date, const std::string& count);
// Months left of the twelve-month period from the left date to the right one ("MOS ").
std::string MonthsToGo(Engine& engine, const std::string& from, const std::string& to);
// A share as a whole number and the simplest fraction that reads like it: "66 2/3%".
std::string FormatSharePercent(double share);

// The calculation store: a name holding "_" reads the sum of the family of names that
// begin with its part before the "_" (and the name is cut to it).
std::string GetCalcStoreValue(Engine& engine, std::string& name);
void SetCalcStoreValue(Engine& engine, const std::string& name, const std::string& value);
// Empties the store: no figure passes from one client's interview to the next.
void ClearCalcStore(Engine& engine);

// Reads the product's calculation table; 1.
int LoadCalculationTable(Engine& engine);
// Entry `number` of the table (first or second by its number); "" when it has none.
std::string CalculationTableText(Engine& engine, int number);
// Entry `number` (three digits) with its nested entries and answers put in and evaluated.
std::string EvaluateMathExpression(Engine& engine, const std::string& number);

}  // namespace torvaline
