// BuildPrintList: item rows read from the DOCIDS members, labelled, conditioned, sorted and
// filtered; and the print dialog's model over them.
#include "printing/print_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "database/locks/lock_files.h"
#include "document/editing/edit_state.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "printing/run/classic_print.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose "pa" rows wait on the limitations (ADW50) and whose print window runs A_INF2.
constexpr CodeList adviceLimitationEditions = "a9";

// Editions that offer to send a text message.
constexpr CodeList smsShownEditions = "a4 a3";

// Print list row kinds: 3 to 5 are views, 1 and 2 documents.
constexpr std::array<std::string_view, 3> viewRowKinds = {"3", "4", "5"};
constexpr std::array<std::string_view, 2> documentRowKinds = {"1", "2"};
// Rows chosen together: the status one of them is given goes to the others.
constexpr std::array<std::string_view, 4> linkedRowCodes = {"SL1", "SL2", "AL1", "AL2"};

bool isOneOf(std::string_view text, std::span<const std::string_view> list) {
    return std::ranges::find(list, text) != list.end();
}
// Editions where a level 7 user sees every row but the child rows marked for removal.
constexpr CodeList removableRowEditions = "a2 a1";
// Editions whose draft ("-D") rows may print with answers outstanding.
constexpr CodeList draftRowsOutstandingEditions = "d6 e3";
// Editions whose mirror ("-M") rows are marked for removal when ANSML2 is "N".
constexpr CodeList mirrorRowRemovedEditions = "c3 b8 c6 c7";
// Products that never print to PDF.
constexpr CodeList noPdfProducts = "lp pw";
// Editions that always offer PDF output.
constexpr CodeList pdfShownEditions = "a4 b4 c3 b8 d4 c6 b5 a8 b9 c8 a1 c2 b2 a7";
// Editions that never offer the PDF printer.
constexpr CodeList pdfPrinterHiddenEditions = "d6 e3 e7 e2 e4 d1 d3 c1 c7";
// Editions that offer to send the output by email.
constexpr CodeList emailShownEditions = "a1 b3";
// Editions that write their PDFs themselves; the others print through the PDF printer driver.
constexpr CodeList ownPdfWriterEditions = "c2 b2 a7 a4 c3 b8 c6 d4 b4 a2 b9 c8 b3 a1 a8";

// Editions that run the PDF script after a print and choose their own buttons.
constexpr CodeList pdfScriptEditions = "a6";
// Editions that keep the client reference in KSTORE57 for a print.
constexpr CodeList referenceStoreEditions = "a2";
// Products whose print rows show how many sections they print.
constexpr CodeList sectionCountProducts = "st";

std::string Padded3(const std::string& number) {
    std::string text = Trim(number);
    while (text.size() < 3) text = "0" + text;
    return text;
}

std::string NumberText(double value) { return std::to_string(static_cast<long>(value)); }

// An answer as the labels read it: at the interview's last question, the status prefix of
// a longer value dropped.
std::string LabelAnswer(Engine& engine, const std::string& store) {
    Session& session = engine.session();
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount;
    std::string value = engine.store().Look(store, "ANY");
    session.CurrentQuestion = saved;
    if (value.size() > 2) value = Mid(value, 3);
    return value;
}

// A DOCIDS record: code, description, profile, kind, range rule, required status letters,
// paper type.
constexpr int DocidsFields = 7;
// DOCID2: first and last image page; DOCID3: condition store, no-print value, count store.
constexpr int Docid2Fields = 2;
constexpr int Docid3Fields = 3;
// The product whose list keeps the member's order and its "(Remove)" rows.
constexpr std::string_view unsortedProduct = "tx";

// Row statuses, as PrintStatusLabel shows them.
const std::string StatusNotChosen = "0";
const std::string StatusDataNeeded = "8";
const std::string StatusViewNeeded = "9";
const std::string StatusUpdateNeeded = "10";
const std::string StatusReviewNeeded = "11";
const std::string StatusLimitations = "13";

const std::string RemoveMark = " (Remove)";

void clearRows(PrintList& list) {
    for (PrintListRow& r : list.rows) r = PrintListRow{};
    list.PrintListCount = 0;
}

