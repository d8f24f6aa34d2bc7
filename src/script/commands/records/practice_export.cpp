// The folder hand-over of AXXIA EXPORT: the PDF placed first, its description file after.
#include "script/commands/records/practice_export.h"

#include <optional>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/files/pdf_files.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

// Reads the whole PDF before the folder is touched, so a document that cannot be read leaves
// nothing behind. Each false return sets the error text first.
bool FolderPracticeExport::ImportDocument(const std::filesystem::path& pdf, const std::string& matter,
                                          const std::string& description, std::string& error) {
    const std::optional<std::string> bytes = ReadWholeFile(pdf);
    if (!bytes) {
        error = "The document " + pdf.filename().string() + " cannot be read";
        return false;
    }
    std::error_code code;
    // The error code only keeps a failure from throwing. It is not looked at, because a folder
    // that could not be made shows up as a failed write below.
    std::filesystem::create_directories(folder_, code);
    // A matter that cleans to 1234 turns will.pdf into 1234_will.pdf with 1234_will.txt beside it.
    // Without a matter the name has no underscore either.
    const std::string prefix = matter.empty() ? std::string() : CleanFileNamePart(matter) + "_";
    const std::filesystem::path target = folder_ / (prefix + pdf.filename().string());
    std::filesystem::path notes = target;
    notes.replace_extension(".txt");
    // The document first, its description after: the practice system takes a document
    // whose description file is there.
    const std::string text =
        "Matter=" + matter + "\r\nDescription=" + description + "\r\nFile=" + target.filename().string() + "\r\n";
    // The test stops at the first failure, so no description is written for a PDF that did not
    // arrive. If only the second write fails, the PDF stays in the folder and the result is still
    // false.
    if (!ReplaceFileWhole(target, *bytes) || !ReplaceFileWhole(notes, text)) {
        error = "The hand-over folder " + folder_.string() + " cannot be written";
        return false;
    }
    return true;
}

void PracticeSystemExport(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    AnswerStore& store = engine.store();
    const std::string description = Trim(TextAfterPrefix(store.Look("-PDESC", "ANY")));
    const std::string matter = Trim(TextAfterPrefix(store.Look("MATTER", "ANY")));
    const std::string file = Trim(TextAfterPrefix(store.Look("-PFILE", "ANY")));
    const std::string folder = engine.crossReference().AccessCrossReference(3, PracticeExportFolderSetting);
    // Without a file name or a configured folder the command ends silently.
    if (file.empty() || Trim(folder).empty()) return;
    const std::optional<std::filesystem::path> pdf = ConfinedHostPath(engine, UnderCurrentFolder(engine, file));
    const std::optional<std::filesystem::path> handOver =
        ConfinedHostPath(engine, UnderCurrentFolder(engine, Trim(folder)));
    // Both paths go through the same confinement, and either one coming back empty ends the
    // command before anything is read or written.
    if (!pdf || !handOver) return;
    FolderPracticeExport practice(*handOver);
    std::string ignored;
    (void)practice.ImportDocument(*pdf, matter, description, ignored);
}

}  // namespace torvaline
