// The referral tracker of the explorer's mode "Tracker": the frame that shows the current
// row, the explorer's own Status menu, the referral's Submit (and the hub edition's transfer
// of the selected files to another owner), and the History button.
#include <algorithm>

#include "database/database_access.h"
#include "document/editing/libraries/document_history.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/explorer_editions.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "explorer/transfer_notice.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose explorer Status menu is shown but not enabled.
constexpr CodeList disabledStatusKeyMenuEditions = "b1 d2 a2 a1 b6 a4";
// Editions whose transfers (status B) are accepted, not acted on, and whose referred row
// keeps the user's branch and the status.
constexpr CodeList transferStatusEditions = "a2 a1";
// Editions whose tracker action is kept when another row is shown.
constexpr CodeList keptActionEditions = "a3";
// Editions besides the first group whose tracker Status menu keeps its items' states.
constexpr CodeList ownStatusMenuEditions = "b3 b5 a8 c4 b4 c5 b7 a2 a4 a1 b6 a3";
// The status letter that refers to another user: K, but D in the first list's editions and
// none in the second list's others.
constexpr CodeList noReferKEditions = "a1 b1";
// Editions whose Refer-to box takes upper case, or lower case.
constexpr CodeList upperReferToEditions = "b1";
constexpr CodeList lowerReferToEditions = "a2 a1 b6 a4";
// Editions whose referral is the hub's transfer.
constexpr CodeList hubTransferEditions = "a3";
// Where the referred-to user goes in the row: the fourth detail, the third, else the
// second with the earlier one moved on to the third.
constexpr CodeList referredInFourthEditions = "b3 b5 c4 b4 c5 b7 a2 a1 b6 a4";
constexpr CodeList referredInThirdEditions = "a8";
// Editions whose history's second key is the fourth column's fourth character.
constexpr CodeList fourthColumnHistoryEditions = "a9 a3 a7";

bool suppressed(Engine& engine) { return engine.commands().SuppressUiEvents; }

}  // namespace

std::string FileExplorer::bare(const std::string& name) { return WithoutStatusPrefix(LookStore(engine_, name, "ANY")); }

void FileExplorer::put(const std::string& name, const std::string& value) { WriteStore(engine_, name, value); }

void FileExplorer::SetUpExplorerStatusMenu() {
    Engine& e = engine_;
    DocumentStatus& status = e.status();
    status.LoadStatusKeys();
    Menu = StatusMenu{};
    Menu.caption = "Status Key";
    // The menu exists while the status facility is on.
    Menu.shown = e.systemOptions().StatusFacility;
    Menu.enabled = !CodeIsOneOf(e.session().CompanyCode, disabledStatusKeyMenuEditions);
    bool& suppress = e.commands().SuppressUiEvents;
    const bool kept = suppress;
    suppress = true;
    for (int key = 1; key <= DocumentStatus::KeyCount; ++key) {
        if (status.GetStatusKeyLetter(key).empty()) {
            DocumentStatus::UnloadStatusMenuItem(Menu, key);
            continue;
        }
        DocumentStatus::LoadStatusMenuItem(Menu, key);
        StatusMenuItem& item = Menu.items[static_cast<std::size_t>(key)];
        item.caption = status.GetStatusKeyDescription(key);
        item.checkable = !status.GetStatusKeyType(key).empty();
    }
    suppress = kept;
}

void FileExplorer::fillTrackerRowFrom(int row) {
    for (int i = 0; i < 5; ++i)
        control("Detail" + std::to_string(i)).text =
            Rows.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)];
    State.TrackerDetails = {control("Detail0").text, control("Detail1").text};
}

