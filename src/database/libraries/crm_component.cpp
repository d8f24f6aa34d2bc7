// The component is loaded from the working folder, else where the system finds libraries,
// once per run. Criteria lose a trailing "OR" and then a trailing "AND", so that the last
// criterion's connector joins nothing. Each call runs beside the window thread, which
// serves window events meanwhile and puts up the busy notice once the call has taken longer
// than its time-out.
#include "database/libraries/crm_component.h"

#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

// Turns the record array and search rows into "~"-joined texts, hands them to the component's C
// functions and spreads the answer back over the record columns. Reads and writes take the same
// path: log in when DbConnected is not set, fetch the entry points, let BuildCrmRequest make the
// texts, call through perform, then judge the reply by its counts and error text. Results reach
// the caller through shared state: SetOutcome, AtlErrorText, DbConnected and the record array. For
// login, read and write, an error text other than "0" means failure, an empty one included.
constexpr char endMark = '\xA7';
constexpr int yesNoQuestion = 4 + 32;
constexpr int answeredYes = 6;
constexpr int exclamation = 48;
constexpr int waitTurnMillis = 20;

// Runs the component's call beside the window thread until it returns.
void awaitComponent(DatabaseAccess& db, const std::function<void()>& call) {
    // The callers' lambdas capture their local buffers by reference, so this must not return
    // before the call has ended. The loop and the join see to that, however long the component
    // takes.
    Engine& engine = db.engine();
    ComponentBusyNotice& busy = db.ComponentBusy;
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const std::int64_t start = engine.clock().monotonicMillis();
    while (done.wait_for(std::chrono::milliseconds(waitTurnMillis)) != std::future_status::ready) {
        // The time-out only brings up the notice and does not stop the call. With TimeoutMillis at
        // 5000, a call of 3 seconds shows nothing, while one of 8 seconds shows the window for
        // about the last three.
        if (!busy.Visible && engine.clock().monotonicMillis() - start >= busy.TimeoutMillis) {
            busy.Visible = true;
            engine.ui().showToolWindow("ComponentBusy", true);
        }
        engine.ui().serveEvents();
    }
    worker.join();
    if (!busy.Visible) return;
    busy.Visible = false;
    engine.ui().showToolWindow("ComponentBusy", false);
}

// Sets what awaitComponent shows and when. The values stay in force until the next call of this
// function, so CrmLogin puts the general texts back after its own.
void setBusyNotice(DatabaseAccess& db, std::string title, std::string text, int timeoutMillis) {
    db.ComponentBusy.Title = std::move(title);
    db.ComponentBusy.Text = std::move(text);
    db.ComponentBusy.TimeoutMillis = timeoutMillis;
}

// With "Show SQL commands" on while testing: what goes to the component and what comes back.
void traceCall(DatabaseAccess& db, const std::string& heading, const std::string& error, const CrmRequest& request,
               const std::string& action, const std::string& data) {
    if (db.settings.ShowSqlTrace != 1 || !MarkerFileExists(db.engine(), "testing")) return;
    db.engine().messages().ShowMessage("Information",
                                       heading + "\r\n" + error + "\r\n" + request.criteria + "\r\n" + action + "\r\n" +
                                           request.table + "\r\n" + request.fieldList + "\r\n" + data,
                                       0);
}

// Perform with the request; the counts, error text and data come back.
struct CrmReply {
    // Both counts start at 0, which the read (countB) and the write (countA) take as failure, so a
    // component that leaves them untouched does not pass for a success.
    std::int32_t countA = 0, countB = 0;
    std::string error, data;
};
CrmReply perform(DatabaseAccess& db, CrmPerformCall call, const CrmRequest& request, const std::string& action);

struct CrmEntryPoints {
    CrmConnectCall connect = nullptr;
    CrmPerformCall perform = nullptr;
    CrmDisconnectCall disconnect = nullptr;
};

