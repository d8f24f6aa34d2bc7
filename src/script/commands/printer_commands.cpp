#include "script/commands/printer_commands.h"

#include <optional>
#include <regex>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "script/commands/pdf_files.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Names into field row 1 of records 1, 2 ..., up to the first empty one; the record count
// becomes the number copied.
template <typename Names>
void NamesToRecords(Engine& engine, const Names& names, int limit) {
    RecordArray& records = engine.database().records;
    int count = 0;
    for (const std::string& name : names) {
        if (name.empty() || count >= limit) break;
        ++count;
        records.actionData.set(1, FirstRecordColumn - 1 + count, name);
    }
    records.ListRowCount = count;
}

}  // namespace

int CountPdfPages(const std::string& bytes) {
    static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

void SelectPrinter(ScriptContext& context, const std::string& argument) {
    context.Fail();
    if (context.engine.printing().ChoosePrinter(argument)) context.Succeed();
}

void SelectDefaultPrinter(ScriptContext& context, const std::string&) {
    Printing& printing = context.engine.printing();
    context.Fail();
    if (printing.ChoosePrinter(printing.printers().defaultPrinter())) context.Succeed();
}

void PrintersToActionData(ScriptContext& context, const std::string&) {
    Printing& printing = context.engine.printing();
    printing.ReadPrinterBins();
    NamesToRecords(context.engine, printing.PrinterNames, 2051);
}

void PrinterBinsToActionData(ScriptContext& context, const std::string&) {
    Printing& printing = context.engine.printing();
    printing.ReadPrinterBins();
    std::vector<std::string> bins(printing.BinNames.begin() + 1, printing.BinNames.end());
    NamesToRecords(context.engine, bins, 120);
}

void PrintPdf(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    const std::optional<std::string> bytes = file ? ReadWholeFile(*file) : std::nullopt;
    std::string refusal;
    if (!bytes || !bytes->starts_with("%PDF")) {
        refusal = "Unable to print " + path + ": not a readable PDF file";
    } else {
        PaperJobPart job;
        job.printer = printing.printer().DeviceName;
        job.file = *file;
        job.title = Mid(path, InStrRev(path, "\\") + 1);
        job.lastPage = std::max(1, CountPdfPages(*bytes));
        if (printing.printers().send(job, refusal) > 0) {
            ++printing.jobsSent;
            context.Succeed();
            return;
        }
    }
    context.Fail();
    engine.messages().ShowMessage("Print", refusal, 0);
}

}  // namespace torvaline
