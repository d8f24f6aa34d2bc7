// The option keywords of a question text: each found keyword is cut out of the text and
// leaves a flag or value of the question built last (QuestionOptions).
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// Takes the keywords of the text's first pass out of `text` (DECIMALONLY, TABLEPOWER=,
// EXECUTESCRIPT= whose script runs at once, the signature keywords, DISABLEINPUT, the
// language cut, OFBSet=True, the service conversions, NO-SHOW, UVRAFormat=) and returns
// the "UVRAFormat=" value, "" when absent.
std::string ParseQuestionOptions(Engine& engine, std::string& text, int strip);
// 1 when `keyword` was in `text` (its first occurrence is cut out) or is implied (edition
// a9: "NOSAVERQD" and "NODOCUPDATE" for variables beginning "PR"); else 0. Every call also
// takes an "IconExtention=" value out of the text.
int TakeOptionKeyword(Engine& engine, std::string& text, std::string_view keyword, const std::string& questionVariable);

}  // namespace torvaline
