// FTP and FTPSEND split their argument into address, destination folder, user, password and
// local path (the rest, commas included); the transfer itself and its rules are
// fileTransClass's. The zip commands build their archives through `Archive` (libzip).
#include "script/commands/files/archive_commands.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/transfer/archive.h"
#include "exchange/transfer/file_transfer.h"
#include "exchange/transfer/transfer.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions that upload through their own connection and fetch nothing.
constexpr CodeList OwnConnectionEditions = "b9 c8";

struct FtpArgument {
    std::string address, destination, userName, password, localPath;
};

std::optional<FtpArgument> ftpArgumentOf(const std::string& argument) {
    const std::vector<std::string> fields = CommaFields(argument, 5);
    // Fewer than four commas is no usable argument, and the caller fails. The password alone keeps
    // its outer blanks, as they can belong to it.
    if (fields.size() < 5) return std::nullopt;
    return FtpArgument{Trim(fields[0]), Trim(fields[1]), Trim(fields[2]), fields[3], Trim(fields[4])};
}

// Made at the first transfer and kept in the outside state, so later transfers share one handler
// until FtpClose drops it; the returned reference must not be held past that. The callback holds
// the engine by reference, so the engine has to outlive the handler.
Transfer& ftpHandlerOf(Engine& engine) {
    std::shared_ptr<Transfer>& handler = OutsideStateOf(engine).FtpHandler;
    if (handler) return *handler;
    handler = std::make_shared<Transfer>(TransferRulesFor(engine));
    handler->stateChanged = [&engine](TransferState state) {
        // Looked up at each change instead of being captured, so a listener set after the handler
        // was made is still called.
        if (const auto& shown = OutsideStateOf(engine).FtpStateChanged) shown(static_cast<int>(state));
    };
    return *handler;
}

bool isAbsoluteStoredPath(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.rfind("\\\\", 0) == 0 ||
           path.rfind('\\', 0) == 0;
}

// An absolute path or an empty folder leaves the path as it is; otherwise one backslash joins the
// two, whether or not the folder already ends in one.
std::string inFolder(const std::string& folder, const std::string& path) {
    if (isAbsoluteStoredPath(path) || folder.empty()) return path;
    return folder + (folder.back() == '\\' ? "" : "\\") + path;
}

// Writes `zipFile` from `files` (host paths), each under its base name. "" or why not.
std::string writeZip(const std::filesystem::path& zipFile, const std::vector<std::filesystem::path>& files,
                     const std::string& password, bool compress) {
    if (files.empty()) return "No files to add";
    std::error_code error;
    std::filesystem::create_directories(zipFile.parent_path(), error);
    Archive archive;
    archive.setEntryPassword(password);
    archive.setCompression(compress);
    if (!archive.create(zipFile)) return archive.lastError();
    for (const std::filesystem::path& file : files) {
        if (!std::filesystem::is_regular_file(file, error)) {
            // One unusable file gives up the whole archive, so no zip is written with some of its
            // files absent.
            archive.discard();
            return "File not found: " + file.filename().string();
        }
        if (!archive.addFile(file, file.filename().string())) {
            archive.discard();
            return archive.lastError();
        }
    }
    return archive.write() ? std::string() : archive.lastError();
}

// A file that is not there is no error for remove, and other failures are swallowed, so the caller
// goes on either way.
void removeIfThere(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

}  // namespace

std::string ZipNameFor(const std::string& programName) {
    const std::size_t cut = programName.find_last_of("\\/");
    const std::size_t dot = programName.rfind('.');
    // A dot before the last separator belongs to a folder name: "C:\v1.2\setup" gets ".zip" added,
    // while "C:\v1.2\setup.exe" has its extension replaced.
    if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) return programName + ".zip";
    return programName.substr(0, dot) + ".zip";
}

// The first value of the command row tells sending from fetching, and the edition picks the
// connection. The transfer branches leave their result in `error`, which the end of the method
// turns into success or failure for the script.
void FtpTransfer(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const bool sending = context.row.values[0] == "1";
    const std::optional<FtpArgument> ftp = ftpArgumentOf(argument);
    if (!ftp) return context.Fail();
    fileTransClass transfers(engine);
    FileUploadWindow& upload = OutsideStateOf(engine).Upload;
    const std::string copying = "Copying file: " + ftp->localPath;
    std::string error;
    const bool ownConnection = CodeIsOneOf(engine.session().CompanyCode, OwnConnectionEditions);
    if (ownConnection && sending) {
        // The label is drawn before the upload holds the program.
        upload.Busy = true;
        upload.Label3 = copying;
        engine.ui().setMousePointer(11);
        engine.ui().serveEvents();
        engine.clock().sleepMillis(10);
        error = transfers.File2FTPChilkat(ftp->address, ftp->userName, ftp->password, ftp->localPath, ftp->destination);
        upload.Busy = false;
        engine.ui().setMousePointer(0);
    } else if (ownConnection) {
        // The own connection only uploads.
    } else if (sending) {
        upload.Label3 = copying;
        std::string destination = ftp->destination;
        error = transfers.File2FTP(ftpHandlerOf(engine), ftp->address, ftp->userName, ftp->password, ftp->localPath,
                                   destination);
    } else {
        const std::string into = UCase(ftp->destination) == "DESKTOP" ? std::string() : ftp->destination;
        error = transfers.transferFileToDesktop(ftpHandlerOf(engine), ftp->address, ftp->userName, ftp->password,
                                                ftp->localPath, into);
    }
    // Empty means success; it is also empty after a fetch in an own-connection edition, where no
    // transfer runs.
    if (error.empty()) {
        // A failed upload keeps the bare "Copying file:" text, so the label never says done.
        if (sending) upload.Label3 = copying + "...done";
        return context.Succeed();
    }
    engine.messages().ShowMessage("File Transfer Error", error, 0);
    context.Fail();
}