// One row for each DOCIDS record; a row whose range rule is "?" runs over the whole
// document (or the whole interview for "QUEST").
void addItemRows(Engine& engine, PrintList& list, const std::vector<std::vector<std::string>>& docids) {
    DocumentLayout& layout = engine.layout();
    const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
    const int pageCount = static_cast<int>(Int(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
    const bool statusFacility = engine.systemOptions().StatusFacility && !engine.dates().BrowserHostedMode;
    for (const std::vector<std::string>& entry : docids) {
        PrintListRow& r = list.rows[++list.PrintListCount];
        r.Code = entry[0];
        r.Description = entry[1];
        r.ProfileName = entry[2];
        r.Kind = entry[3];
        r.RangeRule = entry[4];
        r.RequiredStatus = entry[5];
        r.PaperType = entry[6];
        if (r.RangeRule != "?") {
            r.FromPage = r.ToPage = r.MaxPage = "-";
        } else {
            r.FromPage = "1";
            r.ToPage = r.Code == "QUEST" ? NumberText(engine.session().QuestionCount) : NumberText(pageCount);
            r.MaxPage = r.ToPage;
        }
        r.Status = StatusNotChosen;
        if (statusFacility)
            for (char letter : r.RequiredStatus)
                if (letter != ' ' && InStr(layout.StatusString, std::string(1, letter)) == 0)
                    r.Description += RemoveMark;
    }
}

// DOCID2, row by row: an item printed from page images runs over its own pages.
void addImagePages(Engine& engine, PrintList& list) {
    const auto images = engine.kbFile().ReadKbRecords("DOCID2", Docid2Fields);
    if (!images) return;
    for (std::size_t k = 0; k < images->size() && static_cast<int>(k) < list.PrintListCount; ++k) {
        PrintListRow& r = list.rows[k + 1];
        r.FirstImagePage = (*images)[k][0];
        r.LastImagePage = (*images)[k][1];
        if (!Trim(r.FirstImagePage).empty()) {
            r.FromPage = "1";
            r.ToPage = r.MaxPage = NumberText(Val(r.LastImagePage) - Val(r.FirstImagePage) + 1);
        }
    }
}

// DOCID3, row by row: the answer that makes an item unneeded, and the answer counting its
// copies.
void addPrintConditions(Engine& engine, PrintList& list) {
    const auto conditions = engine.kbFile().ReadKbRecords("DOCID3", Docid3Fields);
    if (!conditions) return;
    for (std::size_t k = 0; k < conditions->size() && static_cast<int>(k) < list.PrintListCount; ++k) {
        PrintListRow& r = list.rows[k + 1];
        r.ConditionStore = (*conditions)[k][0];
        r.NoPrintValue = (*conditions)[k][1];
        r.CountStore = (*conditions)[k][2];
    }
}

// By description in character-code order; equal descriptions keep their order.
void sortByDescription(PrintList& list) {
    for (int pass = 0; pass < list.PrintListCount; ++pass)
        for (int r = 1; r < list.PrintListCount; ++r)
            if (list.rows[r + 1].Description < list.rows[r].Description) std::swap(list.rows[r], list.rows[r + 1]);
}

// What the labelled rows still need, for the note under the list.
struct ItemNeeds {
    bool questionnaireView = false, documentView = false, data = false, review = false, limitations = false;
};

// A row counted by an answer: removed at nought, its pages multiplied by the count.
void applyCount(Engine& engine, PrintListRow& r) {
    std::string text = LabelAnswer(engine, r.CountStore);
    if (text == "Nil") text = "0";
    const long count = static_cast<long>(Val(text));
    if (count == 0) r.Description += RemoveMark;
    if (CodeIsOneOf(engine.session().ProductCode, sectionCountProducts))
        r.Description += " (" + std::to_string(count) + (count == 1 ? " Section)" : " Sections)");
    if (r.ToPage != "-") r.ToPage = NumberText(Val(r.ToPage) * count);
    if (r.MaxPage != "-") r.MaxPage = NumberText(Val(r.MaxPage) * count);
}

// A row's status against the open views and the interview: kinds 3 to 5 need the
// questionnaire, kinds 1 and 2 the document.
void labelRow(Engine& engine, PrintListRow& r, double outstanding, bool updateRequired, ItemNeeds& needs) {
    const Session& session = engine.session();
    const QuestionnaireSessions& views = engine.sessions();
    const std::string& edition = session.CompanyCode;
    if (!Trim(r.ConditionStore).empty() && LabelAnswer(engine, r.ConditionStore) == r.NoPrintValue)
        r.Description += " (No Print Needed)";
    if (CodeIsOneOf(edition, removableRowEditions) && session.AccessLevel == "7" && InStr(r.Code, "-CH") == 0)
        r.Description += RemoveMark;
    if (!Trim(r.CountStore).empty()) applyCount(engine, r);
    const bool viewKind = isOneOf(r.Kind, viewRowKinds), documentKind = isOneOf(r.Kind, documentRowKinds);
    if (!views.QuestionnaireOpen && viewKind) {
        r.Status = StatusViewNeeded;
        needs.questionnaireView = true;
    } else if (views.QuestionnaireOpen && r.Kind == "4") {
        r.Status = StatusDataNeeded;
        needs.data = true;
    }
    if (!views.DocumentOpen && documentKind) {
        r.Status = StatusViewNeeded;
        needs.documentView = true;
    } else if (views.DocumentOpen && documentKind) {
        if (outstanding > 0 && !(CodeIsOneOf(edition, draftRowsOutstandingEditions) && InStr(r.Code, "-D") > 0)) {
            r.Status = StatusDataNeeded;
            needs.data = true;
        }
        if (updateRequired) {
            r.Status = StatusUpdateNeeded;
            needs.data = true;
        }
        int edited = 0, created = 0, changed = 0;
        if (r.Kind == "1" && CountReviewItems(engine, edited, created, changed)) {
            r.Status = StatusReviewNeeded;
            needs.review = true;
        }
    }
    if (CodeIsOneOf(edition, adviceLimitationEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        InStr(r.Code, "QUEST") == 0 && engine.store().Look("ADW50") == "A") {
        r.Status = StatusLimitations;
        needs.limitations = true;
    }
    if (CodeIsOneOf(edition, mirrorRowRemovedEditions) && engine.store().Look("ANSML2") == "N" &&
        InStr(r.Code, "-M") > 0)
        r.Description += RemoveMark;
}

// The note under the list: the weightiest need wins, the later lines weighing more.
std::string printNote(const ItemNeeds& needs, int rowCount, bool memberEmpty, bool updateRequired) {
    std::string note;
    if (needs.review) note = " Note: Outstanding review items in document.";
    if (rowCount > 0 && !needs.questionnaireView && !needs.documentView)
        note = " Select required item(s) and page(s) to be printed.";
    if (needs.questionnaireView) note = " Note: Red Items need questionnaire in view for printing.";
    if (needs.documentView) note = " Note: Red Items need document in view for printing.";
    if (needs.data) note = " Note: Outstanding Questions require data.";
    if (memberEmpty) note = " Note: No printabled items appropriate at this time.";
    if (updateRequired) note = "Note: Document requires updating.";
    if (needs.limitations) note = " Note: POA with Limitations must be forwarded to Principal Will Maker.";
    return note;
}

void dropRemovedRows(PrintList& list) {
    int kept = 0;
    for (int n = 1; n <= list.PrintListCount; ++n)
        if (InStr(list.rows[n].Description, "(Remove)") == 0) list.rows[++kept] = list.rows[n];
    for (int n = kept + 1; n <= list.PrintListCount; ++n) list.rows[n] = PrintListRow{};
    list.PrintListCount = kept;
}

}  // namespace

std::string PrintStatusLabel(const std::string& status) {
    if (status == "1") return " -- Yes --";
    if (status == "0") return " ---- No ----";
    if (status == "8") return " O/S Data";
    if (status == "9") return " View Req.";
    if (status == "10") return " U/D Rqd";
    if (status == "11") return " Rev. Rqd";
    if (status == "13") return " Limitations";
    return {};
}

bool PrintList::anyChosen() const {
    for (int r = 1; r <= PrintListCount; ++r)
        if (rows[r].Status == "1") return true;
    return false;
}

void PrintList::BuildPrintList() {
    Session& session = engine_.session();
    const bool word = LoadAndPrintToWord;
    Refusal.clear();

    const auto docids = engine_.kbFile().ReadKbRecords("DOCIDS", DocidsFields);
    if (!docids) {
        clearRows(*this);
        return;
    }
    if (docids->size() > MaxRows) {
        // More items than the list holds: refused whole, so no item is silently left out.
        clearRows(*this);
        Refusal = "The print list member " + engine_.kbFile().MakeKbFileName("DOCIDS", "s") + " holds more than " +
                  std::to_string(MaxRows) + " items";
        engine_.messages().ShowMessage("Print", Refusal, 48);
        return;
    }
    const double outstanding = word ? 0 : Val(engine_.store().Look("OSQUEST"));
    clearRows(*this);
    addItemRows(engine_, *this, *docids);
    addImagePages(engine_, *this);
    addPrintConditions(engine_, *this);
    if (session.ProductCode != unsortedProduct) sortByDescription(*this);

    ItemNeeds needs;
    const bool updateRequired = engine_.page().UpdateRequired != 0;
    if (!engine_.dates().BrowserHostedMode && !word)
        for (int n = 1; n <= PrintListCount; ++n) labelRow(engine_, rows[n], outstanding, updateRequired, needs);
    if (!word) PrintNote = printNote(needs, PrintListCount, docids->empty(), updateRequired);
    if (session.ProductCode != unsortedProduct) dropRemovedRows(*this);
    if (word) return;
    const bool none = PrintListCount == 0;
    BarShown = !none;
    ShowPageRange(!none);
    NoItemsShown = none;
    if (none) PrintNote = "There are currently no documents to print.";
}

PrintList::Columns PrintList::DrawPrintList() {
    Columns columns;
    WillRowIndex = 0;  // the last row whose code begins "WILL", none until found
    for (int n = 1; n <= PrintListCount; ++n) {
        const PrintListRow& r = rows[n];
        columns.descriptions.push_back(r.Description + " " + r.Code);
        columns.ranges.push_back(r.RangeRule == "1" ? " ----------------"
                                                    : " " + Padded3(r.FromPage) + " to " + Padded3(r.ToPage));
        columns.labels.push_back(PrintStatusLabel(r.Status));
        if (Left(r.Code, 4) == "WILL") {
            WillRowIndex = n;
            WillRowTitle = r.Description;
            WillRowPages = std::max(1, static_cast<int>(Val(r.ToPage)));
        }
    }
    const bool chosen = anyChosen();
    const Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, pdfScriptEditions)) {
        OkEnabled = EmailEnabled = chosen;
        PdfEnabled = chosen && !CodeIsOneOf(session.ProductCode, noPdfProducts);
        SmsEnabled = !chosen;
    } else {
        PdfEnabled = false;
        for (int n = 1; n <= PrintListCount; ++n)
            if (Left(rows[n].Code, 5) == "QUEST" && rows[n].Status != "0") PdfEnabled = true;
    }
    return columns;
}

