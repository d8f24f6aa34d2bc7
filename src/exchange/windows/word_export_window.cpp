// The Export window's model: the file type's extension, the name checked, the target's lock
// files looked for, the export run, and the file opened after where asked.
#include "exchange/windows/word_export_window.h"

#include <filesystem>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/windows/email_window.h"
#include "exchange/word/word_exchange.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions that run SETSTW after a Word export.
constexpr CodeList wordStatusScriptEditions = "a5";

constexpr int exclamationOk = 48;
constexpr int questionYesNo = 36;
// Matched against the name without its extension, so a dot left inside the name is refused as
// well: "will.v2.doc" has the base "will.v2".
constexpr std::string_view forbidden = "\\/[]).,:;*\"";
// Compared with the whole base name and without regard to case: "PRN.doc" is refused, "prn2.doc"
// passes.
constexpr std::array<std::string_view, 7> reservedNames = {"lpt1", "lpt2", "com1", "com2", "prn", "aux", "clock$"};

// Callers add one "\" themselves, so a folder stored with or without its closing separator gives
// the same path. A folder made of separators alone comes back empty.
std::string withoutLastSeparator(std::string folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace

// Cuts four characters, the dot included, from the list entry: "Word Document(*.doc)" gives ".doc"
// and "HTML Document(*.html)" gives ".htm". An index outside the list makes at() throw, so callers
// check it first or use a fixed one.
std::string ExportTypeExtension(std::size_t index) {
    const std::string_view text = ExportFileTypes.at(index).text;
    const std::size_t open = text.find("(*");
    return std::string(text.substr(open + 2, 4));
}

void ExportWindow::Load() {
    FileType = 0;
    SystemOptions& options = engine_.systemOptions();
    Folder = !options.ExportPath.empty() ? options.ExportPath : engine_.session().SourcePath;
    // With the error_code form a missing or unreadable folder does not throw. The user is told,
    // and the window still opens showing that folder.
    std::error_code error;
    if (!std::filesystem::is_directory(engine_.paths().toHost(withoutLastSeparator(Folder) + "\\"), error))
        engine_.messages().ShowMessage("Error Setting Export Path",
                                       "Error in settings for export path\r\nPath:" + Folder, 0);
    // Dots become "-" because CheckFilename refuses them in the base name and FileTypeClick cuts
    // at the first one: "Smith.2" is offered as "Smith-2.doc".
    FileName = Replace(engine_.session().CurrentFileName, ".", "-") + ExportTypeExtension(FileType);
    SendMailEnabled = true;
}

void ExportWindow::FileTypeClick(std::size_t index) {
    if (index >= ExportFileTypes.size()) return;
    FileType = index;
    // InStr counts from 1 and gives 0 for no match. For "Smith.doc" the dot is at 6, the first 5
    // characters stay and the new extension follows, giving "Smith.rtf".
    const int dot = InStr(FileName, ".");
    FileName = (dot > 0 ? Left(FileName, dot - 1) : FileName) + ExportTypeExtension(index);
}

int ExportWindow::CheckFilename(const std::string& name) {
    Messages& messages = engine_.messages();
    // The last dot parts the extension here. ".doc" has its dot at 1, which leaves an empty base
    // that is refused below.
    const int dot = InStrRev(name, ".");
    // A name without any "." has no extension: the whole name is its base name.
    const std::string base = dot > 0 ? Left(name, dot - 1) : name;
    const bool badCharacter = base.find_first_of(forbidden) != std::string::npos;
    if (Trim(base).empty() || badCharacter) {
        messages.ShowMessage("File Save", "This is not a valid filename", exclamationOk);
        return 1;
    }
    for (std::string_view reserved : reservedNames)
        if (EqualsNoCase(base, reserved)) {
            messages.ShowMessage("File Save", "This is a reserved device name\r\nuse a different filename",
                                 exclamationOk);
            return 1;
        }
    return 0;
}

std::string ExportWindow::TargetPath() const { return withoutLastSeparator(Folder) + "\\" + FileName; }

// The word processors' lock files beside a document that is open: "~$" + name, or
// ".~lock." + name + "#".
bool ExportWindow::targetIsOpen() const {
    const std::filesystem::path folder = engine_.paths().toHost(withoutLastSeparator(Folder) + "\\");
    std::error_code error;
    return std::filesystem::exists(folder / ("~$" + FileName), error) ||
           std::filesystem::exists(folder / (".~lock." + FileName + "#"), error);
}

// Checks come first and leave the window open: the name, the replacement of an existing file, then
// the lock files. After them the layout is run into the word-processor output, the document is
// closed under the target name, and the layout is run again for normal output.
void ExportWindow::ExportButtonClick() {
    Messages& messages = engine_.messages();
    WordExchange& word = engine_.word();
    if (CheckFilename(FileName) == 1) return;
    const std::string target = TargetPath();
    std::error_code error;
    if (std::filesystem::exists(engine_.paths().toHost(target), error)) {
        messages.ShowMessage("File Save", "This file already exists\r\nDo you want to replace it?", questionYesNo);
        if (messages.MessageResult == ButtonNo) {
            const int dot = InStr(FileName, ".");
            // Selects the name up to its first dot so that typing replaces it and keeps the
            // extension: "Smith.doc" selects 5 characters from 0.
            SelectionStart = 0;
            SelectionLength = dot > 0 ? dot - 1 : static_cast<int>(FileName.size());
            FileNameFocus = true;
            return;
        }
    }
    engine_.SetMousePointer(11);
    // Must be set before the output starts, because the page header step below depends on it.
    word.state.WordSaveFormat = ExportFileTypes[FileType].saveFormat;
    if (targetIsOpen()) {
        messages.ShowMessage(
            "Warning",
            "The document " + FileName +
                " is currently open.\r\nClose this document or modify document filename then try again.",
            exclamationOk);
        engine_.SetMousePointer(1);
        return;
    }
    DocumentLayout& layout = engine_.layout();
    // The output switch is on only for the one layout run below. Each path after this line must
    // reach SetWordOutput(false), or later layouts would still go to the word-processor output.
    word.SetWordOutput(true);
    word.StartWordExport();
    if (word.state.WordSaveFormat == 0) word.SetWordPageHeader();
    word.SetWordAlignment(engine_.systemOptions().FullJustification ? "Full" : "Left");
    // Cleared so that a cancel left from an earlier run does not carry into this one.
    layout.Word.PrintCancelled = false;
    layout.LayoutDocument();
    ExportProgress = layout.Word.ExportProgress;
    if (CodeIsOneOf(engine_.session().CompanyCode, wordStatusScriptEditions))
        engine_.scripts().RunScript("SETSTW", "NOMESSAGE");
    bool saved = word.CloseWordDocument(target);
    // In command-file mode our generator makes the document from the block just written.
    if (saved && word.state.UseWordGenerator) saved = word.StartWordGenerator();
    // Done whether or not the save worked. The second run lays the document out with the word
    // output off, so the layout does not stay as the export left it.
    word.SetWordOutput(false);
    layout.LayoutDocument();
    engine_.SetMousePointer(1);
    if (!saved) return;  // the message is given; the window stays open for another try
    if (ViewWord) viewInWordProcessor(target);
    Closed = true;
    // The last argument keeps the attachment: the Email window deletes its file after a send
    // otherwise, and this one is the user's own export.
    if (SendMail) ShowEmailWindow(engine_, false, target, true);
}

// The word processor is the system option "Word Processor": an absolute program path, started
// with the document as its one argument.
void ExportWindow::viewInWordProcessor(const std::string& path) {
    const std::string program = engine_.crossReference().AccessCrossReference(3, "Word Processor");
    StartRequest request;
    request.program = program;
    request.arguments = {engine_.paths().toHost(path).string()};
    std::string why;
    // An unset option, a relative path and a failed start all end in the same message. The
    // document is already saved, so the export still counts as done and the window closes.
    if (!program.empty() && std::filesystem::path(program).is_absolute() && engine_.processes().start(request, &why))
        return;
    engine_.messages().ShowMessage(
        "Export", "The document was saved, but no word processor could be started to show it.\r\n" + program,
        exclamationOk);
}

void ShowExportWindow(Engine& engine) {
    ExportWindow window(engine);
    window.Load();
    engine.ui().showModalWindow("Export", window);
}

}  // namespace torvaline