void FileExplorer::ShowTrackerRow() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    if (SelectedRow < 0 || SelectedRow >= Rows.count) return;
    fillTrackerRowFrom(SelectedRow);
    control("ReferTo").text.clear();
    std::string& status = session.StatusString;
    status = Trim(Rows.cells[4][static_cast<std::size_t>(SelectedRow)]);
    ExplorerControl& action = control("Action");
    if (CodeIsOneOf(edition, transferStatusEditions) && InStr(status, "B") > 0) {
        action.text = "ACCEPT TRANSFER";
        action.enabled = false;
        UpdateSubmitButton();
        return;
    }
    if (!CodeIsOneOf(edition, keptActionEditions)) {
        action.text.clear();
        action.enabled = true;
    }
    e.scripts().RunScript("GTACT", "");
    if (CodeIsOneOf(edition, ownStatusMenuEditions) || IsFirstGroupEdition(session)) return;
    DocumentStatus& keys = e.status();
    keys.LoadStatusKeys();
    const bool newSecurity = e.systemOptions().PerProductSecurity;
    const int count = std::min(static_cast<int>(status.size()), DocumentStatus::KeyCount);
    for (int i = 1; i <= count; ++i) {
        const char c = status[static_cast<std::size_t>(i - 1)];
        bool enabled = true;
        for (const char m : keys.GetStatusKeyMask(i))
            if (status.find(m) == std::string::npos) enabled = false;
        const std::string level = keys.GetStatusKeyLevel(i);
        if (newSecurity) {
            if (keys.UserStatusKeys.find(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c)) == std::string::npos)
                enabled = false;
        } else if ((session.AccessLevel == "2") != (level == "2")) {
            enabled = false;
        }
        if (level == "0") enabled = false;  // a key of level "0" is never chosen from a menu
        StatusMenuItem& item = Menu.items[static_cast<std::size_t>(i)];
        item.enabled = item.present && enabled;
        if (!keys.GetStatusKeyType(i).empty()) item.checked = static_cast<unsigned char>(c) < 96;
    }
    UpdateSubmitButton();
}

void FileExplorer::StatusItemClick(int item) {
    Engine& e = engine_;
    if (suppressed(e) || ExplorerMode != "Tracker") return;
    if (item < 1 || item > DocumentStatus::KeyCount || SelectedRow < 0 || SelectedRow >= Rows.count) return;
    Session& session = e.session();
    const std::string before = session.StatusString;
    // A key the rules refuse changes nothing and records nothing.
    if (!e.status().CanChangeStatus(item)) return;
    e.status().ChangeStatus(item - 1);
    if (session.StatusString == before) return;
    Rows.cells[4][static_cast<std::size_t>(SelectedRow)] = " " + session.StatusString;
    ShowTrackerRow();
    const std::string& edition = session.CompanyCode;
    const std::string c = Mid(session.StatusString, item, 1);
    const bool referOther =
        (c == "K" && !CodeIsOneOf(edition, noReferKEditions)) || (c == "D" && CodeIsOneOf(edition, ReferDEditions));
    e.scripts().RunScript(referOther ? "REFERO" : "REFER", "");
    display_files();
}

void FileExplorer::UpdateSubmitButton() {
    control("SubmitButton").enabled = !control("Detail0").text.empty() && !control("ReferTo").text.empty();
}

void FileExplorer::ReferToKeyPress(int& key) {
    const std::string& edition = engine_.session().CompanyCode;
    if (CodeIsOneOf(edition, upperReferToEditions) && key >= 'a' && key <= 'z') key -= 32;
    if (CodeIsOneOf(edition, lowerReferToEditions) && key >= 'A' && key <= 'Z') key += 32;
}

void FileExplorer::PickReferToUser() {
    Engine& e = engine_;
    if (suppressed(e)) return;
    e.scripts().RunScript("USERID", "");
    if (e.scripts().ScriptFailedFlag == 0)
        control("ReferTo").text = Mid(e.store().Look("\xE0"
                                                     "DUMMY1",
                                                     "ANY"),
                                      3);
    bool& suppress = e.commands().SuppressUiEvents;
    const bool kept = suppress;
    suppress = true;
    control("pickUserID").pressed = false;
    suppress = kept;
    UpdateSubmitButton();
}

void FileExplorer::PopTrackerInfo(const std::string& action, const std::string& comments) {
    control("Action").text = action;
    const int most = control("Comments").maxLength;
    control("Comments").text = most > 0 ? Left(comments, most) : comments;
    State.TrackerAction = action;
    State.TrackerComments = control("Comments").text;
    UpdateSubmitButton();
}

void FileExplorer::emptyTrackerFrame() {
    for (int i = 0; i < 5; ++i) control("Detail" + std::to_string(i)).text.clear();
    control("Action").text.clear();
    control("ReferTo").text.clear();
    control("Comments").text.clear();
    control("SubmitButton").enabled = false;
    State.TrackerDetails = {};
}

