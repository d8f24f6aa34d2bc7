// The power-of-attorney form chosen, its overlay definitions loaded, the populate scripts run,
// each entry placed on its page, and the filled form written or printed.
#include "printing/forms/pdf_overlays.h"

#include <pugixml.hpp>

#include <system_error>

#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/printers.h"
#include "printing/print_list.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/answers/unasked_purge.h"
#include "store/cells/answer_store.h"
#include "store/parties/address_blocks.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// Editions that run the EPA script of a lasting power's overlay.
constexpr CodeList attorneyOverlayEditions = "a6";
// Products whose row ranges may take the template loaded last.
constexpr CodeList ownTemplateProducts = "pw lp";
// Products whose overlay texts are 10 points rather than 11.
constexpr CodeList smallOverlayTextProducts = "lp pw pa";
// The lasting powers whose forms are the "_LPA_PW" and "_LPA_PA" templates.
constexpr CodeList pwTemplateProducts = "pw";
constexpr CodeList lpTemplateProducts = "lp";

// Must be the byte DrawObjects in pdf_form.cpp compares with to draw its tick.
constexpr char wingdingsTick = '\xFC';

// The length is tested first because the subtraction is unsigned and would wrap round for a text
// shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A missing attribute reads as an empty string, so a field without an ID matches no entry.
std::string attributeText(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.value() : "";
}

}  // namespace

PdfForms::PdfForms(Engine& engine) : engine_(engine) {}
PdfForms::~PdfForms() = default;

// Three tables side by side, one slot an entry: the id, the data and the type. They belong to the
// script interpreter. Growing them to EntrySlots here lets OverlayPDFForm index each slot without
// a check.
std::array<std::vector<std::string>, 3>& PdfForms::OverlayEntries() {
    auto& tables = engine_.scripts().PdfFiles.PdfPageTables;
    for (auto& table : tables)
        if (table.size() < EntrySlots) table.resize(EntrySlots);
    return tables;
}

// A reference to the interpreter's own value: what OverlayPDFForm adds to it stays there after the
// call.
int& PdfForms::PdfPageOffset() { return engine_.scripts().PdfFiles.PdfPageOffset; }

// An emptied document counts as not loaded, which is how LoadOverlayDefinitions marks a file it
// refuses.
bool PdfForms::DefinitionsLoaded() const { return definitions_ && definitions_->first_child(); }

// The text stays in LastError after the message has been shown.
void PdfForms::message(const std::string& title, const std::string& text) {
    LastError = text;
    engine_.messages().ShowMessage(title, text, 0);
}

// Chooses the template from the product and the answers, and sets PdfFormProduct on the way, so
// even a call made as a test changes state. A product with no form gives an empty name and leaves
// PdfFormProduct as it was. The attorney case comes first and so wins over the two lasting powers.
std::string PdfForms::templateName(const std::string& product) {
    AnswerStore& store = engine_.store();
    // The text from the third character on must be exactly "B": "01B" passes, "01BC" does not.
    const bool second = Mid(store.Look("-LPAVER"), 3) == "B";
    if (CodeIsOneOf(product, AttorneyProducts) && store.Look("ANSPB19", "ANY") == "B") {
        PdfFormProduct = "pa";
        return store.Look("LONGFORM", "ANY") == "A" ? "_EPA_LNG.pdf" : "_EPA_SHR.pdf";
    }
    if (CodeIsOneOf(product, pwTemplateProducts)) {
        PdfFormProduct = "pw";
        // This answer goes before the version: with "A" the third form is taken whatever -LPAVER
        // holds.
        if (store.Look("WNW1", "ANY") == "A") return "_LPA_PW3.pdf";
        return second ? "_LPA_PW2.pdf" : "_LPA_PW.pdf";
    }
    if (CodeIsOneOf(product, lpTemplateProducts)) {
        PdfFormProduct = "lp";
        if (store.Look("NW1", "ANY") == "A") return "_LPA_PA3.pdf";
        return second ? "_LPA_PA2.pdf" : "_LPA_PA.pdf";
    }
    return {};
}

