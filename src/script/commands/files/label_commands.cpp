// The label commands: a label definition read, Datamax labels sent on the serial line or drawn
// on the thermal printer's page, ZPL text for Zebra, and the fields' content expressions.
#include "script/commands/files/label_commands.h"

#include "foundation/config/editions.h"
#include "script/control/environment_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/output/barcodes.h"
#include "printing/printing.h"
#include "printing/run/classic_print.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/computed/program_names.h"

namespace torvaline {

namespace {

// Editions whose label printing closes the print job.
constexpr CodeList closedLabelJobEditions = "a1";

constexpr int exclamationOk = 48;
// The thermal printer's page in the label's scale while a Datamax label is drawn on it.
constexpr double labelScaleWidth = 4469;
constexpr double labelScaleHeight = 3405;
// A Code 128 module of 20 twips (a 13-mil bar), which scanners read at a label's distance.
constexpr double code128ModuleTwips = 20;
constexpr char stx = '\x02';
// Store values that hold further "$" references are replaced this many rounds at most.
constexpr int maxReferenceRounds = 100;

LabelPrinterState& labelsOf(Engine& engine) { return engine.scripts().Labels; }

// The edition's thermal printer ("" for none or "N/A").
std::string ThermalPrinter(Engine& engine) {
    const std::string file = CurrentFolderPath(engine) + engine.session().CompanyCode + "comp.ini";
    const std::string value =
        Trim(IniFile(engine.paths().toHost(file)).read("System Parameters", "<0,0>Thermal Printer"));
    return value == "N/A" ? std::string() : value;
}

// One justification function at `at` ("RJ(" ...) replaced; false when malformed.
bool ReplaceJustification(std::string& text, std::size_t at) {
    const char side = text[at];
    const char fill = text[at + 1] == 'Z' ? '0' : ' ';
    const std::size_t comma = text.find(',', at + 3);
    const std::size_t close = comma == std::string::npos ? comma : text.find(')', comma);
    if (close == std::string::npos) return false;
    const std::string value = Trim(text.substr(at + 3, comma - at - 3));
    const std::string widthText = Trim(text.substr(comma + 1, close - comma - 1));
    if (value.empty() || widthText.empty()) return false;
    const int width = static_cast<int>(Val(widthText));
    const std::string padding(static_cast<std::size_t>(std::clamp(width - static_cast<int>(value.size()), 0, 10)),
                              fill);
    std::string result = side == 'R' ? padding + value : value + padding;
    if (width >= 0 && result.size() > static_cast<std::size_t>(width))
        result = side == 'R' ? result.substr(result.size() - width) : result.substr(0, width);
    text.replace(at, close - at + 1, result);
    return true;
}

bool ReplaceSplit(std::string& text, std::size_t at) {
    const std::size_t first = text.find(':', at + 6);
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    const std::size_t close = second == std::string::npos ? second : text.find(')', second);
    if (close == std::string::npos) return false;
    const std::string value = text.substr(at + 6, first - at - 6);
    const int start = static_cast<int>(Val(text.substr(first + 1, second - first - 1)));
    const int length = static_cast<int>(Val(text.substr(second + 1, close - second - 1)));
    text.replace(at, close - at + 1, Mid(value, std::max(1, start), std::max(0, length)));
    return true;
}

// The six fields and the content of a field definition; nothing when one is missing.
struct FieldDefinition {
    std::array<std::string, 6> fields;
    std::string content;
};

std::optional<FieldDefinition> SplitDefinition(const std::string& argument) {
    FieldDefinition definition;
    std::size_t from = 0;
    // Five commas part the fields; the sixth field ends at a comma or, as scripts also
    // write it, at the blank before the content.
    for (std::size_t n = 0; n < definition.fields.size(); ++n) {
        std::string& field = definition.fields[n];
        std::size_t comma = argument.find(',', from);
        if (n == 5) comma = std::min(comma, argument.find(' ', argument.find_first_not_of(' ', from)));
        if (comma == std::string::npos) return std::nullopt;
        field = Trim(argument.substr(from, comma - from));
        from = comma + 1;
    }
    definition.content = Trim(argument.substr(from));
    return definition;
}

std::string LastDigits(const std::string& value, std::size_t count) {
    const std::string padded = "0000" + value;
    return padded.substr(padded.size() - std::min(count, padded.size()));
}

std::string NumberText(const std::string& field) { return std::to_string(static_cast<long>(Val(field))); }

// A field's content ready for the line: defined through the content expression, without
// control bytes (Datamax) or with "^", "~" and "_" in ZPL's field hex form (Zebra).
std::string WithoutControlBytes(const std::string& text) {
    std::string clean;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 32 && c != 127) clean += c;
    return clean;
}

std::string ZplFieldData(const std::string& text, bool& escaped) {
    std::string data;
    escaped = false;
    for (const char c : WithoutControlBytes(text)) {
        if (c == '^' || c == '~' || c == '_') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "_%02X", static_cast<unsigned char>(c));
            data += hex;
            escaped = true;
        } else {
            data += c;
        }
    }
    return data;
}