// Loads on first use and keeps the handle in a static for later calls. A failed load is tried
// again at the next call, since the handle is still null. A function that dlsym does not find
// stays null, so each caller tests the pointer it needs before using it.
const CrmEntryPoints& entryPoints(Engine& engine) {
    static void* handle = nullptr;
    static CrmEntryPoints calls;
    // The joined path contains a slash, so dlopen takes it as that very file; the bare name on the
    // next attempt makes it search the system's library folders.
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
    // At most size - 1 characters are copied, so the last byte stays null and the C side finds an
    // end. Longer text is cut without a message: 5000 characters in a 4096-byte buffer keep the
    // first 4095.
    std::copy_n(text.begin(), std::min(text.size(), size - 1), bytes.begin());
    return bytes;
}
std::string textOf(const std::vector<char>& bytes) { return std::string(bytes.data()); }

// Removes the tail once at most, and leaves text that does not end in it as it was.
std::string cutEnd(std::string text, const std::string& tail) {
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        text.resize(text.size() - tail.size());
    return text;
}

// True means the value cannot be sent and the user has been told. A "~" inside a value would be
// read as a separator and move the values after it by one place; an end mark would cut the data
// short.
bool refused(DatabaseAccess& db, const std::string& field, const std::string& value) {
    if (value.find('~') == std::string::npos && value.find(endMark) == std::string::npos) return false;
    db.engine().messages().ShowMessage(
        "DLL Error", "The value of " + field + " holds \"~\" or \"\xA7\" and cannot be sent", exclamation);
    return true;
}

void unavailable(DatabaseAccess& db) {
    db.engine().messages().ShowMessage(
        "DLL Error", std::string("The CRM component ") + CrmLibraryName + " could not be loaded", exclamation);
}

// The data buffer serves both ways: it goes in with the request's data and is read back as the
// answer. The component's return code is dropped, and the callers go by the counts and the error
// text.
CrmReply perform(DatabaseAccess& db, CrmPerformCall call, const CrmRequest& request, const std::string& action) {
    traceCall(db, "Calling...", "", request, action, request.data);
    CrmReply reply;
    std::vector<char> error = buffer("", CrmTextSize), data = buffer(request.data, CrmDataSize);
    awaitComponent(db, [&] {
        (void)call(&reply.countA, &reply.countB, error.data(), request.criteria.c_str(), action.c_str(),
                   request.table.c_str(), request.fieldList.c_str(), data.data());
    });
    reply.error = textOf(error);
    reply.data = textOf(data);
    traceCall(db, "Returned...", reply.error, request, action, reply.data);
    return reply;
}

}  // namespace

// Walks the field rows in order and, for each named one, the search rows with the same name, so
// the criteria follow the field order and not the order of the search rows. On false the request
// is only partly filled and must not be sent.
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
            // Such a row gives no criterion but has already been counted in `named`, so its field
            // still appears in the field list.
            if (value.empty() || value.front() == '?') continue;
            if (refused(db, name, value)) return false;
            const std::string& type = search[SearchTypeAt];
            if (!request.criteria.empty()) request.criteria += "~";
            // The search type holds the operator in its first character and the connector after
            // it: field CITY with type "=AND" and value "Oslo" gives "CITY~=~Oslo~AND".
            request.criteria += name + "~" + Left(type, 1) + "~" + value + "~" + Mid(type, 2);
            lastSearchValue = value;
        }
        // A field is listed once for each search row that names it, and once when none does:
        // fields A, B and C with two search rows on B give "A~B~B~C".
        for (int n = 0; n < std::max(named, 1); ++n) request.fieldList += (request.fieldList.empty() ? "" : "~") + name;
        if (!write) continue;
        if (refused(db, name, r.value(row))) return false;
        // The flag, not a test for empty data, decides on the separator, because the first value
        // may itself be empty. Values "" and "x" must give "~x"; without the leading "~" the "x"
        // would land in the first field.
        request.data += (dataStarted ? "~" : "") + r.value(row);
        dataStarted = true;
    }
    // The connector comes after a "~", so only a connector can be cut here: "CITY~=~Oslo~AND"
    // becomes "CITY~=~Oslo~", while the value in "CITY~=~FLOOR~" keeps its "OR".
    request.criteria = cutEnd(cutEnd(request.criteria, "OR"), "AND");
    // A write sends the row values closed by the end mark. A read sends the value of the last
    // criterion built, or nothing when there was none.
    request.data = write ? request.data + endMark : lastSearchValue;
    return true;
}

