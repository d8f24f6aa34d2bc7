// The component is loaded from the working folder, else where the system finds libraries,
// once per run. Criteria lose a trailing "OR" and then a trailing "AND", so that the last
// criterion's connector joins nothing.
#include "database/libraries/crm_component.h"

#include <dlfcn.h>

#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "engine/startup_neighbours.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr char endMark = '\xA7';
constexpr int yesNoQuestion = 4 + 32;
constexpr int answeredYes = 6;

struct CrmEntryPoints {
    CrmConnectCall connect = nullptr;
    CrmPerformCall perform = nullptr;
    CrmDisconnectCall disconnect = nullptr;
};

const CrmEntryPoints& entryPoints(Engine& engine) {
    static void* handle = nullptr;
    static CrmEntryPoints calls;
    if (!handle) handle = ::dlopen((engine.paths().toHost(".") / CrmLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) handle = ::dlopen(CrmLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle && !calls.perform) {
        calls.connect = reinterpret_cast<CrmConnectCall>(::dlsym(handle, "Connect"));
        calls.perform = reinterpret_cast<CrmPerformCall>(::dlsym(handle, "Perform"));
        calls.disconnect = reinterpret_cast<CrmDisconnectCall>(::dlsym(handle, "Disconnect"));
    }
    return calls;
}

// A fixed-size buffer holding `text`; read back up to its first null character.
std::vector<char> buffer(const std::string& text, std::size_t size) {
    std::vector<char> bytes(size, '\0');
    std::copy_n(text.begin(), std::min(text.size(), size - 1), bytes.begin());
    return bytes;
}
std::string textOf(const std::vector<char>& bytes) { return std::string(bytes.data()); }

std::string cutEnd(std::string text, const std::string& tail) {
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        text.resize(text.size() - tail.size());
    return text;
}

bool refused(DatabaseAccess& db, const std::string& field, const std::string& value) {
    if (value.find('~') == std::string::npos && value.find(endMark) == std::string::npos) return false;
    db.engine().messages().ShowMessage("DLL Error", "The value of " + field + " holds \"~\" or \"\xA7\" and cannot be sent", 48);
    return true;
}

void unavailable(DatabaseAccess& db) {
    db.engine().messages().ShowMessage("DLL Error", std::string("The CRM component ") + CrmLibraryName + " could not be loaded", 48);
}

}  // namespace

bool BuildCrmRequest(DatabaseAccess& db, bool write, CrmRequest& request) {
    const RecordArray& r = db.records;
    request = {};
    request.table = r.field(1, TableAt);
    std::string lastSearchValue;
    bool dataStarted = false;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = r.field(row, FieldNameAt);
        if (name.empty()) continue;
        int named = 0;
        for (int s = 1; s <= r.SearchCount && s <= SearchRowCount; ++s) {
            const SearchRow& search = r.searchdata[static_cast<std::size_t>(s)];
            if (search[FieldNameAt] != name) continue;
            ++named;
            const std::string& value = search[SearchValueAt];
            if (value.empty() || value.front() == '?') continue;
            if (refused(db, name, value)) return false;
            const std::string& type = search[SearchTypeAt];
            if (!request.criteria.empty()) request.criteria += "~";
            request.criteria += name + "~" + Left(type, 1) + "~" + value + "~" + Mid(type, 2);
            lastSearchValue = value;
        }
        for (int n = 0; n < std::max(named, 1); ++n) request.fieldList += (request.fieldList.empty() ? "" : "~") + name;
        if (!write) continue;
        if (refused(db, name, r.value(row))) return false;
        request.data += (dataStarted ? "~" : "") + r.value(row);
        dataStarted = true;
    }
    request.criteria = cutEnd(cutEnd(request.criteria, "OR"), "AND");
    request.data = write ? request.data + endMark : lastSearchValue;
    return true;
}

void CrmLogin(DatabaseAccess& db) {
    Engine& engine = db.engine();
    db.action.DbRowLimit = 50;
    if (db.settings.JetOnly) return;
    const CrmEntryPoints& calls = entryPoints(engine);
    if (!calls.connect) return unavailable(db);
    for (;;) {
        engine.session().UserId.clear();
        engine.session().AccessLevel = "0";
        std::vector<char> error = buffer("", CrmTextSize), user = buffer("", CrmTextSize);
        (void)calls.connect(error.data(), user.data());
        if (textOf(error) != "0") return engine.messages().ShowMessage("DLL Error", textOf(error), 48);
        if (!textOf(user).empty()) {
            engine.session().UserId = textOf(user);
            db.settings.DbConnected = true;
            return;
        }
        engine.messages().ShowMessage("Logon Error", "Incorrect login id or password - try again?", yesNoQuestion);
        // "No" leaves the component unconnected and the program running.
        if (engine.messages().MessageResult != answeredYes) return db.SetOutcome(true, false);
    }
}

