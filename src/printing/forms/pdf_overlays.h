// Power-of-attorney PDF forms: the template chosen by product and answers, its overlay
// definitions (XML), the entries the populate scripts leave (POP ARRAY), the placing of each
// entry on its page of the form, and the printing of the filled form in the print run.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printing/forms/pdf_form.h"

namespace pugi {
class xml_document;
}

namespace torvaline {

class Engine;
struct PrintListRow;

// One field definition while it is placed.
struct OverlayObjectClass {
    std::string ID, OPage, OType, OLeft, ORight, OTop, OBottom, OExtraInfo1;
};

class PdfForms {
public:
    explicit PdfForms(Engine& engine);
    ~PdfForms();

    static constexpr int EntrySlots = 500;

    std::string PdfTemplatePath;
    std::string PdfFormProduct;
    int PdfFormLoaded = 0;
    std::string OverlayDefinitionsPath;
    int PdfFormStartPage = 1;
    bool UpdateRequired = false;
    // The form in the window.
    PdfForm& form() { return form_; }
    // The entries the populate scripts left: field IDs, data, types (POP ARRAY's table).
    std::array<std::vector<std::string>, 3>& OverlayEntries();
    // Added to every page an entry names (SET PDF PAGE OFFSET, RESET PDF PAGES).
    int& PdfPageOffset();
    // Whether the definitions are loaded and hold something.
    [[nodiscard]] bool DefinitionsLoaded() const;

    // Chooses the template (while not printing), opens it and loads its definitions.
    void Load_PDF_Form();
    // Loads the definitions; the script flags say whether they hold anything. No DTD and no
    // outside entity is ever read; a document with a DOCTYPE is refused.
    void LoadOverlayDefinitions();
    // Empties the entries and runs the template's populate script.
    void RunPdfFormScripts();
    // Places every entry on the form; false (after its message) when the definitions are
    // missing or an entry fails.
    [[nodiscard]] bool OverlayPDFForm();
    void PlaceOverlayItem(const OverlayObjectClass& definition, const std::string& id, std::string& data,
                          std::string& type);
    // The form window over the document view of a power-of-attorney activity: loaded (and
    // so filled) the first time the open view needs it, rebuilt when the product changed.
    void ShowPdfForm();
    // The document view closed: the window and its form go.
    void UnloadWindow();
    // The window's refresh (load, and a click on the update marker).
    void RefreshPdfForm();
    // Writes the filled form; false with the reason.
    [[nodiscard]] bool WriteFilledForm(const std::filesystem::path& file, std::string& error);

    // The print run's "LPA_" and "EPA_" rows; false for any other row.
    [[nodiscard]] bool PrintPdfFormRow(PrintListRow& row);

    // What the window shows: whether it is shown, and the file of the filled form.
    bool WindowVisible = false;
    std::filesystem::path ShownFile;
    int ShownPage = 1;
    // Counts the overlay passes, so that a view of the form knows when to draw it again.
    int Overlays = 0;
    // The last message of these routines, for the caller's log.
    std::string LastError;

private:
    std::string templateName(const std::string& product);
    void message(const std::string& title, const std::string& text);

    Engine& engine_;
    PdfForm form_;
    std::unique_ptr<pugi::xml_document> definitions_;
    // The window has been loaded since the document view last closed.
    bool windowLoaded_ = false;
};

}  // namespace torvaline
