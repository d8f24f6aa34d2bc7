// The status keys and stage names loaded, the status string made and changed by each key's
// rule and edition, and the Status menu's items built for the windows.
#include "explorer/status/document_status.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "explorer/file_explorer.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/client_switch.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose status list begins with the pending key.
constexpr CodeList firstPendingEditions = "a1";

// The editions with letter rules of their own, each list the one edition of its rule: a7's
// approval needs level 6 and ends once the document is drafted; a9's upload is set only
// off the network with files travelling; a8's users below level 3 set only their letters;
// a1's checkers, branches and will product; a2's originators and branches.
constexpr CodeList approvalLevelEditions = "a7";
constexpr CodeList travellingUploadEditions = "a9";
constexpr CodeList lowLevelLetterEditions = "a8";
constexpr CodeList checkerLetterEditions = "a1";
constexpr CodeList originatorLetterEditions = "a2";
// The products of the originator editions that have no status letters.
constexpr CodeList noStatusLetterProducts = "pq aq dd";
// Editions whose items ignore whether a key is a level-2 user's.
constexpr CodeList anyLevelTwoKeyEditions = "a1 a8";
// Editions whose level 5 and 6 users may always choose the first key (but for "cm").
constexpr CodeList firstKeyEditions = "a3";
// Editions that refuse a rewind past Checked + Make (N at the third letter).
constexpr CodeList checkedMakeGuardEditions = "a6";
// Editions besides the first group whose status change marks the file as unsaved.
constexpr CodeList unsavedOnChangeEditions = "a6 a3 a5";
// How a change lowers the later letters: every one in the first list's editions, and for
// the first key of the second list's; the third list's first key lowers the reference's
// "l" letters too; the fourth list's second key starts the reference again after two.
constexpr CodeList lowerAllLaterEditions = "b3";
constexpr CodeList lowerAllOnFirstKeyEditions = "d2 b1";
constexpr CodeList lowerReferenceLEditions = "a4";
constexpr CodeList restartAfterSecondKeyEditions = "a2";
// Editions whose toggled upload letter is always set lower-case first.
constexpr CodeList lowerUploadEditions = "a9";
// Editions that write the change into the case system's history.
constexpr CodeList caseHistoryEditions = "e6";
// Editions whose Status menu shows only for the "ad" and "cc" products.
constexpr CodeList adminStatusMenuEditions = "c4 b4 b7";
constexpr CodeList adminStatusMenuProducts = "ad cc";
// Editions whose Status menu shows only for wills, powers of attorney and the form family.
constexpr CodeList documentStatusMenuEditions = "a6";
// Editions whose common reference is the will number (WILLNO), and the will reference
// (WILLRF) for the first list's "iw" product.
constexpr CodeList willNumberEditions = "d2 b1 a1 b6 a4";
// Editions without a current status until the reference is set (and never for "vq", "dq");
// all but the second list's lose the status string.
constexpr CodeList referencedStatusEditions = "d2 b1 a2 a1";
constexpr CodeList keptStatusEditions = "a2";
// The items follow the file's reference by edition: the will reference, the client
// reference, the client id, the client reference answer; never for a3's "cm".
constexpr CodeList willReferenceItemEditions = "b6 a4";
constexpr CodeList clientItemEditions = "e5";
constexpr CodeList clientIdItemEditions = "a6 a5";
constexpr CodeList clientReferenceItemEditions = "a9";
constexpr CodeList noCmItemEditions = "a3";
constexpr CodeList noCmItemProducts = "cm";
constexpr CodeList firstKeyFreeProducts = "cm";
// Products whose status is kept as if unreferenced in the editions of `referencedStatusEditions`.
constexpr CodeList unreferencedStatusProducts = "vq dq";

bool reached(char c) { return static_cast<unsigned char>(c) < 96; }

// The menu text of a key's description: its access mark gone, a written "&" kept as the
// menu shows one ("&&").
std::string menuText(const std::string& description) {
    std::string text;
    for (std::size_t i = 0; i < description.size(); ++i) {
        if (description[i] != '&') {
            text += description[i];
        } else if (i + 1 < description.size() && description[i + 1] == '&') {
            text += "&&";
            ++i;
        }
    }
    return text;
}

