// The printer commands: the printer chosen, printers, bins and fonts listed into records,
// text, audit lines and bar codes drawn on the output device, and PDF files sent.
#include "script/commands/files/printer_commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <regex>

#include "database/database_access.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "printing/output/barcodes.h"
#include "printing/printing.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_utilities.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose file lists head the first column "Client Ref" rather than "Will No".
constexpr CodeList clientReferenceListEditions = "a2 a1";

// Editions whose printed texts break lines at "&&".
constexpr CodeList doubleAmpersandBreakEditions = "a9";

// Names into field row 1 of records 1, 2 ..., up to the first empty one; the record count
// becomes the number copied.
template <typename Names>
void NamesToRecords(Engine& engine, const Names& names, int limit) {
    // Copying stops at the first empty name or once the limit is reached. With names "A", "B", "",
    // "C" the count ends at 2 and "C" is left out. The first name goes to column
    // FirstRecordColumn, as the count is already 1 when its column is worked out.
    RecordArray& records = engine.database().records;
    int count = 0;
    for (const std::string& name : names) {
        if (name.empty() || count >= limit) break;
        ++count;
        (void)records.actionData.set(1, FirstRecordColumn - 1 + count, name);  // past the table: not kept
    }
    // Set even when nothing was copied, so an empty list leaves a count of 0 and not the count of
    // an earlier list.
    records.ListRowCount = count;
}

}  // namespace

