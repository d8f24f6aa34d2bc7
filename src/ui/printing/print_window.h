// The print dialog "Print" on Qt Widgets: the print list's three columns, the range and
// copies boxes, Duplex and the output buttons, over the engine's PrintDialog model; and the
// printer set-up "PrinterSelect", the classic options "PrintSetup" and the print preview
// "PrintPreview" over their models.
#pragma once

class QWidget;

namespace torvaline {

class PrintDialog;
class PrinterSelect;
class PrintPreview;
class PrintSetup;

// Shows the dialog modally until the model closes it or the user closes the window.
void RunPrintForm(PrintDialog& model, QWidget* parent);
void RunPrinterSelectForm(PrinterSelect& model, QWidget* parent);
void RunPrintSetupForm(PrintSetup& model, QWidget* parent);
void RunPrintPreviewForm(PrintPreview& model, QWidget* parent);
void RegisterPrintWindows();

}  // namespace torvaline