void CrmLogout(DatabaseAccess& db) {
    const CrmEntryPoints& calls = entryPoints(db.engine());
    if (db.settings.BrowserPageMode != 0 || !calls.disconnect) return;
    std::vector<char> error = buffer("", CrmTextSize);
    (void)calls.disconnect(error.data());
    db.settings.DbConnected = false;
}

void CrmReadRecord(DatabaseAccess& db, const std::string& action) {
    if (!db.settings.DbConnected) CrmLogin(db);
    const CrmEntryPoints& calls = entryPoints(db.engine());
    if (!db.settings.DbConnected || !calls.perform) return db.SetOutcome(true, false);
    RecordArray& r = db.records;
    db.AtlErrorText.clear();
    r.ListRowCount = 0;
    db.action.DbRowLimit = 50;
    CrmRequest request;
    if (!BuildCrmRequest(db, false, request)) return db.SetOutcome(true, false);
    std::int32_t countA = 0, countB = 0;
    std::vector<char> error = buffer("", CrmTextSize), data = buffer(request.data, CrmDataSize);
    (void)calls.perform(&countA, &countB, error.data(), request.criteria.c_str(), action == "search" ? "SEARCH" : "READ",
                        request.table.c_str(), request.fieldList.c_str(), data.data());
    if (countB == 0) return db.SetOutcome(true, false);
    db.SetOutcome(false, true);
    if (textOf(error) != "0") {
        db.AtlErrorText = textOf(error);
        db.SetOutcome(true, false);
        const std::string text = db.AtlErrorText.empty() ? "Unknown Error" : db.AtlErrorText;
        return db.engine().messages().ShowMessage(action == "search" ? "Search Error" : "Read Error", text, 48);
    }
    std::vector<int> rows;
    for (int row = 1; row <= FieldRowCount; ++row)
        if (!r.field(row, FieldNameAt).empty()) rows.push_back(row);
    if (rows.empty()) return;
    std::string answer = textOf(data);
    if (const std::size_t end = answer.find(endMark); end != std::string::npos) answer.resize(end);
    std::size_t k = 0;
    int column = FirstRecordColumn;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tilde = answer.find('~', from);
        const std::string value = answer.substr(from, tilde == std::string::npos ? std::string::npos : tilde - from);
        if (k == rows.size()) {
            k = 0;
            ++column;
            ++r.ListRowCount;
        }
        (void)r.actionData.set(rows[k++], column, value);
        if (r.ListRowCount == 0 && !value.empty()) r.ListRowCount = 1;
        if (tilde == std::string::npos) break;
        from = tilde + 1;
    }
}

void CrmWriteRecord(DatabaseAccess& db) {
    if (!db.settings.DbConnected) CrmLogin(db);
    const CrmEntryPoints& calls = entryPoints(db.engine());
    if (!db.settings.DbConnected || !calls.perform) return db.SetOutcome(true, false);
    db.AtlErrorText.clear();
    CrmRequest request;
    if (!BuildCrmRequest(db, true, request)) return db.SetOutcome(true, false);
    std::int32_t countA = 0, countB = 0;
    std::vector<char> error = buffer("", CrmTextSize), data = buffer(request.data, CrmDataSize);
    (void)calls.perform(&countA, &countB, error.data(), request.criteria.c_str(), "WRITE", request.table.c_str(),
                        request.fieldList.c_str(), data.data());
    db.SetOutcome(countA == 0, countA != 0);
    if (textOf(error) == "0") return;
    db.SetOutcome(true, false);
    db.AtlErrorText = textOf(error);
    db.engine().messages().ShowMessage("Write Error", db.AtlErrorText.empty() ? "Unknown Error" : db.AtlErrorText, 48);
}

// Start-up's login of edition a5: the CRM component's.
void StartupNeighbours::CrmLogin() { torvaline::CrmLogin(engine_.database()); }

}  // namespace torvaline