// Counts pages by searching the raw bytes for page objects, without parsing the PDF. The lookahead
// keeps the page tree nodes out: "/Type /Page" and "/Type/Page/Parent" count, "/Type /Pages" does
// not. The pattern is static because building a regex is costly, so it is built once.
int CountPdfPages(const std::string& bytes) {
    static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    return static_cast<int>(
        std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// The failure is recorded first and replaced only when ChoosePrinter accepts the name, so the
// script can test the outcome.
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

// Element 0 of BinNames is left out, so the vector must hold at least one element here. At most
// 120 bins are listed.
void PrinterBinsToActionData(ScriptContext& context, const std::string&) {
    Printing& printing = context.engine.printing();
    printing.ReadPrinterBins();
    std::vector<std::string> bins(printing.BinNames.begin() + 1, printing.BinNames.end());
    NamesToRecords(context.engine, bins, 120);
}

// Reads the whole file to check its "%PDF" start and to count its pages, then hands the job over
// by path, not by content. On false, `refusal` carries the reason for the caller's message.
bool SendPdfFile(Engine& engine, const std::filesystem::path& file, const std::string& title, std::string& refusal) {
    Printing& printing = engine.printing();
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes || !bytes->starts_with("%PDF")) {
        refusal = "not a readable PDF file";
        return false;
    }
    PaperJobPart job;
    job.printer = printing.printer().DeviceName;
    job.file = file;
    job.title = title;
    // A file in which no page object is found counts 0 pages, so the last page is raised to 1.
    job.lastPage = std::max(1, CountPdfPages(*bytes));
    // Only a positive result from send counts as sent; jobsSent must not rise for a refused job.
    if (printing.printers().send(job, refusal) <= 0) return false;
    ++printing.jobsSent;
    return true;
}

void PrintPdf(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    // Preset for a path that ConfinedHostPath rejects: SendPdfFile is then not called and would
    // leave the message without a reason.
    std::string refusal = "not a readable PDF file";
    // The job's title is the path after its last backslash: for "c:\out\a.pdf" that backslash is
    // character 7, so the title is "a.pdf".
    if (file && SendPdfFile(engine, *file, Mid(path, InStrRev(path, "\\") + 1), refusal)) {
        context.Succeed();
        return;
    }
    context.Fail();
    engine.messages().ShowMessage("Print", "Unable to print " + path + ": " + refusal, 0);
}

void PrinterFontsToActionData(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    engine.database().action.DbRowLimit = 500;
    // With no device the font list is empty and the record count becomes 0.
    Canvas* device = engine.printing().output().Target(2);
    std::vector<std::string> fonts = device ? device->Fonts() : std::vector<std::string>{};
    // Sorted by character code, so capitals come before small letters.
    std::sort(fonts.begin(), fonts.end());
    NamesToRecords(engine, fonts, static_cast<int>(fonts.size()));
}

namespace {

// Only looks the device up and may return null, which its callers must check. The position, font
// and scale commands use it directly, so they do not open a job themselves.
Canvas* OutputDevice(Engine& engine) { return engine.printing().output().Target(2); }

// The device drawn on: outside a print run a job of the script's own, which PRINT END sends.
Canvas* DrawingDevice(Engine& engine) {
    (void)engine.printing().OpenScriptJob();
    // The result of opening the job is dropped; whether there is a device decides if the caller
    // draws.
    return OutputDevice(engine);
}

double NumberOf(const std::string& text) { return Val(Trim(text)); }

}  // namespace

// In the "&&" editions "A&&B" becomes two lines, "A" and "B"; elsewhere the text is passed on
// unchanged.
void CmdPrint(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string text = CodeIsOneOf(engine.session().CompanyCode, doubleAmpersandBreakEditions)
                                 ? Replace(argument, "&&", "\r\n")
                                 : argument;
    if (!DrawingDevice(engine)) return;
    engine.printing().output().PrintTextOut(2, text, false);
}

void CmdPrintX(ScriptContext& context, const std::string& argument) {
    if (Canvas* device = OutputDevice(context.engine)) device->SetCurrentX(NumberOf(argument));
}

void CmdPrintY(ScriptContext& context, const std::string& argument) {
    if (Canvas* device = OutputDevice(context.engine)) device->SetCurrentY(NumberOf(argument));
}

void CmdPrinterFontName(ScriptContext& context, const std::string& argument) {
    // An unknown font leaves the one set: errors are ignored.
    if (Canvas* device = OutputDevice(context.engine)) (void)device->SetFontName(Trim(argument));
}

void CmdPrinterFontSize(ScriptContext& context, const std::string& argument) {
    const double size = NumberOf(argument);
    // Zero and negative sizes are ignored, and the size already set stays.
    if (size > 0) context.engine.fontHelpers().SetPrinterFontSize(size);
}

void CmdPrinterInit(ScriptContext& context, const std::string&) {
    // The label and card commands place their items in this scale.
    if (Canvas* device = OutputDevice(context.engine)) {
        // Written as floating-point divisions, about 792.48 wide and 804.10 high; whole-number
        // division would lose the fraction and shift the items. CmdPrintBarcode replaces this
        // scale with its own.
        device->SetScaleWidth(26152.0 / 33.0);
        device->SetScaleHeight(31360.0 / 39.0);
    }
}

// Closes the job that DrawingDevice or CmdPrintHeader opened.
void CmdPrintEnd(ScriptContext& context, const std::string&) { (void)context.engine.printing().EndScriptJob(); }

// Joins the trimmed values of the field rows that have a table name into one line, each followed
// by a space: "12 " and "Smith" give "12 Smith ". Rows without a table name are skipped.
void CmdPrintAudit(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    const RecordArray& records = engine.database().records;
    std::string line;
    for (int row = 1; row <= FieldRowCount; ++row)
        if (!records.field(row, TableAt).empty()) line += Trim(records.value(row)) + " ";
    Canvas* device = DrawingDevice(engine);
    if (!device) return;
    device->SetCurrentX(500);
    engine.printing().output().PrintTextOut(2, line, false);
}

// Draws on target 0, whereas the other print commands here use target 2. The font is left at size
// 10 and not bold.
void CmdPrintHeader(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    (void)engine.printing().OpenScriptJob();
    Canvas* printer = engine.printing().output().Target(0);
    if (!printer) return;
    // X is set again before each line so that every line starts at the same left position.
    auto line = [&](const std::string& text) {
        printer->SetCurrentX(500);
        printer->Print(text);
    };
    printer->SetFontSize(14);
    printer->SetFontBold(true);
    printer->SetCurrentY(500);
    line("Audit of Box: " + engine.store().Look("TMPST1", "ANY"));
    printer->SetFontBold(false);
    printer->SetFontSize(10);
    // The clock is read once, so day, month and year belong to the same moment. 5 March 2024
    // prints as "05/03/2024".
    const DateTime today = engine.clock().now();
    line("Date: " + Format(today.day, "00") + "/" + Format(today.month, "00") + "/" + std::to_string(today.year));
    line("");
    // Both headings put "Name" at the twelfth character, so the name column starts at the same
    // place in either edition.
    line(CodeIsOneOf(engine.session().CompanyCode, clientReferenceListEditions) ? "Client Ref Name"
                                                                                : "Will No    Name");
    line(std::string(21, '-'));
}

// Splits the argument at its first three commas only; the fourth field keeps whatever follows.
// "100,200,AB12,3" gives 100, 200, "AB12" and 3. Fractions in the numeric fields are cut off by
// the casts.
void CmdPrintBarcode(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    std::array<std::string, 4> fields;
    std::size_t from = 0;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::size_t comma = field + 1 < fields.size() ? argument.find(',', from) : std::string::npos;
        fields[field] = from <= argument.size()
                            ? argument.substr(from, comma == std::string::npos ? std::string::npos : comma - from)
                            : std::string();
        // Once no comma is left, `from` is set past the end, so the remaining fields come out
        // empty and substr is not called out of range.
        from = comma == std::string::npos ? argument.size() + 1 : comma + 1;
    }
    const std::string& value = fields[2];
    // Tested before DrawingDevice, so a blank value, or one containing "?.", does not open a print
    // job.
    if (Trim(value).empty() || InStr(value, "?.") > 0) return;
    Canvas* device = DrawingDevice(engine);
    if (!device) return;
    // One unit a twip.
    device->SetScaleWidth(device->Width());
    device->SetScaleHeight(device->Height());
    Printing& printing = engine.printing();
    // The flag is raised only for the drawing and then put back, so a print run already under way
    // keeps its state.
    const int active = printing.PrintingActive();
    printing.SetPrintingActive(1);
    int textSize = 18;
    DrawBarcode(engine, static_cast<int>(NumberOf(fields[0])), static_cast<int>(NumberOf(fields[1])),
                static_cast<int>(NumberOf(fields[3])), textSize, 700, 1300, value, 0, 0, "Arial", 0, 0);
    printing.SetPrintingActive(active);
}