void FileExplorer::SubmitButtonClick() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const std::string action = control("Action").text;
    HistoryDescription = "Referred: " + action;
    HistoryAction = "-";
    e.sessions().LogonStatusText = HistoryDescription;
    e.sessions().LogonStatusCode = HistoryAction;
    State.TrackerAction = action;
    State.TrackerReferredTo = control("ReferTo").text;
    State.TrackerComments = control("Comments").text;
    if (CodeIsOneOf(edition, hubTransferEditions)) return submitTransfer();
    if (SelectedRow < 0 || SelectedRow >= Rows.count) return;
    e.scripts().RunScript(action == "ACCEPT TRANSFER" ? "REFERX" : "REFER2", "");
    if (e.scripts().ScriptFailedFlag != 0) return;
    const std::string referred = " " + control("ReferTo").text;
    if (CodeIsOneOf(edition, referredInFourthEditions)) {
        control("Detail3").text = referred;
    } else if (CodeIsOneOf(edition, referredInThirdEditions)) {
        control("Detail2").text = referred;
    } else {
        control("Detail2").text = control("Detail1").text;
        control("Detail1").text = referred;
    }
    const auto cell = [&](int column) -> std::string& {
        return Rows.cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(SelectedRow)];
    };
    for (int c = 0; c < 3; ++c) cell(c) = control("Detail" + std::to_string(c)).text;
    const bool branchAndStatus = CodeIsOneOf(edition, transferStatusEditions);
    cell(3) =
        branchAndStatus ? control("Detail3").text + " " + Mid(e.store().Look("USERBRAN"), 3) : control("Detail3").text;
    cell(4) = branchAndStatus ? " " + session.StatusString : control("Detail4").text;
    display_files();
    control("Action").text.clear();
    control("ReferTo").text.clear();
    control("Comments").text.clear();
    control("SubmitButton").enabled = false;
}

// The hub edition's referral: the selected files pass to the Refer-to user, and the clients'
// documents are announced in one message per file reference.
void FileExplorer::submitTransfer() {
    Engine& e = engine_;
    const std::string referTo = control("ReferTo").text;
    put("-TMPDESC", "");
    put("-NEWOWNR", ">*" + referTo);
    const bool announce = LCase(Trim(control("Action").text)) != "archive";
    TransferNotice notice(e);
    std::string previous;
    const auto send = [&] {
        if (notice.empty()) return;
        notice.writeValues();
        if (announce) e.scripts().RunScript("TXN1", "NO MESSAGE");
        notice.reset();
    };
    for (int r = 0; r < Rows.count; ++r) {
        if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
        const HubRow row = ReadHubRow(Rows.cells[0][static_cast<std::size_t>(r)]);
        if (!notice.empty() && row.reference != previous) send();
        previous = row.reference;
        put("-TXID", row.reference);
        put("-TXPSN", row.person);
        put("-TXDOC", row.document);
        e.scripts().RunScript("TXOWNR", "NO MESSAGE");
        notice.addRow(row);
    }
    send();
    e.SetMousePointer(1);
    const std::vector<int> kept = Rows.selected;
    runSearch(false);
    Rows.selected = kept;
    Rows.selected.resize(std::max(Rows.selected.size(), static_cast<std::size_t>(Rows.count + 1)), 0);
    for (int r = 0; r < Rows.count; ++r)
        if (Rows.selected[static_cast<std::size_t>(r)] == 1)
            Rows.cells[3][static_cast<std::size_t>(r)] += " " + referTo;
    display_files();
    emptyTrackerFrame();
}

void FileExplorer::HistoryButtonClick() {
    Engine& e = engine_;
    DatabaseAccess& db = e.database();
    int last = -1;
    for (int r = 0; r < Rows.count; ++r)
        if (Rows.selected[static_cast<std::size_t>(r)] == 1) last = r;
    if (last < 0) return;
    const std::string& edition = e.session().CompanyCode;
    const std::string first = Rows.cells[0][static_cast<std::size_t>(last)];
    const std::string second = Rows.cells[1][static_cast<std::size_t>(last)];
    const std::string fourth = Rows.cells[3][static_cast<std::size_t>(last)];
    // The history may read up to 1000 records; the list's own size comes back afterwards so
    // that later searches read one page again.
    const int keptLimit = db.action.DbRowLimit;
    const std::vector<int> keptSelection = Rows.selected;
    db.action.DbRowLimit = 1000;
    Rows.selected.assign(1001, 0);
    db.action.HistoryWindowOpen = true;
    State.HistoryKey1 = Mid(first, 2);
    State.HistoryKey2 = CodeIsOneOf(edition, fourthColumnHistoryEditions) ? Mid(fourth, 4, 1) : Mid(second, 2);
    e.scripts().RunScript("GTHIST", "");
    const std::string key1 = Trim(State.HistoryKey1);
    const int blank = InStr(key1, " ");
    const std::string caption = State.HistoryKey2 + " History of: " + (blank > 0 ? Left(key1, blank - 1) : key1);
    {
        DocumentHistoryWindow window(e, key1, "");
        window.caption = caption;
        e.ui().showModalWindow("DocHistory", window);
    }
    db.action.HistoryWindowOpen = false;
    db.action.DbRowLimit = keptLimit;
    Rows.selected = keptSelection;
    Rows.selected[static_cast<std::size_t>(last)] = 1;
}

}  // namespace torvaline
