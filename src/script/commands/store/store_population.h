// The answer store filled from one record of the record array: each field row names a
// store variable and, optionally, a translation list of (store value, database value)
// pairs; POPULATE then rebuilds the question list so that the answers take effect.
// TRANSLATE edits the record values of one field before they are used.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;
struct ScriptContext;

enum class PopulateRebuild { Yes, No };

// One field row's mapping text: the store name and the pairs read from it.
struct PopulateMapping {
    struct Pair {
        std::string storeValue, databaseValue;
    };
    std::string storeName;
    std::vector<Pair> pairs;
    bool tooManyPairs = false;  // more than 10 pairs
};
PopulateMapping ReadPopulateMapping(const std::string& text);

// Record k (the argument's number; 0 for an empty one) into the store. The argument
// "FILELIST" and PopulateRebuild::No leave the question list as it is.
void PopulateData(Engine& engine, const std::string& argument, PopulateRebuild rebuild = PopulateRebuild::Yes);
// TRANSLATE field,old,new.
void TranslateFieldValues(Engine& engine, const std::string& argument);

// POP DATA k, POPULATE [k], TRANSLATE.
void PopData(ScriptContext& context, const std::string& argument);
void Populate(ScriptContext& context, const std::string& argument);
void Translate(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
