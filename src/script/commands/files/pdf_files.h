// Script commands for produced PDF files: their name, the folders they are written into and
// moved to, the page offset, and the move of a finished PDF to its store-derived name.
// Also the checks every file command makes on the paths a script gives.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;
struct ScriptContext;

// What the PDF and document commands keep between statements.
struct PdfFileState {
    std::string ExportFolder;   // where the PDF writer writes the file it produces
    bool PdfNameGiven = false;  // SET PDF FILENAME has named the writer's file
    int PdfPageOffset = 0;
    std::array<std::vector<std::string>, 3> PdfPageTables;
    std::string LastMovedPdfPath;
    std::string LastMovedPrintFilePath;
    // The spooled job of SPOOL PRINTJOB ... END PRINTJOB.
    std::string SpoolJobName;  // the first document printed in the job
    bool SpooledDocumentStarted = false;
    std::string LastDocumentCode;  // the code of the last CREATE DOCUMENT
    // The document SET DOCUMENT made current: its code and kind (the document view mode).
    std::string CurrentDocumentCode, CurrentDocumentKind;
};

// The argument with the characters that "$" substitution put into it made safe for a file
// name part: separators, "..", ":" and control characters dropped. Text the script wrote
// itself is kept.
std::string CleanSubstitutedParts(const ScriptContext& context, const std::string& argument);
// The argument with each span that "$" substitution put into it passed through `transform`
// (the argument is the tail of the context's statement); the rest as written.
std::string TransformSubstitutedParts(const ScriptContext& context, const std::string& argument,
                                      std::string (*transform)(const std::string&));
// The same for a value the command reads from the store itself.
std::string CleanFileNamePart(const std::string& part);

// The host path of a stored path, when it lies inside the home folder, a drive's folder or
// the network root; nothing for a path outside them.
[[nodiscard]] std::optional<std::filesystem::path> ConfinedHostPath(Engine& engine, const std::string& windowsPath);

// A relative stored path placed under the current folder; an absolute one ("X:\...",
// "\\server\...") as it stands.
std::string UnderCurrentFolder(Engine& engine, const std::string& path);

// A folder argument made absolute as SET EXPORT DIRECTORY and SET PDF DIRECTORY make it:
// trimmed, ending in "\", a relative folder placed under the current folder.
std::string AbsoluteScriptFolder(Engine& engine, const std::string& argument);

// The whole content of a file; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// Writes `bytes` to `target` beside it and renames the file over the target, so that the
// target is replaced only whole; false when it could not be written (the target stays).
[[nodiscard]] bool ReplaceFileWhole(const std::filesystem::path& target, const std::string& bytes);

// SET PDF FILENAME =, SET PDF DIRECTORY =, SET EXPORT DIRECTORY =.
void SetPdfFilename(ScriptContext& context, const std::string& argument);
void SetPdfDirectory(ScriptContext& context, const std::string& argument);
void SetExportDirectory(ScriptContext& context, const std::string& argument);
// SET PDF PAGE OFFSET, RESET PDF PAGES.
void SetPdfPageOffset(ScriptContext& context, const std::string& argument);
void ResetPdfPages(ScriptContext& context, const std::string& argument);
// MOVE_PDF: the produced PDF moved to its final name in the PDF folder.
void MovePdf(ScriptContext& context, const std::string& argument);
// MOVE PSFILE name,folder: a printer driver's print file moved to its final name in the
// product's folder.
void MovePsFile(ScriptContext& context, const std::string& argument);

// The file name part (without folder) MOVE_PDF gives the current file, by installation.
std::string MovedPdfName(Engine& engine, const std::string& argument);

}  // namespace torvaline
