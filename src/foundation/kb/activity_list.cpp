// The Activity list built from the catalogue by each edition's rule for a user's level, the
// interview's documents appended, and the current product's entry selected.
#include "foundation/kb/activity_list.h"

#include <filesystem>
#include <utility>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/system/file_helpers.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition that lists no will ("w") product but the open one once a client is set.
constexpr CodeList openWillOnlyEditions = "e5";

// Editions whose level 6 users have the "bm" product.
constexpr CodeList bmAccessEditions = "a1";
// Editions that list the interview's documents and allow rows up to the user's level.
constexpr CodeList interviewDocumentEditions = "a3";

// Rows kept out of the desktop list of some editions (the browser presentation lists them).
constexpr CodeList noD7Editions = "c1 c7";
constexpr CodeList noRegisterEditions = "c3 b8 c6 d9";
constexpr CodeList registerCodes = "lr rg ni";

// Editions whose second-person will file offers only the will product.
constexpr CodeList secondPersonWillEditions = "b5 c9";
// Editions whose level-2 users follow the edition's own rules.
constexpr CodeList ownLevelTwoEditions = "a2 b6 a4 b4";
// Editions whose level-2 users also see the enquiry row, and with a client the will and
// the register.
constexpr CodeList levelTwoEnquiryEditions = "d2 b1";
constexpr CodeList levelThreeCodes = "ar cm rg";
constexpr CodeList c4AdministratorCodes = "sq um cm";
constexpr CodeList b4EveryUserCodes = "sq um cm vc";
constexpr CodeList c5AdministratorCodes = "sq um";
// The a3 products listed only while current, unless every activity is shown.
constexpr CodeList a3CurrentOnlyCodes = "wq ep pa";
// Editions whose documents of the client are listed under the products.
constexpr CodeList clientDocumentEditions = "b6 a4";

// How an edition decides which rows its users see, after the rules every edition shares.
enum class EditionRule { Common, E5, B1D2, B6A4, C4, B4, C5B7, A2, A8, A1, A3, FirstGroup, C3B8 };
struct EditionRuleRow {
    CodeList editions;
    EditionRule rule;
};
constexpr std::array<EditionRuleRow, 11> editionRules = {{
    {"e5", EditionRule::E5},
    {"b1 d2", EditionRule::B1D2},
    {"b6 a4", EditionRule::B6A4},
    {"c4", EditionRule::C4},
    {"b4", EditionRule::B4},
    {"c5 b7", EditionRule::C5B7},
    {"a2", EditionRule::A2},
    {"a8", EditionRule::A8},
    {"a1", EditionRule::A1},
    {"a3", EditionRule::A3},
    {"c3 b8", EditionRule::C3B8},
}};

EditionRule ruleOf(const Session& session) {
    for (const EditionRuleRow& row : editionRules) {
        if (CodeIsOneOf(session.CompanyCode, row.editions)) return row.rule;
    }
    return IsFirstGroupEdition(session) ? EditionRule::FirstGroup : EditionRule::Common;
}

// The line of dashes that parts the products from the documents listed under them.
constexpr int SeparatorWidth = 30;
// The client's documents' slots in ActivityDocumentLines.
constexpr int ClientDocumentSlots = 5;

int userLevel(const Session& session) { return static_cast<int>(Val(session.AccessLevel)); }

// The entry's name: the row from its fourth character up to the bracketed kind.
std::string nameOf(const std::string& row) {
    const int bracket = InStr(row, " (");
    return bracket == 0 ? Mid(row, 4) : Mid(row, 4, bracket - 4);
}

bool holds(const std::string& text, std::string_view part) { return InStr(text, part) != 0; }

// The rest of a "Create/Modify ..." name from the blank after "Create/Modify" (" Will").
std::string afterCreateModify(const std::string& name) {
    const int blank = InStr(name, " ", InStr(name, "Create/Modify"));
    return blank == 0 ? std::string{} : Mid(name, blank);
}

std::string valueText(Engine& engine, const std::string& code) {
    std::string name = code, op = "LOOK", option;
    return Mid(engine.store().AccessStore(name, op, option), 3);
}

}  // namespace

std::string ActivityList::RowOfEntry(int index) const {
    if (index < 0 || index >= MaxEntries) return {};
    return ActivityRows[static_cast<std::size_t>(index + 1)];
}

