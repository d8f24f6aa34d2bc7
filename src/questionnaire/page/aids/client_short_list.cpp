// The short list's rows built from the found records (repeats dropped, by edition), and shown,
// sent to the engine control, or taken at once.
#include "questionnaire/page/aids/client_short_list.h"

#include <unordered_set>

#include "app/form1.h"
#include "database/database_access.h"
#include "database/records/action_data.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {

namespace {

// The edition that shows a shortlist of one row rather than take it.
constexpr CodeList singleRowListEditions = "a2";

// Editions whose shortlists show both clients.
constexpr CodeList twoClientEditions = "m4 k2";
// Editions whose shortlists are headed by the client reference and id.
constexpr CodeList clientReferenceTitleEditions = "a2 a1";

constexpr char Field = '\x81';
constexpr int FieldsRead = 8;
constexpr int WidthAt = 3, OptionsAt = 4;

bool hiddenField(const std::string& name) {
    const std::string lower = LCase(name);
    return lower.find("binaryfilepath") != std::string::npos || lower.find("filepath") != std::string::npos ||
           lower.find("filelocation") != std::string::npos;
}

std::string fitted(const std::string& text, int width) {
    return width <= 0 ? std::string{} : Left(text + Space(width), width);
}

}  // namespace

std::vector<std::string> ClientShortListRows(Engine& engine) {
    RecordArray& records = engine.database().records;
    ActionData& table = records.actionData;
    const Session& session = engine.session();
    const bool twoClients = CodeIsOneOf(session.CompanyCode, twoClientEditions);
    // Every record up to the fetch limit is listed, the limit's own included.
    const int last = std::min(records.ListRowCount, engine.database().action.DbRowLimit);
    std::vector<std::string> rows;
    for (int i = 1; i <= last; ++i) {
        const int column = FirstRecordColumn - 1 + i;
        std::string row;
        bool split = false;
        std::size_t splitAt = 0;
        for (int f = 1; f <= FieldsRead; ++f) {
            const std::string name = table.cell(f, FieldNameAt);
            if (name.empty() || hiddenField(name)) continue;
            const std::string options = table.cell(f, OptionsAt);
            if (options.starts_with("NEXT")) {
                const int k = static_cast<int>(Val(Mid(options, 5, 1)));
                std::string joined;
                for (int j = 1; j <= k; ++j) joined += Trim(table.cell(f + j, column)) + " ";
                row += fitted(joined, static_cast<int>(Val(table.cell(f, WidthAt)))) + " ";
                // Rows a NEXT count names past the table are not written.
                (void)table.set(f + 1, column, joined);
                for (int j = 2; j <= k; ++j) (void)table.set(f + j, OptionsAt, "");
                f += k;
                continue;
            }
            const std::string value = Trim(table.cell(f, column));
            if (twoClients && !split && name.ends_with("2")) {
                split = true;
                rows.push_back(row);
                const std::size_t blank = row.find(' ');
                if (blank == std::string::npos) {
                    row.clear();
                    splitAt = 0;
                    continue;
                }
                std::size_t runEnd = blank;
                while (runEnd < row.size() && row[runEnd] == ' ') ++runEnd;
                row = row.substr(0, runEnd >= 2 ? runEnd - 2 : 0) + "P ";
                splitAt = row.size();
                row += value + Field;
                continue;
            }
            row += (value.empty() ? std::string("---") : value) + Field;
        }
        // The second client's row stands only when it holds a value.
        if (split && row.find_first_not_of(std::string(" ") + Field, splitAt) == std::string::npos) continue;
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

int ShowClientShortList(Engine& engine) {
    const std::vector<std::string> rows = ClientShortListRows(engine);
    const Session& session = engine.session();
    std::string titles = engine.scripts().Records.ShortlistTitles;
    if (titles.empty() && CodeIsOneOf(session.CompanyCode, clientReferenceTitleEditions))
        titles = std::string("Client Ref") + Field + "Client ID" + Field + "Names" + Field + "Date of Birth";
    std::string specification = std::string("LtLfa|DShort List") + Field + titles;
    // Rows compare whole, so a row that begins as an earlier one does is still listed.
    std::unordered_set<std::string> listed;
    int count = 0;
    for (const std::string& row : rows) {
        if (!listed.insert(row).second) continue;
        specification += "|S" + row;
        ++count;
    }
    PageModel& page = engine.page();
    Session& live = engine.session();
    if (count == 1 && !CodeIsOneOf(session.CompanyCode, singleRowListEditions) &&
        !engine.scripts().Settings.SingleShortlist) {
        live.PendingAction = specification;
        page.DialogResult = "OK";
        return count;
    }
    while (!specification.empty() && specification.back() == ' ') specification.pop_back();
    live.PendingAction = specification;
    if (session.ServiceLaunchMode == 2) {
        EngineMessageBridge& bridge = engine.engineMessages();
        bridge.ClearEngineMessage();
        bridge.BuildEngineMessage("L", {8, 0, 0, 0}, {specification, "", "", "", ""});
        bridge.SendEngineMessage();
        return count;
    }
    ShowSelectionDialog(engine);
    ForceMainWindowRelayout(engine);
    return count;
}

}  // namespace torvaline
