// The hub editions' ribbons above the explorer's list: the local view (the files on this
// computer, in the local database file) and the hub view (the files already transferred, in
// the hub's server database), taking files back from the hub, the host's transfer notices,
// and b2's move and copy of a file between laptop and network.
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/transfer_notice.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

constexpr const char* OneClient =
    "The relivent department has been notified. Please ensure a VEZI record exists for this client and update the "
    "Torvaline Client Managment details";
constexpr const char* SeveralClients =
    "The relivent department has been notified. Please ensure VEZI records exists for these clients and update the "
    "Torvaline Client Managment details";

// Editions whose hub and local buttons switch the laptop's view.
constexpr CodeList laptopViewEditions = "a9";
// Editions whose hub button searches the network's database, Oracle in the second list's.
constexpr CodeList hubDatabaseEditions = "a3 b2";
constexpr CodeList oracleHubEditions = "b2 a7";
// Editions whose local button searches the local database file, and whose browse button
// then moves files to the network (in the hub view: copies them to the laptop).
constexpr CodeList localDatabaseEditions = "a3 b2 a7";
constexpr CodeList moveToNetworkEditions = "b2 a7";
constexpr CodeList laptopCopyEditions = "b2";
// Editions whose remove button takes files off the hub.
constexpr CodeList removeHubEditions = "a3";

// The words of a b2 row's first column.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

}  // namespace

void FileExplorer::layoutRibbons() {
    ExplorerControl& local = control("LocalButton");
    ExplorerControl& hub = control("HubButton");
    local.visible = hub.visible = true;
    local.width = hub.width = 2200;
    local.left = control("Heading0").left;
    hub.left = local.left + local.width + 150;
    local.top = hub.top = 240;
    local.height = hub.height = 315;
}

// A ribbon pressed while the other view is disabled is only shown pressed again.
static bool heldBack(FileExplorer& explorer, Engine& engine, const char* pressed, const char* other) {
    if (explorer.control(other).enabled) return false;
    bool& suppress = engine.commands().SuppressUiEvents;
    const bool kept = suppress;
    suppress = true;
    explorer.control(pressed).pressed = true;
    suppress = kept;
    return true;
}

// Edition a9's views: the hub view with the tracker frame, the local view without; the
// list emptied either way.
void FileExplorer::showLaptopView(bool hubView) {
    control("TrackerFrame").visible = hubView;
    if (hubView) control("search4").visible = true;
    control("Explorer").height = hubView ? 8045 : 5700;
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    engine_.database().ClearActionData();
    LoadRecordList();
    display_files();
    control("OpenButton").enabled = false;
    emptyTrackerFrame();
}

void FileExplorer::HubButtonClick(bool down) {
    Engine& e = engine_;
    if (e.commands().SuppressUiEvents) return;
    if (heldBack(*this, e, "HubButton", "LocalButton")) return;
    const std::string& edition = e.session().CompanyCode;
    control("HubButton").pressed = down;
    if (down) control("LocalButton").pressed = false;
    State.HubButtonDown = down;
    DatabaseSettings& settings = e.database().settings;
    if (CodeIsOneOf(edition, laptopViewEditions)) return showLaptopView(true);
    if (!down || !CodeIsOneOf(edition, hubDatabaseEditions)) return;
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    control("OpenButton").enabled = false;
    e.database().DB_Disconnect(1);
    if (DevelopmentHubOnLocalFile) {
        // The development computer keeps its hub view on the local file, by its own setting.
        e.scripts().TraceLine("Explorer: the hub view reads the local database file (development setting)");
        settings.JetOnly = true;
        settings.Environment = DatabaseEnvironment::Jet;
    } else {
        settings.JetOnly = false;
        settings.Environment = DatabaseEnvironment::Ado;
        if (CodeIsOneOf(edition, oracleHubEditions)) settings.DbDriverKind = "oracle";
    }
    SearchButtonClick();
    if (CodeIsOneOf(edition, laptopCopyEditions)) control("SBrowseButton").caption = "Copy files to Laptop";
}

