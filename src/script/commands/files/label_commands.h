// Script commands for label printers: Datamax labels on the serial line or drawn in the
// Datamax fonts on the thermal printer's page, Zebra labels as ZPL text, and the content
// expressions of their fields.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/devices/serial_port.h"

namespace torvaline {

class Engine;
struct ScriptContext;

struct LabelPrinterState {
    std::string SerialDevice;  // the label printer's line (the main window's port setting)
    SerialPort Port;
    bool SerialLabelOpen = false;
    std::string ZebraStream;  // the ZPL of the label being filled
    bool ZebraOpen = false;
    std::string PreviousPrinterName;  // the printer chosen before the label, chosen again after
    std::string DynamicPrinter;       // the thermal printer the user chose for this run
    bool PrinterLabelOpen = false;    // a Datamax label on the thermal printer's page

    // The label printer's line follows the main window's port setting (1 or 2).
    void UseComPort(int port) { SerialDevice = port == 1 ? "/dev/ttyS0" : "/dev/ttyS1"; }
};

// A field's content: "$name" store values (status prefix dropped), then RJ( LJ( RZ( LZ(
// text,width), then SPLIT(text:start:length). Nothing for a malformed function.
[[nodiscard]] std::optional<std::string> EvaluateLabelContent(Engine& engine, const std::string& content);

void StartLabel(ScriptContext& context, const std::string& argument);
void LabelPrint(ScriptContext& context, const std::string& argument);
void EndLabel(ScriptContext& context, const std::string& argument);
void StartZebra(ScriptContext& context, const std::string& argument);
void ZebraPrint(ScriptContext& context, const std::string& argument);
void EndZebra(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