// The definition with its content evaluated; nothing, after the syntax message, when a
// field or a function is malformed.
std::optional<FieldDefinition> ReadDefinition(Engine& engine, const std::string& argument) {
    std::optional<FieldDefinition> definition = SplitDefinition(argument);
    const std::optional<std::string> content =
        definition ? EvaluateLabelContent(engine, definition->content) : std::nullopt;
    if (!content) {
        engine.messages().ShowMessage("Error", "Syntax error in BarCode definition.\rdefinition: " + argument,
                                      exclamationOk);
        return std::nullopt;
    }
    definition->content = *content;
    return definition;
}

bool OpenSerialLabel(Engine& engine) {
    LabelPrinterState& labels = labelsOf(engine);
    std::string error;
    if (labels.SerialDevice.empty() || !labels.Port.open(labels.SerialDevice, error)) {
        engine.messages().ShowMessage("", "Error in Initialising Barcode", 0);
        return false;
    }
    // The printer answers nothing: a write that fails shows on the label, not here.
    (void)labels.Port.write(std::string{stx} + "O220\r" + stx + "f270\r" + stx + "L\rD11\r");
    labels.SerialLabelOpen = true;
    return true;
}

// The thermal printer made current, the printer before it remembered: the one the user
// chose earlier in this run, the user's choice when the setting is "dynamic", else the
// named printer when it is installed.
void ChooseThermalPrinter(Engine& engine, const std::string& thermal) {
    LabelPrinterState& labels = labelsOf(engine);
    Printing& printing = engine.printing();
    labels.PreviousPrinterName = printing.printer().DeviceName;
    if (CodeIsOneOf(engine.session().CompanyCode, closedLabelJobEditions)) printing.KeepJobOpen = false;
    if (!labels.DynamicPrinter.empty()) {
        (void)printing.ChoosePrinter(labels.DynamicPrinter);
    } else if (LCase(thermal) == "dynamic") {
        engine.messages().ShowMessage(
            "", "Please select the Thermal printer you wish to use, from the following printer dialog      ", 0);
        (void)printing.ChoosePrinter(printing.printers().defaultPrinter());
        ShowPrinterSelect(engine);
        if (printing.printer().DeviceName != labels.PreviousPrinterName)
            labels.DynamicPrinter = printing.printer().DeviceName;
    } else {
        (void)printing.ChoosePrinter(thermal);
    }
}

// A Datamax label on the thermal printer: a page of the print layer's job, in the label's
// scale, on the chosen printer.
void OpenPrinterLabel(Engine& engine, const std::string& thermal) {
    ChooseThermalPrinter(engine, thermal);
    Printing& printing = engine.printing();
    printing.SetPrintingActive(1);
    printing.PlaceOutput();
    Canvas& page = engine.surfaces().OutputDevice();
    page.SetScaleHeight(labelScaleHeight);
    page.SetScaleWidth(labelScaleWidth);
    labelsOf(engine).PrinterLabelOpen = true;
}