// Opens the template and reads its definitions. It places nothing: RunPdfFormScripts and then
// OverlayPDFForm must follow to fill the form.
void PdfForms::Load_PDF_Form() {
    Session& s = engine_.session();
    // While printing is active, the path PrintPdfFormRow has just set must stand; choosing by
    // product here would replace a registration or notice form with the main one.
    if (engine_.printing().PrintingActive() == 0) {
        const std::string name = templateName(s.ProductCode);
        if (!name.empty()) PdfTemplatePath = s.NewDataPath + s.CompanyCode + name;
    }
    std::string error;
    if (PdfTemplatePath.empty() || !form_.Open(engine_.paths().toHost(PdfTemplatePath), error)) {
        message("", "There was an error in Load_PDF_Form");
        return;
    }
    LoadOverlayDefinitions();
    // Any value but 0 means loaded. It is set even when the definitions could not be read, since
    // OverlayPDFForm finds that out and reports it.
    PdfFormLoaded = -1;
}

void PdfForms::LoadOverlayDefinitions() {
    ScriptInterpreter& scripts = engine_.scripts();
    // A new document each time, so no field of the form loaded before can be found by this one.
    definitions_ = std::make_unique<pugi::xml_document>();
    // The last four characters are the ".pdf" ending: a path ending in "_LPA_PW.pdf" gives one
    // ending in "_LPA_PW.xml".
    OverlayDefinitionsPath = Left(PdfTemplatePath, static_cast<int>(PdfTemplatePath.size()) - 4) + ".xml";
    // pugixml reads no DTD and expands no entity of its own; a DOCTYPE is refused outright.
    const pugi::xml_parse_result read = definitions_->load_file(engine_.paths().toHost(OverlayDefinitionsPath).c_str(),
                                                                pugi::parse_default | pugi::parse_doctype);
    // With parse_doctype the DOCTYPE is kept as a node. Without that flag pugixml would skip it
    // and this loop could not see it.
    bool doctype = false;
    for (const pugi::xml_node& node : definitions_->children())
        if (node.type() == pugi::node_doctype) doctype = true;
    // A failed read can leave part of a tree behind. Emptying it makes DefinitionsLoaded false, so
    // a form is not filled from half a file.
    if (!read || doctype) definitions_->reset();
    const bool loaded = DefinitionsLoaded();
    scripts.ReportOutcome(loaded);
}

// Empties the entry tables, tidies the answers and builds the address block, then runs the script
// that suits the loaded template. The order matters: scripts must find empty tables and prepared
// answers, and OverlayPDFForm reads the tables afterwards.
void PdfForms::RunPdfFormScripts() {
    // The slots are blanked and not removed, so the tables keep the size OverlayEntries gave them.
    for (auto& table : OverlayEntries()) std::fill(table.begin(), table.end(), std::string());
    PurgeUnaskedAnswers(engine_);
    BuildAddressBlock(engine_);
    const std::string& path = PdfTemplatePath;
    ScriptInterpreter& scripts = engine_.scripts();
    if (CodeIsOneOf(engine_.session().CompanyCode, attorneyOverlayEditions)) {
        scripts.RunScript(InStr(path, "LNG") > 0 ? "EPALNG" : "EPASHR", "NO MESSAGE");
        return;
    }
    // The dot in a mark tells the first form from the later ones: "_LPA_PA.pdf" contains "PA."
    // while "_LPA_PA2.pdf" contains "PA2." and not "PA.".
    static const std::pair<std::vector<const char*>, const char*> populate[] = {
        {{"PA.", "PW."}, "POPLPA"}, {{"PA2.", "PW2."}, "POPLP2"}, {{"PA3.", "PW3."}, "POPLP3"},
        {{"_LPA_REG"}, "POPREG"},   {{"_LPA_NOT"}, "POPNOT"},     {{"_LPA_NO3"}, "POPNO3"},
        {{"_LPA_RG2"}, "POPRG2"},
    };
    for (const auto& [marks, script] : populate) {
        bool found = false;
        for (const char* mark : marks) found = found || InStr(path, mark) > 0;
        if (found) scripts.RunScript(script, "NO MESSAGE");
    }
}

