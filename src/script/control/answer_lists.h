// Commands that change stored answers directly: the entry list kept in the answer of the
// question at the top of the page, a counter answer, the next bill number of the company
// settings, and names of a record-array field in surname-first order.
#pragma once

#include <optional>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// "ADD ENTRY " text: the text becomes the answer's last line.
void AddAnswerEntry(ScriptContext& context, const std::string& argument);
// "DELETE ENTRY " text: the line holding the text's last occurrence goes; later lines stay.
void DeleteAnswerEntry(ScriptContext& context, const std::string& argument);
// "INCREMENT STORE " name [, step].
void IncrementStoreValue(ScriptContext& context, const std::string& argument);
// "INCREMENT BILL NUMBER": the company setting's number into BLINVNO (INVNO in b9, c8),
// the setting raised by one.
void IncrementBillNumber(ScriptContext& context, const std::string& argument);
// "BACK2FRONT " field: the field's values of the record array, surname first.
void NamesSurnameFirst(ScriptContext& context, const std::string& argument);

// The entry list's changes on an answer text (lines separated by CR LF).
std::string AddedEntry(const std::string& text, const std::string& entry);
// Nothing when the entry is not in the text.
[[nodiscard]] std::optional<std::string> DeletedEntry(const std::string& text, const std::string& entry);

// Takes the next bill number: reads "<0,0>Bill Numbering Starts At" of the company file and
// writes it back raised by one (5 digits), under a lock beside the file, waiting at most a
// few seconds for another program's lock; the company settings are read again. The number
// read, or nothing (with `errorText` set) when the lock or the write failed.
[[nodiscard]] std::optional<std::string> GetBillNumberStart(Engine& engine, std::string* errorText = nullptr);

}  // namespace torvaline