// Editions with their own connection are skipped because FtpTransfer makes no handler for them.
// For the others the next transfer builds a new one.
void FtpClose(ScriptContext& context, const std::string&) {
    if (!CodeIsOneOf(context.engine.session().CompanyCode, OwnConnectionEditions))
        OutsideStateOf(context.engine).FtpHandler.reset();
}

// The argument is cut at its first comma, so the second part may hold commas itself. The result of
// CreateZipfile is discarded, and neither Succeed nor Fail is called here.
void ZipFile(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return context.engine.messages().ShowMessage("", "Error in ZIPFILE parameters", 0);
    (void)TorvZip(context.engine).CreateZipfile(Trim(Left(argument, comma - 1)), Trim(Mid(argument, comma + 1)));
}

// Packs the file named in TMPSTEM1, with the argument as password. For "letter.doc" an old
// "letter.exe" and "letter.zip" are removed from the work folder, then a new "letter.zip" holding
// "letter.doc" is written there.
void CreateZipExeForCurrentFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string file = WithoutStatusPrefix(LookStore(engine, "TMPSTEM1", "ANY"));
    const std::string password = Trim(argument);
    const Session& session = engine.session();
    const std::string workFolder = session.PdfDirectory.empty() ? session.ExplorerPath : session.PdfDirectory;
    // InStr finds the first dot, so "letter.v2.doc" gives the base "letter", unlike ZipNameFor,
    // which cuts at the last dot.
    const int dot = InStr(file, ".");
    const std::string base = dot > 0 ? Left(file, dot - 1) : file;
    // Checked before the removals, which would otherwise work on names without a base.
    if (Trim(base).empty()) return context.Fail();
    removeIfThere(engine.paths().toHost(inFolder(workFolder, base + ".exe")));
    const std::filesystem::path zip = engine.paths().toHostForWriting(inFolder(workFolder, base + ".zip"));
    removeIfThere(zip);
    const std::string error = writeZip(zip, {engine.paths().toHost(inFolder(workFolder, file))}, password, true);
    error.empty() ? context.Succeed() : context.Fail();
}

// Replaces the whole state, so files and password of an earlier build do not carry over. It also
// sets Made, which SetSelfExtract and CreateSelfExtract check before they do their work.
void InitialiseSelfExtract(ScriptContext& context, const std::string&) {
    OutsideStateOf(context.engine).SelfExtract = SelfExtractState{true, true, {}, {}};
}

// Takes one setting per call, split at the first blank: "FILE C:\My Docs\a.doc" has the key FILE
// and the value "C:\My Docs\a.doc". FILE adds to the list at each call, COMPRESS and PASSWORD
// overwrite, and another key is ignored.
void SetSelfExtract(ScriptContext& context, const std::string& argument) {
    SelfExtractState& build = OutsideStateOf(context.engine).SelfExtract;
    if (!build.Made)
        return context.engine.messages().ShowMessage("Script Error", "Could not set SELFEXTRACT parameter " + argument,
                                                     0);
    const std::string text = Trim(argument);
    const int blank = InStr(text, " ");
    const std::string key = UCase(blank > 0 ? Left(text, blank - 1) : text);
    const std::string value = blank > 0 ? Trim(Mid(text, blank + 1)) : std::string();
    if (key == "COMPRESS")
        build.Compress = LCase(value) == "true";
    else if (key == "PASSWORD")
        build.Password = value;
    else if (key == "FILE")
        build.Files.push_back(value);
}

// Blanks are taken out of the name, so "My Pack.exe" is written as "MyPack.zip". The collected
// state is only read here, so a second call packs the same files again until the state is
// dismissed or started anew.
void CreateSelfExtract(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const SelfExtractState& build = OutsideStateOf(engine).SelfExtract;
    const std::string name = Replace(Trim(argument), " ", "");
    std::vector<std::filesystem::path> files;
    for (const std::string& file : build.Files) files.push_back(engine.paths().toHost(file));
    const std::string error = build.Made && !name.empty() ? writeZip(engine.paths().toHostForWriting(ZipNameFor(name)),
                                                                     files, build.Password, build.Compress)
                                                          : std::string("no archive started");
    if (!error.empty()) engine.messages().ShowMessage("Script Error", "Could not create SELFEXTRACT file: " + name, 0);
}

void DismissSelfExtract(ScriptContext& context, const std::string&) { OutsideStateOf(context.engine).SelfExtract = {}; }

}  // namespace torvaline