namespace {

// The client data tags by file type: for each tag, the store it prints for each group of
// types (the groups in the order of `TagTypeGroups`); "" prints no line. The names
// beginning "=" are the rules of `RuleStore`.
constexpr std::array<CodeList, 5> TagTypeGroups = {"wq wi", "lp f6", "pa", "lw", "sj ew"};
// `stores` runs parallel to TagTypeGroups: a new or moved group needs the same change in every
// row.
struct ClientTag {
    std::string_view tag;
    std::array<std::string_view, 5> stores;
};
// Rows print in this order. For VKTDATAName, a "wq" file takes ANSIN12, an "lp" file prints no
// line, and an "sj" file goes through the rule "=NAME".
constexpr std::array<ClientTag, 24> ClientTags = {{
    {"VKTDATAFirstName:", {"", "FNAME", "", "", ""}},
    {"VKTDATAMiddleNames:", {"", "MNAME", "", "", ""}},
    {"VKTDATASurname:", {"", "LNAME", "", "", ""}},
    {"VKTDATAName:", {"ANSIN12", "", "ANSIN12", "AFP1", "=NAME"}},
    {"VKTDATADOB:", {"AEM3C", "AEM3C", "AEM3C", "AEM3C", ""}},
    {"VKTDATAGender:", {"ANSIN11", "ANSIN11", "ANSIN11", "ANSIN11", ""}},
    {"VKTDATATitle:", {"=TITLE", "=TITLE", "ANSIN13", "=TITLE", ""}},
    {"VKTDATAMaritalStatus:", {"=MARITAL", "=MARITAL", "", "", ""}},
    {"VKTDATAContemplateMarriage:", {"ANSIN25", "ANSIN25", "", "", ""}},
    {"VKTDATAAlias:", {"ANSIN14", "ANSIN14", "ANSIN14", "ANSIN14", ""}},
    {"VKTDATAResAddLine1:", {"ADDA", "ADDA", "ADDA", "ADDA", ""}},
    {"VKTDATAResAddLine2:", {"ADDB", "ADDB", "ADDB", "ADDB", ""}},
    {"VKTDATAResAddLine3:", {"ADDC", "", "ADDC", "ADDC", ""}},
    {"VKTDATAResAddLine4:", {"ADDD", "", "ADDD", "ADDD", ""}},
    {"VKTDATAResAddLine5:", {"ADDE", "", "ADDE", "ADDE", ""}},
    {"VKTDATAResAddTown:", {"", "ADDD", "", "", ""}},
    {"VKTDATAResAddCounty:", {"", "ADDE", "", "", ""}},
    {"VKTDATAResPostCode:", {"ADDF", "ADDF", "ADDF", "ADDF", ""}},
    {"VKTDATAResAddress:", {"", "", "", "", "-ADDR"}},
    {"VKTDATAHomeTel:", {"ANSIN15Q", "", "", "", ""}},
    {"VKTDATAWorkTel:", {"ANSIN15R", "", "", "", ""}},
    {"VKTDATATelephone:", {"", "ANSIN15Q", "", "", ""}},
    {"VKTDATAMobile:", {"ANSIN15U", "ANSIN15U", "", "", ""}},
    {"VKTDATAEmail:", {"ANSIN15V", "DS23", "", "", ""}},
}};

// The store a rule of the tag table reads.
std::string RuleStore(Engine& engine, std::string_view rule) {
    AnswerStore& store = engine.store();
    const auto is = [&](const char* name, const char* letter) {
        return TextAfterPrefix(store.Look(name, "ANY")) == letter;
    };
    const bool first = is("ANSIN11", "A");
    if (rule == "=TITLE") return first || is("TITLEF1", "D") ? "ANSIN13" : "TITLEF1";
    if (rule == "=MARITAL") return first ? "ANSIN24A" : "ANSIN24";
    if (rule == "=NAME") return is("AFP100", "A") ? "-ANSIN12" : "AFP1";
    return std::string(rule);
}

}  // namespace