void ActivityList::LoadActivityList() {
    ActivityListLoading = true;
    engine_.catalogue().LoadProductTable();
    EventsSuppressed = true;
    entries.clear();
    ListIndex = -1;
    ActivityRows.fill({});

    const Session& session = engine_.session();
    for (int k = 1; k <= 9; ++k)
        ProductAccessLists[k] = engine_.company().ReadProductIni("Product Access", "Access" + std::to_string(k));
    if (CodeIsOneOf(session.CompanyCode, bmAccessEditions)) {
        ProductAccessLists[6] += "BM:";
        ProductAccessLists[8] += "BM:";
    }

    for (int n = 1; n <= ProductCatalogue::RowCount; ++n) {
        if (!engine_.catalogue().ProductRows[n].empty()) offerRow(n);
    }

    if (CodeIsOneOf(session.CompanyCode, interviewDocumentEditions)) listInterviewDocuments();
    if (CodeIsOneOf(session.CompanyCode, clientDocumentEditions) && !engine_.sessions().ClientReference.empty()) {
        ActivityDocumentLines.fill({});
        engine_.scripts().RunScript("GDLIST", "NO MESSAGE", 0);
        FillActivityDocumentList(engine_);
    }

    selectCurrentProduct();
    ActivityText = ListIndex >= 0 ? entries[static_cast<std::size_t>(ListIndex)] : std::string{};
    EventsSuppressed = false;

    if (ShowOnMainWindow) ShowOnMainWindow();
    ActivityListLoading = false;
}

void ActivityList::offerRow(int n) {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const std::string& row = engine_.catalogue().ProductRows[n];
    const std::string code = ProductCatalogue::RowCode(row);
    const int level = static_cast<int>(Val(engine_.catalogue().ProductAccessLevels[n]));
    const int user = userLevel(session);
    const std::string willCode = GetDefaultProductCode(session);
    const bool clientSet = !engine_.sessions().ClientReference.empty();

    if (session.BrowserMode != 1) {
        if (code == "d7" && CodeIsOneOf(edition, noD7Editions)) return;
        if (CodeIsOneOf(code, registerCodes) && CodeIsOneOf(edition, noRegisterEditions)) return;
    }
    if (engine_.systemOptions().PerProductSecurity) {
        if (IsProductEnabled(engine_, code) == "1") add(nameOf(row), row);
        return;
    }
    if (CodeIsOneOf(edition, secondPersonWillEditions) && code != willCode) {
        const int dot = InStr(session.CurrentFileName, ".");
        if (dot != 0 && LCase(Mid(session.CurrentFileName, dot + 1)) == "wq2") return;
    }
    if (CodeIsOneOf(edition, openWillOnlyEditions) && clientSet && Left(row, 1) == "w" && code != session.ProductCode)
        return;

    if (user == 2 && !CodeIsOneOf(edition, ownLevelTwoEditions)) {
        // One row may be listed more than once here.
        if (level == 2) add(nameOf(row), row);
        if (CodeIsOneOf(edition, levelTwoEnquiryEditions)) {
            if (code == "en") add(nameOf(row), row);
            if (clientSet && (code == willCode || code == "rg")) add(nameOf(row), row);
        }
        return;
    }
    offerByEdition(row, level);
}

void ActivityList::offerByEdition(const std::string& row, int level) {
    const Session& session = engine_.session();
    const std::string code = ProductCatalogue::RowCode(row);
    const std::string name = nameOf(row);
    const int user = userLevel(session);
    const std::string willCode = GetDefaultProductCode(session);
    const bool switched = !SwitchActivityProduct.empty() && code == SwitchActivityProduct;
    const EditionRule rule = ruleOf(session);

    switch (rule) {
        case EditionRule::E5:
            if (code == "e5" && engine_.sessions().ClientReference.empty()) return;
            break;
        case EditionRule::B1D2:
            if (user != 3) break;
            if (code == "rg") {
                const std::string registerFile = session.SourcePath + Left(session.CurrentFileName, 9) + "rg1";
                if (!std::filesystem::exists(engine_.paths().toHost(registerFile))) break;
            }
            if (CodeIsOneOf(code, levelThreeCodes) || code == willCode) add(name, row);
            return;
        case EditionRule::B6A4:
            if (user == 1) {
                if (code == willCode || code == "g1") add(name, row);
            } else if (level < 8 || level <= (user == 2 ? 6 : user)) {
                add(name, row);
            }
            return;
        case EditionRule::C4:
        case EditionRule::B4:
        case EditionRule::C5B7:
            if (rule != EditionRule::C5B7 && code == "cr" && MarkerFileExists(engine_, "testing")) add(name, row);
            if (code == "e5" || switched) add(name, row);
            if (code == "rp" && user == 8) add(name, row);
            if (rule == EditionRule::C4 && user == 9 && CodeIsOneOf(code, c4AdministratorCodes)) add(name, row);
            if (rule == EditionRule::B4 && CodeIsOneOf(code, b4EveryUserCodes)) add(name, row);
            if (rule == EditionRule::C5B7 && code == "cm" && user == 6) add(name, row);
            if (rule == EditionRule::C5B7 && user == 9 && CodeIsOneOf(code, c5AdministratorCodes)) add(name, row);
            return;
        case EditionRule::A2: offerA2(row, level); return;
        case EditionRule::A8:
            if (user >= level) add(name, row);
            return;
        case EditionRule::A1:
            if (user >= 1 && user <= 9 && holds(ProductAccessLists[static_cast<std::size_t>(user)], UCase(code)))
                add(name, row);
            return;
        case EditionRule::A3:
            if (CodeIsOneOf(code, a3CurrentOnlyCodes) && code != LCase(session.ProductCode) && !ShowAllActivities)
                return;
            break;
        case EditionRule::FirstGroup:
            if (code == "cm") return;
            break;
        case EditionRule::C3B8:
            if (level != 2 && user >= level) add(name, row);
            return;
        case EditionRule::Common: break;
    }
    offerByCommonRule(row, level);
}