// A Code 128 field: the symbol drawn by zint where the printer's bar-code font would have
// printed it, its bars as high as that font of size height / 1.5, its foot on the row. In
// testing mode the window `wqbarcode` shows the height, row and column first, and prints
// with what it was left holding.
void DrawCode128Field(Engine& engine, int height, int row, int column, const std::string& content) {
    LabelBarcodeSettings& settings = engine.printing().LabelBarcode;
    if (engine.session().TestingMode) {
        settings = {"Datamax-Oxlo Code 128", std::to_string(height), std::to_string(column), std::to_string(row)};
        BarcodeWindowModel window(settings);
        window.Load();
        engine.ui().showModalWindow("wqbarcode", window);
        height = static_cast<int>(Val(settings.LabelBarcodeHeight));
        column = static_cast<int>(Val(settings.LabelBarcodeX));
        row = static_cast<int>(Val(settings.LabelBarcodeY));
    }
    Canvas& page = engine.surfaces().OutputDevice();
    // The page's units to a twip, across and down: the label scale laid over the page.
    const double acrossPerTwip = page.Width() > 0 ? page.ScaleWidth() / page.Width() : 1;
    const double downPerTwip = page.Height() > 0 ? page.ScaleHeight() / page.Height() : 1;
    const double barHeight = std::max(1, height) / 1.5 * 20 * downPerTwip;
    if (!DrawCode128(engine, column * 12.0 - 100, labelScaleHeight - row * 12.0, barHeight,
                     code128ModuleTwips * acrossPerTwip, content))
        engine.messages().ShowMessage("Error", "Syntax error in BarCode definition.\rdefinition: " + content,
                                      exclamationOk);
}

// One field drawn in the printer's Datamax font of its type: "1" to "4" and "6" the fonts of
// those numbers, "9" the large font 2; "e" is a Code 128 symbol; the row counts up from the
// label's foot.
// A printer without the Datamax fonts prints the field in a fixed-pitch font of the size.
void DrawDatamaxField(Engine& engine, const std::string& type, int height, int row, int column,
                      const std::string& content) {
    if (type == "e") {
        DrawCode128Field(engine, height, row, column, content);
        return;
    }
    Canvas& page = engine.surfaces().OutputDevice();
    const auto font = [&](const std::string& name, double size) {
        if (!page.SetFontName(name)) (void)page.SetFontName("Courier New");
        page.SetFontSize(size);
    };
    if (type.size() == 1 && std::string_view("12346").find(type[0]) != std::string_view::npos)
        font("Datamax Font " + type, 10);
    else if (type == "9")
        font("Datamax Font 2", 30);
    page.SetCurrentX(column * 12.0 - 100);
    page.SetCurrentY(labelScaleHeight - row * 12.0 - page.TextHeight("T"));
    engine.printing().output().PrintTextOut(0, content, false);
}

}  // namespace

std::optional<std::string> EvaluateLabelContent(Engine& engine, const std::string& content) {
    std::string text = content;
    for (int round = 0; round < maxReferenceRounds; ++round) {
        const std::size_t dollar = text.find('$');
        if (dollar == std::string::npos) break;
        const std::size_t end = std::min(text.find(' ', dollar), text.size());
        std::string value = engine.store().Look(text.substr(dollar + 1, end - dollar - 1), "ANY");
        if (!value.empty() && value[0] == '>') value = Mid(value, 3);
        text.replace(dollar, end - dollar, value);
    }
    for (;;) {
        std::size_t at = std::string::npos;
        for (const char* function : {"RJ(", "LJ(", "RZ(", "LZ("})
            if (const std::size_t found = text.find(function); found != std::string::npos) {
                at = found;
                break;
            }
        if (at == std::string::npos) break;
        if (!ReplaceJustification(text, at)) return std::nullopt;
    }
    for (std::size_t at = text.find("SPLIT("); at != std::string::npos; at = text.find("SPLIT("))
        if (!ReplaceSplit(text, at)) return std::nullopt;
    return text;
}

void StartLabel(ScriptContext& context, const std::string&) {
    DeleteLabelDataFile(context.engine);
    const std::string thermal = ThermalPrinter(context.engine);
    if (thermal.empty())
        OpenSerialLabel(context.engine);
    else if (!labelsOf(context.engine).PrinterLabelOpen)
        OpenPrinterLabel(context.engine, thermal);
}

