// What the answer store asks of the other subsystems: the question table, the document
// build, the scripts' info store, the database record and the page and web helpers. Those
// whose subsystem is not built yet answer from src/engine/stand_ins.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "questionnaire/flow/question_table.h"  // the question table

namespace torvaline {

class Engine;

// The info store of the scripts (another interview file's answers): the value of a name.
std::string LookupInfoStore(Engine& engine, const std::string& name);
// The value the current database record gives a store name, with its status prefix (the
// record-array commands, script/commands/actiondata_commands.cpp).
std::string ReadMappedFieldValue(Engine& engine, const std::string& storeName);
// The merge-variable table; the code "INIT" loads it from the knowledge base.
std::string MapMergeVariable(Engine& engine, const std::string& code);
// "CDICHANGE": the list names held in stored answers re-expressed in OtherLanguage.
void ExpandStoredListNames(Engine& engine, const std::string& op);

// The document: the paragraph list (modes 11 and 14 name the current paragraph), whether a
// build or layout is running, whether a print run is, the commentary mode of the view and the
// label the document starts at.
std::string AccessParagraphList(Engine& engine, int mode);
bool IsDocumentBuilding(Engine& engine);
bool IsPrintRunActive(Engine& engine);
int GetCommentaryMode(Engine& engine);
std::string DocumentStartLabel(Engine& engine);
// Whether the main window's activity is a power of attorney.
bool IsPowerOfAttorneyActivity(Engine& engine);
// "1" when the recipient of an address question was given elsewhere, else "0".
std::string IsAddressRecipientGiven(Engine& engine, const std::string& name, const std::string& value);

// A date read from a text.
struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};
// A date text read in the machine's date order; nothing when it is not a date.
std::optional<DateParts> ReadDateValue(Engine& engine, std::string_view text);

}  // namespace torvaline