void PrintList::ShowPageRange(bool enable) {
    RangeLabel = "Pages:";
    if (enable && CurrentPrintRow >= 1 && CurrentPrintRow <= PrintListCount && rows[CurrentPrintRow].FromPage != "-") {
        const PrintListRow& r = rows[CurrentPrintRow];
        FromText = r.FromPage;
        ToText = r.ToPage;
        RangeEnabled = true;
        RangeMaximum = static_cast<int>(Val(r.MaxPage));
        if (r.Code == "QUEST") {
            RangeMaximum = engine_.session().QuestionCount;
            RangeLabel = "Questions:";
        }
        return;
    }
    FromText.clear();
    ToText.clear();
    RangeEnabled = false;
}

void PrintList::TogglePrintRow() {
    ToPageEdited = false;
    if (CurrentPrintRow < 1 || CurrentPrintRow > PrintListCount) return;
    PrintListRow& r = rows[CurrentPrintRow];
    if (Val(r.Status) > 7) {
        SoundBeep(engine_);
        return;
    }
    if (r.Status == "1")
        r.Status = "0";
    else if (r.Status == "0") {
        r.Status = "1";
        if (InStr(r.Description, "Ostrake") > 0)
            engine_.messages().ShowMessage("Reminder",
                                           "The selected document requires Ostrake letterhead\r\nPlease ensure the "
                                           "printer is loaded with this prior to printing.",
                                           64);
    }
    if (isOneOf(r.Code, linkedRowCodes)) {
        for (int n = 1; n <= std::min(20, PrintListCount); ++n)
            // The group never lifts a row that cannot be chosen.
            if (isOneOf(rows[n].Code, linkedRowCodes) && Val(rows[n].Status) <= 7) rows[n].Status = r.Status;
        PrintNote = r.Status == "1" ? " Note: Original Landlord and Tenant documents are printed together."
                                    : " Select required item(s) and pages(s) to be printed.";
    }
    DrawPrintList();
}