// The description of the furthest key the status string has reached; "None" when it has
// reached none (or has no status yet).
std::string currentStatusDescription(const DocumentStatus& keys, const std::string& status) {
    const int blank = InStr(status, " ");
    const int count = std::min(blank > 0 ? blank - 1 : static_cast<int>(status.size()), DocumentStatus::KeyCount);
    for (int i = count; i >= 1; --i) {
        const char c = status[static_cast<std::size_t>(i - 1)];
        const std::string description = keys.GetStatusKeyDescription(i);
        if (c != ' ' && reached(c) && !description.empty()) return menuText(description);
    }
    return "None";
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
std::string charAt(const std::string& text, int position) { return Mid(text, position, 1); }

}  // namespace

std::string DocumentStatus::field(int key, std::string StatusKey::*member) const {
    if (key < 1 || key > 24) return {};
    return Keys[static_cast<std::size_t>(key)].*member;
}

std::string DocumentStatus::KeyLetters() const {
    std::string letters;
    for (int key = 1; key <= KeyCount; ++key) letters += Keys[static_cast<std::size_t>(key)].Letter;
    return letters;
}

void DocumentStatus::LoadStatusMenuItem(StatusMenu& menu, int item) {
    if (item < 1 || item > KeyCount) return;
    menu.items[static_cast<std::size_t>(item)].present = true;
}

void DocumentStatus::UnloadStatusMenuItem(StatusMenu& menu, int item) {
    if (item < 1 || item > KeyCount) return;
    menu.items[static_cast<std::size_t>(item)] = StatusMenuItem{};
}

int DocumentStatus::LoadStatusKeys() {
    const std::string& product = engine_.session().ProductCode;
    if (KeysLoaded && product == LoadedProduct) return 1;
    const std::string tag = LCase(engine_.catalogue().GetProductKeyPrefix());
    CompanyConfig& company = engine_.company();
    ++IniReads;
    for (int n = 0; n < KeyCount; ++n) {
        StatusKey& key = Keys[static_cast<std::size_t>(n + 1)];
        const std::string suffix = std::to_string(n) + tag;
        key.Letter = company.ReadProductIni("Status Key", "Letter" + suffix);
        key.Desc = company.ReadProductIni("Status Key", "Desc" + suffix);
        key.Mask = company.ReadProductIni("Status Key", "Mask" + suffix);
        key.ALevel = company.ReadProductIni("Status Key", "ALevel" + suffix);
        key.AType = company.ReadProductIni("Status Key", "AType" + suffix);
    }
    for (int i = 1; i <= KeyCount; ++i) {
        const std::string& desc = Keys[static_cast<std::size_t>(i)].Desc;
        if (desc.empty()) {
            UnloadStatusMenuItem(Menu, i);
            continue;
        }
        LoadStatusMenuItem(Menu, i);
        Menu.items[static_cast<std::size_t>(i)].caption = desc;
    }
    LoadedProduct = product;
    KeysLoaded = true;
    LoadStatusStageNames();
    return 1;
}

void DocumentStatus::LoadStatusStageNames() {
    const std::string tag = LCase(engine_.catalogue().GetProductKeyPrefix());
    for (int n = 0; n < KeyCount; ++n)
        Keys[static_cast<std::size_t>(n + 1)].PTDesc =
            engine_.company().ReadProductIni("Status Key", "PTDesc" + std::to_string(n) + tag);
}

std::string DocumentStatus::MakeInitialStatus() {
    try {
        LoadStatusKeys();
        const bool firstPending = CodeIsOneOf(engine_.session().CompanyCode, firstPendingEditions);
        std::string status;
        for (int key = 1; key <= KeyCount; ++key) {
            std::string letter = Keys[static_cast<std::size_t>(key)].Letter;
            status += key == 1 && !firstPending ? UCase(letter) : LCase(letter);
        }
        status.resize(24, ' ');
        return status + CountPairedFiles(engine_);
    } catch (const std::exception& error) {
        engine_.messages().ShowMessage("", error.what(), 0);
        return {};
    }
}