// Turns one entry and its field definition into form objects on the current page: a diagonal line,
// a row of single characters, or one text. It rewrites data and type as it goes; OverlayPDFForm
// passes its own copies, so the script tables keep what the script wrote.
void PdfForms::PlaceOverlayItem(const OverlayObjectClass& definition, const std::string& /*id*/, std::string& data,
                                std::string& type) {
    const std::string& product = engine_.session().ProductCode;
    const std::string size = CodeIsOneOf(product, smallOverlayTextProducts) ? "10" : "11";
    int cells = 0;
    // "SplitData[8]" has its brackets at 10 and 12, so one character is read and gives 8 cells.
    // Without both brackets the count is 0 and nothing is placed.
    if (Left(definition.OExtraInfo1, 9) == "SplitData") {
        const int open = InStr(definition.OExtraInfo1, "[");
        const int close = open > 0 ? InStr(definition.OExtraInfo1, "]", open) : 0;
        cells = close > open ? static_cast<int>(Val(Mid(definition.OExtraInfo1, open + 1, close - open - 1))) : 0;
        // Slashes take no cell: "01/02/2003" becomes the eight characters 01022003.
        data = Replace(data, "/", "");
        // The definition decides here, over any type the script gave.
        type = "SPLIT";
    }
    data = UnderscoresToSpaces(Replace(data, "&&", "\r\n"));
    const double left = Val(definition.OLeft), right = Val(definition.ORight);
    const double top = Val(definition.OTop), bottom = Val(definition.OBottom);
    const bool multiLine = definition.OType == "Text MultiLine";
    // Attributes are held as text and read back by FormObject::number; two decimals are kept, so
    // 333.333 is stored as 333.33.
    const auto number = [](double value) { return Format(value, "0.##"); };
    // The line is inset by 100 twips and rises from lower left to upper right, which is why Top is
    // taken from the bottom. A box from (1000, 500) to (3000, 1500) gives a line from (1100, 1400)
    // to (2900, 600).
    if (type == "DIAGLINE") {
        form_.CreateObject(PdfForm::LineObject, definition.ID);
        form_.SetAttribute(definition.ID, "Left", number(left + 100));
        form_.SetAttribute(definition.ID, "Top", number(bottom - 100));
        form_.SetAttribute(definition.ID, "Right", number(right - 100));
        form_.SetAttribute(definition.ID, "Bottom", number(top + 100));
        return;
    }
    if (type == "SPLIT") {
        // Guards the division below as well as skipping a definition without a usable count.
        if (cells < 1) return;
        // A field from 1000 to 2600 with 8 cells has cells of 200, so the third character stands
        // between 1400 and 1600.
        const double cell = (right - left) / cells;
        for (int i = 1; i <= static_cast<int>(data.size()); ++i) {
            // Each character needs a name of its own, because SetAttribute finds its object by
            // name: an ID of Date gives Date1, Date2 and so on.
            const std::string name = definition.ID + std::to_string(i);
            form_.CreateObject(PdfForm::TextObject, name);
            form_.SetAttribute(name, "Text", Mid(data, i, 1));
            form_.SetAttribute(name, "BorderWidth", "0");
            form_.SetAttribute(name, "TextFont", "Arial, " + size + ", 200, 0, 0");
            form_.SetAttribute(name, "TextGap", "3");
            // DrawObjects wraps a text that has no VertAlign, so the attribute is left out for
            // multi-line fields and must be set for the others.
            if (!multiLine) form_.SetAttribute(name, "VertAlign", "2");
            form_.SetAttribute(name, "HorzAlign", "2");
            form_.SetAttribute(name, "Left", number(left + (i - 1) * cell));
            form_.SetAttribute(name, "Top", number(top));
            form_.SetAttribute(name, "Right", number(left + i * cell));
            form_.SetAttribute(name, "Bottom", number(bottom));
        }
        return;
    }
    std::string font = "Arial, " + size + ", 200, 0, 0";
    // The first three characters are a marker and not text: "BLDSmith" prints Smith in Arial
    // Black, which DrawObjects turns into bold Arial.
    if (Left(data, 3) == "BLD") {
        font = "Arial Black, " + size + ", 200, 0, 0";
        data = Mid(data, 4);
    } else if (data == "<TICK>") {
        font = "Wingdings, 14, 200, 0, 0";
        data = std::string(1, wingdingsTick);
    }
    // The object must exist before its attributes are set, as SetAttribute ignores a name it
    // cannot find.
    form_.CreateObject(PdfForm::TextObject, definition.ID);
    form_.SetAttribute(definition.ID, "TextFont", font);
    form_.SetAttribute(definition.ID, "BorderWidth", "0");
    form_.SetAttribute(definition.ID, "TextGap", "3");
    if (!multiLine) form_.SetAttribute(definition.ID, "VertAlign", "1");
    form_.SetAttribute(definition.ID, "Left", definition.OLeft);
    form_.SetAttribute(definition.ID, "Top", definition.OTop);
    form_.SetAttribute(definition.ID, "Right", definition.ORight);
    form_.SetAttribute(definition.ID, "Bottom", definition.OBottom);
    form_.SetAttribute(definition.ID, "Text", data);
}

