// Condition entries: the 18-character tests of a question location's condition line, and
// the walk of a whole line that decides whether the location's question is asked, the walk
// jumps elsewhere or the location is passed by.
//
// An entry is its kind (1: "*" or "#" starts a clause, "&" ANDs and "o" ORs with the
// running value, "L", "P" and "G" are actions, any other character a plain test), the
// 8-character store variable code (2-9), the operator (10) and the 8-character value
// (11-18). A line's running value true means the question is NOT asked: condition lines
// are skip conditions, and an empty line always asks.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

struct ConditionEntry {
    char kind = '\0';
    std::string name;   // up to 8 characters (an incomplete tail holds fewer)
    char op = '\0';     // '\0' when the entry has no operator character
    std::string value;  // up to 8 characters
};

// Entry `n` (0-based) of a condition text: characters 18n+1 to 18n+18.
ConditionEntry ReadConditionEntry(std::string_view text, int n);

struct ConditionTest {
    long value = 0;            // 0 false; true is -1 or 1
    bool isVoid = false;       // a "said" entry with nothing stored: combines with nothing
    bool stopRethink = false;  // a condition script switched the product
};

// The test value of one entry against the answer store for the current question and
// repeating-group member; rules that set no value give back `previous`.
ConditionTest TestConditionEntry(Engine& engine, const ConditionEntry& entry, long previous);

// The walk of a condition line for LocateQuestion: the presets of "L" and "P" entries are
// left in the locator, and its goto counter counts the "G" entries met. The text is read
// only as the walk begins, before any test runs.
enum class LineVerdict { Ask, Pass, Goto, StopRethink };
struct ConditionLineResult {
    LineVerdict verdict = LineVerdict::Ask;
    std::string gotoLabel;  // the 8-character name of the "G" entry taken
};
ConditionLineResult WalkConditionLine(Engine& engine, const std::string& text);

// The preset answer of an "L" entry: the list item's text with commas restored.
std::string GetListItemAnswerText(Engine& engine, const std::string& code);
// The preset answer of a "P" entry: the precedent's text in the document language; a label
// beginning "$" names a variable whose answer is the precedent's label.
std::string GetPrecedentAnswerText(Engine& engine, const std::string& label);

}  // namespace torvaline