// Step 5 of the menu: a store value that names the file; missing when empty, unanswered
// ("?." at characters 3 and 4) or blank after its two-character prefix.
bool DocumentStatus::fileReferencePresent(const std::string& storeName) {
    if (storeName.empty()) return false;
    const std::string value = engine_.store().Look(storeName, "ANY");
    return !value.empty() && Mid(value, 3, 2) != "?." && !Trim(Mid(value, 3)).empty();
}

bool DocumentStatus::editionAllows(int key, char c) {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const std::string& status = session.StatusString;
    const auto look = [&](const std::string& name) { return Mid(e.store().Look(name, "ANY"), 3); };
    const auto branchOutside = [&](bool withOthers) {
        const std::string owner = look("OWNBRAN");
        if (owner.empty()) return false;
        if (owner == look("USERBRAN")) return false;
        return !withOthers || (owner != look("USERABRA") && owner != look("USERABR2"));
    };
    const auto checkUser = [&](int first) {
        const std::string originator = look("ORGNTR");
        if (originator.empty()) return false;
        for (int n = first; n < first + 5; ++n)
            if (originator == look("USERCHK" + std::to_string(n))) return true;
        return false;
    };
    if (CodeIsOneOf(edition, approvalLevelEditions)) {
        if (AccessLevelBelow(e, 6) && c == 'A') return false;
        if (charAt(status, 4) == "D" && (c == 'a' || c == 'A')) return false;
    } else if (CodeIsOneOf(edition, travellingUploadEditions)) {
        if ((c == 'u' || c == 'U') && !(look("FILEMODE") != "NETWORK" && e.commands().startup.TempFileMode != 0))
            return false;
    } else if (CodeIsOneOf(edition, lowLevelLetterEditions)) {
        if (AccessLevelBelow(e, 3) && std::string_view("FNRIUQHY").find(c) == std::string_view::npos) return false;
    } else if (CodeIsOneOf(edition, checkerLetterEditions)) {
        if (c == 'c' && !checkUser(1)) return false;
        if (c == 's' && !checkUser(6)) return false;
        if (session.ProductCode != GetDefaultProductCode(session)) return false;
        if (AccessLevelBelow(e, 6) && branchOutside(false)) return false;
        if ((AccessLevelIs(e, 4) || AccessLevelIs(e, 6) || AccessLevelIs(e, 8)) && branchOutside(true)) return false;
        if (AccessLevelIs(e, 7) && std::string_view("zZcsq").find(c) == std::string_view::npos) return false;
    } else if (CodeIsOneOf(edition, originatorLetterEditions)) {
        if (c == 'p') return false;
        if (CodeIsOneOf(session.ProductCode, noStatusLetterProducts)) return false;
        if (AccessLevelIs(e, 6) && branchOutside(true)) return false;
        if (AccessLevelIs(e, 7) && c != 'z' && c != 'Z') return false;
        if (c == 'c' && !AccessLevelIs(e, 6)) {
            const std::string originator = look("ORGNTR");
            if (originator.empty() || originator == session.UserId) return false;
        }
    }
    (void)key;
    return true;
}

