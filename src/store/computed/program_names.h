// Program, file, path, database and web names: the program's version and edition, the
// folders and the name of the interview file, the database settings, the output files of
// the last print or export, the browser request's parameters and the script results.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct NameCall;

// The working folder in its stored form: the drive whose folder it is, ":" and "\".
std::string CurrentFolderPath(Engine& engine);

std::string ProgramVersion(Engine& engine);      // "1.0.0"
std::string UpdateFileName(NameCall& call);      // "APPVER2"
std::string StyleServerRequest(NameCall& call);  // "J7SRVURL"
std::string PluginResult(NameCall& call);        // "EXTDLL" + n
std::string RecordPosition(NameCall& call);      // "SNAPPOS"
std::string FileNameStem(NameCall& call);        // "FILENAME"
std::string FileExtension(NameCall& call);       // "FILEEXT"
std::string FileTimeStamp(NameCall& call);       // "FILEDATE"
std::string FileMode(NameCall& call);            // "FILEMODE"
std::string RegistrationFile(NameCall& call);    // "TESTREG"
std::string FileLocation(NameCall& call);        // "FILELOC"
std::string StyleParameter(NameCall& call);      // "PROPAR01" to "PROPAR10"
std::string RequestParameter(NameCall& call);    // "UVRAPAR1" to "UVRAPAR5"
std::string XmlNodeValue(NameCall& call);        // "!" + path

}  // namespace torvaline
