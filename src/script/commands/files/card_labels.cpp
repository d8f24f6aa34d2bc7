// MARKETING CARD and ADDRESS LABEL drawn in Arial on the printer the answers name, each step
// traced for the error message, and the default printer taken back after.
#include "script/commands/files/card_labels.h"

#include <array>

#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/printers.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

constexpr int errorIconOk = 16;

std::string ValueOf(Engine& engine, const std::string& name) {
    return TextAfterPrefix(engine.store().Look(name, "ANY"));
}

// The steps taken, one line each, for the error message.
struct ProgressTrace {
    std::string lines;
    void add(const std::string& line) { lines += line + "\r\n"; }
};

// The printer of that name when it is installed; the current one stays otherwise.
void SelectNamedPrinter(Printing& printing, const std::string& name) {
    if (!name.empty()) (void)printing.ChoosePrinter(name);
}

// Ends the job on the printer and goes back to the default printer; false when the job
// could not be made.
bool EndJobOnDefaultPrinter(Printing& printing) {
    const bool ended = printing.EndScriptJob();
    (void)printing.ChoosePrinter(printing.printers().defaultPrinter());
    return ended;
}

void ReportFailure(Engine& engine, const std::string& what, const std::string& reason, const ProgressTrace& trace) {
    engine.messages().ShowMessage(
        "Error", "There was an error printing the " + what + "\r\nError: " + reason + "\r\n" + trace.lines,
        errorIconOk);
}

// The printer's surface in Arial of `size`; null, after the error message, without one.
Canvas* ArialPrinter(Engine& engine, const std::string& what, int size, ProgressTrace& trace) {
    Canvas* printer = engine.printing().OpenScriptJob() ? engine.printing().output().Target(0) : nullptr;
    if (!printer) {
        ReportFailure(engine, what, "no print job could be opened on the printer", trace);
        return nullptr;
    }
    (void)printer->SetFontName("Arial");
    trace.add("Printer font selected:Arial");
    printer->SetFontSize(size);
    trace.add("Printer font size selected:" + std::to_string(size));
    return printer;
}

}  // namespace

void MarketingCard(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    ProgressTrace trace;
    const std::string printerName = ValueOf(engine, "ANSYMPN");
    std::array<std::string, 3> stores, xs, ys;
    for (std::size_t item = 0; item < stores.size(); ++item) {
        const std::string n = std::to_string(item + 1);
        stores[item] = ValueOf(engine, "ANSYMT" + n);
        xs[item] = ValueOf(engine, "ANSYMX" + n);
        ys[item] = ValueOf(engine, "ANSYMY" + n);
    }
    engine.scripts().RunScript("S_WHO", "NO MESSAGE");
    SelectNamedPrinter(printing, printerName);
    trace.add("Printer selected: " + printing.printer().DeviceName);
    Canvas* printer = ArialPrinter(engine, "marketing card", 10, trace);
    if (!printer) return;
    trace.add("Co-ordinates setup");
    static constexpr std::array<const char*, 3> printed = {"Name printed:", "PartyID printed:", "Date printed:"};
    for (std::size_t item = 0; item < stores.size(); ++item) {
        printer->SetCurrentX(Val(xs[item]));
        printer->SetCurrentY(Val(ys[item]));
        // The third item prints as the store gives it, status prefix and all.
        const std::string text = item < 2 ? ValueOf(engine, stores[item]) : engine.store().Look(stores[item], "ANY");
        printing.output().PrintTextOut(0, text, false);
        trace.add(std::string(printed[item]) + text);
    }
    if (!EndJobOnDefaultPrinter(printing)) {
        ReportFailure(engine, "marketing card", "the print job could not be made", trace);
        return;
    }
    trace.add("End print job");
}

void AddressLabel(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    ProgressTrace trace;
    const std::string printerName = Replace(ValueOf(engine, "ANSYP3N"), " ", "_");
    trace.add("Printer defined: " + printerName);
    SelectNamedPrinter(printing, printerName);
    trace.add("Printer selected: " + printing.printer().DeviceName);
    printing.printer().PaperBin = 8;
    trace.add("Printer bin selected:8");
    printing.printer().PaperSize = 43;
    trace.add("Paper size adjusted:43");
    Canvas* printer = ArialPrinter(engine, "address label", 12, trace);
    if (!printer) return;
    // The second address when there is one, else the first.
    const bool second = !Trim(ValueOf(engine, "ADDA2")).empty();
    trace.add("Address lines setup");
    int line = 0;
    for (const char* store : {"ADDA", "ADDB", "ADDC", "ADDD", "ADDE"}) {
        const std::string text = ValueOf(engine, second ? std::string(store) + "2" : std::string(store));
        printer->SetCurrentX(850.5);
        printing.output().PrintTextOut(0, text, false);
        trace.add("Address line " + std::to_string(++line) + " printed:" + text);
    }
    for (int page = 0; page < 3; ++page) (void)printing.output().NewPrintPage(0);
    trace.add("New page to clear label");
    if (!EndJobOnDefaultPrinter(printing)) {
        ReportFailure(engine, "address label", "the print job could not be made", trace);
        return;
    }
    trace.add("End print job");
}

}  // namespace torvaline
