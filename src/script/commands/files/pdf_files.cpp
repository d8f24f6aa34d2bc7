// The produced PDF's name, folders and page offset, the move of a finished file to its
// store-derived name, and the path checks that keep script paths in their folders.
#include "script/commands/files/pdf_files.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/recent_files.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/computed/program_names.h"

namespace torvaline {

namespace {

// The edition whose PDFs are named after TMPSTEMN and TMPSTCID.
constexpr CodeList contactNamedPdfEditions = "g6";
// The edition whose PDFs are named after their print list row.
constexpr CodeList describedPdfEditions = "g1";
// The edition whose PDFs are named after TMPSTREF, and whose unnamed files try one reference only.
constexpr CodeList referenceNamedPdfEditions = "e1";
// The edition whose PDFs are named "..._Will_for_" and the client.
constexpr CodeList willForPdfEditions = "a1";
// The edition that waits for the PDF writer's file before copying it.
constexpr CodeList awaitedPdfEditions = "m5";

// Editions whose PDF goes to the destination named in the command.
constexpr CodeList substitutedDestinationEditions = "g7 d8 j8 k8";

constexpr int exclamationOk = 48;
// How long installation m5 waits for the PDF writer's file before the move gives up.
constexpr int pdfWaitSeconds = 30;

PdfFileState& stateOf(Engine& engine) { return engine.scripts().PdfFiles; }

// A store value without its two-character status prefix.
std::string ValueOf(Engine& engine, const std::string& name) { return Mid(engine.store().Look(name, "ANY"), 3); }

bool IsUnsafeNameCharacter(unsigned char c) { return c < 32 || c == 127 || c == '/' || c == '\\' || c == ':'; }

bool Within(const std::filesystem::path& path, const std::filesystem::path& root) {
    const std::filesystem::path base = root.lexically_normal();
    auto p = path.begin();
    for (auto r = base.begin(); r != base.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing separator of a folder
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

}  // namespace

std::string CleanFileNamePart(const std::string& part) {
    std::string clean;
    for (const char c : part)
        if (!IsUnsafeNameCharacter(static_cast<unsigned char>(c))) clean += c;
    for (std::size_t at = clean.find(".."); at != std::string::npos; at = clean.find("..")) clean.erase(at, 1);
    return clean;
}

std::string TransformSubstitutedParts(const ScriptContext& context, const std::string& argument,
                                      std::string (*transform)(const std::string&)) {
    if (context.run.substituted.empty()) return argument;
    // The argument is the statement's tail: find where it starts in the statement.
    const std::size_t from =
        context.statement.size() >= argument.size() ? context.statement.size() - argument.size() : 0;
    std::string result;
    std::size_t at = 0;
    for (const SubstitutedSpan& span : context.run.substituted) {
        const std::size_t start = span.start > from ? span.start - from : 0;
        const std::size_t end =
            std::min(argument.size(), span.start + span.length > from ? span.start + span.length - from : 0);
        if (end <= at || start >= argument.size()) continue;
        const std::size_t begin = std::max(start, at);
        result += argument.substr(at, begin - at);
        result += transform(argument.substr(begin, end - begin));
        at = end;
    }
    result += argument.substr(std::min(at, argument.size()));
    return result;
}

std::string CleanSubstitutedParts(const ScriptContext& context, const std::string& argument) {
    return TransformSubstitutedParts(context, argument, CleanFileNamePart);
}

std::optional<std::filesystem::path> ConfinedHostPath(Engine& engine, const std::string& windowsPath) {
    const PathMapper& paths = engine.paths();
    const std::filesystem::path host = paths.toHost(windowsPath).lexically_normal();
    if (Within(host, paths.homeFolder()) || Within(host, paths.networkRoot())) return host;
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        if (Within(host, paths.driveFolder(drive))) return host;
    return std::nullopt;
}

std::string AbsoluteScriptFolder(Engine& engine, const std::string& argument) {
    std::string folder = argument;
    if (Right(folder, 1) != "\\") folder += "\\";
    return UnderCurrentFolder(engine, Trim(folder));
}

std::string UnderCurrentFolder(Engine& engine, const std::string& path) {
    if (Left(path, 2) == "\\\\" || Mid(path, 2, 2) == ":\\") return path;
    const std::string current = CurrentFolderPath(engine);
    return current.size() == 3 ? current + path : current + "\\" + path;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

bool ReplaceFileWhole(const std::filesystem::path& target, const std::string& bytes) {
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::path part = target;
    part += "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return false;
        }
    }
    std::filesystem::rename(part, target, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

void SetPdfFilename(ScriptContext& context, const std::string& argument) {
    // The blank after "=" is not part of the name.
    std::string name = Trim(CleanSubstitutedParts(context, argument));
    if (LCase(Right(name, 4)) != ".pdf") name += ".pdf";
    context.engine.printing().PdfFileName = name;
    stateOf(context.engine).PdfNameGiven = true;
}

void SetPdfDirectory(ScriptContext& context, const std::string& argument) {
    context.engine.session().PdfDirectory =
        AbsoluteScriptFolder(context.engine, CleanSubstitutedParts(context, argument));
}

void SetExportDirectory(ScriptContext& context, const std::string& argument) {
    stateOf(context.engine).ExportFolder =
        AbsoluteScriptFolder(context.engine, CleanSubstitutedParts(context, argument));
}

void SetPdfPageOffset(ScriptContext& context, const std::string&) { ++stateOf(context.engine).PdfPageOffset; }

void ResetPdfPages(ScriptContext& context, const std::string&) {
    PdfFileState& state = stateOf(context.engine);
    state.PdfPageOffset = 0;
    for (auto& table : state.PdfPageTables) table.assign(500, {});
}

namespace {

// The file name part (without folder) a moved produced file takes, by installation: `ending`
// is ".pdf" for a PDF, the print file's own extension for MOVE PSFILE, whose b1 rule keeps
// the interview's name and which has no a1 rule.
std::string MovedFileName(Engine& engine, const std::string& ending, bool printFile) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const std::string file = session.CurrentFileName;
    const int dot = InStr(file, ".");
    const std::string before = dot > 0 ? Left(file, dot - 1) : file;
    const std::string after = dot > 0 ? Mid(file, dot + 1) : std::string();
    const std::string& code = stateOf(engine).LastDocumentCode;
    const std::string& spool = stateOf(engine).SpoolJobName;
    const auto clean = [](const std::string& text) { return CleanFileNamePart(text); };
    if (CodeIsOneOf(edition, AlternativeWillEditions) && session.ServiceLaunchMode == 0 &&
        CodeIsOneOf(session.ProductCode, AlternativeWillProducts))
        return printFile ? LCase(clean(before)) + ending : clean(ValueOf(engine, "WILLNO")) + ending;
    if (CodeIsOneOf(edition, contactNamedPdfEditions)) {
        const std::string name = ValueOf(engine, "TMPSTEMN"), id = ValueOf(engine, "TMPSTCID");
        return (name.empty() && id.empty() ? std::string("NoReference") : clean(name + "_" + id)) + ending;
    }
    if (CodeIsOneOf(edition, describedPdfEditions)) {
        std::string description;
        PrintList& list = engine.printing().list();
        for (int n = 1; n <= std::min(30, list.PrintListCount); ++n)
            if (list.row(n).Code == code) {
                description = list.row(n).Description;
                break;
            }
        if (code == "CSDPFA" || code == "CSDPFC") description += " " + ValueOf(engine, "LOGNO");
        const std::string name = RTrim(clean(description)) + ending;
        engine.store().Write("TMPSTF2S", ">*" + ValueOf(engine, "TMPSTURL") + name);
        return name;
    }
    if (CodeIsOneOf(edition, referenceNamedPdfEditions)) {
        const std::string reference = ValueOf(engine, "TMPSTREF");
        return (reference.empty() ? std::string("NoReference") : clean(reference)) + ending;
    }
    if (CodeIsOneOf(edition, willForPdfEditions) && !printFile) {
        std::string name =
            GetDefaultFileName(engine) + LCase(before + "_Will_for_") + clean(ValueOf(engine, "ANSIN12")) + ending;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    }
    return GetDefaultFileName(engine) + LCase(before + "_" + (spool.empty() ? code : spool) + "_" + after + ending);
}

// What differs between moving the PDF writer's file and a printer driver's print file.
struct ProducedFile {
    std::string sourcePath;  // the produced file
    std::string folder;      // where it goes
    std::string ending;      // ".pdf", or the print file's extension
    bool printFile = false;
};

// Moves the produced file to its final name; the destination, or "" when nothing moved.
std::string MoveProducedFile(ScriptContext& context, const std::string& argument, const ProducedFile& produced) {
    Engine& engine = context.engine;
    Session& session = engine.session();
    PdfFileState& state = stateOf(engine);
    Messages& messages = engine.messages();
    const std::string& folder = produced.folder;
    if (LCase(folder) == LCase(state.ExportFolder)) {
        messages.ShowMessage("Move Error", "Source and Destination paths are the same\r\nUnable to move files",
                             exclamationOk);
        return {};
    }
    // An unnamed interview is given a client reference whose file name is free, reserved by
    // an exclusive create so that another engine cannot take the same one.
    const std::string& edition = session.CompanyCode;
    if (LCase(Left(session.CurrentFileName, 8)) == "unnamed.") {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name =
                GetDefaultFileName(engine) + LCase(GenerateClientReference(engine)) + produced.ending;
            const std::filesystem::path host = engine.paths().toHostForWriting(session.SourcePath + name);
            std::FILE* reserved = std::fopen(host.c_str(), "wx");
            if (reserved) {
                std::fputs("New file in use", reserved);
                std::fclose(reserved);
                session.CurrentFileName = name;
                break;
            }
            if (CodeIsOneOf(edition, referenceNamedPdfEditions)) break;
        }
    }
    std::string destination;
    if (!produced.printFile && CodeIsOneOf(edition, substitutedDestinationEditions)) {
        destination = CleanSubstitutedParts(context, argument);
        std::string joined;
        for (const char c : destination)
            if (c != ' ') joined += c;
        for (std::size_t i = 2; i < joined.size(); ++i)
            if (joined[i] == ':') joined[i] = '-';
        destination = joined;
    } else {
        destination = folder + MovedFileName(engine, produced.ending, produced.printFile);
    }
    const std::optional<std::filesystem::path> source = ConfinedHostPath(engine, produced.sourcePath);
    const std::optional<std::filesystem::path> target = ConfinedHostPath(engine, destination);
    if (!target) {
        messages.ShowMessage("Move Error", "Unable to move files\r\n" + destination, exclamationOk);
        context.Fail();
        return {};
    }
    if (!produced.printFile && CodeIsOneOf(edition, awaitedPdfEditions) && source) {
        // The PDF writer may still be writing: wait a bounded time for its file.
        std::error_code error;
        for (int second = 0; second < pdfWaitSeconds; ++second) {
            if (std::filesystem::exists(*source, error) && std::filesystem::file_size(*source, error) > 0) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    // The source is read whole before the destination is touched: a missing source costs
    // no file.
    const std::optional<std::string> bytes = source ? ReadWholeFile(*source) : std::nullopt;
    if (!bytes || !ReplaceFileWhole(*target, *bytes)) {
        messages.ShowMessage("Move Error",
                             "Error moving PDF document\r\n" + produced.sourcePath + "\r\nto \r\n" + destination,
                             exclamationOk);
        context.Fail();
        return {};
    }
    std::error_code error;
    std::filesystem::remove(*source, error);
    return destination;
}

}  // namespace

std::string MovedPdfName(Engine& engine, const std::string&) { return MovedFileName(engine, ".pdf", false); }

void MovePdf(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const Session& session = engine.session();
    PdfFileState& state = stateOf(engine);
    state.LastMovedPdfPath.clear();
    state.SpooledDocumentStarted = false;
    ProducedFile produced;
    produced.sourcePath = state.ExportFolder + engine.printing().PdfFileName;
    produced.folder = session.PdfDirectory.empty() ? session.ExplorerPath : session.PdfDirectory;
    produced.ending = ".pdf";
    const std::string destination = MoveProducedFile(context, argument, produced);
    if (!destination.empty()) {
        state.LastMovedPdfPath = destination;
        ScriptCommandValues& last = engine.scripts().CommandValues;
        const int slash = InStrRev(destination, "\\");
        last.LastPdfName = Mid(destination, slash + 1);
        last.LastPdfLocation = Left(destination, slash);
    }
    // The spooled job's name served this file only.
    state.SpoolJobName.clear();
}

void MovePsFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const Session& session = engine.session();
    PdfFileState& state = stateOf(engine);
    state.LastMovedPrintFilePath.clear();
    const int comma = InStr(argument, ",");
    const std::string name = CleanFileNamePart(Trim(comma > 0 ? Left(argument, comma - 1) : argument));
    std::string sourceFolder = Trim(comma > 0 ? Mid(argument, comma + 1) : std::string());
    if (!sourceFolder.empty() && Right(sourceFolder, 1) != "\\") sourceFolder += "\\";
    state.ExportFolder = UnderCurrentFolder(engine, sourceFolder);
    (void)engine.printing().output().EndPrintDocument(0);
    state.SpooledDocumentStarted = false;
    const int dot = InStr(name, ".");
    ProducedFile produced;
    produced.sourcePath = state.ExportFolder + name;
    produced.ending = dot > 0 ? Mid(name, dot) : std::string();
    produced.printFile = true;
    // The product's own folder: the first product row of the current product.
    const auto rows = engine.catalogue().Rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (Left(rows[row], 2) == session.ProductCode && !session.ProductCode.empty()) {
            produced.folder = engine.company().ProductSourcePaths[row + 1];
            break;
        }
    if (produced.folder.empty()) produced.folder = session.SourcePath;
    if (!produced.folder.empty() && Right(produced.folder, 1) != "\\") produced.folder += "\\";
    const std::string destination = MoveProducedFile(context, argument, produced);
    if (!destination.empty()) state.LastMovedPrintFilePath = destination;
    state.SpoolJobName.clear();
}

}  // namespace torvaline
