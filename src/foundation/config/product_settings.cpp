// A product made current in order: its code and kind from the chosen row, form definition,
// the unsaved file's name, page numbering and switches, then the main window told.
#include "foundation/config/product_settings.h"

#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// The edition that counts every product as a will product: it is the last will product,
// and the main window sets up the will product menus for it.
constexpr CodeList willMenusAlwaysEditions = "f7";

// Editions whose forms have a definition of their own.
constexpr CodeList formDefinitionEditions = "a9";
// Editions whose new file is always "Unnamed".
constexpr CodeList unnamedFileEditions = "a2";

// The kinds a catalogue row's bracketed type gives; later entries win. A form also needs
// the form test file to be absent.
struct KindMarker {
    std::string_view marker;
    int kind;
};
constexpr std::array<KindMarker, 3> laterKindMarkers = {{
    {"(Questionnaire)", QuestionnaireProduct},
    {"(Program)", ProgramProduct},
    {"(Process)", ProcessProduct},
}};

constexpr CodeList fpAlwaysFileEditions = "a2 a1 b6 a4";
// Products that close the questionnaire view when they open.
constexpr CodeList viewlessProducts = "ar";
constexpr CodeList fpAlwaysFileProducts = "fp";

// Page-numbering options of "<PP> Options"; an empty value gives the default.
struct PageNumberOption {
    std::string_view key;
    std::string ProductSettings::*field;
    std::string_view fallback;
};
constexpr std::array<PageNumberOption, 5> pageNumberOptions = {{
    {"Page Number Format", &ProductSettings::PageNumberFormat, "Page # of #"},
    {"Page Number Position", &ProductSettings::PageNumberPosition, "Bottom"},
    {"Page Number Justification", &ProductSettings::PageNumberJustification, "Right"},
    {"Page Number Font Name", &ProductSettings::PageNumberFontName, "Arial"},
    {"Page Number Font Size", &ProductSettings::PageNumberFontSize, "10"},
}};

// [Products] switches + n that are on unless the value is "No".
struct ProductSwitch {
    std::string_view key;
    bool ProductSettings::*flag;
};
constexpr std::array<ProductSwitch, 3> productSwitches = {{
    {"Binary File Required", &ProductSettings::BinaryFileRequired},
    {"File Explorer Required", &ProductSettings::FileExplorerRequired},
    {"Enable Status", &ProductSettings::StatusEnabled},
}};

}  // namespace

void ProductSettings::InitialiseProductSettings(int keepSession) {
    Session& session = engine_.session();
    const std::string row = chosenRow();

    setKind(row);
    setFilePossible();
    setFormDefinition();

    if (CodeIsOneOf(session.ProductCode, viewlessProducts)) {
        if (CloseQuestionnaireView) CloseQuestionnaireView();
    } else {
        engine_.kbTables().InitProductTables();
        if (keepSession == 0 && StartNewInterview) StartNewInterview();
    }

    renameUnsavedFile();
    readPageNumbering();
    readSwitches();
    noteWillProduct();
    if (ShowOnMainWindow) ShowOnMainWindow();
}

// The catalogue row of the chosen product, setting the product code from it. An entry that
// stands for no product (a document line) leaves the product as it is.
std::string ProductSettings::chosenRow() {
    Session& session = engine_.session();
    const ActivityList& activity = engine_.activity();
    std::string row;
    if (session.BrowserMode != 1) {
        row = activity.RowOfEntry(activity.ListIndex);
        if (!row.empty()) session.ProductCode = Left(row, 2);
    }
    if (!engine_.messages().EngineHostMode) return row;

    const std::string& launch = session.LaunchLine;
    const int first = InStr(launch, ",");
    const int second = first == 0 ? 0 : InStr(launch, ",", first + 1);
    if (second == 0) return row;
    session.ProductCode = Mid(launch, second + 1, 2);
    for (int k = 1; k <= ProductCatalogue::RowCount; ++k) {
        if (Left(activity.ActivityRows[k], 2) == session.ProductCode) return activity.ActivityRows[k];
    }
    return {};
}