void PrintList::SetRowFromPage(const std::string& text) {
    if (CurrentPrintRow < 1 || CurrentPrintRow > PrintListCount) return;
    rows[CurrentPrintRow].FromPage = text;
    DrawPrintList();
}

void PrintList::SetRowToPage(const std::string& text) {
    if (CurrentPrintRow < 1 || CurrentPrintRow > PrintListCount) return;
    rows[CurrentPrintRow].ToPage = text;
    ToPageEdited = true;
    DrawPrintList();
}

void PrintList::ChoosePdfFile() {
    Session& session = engine_.session();
    FileDialogRequest request;
    request.save = true;
    request.initialFolder = session.SourcePath;
    request.filter = "PDF document|*.PDF";
    request.flags = 2054;
    // smith.wq1 proposes smith_wq1.pdf; a name without a dot, name + ".pdf".
    const std::string& name = session.CurrentFileName;
    const int dot = InStr(name, ".");
    request.fileName = (dot > 0 ? Left(name, dot - 1) + "_" + Mid(name, dot + 1) : name) + ".pdf";
    std::optional<std::string> chosen;
    for (;;) {
        chosen = engine_.ui().fileDialog(request);
        if (!chosen) {
            session.MarkCancelled();
            return;
        }
        if (!Trim(*chosen).empty()) break;
        engine_.messages().ShowMessage("Input Error", "You must enter a filename", 16);
    }
    Printing& printing = engine_.printing();
    printing.CreatePdfWriter();
    printing.PDFPath = *chosen;
    session.PendingAction.clear();
}