// Works through the script's entries in slot order. DELETE, DUPLICATE, OFFSET and SET change the
// pages or the position; any other type places a field at that position. False means the form is
// incomplete, and the user has been told.
bool PdfForms::OverlayPDFForm() {
    if (!DefinitionsLoaded()) {
        // Missing or empty definitions are reported: no form is printed half filled.
        message("Error in PDF Overlay",
                "The overlay definitions " + OverlayDefinitionsPath + " are missing or empty: no field can be placed.");
        engine_.scripts().MarkFailed();
        return false;
    }
    // The nodes found point into definitions_, which must not be loaded again while the loop runs.
    const pugi::xpath_node_set pages = definitions_->select_nodes("//MUQOverlayDefinitions/Page");
    auto& entries = OverlayEntries();
    // This is the page number in the definitions; the page in the form is this plus the offset. It
    // is 0 until a SET or DELETE entry names a page.
    int overlayPage = 0;
    int& offset = PdfPageOffset();
    for (int slot = 0; slot < EntrySlots; ++slot) {
        const std::string id = entries[0][static_cast<std::size_t>(slot)];
        // A blank slot is a gap and not the end. Page operations need an id too, or they are
        // skipped here.
        if (id.empty()) continue;
        std::string data = entries[1][static_cast<std::size_t>(slot)];
        std::string type = entries[2][static_cast<std::size_t>(slot)];
        std::string failure;
        if (type == "DELETE") {
            const int n = static_cast<int>(Val(data));
            if (!form_.DeletePage(n + offset)) failure = "There is no page " + std::to_string(n + offset);
            // The position moves to the page that closed the gap, but the offset is left to the
            // script. After deleting page 5, an OFFSET of -1 makes a SET of 6 land on page 5,
            // where the old page 6 now is.
            overlayPage = n;
            form_.SetCurrentPage(n + offset);
        } else if (type == "DUPLICATE") {
            const int n = static_cast<int>(Val(data)) + offset;
            // The position does not move to the copy. After SET 3 and DUPLICATE 3, an OFFSET of 1
            // makes page 4 current while the definitions stay those of page 3, so the copy is
            // filled from the same fields.
            if (!form_.DuplicatePage(n)) failure = "There is no page " + std::to_string(n);
        } else if (type == "OFFSET") {
            if (Val(data) == 0) {
                // Zero clears the offset instead of adding to it, and the current page stays until
                // another entry moves it.
                offset = 0;
            } else {
                offset += static_cast<int>(Val(data));
                form_.SetCurrentPage(overlayPage + offset);
            }
        } else if (type == "SET") {
            overlayPage = static_cast<int>(Val(data));
            form_.SetCurrentPage(overlayPage + offset);
        } else {
            data = Trim(data);
            for (const pugi::xpath_node& page : pages) {
                const pugi::xml_node node = page.node();
                // Numbers are compared as values, so "03" in the definitions matches page 3.
                if (static_cast<int>(Val(attributeText(node, "Number"))) != overlayPage) continue;
                bool placed = false;
                for (const pugi::xml_node& field : node.children()) {
                    // Comments and text between the fields are nodes too and are passed over. The
                    // first field with the id is used; an id with no field on the page places
                    // nothing and is not a failure.
                    if (field.type() != pugi::node_element || attributeText(field, "ID") != id) continue;
                    OverlayObjectClass definition{id,
                                                  attributeText(node, "Number"),
                                                  attributeText(field, "Type"),
                                                  attributeText(field, "LeftTwips"),
                                                  attributeText(field, "RightTwips"),
                                                  attributeText(field, "TopTwips"),
                                                  attributeText(field, "BottomTwips"),
                                                  attributeText(field, "ExtraInfo1")};
                    PlaceOverlayItem(definition, id, data, type);
                    placed = true;
                    break;
                }
                if (placed) break;
            }
        }
        // The first failing page operation ends the run. Pages already changed and fields already
        // placed stay, which is what lets the window show a partly filled form.
        if (!failure.empty()) {
            message("Error in PDF Overlay", "An error has occured in OverlayPDFForm\r\n" + failure +
                                                "\r\nField: " + id + "\r\nData:" + data + "\r\nType:" + type +
                                                "\r\nOffset:" + std::to_string(offset));
            return false;
        }
    }
    form_.SetCurrentPage(PdfFormStartPage);
    // Counts complete overlays; a run that stopped on a failure does not get here.
    ++Overlays;
    return true;
}