void ProductSettings::setKind(const std::string& row) {
    ProductKind = DocumentProduct;
    if (InStr(row, "(Form)") != 0 && DetectFormTestFile(engine_) == 0) {
        ProductKind = FormProduct;
        engine_.printing().formPages().LookupDocumentId();
    }
    for (const KindMarker& marker : laterKindMarkers) {
        if (InStr(row, marker.marker) != 0) ProductKind = marker.kind;
    }
}

void ProductSettings::setFilePossible() {
    const Session& session = engine_.session();
    const ProductCatalogue& catalogue = engine_.catalogue();
    for (int n = 1; n <= ProductCatalogue::RowCount; ++n) {
        if (ProductCatalogue::RowCode(catalogue.ProductRows[n]) != session.ProductCode) continue;
        FilePossible = catalogue.ProductFilePossible[n] != "0";
        if (engine_.company().EditionRulesActive) FilePossible = true;
        if (CodeIsOneOf(session.ProductCode, fpAlwaysFileProducts) &&
            CodeIsOneOf(session.CompanyCode, fpAlwaysFileEditions))
            FilePossible = true;
    }
}

void ProductSettings::setFormDefinition() {
    const Session& session = engine_.session();
    FormPages& print = engine_.printing().formPages();
    if (CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        !CodeIsOneOf(session.CompanyCode, AttorneyFormFreeEditions) && IsNotFirstGroupEdition(session)) {
        print.FormDefinitionName = CodeIsOneOf(session.CompanyCode, InternationalAttorneyEditions)
                                       ? "IPPOA Power of Attorney"
                                       : "UPPOA Power of Attorney";
    } else if (CodeIsOneOf(session.CompanyCode, formDefinitionEditions) && ProductKind == FormProduct) {
        print.FormDefinitionName = session.CompanyCode + "qef";
    } else {
        return;
    }
    print.LookupDocumentId();
    print.ImageIndex = 1;
}

// The unsaved questionnaire is named for the product and the client: "name.wq1".
void ProductSettings::renameUnsavedFile() {
    Session& session = engine_.session();
    const std::string ending = session.ProductCode + std::to_string(engine_.sessions().CurrentPerson);
    std::string& name = session.CurrentFileName;
    const int dot = InStr(name, ".");
    if (CodeIsOneOf(session.CompanyCode, unnamedFileEditions)) {
        name = "Unnamed." + ending;
    } else if (dot != 0) {
        name = Left(name, dot) + ending;
    } else {
        // A name without its ending keeps its base: a file is never named by the ending alone.
        name = (name.empty() ? std::string("Unnamed") : name) + "." + ending;
    }
}

void ProductSettings::readPageNumbering() {
    CompanyConfig& company = engine_.company();
    const std::string section = UCase(engine_.session().ProductCode) + " Options";
    AutoNumbering = company.ReadProductIni(section, "Auto Numbering") == "Yes";
    for (const PageNumberOption& option : pageNumberOptions) {
        const std::string value = company.ReadProductIni(section, std::string(option.key));
        this->*option.field = value.empty() ? std::string(option.fallback) : value;
    }
}

void ProductSettings::readSwitches() {
    CompanyConfig& company = engine_.company();
    const ProductCatalogue& catalogue = engine_.catalogue();
    const std::string& code = engine_.session().ProductCode;
    for (int n = 1; n <= ProductCatalogue::RowCount; ++n) {
        if (ProductCatalogue::RowCode(catalogue.ProductRows[n]) != code) continue;
        const std::string number = std::to_string(n);
        GlobalSpell = company.ReadProductIni("Products", "Global Spell" + number) == "Yes";
        for (const ProductSwitch& productSwitch : productSwitches)
            this->*productSwitch.flag =
                company.ReadProductIni("Products", std::string(productSwitch.key) + number) != "No";
    }
}

bool ProductSettings::CountsAsWillProduct() const {
    const Session& session = engine_.session();
    return IsWillProduct(session) || CodeIsOneOf(session.CompanyCode, willMenusAlwaysEditions);
}

void ProductSettings::noteWillProduct() {
    if (CountsAsWillProduct()) LastWillProduct = engine_.session().ProductCode;
}

}  // namespace torvaline
