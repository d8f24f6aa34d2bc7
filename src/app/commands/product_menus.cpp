// The product's menus and commands follow the order of the product change: the file-name
// item, the report item, each command by the product's kind (a product's own exception
// first), then the numbering and rebuild items of will products.
#include "app/commands/product_menus.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/editing/numbering/numbering_styles.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose will products are kept by the case system.
constexpr CodeList caseSystemProductEditions = "e5";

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
// Products that select the WNA numbering in the editions of `caseSystemProductEditions`.
constexpr CodeList wnaNumberingProducts = "d4";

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

void showReportMenu(Engine& engine) {
    const Session& session = engine.session();
    MainCommands& menus = engine.commands();
    bool shown = false;
    for (const ReportMenu& menu : reportMenus) {
        if (!CodeIsOneOf(session.CompanyCode, menu.editions)) continue;
        shown = AccessLevelIs(engine, 9) && (menu.product.empty() || menu.product == session.ProductCode);
        if (shown) menus.SetMenuCaption("MnuReport1", std::string(menu.caption));
    }
    menus.SetMenuItemVisible("MnuReport1Separator", shown);
    menus.SetMenuItemVisible("MnuReport1", shown);
}

void showCommandsByKind(Engine& engine) {
    const Session& session = engine.session();
    const ProductSettings& product = engine.productSettings();
    const bool exportFacility = engine.systemOptions().ExportFacility;
    const bool languageButtons = engine.systemOptions().LanguageButtonsOn;
    MainCommands& commands = engine.commands();
    commands.SetMenuItemVisible("mnuExportSeparator", false);
    commands.SetMenuItemVisible("mnuExport", false);

    const auto stateOf = [&](CommandState state) -> std::optional<bool> {
        switch (state) {
            case CommandState::Same: return std::nullopt;
            case CommandState::Off: return false;
            case CommandState::On: return true;
            case CommandState::FileExplorer: return product.FileExplorerRequired;
            case CommandState::FileExplorerAndX: {
                bool x = false;
                for (const ProcessOpen& process : processOpenProducts)
                    x = x ||
                        (CodeIsOneOf(session.CompanyCode, process.editions) && process.product == session.ProductCode);
                return product.FileExplorerRequired && x;
            }
            case CommandState::PersonSwitch:
                return engine.sessions().CorporateMode && IsWillProduct(session) &&
                       (!CodeIsOneOf(session.CompanyCode, ClientReferencePersonsEditions) ||
                        !engine.sessions().ClientReference.empty());
            case CommandState::DualScreen: {
                std::string name = "ANSYCSR", op = "LOOK", option;
                return !Mid(engine.store().AccessStore(name, op, option), 3).empty();
            }
            case CommandState::ExportMenu:
                if (!exportFacility) return std::nullopt;
                commands.SetMenuItemVisible("mnuExport", true);
                return false;
        }
        return std::nullopt;
    };

    const int kind = product.ProductKind >= DocumentProduct && product.ProductKind <= ProcessProduct
                         ? product.ProductKind
                         : DocumentProduct;
    for (const CommandRow& row : commandRows) {
        const std::string command(row.command);
        if (const CommandException* exception = exceptionFor(kind, session, row.command)) {
            commands.SetCommandEnabled(command, exception->enabled);
            continue;
        }
        const KindState& cell = row.byKind[static_cast<std::size_t>(kind - 1)];
        if (cell.corporateOnly && !engine.sessions().CorporateMode) continue;
        if (cell.languageOnly && !languageButtons) continue;
        if (const std::optional<bool> enabled = stateOf(cell.state)) commands.SetCommandEnabled(command, *enabled);
    }
}

void showWillProductMenus(Engine& engine) {
    const Session& session = engine.session();
    if (!engine.productSettings().CountsAsWillProduct()) return;
    if (CodeIsOneOf(session.CompanyCode, caseSystemProductEditions)) {
        if (CodeIsOneOf(session.ProductCode, wnaNumberingProducts))
            SelectNumberingWNA(engine);
        else
            SelectNumberingNAR(engine);
    }
    if (!session.HybridLaunch &&
        (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, rebuildMenuEditions))) {
        engine.commands().SetMenuItemVisible("MnuRebuildSeparator", true);
        engine.commands().SetMenuItemVisible("MnuRebuild", true);
    }
}

}  // namespace

void ShowProductSettings(Engine& engine) {
    const Session& session = engine.session();
    engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    showReportMenu(engine);
    showCommandsByKind(engine);
    showWillProductMenus(engine);
}

}  // namespace torvaline
