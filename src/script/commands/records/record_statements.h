// The record statements of the scripts: the write statements (WRITE RECORD, WRITE MULTI n,
// UPDATE RECORD, INSERT RECORD), READ RECORD, DELETE RECORD and DO SEARCH, routed by the
// table kind and the database environment; SHORTLIST, which shows the records found on the
// desktop or as a pop-up of the web service (the run is suspended until the browser
// answers); DBMODE; and READXMLRESPONSE. The record and its search are described beforehand
// by the database statements (SET TABLE, SET FIELD, SET SEARCH).
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

void ReadRecordStatement(ScriptContext& context, const std::string& argument);
void DoSearchStatement(ScriptContext& context, const std::string& argument);
void DeleteRecordStatement(ScriptContext& context, const std::string& argument);
// The write statements: "WRITE MULTI " n (record 4 + n) and the whole statements "WRITE
// RECORD", "UPDATE RECORD", "INSERT RECORD".
void WriteRecordStatement(ScriptContext& context, const std::string& argument);
void ShortlistStatement(ScriptContext& context, const std::string& argument);
void DbModeStatement(ScriptContext& context, const std::string& argument);
void ReadXmlResponse(ScriptContext& context, const std::string& argument);

// The quote system's reply as the message commands show it: a reply holding "<Error" is
// replaced by a summary of its errors.
std::string SummariseXmlErrors(const std::string& reply);

}  // namespace torvaline
