// Making a product current: its code and kind from the chosen Activity entry, its page
// numbering options and switches from the product INI file, its knowledge-base tables and
// the unsaved file's name; then the main window shows it (app/).
#pragma once

#include <functional>
#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class Engine;

// Editions whose power of attorney ("pa") is the international form; the edition whose "pa"
// product names no form definition.
inline constexpr CodeList InternationalAttorneyEditions = "h2 k5";
inline constexpr CodeList AttorneyFormFreeEditions = "a3";
// Editions whose person buttons and person switch wait for a client reference.
inline constexpr CodeList ClientReferencePersonsEditions = "e5";

enum ProductKinds : int {
    DocumentProduct = 1,
    FormProduct = 2,
    QuestionnaireProduct = 3,
    ProgramProduct = 4,
    ProcessProduct = 5,
};

class ProductSettings {
public:
    explicit ProductSettings(Engine& engine) : engine_(engine) {}

    // Makes the product of the selected Activity entry current (in engine-hosted mode the
    // launch line's product). `keepSession` 0 also starts a new interview once the
    // product's tables are loaded.
    void InitialiseProductSettings(int keepSession);
    // The steps of a product change that live above foundation; the engine sets them. The
    // questionnaire view closed for the "ar" product, the new interview of `keepSession` 0
    // (ResetQuestionnaireSession) and the main window's menus and commands for the product
    // (ShowProductSettings, app/), each skipped while unset.
    std::function<void()> CloseQuestionnaireView;
    std::function<void()> StartNewInterview;
    std::function<void()> ShowOnMainWindow;

    // Whether the current product counts as a will product: a will product, or any product
    // of the editions that treat every product as one.
    [[nodiscard]] bool CountsAsWillProduct() const;

    int ProductKind = DocumentProduct;
    bool FilePossible = true;  // until a product row says "File Possible" 0
    bool AutoNumbering = false;
    std::string PageNumberFormat = "Page # of #";
    std::string PageNumberPosition = "Bottom";
    std::string PageNumberJustification = "Right";
    std::string PageNumberFontName = "Arial";
    std::string PageNumberFontSize = "10";
    bool GlobalSpell = false;          // "Global Spell" + n is "Yes"
    bool BinaryFileRequired = true;    // the product keeps a questionnaire file
    bool FileExplorerRequired = true;  // the product uses the file explorer
    bool StatusEnabled = true;         // file status is recorded for the product
    std::string LastWillProduct;

private:
    std::string chosenRow();
    void setKind(const std::string& row);
    void setFilePossible();
    void setFormDefinition();
    void renameUnsavedFile();
    void readPageNumbering();
    void readSwitches();
    void noteWillProduct();

    Engine& engine_;
};

}  // namespace torvaline