// --- the dialog --------------------------------------------------------------------------

PrintDialog::PrintDialog(Engine& engine) : engine_(engine) {}

PrintList& PrintDialog::list() { return engine_.printing().list(); }

void PrintDialog::Show() {
    Session& session = engine_.session();
    PrintList& list = engine_.printing().list();
    const std::string& edition = session.CompanyCode;
    PdfShown = CodeIsOneOf(edition, pdfShownEditions) ||
               (!engine_.printing().PdfPrinterName.empty() && IsNotSecondGroupEdition(session) &&
                !CodeIsOneOf(edition, pdfPrinterHiddenEditions));
    EmailShown = CodeIsOneOf(edition, emailShownEditions);
    SmsShown = CodeIsOneOf(edition, smsShownEditions);
    if (CodeIsOneOf(edition, adviceLimitationEditions)) engine_.scripts().RunScript("A_INF2", "NO MESSAGE");
    list.BarShown = false;
    list.BuildPrintList();
    list.DrawPrintList();
    list.ShowPageRange(true);
    PreviewShown = list.WillRowIndex > 0;
    session.MarkCancelled();
    engine_.ui().showModalWindow("PrintV2", *this);
}

void PrintDialog::ClickRow(int row) {
    PrintList& list = engine_.printing().list();
    if (row < 1 || row > list.PrintListCount) return;
    list.CurrentPrintRow = row;
    list.ShowPageRange(true);
    list.TogglePrintRow();
}

void PrintDialog::MoveRow(int delta) {
    PrintList& list = engine_.printing().list();
    const int row = list.CurrentPrintRow + delta;
    if (row < 1 || row > list.PrintListCount) return;
    list.CurrentPrintRow = row;
    list.ShowPageRange(true);
}

void PrintDialog::end() {
    Session& session = engine_.session();
    PrintList& list = engine_.printing().list();
    engine_.printing().DuplexPrinting = DuplexTicked;
    session.PendingAction.clear();
    // Copies below one print once.
    list.PrintCopies = std::max(1, static_cast<int>(Val(CopiesText)));
    closed = true;
}

void PrintDialog::Print() {
    if (CodeIsOneOf(engine_.session().CompanyCode, referenceStoreEditions))
        engine_.store().Write("KSTORE57", ">*" + engine_.sessions().ClientReference);
    end();
}

void PrintDialog::Email() {
    engine_.printing().list().EmailRequested = true;
    LockEmail(engine_);  // one station e-mails at a time; the print run lets it go
    end();
}

void PrintDialog::Preview() {
    if (engine_.printing().list().WillRowIndex > 0) ShowPrintPreview(engine_);
}

void PrintDialog::Sms() {
    engine_.printing().list().SmsRequested = true;
    end();
}

void PrintDialog::Pdf() {
    Session& session = engine_.session();
    Printing& printing = engine_.printing();
    printing.ClearPdfDocument();
    if (CodeIsOneOf(session.CompanyCode, pdfScriptEditions)) {
        engine_.scripts().RunScript("PDF", "NO_MESSAGE");
        engine_.messages().ShowMessage("PDF Print", "Instructions.PDF file created", 0);
        closed = true;
        return;
    }
    if (!CodeIsOneOf(session.CompanyCode, ownPdfWriterEditions)) {
        printing.list().PdfViaPrinterDriver = true;
        end();
        return;
    }
    printing.output().PdfExportActive = true;
    printing.list().ChoosePdfFile();
    if (session.PendingAction == "Cancel") {
        printing.output().PdfExportActive = false;
        return;
    }
    end();
}

void PrintDialog::Exit() {
    engine_.session().MarkCancelled();
    closed = true;
}

}  // namespace torvaline
