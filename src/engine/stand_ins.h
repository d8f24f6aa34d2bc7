// Operations of subsystems that have no room in the engine yet. Each answers as plainly
// as it can (stand_ins.cpp) until its subsystem lands and takes the call over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvaline {

class Engine;



// Document assembly: a text's calculation evaluated, its insert markers expanded, and the
// numbered calculation texts that "$MATH" refers to.
std::string EvaluateCalculation(Engine& engine, const std::string& text, int mode);
std::string ExpandInsertMarkers(Engine& engine, const std::string& text, const std::string& name);
std::string GetCalculationText(Engine& engine, int number);
// Document assembly: 1 when the first six characters of `stored` differ from the date answer
// named after "MOD2" in `value`, written as YYMMDD; else 0.


// The web service's question table: the next instance number of its questions (0 when it
// has none).
int NextWebQuestionInstance(Engine& engine);


}  // namespace torvaline