void LabelPrint(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    LabelPrinterState& labels = labelsOf(engine);
    const std::string thermal = ThermalPrinter(engine);
    std::optional<FieldDefinition> definition = ReadDefinition(engine, argument);
    if (!definition) return;
    const std::optional<std::string> content = definition->content;
    const auto& f = definition->fields;
    if (!thermal.empty()) {
        // A field without START LABEL still lands on a label page of its own.
        if (!labels.PrinterLabelOpen) OpenPrinterLabel(engine, thermal);
        DrawDatamaxField(engine, LastDigits(f[1], 1), static_cast<int>(Val(f[3])), static_cast<int>(Val(f[4])),
                         static_cast<int>(Val(f[5])), WithoutControlBytes(*content));
        return;
    }
    if (!labels.SerialLabelOpen && !OpenSerialLabel(engine)) return;
    const std::string record = LastDigits(NumberText(f[0]), 1) + LastDigits(f[1], 1) + LastDigits(NumberText(f[2]), 2) +
                               LastDigits(NumberText(f[3]), 3) + LastDigits(NumberText(f[4]), 4) +
                               LastDigits(NumberText(f[5]), 4) + WithoutControlBytes(*content) + "\r";
    if (labels.SerialLabelOpen) (void)labels.Port.write(record);
}

void EndLabel(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    LabelPrinterState& labels = labelsOf(engine);
    if (labels.PrinterLabelOpen) {
        Printing& printing = engine.printing();
        const bool sent = printing.output().EndPrintDocument(0);
        printing.SetPrintingActive(0);
        printing.ReleaseOutput();
        labels.PrinterLabelOpen = false;
        Canvas& device = engine.surfaces().OutputDevice();
        device.SetScaleWidth(11400);
        device.SetScaleHeight(16550);
        if (!labels.PreviousPrinterName.empty()) (void)printing.ChoosePrinter(labels.PreviousPrinterName);
        if (!sent) engine.messages().ShowMessage("LABEL ERROR", "Problem Ending Label Print", 0);
    }
    if (labels.SerialLabelOpen) {
        (void)labels.Port.write("E");
        labels.Port.close();
        labels.SerialLabelOpen = false;
    }
    DeleteLabelDataFile(context.engine);
}

void StartZebra(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    const std::string thermal = ThermalPrinter(engine);
    if (thermal.empty()) return;
    LabelPrinterState& labels = labelsOf(engine);
    Printing& printing = engine.printing();
    labels.PreviousPrinterName = printing.printer().DeviceName;
    (void)printing.ChoosePrinter(thermal);  // an uninstalled label printer keeps the current one
    labels.ZebraStream.clear();
    for (const char* line : {"^XA", "^PRC", "^LH0,0^FS", "^LL408", "^MD12", "^MNY", "^LH0,0^FS"})
        labels.ZebraStream += std::string(line) + "\r\n";
    labels.ZebraOpen = true;
}

void ZebraPrint(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    LabelPrinterState& labels = labelsOf(engine);
    std::optional<FieldDefinition> definition = ReadDefinition(engine, argument);
    if (!definition) return;
    const std::optional<std::string> content = definition->content;
    if (!labels.ZebraOpen) StartZebra(context, {});
    const auto& f = definition->fields;
    const auto number = [&](int n) { return Replace(NumberText(f[n]), " ", ""); };
    bool escaped = false;
    const std::string data = ZplFieldData(*content, escaped);
    // Field data holding "^", "~" or "_" is written in the field hex form, so that it
    // prints as text and cannot end the label or start a command.
    const std::string start = escaped ? "^FH^FD" : "^FD";
    std::string line;
    if (f[1] == "F")
        line = "^FO" + number(2) + "," + number(3) + "^A" + number(0) + "N," + number(4) + "," + number(5) + start +
               data + "^FS";
    else if (f[1] == "B")
        line = "^BY" + number(2) + "," + number(3) + "^FO" + number(4) + "," + number(5) + "^BCN,128,N,Y,N" + start +
               ">:" + data + "^FS";
    labels.ZebraStream += line + "\r\n";
}

void EndZebra(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    LabelPrinterState& labels = labelsOf(engine);
    labels.ZebraStream += "^PQ2^FS\r\n^XZ";
    labels.ZebraOpen = false;
    const std::string thermal = ThermalPrinter(engine);
    Printing& printing = engine.printing();
    // The label goes to the thermal printer as it stands, in its own language.
    std::string error;
    if (thermal.empty() || !printing.SendRawJob(thermal, labels.ZebraStream, error)) {
        engine.messages().ShowMessage("LABEL ERROR", "Problem Ending Label Print", 0);
        if (thermal.empty()) return;
    }
    Canvas& device = engine.surfaces().OutputDevice();
    device.SetScaleWidth(11400);
    device.SetScaleHeight(16550);
    if (!labels.PreviousPrinterName.empty()) (void)printing.ChoosePrinter(labels.PreviousPrinterName);
}

}  // namespace torvaline
