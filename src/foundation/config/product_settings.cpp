#include "foundation/config/product_settings.h"

#include <array>
#include <cstdint>
#include <optional>

#include "app/commands/main_commands.h"
#include "app/session_reset.h"
#include "document/editing/numbering/numbering_styles.h"
#include "engine/engine.h"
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
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition that sets up the will product menus for every product.
constexpr CodeList willMenusAlwaysEditions = "f7";

// Editions whose forms have a definition of their own.
constexpr CodeList formDefinitionEditions = "a9";
// Editions whose new file is always "Unnamed".
constexpr CodeList unnamedFileEditions = "a2";
// Editions whose will products are kept by the case system.
constexpr CodeList caseSystemProductEditions = "e5";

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

// The report menu item of the editions that have one, shown to level-9 users.
struct ReportMenu {
    CodeList editions;
    std::string_view caption;
    std::string_view product;  // "" for every product
};
constexpr std::array<ReportMenu, 3> reportMenus = {{
    {"a3", "BDM Update", ""},
    {"e6", "Report 1 - Condition", ""},
    {"b6 a4", "Batch print - Services Letter", "fp"},
}};

// Editions that show "Rebuild &Database" for a will product, besides the second group.
constexpr CodeList rebuildMenuEditions = "e2 f7 d1 d3 c1 c7 c3 b8 d4 c6 f6 f3 d8 f1";

// Command states by product kind. "C" states are set only in corporate mode, "L" states
// only while the language buttons are in use.
enum class CommandState : std::uint8_t {
    Same,  // left as it is
    Off,
    On,
    FileExplorer,      // on when the product uses the file explorer
    FileExplorerAndX,  // the same, and only for the process products of a few editions
    PersonSwitch,      // on for a will product in corporate mode
    DualScreen,        // on when the answer "ANSYCSR" holds a value
    ExportMenu,        // off, with its menu item shown, when the export facility is on
};
struct KindState {
    CommandState state = CommandState::Same;
    bool corporateOnly = false;
    bool languageOnly = false;
};
constexpr KindState same{};
constexpr KindState off{CommandState::Off};
constexpr KindState on{CommandState::On};
constexpr KindState offC{CommandState::Off, true};
constexpr KindState onC{CommandState::On, true};
constexpr KindState offCL{CommandState::Off, true, true};
constexpr KindState fer{CommandState::FileExplorer};
constexpr KindState ferX{CommandState::FileExplorerAndX};
constexpr KindState person{CommandState::PersonSwitch};
constexpr KindState dual{CommandState::DualScreen};
constexpr KindState exportMenu{CommandState::ExportMenu};

struct CommandRow {
    std::string_view command;
    std::array<KindState, 5> byKind;  // document, form, questionnaire, program, process
};
constexpr std::array<CommandRow, 26> commandRows = {{
    {"new", {on, on, on, off, on}},
    {"open", {fer, fer, fer, fer, ferX}},
    {"save", {off, off, off, off, off}},
    {"saveas", {same, same, same, same, same}},
    {"print", {off, off, on, off, off}},
    {"export", {exportMenu, off, same, same, same}},
    {"viewq", {on, on, on, off, on}},
    {"viewd", {on, on, off, off, off}},
    {"fontsize", {off, off, on, off, off}},
    {"spell", {off, off, on, off, off}},
    {"currentspell", {off, off, on, off, off}},
    {"helpi", {on, on, on, on, on}},
    {"locator", {off, off, on, off, off}},
    {"overview", {off, on, on, off, off}},
    {"cut", {off, off, off, off, off}},
    {"copy", {off, off, off, off, off}},
    {"paste", {off, off, off, off, off}},
    {"rcm", {same, offC, offC, same, same}},
    {"person1", {person, person, offC, off, offC}},
    {"person2", {person, person, offC, off, offC}},
    {"im1", {offC, onC, offC, offC, offC}},
    {"im2", {offC, offC, offC, offC, offC}},
    {"language1", {offCL, offCL, offCL, offCL, offCL}},
    {"language2", {offCL, offCL, offCL, offCL, offCL}},
    {"dualscreen", {dual, dual, same, same, same}},
    {"previousResponses", {off, same, same, same, same}},
}};

// Products whose commands differ from their kind's.
struct CommandException {
    int kind;
    std::string_view product;
    std::string_view edition;  // "" for every edition
    std::string_view command;
    bool enabled;
};
constexpr std::array<CommandException, 8> commandExceptions = {{
    {QuestionnaireProduct, "sq", "", "new", false},
    {QuestionnaireProduct, "sq", "", "open", false},
    {QuestionnaireProduct, "sq", "", "saveas", false},
    {QuestionnaireProduct, "gn", "d6", "new", false},
    {QuestionnaireProduct, "gn", "d6", "open", false},
    {QuestionnaireProduct, "gn", "d6", "saveas", false},
    {ProcessProduct, "ar", "", "viewq", false},
    {QuestionnaireProduct, "pa", "a5", "viewd", true},
}};

// The process products whose Open command follows the file explorer.
struct ProcessOpen {
    CodeList editions;
    std::string_view product;
};
constexpr std::array<ProcessOpen, 2> processOpenProducts = {{
    {"b1 d2", "fm"},
    {"a8 c4 b4 c5 b7", "e5"},
}};