// Leaves by several ways without connecting, and not all of them set the outcome, so callers look
// at DbConnected afterwards. The row limit is set even when JetOnly skips the login.
void CrmLogin(DatabaseAccess& db) {
    Engine& engine = db.engine();
    db.action.DbRowLimit = 50;
    if (db.settings.JetOnly) return;
    const CrmEntryPoints& calls = entryPoints(engine);
    if (!calls.connect) return unavailable(db);
    for (;;) {
        // User and access level are cleared before each attempt, so a failed or refused login does
        // not leave the previous user in the session.
        engine.session().UserId.clear();
        engine.session().AccessLevel = "0";
        std::vector<char> error = buffer("", CrmTextSize), user = buffer("", CrmTextSize);
        setBusyNotice(db, "Kelbrin Login in Progress", "Attempting to login to Vantive. Please wait...", 10000);
        awaitComponent(db, [&] { (void)calls.connect(error.data(), user.data()); });
        setBusyNotice(db, "Kelbrin Busy", "Communicating with Vantive. Please wait...", 5000);
        // An error text ends the login at once. Only a clean "0" with an empty user counts as a
        // refused login and leads to the question below.
        if (textOf(error) != "0") return engine.messages().ShowMessage("DLL Error", textOf(error), exclamation);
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

// Does nothing outside BrowserPageMode 0. The error text is not looked at, and DbConnected is
// cleared whatever the component answered, so the next read or write logs in again.
void CrmLogout(DatabaseAccess& db) {
    const CrmEntryPoints& calls = entryPoints(db.engine());
    if (db.settings.BrowserPageMode != 0 || !calls.disconnect) return;
    std::vector<char> error = buffer("", CrmTextSize);
    awaitComponent(db, [&] { (void)calls.disconnect(error.data()); });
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
    const CrmReply reply = perform(db, calls.perform, request, action == "search" ? "SEARCH" : "READ");
    // A zero countB ends the read as failed before the error text is looked at, so no message
    // appears and AtlErrorText stays empty.
    if (reply.countB == 0) return db.SetOutcome(true, false);
    db.SetOutcome(false, true);
    if (reply.error != "0") {
        db.AtlErrorText = reply.error;
        db.SetOutcome(true, false);
        const std::string text = db.AtlErrorText.empty() ? "Unknown Error" : db.AtlErrorText;
        return db.engine().messages().ShowMessage(action == "search" ? "Search Error" : "Read Error", text,
                                                  exclamation);
    }
    // The rows that carry a field name, in the order BuildCrmRequest visits them; the answer's
    // values are dealt out to them in turn.
    std::vector<int> rows;
    for (int row = 1; row <= FieldRowCount; ++row)
        if (!r.field(row, FieldNameAt).empty()) rows.push_back(row);
    if (rows.empty()) return;
    std::string answer = reply.data;
    if (const std::size_t end = answer.find(endMark); end != std::string::npos) answer.resize(end);
    std::size_t k = 0;
    int column = FirstRecordColumn;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tilde = answer.find('~', from);
        const std::string value = answer.substr(from, tilde == std::string::npos ? std::string::npos : tilde - from);
        // Each record fills one column, and a new one starts only when a further value arrives.
        // With named rows 1 and 3, "a~b~c~d" puts a and b in the first column and c and d in the
        // next, giving ListRowCount 2; "a~b" alone ends with 1.
        if (k == rows.size()) {
            k = 0;
            ++column;
            ++r.ListRowCount;
        }
        (void)r.actionData.set(rows[k++], column, value);
        // The first record counts once it shows a value that is not empty, so an empty answer,
        // which still yields one empty value, leaves ListRowCount at 0.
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
    const CrmReply reply = perform(db, calls.perform, request, "WRITE");
    // A countA of 0 is a failed write even when the error text is "0", and then no message is
    // shown. Any other error text overrides a good count below.
    db.SetOutcome(reply.countA == 0, reply.countA != 0);
    if (reply.error == "0") return;
    db.SetOutcome(true, false);
    db.AtlErrorText = reply.error;
    db.engine().messages().ShowMessage("Write Error", db.AtlErrorText.empty() ? "Unknown Error" : db.AtlErrorText,
                                       exclamation);
}

// Start-up's login of edition a5: the CRM component's.

}  // namespace torvaline
