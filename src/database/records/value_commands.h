// The record value commands, which work on the values of the current record rather than on
// definitions: REPEAT WRITE writes one numbered record for every combination of up to three
// counters, SET FREE INDEX and SET INDEX VALUE keep slot flags ("0" free, "1" taken, slot n
// at character n) in a field of the record, SET VAT RATE takes the rate valid at a date from
// the record's eight rate rows, DEFAULT FILELOC fills the file-location field.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

void RepeatWrite(ScriptContext& context, const std::string& argument);
void SetFreeIndex(ScriptContext& context, const std::string& argument);
void SetIndexValue(ScriptContext& context, const std::string& argument);
void SetVatRate(ScriptContext& context, const std::string& argument);
void DefaultFileLocation(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