const CommandException* exceptionFor(int kind, const Session& session, std::string_view command) {
    for (const CommandException& exception : commandExceptions) {
        if (exception.kind == kind && exception.product == session.ProductCode && exception.command == command &&
            (exception.edition.empty() || exception.edition == session.CompanyCode))
            return &exception;
    }
    return nullptr;
}

}  // namespace

void ProductSettings::InitialiseProductSettings(int keepSession) {
    Session& session = engine_.session();
    const std::string row = chosenRow();

    setKind(row);
    setFilePossible();
    setFormDefinition();

    if (session.ProductCode == "ar") {
        CloseQuestionnaireView(engine_);
    } else {
        engine_.kbTables().InitProductTables();
        if (keepSession == 0) ResetQuestionnaireSession(engine_);
    }

    renameUnsavedFile();
    readPageNumbering();
    readSwitches();
    setReportMenu();
    setCommandsByKind();
    setWillProductMenus();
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
        if (session.ProductCode == "fp" && CodeIsOneOf(session.CompanyCode, fpAlwaysFileEditions)) FilePossible = true;
    }
}

void ProductSettings::setFormDefinition() {
    const Session& session = engine_.session();
    FormPages& print = engine_.printing().formPages();
    if (session.ProductCode == "pa" && !CodeIsOneOf(session.CompanyCode, AttorneyFormFreeEditions) &&
        IsNotFirstGroupEdition(session)) {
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
    engine_.commands().ShowFileNameInMenu(session.SourcePath + name);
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

void ProductSettings::setReportMenu() {
    const Session& session = engine_.session();
    MainCommands& menus = engine_.commands();
    bool shown = false;
    for (const ReportMenu& menu : reportMenus) {
        if (!CodeIsOneOf(session.CompanyCode, menu.editions)) continue;
        shown = AccessLevelIs(engine_, 9) && (menu.product.empty() || menu.product == session.ProductCode);
        if (shown) menus.SetMenuCaption("MnuReport1", std::string(menu.caption));
    }
    menus.SetMenuItemVisible("MnuReport1Separator", shown);
    menus.SetMenuItemVisible("MnuReport1", shown);
}

void ProductSettings::setCommandsByKind() {
    const Session& session = engine_.session();
    const bool exportFacility = engine_.systemOptions().ExportFacility;
    const bool languageButtons = engine_.systemOptions().LanguageButtonsOn;
    MainCommands& commands = engine_.commands();
    commands.SetMenuItemVisible("mnuExportSeparator", false);
    commands.SetMenuItemVisible("mnuExport", false);

    const auto stateOf = [&](CommandState state) -> std::optional<bool> {
        switch (state) {
            case CommandState::Same: return std::nullopt;
            case CommandState::Off: return false;
            case CommandState::On: return true;
            case CommandState::FileExplorer: return FileExplorerRequired;
            case CommandState::FileExplorerAndX: {
                bool x = false;
                for (const ProcessOpen& process : processOpenProducts)
                    x = x ||
                        (CodeIsOneOf(session.CompanyCode, process.editions) && process.product == session.ProductCode);
                return FileExplorerRequired && x;
            }
            case CommandState::PersonSwitch:
                return engine_.sessions().CorporateMode && IsWillProduct(session) &&
                       (!CodeIsOneOf(session.CompanyCode, ClientReferencePersonsEditions) ||
                        !engine_.sessions().ClientReference.empty());
            case CommandState::DualScreen: {
                std::string name = "ANSYCSR", op = "LOOK", option;
                return !Mid(engine_.store().AccessStore(name, op, option), 3).empty();
            }
            case CommandState::ExportMenu:
                if (!exportFacility) return std::nullopt;
                commands.SetMenuItemVisible("mnuExport", true);
                return false;
        }
        return std::nullopt;
    };

    const int kind = ProductKind >= DocumentProduct && ProductKind <= ProcessProduct ? ProductKind : DocumentProduct;
    for (const CommandRow& row : commandRows) {
        const std::string command(row.command);
        if (const CommandException* exception = exceptionFor(kind, session, row.command)) {
            commands.SetCommandEnabled(command, exception->enabled);
            continue;
        }
        const KindState& cell = row.byKind[static_cast<std::size_t>(kind - 1)];
        if (cell.corporateOnly && !engine_.sessions().CorporateMode) continue;
        if (cell.languageOnly && !languageButtons) continue;
        if (const std::optional<bool> enabled = stateOf(cell.state)) commands.SetCommandEnabled(command, *enabled);
    }
}

void ProductSettings::setWillProductMenus() {
    const Session& session = engine_.session();
    if (!IsWillProduct(session) && !CodeIsOneOf(session.CompanyCode, willMenusAlwaysEditions)) return;
    LastWillProduct = session.ProductCode;
    if (CodeIsOneOf(session.CompanyCode, caseSystemProductEditions)) {
        if (session.ProductCode == "d4")
            SelectNumberingWNA(engine_);
        else
            SelectNumberingNAR(engine_);
    }
    if (!session.HybridLaunch &&
        (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, rebuildMenuEditions))) {
        engine_.commands().SetMenuItemVisible("MnuRebuildSeparator", true);
        engine_.commands().SetMenuItemVisible("MnuRebuild", true);
    }
}

}  // namespace torvaline
