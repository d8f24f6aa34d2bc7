// The per-field conversions of the record array and the search rows: padding and unpadding,
// date and time digits, blanks, case, name order, countries, the text codec and the
// defaults of empty values. They share one walk over the field rows and one over the search
// rows, which differ only in their bounds and in what an empty value does.
#pragma once

#include <functional>
#include <string>

namespace torvaline {

struct RecordArray;
struct ScriptContext;

// How the field walk treats the records of a matching row.
enum class FieldWalk {
    StopAtEmpty,  // records 1 to the bound, up to the first empty value
    SkipEmpty,    // records 1 to the bound; empty values are passed over
};

using ValueConversion = std::function<std::string(const std::string&)>;

// Field rows 1 to 120 up to the first row without a name; every row named `field` has its
// records 1 to `bound` converted as `walk` says.
void WalkFieldValues(RecordArray& records, const std::string& field, int bound, FieldWalk walk,
                     const ValueConversion& convert);
// Search rows 1 to 15; with `stopAtGap` the first row without a name ends the walk. A row
// named `field` with a value has it converted.
void WalkSearchValues(RecordArray& records, const std::string& field, bool stopAtGap, const ValueConversion& convert);

// "hhmmss" as "hh:mm:ss"; "0" gives "", a text holding ":" comes back unchanged.
std::string DigitsToTime(const std::string& digits);

void PadDown(ScriptContext& context, const std::string& argument);
void PadDownLeft(ScriptContext& context, const std::string& argument);
void PadUpLeft(ScriptContext& context, const std::string& argument);
void PadUpRight(ScriptContext& context, const std::string& argument);
void PadDownDate(ScriptContext& context, const std::string& argument);
void PadUpDate(ScriptContext& context, const std::string& argument);
void PadUpTime(ScriptContext& context, const std::string& argument);
void PadDownSearch(ScriptContext& context, const std::string& argument);
void PadUpSearch(ScriptContext& context, const std::string& argument);
void LeftTrim(ScriptContext& context, const std::string& argument);
void RemoveSpaces(ScriptContext& context, const std::string& argument);
void CheckDelimiters(ScriptContext& context, const std::string& argument);
void SetFirst2Caps(ScriptContext& context, const std::string& argument);
// SET UPPERCASE and SET LOWERCASE (the word tells which).
void SetFieldCase(ScriptContext& context, const std::string& argument);
void ConvertCountry(ScriptContext& context, const std::string& argument);
void ManipulateRecord(ScriptContext& context, const std::string& argument);
// ENCRYPT and DECRYPT (the word tells which): the stored-text codec, not encryption.
void EncodeFieldText(ScriptContext& context, const std::string& argument);
void SetNotNull(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