// Steps 8.1 to 8.6 of the menu for position `key`: whether its item is enabled.
bool DocumentStatus::ruleAllows(int key) {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const std::string& status = session.StatusString;
    if (key < 1 || key > KeyCount || key > static_cast<int>(status.size())) return false;
    const char c = status[static_cast<std::size_t>(key - 1)];
    if (c == ' ') return false;
    const StatusKey& entry = Keys[static_cast<std::size_t>(key)];
    bool enabled = e.productSettings().StatusEnabled;
    if (enabled) enabled = editionAllows(key, c);
    if (enabled)
        for (const char m : entry.Mask)
            if (status.find(m) == std::string::npos) enabled = false;
    if (enabled && !entry.ALevel.empty()) {
        if (e.systemOptions().PerProductSecurity) {
            if (UserStatusKeys.find(upper(c)) == std::string::npos) enabled = false;
        } else if (Val(entry.ALevel) > Val(session.AccessLevel)) {
            enabled = false;
        }
        if (!CodeIsOneOf(edition, anyLevelTwoKeyEditions)) {
            const bool levelTwoUser = session.AccessLevel == "2";
            if (levelTwoUser != (entry.ALevel == "2")) enabled = false;
        }
    }
    if (CodeIsOneOf(edition, firstKeyEditions) && !CodeIsOneOf(session.ProductCode, firstKeyFreeProducts) && key == 1 &&
        (AccessLevelIs(e, 5) || AccessLevelIs(e, 6)))
        enabled = true;
    if (entry.ALevel == "0") enabled = false;
    return enabled;
}

bool DocumentStatus::CanChangeStatus(int key) {
    LoadStatusKeys();
    if (engine_.session().StatusString.empty()) engine_.session().StatusString = MakeInitialStatus();
    return ruleAllows(key);
}

void DocumentStatus::ChangeStatus(int keyIndex) {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    std::string& status = session.StatusString;
    const int k = keyIndex + 1;
    LoadStatusKeys();
    if (status.empty()) status = MakeInitialStatus();
    const std::string reference = MakeInitialStatus();
    const std::string lowerReference = LCase(reference);
    if (CodeIsOneOf(edition, checkedMakeGuardEditions) && charAt(status, 3) == "N" && k >= 1 && k <= 3) {
        e.messages().ShowMessage("Invalid Status Change",
                                 "Unable to rewind status once the status Checked + Make has been set", 48);
        return;
    }
    // The key must be one the menu would offer: a refused key changes nothing.
    if (!ruleAllows(k)) return;
    if ((IsFirstGroupEdition(session) || CodeIsOneOf(edition, unsavedOnChangeEditions)) &&
        !e.explorer().State.SearchPagingOn)
        e.commands().SetCommandEnabled("save", 1);
    const StatusKey& entry = Keys[static_cast<std::size_t>(k)];
    const std::string description = Replace(entry.Desc, "&", "");
    LastStatusDescription = description;
    const auto lowerAt = [&](int position) {
        if (position <= static_cast<int>(status.size()) && position <= static_cast<int>(lowerReference.size()))
            status[static_cast<std::size_t>(position - 1)] = lowerReference[static_cast<std::size_t>(position - 1)];
    };
    if (entry.AType != "T") {
        if (!entry.Letter.empty()) status[static_cast<std::size_t>(k - 1)] = upper(entry.Letter[0]);
        for (int position = k + 1; position <= KeyCount; ++position) {
            const bool inString = position <= static_cast<int>(status.size());
            bool lowerIt = false;
            if (CodeIsOneOf(edition, lowerAllLaterEditions)) {
                lowerIt = inString;
            } else {
                lowerIt = Keys[static_cast<std::size_t>(position)].AType == "P";
                if (CodeIsOneOf(edition, lowerAllOnFirstKeyEditions) && k == 1) lowerIt = lowerIt || inString;
            }
            if (CodeIsOneOf(edition, lowerReferenceLEditions) && k == 1 && charAt(lowerReference, position) == "l")
                lowerIt = true;
            if (lowerIt) lowerAt(position);
        }
        if (CodeIsOneOf(edition, restartAfterSecondKeyEditions) && k == 2)
            status = Left(status, 2) + Mid(lowerReference, 3);
        e.sessions().LogonStatusCode = charAt(status, k);
        e.sessions().LogonStatusText = description;
    } else {
        char& c = status[static_cast<std::size_t>(k - 1)];
        if (CodeIsOneOf(edition, lowerUploadEditions) && lower(c) == 'u') c = 'u';
        if (!reached(c)) {
            c = upper(c);
            e.sessions().LogonStatusText = description + "-Set";
        } else {
            c = lower(c);
            e.sessions().LogonStatusText = description + "-Cleared";
        }
        e.sessions().LogonStatusCode = std::string(1, c);
    }
    e.scripts().RunScript("TRHIST", "NO MESSAGE");
    if (CodeIsOneOf(edition, caseHistoryEditions))
        WriteCaseStatusHistory(e, e.sessions().LogonStatusText, e.sessions().LogonStatusCode);
}