// Prints the tag lines for the current file's type on the device already set up; it opens no
// script job.
void PrintClientDataTags(Engine& engine) {
    const std::string& name = engine.session().CurrentFileName;
    const int dot = InStr(name, ".");
    // The type is the first two characters after the first dot, in small letters: "Smith.WQ1"
    // gives "wq" and so column 0. A name without a dot, or with fewer than two characters after
    // it, matches no group and prints nothing.
    const std::string type = dot > 0 ? LCase(Mid(name, dot + 1, 2)) : std::string();
    const auto group = std::find_if(TagTypeGroups.begin(), TagTypeGroups.end(), [&](const CodeList& types) {
        return type.size() == 2 && CodeIsOneOf(type, types);
    });
    if (group == TagTypeGroups.end()) return;
    const auto column = static_cast<std::size_t>(group - TagTypeGroups.begin());
    Printing& printing = engine.printing();
    printing.SetPrintingActive(1);
    Canvas* device = OutputDevice(engine);
    if (!device) return;
    device->SetCurrentY(1);
    for (const ClientTag& tag : ClientTags) {
        // Skipped tags leave no gap, because Y moves down only after a printed line.
        if (tag.stores[column].empty()) continue;
        // Set for each tag, as every line starts at this same X, left of the canvas origin.
        device->SetCurrentX(-5000);
        PrintStoreValueLine(engine, std::string(tag.tag), RuleStore(engine, tag.stores[column]));
        // Each tag is a line of its own.
        device->SetCurrentY(device->CurrentY() + device->TextHeight("X"));
    }
}

}  // namespace torvaline
