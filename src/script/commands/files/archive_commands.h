// FTP, zip and self-extract commands. FTP and FTPSEND go through `fileTransClass` over the
// session's transfer agent (kept until FTP CLOSE), under the installation's transfer rules.
// This platform has no self-extracting programs: CREATE ZIPEXE FOR CURRENT FILE and CREATE
// SELFEXTRACT write a zip of the same base name ending ".zip", its entries AES-256 encrypted
// when a password is given; the password never reaches a command line.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

// The name of the archive that stands for a self-extracting program: the name with its last
// extension (".exe" or any other) replaced by ".zip", or ".zip" added when it has none.
std::string ZipNameFor(const std::string& programName);

void FtpTransfer(ScriptContext& context, const std::string& argument);  // FTP and FTPSEND
void FtpClose(ScriptContext& context, const std::string& argument);
void ZipFile(ScriptContext& context, const std::string& argument);
void CreateZipExeForCurrentFile(ScriptContext& context, const std::string& argument);
void InitialiseSelfExtract(ScriptContext& context, const std::string& argument);
void SetSelfExtract(ScriptContext& context, const std::string& argument);
void CreateSelfExtract(ScriptContext& context, const std::string& argument);
void DismissSelfExtract(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
