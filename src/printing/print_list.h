// The print list: one row for each printable item of the product, read from the knowledge
// base's DOCIDS, DOCID2 and DOCID3 members, then labelled, sorted and filtered against the
// open interview; and the print dialog `PrintV2` over it (the model; its window only shows
// the columns and forwards the user's actions).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct PrintListRow {
    std::string Code, Description, ProfileName, Kind, RangeRule, RequiredStatus, PaperType;
    std::string FirstImagePage, LastImagePage;
    std::string ConditionStore, NoPrintValue, CountStore;
    std::string Status, FromPage, ToPage, MaxPage;
};

// The label of a row status in the dialog's third column ("" for none).
std::string PrintStatusLabel(const std::string& status);

class PrintList {
public:
    explicit PrintList(Engine& engine) : engine_(engine) {}

    static constexpr int MaxRows = 80;
    // Rows 1 to PrintListCount; row 0 is never used.
    std::vector<PrintListRow> rows = std::vector<PrintListRow>(MaxRows + 1);
    int PrintListCount = 0;
    PrintListRow& row(int number) { return rows.at(number); }

    void BuildPrintList();
    // The three columns as the dialog shows them, one text a row.
    struct Columns {
        std::vector<std::string> descriptions;  // description, a blank, the code
        std::vector<std::string> ranges;
        std::vector<std::string> labels;
    };
    Columns DrawPrintList();
    void ShowPageRange(bool enable);
    void TogglePrintRow();
    void SetRowFromPage(const std::string& text);
    void SetRowToPage(const std::string& text);
    std::string GetRowDescription(int row) const { return rows.at(row).Description; }
    // Asks for the PDF file of an export and gives it to the PDF writer; PendingAction is
    // "Cancel" after a cancel, else "".
    void ChoosePdfFile();

    int CurrentPrintRow = 0;
    int RangeMaximum = 0;
    bool ToPageEdited = false;
    int WillRowIndex = 0;
    std::string WillRowTitle;
    int WillRowPages = 1;
    int PrintCopies = 1;
    bool PdfViaPrinterDriver = false;
    bool EmailRequested = false;
    bool SmsRequested = false;
    // Set while the script command LOAD AND PRINT sends its output to the word processor.
    bool LoadAndPrintToWord = false;

    // What the dialog shows beside the columns.
    std::string PrintNote;
    bool NoItemsShown = false;  // the ">>> No Items to Print <<<" marker
    bool BarShown = false;
    std::string RangeLabel = "Pages:";
    std::string FromText, ToText;
    bool RangeEnabled = false;
    bool OkEnabled = false, PdfEnabled = false, EmailEnabled = false, SmsEnabled = false;
    // The member was refused: it holds more entries than the list has rows.
    std::string Refusal;

private:
    [[nodiscard]] bool anyChosen() const;
    Engine& engine_;
};

// The print dialog's model.
class PrintDialog final : public ModalWindow {
public:
    explicit PrintDialog(Engine& engine);
    // Builds the list and shows the window modally; PendingAction holds its answer after.
    void Show();
    void closeBox() override { Exit(); }

    // The user's actions.
    void ClickRow(int row);
    void MoveRow(int delta);
    void Print();
    void Email();
    void Sms();
    void Pdf();
    // Opens the print preview of the will row; the dialog stays open.
    void Preview();
    void Exit();
    PrintList& list();

    std::string CopiesText = "1";
    bool DuplexTicked = false;
    bool PdfShown = false, EmailShown = false, SmsShown = false;
    bool PreviewShown = false;  // the list has a will row to preview
    bool closed = false;

private:
    void end();
    Engine& engine_;
};

}  // namespace torvaline