void DocumentStatus::RefreshStatusMenu() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const std::string& product = session.ProductCode;
    if (e.explorer().Shown) return;
    if (CodeIsOneOf(edition, adminStatusMenuEditions)) {
        if (!CodeIsOneOf(product, adminStatusMenuProducts)) {
            Menu.shown = false;
            return;
        }
        Menu.shown = true;
    }
    if (CodeIsOneOf(edition, documentStatusMenuEditions) &&
        !(IsWillProduct(session) || IsFpOrFmProduct(session) || IsPowerOfAttorneyProduct(session))) {
        Menu.shown = false;
        return;
    }
    if (session.HybridLaunch || !e.systemOptions().StatusFacility)
        Menu.shown = false;
    else
        Menu.shown = LCase(Left(session.LaunchLine, 7)) != "iserver";

    LoadStatusKeys();
    std::string storeName = e.systemOptions().CommonReferenceStore;
    if (storeName.empty()) {
        if (CodeIsOneOf(edition, willNumberEditions)) storeName = "WILLNO";
        if (CodeIsOneOf(edition, WillReferenceEditions) && CodeIsOneOf(product, IwProducts)) storeName = "WILLRF";
    }
    const bool referenced = fileReferencePresent(storeName);
    const auto noCurrentStatus = [&] {
        Menu.caption = "&Status: No Current Status";
        Menu.enabled = false;
    };
    if (CodeIsOneOf(edition, referencedStatusEditions) &&
        (!referenced || CodeIsOneOf(product, unreferencedStatusProducts))) {
        noCurrentStatus();
        if (!CodeIsOneOf(edition, keptStatusEditions)) session.StatusString.clear();
        return;
    }
    const bool unnamed = InStr(session.CurrentFileName, "Unnamed") > 0;
    bool itemsAllowed = true;
    if (CodeIsOneOf(edition, willReferenceItemEditions)) itemsAllowed = referenced;
    if (CodeIsOneOf(edition, clientItemEditions)) itemsAllowed = !e.sessions().ClientReference.empty() && !unnamed;
    if (CodeIsOneOf(edition, clientIdItemEditions)) itemsAllowed = fileReferencePresent("CLNTID") && !unnamed;
    if (CodeIsOneOf(edition, clientReferenceItemEditions)) itemsAllowed = fileReferencePresent("CLNTREF") && !unnamed;
    if (CodeIsOneOf(edition, noCmItemEditions) && CodeIsOneOf(product, noCmItemProducts)) itemsAllowed = false;
    if (!itemsAllowed) {
        noCurrentStatus();
        return;
    }
    Menu.enabled = true;
    const std::string& status = session.StatusString;
    const int blank = InStr(status, " ");
    const int count = std::min(blank > 0 ? blank : static_cast<int>(status.size()), KeyCount);
    for (int i = 1; i <= count; ++i) {
        const char c = status[static_cast<std::size_t>(i - 1)];
        if (c == ' ') continue;
        StatusMenuItem& item = Menu.items[static_cast<std::size_t>(i)];
        item.present = true;
        item.enabled = ruleAllows(i);
        item.checkable = !Keys[static_cast<std::size_t>(i)].AType.empty();
        item.checked = item.checkable && reached(c);
    }
    Menu.caption = "&Status: " + currentStatusDescription(*this, status);
}

void LoadStatusKeys(Engine& engine) { engine.status().LoadStatusKeys(); }

StatusKeyRow GetStatusKeyRow(Engine& engine, int key) {
    const DocumentStatus& status = engine.status();
    return {status.GetStatusKeyStage(key), status.GetStatusKeyType(key), status.GetStatusKeyLetter(key)};
}

}  // namespace torvaline