// Edition a2 names its data-capture and checking activities by the user's level.
void ActivityList::offerA2(const std::string& row, int level) {
    const int user = userLevel(engine_.session());
    const std::string name = nameOf(row);
    const bool createModify = holds(name, "Create/Modify");

    if (user == 7) {
        if (user >= level && createModify) add("Access Edited" + afterCreateModify(name), row);
        return;
    }
    if (user == 8 || user == 9) {
        if (level == user || (level == 8 && user == 9) ||
            (user == 9 && (holds(name, "Filing Location Maintenance") || holds(name, "Client Summary"))))
            add(name, row);
        return;
    }
    if (user < level) return;
    if (holds(name, "Filing Process") || holds(name, "Filing Location Maintenance")) {
        if (user <= 6 && (MarkerFileExists(engine_, "testing") || OkToFile == "Y")) add(name, row);
        return;
    }
    std::string caption = name;
    if (createModify && user == 3) caption = LTrim(afterCreateModify(name)) + " Data Capture";
    if (createModify && (user == 5 || user == 6)) caption = "Check or " + name;
    if (holds(name, "Asset Recording") && user == 3) caption = "Asset Data Capture";
    add(caption, row);
}

void ActivityList::offerByCommonRule(const std::string& row, int level) {
    const Session& session = engine_.session();
    const int user = userLevel(session);
    const bool allowed =
        CodeIsOneOf(session.CompanyCode, interviewDocumentEditions) ? level <= user : level != 2 && user >= level;
    if (allowed) add(nameOf(row), row);
}

void ActivityList::add(const std::string& caption, const std::string& row) {
    // ActivityRows holds 30 entries; a list of more could not say which row an entry is.
    if (entries.size() >= static_cast<std::size_t>(MaxEntries)) return;
    entries.push_back(caption);
    ActivityRows[entries.size()] = row;
}

// Edition a3 lists the interview's documents under the products, in a fixed-pitch font.
void ActivityList::listInterviewDocuments() {
    ListFontName = "Courier New";
    ListWidth = 4600;
    CurrentPanelFontName = "Courier New";
    entries.push_back(String(SeparatorWidth, '-'));
    bool listed = false;
    for (int k = 1; k <= 10; ++k) {
        const std::string number = Format(k, "00");
        const std::string document = valueText(engine_, "-DOCC" + number);
        if (document.empty()) continue;
        std::string line = document;
        if (line.size() < 9) line += Space(9 - static_cast<int>(line.size()));
        entries.push_back(line + valueText(engine_, "-DOCP" + number) + " " + valueText(engine_, "-DOCD" + number));
        listed = true;
    }
    if (!listed) entries.push_back("No Documents Listed");
}

void ActivityList::selectCurrentProduct() {
    const std::string& product = engine_.session().ProductCode;
    for (int index = static_cast<int>(entries.size()) - 1; index >= 0 && !product.empty(); --index) {
        if (ProductCatalogue::RowCode(RowOfEntry(index)) == product) {
            ListIndex = index;
            return;
        }
    }
    if (!entries.empty()) ListIndex = 0;
}

void FillActivityDocumentList(Engine& engine) {
    ActivityList& activity = engine.activity();
    const auto& documents = activity.ActivityDocumentLines;
    activity.entries.push_back(String(SeparatorWidth, '-'));
    if (documents[1].empty()) activity.entries.push_back("No Documents Listed");
    for (int slot = 1; slot <= ClientDocumentSlots; ++slot)
        if (!documents[slot].empty()) activity.entries.push_back(documents[slot] + ActivityList::DocumentEntryMark);
}

bool IsPowerOfAttorneyActivity(Engine& engine) {
    const std::string& activity = engine.activity().ActivityText;
    return activity.starts_with("LPA ") || activity.starts_with("Powe");
}

}  // namespace torvaline