void FileExplorer::LocalButtonClick(bool down) {
    Engine& e = engine_;
    if (e.commands().SuppressUiEvents) return;
    if (heldBack(*this, e, "LocalButton", "HubButton")) return;
    const std::string& edition = e.session().CompanyCode;
    control("LocalButton").pressed = down;
    if (down) control("HubButton").pressed = false;
    State.HubButtonDown = false;
    if (CodeIsOneOf(edition, laptopViewEditions)) return showLaptopView(false);
    if (!down || !CodeIsOneOf(edition, localDatabaseEditions)) return;
    if (CodeIsOneOf(edition, moveToNetworkEditions)) control("SBrowseButton").caption = "Move files to Network";
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    control("OpenButton").enabled = false;
    e.database().DB_Disconnect(1);
    e.database().settings.JetOnly = true;
    e.database().settings.Environment = DatabaseEnvironment::Jet;
    SearchButtonClick();
}

void FileExplorer::RemoveHubClick(bool down) {
    Engine& e = engine_;
    if (e.commands().SuppressUiEvents) return;
    if (heldBack(*this, e, "RemoveHub", "LocalButton")) return;
    if (!down || !CodeIsOneOf(e.session().CompanyCode, removeHubEditions)) return;
    control("OpenButton").enabled = false;
    for (int r = 0; r < Rows.count; ++r) {
        if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
        const HubRow row = ReadHubRow(Rows.cells[0][static_cast<std::size_t>(r)]);
        put("-TXID", row.reference);
        put("-TXDOC", row.document);
        put("-TXPSN", row.person);
        e.scripts().RunScript("TXNOT", "NO MESSAGE");
    }
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    control("RemoveHub").pressed = false;
    LocalButtonClick(true);
}

void FileExplorer::SendTransferNotices() {
    Engine& e = engine_;
    for (int pass = 1; pass <= 3; ++pass) {
        put("-TMPDESC", "");
        TransferNotice notice(e);
        std::string previous;
        const auto send = [&] {
            if (notice.empty()) return;
            put("-TXNMSG", notice.bothSeen() ? SeveralClients : OneClient);
            notice.writeValues();
            std::string target;
            if (pass < 3) {
                put("-TXNMSG", "");
                target = bare(pass == 1 ? "RELEMAIL" : "REEMAIL");
            } else {
                target = bare("REMEMAIL");
            }
            put("-ETARGET", ">*" + target);
            e.scripts().RunScript("TXN", "NO MESSAGE");
            notice.reset();
            put("-TMPDESC", "");
        };
        for (int r = 0; r < Rows.count; ++r) {
            if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
            const HubRow row = ReadHubRow(Rows.cells[0][static_cast<std::size_t>(r)]);
            const bool taken = pass == 3 || (pass == 1 && (row.person == "1" || row.person == "2")) ||
                               (pass == 2 && row.person == "3");
            if (!taken) continue;
            if (!notice.empty() && row.reference != previous) send();
            previous = row.reference;
            put("-TXID", row.reference);
            put("-TXPSN", row.person);
            put("-TXDOC", row.document);
            if (pass < 3) {
                put("-UTARGET", ">*" + bare(pass == 1 ? "REMLEGID" : "REMEPID"));
                e.scripts().RunScript("TXFILE", "NO MESSAGE");
            } else {
                put("-UTARGET", ">*NOTARGET");
                e.scripts().RunScript("TXFIL2", "NO MESSAGE");
            }
            notice.addRow(row);
        }
        send();
    }
    e.SetMousePointer(1);
    SearchButtonClick();
}

void FileExplorer::SBrowseButtonClick() {
    Engine& e = engine_;
    const bool local = control("LocalButton").pressed, hub = control("HubButton").pressed;
    if (!CodeIsOneOf(e.session().CompanyCode, laptopCopyEditions) || (!local && !hub)) return SourceBrowseClick();
    for (int r = 0; r < Rows.count; ++r) {
        if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
        const std::vector<std::string> w = words(Rows.cells[0][static_cast<std::size_t>(r)]);
        const auto word = [&](std::size_t i) { return i < w.size() ? w[i] : std::string{}; };
        put("-TXREF", word(1));
        put("-TXPSN", word(2));
        put("-TXDOC", word(3));
        e.scripts().RunScript(local ? "A_MOVE" : "A_COPY", "NO MESSAGE");
        e.messages().ShowMessage(local ? "Move File to Network" : "Move File to Copied",
                                 local ? "The Selected file has been moved" : "The Selected file has been copied", 0);
        break;
    }
}

}  // namespace torvaline
