// Percentages in words, from the word table "percent.dat" of the working folder, and the
// test that the shares written in a text make 100.
//
// "percent.dat" holds CR LF lines; the first is a heading, each further line a record:
// character 1 the type ("1" a whole number or digit, "2" a fraction n/d, "3" a
// denominator), character 2 a blank, characters 3 to 8 the key padded with blanks, and
// from character 9 the words ("1 25    twenty five", "2 1/2   one half").
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

class PercentWords {
public:
    explicit PercentWords(Engine& engine) : engine_(engine) {}

    // "(Twenty five percent)" for "25", "(Twelve point five percent)" for "12.5", also for
    // fractions ("3/8") and a whole number with a fraction ("25 1/2"). The words are put
    // into the document language. "" when the table is missing or lacks a word needed.
    std::string PercentToWords(std::string_view percentage);

private:
    [[nodiscard]] bool loadTable();
    // The words of the record of this type and key, or "" when there is none.
    std::string recordWords(char type, std::string_view key) const;
    // The words of a fraction: its own record, else its numerator's and its denominator's,
    // each put into the document language when asked.
    std::string fractionWords(std::string_view fraction, bool translate);
    std::string translated(std::string_view phrase);

    Engine& engine_;
    std::string table_;  // the whole file, read on first use and kept for the run
};

// 100 when the percentages of the text ("~50% ... ~50%", each after a blank or "~") add up
// to exactly 100, else 0.
int SumPercentages(std::string_view text);

}  // namespace torvaline
