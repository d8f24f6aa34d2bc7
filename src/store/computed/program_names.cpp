// The program, file, path and request names, each a small reader of the session, the
// settings, the database layer or the last request.
#include "store/computed/program_names.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>

#include "database/database_access.h"
#include "database/snap/snap_commands.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "store/computed/store_routines.h"
#include "store/store_editions.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/xml_value_lookup.h"

namespace torvaline {

namespace {

// Editions whose file location names the file by the product rather than as it was opened.
constexpr CodeList productNamedEditions = "b1 d2 a2 a1 b6 a4";
// Editions whose interview takes the fixed stem "WILLFILE" in FileNameStem when the database runs
// as Dll, and whose extension in FileLocation depends on `d8FileProducts`.
constexpr CodeList willFileEditions = "b1 d2";
// Editions whose extension in FileLocation is the product code followed by "1", so product "d8"
// gives "d81".
constexpr CodeList productOneEditions = "a2 b6 a4";
// Products whose will files take their own extension in the editions of `willFileEditions`.
constexpr CodeList d8FileProducts = "d8";
constexpr std::string_view styleRequest = "?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_J7|J7XS";

std::string number(double value) { return CStr(value); }
std::string two(int value) { return Format(value, "00"); }

// The path is in its stored form and is mapped to the host before the test. With the error_code
// overload a path that cannot be read counts as absent instead of throwing, and a folder of that
// name does not count as a file.
bool fileExists(Engine& engine, const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(engine.paths().toHost(path), error);
}

// The drive a stored path lies on: its letter, "\\" for a network share, the current drive
// for a path without one.
std::string driveOf(const PathMapper& paths, std::string_view path) {
    // The result is two characters long on purpose: sameDrive tells a share from a drive letter by
    // the length.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return "\\\\";
    // Upper case makes "c:" and "C:" the same drive when the results are compared as text.
    if (path.size() >= 2 && path[1] == ':') return std::string(1, UCaseChar(path[0]));
    return std::string(1, paths.currentDrive());
}

// Two drives are one when they are the same letter or their letters map to the same folder.
bool sameDrive(const PathMapper& paths, const std::string& first, const std::string& second) {
    if (first == second) return true;
    // A share and a letter are never one drive, and only single letters can be mapped to a folder
    // below.
    if (first.size() != 1 || second.size() != 1) return false;
    std::error_code error;
    const std::filesystem::path a = paths.driveFolder(first[0]);
    const std::filesystem::path b = paths.driveFolder(second[0]);
    // Equal paths are accepted first, because equivalent() needs folders that exist and gives
    // false through `error` when it cannot examine them. It also finds two different paths that
    // lead to one folder.
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

// Letters are tried from C upwards, so the first one mapped to the home folder wins when several
// are. The result ends in a backslash on both ways out, and callers append a file name to it
// directly.
std::string CurrentFolderPath(Engine& engine) {
    const PathMapper& paths = engine.paths();
    for (char drive = 'C'; drive <= 'Z'; ++drive)
        if (paths.driveFolder(drive) == paths.homeFolder()) return std::string(1, drive) + ":\\";
    return std::string(1, paths.currentDrive()) + ":\\";
}

std::string ProgramVersion(Engine& engine) {
    const auto& version = engine.commands().startup.ProgramVersion;
    return number(version[0]) + "." + number(version[1]) + "." + number(version[2]);
}

// Dots in the version become hyphens so that the only dot left from it is the one before "exe": a
// version text "1.0.0" ends the name in "Update-1-0-0.exe".
std::string UpdateFileName(NameCall& call) {
    return ">*" + call.session().CompanyCode + "Update-" + Replace(call.text("-SVER"), ".", "-") + ".exe";
}

// A style number without a stored address still gives a request, with nothing between ">*" and the
// fixed text.
std::string StyleServerRequest(NameCall& call) {
    const WebState& web = call.engine.service().Web;
    const auto found = web.StyleServerAddresses.find(web.CurrentStyleNumber);
    return ">*" + (found == web.StyleServerAddresses.end() ? std::string{} : found->second) + std::string(styleRequest);
}

// The number after the six fixed characters is an index from 0, so "EXTDLL3" reads the fourth
// result and a bare "EXTDLL" reads the first.
std::string PluginResult(NameCall& call) {
    const PluginState& plugins = OutsideStateOf(call.engine).Plugins;
    const double entry = Val(Mid(call.name, 7));
    // The range is tested while the number is still a double, so a value too large for an index is
    // turned away before the conversion.
    if (entry < 0 || entry >= static_cast<double>(plugins.PluginResults.size())) return {};
    return plugins.PluginResults[static_cast<std::size_t>(entry)];
}

std::string RecordPosition(NameCall& call) {
    const DatabaseAccess& db = call.engine.database();
    // The tests below go by the numeric order of the environment values, so reordering that
    // enumeration would change which position is read.
    const int kind = static_cast<int>(db.settings.Environment);
    std::string position = "0";
    if (kind < 2 || db.settings.JetOnly) position = number(static_cast<double>(SnapRecordPosition(db, false)));
    // This second reading replaces the first when both apply, as with kind 3 and JetOnly set. Kind
    // 2 without JetOnly meets neither test and answers "0".
    if (kind == 3 || kind == 4) position = number(static_cast<double>(SnapRecordPosition(db, true)));
    return position;
}

std::string FileNameStem(NameCall& call) {
    const Session& session = call.session();
    if (CodeIsOneOf(session.CompanyCode, willFileEditions) &&
        call.engine.database().settings.Environment == DatabaseEnvironment::Dll)
        return "WILLFILE";
    // The stem ends before the first dot, not the last: "abc.x.wq1" gives "abc". InStr counts from
    // 1 and gives 0 for no dot, in which case the whole name is the stem.
    const int dot = InStr(session.CurrentFileName, ".");
    return dot > 0 ? Left(session.CurrentFileName, dot - 1) : session.CurrentFileName;
}

std::string FileExtension(NameCall& call) {
    const std::string& file = call.session().CurrentFileName;
    const int dot = InStr(file, ".");
    // At most three characters after the first dot are taken. A name without a dot is given "wq1",
    // while one that ends in its dot gives an empty text.
    return dot > 0 ? Mid(file, dot + 1, 3) : std::string("wq1");
}

std::string FileTimeStamp(NameCall& call) {
    const Session& session = call.session();
    const std::string host = call.engine.paths().toHost(session.SourcePath + session.CurrentFileName).string();
    struct stat status {};
    // A missing file or one that is not a regular file gives an empty text rather than a false
    // date.
    if (stat(host.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    // The time of the last change is given in local time as day/month/year. tm_mon counts from 0
    // and tm_year from 1900, hence the two additions.
    return two(local.tm_mday) + "/" + two(local.tm_mon + 1) + "/" + Format(local.tm_year + 1900, "0000") + " " +
           two(local.tm_hour) + ":" + two(local.tm_min) + ":" + two(local.tm_sec);
}

// The interview folder on another drive than the working folder is on the network.
std::string FileMode(NameCall& call) {
    const PathMapper& paths = call.engine.paths();
    const std::string source = driveOf(paths, call.session().SourcePath);
    // This is a drive letter on either way out of CurrentFolderPath, so an interview folder on a
    // network share gives "NETWORK".
    const std::string current = driveOf(paths, CurrentFolderPath(call.engine));
    return sameDrive(paths, source, current) ? "LOCAL" : "NETWORK";
}

std::string RegistrationFile(NameCall& call) {
    const Session& session = call.session();
    // Nine characters cover an eight-character stem and its dot: "abcdefgh.wq1" is looked up as
    // "abcdefgh.rg1".
    return fileExists(call.engine, session.SourcePath + Left(session.CurrentFileName, 9) + "rg1") ? "1" : "0";
}

std::string FileLocation(NameCall& call) {
    const Session& session = call.session();
    // These editions leave before any renaming: the name stays as opened, and the store's folder
    // replaces the session's source path.
    if (CodeIsOneOf(session.CompanyCode, InterviewFolderEditions))
        return call.engine.store().InterviewFolder + session.CurrentFileName;

    std::string name = session.CurrentFileName;
    const std::string& edition = session.CompanyCode;
    const std::string& product = session.ProductCode;
    if (!call.routines().PageServiceMode() && CodeIsOneOf(edition, productNamedEditions)) {
        const int dot = InStr(name, ".");
        // Under Dll the opened name is dropped altogether, so product "d8" gives "WILLFILE.d81"
        // even for a name without a dot.
        if (call.engine.database().settings.Environment == DatabaseEnvironment::Dll) {
            name = "WILLFILE." + product + "1";
        } else if (dot > 0) {
            std::string extension;
            // Only edition "a1" falls through to the last branch, where the number of the current
            // person follows the product code. For edition "b1" with product "d8", "abc.wq1"
            // becomes "abc.d81".
            if (CodeIsOneOf(edition, willFileEditions))
                extension = CodeIsOneOf(product, d8FileProducts) ? "d81" : "wq1";
            else if (CodeIsOneOf(edition, productOneEditions))
                extension = product + "1";
            else
                extension = product + number(call.engine.sessions().CurrentPerson);
            // `dot` counts from 1, so Left keeps the dot itself and the extension is added without
            // one.
            name = Left(name, dot) + extension;
        }
    }
    return session.SourcePath + name;
}

std::string StyleParameter(NameCall& call) {
    const int parameter = static_cast<int>(Val(Mid(call.name, 7, 2)));
    // This check guards both uses of `parameter - 1` below, the offset from ProParam01 and the
    // index into the stored parameters. The offset also needs the ten profile keys to stay
    // consecutive.
    if (parameter < 1 || parameter > 10) return {};
    // The web service gives the current profile's free parameters.
    if (call.engine.service().WebServiceRunning())
        return call.engine.service().Settings.Current().Text(
            static_cast<ProfileKey>(static_cast<int>(ProfileKey::ProParam01) + parameter - 1));
    const WebState& web = call.engine.service().Web;
    if (call.routines().PageServiceMode()) {
        const auto found = web.StyleParameters.find(web.CurrentStyleNumber);
        return found == web.StyleParameters.end() ? std::string{}
                                                  : found->second[static_cast<std::size_t>(parameter - 1)];
    }
    // Outside both services the value comes from the edition's file in the working folder. Edition
    // "b1" and parameter 7 read the key ending in "ProParam07" from "b1prod.ini".
    const std::string iniFile = CurrentFolderPath(call.engine) + call.session().CompanyCode + "prod.ini";
    const std::string key = call.engine.scripts().Settings.PresentationStyle + "ProParam" + two(parameter);
    return call.engine.messages().ReadIniValue("TIIS Settings", key, iniFile);
}

std::string RequestParameter(NameCall& call) {
    const Session& session = call.session();
    // The eighth character is the parameter's digit, turned into an index from 0: "UVRAPAR4" gives
    // 3. The name must have a digit from 1 in that place.
    const int parameter = call.name[7] - '1';
    const std::string& value =
        call.engine.scripts().Settings.PresentationParameters[static_cast<std::size_t>(parameter)];
    // Index 3 is the fourth parameter, the only one put in upper case, and only for the second
    // will product.
    if (parameter == 3 && IsSecondWillProduct(session)) return ">*" + UCase(value);
    return ">*" + value;
}

std::string XmlNodeValue(NameCall& call) { return LookupXmlNodeValue(call.engine, Mid(call.name, 2)); }

}  // namespace torvaline
