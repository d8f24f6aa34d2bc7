// The answer commit: the one place where an answer given on the questionnaire page is
// written into the answer store. The caller describes the edit in PendingAnswerEdit ("T" a
// typed box, "C" a choice area, "P" a picked value, then the area code as a character).
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Commits PendingAnswerEdit and clears it. `mode` is empty for clicks, Space and list picks,
// "TEXT" from the answer boxes' change, "CheckPtg" from a share box; the follow-up (the
// question list's rebuild and the page's repositioning) runs for the mode "Text" and for
// choices. Nothing is written while PageWritesAllowed refuses, nor for an area code that is
// not in the answer-area list.
void SaveCurrentAnswer(Engine& engine, const std::string& mode);
// The commit with an empty mode, as the document redo calls it.
void SaveCurrentAnswer(Engine& engine);

// True when `text` in a box of a date mask (one holding "DD", "MM" and "YY") is neither empty
// (blanks in every digit place, or the unanswered mark) nor a whole calendar date: such a text is never stored as the
// answer. Leading blanks of the day and month stand for leading zeros; the year is given in
// full.
[[nodiscard]] bool IsIncompleteDate(const std::string& text, const std::string& mask);
// Once the page moves on to `nowFocused`, a box of another question still holding a part
// date shows its question's answer again, and the user is told that the date was not taken.
void ReportIncompleteDate(Engine& engine, int nowFocused);

}  // namespace torvaline