// The writers come from the printing state, so the overlay sheets go through whichever writers it
// has in use.
bool PdfForms::WriteFilledForm(const std::filesystem::path& file, std::string& error) {
    return form_.Write(file, engine_.printing().pageWriters(), error);
}

// Builds the form again from the present answers and returns to the page that was showing. The
// window is marked hidden meanwhile.
void PdfForms::RefreshPdfForm() {
    for (auto& table : OverlayEntries()) std::fill(table.begin(), table.end(), std::string());
    // Must be read before the load: opening a template sets the current page to 1, and a finished
    // overlay sets it to the start page.
    const int page = form_.CurrentPage();
    WindowVisible = false;
    Load_PDF_Form();
    RunPdfFormScripts();
    // A form that could not be filled said so; the view shows it as far as it was filled.
    (void)OverlayPDFForm();
    form_.SetCurrentPage(page);
    ShownPage = page;
    WindowVisible = true;
    UpdateRequired = false;
    engine_.session().PendingAction.clear();
}

void PdfForms::ShowPdfForm() {
    Session& s = engine_.session();
    if (!IsPowerOfAttorneyActivity(engine_) || !engine_.sessions().DocumentOpen) return;
    // Loading the window refreshes it, for a product whose answers choose a form (a drawn
    // power of attorney has none); a form that cannot be opened is reported once per view.
    if (!windowLoaded_) {
        windowLoaded_ = true;
        if (!templateName(s.ProductCode).empty()) RefreshPdfForm();
    }
    // Stays empty until templateName has chosen a form, so a product without one shows no window.
    if (PdfFormProduct.empty()) return;
    // The session has moved to another product since the form was loaded. The form is built anew
    // and starts at page 1, as the old page number means nothing in it.
    if (s.ProductCode != PdfFormProduct) {
        WindowVisible = false;
        Load_PDF_Form();
        RunPdfFormScripts();
        // A form that could not be filled said so; the view shows it as far as it was filled.
        (void)OverlayPDFForm();
        UpdateRequired = false;
        PdfFormStartPage = 1;
        form_.SetCurrentPage(1);
        ShownPage = 1;
    }
    WindowVisible = true;
}

// Clearing windowLoaded_ makes the next ShowPdfForm refresh the form. The document itself stays
// open in form_.
void PdfForms::UnloadWindow() {
    PdfFormProduct.clear();
    PdfFormLoaded = 0;
    WindowVisible = false;
    windowLoaded_ = false;
}

