// Reference numbers of client files and records, their check digit, and the two script
// counters (the loop counter and the instance offset of repeating groups).
#pragma once

#include <string>
#include <string_view>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
struct DateTime;
struct Session;

// The last reference made from the date and time, kept so that two made within one minute
// still differ. (The client reference of the current file is the engine's ClientReference.)
struct ReferenceState {
    std::string lastReference;
};

// The last decimal digit of the sum, over the characters, of the position (1 at the left)
// times the number of bits set among the character code's 8 low bits.
std::string CheckDigit(std::string_view text);

// Eight characters made from the first eight of the text (upper case, blanks past its end)
// through the installation's fixed source alphabet and substitution string.
std::string ScrambleReferenceCode(std::string_view text);

// The date part of a made reference: the year code and the month letter ("BEC" for March
// 2024, "ZE" + month for 2005).
std::string ReferenceDateCode(const DateTime& when);

// The reference CREATE REFERENCE writes, without its ">*": a GUID, a prefix with the date
// and time codes, or a timestamp with the user id, by edition; empty in the other editions.
std::string MakeReference(Engine& engine, const std::string& argument);

// A running number raised by one, and the client reference it gives, by edition.
struct RaisedNumber {
    std::string fieldValue;
    bool setsClientReference = true;
    std::string clientReference;
};
// `value` is the field's current-record value, `scriptName` the script being run.
RaisedNumber RaiseRunningNumber(const Session& session, std::string_view argument, std::string_view value,
                                std::string_view scriptName);

// The client reference of a field value: edition e5 reformats it as "W", the last five
// characters (zero-filled on the left) and "001"; other editions take it as it is.
std::string ClientReferenceOfField(const Session& session, std::string_view value);

// CREATE REFERENCE store: the store receives ">*" and a new reference.
void CreateReference(ScriptContext& context, const std::string& argument);
// ADD CHECK DIGIT store: the stored number as 7 digits with its check digit becomes the
// client reference and the store's value.
void AddCheckDigit(ScriptContext& context, const std::string& argument);
// SET COMMON field, or "¥" and a store name: the client reference from the field or the store.
void SetCommon(ScriptContext& context, const std::string& argument);
// INCREMENT store: the running number of every field row bound to the store raised by one
// in the current record, and the client reference it gives.
void IncrementRunningNumber(ScriptContext& context, const std::string& argument);
// ZERO COUNTER, INCREMENT COUNTER, INCREMENT OFFSET, and NEXT (NEXT OFFSET; any other NEXT
// does nothing).
void ZeroCounter(ScriptContext& context, const std::string& argument);
void IncrementCounter(ScriptContext& context, const std::string& argument);
void IncrementOffset(ScriptContext& context, const std::string& argument);
void NextWord(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
