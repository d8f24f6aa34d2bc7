// Script commands that work on the answer store directly: a copy of the whole store set
// aside and single answers brought back from it, answers compared between the copy and the
// live store, renamed, swapped and tested, and answers reformatted as amounts, numbers with
// thousands commas or numbers in words.
#pragma once

#include <string>
#include <vector>

#include "script/interpreter/script_run.h"

namespace torvaline {

// A second names text and values of the live store's layout: COPY DATA fills it from the
// live store, LOAD SOURCE from another interview file.
struct SourceStore {
    std::string Names;
    std::vector<std::string> Values;  // entries 1 to the store size; entry 0 unused
};

// COUNT EXISTS store: SUCCESS when the instance number held in the store is in use.
void CountExists(ScriptContext& context, const std::string& argument);
// COPY DATA: the source store becomes a copy of the live store.
void CopyData(ScriptContext& context, const std::string& argument);
// PUSH DATA name: the answer of the source store's cell comes back into the live cell.
void PushData(ScriptContext& context, const std::string& argument);
// COMPARE DATA "a b c,d e f": SUCCESS when the three source answers equal the three live ones.
void CompareData(ScriptContext& context, const std::string& argument);
// CHANGE STORE old,new: renames a variable code of the live store.
void ChangeStore(ScriptContext& context, const std::string& argument);
// SWAP DATA first,second: exchanges the texts of two answers.
void SwapData(ScriptContext& context, const std::string& argument);
// FORMAT STORE store,pattern: lays the stored amount out by the pattern.
void FormatStore(ScriptContext& context, const std::string& argument);
// CONVERT TO COMMA store and CONVERT TO WORDS store.
void ConvertToComma(ScriptContext& context, const std::string& argument);
void ConvertToWords(ScriptContext& context, const std::string& argument);

// The digits of a number text with a comma before every group of three from the right
// ("1234567" gives "1,234,567").
std::string WithThousandsCommas(const std::string& digits);

}  // namespace torvaline
