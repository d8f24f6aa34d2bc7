// The back-office web service commands: two SOAP clients (the TOBRU service and the CDB
// back-office database), set up from the service descriptions the store names, the
// parameter slots, the 18 functions of TOBRU DO FUNCTION as one table, the CDB record
// statements, the reply readers and the file transfers of the interview and PDF files.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// Turns the password of Of_Validate_User into the form the back office compares; identity
// unless an installation sets another.
class PasswordEncoder {
public:
    virtual ~PasswordEncoder() = default;
    virtual std::string encode(const std::string& password) { return password; }
};

// A reply value holding both "-" and ":", "yyyy-mm-dd hh:mm:ss", as "dd/mm/yyyy hh:mm:ss";
// other values as they are.
std::string BackOfficeDateText(const std::string& value);

// The interview file sent to the back office after a save, and fetched from it before a
// load (the open file when `fileName` is empty).
void UploadBackOfficeFile(Engine& engine);
void DownloadBackOfficeFile(Engine& engine, const std::string& fileName);

// The record statements on a CDB table ("DO SEARCH", "READ RECORD", "WRITE RECORD" ...).
void DoBackOfficeRecordAction(ScriptContext& context, const std::string& statement);

void BackOfficeInitialise(ScriptContext& context, const std::string& argument);
void BackOfficeClearParameters(ScriptContext& context, const std::string& argument);
void BackOfficeSetParameter(ScriptContext& context, const std::string& argument);
void BackOfficeDoFunction(ScriptContext& context, const std::string& argument);
void ExecuteSql(ScriptContext& context, const std::string& argument);
void GetXmlValueByTag(ScriptContext& context, const std::string& argument);
void UploadPdfFile(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