// Prints the form a print list row names. False means the row is not one of these forms; true
// means it was dealt with, even where a message or an empty range left nothing to print. Template,
// writing and sending failures are thrown as PrinterStepError.
bool PdfForms::PrintPdfFormRow(PrintListRow& row) {
    Session& s = engine_.session();
    const std::string& code = row.Code;
    const bool lasting = Left(code, 4) == "LPA_";
    if (!lasting && Left(code, 4) != "EPA_") return false;
    std::string name;
    bool fill = true;
    // Set for the codes ending in F, whose rows give their own page range; the other forms are
    // printed whole.
    bool rowRange = false;
    if (lasting) {
        if (EndsWith(code, "F")) {
            rowRange = true;
            if (!CodeIsOneOf(s.ProductCode, ownTemplateProducts)) {
                // Never the template loaded last: the row names no form of its own.
                message("Printer Error", "The form " + code + " belongs to a lasting power of attorney; product \"" +
                                             s.ProductCode + "\" has no such form.");
                return true;
            }
            name = templateName(s.ProductCode);
        } else if (EndsWith(code, "INFO")) {
            name = "_LPA_INFO.pdf";
            // This form is printed as it stands: no scripts are run and no fields placed.
            fill = false;
        } else if (EndsWith(code, "G")) {
            name = "_LPA_REG.pdf";
        } else if (EndsWith(code, "RG2")) {
            name = "_LPA_RG2.pdf";
        } else if (EndsWith(code, "NOT")) {
            name = "_LPA_NOT.pdf";
        } else if (EndsWith(code, "NO3")) {
            name = "_LPA_NO3.pdf";
        } else {
            return false;
        }
    } else {
        name = EndsWith(code, "LONG") ? "_EPA_LNG.pdf" : "_EPA_SHR.pdf";
    }
    Printing& printing = engine_.printing();
    int first = static_cast<int>(Val(row.FromPage)), last = static_cast<int>(Val(row.ToPage));
    // Must be set before Load_PDF_Form, which keeps this path while printing is active.
    PdfTemplatePath = s.NewDataPath + s.CompanyCode + name;
    if (fill) {
        PdfFormProduct = s.ProductCode;
        // Filling the form for print must not change whether the window shows, so the state is
        // kept and put back, also when the overlay fails.
        const bool shown = WindowVisible;
        WindowVisible = false;
        Load_PDF_Form();
        if (PdfFormLoaded == 0 || !form_.IsOpen()) throw PrinterStepError(53, "the form template");
        RunPdfFormScripts();
        const bool overlaid = OverlayPDFForm();
        WindowVisible = shown;
        // OverlayPDFForm has already told the user. The row counts as handled and no half-filled
        // form is sent.
        if (!overlaid) return true;
    } else {
        Load_PDF_Form();
        if (!form_.IsOpen()) throw PrinterStepError(53, "the form template");
    }
    if (!rowRange) {
        first = 1;
        // Read after the overlay, since DELETE and DUPLICATE entries change the number of pages.
        last = form_.PageCount();
    }
    // An empty range sends no job.
    if (first < 1 || last < first) return true;
    const std::filesystem::path file = printing.NewSpoolFile(".pdf");
    std::string error;
    if (!WriteFilledForm(file, error)) throw PrinterStepError(482, error);
    PaperJobPart part;
    part.printer = printing.printer().DeviceName;
    part.file = file;
    part.title = code;
    part.firstPage = first;
    // A row may ask for more pages than there are: 3 to 99 on a form of 20 pages prints 3 to 20.
    part.lastPage = std::min(last, form_.PageCount());
    const int id = printing.printers().send(part, error);
    if (id == 0) {
        // The reason is kept in the printing state as well as thrown.
        printing.lastSendError = error;
        throw PrinterStepError(482, error);
    }
    // Counts jobs the printer took; a failed send has thrown before this.
    ++printing.jobsSent;
    return true;
}

}  // namespace torvaline
